/*
 * Wraps SQLite connections as Database objects that open or create files only after checks, then
 * give each connection a lock wait, a Jet-style LIKE, a readdate function and the NOCASE_RO
 * collation. Statements go through acquire/prepare and release, which bind parameters after
 * converting them with toStorage and keep up to 64 read/write statements for reuse. Results are
 * turned back into Qt values by readValue according to each column's declared type. Transaction
 * nests through txDepth_ and savepoints, and nextKey shares that depth to defer its KeysGiven
 * writes until the outermost commit. SQLite errors become DbError values through errorFor, using
 * the connection's latest extended code and message.
 */
#include "db/Db.h"
#include "db/Seams.h"

#include "db/DbInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include <unistd.h>

namespace db {

// ---------------------------------------------------------------- errors

QDate zeroDate() { return QDate(1899, 12, 30); }

// Folds one code point for searching: case folding first, then s and t with cedilla become s and t
// with comma below, so both spellings match. Example: U+015E folds to U+015F, which becomes
// U+0219.
char32_t searchFolded(char32_t c) {
    if (c > 0x10FFFF) return c;
    c = QChar::toCaseFolded(c);
    if (c == U'\u015F') return U'\u0219';  // ş
    if (c == U'\u0163') return U'\u021B';  // ţ
    return c;
}

// Applies the code-point fold to every character of the text and rebuilds a QString of the same
// length in code points.
QString searchFolded(const QString& text) {
    std::u32string out;
    for (const char32_t c : text.toUcs4()) out.push_back(searchFolded(c));
    return QString::fromUcs4(out.data(), qsizetype(out.size()));
}

namespace detail {

// Maps an engine error number to a DbError with its fixed message; numbers without a message of
// their own get the generic text.
DbError errorOf(int number) {
    switch (number) {
    case ErrOverflow: return DbError(number, QStringLiteral("Overflow"));
    case ErrNoCurrentRecord: return DbError(number, QStringLiteral("No current record."));
    case ErrNotInCollection: return DbError(number, QStringLiteral("Item not found in this collection."));
    case ErrRecordDeleted: return DbError(number, QStringLiteral("Record is deleted."));
    case ErrUpdateWithoutEdit: return DbError(number, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    case ErrReadOnly: return DbError(number, QStringLiteral("Cannot update. Database or object is read-only."));
    // Reuses tooLongError with no column, so the source stays plain "DAO".
    case ErrFieldTooSmall: return tooLongError(QString());
    case ErrDataChanged:
        return DbError(number, QStringLiteral("The database engine stopped the process because you and another user are "
                                              "attempting to change the same data at the same time. (Randul a fost "
                                              "modificat de alt utilizator dupa ce a fost citit.)"));
    default: return DbError(number, QStringLiteral("Database error."));
    }
}

}  // namespace detail

// The public entry point to the same number-to-message table used inside the namespace.
DbError engineError(int number) { return detail::errorOf(number); }

namespace detail {

// The column goes into the source, so that the description stays the engine's own.
DbError overflowError(const QString& column) {
    // Example: the column "Qty" gives the source "DAO (Qty)", and an empty column gives "DAO".
    return DbError(ErrOverflow, QStringLiteral("Overflow"),
                   column.isEmpty() ? QStringLiteral("DAO") : QStringLiteral("DAO (%1)").arg(column));
}

DbError tooLongError(const QString& column) {
    return DbError(ErrFieldTooSmall,
                   QStringLiteral("The field is too small to accept the amount of data you attempted to add.  "
                                  "Try inserting or pasting less data."),
                   column.isEmpty() ? QStringLiteral("DAO") : QStringLiteral("DAO (%1)").arg(column));
}

// Reads a declared SQL type, case-insensitively and ignoring a parenthesised size, and returns the
// ColType; *textLength is set only for text types and is 0 otherwise. Example: "varchar(50)"
// becomes "VARCHAR", sets the length to 50 and returns Text. Unknown names, including an empty
// declaration, give Unknown.
ColType parseDeclType(const QString& decl, int* textLength) {
    QString d = decl.trimmed().toUpper();
    int length = 0;
    const int paren = d.indexOf(QChar('('));
    if (paren >= 0) {
        // The size is the trimmed text between the parentheses; toInt yields 0 when it is not a
        // number.
        length = d.mid(paren + 1, d.indexOf(QChar(')'), paren) - paren - 1).trimmed().toInt();
        d = d.left(paren).trimmed();
    }
    // Cleared before any return, so callers that reuse a ColumnInfo never keep an earlier length.
    if (textLength) *textLength = 0;
    for (const IntegerType& i : kIntegerTypes)
        if (d == QLatin1String(i.decl)) return i.type;
    if (d == QLatin1String("DOUBLE")) return ColType::Double;
    if (d == QLatin1String("CURRENCY")) return ColType::Currency;
    if (d == QLatin1String("BOOLEAN")) return ColType::YesNo;
    if (d == QLatin1String("DATETIME")) return ColType::Date;
    if (d == QLatin1String("VARCHAR") || d == QLatin1String("TEXT")) {
        if (textLength) *textLength = length;
        return ColType::Text;
    }
    return ColType::Unknown;
}

// Renders a double with up to 15 significant digits and a capital exponent. Example: 1e20 becomes
// "1E+20", and 0.5 becomes "0.5".
QString numberText(double v) {
    if (v == 0) return QStringLiteral("0");  // also for -0
    // The 'g' format trims trailing zeros, so 2.0 gives "2".
    QString s = QString::number(v, 'g', 15);
    s.replace(QChar('e'), QChar('E'));
    return s;
}

namespace {
// Uses the byte count SQLite reports rather than a terminator, so text with embedded NUL bytes
// keeps its full length.
QString columnText(sqlite3_stmt* st, int col) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
}
}  // namespace

// Turns one result column into a QVariant. The declared type chooses the conversion when the
// stored value fits it; otherwise the second switch returns the value in its storage class. SQL
// NULL always becomes an invalid QVariant.
QVariant readValue(sqlite3_stmt* st, int col, ColType type) {
    const int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_NULL) return {};
    const bool numeric = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
    case ColType::Double:
        if (numeric) return sqlite3_column_double(st, col);
        break;
    case ColType::Currency:
        if (storage == SQLITE_INTEGER) return QVariant::fromValue(Currency::fromInt(sqlite3_column_int64(st, col)));
        if (storage == SQLITE_FLOAT) return QVariant::fromValue(Currency::fromDouble(sqlite3_column_double(st, col)));
        break;
    case ColType::YesNo:
        // Any nonzero number reads as true, whether it is stored as -1, 1 or 0.5.
        if (numeric) return sqlite3_column_double(st, col) != 0;
        break;
    case ColType::Date: {
        // Whatever shape the date is stored in; a value that is no date stays as it is stored.
        if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            const int bytes = sqlite3_column_bytes(st, col);
            const QVariant d = dateFromUtf8(text, bytes);
            return d.isValid() ? d : QVariant(QString::fromUtf8(text, bytes));
        }
        // Numbers go through readDate. Blobs make stored invalid and fall to the storage switch
        // below.
        const QVariant stored = storage == SQLITE_INTEGER ? QVariant(qint64(sqlite3_column_int64(st, col)))
                                : storage == SQLITE_FLOAT ? QVariant(sqlite3_column_double(st, col))
                                                          : QVariant();
        if (!stored.isValid()) break;
        const QVariant d = readDate(stored);
        return d.isValid() ? d : stored;
    }
    // Text columns read as text whatever the storage class, so an integer stored in a text column
    // comes back as its text form.
    case ColType::Text:
        return columnText(st, col);
    default:
        break;
    }
    // Reached for Unknown and integer types and for values whose storage does not fit the declared
    // type.
    switch (storage) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT: return sqlite3_column_double(st, col);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col));
    default: return columnText(st, col);
    }
}

}  // namespace detail

using namespace detail;

namespace {

// ---------------------------------------------------------------- Jet LIKE

struct PatternToken {
    // Literal stands for one exact folded character, AnyChar for '?', Digit for '#', Star for '*'
    // and Class for a bracketed set.
    enum Kind { Literal, AnyChar, Digit, Star, Class } kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    // Inclusive code-point ranges of a Class. A single character is stored as a range from the
    // character to itself.
    std::vector<std::pair<char32_t, char32_t>> ranges;

    // Tests one character against a token that consumes exactly one; Star is never asked, because
    // matchPattern handles it before calling this.
    bool matches(char32_t c) const {
        switch (kind) {
        case Literal: return c == ch;
        case AnyChar: return true;
        case Digit: return c >= U'0' && c <= U'9';
        case Class: {
            bool in = false;
            for (const auto& r : ranges)
                if (c >= r.first && c <= r.second) in = true;
            // Negation flips the membership: "[!0-9]" matches any non-digit.
            return in != negated;
        }
        default: return false;
        }
    }
};
using Pattern = std::vector<PatternToken>;

// Like searchFolded on a QString, but keeps the UTF-32 string for matching.
std::u32string folded(const QString& s) {
    std::u32string out;
    for (const uint c : s.toUcs4()) out.push_back(searchFolded(char32_t(c)));
    return out;
}

// Compiles an already folded LIKE pattern into tokens. A '[' with no ']' after it is a literal,
// the brackets take their body verbatim, so "[*]" matches a literal '*', and '!' negates only when
// something follows it, so "[!]" matches '!'.
Pattern compilePattern(const std::u32string& p) {
    Pattern out;
    for (size_t i = 0; i < p.size(); ++i) {
        PatternToken t;
        const char32_t c = p[i];
        if (c == U'*') {
            // Runs of '*' collapse to one Star; the single backtrack point in matchPattern needs
            // no more than one.
            if (!out.empty() && out.back().kind == PatternToken::Star) continue;
            t.kind = PatternToken::Star;
        } else if (c == U'?') {
            t.kind = PatternToken::AnyChar;
        } else if (c == U'#') {
            t.kind = PatternToken::Digit;
        } else if (c == U'[' && p.find(U']', i + 1) != std::u32string::npos) {
            const size_t close = p.find(U']', i + 1);
            std::u32string body = p.substr(i + 1, close - i - 1);
            i = close;
            if (body.empty()) continue;  // "[]" stands for the empty string
            t.kind = PatternToken::Class;
            // Example: "[!a-c]" gives a negated class with the range a..c.
            if (body.size() > 1 && body[0] == U'!') {
                t.negated = true;
                body.erase(0, 1);
            }
            for (size_t k = 0; k < body.size(); ++k) {
                // A dash counts as a range only with a character on both sides; "a-" or a leading
                // or trailing '-' is taken literally.
                if (k + 2 < body.size() && body[k + 1] == U'-') {
                    t.ranges.emplace_back(body[k], body[k + 2]);
                    k += 2;
                } else {
                    t.ranges.emplace_back(body[k], body[k]);
                }
            }
        } else {
            t.ch = c;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Matches the whole folded text against the tokens. Example, pattern "a*c" on "abc": 'a' matches,
// the Star records the position of 'b', 'c' fails on 'b', the backtrack retries from 'c', and it
// matches, leaving no tokens.
bool matchPattern(const Pattern& p, const std::u32string& s) {
    // Every token but * takes exactly one character, so one backtrack point suffices.
    size_t pi = 0, si = 0, starP = std::u32string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == PatternToken::Star) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && p[pi].matches(s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == PatternToken::Star) ++pi;
    // Trailing Stars were skipped, so "abc*" matches "abc", but any other leftover token means the
    // text ran out too early.
    return pi == p.size();
}

// Floats are rendered by numberText, so a number compared with LIKE reads as "1.5" or "1E+20" and
// not as SQLite would print it; other values use SQLite's text conversion.
QString valueText(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_FLOAT) return numberText(sqlite3_value_double(v));
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// like(pattern, value): what SQLite calls for "value LIKE pattern".
void jetLike(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // SQL NULL on either side gives NULL, like the built-in LIKE.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The compiled pattern is kept as auxiliary data of argument 0, so a constant pattern compiles
    // once and is reused on later rows of the same statement.
    auto* cached = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));
    std::unique_ptr<Pattern> fresh;
    if (!cached) {
        fresh = std::make_unique<Pattern>(compilePattern(folded(valueText(argv[0]))));
        cached = fresh.get();
    }
    sqlite3_result_int(ctx, matchPattern(*cached, folded(valueText(argv[1]))) ? 1 : 0);
    // Handed over last: SQLite may free it at once.
    if (fresh) sqlite3_set_auxdata(ctx, 0, fresh.release(), [](void* p) { delete static_cast<Pattern*>(p); });
}

// The next code point of UTF-8 text. A byte that begins no valid sequence stands for itself,
// above the Unicode range, so that every text still has one place in the order.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    // Decodes one UTF-8 sequence and advances p past it. Sequences that are overlong, cut short,
    // out of range or badly continued advance by one byte only. Example: a lone 0xC3 at the end
    // returns 0x1100C3.
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    const char32_t invalid = 0x110000 + c;
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
        least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
        least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
        least = 0x10000;
    } else {
        return invalid;
    }
    // Too few bytes are left for the sequence its lead byte announces.
    if (end - p < extra) return invalid;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return invalid;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The least value rejects overlong forms, such as 0xE0 0x80 0x80 for a code point that fits in
    // fewer bytes.
    if (cp < least || cp > 0x10FFFF) return invalid;
    p += extra;
    return cp;
}

// NOCASE_RO: text compared by its case-folded code points, so "Ș" equals "ș" and "Ă" equals
// "ă" as the older engine compared them. ASCII characters fold to their lower case, which
// the fast path compares directly; the order is the same either way.
int noCaseRo(void*, int n1, const void* p1, int n2, const void* p2) {
    // The collation callback: returns negative, zero or positive as SQLite expects, comparing
    // UTF-8 text by the folded code point of each character.
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    const unsigned char* const aEnd = a + n1;
    const unsigned char* const bEnd = b + n2;
    while (a < aEnd && b < bEnd) {
        // When both bytes are ASCII, only A-Z need folding, so the code skips decoding and Qt's
        // folding.
        if (*a < 0x80 && *b < 0x80) {
            const int ca = *a >= 'A' && *a <= 'Z' ? *a + 32 : *a;
            const int cb = *b >= 'A' && *b <= 'Z' ? *b + 32 : *b;
            if (ca != cb) return ca - cb;
            ++a;
            ++b;
            continue;
        }
        // Otherwise each side decodes its own sequence; an ASCII byte on one side meets a
        // multibyte character on the other and compares as a code point.
        char32_t ca = nextCodePoint(a, aEnd);
        char32_t cb = nextCodePoint(b, bEnd);
        if (ca <= 0x10FFFF) ca = QChar::toCaseFolded(ca);
        if (cb <= 0x10FFFF) cb = QChar::toCaseFolded(cb);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one side ends first, the shorter one sorts first: "abc" against "ABCd" gives 0 - 1 =
    // -1.
    return int(a < aEnd) - int(b < bEnd);
}

// ---------------------------------------------------------------- statements

struct StmtGuard {
    // Finalizes the statement it holds when destroyed; set st to nullptr to hand ownership to a
    // caller. Finalizing a null pointer does nothing in SQLite.
    sqlite3_stmt* st;
    ~StmtGuard() { sqlite3_finalize(st); }
};

// Table and column names come from the program, never from a user; still, only plain names pass.
void checkIdentifier(const QString& name) {
    // Accepts names that start with an ASCII letter or underscore and go on with letters, digits
    // or underscores. Example: "Tab_1" passes, "Tab 1" and "1Tab" throw ErrNotInCollection.
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    bool plain = !name.isEmpty() && letter(name[0]);
    for (qsizetype i = 1; plain && i < name.size(); ++i) plain = letter(name[i]) || (name[i] >= u'0' && name[i] <= u'9');
    if (!plain) throw errorOf(ErrNotInCollection);
}

// The path and SQLite's reason are both put into the engine's message text.
DbError cannotOpen(const QString& path, const QString& reason) {
    return DbError(ErrCannotOpen, QStringLiteral("Cannot open database '%1'. It may not be a database that your "
                                                 "application recognizes, or the file may be corrupt. (%2)")
                                      .arg(path, reason));
}

// Turns an extended SQLite code and message into a DbError. Only the low byte is the primary code,
// so SQLITE_BUSY_SNAPSHOT still counts as SQLITE_BUSY.
DbError errorFor(int extended, const QString& msg, const QString& path) {
    const int primary = extended & 0xff;
    if (extended == SQLITE_CONSTRAINT_CHECK) {
        // Matches the constraint names addField gives: "CHECK constraint failed: ovf_Qty" becomes
        // overflowError("Qty"), and a len_ name becomes tooLongError.
        static const QRegularExpression named(QStringLiteral("CHECK constraint failed: (ovf|len)_(\\w+)"));
        const auto m = named.match(msg);
        if (m.hasMatch())
            return m.captured(1) == QLatin1String("ovf") ? overflowError(m.captured(2)) : tooLongError(m.captured(2));
    }
    // A lock still held when the wait ends is reported as a record locked by another user, with
    // SQLite's message kept in parentheses.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return DbError(ErrLocked, QStringLiteral("Could not update; currently locked by another user. (%1)").arg(msg));
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return cannotOpen(path, msg);
    if (primary == SQLITE_ERROR) {
        if (msg.startsWith(QLatin1String("no such table: "))) {
            // Drops the 15 characters of "no such table: ", then a "main." schema prefix, so only
            // the bare table name is shown.
            QString name = msg.mid(15);
            if (name.startsWith(QLatin1String("main."))) name = name.mid(5);
            return DbError(ErrSyntax, QStringLiteral("The database engine cannot find the input table or query '%1'.  "
                                                     "Make sure it exists and that its name is spelled correctly.")
                                          .arg(name));
        }
        if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input"))
            || msg.contains(QLatin1String("unrecognized token")))
            return DbError(ErrSyntax, QStringLiteral("Syntax error in the query (%1).").arg(msg));
    }
    return DbError(ErrGeneric, msg);
}

// Reads the code and message from the handle, so it must be called before any other call on that
// handle replaces them.
[[noreturn]] void failHandle(sqlite3* h, const QString& path) {
    throw errorFor(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), path);
}

// Binds one parameter after converting it with toStorage: invalid becomes NULL, LongLong an
// integer, Double a real and QByteArray a blob; everything else binds as UTF-8 text.
void bindValue(sqlite3_stmt* st, int index, const QVariant& raw) {
    const QVariant v = Database::toStorage(raw);
    if (!v.isValid()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong: sqlite3_bind_int64(st, index, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, index, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local QByteArray is gone
        // before the statement runs.
        sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text64(st, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// How long a statement waits for a lock another connection holds.
constexpr int kLockWaitMs = 5000;

// A test override of the lock wait, set through testing::onLockWait; when empty, connections use
// the plain timeout.
seam::Slot<std::function<bool(int)>>& lockWaitHook() {
    static seam::Slot<std::function<bool(int)>> hook;
    return hook;
}

// The busy handler calls the hook with the retry count; a true result tells SQLite to try again,
// and false ends the wait with SQLITE_BUSY.
int waitByHook(void*, int tries) {
    const auto& wait = *lockWaitHook();
    return wait && wait(tries) ? 1 : 0;
}

// A statement of `h` that finds the file locked waits for the lock up to kLockWaitMs.
void waitForLocks(sqlite3* h) {
    // SQLite keeps one busy handler per connection, so either call replaces the other; the hook is
    // read when the connection is configured or when NoLockWait ends.
    if (*lockWaitHook()) sqlite3_busy_handler(h, waitByHook, nullptr);
    else sqlite3_busy_timeout(h, kLockWaitMs);
}

// Settings every connection gets; the first read also proves the file is an SQLite database.
void configure(sqlite3* h, const QString& path) {
    // Extended codes come first, so errorFor can tell SQLITE_CONSTRAINT_CHECK from other
    // constraint failures.
    sqlite3_extended_result_codes(h, 1);
    waitForLocks(h);
    // Reading the schema version forces SQLite to read the file header; a file that is not a
    // database fails here rather than at the first query.
    const int rc = sqlite3_exec(h, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = sqlite3_extended_errcode(h) & 0xff;
        // A locked file is reported as a lock error, not as a file that cannot be opened.
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) failHandle(h, path);
        throw cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(h)));
    }
    if (sqlite3_exec(h, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=OFF; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr) != SQLITE_OK)
        failHandle(h, path);
    // Registering "like" with two arguments replaces SQLite's built-in LIKE on this connection, so
    // every "x LIKE p" runs jetLike.
    if (sqlite3_create_function_v2(h, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetLike, nullptr,
                                   nullptr, nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(h, "readdate", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, readDateSql, nullptr, nullptr, nullptr)
               != SQLITE_OK
        || sqlite3_create_collation_v2(h, "NOCASE_RO", SQLITE_UTF8, nullptr, noCaseRo, nullptr) != SQLITE_OK)
        failHandle(h, path);
}

// Opens and configures a handle with the given flags and returns it to the caller, who owns it; on
// any failure the handle is closed and the error rethrown.
sqlite3* openHandle(const QString& path, int flags) {
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw cannotOpen(path, h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc)));
        configure(h, path);
    } catch (...) {
        // sqlite3_open_v2 can return a handle even when it fails, and it must be closed; closing a
        // null handle is harmless.
        sqlite3_close_v2(h);
        throw;
    }
    return h;
}

}  // namespace

// ---------------------------------------------------------------- Database

namespace {
// Every connection open in the process, for anyConnectionInTransaction. Never destroyed: a
// connection held by a global (BazaDate) is closed after function statics are gone.
struct OpenConnections {
    // Guards the list, since connections may be made and destroyed on different threads.
    std::mutex lock;
    std::vector<const Database*> all;
};
OpenConnections& openConnections() {
    // Allocated once and never freed, so the list outlives every Database destroyed at exit.
    static OpenConnections* const c = new OpenConnections;
    return *c;
}
}  // namespace

// Takes ownership of the handle and registers this connection in the process-wide list.
Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {
    OpenConnections& open = openConnections();
    const std::lock_guard hold(open.lock);
    open.all.push_back(this);
}

Database::~Database() {
    {
        OpenConnections& open = openConnections();
        const std::lock_guard hold(open.lock);
        open.all.erase(std::remove(open.all.begin(), open.all.end(), this), open.all.end());
    }
    // Every prepared statement is finalized before the handle closes; close_v2 would otherwise
    // defer the close until they were.
    for (sqlite3_stmt* st : std::as_const(statements_)) sqlite3_finalize(st);
    for (sqlite3_stmt* st : std::as_const(reusable_)) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

// True when any connection of this process that is not marked as another workstation holds an open
// transaction.
bool anyConnectionInTransaction() {
    OpenConnections& open = openConnections();
    const std::lock_guard hold(open.lock);
    return std::any_of(open.all.begin(), open.all.end(),
                       [](const Database* d) { return !d->otherWorkstation_ && d->inTransaction(); });
}

// Opens an existing database for reading and writing. It refuses missing and empty files, files
// SQLite opened read-only, and files or folders without write access. Any throw after construction
// destroys d, which unregisters and closes the handle.
std::unique_ptr<Database> Database::open(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile()) throw DbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    // SQLite would take an empty file for a new database; it is none.
    if (fi.size() == 0) throw cannotOpen(path, QStringLiteral("the file is empty"));
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new database, which the
    // isFile check above has ruled out already.
    std::unique_ptr<Database> d(new Database(openHandle(path, SQLITE_OPEN_READWRITE), path));
    // SQLite quietly opens a write-protected file for reading only, and a folder that is
    // write-protected only shows at the first save, when the journal cannot be made beside the
    // file: the program must be able to save, so both are refused now.
    QString reason;
    // sqlite3_db_readonly catches the downgrade SQLite makes on its own, and access() checks write
    // permission for the process.
    if (sqlite3_db_readonly(d->db_, "main") != 0 || ::access(QFile::encodeName(path).constData(), W_OK) != 0) {
        reason = QStringLiteral("fisierul este protejat la scriere");
    } else {
        const QString folder = fi.absolutePath();
        if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            reason = QStringLiteral("folderul '%1' este protejat la scriere").arg(QDir::toNativeSeparators(folder));
    }
    if (!reason.isEmpty())
        throw DbError(ErrNoWriteAccess,
                      QStringLiteral("Baza de date '%1' nu poate fi deschisa pentru scriere: %2.").arg(path, reason));
    return d;
}

std::unique_ptr<Database> Database::create(const QString& path) {
    // An existing path is refused with error number 3204 rather than opened.
    if (QFileInfo::exists(path)) throw DbError(3204, QStringLiteral("Database already exists."));
    std::unique_ptr<Database> d(new Database(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path));
    // Writes the file header, so that even a database without tables opens again.
    d->execScript(QStringLiteral("VACUUM"));
    return d;
}

// rc and context are ignored: the error reported is whatever the handle last recorded.
void Database::fail(int rc, const QString& context) {
    Q_UNUSED(rc);
    Q_UNUSED(context);
    failHandle(db_, path_);
}

namespace {
seam::Slot<std::function<void(const QString&)>>& statementHook() {
    static seam::Slot<std::function<void(const QString&)>> hook;
    return hook;
}
}  // namespace

namespace testing {
// Installs a hook that receives the SQL of each statement prepared or reused; the returned Restore
// puts back the previous hook.
seam::Restore onStatement(std::function<void(const QString& sql)> hook) {
    return statementHook().override(std::move(hook));
}

seam::Restore onLockWait(std::function<bool(int tries)> wait) { return lockWaitHook().override(std::move(wait)); }

// Marks a connection so that anyConnectionInTransaction leaves it out.
void markOtherWorkstation(Database& db) { db.otherWorkstation_ = true; }
}  // namespace testing

namespace {
// Every parameter of the statement, refused when their number differs.
void bindAll(sqlite3_stmt* st, const QVariantList& params) {
    // Example: SQL with two '?' placeholders and three values throws "The statement expects 2
    // parameters, 3 given.", and nothing is bound.
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != params.size())
        throw DbError(ErrGeneric,
                      QStringLiteral("The statement expects %1 parameters, %2 given.").arg(expected).arg(params.size()));
    for (int i = 0; i < expected; ++i) bindValue(st, i + 1, params[i]);
}
}  // namespace

// Prepares exactly one statement and binds params; the caller owns the returned statement. The
// hook sees the SQL before it is compiled.
sqlite3_stmt* Database::prepare(const QString& sql, const QVariantList& params) {
    if (*statementHook()) (*statementHook())(sql);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, &tail);
    if (rc != SQLITE_OK) fail(rc, sql);
    // Text holding only whitespace or comments compiles to no statement at all.
    if (!st) throw DbError(ErrGeneric, QStringLiteral("The statement is empty."));
    StmtGuard guard{st};
    // Anything after the first statement other than whitespace and semicolons is refused, so
    // "SELECT 1;" passes and "SELECT 1; DELETE FROM T" throws.
    for (; tail && *tail; ++tail)
        if (!QChar::isSpace(uchar(*tail)) && *tail != ';')
            throw DbError(ErrGeneric, QStringLiteral("Only one statement can be run at a time."));
    bindAll(st, params);
    // Binding succeeded, so the guard lets go and the statement passes to the caller.
    guard.st = nullptr;
    return st;
}

namespace {
// Statements worth keeping: the program's reads and writes, not its transaction statements
// (savepoints have names of their own) nor its schema changes.
bool reusable(const QString& sql) {
    // The test looks at the start of the SQL text only, case-insensitively.
    for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE"})
        if (sql.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) return true;
    return false;
}
// The most statements release keeps in reusable_ at once.
constexpr qsizetype kReusableStatements = 64;

// True for CREATE, ALTER or DROP as a whole word after leading whitespace; "DROPS ..." is no
// schema change.
bool schemaChange(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"CREATE", "ALTER", "DROP"}) {
        const qsizetype n = qsizetype(qstrlen(verb));
        // Checking the character after the verb keeps words that merely begin with a verb from
        // counting.
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive) && (text.size() == n || !text[n].isLetterOrNumber()))
            return true;
    }
    return false;
}
}  // namespace

// Returns a statement for sql with params bound, reusing the cached one when present and preparing
// a new one otherwise; every acquire must be paired with release.
sqlite3_stmt* Database::acquire(const QString& sql, const QVariantList& params) {
    // Taken out while in use: a statement run again inside its own run gets one of its own.
    sqlite3_stmt* st = reusable_.take(sql);
    // prepare binds the parameters itself.
    if (!st) return prepare(sql, params);
    StmtGuard guard{st};
    if (*statementHook()) (*statementHook())(sql);
    // If binding throws, the guard finalizes the statement, which has already left the cache.
    bindAll(st, params);
    guard.st = nullptr;
    return st;
}

void Database::release(const QString& sql, sqlite3_stmt* st) {
    // A statement is finalized rather than kept when one for the same SQL is already cached, which
    // happens when runs were nested, or when the SQL is not a plain read or write.
    if (reusable_.contains(sql) || !reusable(sql)) {
        sqlite3_finalize(st);
        return;
    }
    // A full cache makes room: the statements in use now are the likelier to come again.
    if (reusable_.size() >= kReusableStatements) {
        // Eviction takes the entry at the start of the container's iteration order.
        const auto oldest = reusable_.begin();
        sqlite3_finalize(oldest.value());
        reusable_.erase(oldest);
    }
    // Reset and clear before caching, so a kept statement holds no read lock or old values while
    // it waits for reuse.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    reusable_.insert(sql, st);
}

// Holds a statement from acquire for one scope and releases it on exit, including when an
// exception leaves the scope.
struct HeldStatement {
    HeldStatement(Database& d, const QString& text, const QVariantList& params)
        : db(d), sql(text), st(d.acquire(text, params)) {}
    ~HeldStatement() { db.release(sql, st); }
    HeldStatement(const HeldStatement&) = delete;
    HeldStatement& operator=(const HeldStatement&) = delete;
    Database& db;
    // A reference: the SQL text must outlive the holder, as the callers' own parameters do.
    const QString& sql;
    sqlite3_stmt* st;
};

// Runs a statement to its end, discarding any rows, and returns the number of rows it changed.
int Database::exec(const QString& sql, const QVariantList& params) {
    HeldStatement st(*this, sql, params);
    const qint64 before = sqlite3_total_changes64(db_);
    int rc;
    // Stepping until the end makes the statement finish its work; rows from RETURNING or a SELECT
    // are read past.
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) fail(rc, sql);
    // Cached schema knowledge is dropped after CREATE, ALTER or DROP runs, so later lookups see
    // the new columns.
    if (schemaChange(sql)) forgetSchema();
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE, so it is trusted only
    // when the total moved. Example: an UPDATE of 3 rows and then a CREATE TABLE leaves changes()
    // at 3, but the total did not move, so the CREATE returns 0.
    return sqlite3_total_changes64(db_) != before ? sqlite3_changes(db_) : 0;
}

// Copies this database page by page into the file at path, creating it when needed and replacing
// its contents.
void Database::backupTo(const QString& path) {
    sqlite3* to = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The destination handle closes on every exit, including the throws below.
    const auto close = qScopeGuard([&] { sqlite3_close_v2(to); });
    if (rc != SQLITE_OK)
        throw cannotOpen(path, to ? QString::fromUtf8(sqlite3_errmsg(to)) : QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_extended_result_codes(to, 1);
    // A null backup object puts the reason on the destination handle, so the error is read from
    // there.
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", db_, "main");
    if (!backup) failHandle(to, path);
    // Every page in one step, under one read lock on the source: copied in several steps, a
    // commit elsewhere between two of them would start the copy over.
    sqlite3_backup_step(backup, -1);
    // The step's failure (the source locked longer than the busy timeout, a full disk) is
    // reported here, on the copy's connection.
    if (sqlite3_backup_finish(backup) != SQLITE_OK) failHandle(to, path);
}

// Runs one or more statements with no parameters and no statement cache; only the first failure is
// reported.
void Database::execScript(const QString& sql) {
    // Cached schema knowledge is dropped first, because a script may change the schema in any of
    // its statements.
    forgetSchema();
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(SQLITE_ERROR, sql);
}

// Runs a query and copies every row into a Recordset, converting values by each column's declared
// type. The recordset keeps the SQL and parameters, starts at row 0 and marks no row deleted.
Recordset Database::query(const QString& sql, const QVariantList& params) {
    HeldStatement st(*this, sql, params);
    Recordset rs;
    rs.db_ = this;
    // The columns as the first step finds them: a kept statement is prepared again there when
    // the schema has changed since (a column renamed elsewhere).
    int rc = sqlite3_step(st.st);
    // Column names and types are read after the first step, even when it returned no row.
    const int n = sqlite3_column_count(st.st);
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        c.name = QString::fromUtf8(sqlite3_column_name(st.st, i));
        // Expressions have no declared type, so they parse as Unknown and readValue keeps their
        // storage class.
        c.type = parseDeclType(QString::fromUtf8(sqlite3_column_decltype(st.st, i)), &c.textLength);
        rs.names_ << c.name;
        rs.info_ << c;
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st.st)) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) row[i] = readValue(st.st, i, rs.info_[i].type);
        rs.rows_ << row;
    }
    if (rc != SQLITE_DONE) fail(rc, sql);
    // One deleted flag per row, all false at first.
    rs.deleted_ = QVector<bool>(rs.rows_.size(), false);
    rs.pos_ = 0;
    rs.sql_ = sql;
    rs.params_ = params;
    return rs;
}

// Returns the first column of the first row, converted by its declared type; with no row or a NULL
// it returns an invalid QVariant.
QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    HeldStatement st(*this, sql, params);
    int rc = sqlite3_step(st.st);
    QVariant first;
    // Only column 0 is read; any other columns and rows are ignored.
    if (rc == SQLITE_ROW) first = readValue(st.st, 0, parseDeclType(QString::fromUtf8(sqlite3_column_decltype(st.st, 0))));
    // Run the statement to its end: outside a transaction a write ("... RETURNING") is
    // committed only then, and a commit that fails must not pass unnoticed.
    while (rc == SQLITE_ROW) rc = sqlite3_step(st.st);
    if (rc != SQLITE_DONE) fail(rc, sql);
    return first;
}

// Opens a table with its rowid in front as __rowid__. where and orderBy are appended verbatim
// after the keywords, and their values come through params.
Recordset Database::openTable(const QString& table, const QString& where, const QVariantList& params,
                              const QString& orderBy) {
    checkIdentifier(table);
    // Only the table name is checked and quoted; the caller's where and orderBy text goes into the
    // SQL as it is.
    QString sql = QStringLiteral("SELECT rowid AS __rowid__, * FROM ") + quoted(table);
    if (!where.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    Recordset rs = query(sql, params);
    // takeRowids gets the table name after the rows are read.
    rs.takeRowids(table);
    return rs;
}

// One row per table, its name compared without regard to letter case, holding the highest key
// nextKey has given for it.
QString keysGivenTable() {
    return QStringLiteral("CREATE TABLE KeysGiven (\n"
                          "    TableName TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,\n"
                          "    LastKey INTEGER NOT NULL\n"
                          ")");
}

// Returns a statement kept for the life of the connection, preparing it on first use. The caller
// must reset it after use, as stepInteger does, because the same object is handed out again.
sqlite3_stmt* Database::cachedStatement(const QString& sql) {
    // A cached statement is handed back without being taken out, unlike acquire; two uses of it
    // must not overlap.
    if (sqlite3_stmt* st = statements_.value(sql)) {
        if (*statementHook()) (*statementHook())(sql);
        return st;
    }
    if (*statementHook()) (*statementHook())(sql);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept a long time.
    const int rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    statements_.insert(sql, st);
    return st;
}

// The first column of the statement's one row (found false without a row, or a Null); the
// statement is reset after.
qint64 Database::stepInteger(sqlite3_stmt* st, const QString& sql, bool* found) {
    // Runs on every exit, including a throw from fail, so the shared cached statement is always
    // ready for its next use.
    const auto reset = qScopeGuard([st] {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    });
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        *found = sqlite3_column_type(st, 0) != SQLITE_NULL;
        const qint64 v = sqlite3_column_int64(st, 0);
        // Steps past any further rows so the statement reaches its end before the reset.
        while (sqlite3_step(st) == SQLITE_ROW) {}
        return v;
    }
    if (rc != SQLITE_DONE) fail(rc, sql);
    *found = false;
    return 0;
}

// Gives the next key for the table's key column: one more than the higher of the column's largest
// value and the key KeysGiven or this transaction already gave. Example: MAX is 10 and LastKey is
// 12, so the key is 13; a second call in the same Transaction gets 14 from the pending value.
qint64 Database::nextKey(const QString& table, const QString& keyColumn) {
    KeyTable& t = lastKeyTable_;
    // The column's type and the MAX statement are worked out once per table, column and schema
    // generation, then reused while they stay the same.
    if (t.schema != schemaGeneration_ || t.table != table || t.column != keyColumn) {
        checkIdentifier(keyColumn);
        ColType type = ColType::Unknown;
        bool found = false;
        for (const ColumnInfo& c : cachedColumns(table))
            if (c.name.compare(keyColumn, Qt::CaseInsensitive) == 0) {
                type = c.type;
                found = true;
            }
        if (!found) throw errorOf(ErrNotInCollection);
        qint64 limit = std::numeric_limits<qint64>::max();
        // The limits follow the column's integer type; other types get no limit below the largest
        // qint64.
        if (type == ColType::Byte) limit = 255;
        else if (type == ColType::Integer) limit = 32767;
        else if (type == ColType::Long) limit = 2147483647;
        // The stored fields are the table, the column, the lower-case table name keying
        // pendingKeys_, the MAX query, the limit and the generation.
        t = {table, keyColumn, table.toLower(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(keyColumn), quoted(table)),
             limit, schemaGeneration_};
    }
    // Outside a transaction, one of its own: the key read and the highest key written under one
    // write lock. Inside one (the caller's), no savepoint: nothing here writes before the commit.
    std::optional<Transaction> own;
    // Once own is emplaced, txDepth_ is at least 1, so this call defers its write to own->commit
    // like any other Transaction.
    if (!inTransaction()) own.emplace(*this);
    // The flag is set only when the table was found, so after the table is created here the next
    // call checks again and then finds it.
    if (!keysGivenExists_) {
        // A table's name is the same in any letter case.
        const QString sql = QStringLiteral(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'KeysGiven' COLLATE NOCASE");
        bool exists = false;
        stepInteger(cachedStatement(sql), sql, &exists);
        // Made here only in a file the schema upgrade has not seen (a tool's, a test's).
        if (!exists) exec(keysGivenTable());
        else keysGivenExists_ = true;
    }
    const KeyTable key_ = t;  // a copy: the statements below may change the schema
    bool any = false;
    // MAX over an empty table returns NULL, reported as not found.
    qint64 current = stepInteger(cachedStatement(key_.maxSql), key_.maxSql, &any);
    // An empty table starts from 0, so its first key is 1.
    if (!any) current = 0;
    const QString& tableKey = key_.lower;
    // Pending keys are keyed by the lower-case name, so "Orders" and "ORDERS" share one counter.
    auto pending = pendingKeys_.find(tableKey);
    // Deferred means a Transaction object of this connection is open; a transaction begun only by
    // SQL the caller ran has txDepth_ 0.
    const bool deferred = txDepth_ > 0;
    if (pending == pendingKeys_.end() || !deferred) {
        // The first key of this transaction: the highest given, as the file holds it now.
        const QString sql = QStringLiteral("SELECT LastKey FROM KeysGiven WHERE TableName = ?");
        sqlite3_stmt* st = cachedStatement(sql);
        bindValue(st, 1, table);
        bool stored = false;
        const qint64 given = stepInteger(st, sql, &stored);
        // KeysGiven can hold a higher key than MAX when rows with given keys were deleted; that
        // key is not given again.
        if (stored) current = std::max(current, given);
    } else {
        // Later calls in the same Transaction continue from the key given last, which already took
        // KeysGiven into account.
        current = std::max(current, pending->second);
    }
    // Example: an Integer column at 32767 throws overflowError with the column name rather than
    // giving 32768.
    if (current >= key_.limit) throw overflowError(keyColumn);
    // The key is one above the highest found.
    const qint64 key = current + 1;
    if (deferred) {
        // Written once, before the outermost Transaction commits (Transaction::commit).
        pendingKeys_.insert(tableKey, {table, key});
    } else {
        // A transaction begun by a statement of the caller's own: written now, with its row.
        pendingKeys_.insert(tableKey, {table, key});
        writeKeysGiven();
        pendingKeys_.clear();
    }
    if (own) own->commit();
    return key;
}

// Upserts every pending key into KeysGiven; with nothing pending it does nothing. pendingKeys_ is
// not cleared here.
void Database::writeKeysGiven() {
    if (pendingKeys_.isEmpty()) return;
    // MAX in the update keeps the stored key from going down when a smaller pending value is
    // written.
    const QString sql = QStringLiteral(
        "INSERT INTO KeysGiven (TableName, LastKey) VALUES (?, ?) "
        "ON CONFLICT (TableName) DO UPDATE SET LastKey = MAX(LastKey, excluded.LastKey)");
    sqlite3_stmt* st = cachedStatement(sql);
    for (const auto& [name, key] : std::as_const(pendingKeys_)) {
        bindValue(st, 1, name);
        bindValue(st, 2, key);
        bool unused = false;
        stepInteger(st, sql, &unused);
    }
}

// The columns come from the same per-connection cache nextKey uses.
QVector<ColumnInfo> Database::columns(const QString& table) { return cachedColumns(table); }

QVector<ColumnInfo> Database::cachedColumns(const QString& table) {
    checkIdentifier(table);
    const QString key = table.toLower();
    const auto it = columnCache_.constFind(key);
    if (it != columnCache_.constEnd()) return *it;
    StmtGuard st{prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)), {})};
    QVector<ColumnInfo> cols;
    int rc;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1)));
        c.type = parseDeclType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 2))),
                               &c.textLength);
        cols << c;
    }
    if (rc != SQLITE_DONE) fail(rc);
    if (cols.isEmpty()) throw errorOf(ErrNotInCollection);
    columnCache_.insert(key, cols);
    return cols;
}

// Adds a column through ALTER TABLE. Integer columns carry a range check named ovf_<column> and
// sized text a length check named len_<column>, which errorFor turns back into overflow and
// too-long errors naming the column.
void Database::addField(const QString& table, const QString& column, ColType type, int size, bool allowZeroLength) {
    Q_UNUSED(allowZeroLength);  // SQLite always accepts the empty string
    checkIdentifier(table);
    checkIdentifier(column);
    const QString col = quoted(column);
    // Builds, for example for a Byte column, "<decl> CONSTRAINT ovf_<column> CHECK (<column>
    // BETWEEN <min> AND <max>)" from the integerType entry.
    auto range = [&](const IntegerType& i) {
        return QStringLiteral("%1 CONSTRAINT ovf_%2 CHECK (%3 BETWEEN %4 AND %5)")
            .arg(QLatin1String(i.decl), column, col)
            .arg(i.min)
            .arg(i.max);
    };
    QString def;
    switch (type) {
    case ColType::Byte:
    case ColType::Integer:
    case ColType::Long: def = range(*integerType(type)); break;
    case ColType::Double: def = QStringLiteral("DOUBLE"); break;
    case ColType::Currency: def = QStringLiteral("CURRENCY"); break;
    case ColType::YesNo: def = QStringLiteral("BOOLEAN"); break;
    case ColType::Date: def = QStringLiteral("DATETIME"); break;
    case ColType::Text:
        // Example: size 50 gives VARCHAR(50) with NOCASE collation and a check that length(column)
        // is at most 50. Size 0 or less gives unbounded TEXT with no check.
        def = size > 0 ? QStringLiteral("VARCHAR(%1) COLLATE NOCASE CONSTRAINT len_%2 CHECK (length(%3) <= %1)")
                             .arg(size)
                             .arg(column, col)
                       : QStringLiteral("TEXT COLLATE NOCASE");
        break;
    // Types with no column definition here are refused with error number 3259 before any SQL runs.
    default: throw DbError(3259, QStringLiteral("Invalid field data type."));
    }
    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(table), col, def));
    forgetSchema();
}

// Counts both this connection's Transaction objects and a transaction begun by SQL the caller ran,
// which turns autocommit off.
bool Database::inTransaction() const { return txDepth_ > 0 || !sqlite3_get_autocommit(db_); }

// Converts a Qt value into the form that is bound. Currency becomes a double, integer types become
// qint64, and a bool becomes -1 or 0, so true is stored as -1. Dates become ISO text, and null or
// invalid values become an invalid QVariant, which binds as NULL.
QVariant Database::toStorage(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    const int id = v.typeId();
    if (id == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
    if (isIntegerValue(v)) return v.toLongLong();
    switch (id) {
    // The -1 for true reads back as true in readValue, which treats any nonzero number as yes.
    case QMetaType::Bool: return qint64(v.toBool() ? -1 : 0);
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        // Dates go in as "yyyy-MM-dd" and date-times as "yyyy-MM-dd HH:mm:ss", so that text order
        // is date order.
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    }
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QString: return v;
    case QMetaType::QByteArray: return v;
    default: return v.toString();
    }
}

// ---------------------------------------------------------------- Transaction

NoLockWait::NoLockWait(Database& db) : db_(db) { sqlite3_busy_timeout(db_.db_, 0); }

// Restores the lock wait that configure set (the hook or the timeout), undoing the zero timeout
// the constructor set so that statements failed at once on a lock.
NoLockWait::~NoLockWait() { waitForLocks(db_.db_); }

Transaction::Transaction(Database& db) : db_(db) {
    // Inside a transaction begun by a statement of its own, a savepoint nests as well.
    if (db_.txDepth_ == 0 && sqlite3_get_autocommit(db_.db_)) {
        // Takes the write lock at once: a key read with MAX stays ours until the commit.
        db_.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // Savepoint names come from a counter on the connection, so nested savepoints never share
        // a name.
        savepoint_ = QStringLiteral("sp%1").arg(++db_.savepointSeq_);
        db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    // Counted only after the BEGIN or SAVEPOINT succeeded; if it throws, the constructor fails and
    // no destructor runs to undo the count.
    ++db_.txDepth_;
}

// Ends an uncommitted Transaction: the depth drops, the key bookkeeping ends at depth 0, and the
// work is rolled back, either the whole transaction or back to this savepoint.
Transaction::~Transaction() {
    // A committed Transaction has already done its part.
    if (done_) return;
    // Keys given inside a rolled-back savepoint stay pending: a key skipped, never one given twice.
    if (--db_.txDepth_ == 0) db_.endKeys();
    // Errors are ignored: a failed statement may already have ended the transaction.
    if (savepoint_.isEmpty()) {
        // The outermost Transaction rolls back everything begun by its BEGIN IMMEDIATE.
        sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = savepoint_.toUtf8();
        sqlite3_exec(db_.db_, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
    }
}

// Commits the outermost transaction or releases this savepoint into the enclosing one; a second
// call does nothing.
void Transaction::commit() {
    if (done_) return;
    // The outermost Transaction writes the keys given inside it, with its rows.
    if (db_.txDepth_ == 1) db_.writeKeysGiven();
    // If this throws, done_ stays false and the destructor rolls back.
    db_.exec(savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
    // Set only after the COMMIT or RELEASE succeeded.
    done_ = true;
    // The depth drops only after success, so the pending keys written above were committed with
    // the rows.
    if (--db_.txDepth_ == 0) db_.endKeys();
}

}  // namespace db
