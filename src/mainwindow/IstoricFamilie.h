#pragma once
// The family's history under the request list without its widgets: the query and what each
// row shows. The window puts the rows into its list.
#include "db/Db.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace istoric {

// Columns of the history list, 0-based; the first holds the request's key and has no width.
enum Column { colID, colCerere, colStare, colInceput, colExp, colTitular, colCuantum, colMotiv, colMembrii,
              colCopii, ColumnCount };

struct ColumnSpec {
    const char* caption;
    int twips;
};
const std::array<ColumnSpec, ColumnCount>& columns();

// Every request of the family, newest start first, with its state's text.
db::Recordset citeste(db::Database& db, int32_t familieID);

// The texts of each row of a set from `citeste`, in its order; the titular column stays empty.
using Rand = std::array<QString, ColumnCount>;
QList<Rand> randuri(db::Recordset& rs);

}  // namespace istoric
