// The heating-aid and the working-hours dispositions: one table of placeholders, which
// differ only in "#tipf#".
#include "core/Cnp.h"
#include "core/Globals.h"
#include "core/ListText.h"
#include "documents/DocText.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "platform/AppEnv.h"
#include "refdata/Liste.h"
#include "ui/Ui.h"

namespace {

// Selects the variant fill produces; the two differ in #tipf# and in when the titular is read.
enum class Tip { Incalzire, Ore };

// Fills from the town hall, the request, the titular and the family, in that order. It returns
// false only for a numbered disposition without its date; missing mandatory fields throw error 94
// through the required* helpers.
bool fill(db::Database& d, int32_t cerereId, QString& body, Tip tip) {
    using namespace doctext;
    // Wraps the name in '#' on both sides; only #cnp#, further down, is replaced with
    // Qt::CaseInsensitive.
    auto put = [&body](const char* name, const QString& value) {
        rtf::Replace(body, QStringLiteral("#%1#").arg(QLatin1String(name)), value);
    };
    const db::Recordset p = primarie(d);
    // #COD# is always emptied.
    put("COD", QString());
    put("Judet", requiredText(p, QStringLiteral("Judet")));
    put("CodFiscal", p.text(QStringLiteral("CodFiscal")));
    put("Localitate", requiredText(p, QStringLiteral("Localitate")));
    put("Primar", requiredText(p, QStringLiteral("Primar")));
    put("secretar", requiredText(p, QStringLiteral("Secretar")));

    const db::Recordset c = cerere(d, cerereId);
    // The working-hours disposition reads the titular before the request's first value.
    db::Recordset t;
    // The working-hours variant needs the titular's surname for #tipf#, so it reads him here; the
    // heating variant reads him after the disposition checks.
    if (tip == Tip::Ore) t = titular(d, c);
    put("NrC", requiredNumber(c, QStringLiteral("NrCerere")));
    put("DataC", requiredDate(c, QStringLiteral("DataCerere")));
    put("suma", numberText(c, QStringLiteral("Plata")));
    put("NrOre", numberText(c, QStringLiteral("NrOreTeoretic")));
    put("NrPers", numberText(c, QStringLiteral("NrMembrii")));
    // A member count of exactly 1 means a person alone; a Null count is treated as a family.
    const bool singur = !c.isNull(QStringLiteral("NrMembrii")) && c.number(QStringLiteral("NrMembrii")) == 1;
    if (tip == Tip::Incalzire)
        put("tipf", singur ? QStringLiteral("persoana singura") : QStringLiteral("familia"));
    else
        put("tipf", singur ? QStringLiteral("persoana singura")
                           : QStringLiteral("familia ") + t.text(QStringLiteral("Nume")) + QStringLiteral(", reprezentata prin"));
    put("tipf1", singur ? QStringLiteral("persoanei singure") : QStringLiteral("familiei"));
    // A Null DataStare prints "fara data" instead of an empty date.
    put("DinData", c.isNull(QStringLiteral("DataStare")) ? QStringLiteral("fara data")
                                                         : dateText(c, QStringLiteral("DataStare")));
    put("PlataDet", numberText(c, QStringLiteral("ModPlata")));
    put("Motiv", c.text(QStringLiteral("MotivStare")));

    // A missing or zero number only warns and prints "fara numar" and "fara data"; a number that
    // is present requires its date.
    if (absent(c, QStringLiteral("NrDisp"))) {
        ui::MsgBox(QStringLiteral("Aceasta cerere nu are Nr de dispozitie!"));
        put("Nr", QStringLiteral("fara numar"));
        put("DataDisp", QStringLiteral("fara data"));
    } else {
        put("Nr", numberText(c, QStringLiteral("NrDisp")));
        // A numbered disposition without its date is not written.
        if (absent(c, QStringLiteral("DataDisp"))) {
            ui::MsgBox(QStringLiteral("Aceasta cerere nu are Data dispozitiei!"));
            return false;
        }
        put("DataDisp", dateText(c, QStringLiteral("DataDisp")));
    }

    if (tip == Tip::Incalzire) t = titular(d, c);
    const QString nume = numePrenume(t);
    put("Nume", nume);
    // A person alone is named in full; a family only by the titular's surname.
    put("familie", singur ? nume : requiredText(t, QStringLiteral("Nume")));
    const QString cnp = requiredText(t, QStringLiteral("CNP"));
    // The masculine forms are used when GetSexFromCNP returns "m", the feminine forms for any
    // other result.
    const bool m = GetSexFromCNP(cnp) == QLatin1String("m");
    auto forma = [m](const char* masc, const char* fem) { return QString::fromLatin1(m ? masc : fem); };
    put("sex", forma("domnului", "doamnei"));
    put("sex1", forma("domnul", "doamna"));
    put("numit", forma("numitului", "numitei"));
    put("numit1", forma("numitul", "numita"));
    put("domiciliu", forma("domiciliat", "domiciliata"));
    put("beneficiar", forma("beneficiar", "beneficiara"));
    rtf::Replace(body, QStringLiteral("#cnp#"), cnp, Qt::CaseInsensitive);

    put("Adresa", adresa(familie(d, c), Bloc::Fara));
    // The payment text comes from list 12 and is lower-cased; a code the list does not yield
    // prints "tip plata nesetat".
    const std::optional<QString> plata = TextDateGen(d, 12, c.value(QStringLiteral("ModPlata")));
    put("TipPlata", plata ? plata->toLower() : QStringLiteral("tip plata nesetat"));
    put("tipdom", QStringLiteral("cu domiciliul in "));
    // #Data# is the date of printing, not a date taken from the request.
    put("Data", listtext::shortDate(appenv::today()));
    return true;
}

}  // namespace

bool FillDispozitieIncalzire(db::Database& d, int32_t cerereId, QString& body) {
    return fill(d, cerereId, body, Tip::Incalzire);
}

bool FillDispozitieOre(db::Database& d, int32_t cerereId, QString& body) {
    return fill(d, cerereId, body, Tip::Ore);
}
