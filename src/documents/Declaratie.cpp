// The family's income declaration.
#include "core/Globals.h"
#include "documents/DocText.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "platform/AppEnv.h"

namespace {
// Printed for a town-hall county or locality stored as Null, so a blank line stands where the
// value would be.
const QString kPuncte = QStringLiteral(".....................");  // a town-hall value missing
}

bool FillDeclaratie(db::Database& d, int32_t cerereId, QString& body) {
    using namespace doctext;
    const db::Recordset p = primarie(d);
    // Used only for Judet and Localitate: a Null field gives the dots, any other value gives its
    // text.
    auto townHall = [&](const char* field) {
        return p.isNull(QLatin1String(field)) ? kPuncte : p.text(QLatin1String(field));
    };
    rtf::Replace(body, QStringLiteral("#Judet#"), townHall("Judet"));
    rtf::Replace(body, QStringLiteral("#Localitate#"), townHall("Localitate"));

    const db::Recordset c = cerere(d, cerereId);
    // The required* helpers throw error 94 when the field reads as an invalid value, which stops
    // the fill before anything else is replaced.
    rtf::Replace(body, QStringLiteral("#NrC#"), requiredNumber(c, QStringLiteral("NrCerere")));
    rtf::Replace(body, QStringLiteral("#DataC#"), requiredDate(c, QStringLiteral("DataCerere")));
    rtf::Replace(body, QStringLiteral("#nrmembrii#"), requiredNumber(c, QStringLiteral("NrMembrii")));

    db::Recordset v = d.query(
        QStringLiteral("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? ORDER BY rowid"), {cerereId});
    // k numbers the placeholder slots from 1. Each income row, in rowid order, fills one
    // "#cN#"/"#cuN#" pair and adds its amount to the total.
    int k = 1;
    Currency total;
    for (; !v.eof(); v.MoveNext(), ++k) {
        const Currency valoare = required(v, QStringLiteral("Valoare")).value<Currency>();
        rtf::Replace(body, QStringLiteral("#c%1#").arg(k), numberText(v, QStringLiteral("CodVenit")));
        rtf::Replace(body, QStringLiteral("#cu%1#").arg(k), amountText(valoare));
        total += valoare;
    }
    // Slots left over, up to 12, are emptied: with three incomes, #c4#..#c12# and #cu4#..#cu12#
    // become blank.
    for (; k <= 12; ++k) {
        rtf::Replace(body, QStringLiteral("#c%1#").arg(k), QString());
        rtf::Replace(body, QStringLiteral("#cu%1#").arg(k), QString());
    }
    rtf::Replace(body, QStringLiteral("#tot#"), amountText(total));

    rtf::Replace(body, QStringLiteral("#adresa#"), adresa(familie(d, c), Bloc::Fara));

    const db::Recordset t = titular(d, c);
    rtf::Replace(body, QStringLiteral("#nume#"), numePrenume(t));
    rtf::Replace(body, QStringLiteral("#cnp#"), requiredText(t, QStringLiteral("CNP")));

    // The current month's entry in NumeLuniMici, followed by a space and the year.
    const QDate azi = appenv::today();
    rtf::Replace(body, QStringLiteral("#lunaan#"),
                 NumeLuniMici.value(azi.month()) + QLatin1Char(' ') + QString::number(azi.year()));
    return true;
}
