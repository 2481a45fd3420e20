/*
 * Computes one household's minimum income, two rounded amounts and its worked hours from the Barem
 * row valid on a date. ComputeCuantumBarem reads that row and derives the minimum income. It then
 * passes the shortfall, with and without a 15 percent increase, through wholeLei.
 */
#include "maintenance/CuantumBarem.h"

#include "db/Db.h"
#include "platform/Error.h"

#include <algorithm>

namespace maintenance {
namespace {

// Below 0 nothing; between 0 and 10 lei the smallest amount paid; then up to the whole leu.
Currency wholeLei(Currency c) {
    // Examples: -3 gives 0, 0 stays 0, 4.20 gives 10, 12.30 gives 13 and 15.00 stays 15.
    if (c < Currency()) return Currency();
    if (c > Currency() && c < Currency::fromInt(10)) return Currency::fromInt(10);
    const int64_t frac = c.raw() % Currency::kScale;
    return frac == 0 ? c : Currency::fromRaw(c.raw() - frac + Currency::kScale);
}

}  // namespace

void ComputeCuantumBarem(db::Database& db, const QDate& data, uint8_t nrPers, uint8_t salar, uint8_t nrLucratori,
                         Currency venitTotal, Currency salarMinim, float numarOre, Currency& venitMinim,
                         Currency& cuCrestere, Currency& faraCrestere, float& ore) {
    const QString zi = data.toString(Qt::ISODate);
    // Households of more than six persons read the six-person row. A row is valid when it began on
    // or before the date and its DataStop is Null, the zero date, or on or after the date.
    db::Recordset b = db.query(
        QStringLiteral("SELECT Barem, BaremPerPers FROM Barem WHERE NrPers = ? AND date(readdate(DataInceput)) <= ? "
                       "AND (DataStop IS NULL OR date(readdate(DataStop)) = ? OR date(readdate(DataStop)) >= ?)"),
        {std::min<int>(nrPers, 6), zi, db::Database::toStorage(db::zeroDate()), zi});
    if (b.eof())
        throw AppError(db::ErrNoCurrentRecord,
                       QStringLiteral("Nu exista Barem pentru %1 persoane valabil la %2.").arg(nrPers).arg(data.toString(QStringLiteral("dd.MM.yyyy"))),
                       QStringLiteral("ComputeCuantumBarem"));
    // The real number of persons in the per-person term, for every household size.
    venitMinim = Currency::fromDouble(500.0 * b.number(QStringLiteral("Barem")) +
                                      (int(nrPers) - 5) * 500.0 * b.number(QStringLiteral("BaremPerPers")));
    const Currency baza = venitMinim - venitTotal;
    // Only a household with a nonzero salar gets the 15 percent increase.
    const Currency crestere = salar != 0 ? baza.mulDiv(15, 100) : Currency();
    faraCrestere = wholeLei(baza);
    cuCrestere = wholeLei(baza + crestere);
    // Example: 450 lei, 168 hours and a 900 lei minimum wage give 450 * 168 / 900 = 84 hours.
    ore = nrLucratori == 0 ? 0.0f
                           : float(roundHalfEven(cuCrestere.toDouble() * double(numarOre) / salarMinim.toDouble()));
}

}  // namespace maintenance
