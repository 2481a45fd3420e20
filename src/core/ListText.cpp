/*
 * Turns database numbers and dates into display text: numbers get the decimal separator of the
 * regional settings, dates are written with month names from NumeLuni or as day.month.year.
 */
#include "core/ListText.h"

#include "core/Globals.h"
#include "core/Helpers.h"

#include <QLocale>

namespace listtext {

QString number(const db::Recordset& rs, const QString& field) {
    return number(rs.text(field), QLocale().decimalPoint());
}

QString number(QString text, const QString& decimalPoint) {
    // With "," as separator, "3.5" becomes "3,5"; the text is otherwise left as the database layer
    // wrote it.
    if (decimalPoint != QLatin1String(".")) text.replace(QChar('.'), decimalPoint);
    return text;
}

QString longDate(const QDate& d) {
    if (!d.isValid()) return {};
    // NumeLuni holds January at 0, so month 4 reads slot 3.
    return QString::number(d.day()) + QChar(' ') + NumeLuni.value(d.month() - 1) + QChar(' ') +
           QString::number(d.year());
}

QString shortDate(const QDate& d) {
    if (!d.isValid()) return {};
    return PadTwoDigits(int16_t(d.day())) + QChar('.') + PadTwoDigits(int16_t(d.month())) + QChar('.') +
           QString::number(d.year());
}

}  // namespace listtext
