#pragma once
// How numbers and dates are written as text: the request lists, the documents.
#include "db/Db.h"

#include <QDate>
#include <QString>

namespace listtext {

// A field's number in plain text: no grouping, only the decimals it has, the decimal
// separator of the regional settings; "" for Null.
QString number(const db::Recordset& rs, const QString& field);
// The same for a field's text as the database layer writes it, with the decimal separator given.
QString number(QString text, const QString& decimalPoint);
// "5 Aprilie 2016": day without a leading zero, month name, year; "" for no date.
QString longDate(const QDate& d);
// "05.04.2016"; "" for no date.
QString shortDate(const QDate& d);

}  // namespace listtext
