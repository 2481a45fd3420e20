// The notice of the decision taken on a request.
#include "documents/DocText.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "refdata/Liste.h"

namespace {

// The two texts a request state puts into the notice: the decision's noun and the article it
// cites.
struct StareText {
    const char* stare;
    const char* art;
};

// An invalid variant or any code not listed gives two empty strings, and state 5 gives a noun with
// no article. States 3 and 9 share their texts, as do 7 and 8; for example, 4 gives "incetarea"
// and "art.35".
StareText textePentru(const QVariant& stare) {
    if (!stare.isValid()) return {"", ""};
    switch (stare.toInt()) {
    case 1: return {"FARA DISPOZITIE", "FARA DISPOZITIE"};
    case 2: return {"aprobarea", "art.24"};
    case 3:
    case 9: return {"suspendarea", "art.33"};
    case 4: return {"incetarea", "art.35"};
    case 5: return {"respingerea", ""};
    case 6: return {"repunerea", "art.34"};
    case 7:
    case 8: return {"modificarea", "art.32"};
    default: return {"", ""};
    }
}

}  // namespace

// Fills the notice's placeholders from the request, then its family, then its titular. It always
// returns true.
bool FillComunicare(db::Database& d, int32_t cerereId, QString& body) {
    using namespace doctext;
    const db::Recordset c = cerere(d, cerereId);
    const QString nrDisp = QStringLiteral("NrDisp"), dataDisp = QStringLiteral("DataDisp");
    // A disposition number or date that is absent (invalid, zero or the zero date) empties the
    // placeholder instead of printing 0 or the zero date.
    rtf::Replace(body, QStringLiteral("#NrDisp#"), absent(c, nrDisp) ? QString() : numberText(c, nrDisp));
    rtf::Replace(body, QStringLiteral("#DataDisp#"), absent(c, dataDisp) ? QString() : dateText(c, dataDisp));
    rtf::Replace(body, QStringLiteral("#DataStare#"), dateText(c, QStringLiteral("DataStare")));
    rtf::Replace(body, QStringLiteral("#Motiv#"), c.text(QStringLiteral("MotivStare")));
    // The state is passed as a QVariant, so an unset state reaches textePentru and empties both
    // #Stare# and #art#.
    const StareText t = textePentru(c.value(QStringLiteral("Stare")));
    rtf::Replace(body, QStringLiteral("#Stare#"), QLatin1String(t.stare));
    rtf::Replace(body, QStringLiteral("#art#"), QLatin1String(t.art));

    const db::Recordset fam = familie(d, c);
    rtf::Replace(body, QStringLiteral("#Adresa#"), adresa(fam, Bloc::Cu));
    rtf::Replace(body, QStringLiteral("#NrDosar#"), numberText(fam, QStringLiteral("NrDosar")));

    const db::Recordset t1 = titular(d, c);
    // The surname and the first name are each upper-cased and joined by a single space.
    rtf::Replace(body, QStringLiteral("#Nume#"),
                 t1.text(QStringLiteral("Nume")).toUpper() + QLatin1Char(' ') + t1.text(QStringLiteral("Prenume")).toUpper());
    rtf::Replace(body, QStringLiteral("#CNP#"), t1.text(QStringLiteral("CNP")));
    // The text that list 28 gives for the titular's TipAct; when the list yields no text, the
    // placeholder is emptied.
    rtf::Replace(body, QStringLiteral("#tipact#"), TextDateGen(d, 28, t1.value(QStringLiteral("TipAct"))).value_or(QString()));
    rtf::Replace(body, QStringLiteral("#SerieBI#"), t1.text(QStringLiteral("SerieBI")));
    rtf::Replace(body, QStringLiteral("#NrBI#"), t1.text(QStringLiteral("NrBI")));
    return true;
}
