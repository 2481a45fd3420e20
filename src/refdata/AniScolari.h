#pragma once
// The school years without their window: the active year, and saving a year as the one active year.
#include "db/Db.h"

#include <QString>
#include <optional>

// Writes `anScolar` with its income threshold and voucher value as the only active year: its
// own row when the year is stored, else a new row with the next key, in one transaction.
// Returns the year's key; 0 when the key does not fit the byte that keeps it, with nothing written.
qint64 SalveazaAnScolarActiv(db::Database& database, const QString& anScolar, double venit, double valoare);

// The active year as stored: its name and its two amounts (none for Null).
struct AnScolarCitit {
    QString anScolar;
    std::optional<double> venit;
    std::optional<double> valoare;
};
// The first active year; none when no year is active.
std::optional<AnScolarCitit> CitesteAnScolarActiv(db::Database& database);
