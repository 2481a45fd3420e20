/*
 * Helpers the document fillers share: they read the rows a document needs and turn values into
 * text for RTF placeholders. The row readers return the town hall's first row, a request by its
 * key, and that request's family and titular by the keys stored on it. The *Text helpers format
 * dates, numbers and amounts in the current locale. The required* variants first throw error 94
 * when the field reads as an invalid value. absent treats zero numbers and the zero date the same
 * as a missing value.
 */
#include "documents/DocText.h"

#include "core/Globals.h"
#include "core/ListText.h"
#include "platform/Error.h"

#include <QLocale>

namespace doctext {

db::Recordset primarie(db::Database& d) {
    // Only the first row by rowid is used, whatever else the table holds.
    return d.query(QStringLiteral("SELECT * FROM DatePrimarie ORDER BY rowid LIMIT 1"));
}

db::Recordset cerere(db::Database& d, int32_t cerereId) {
    return d.query(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereId});
}

db::Recordset familie(db::Database& d, const db::Recordset& cerere) {
    return d.query(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"),
                   {cerere.value(QStringLiteral("FamilieID"))});
}

db::Recordset titular(db::Database& d, const db::Recordset& cerere) {
    return d.query(QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"),
                   {cerere.value(QStringLiteral("MembruID1"))});
}

QVariant required(const db::Recordset& rs, const QString& field) {
    const QVariant v = rs.value(field);
    // Only an invalid variant throws; an empty string or a zero passes.
    if (!v.isValid()) invalidUseOfNull(field);
    return v;
}

void invalidUseOfNull(const QString& field) {
    throw AppError(94, QStringLiteral("Invalid use of Null"), field);
}

bool absent(const db::Recordset& rs, const QString& field) {
    const QVariant v = rs.value(field);
    if (!v.isValid()) return true;
    switch (v.metaType().id()) {
    // The zero date counts as absent, and so does 0 of any listed numeric type; strings and every
    // other type never count as absent.
    case QMetaType::QDate: return v.toDate() == db::zeroDate();
    case QMetaType::QDateTime: return v.toDateTime().date() == db::zeroDate();
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int: return v.toDouble() == 0;
    default: return false;
    }
}

QString dateText(const db::Recordset& rs, const QString& field) {
    return listtext::shortDate(rs.date(field));
}

QString numberText(const db::Recordset& rs, const QString& field) {
    return listtext::number(rs, field);
}

QString numberText(double v) {
    // Written with ten decimals, then trailing zeros and a bare point are trimmed: 2.5 gives "2.5"
    // and 3.0 gives "3". A value that rounds to minus zero prints as "0".
    QString t = QString::number(v, 'f', 10);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return listtext::number(t, QLocale().decimalPoint());
}

QString numberText(const QVariant& v) {
    if (!v.isValid()) return {};
    // Currency is checked before Double so that amounts go through amountText; other types use
    // toString, and an invalid variant gives "".
    if (v.metaType() == QMetaType::fromType<Currency>()) return amountText(v.value<Currency>());
    if (v.metaType().id() == QMetaType::Double) return numberText(v.toDouble());
    return v.toString();
}

QString amountText(Currency v) {
    return listtext::number(v.toString(), QLocale().decimalPoint());
}

QString requiredText(const db::Recordset& rs, const QString& field) {
    // Called only for its check; the text is then read from the row.
    required(rs, field);
    return rs.text(field);
}

QString requiredDate(const db::Recordset& rs, const QString& field) {
    required(rs, field);
    return dateText(rs, field);
}

QString requiredNumber(const db::Recordset& rs, const QString& field) {
    return numberText(required(rs, field));
}

QString adresa(const db::Recordset& fam, Bloc bloc, Judet judet) {
    // Starts with the locality and adds each non-empty part with its prefix, so empty parts leave
    // no stray commas. For example, an empty street and Nr "5" give "Loc, nr. 5".
    QString a = fam.text(QStringLiteral("Localitate"));
    auto part = [&](const char* field, const QString& prefix) {
        const QString v = fam.text(QLatin1String(field));
        if (!v.isEmpty()) a += prefix + v;
    };
    part("Strada", QStringLiteral(", ") + StrSat + QLatin1Char(' '));
    part("Nr", QStringLiteral(", nr. "));
    // Bloc and Judet are added only when the caller asks for them.
    if (bloc == Bloc::Cu) part("Bloc", QStringLiteral(", bl. "));
    part("Sc", QStringLiteral(", sc. "));
    part("Ap", QStringLiteral(", ap. "));
    if (judet == Judet::Cu) part("Judet", QStringLiteral(", jud. "));
    return a;
}

QString numePrenume(const db::Recordset& p) {
    return p.text(QStringLiteral("Nume")) + QLatin1Char(' ') + p.text(QStringLiteral("Prenume"));
}

}  // namespace doctext
