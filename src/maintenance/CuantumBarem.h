#pragma once
// The guaranteed-minimum-income level, amounts and hours of one household, from the Barem
// coefficients valid on a date: the computation of the July 2014 requests generation.
#include "platform/Currency.h"

#include <QDate>
#include <cstdint>

namespace db {
class Database;
}

namespace maintenance {

// Reads `Barem` and `BaremPerPers` of the Barem row for `nrPers` persons (row 6 for six or
// more) valid on `data`; throws when there is none. The amounts are whole lei: 0, or 10 and
// above. `hours` is 0 when `nrLucratori` is 0.
void ComputeCuantumBarem(db::Database& db, const QDate& data, uint8_t nrPers, uint8_t salar, uint8_t nrLucratori,
                         Currency venitTotal, Currency salarMinim, float numarOre, Currency& venitMinim,
                         Currency& cuCrestere, Currency& faraCrestere, float& ore);

}  // namespace maintenance
