// The employment agency's request and certificates.
#include "core/Cnp.h"
#include "core/ListText.h"
#include "documents/DocText.h"
#include "documents/Fillers.h"
#include "documents/Sablon.h"
#include "refdata/Liste.h"
#include "ui/Ui.h"

bool FillAdeverintaAJOFM(db::Database& d, int32_t cerereId, QString& body) {
    using namespace doctext;
    const db::Recordset p = primarie(d);
    if (p.eof()) {
        ui::MsgBox(QStringLiteral("Introduceti mai intai datele primariei"));
        return false;
    }
    for (const char* field : {"Localitate", "CodJudet", "Judet", "Primar", "Secretar"})
        rtf::Replace(body, QStringLiteral("#%1#").arg(QLatin1String(field)),
                     requiredText(p, QLatin1String(field)));

    const db::Recordset c = cerere(d, cerereId);
    rtf::Replace(body, QStringLiteral("#Adresa#"), adresa(familie(d, c), Bloc::Fara, Judet::Cu));

    const db::Recordset t = titular(d, c);
    const QString cnp = requiredText(t, QStringLiteral("CNP"));
    const bool m = GetSexFromCNP(cnp) == QLatin1String("m");
    auto forma = [m](const char* masc, const char* fem) { return QLatin1String(m ? masc : fem); };
    rtf::Replace(body, QStringLiteral("#sex1#"), forma("domnul", "doamna"));
    rtf::Replace(body, QStringLiteral("#domiciliu#"), forma("domiciliat", "domiciliata"));
    rtf::Replace(body, QStringLiteral("#Subsemnat#"), forma("Subsemnatul", "Subsemnata"));
    rtf::Replace(body, QStringLiteral("#Posesor#"), forma("posesor al", "posesoare a"));
    rtf::Replace(body, QStringLiteral("#Nascut#"), forma("nascut", "nascuta"));
    rtf::Replace(body, QStringLiteral("#Nume#"),
                 t.text(QStringLiteral("Nume")).toUpper() + QLatin1Char(' ') + t.text(QStringLiteral("Prenume")).toUpper());
    rtf::Replace(body, QStringLiteral("#CNP#"), cnp);
    rtf::Replace(body, QStringLiteral("#tipact#"), TextDateGen(d, 28, t.value(QStringLiteral("TipAct"))).value_or(QString()));
    const QDate nascut = GetBirthDateFromCNP(cnp);
    if (!nascut.isValid())
        throw AppError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("GetBirthDateFromCNP"));
    rtf::Replace(body, QStringLiteral("#DataN#"), listtext::longDate(nascut));
    rtf::Replace(body, QStringLiteral("#NrBI#"), t.text(QStringLiteral("NrBI")));
    rtf::Replace(body, QStringLiteral("#Seria#"), t.text(QStringLiteral("SerieBI")));
    return true;
}
