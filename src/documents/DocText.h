#pragma once
// What the document fillers share: reading the rows of a request and writing their values as
// the documents show them.
#include "platform/Currency.h"
#include "db/Db.h"

#include <QString>
#include <cstdint>

namespace doctext {

// The rows a filler reads, one query each, keys bound. A row that does not exist is an empty
// set: reading a field of it fails with the engine's "no current record".
db::Recordset primarie(db::Database& d);                          // the town hall's (first) row
db::Recordset cerere(db::Database& d, int32_t cerereId);
db::Recordset familie(db::Database& d, const db::Recordset& cerere);
db::Recordset titular(db::Database& d, const db::Recordset& cerere);  // the request's MembruID1

// A value that must be there: Null is the runtime's "Invalid use of Null" (94).
QVariant required(const db::Recordset& rs, const QString& field);
[[noreturn]] void invalidUseOfNull(const QString& field);

// A number or date the request does not have: Null, or what the request editor stores for an
// empty box, 0 for a number and the zero date for a date (NrDisp, DataDisp).
bool absent(const db::Recordset& rs, const QString& field);

// dd.mm.yyyy; "" for Null.
QString dateText(const db::Recordset& rs, const QString& field);
// A stored number as plain text: no grouping, only the decimals it has, the regional decimal
// separator; "" for Null.
QString numberText(const db::Recordset& rs, const QString& field);
QString numberText(double v);
QString numberText(const QVariant& v);
QString amountText(Currency v);
// The same, Null being an error.
QString requiredText(const db::Recordset& rs, const QString& field);
QString requiredDate(const db::Recordset& rs, const QString& field);
QString requiredNumber(const db::Recordset& rs, const QString& field);

// The family's address: Localitate, then ", " StrSat " " Strada, ", nr. ", (", bl. "), ", sc. ",
// ", ap. " (and ", jud. ") for each part that is neither Null nor empty.
enum class Bloc { Fara, Cu };
enum class Judet { Fara, Cu };
QString adresa(const db::Recordset& familie, Bloc bloc, Judet judet = Judet::Fara);

// "Nume Prenume" with a Null part as empty text.
QString numePrenume(const db::Recordset& persoana);

}  // namespace doctext
