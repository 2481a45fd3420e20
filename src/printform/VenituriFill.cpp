#include "printform/VenituriFill.h"

#include "core/Globals.h"
#include "db/Db.h"
#include "printform/IncomeTable.h"
#include "printform/PageDrivers.h"

namespace printform {

namespace {

// Height of each code's amount below the filler's origin, from the page's first code; -1 for
// a code of another page.
struct Offsets {
    int first;
    std::span<const double> offsets;
    double of(qint64 code) const {
        const qint64 i = code - first;
        return i >= 0 && i < qint64(offsets.size()) ? offsets[size_t(i)] : -1;
    }
};

constexpr double kPage3[] = {40,  55,  70,  85,  88.75, 92.5, 97.5, 104.5, 112.5,
                             120.5, 128, 136.5, 150, 165, 175, 186, 196, 205,
                             213, 226, 240.5, 252, 261, 268, 284};
constexpr double kPage4[] = {10.75, 14.5, 18.25, 23.5, 29,    41.25, 45,   48.75, 52.5,
                             56.5,  66,   75,    78.75, 82.25, 86,  100,  109,   117,
                             124,   135,  142,   147.75, 151.5, 161, 168.5, 176, 185.5,
                             196.75, 204.25, 208, 211.75, 215.25, 226.5, 236, 243.5, 254.5};
constexpr double kPage5[] = {13,  20.5, 37,  54.5,  67.25, 79.75, 91.5, 99,   109.5,
                             117, 121,  124.5, 133.25, 137, 151,  161,  164.75, 168.75};
static_assert(std::size(kPage3) == 25 && std::size(kPage4) == 36 && std::size(kPage5) == 18);

void beginValues(PageSurface& s) {
    s.FontSize = 10;
    s.FontName = QStringLiteral("MS Sans Serif");
    s.ForeColor = unsigned(CuloareCerere);
}

// Prints the request's amounts of the codes in `page`; a row without an amount prints nothing.
void printAmounts(db::Database& d, PageSurface& s, float X, float Y, const Offsets& page) {
    db::Recordset rs = d.query(QStringLiteral("SELECT * FROM Venituri WHERE CerereID = ?"), {CerereTiparita()});
    for (; !rs.eof(); rs.MoveNext()) {
        const double offset = page.of(rs.integer(QStringLiteral("CodVenit")));
        if (offset < 0 || rs.isNull(QStringLiteral("Valoare"))) continue;
        PrintAmount(s, AmountText(rs.currency(QStringLiteral("Valoare"))), X + 160, float(Y + offset));
    }
}

// The total divided by the number of members, to the cent, half to even.
Currency perMember(Currency total, qint64 members) {
    const qint64 den = 100 * members;  // raw units are ten-thousandths
    qint64 q = total.raw() / den;
    const qint64 r = total.raw() % den;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    const qint64 sign = total.raw() < 0 ? -1 : 1;
    if (twice > den || (twice == den && (q % 2) != 0)) q += sign;
    return Currency::fromRaw(q * 100);
}

}  // namespace

void FillVenituriPage3(PageSurface& s, float X, float Y) {
    beginValues(s);
    printAmounts(BazaTiparire(), s, X, Y, {1, kPage3});
    s.ForeColor = 0;
}

void FillVenituriPage4(PageSurface& s, float X, float Y) {
    beginValues(s);
    printAmounts(BazaTiparire(), s, X, Y, {26, kPage4});
    s.ForeColor = 0;
}

void FillVenituriPage5(PageSurface& s, float X, float Y) {
    db::Database& d = BazaTiparire();
    beginValues(s);
    printAmounts(d, s, X, Y, {62, kPage5});
    const int32_t id = CerereTiparita();

    const QVariant sum = d.scalar(
        QStringLiteral("SELECT SUM(Valoare) AS Suma FROM Venituri WHERE CerereID = ?"), {id});
    const Currency total = sum.isNull() ? Currency() : Currency::fromDouble(sum.toDouble());
    PrintAmount(s, AmountText(total), X + 160, Y + 175);

    // Without member rows there is no amount per member: the cells stay empty.
    const qint64 members =
        d.scalar(QStringLiteral("SELECT COUNT(CerereID) AS Nr FROM CereriMembrii WHERE CerereID = ?"), {id}).toLongLong();
    if (members > 0) PrintAmount(s, AmountText(perMember(total, members)), X + 160, Y + 181);

    // A request without its family row, or whose titular is not among its members, has no name.
    db::Recordset cerere = d.query(
        QStringLiteral("SELECT C.MembruID1 FROM Familii AS F INNER JOIN Cereri AS C "
                       "ON F.FamilieID = C.FamilieID WHERE C.CerereID = ?"),
        {id});
    if (!cerere.eof() && !cerere.isNull(QStringLiteral("MembruID1"))) {
        db::Recordset titular = d.query(
            QStringLiteral("SELECT M.Nume, M.Prenume FROM Membrii AS M INNER JOIN CereriMembrii AS CM "
                           "ON M.MembruID = CM.MembruID WHERE CM.MembruID = ? AND CM.CerereID = ?"),
            {cerere.integer(QStringLiteral("MembruID1")), id});
        if (!titular.eof()) {
            s.CurrentX = X + 37;
            s.CurrentY = Y + 224.5;
            s.Print(titular.text(QStringLiteral("Nume")) + QLatin1Char(' ') +
                    titular.text(QStringLiteral("Prenume")));
        }
    }
    s.ForeColor = 0;
}

}  // namespace printform
