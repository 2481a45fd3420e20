#pragma once
// The request list of the main window without its widgets: the conditions of the search
// fields, the query, and what each row shows. The window reads its controls into a Filter
// and puts the rows into its list; what reads the database reads the one it is given.
#include "db/Db.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

namespace cereri {

// Columns of the request list, 0-based; the first holds the request's key and has no width.
enum Column { colID, colNr, colData, colSolicitant, colCNP, colAdresa, colVenit, colMembrii, colCopii, colNrCereri,
              colStare, colCuantum, ColumnCount };

struct ColumnSpec {
    const char* caption;
    int twips;
    bool right;   // numbers are right-aligned
};
const std::array<ColumnSpec, ColumnCount>& columns();
bool rightAligned(int column);

// What the search fields hold. An empty text adds no condition; blanks count as text.
struct Filter {
    QString cnp, nume, prenume;       // "begins with", database patterns allowed
    QString nrCerere;                 // must read as a number
    std::optional<qint64> anScolar;   // the selected school year's AnScolarID
    QVariantList stari;               // DataID of the ticked states, in list order
};

// A condition over Cereri (alias c) and the titular (alias m), with its bound values.
struct Condition {
    QString where;   // "" for none
    QVariantList params;
};

// The text as a request number: a decimal number with optional sign, decimals and exponent,
// blanks around it allowed; nothing else ("nan", "inf", "50,001", "12a" are not numbers).
std::optional<double> requestNumber(const QString& text);

// The conditions in the order of the search fields. Throws db::DbError 3464 for a request
// number that is not a number.
Condition buildFilter(const Filter& filter);

// Current requests meeting `condition`, with the columns the list shows: the titular (inner
// join when `titularRequired`, so a request without one is not found), the family, the
// family's request count and the state's text.
db::Recordset query(db::Database& db, const Condition& condition, bool titularRequired, const QString& orderBy);

// Every request stored, current or not.
qint64 numarCereri(db::Database& db);
// Whether the request of that key is still stored (it may have been deleted elsewhere).
bool exista(db::Database& db, const QVariant& cerereID);

// A family with no current request, as the start-up check names it.
struct FamilieFaraCerere {
    QString familieID, nrDosar;
};
// Every such family, in the order the families were stored.
QList<FamilieFaraCerere> familiiFaraCerere(db::Database& db);

// Row colour by state: 2 and 6 black, 3 to 5 red, any other keeps the colour the row has.
enum class Colour { Keep, Black, Red };
Colour colourOfState(const QVariant& stare);

struct Row {
    std::array<QString, ColumnCount> cells;
    Colour colour = Colour::Keep;
    QVariant familieID;
};

// The row of the current record of a set from `query`, or of a set of Cereri rows alone, whose
// titular, family, count and state are then read from the database. The address is the
// family's locality, then the street after the street word (StrSat), number, staircase and
// flat, each only when it has a value.
Row rowOf(db::Database& db, const db::Recordset& rs);

// The rows of one fill as `query` read them. A list row makes its texts from here the first
// time it is shown or sorted, so that a fill of thousands of rows costs little more than its
// query; the set stays in memory while a list row still needs it.
class ListRows {
public:
    // True when `rs` carries every column a row is made of, so that no row needs the database.
    static bool covers(const db::Recordset& rs);
    explicit ListRows(const db::Recordset& rs);
    int size() const { return rs_.RecordCount(); }
    Row row(int index) const;

private:
    mutable db::Recordset rs_;
};

// " Nu exista nici o cerere", " o cerere" or "<n> cereri", as the result label reads.
QString resultText(int count);

}  // namespace cereri
