#pragma once
// The months of StatePlata (minimum wage and working hours) without their window.
#include "db/Db.h"
#include "platform/Currency.h"

#include <QString>

// Writes month `luna` of year `an` through `rs` in one transaction: a new row with the next key
// when `adding`, else the row `rs` is positioned on. The same year and month on another row is
// refused before anything is written. Returns the refusal's message, empty when written.
QString SalveazaLuna(db::Database& database, db::Recordset& rs, bool adding, int an, int luna,
                     const QString& numeLuna, Currency salarMinim, double numarOre);
