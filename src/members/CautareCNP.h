#pragma once
// The search by CNP without its window: for each stored person with the code, the request he
// or she belongs to, as the rows of the result list.
#include "db/Db.h"

#include <QList>
#include <QString>
#include <array>
#include <exception>

namespace cautarecnp {

// Columns of the result list, 0-based; the first holds the request's key and has no width.
enum Column { colID, colNrDosar, colNrCerere, colData, colSolicitant, colCNP, colNrMembrii, colStare, colCuantum,
              ColumnCount };

struct ColumnSpec {
    const char* title;
    int twips;
};
const std::array<ColumnSpec, ColumnCount>& columns();

using Row = std::array<QString, ColumnCount>;

struct Result {
    QList<Row> rows;           // one per person, in the order the persons were found
    QString message;           // to show after the rows; "" for none
    std::exception_ptr error;  // what stopped the search after `rows`; null when nothing did
};

// Searches for the code typed (blanks around it ignored). Throws when the persons cannot be
// read at all; a failure after that ends the search with the rows found so far and `error`.
Result search(db::Database& database, const QString& typed);

}  // namespace cautarecnp
