#pragma once
// Helpers shared by the database layer's sources; not for use outside it.
#include "db/Db.h"

struct sqlite3_context;
struct sqlite3_value;

namespace db::detail {

// The integer column types: the name the schema declares each by and the values it holds.
struct IntegerType {
    ColType type;
    const char* decl;
    qint64 min;
    qint64 max;
};
inline constexpr IntegerType kIntegerTypes[] = {{ColType::Byte, "TINYINT", 0, 255},
                                                {ColType::Integer, "SMALLINT", -32768, 32767},
                                                {ColType::Long, "INTEGER", -2147483648LL, 2147483647}};
// The integer type `t`; null when `t` is none.
inline const IntegerType* integerType(ColType t) {
    for (const IntegerType& i : kIntegerTypes)
        if (i.type == t) return &i;
    return nullptr;
}

// Whether a value is held as an integer of any width.
inline bool isIntegerValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

// The declared type of a column as the schema writes it ("TINYINT", "VARCHAR(20)", ...).
ColType parseDeclType(const QString& decl, int* textLength = nullptr);
// Column `col` of the current row of `st`, converted by the column's declared type.
QVariant readValue(sqlite3_stmt* st, int col, ColType type);
// A date column's text as stored (UTF-8), read as readDate reads it.
QVariant dateFromUtf8(const char* text, int bytes);
// readdate(value), the SQL function every connection gets: the date as readDate reads it, as the
// program stores it ("yyyy-MM-dd", with " HH:mm:ss" when a time is kept); Null for Null, a
// blank text and a value that is no date.
void readDateSql(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// A table or column name quoted for SQL.
inline QString quoted(const QString& identifier) { return QChar('"') + identifier + QChar('"'); }
// A double as plain text: 15 significant digits, no trailing zeros ("12.5", "3").
QString numberText(double v);

// The error of a known number with the older engine's own description.
DbError errorOf(int number);
// A value that does not fit column `column`: overflow for numbers, too long for text.
DbError overflowError(const QString& column);
DbError tooLongError(const QString& column);

}  // namespace db::detail
