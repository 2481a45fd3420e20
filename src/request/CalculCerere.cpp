#include "request/CalculCerere.h"

#include "core/Helpers.h"
#include "platform/Error.h"

#include <utility>

namespace {

constexpr int kOverflow = 6;

const QString kMesajRespinsa = QStringLiteral("Cererea nu se incadreaza pentru ca Venitul mediu este mai mare de ");
const QString kMesajTotalPreaMare =
    QStringLiteral("Totalul veniturilor depaseste suma maxima admisa. Verificati sumele din Venituri.");
const QString kMesajFaraAnScolar =
    QStringLiteral("Nu exista un an scolar activ: cuantumul nu poate fi calculat. Alegeti anul scolar din Ani scolari.");
const QString kMesajAnScolarPreaMare = QStringLiteral(
    "Venitul maxim sau valoarea tichetului anului scolar activ depaseste suma maxima admisa. Corectati-le din Ani "
    "scolari.");
const QString kMesajCuantumPreaMare = QStringLiteral(
    "Cuantumul (Nr copii x valoarea tichetului) depaseste suma maxima admisa. Verificati valoarea tichetului din Ani "
    "scolari.");

struct AnScolarValori {
    Currency Venit;          // the highest income per member that still qualifies
    Currency ValoareTichet;  // per child
};

// The first active school year; none when no year is active. The table keeps both values as
// doubles; one past the range of amounts is error 6.
std::optional<AnScolarValori> CitesteAnScolarActiv(db::Database& database) {
    db::Recordset rs = database.query(
        QStringLiteral("SELECT Venit, ValoareTichet FROM AniScolari WHERE Activ <> 0 ORDER BY AnScolarID"));
    if (rs.eof()) return std::nullopt;
    const double venit = rs.number(QStringLiteral("Venit"));
    const double valoare = rs.number(QStringLiteral("ValoareTichet"));
    return AnScolarValori{Currency::fromDouble(venit), Currency::fromDouble(valoare)};
}

}  // namespace

QString MesajNepotrivireMembrii() {
    return QStringLiteral(
        "Exceptie Brindova in Calcule: Nr Membrii din lista este diferit de cel din matrice. Sunati la 0700-000000");
}

QString TextCaseta(Currency suma) { return suma.toString(); }

Currency SumaDinCaseta(QStringView text) {
    Currency v;
    switch (Currency::parse(text, v)) {
    case Currency::Parse::Ok:
        return v;
    case Currency::Parse::Invalid:
        return Currency();
    case Currency::Parse::OutOfRange:
        break;
    }
    throw AppError(kOverflow, QStringLiteral("Overflow"), QStringLiteral("Currency"));
}

TotalVenituri SumVenituri(const std::array<Currency, NrCoduriVenit>& venituri) {
    TotalVenituri r;
    try {
        for (const Currency& v : venituri) r.Total += v;
    } catch (const AppError&) {
        // Only the checked addition throws here.
        return TotalVenituri{true, Currency(), kMesajTotalPreaMare};
    }
    return r;
}

std::optional<Currency> VenitPeMembru(Currency venitTotal, int nrMembrii) {
    if (nrMembrii <= 0) return std::nullopt;
    return venitTotal / nrMembrii;
}

RezultatCuantum ComputeCuantum(db::Database& database, const IntrariCuantum& in) {
    if (in.NrMembrii <= 0) return {};
    if (in.Stare == 3 || in.Stare == 4 || in.Stare == StareRespinsa) return {};

    std::optional<AnScolarValori> an;
    try {
        an = CitesteAnScolarActiv(database);
    } catch (const db::DbError&) {
        throw;
    } catch (const AppError& e) {
        if (e.number() != kOverflow) throw;
        return RezultatCuantum{Currency(), false, kMesajAnScolarPreaMare};
    }
    if (!an) return RezultatCuantum{Currency(), false, kMesajFaraAnScolar};

    // An income per member equal to the threshold qualifies.
    if (in.VenitPeMembru > an->Venit)
        return RezultatCuantum{Currency(), true, kMesajRespinsa + TextCaseta(an->Venit) + QStringLiteral(" lei")};

    try {
        return RezultatCuantum{an->ValoareTichet * in.NrCopii, false, {}};
    } catch (const AppError&) {
        return RezultatCuantum{Currency(), false, kMesajCuantumPreaMare};
    }
}

RezultatCalcule Calcule(db::Database& database, const CerereEditata& cerere, int randuriLista, Currency venitTotal, int stare) {
    RezultatCalcule r;
    if (IsMembriiArrayAllocated(cerere.MatriceMembrii)) {
        // Reported and counted from the members all the same.
        if (randuriLista != cerere.MatriceMembrii.size()) r.Mesaje << MesajNepotrivireMembrii();
        for (const MembruRecord& m : cerere.MatriceMembrii) {
            ++r.NrMembrii;
            if (m.Stare == 2) ++r.NrCopii;
        }
    }
    r.VenitPeMembru = VenitPeMembru(venitTotal, r.NrMembrii);
    r.Cuantum = ComputeCuantum(database, {r.NrMembrii, r.VenitPeMembru.value_or(Currency()), r.NrCopii, stare});
    // One place for every message, so the window shows each once.
    if (!r.Cuantum.Mesaj.isEmpty()) r.Mesaje << std::exchange(r.Cuantum.Mesaj, QString());
    return r;
}
