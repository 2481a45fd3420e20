#pragma once
// The school years without their window: saving a year as the one active year.
#include "db/Db.h"

#include <QString>

// Writes `anScolar` with its income threshold and voucher value as the only active year: its
// own row when the year is stored, else a new row with the next key, in one transaction.
// Returns the year's key; 0 when the key does not fit the byte that keeps it, with nothing written.
qint64 SalveazaAnScolarActiv(db::Database& database, const QString& anScolar, double venit, double valoare);
