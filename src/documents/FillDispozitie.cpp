#include "documents/FillDispozitie.h"

#include "core/Cnp.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/ListText.h"
#include "documents/DocText.h"
#include "documents/Sablon.h"
#include "platform/AppEnv.h"
#include "platform/Currency.h"
#include "platform/Error.h"
#include "refdata/Liste.h"
#include "ui/Ui.h"

#include <QDate>
#include <QStringList>
#include <cmath>


namespace {

using doctext::numberText;
using doctext::requiredText;
using doctext::requiredDate;
using doctext::requiredNumber;

QString dateText(const QDate& d) { return listtext::shortDate(d); }

[[noreturn]] void noCurrentRecord() {
    throw db::DbError(db::ErrNoCurrentRecord, QStringLiteral("No current record."));
}

db::Recordset row(db::Database& d, const QString& sql, const QVariantList& params) {
    db::Recordset rs = d.query(sql, params);
    if (rs.eof()) noCurrentRecord();
    return rs;
}

struct Word {
    const char* placeholder;
    const char* man;
    const char* woman;
};

constexpr Word kWords[] = {
    {"#sex2#", "dl", "dna"},
    {"#sex#", "domnului", "doamnei"},
    {"#sex3#", "dlui", "dnei"},
    {"#sex1#", "domnul", "doamna"},
    {"#numit#", "numitului", "numitei"},
    {"#numit1#", "numitul", "numita"},
    {"#domiciliu#", "domiciliat", "domiciliata"},
    {"#beneficiar#", "beneficiar", "beneficiara"},
    {"#dl/dna#", "dl", "dna"},
    {"#dlui/dnei#", "dlui", "dnei"},
    {"#d-lui/d-nei#", "d-lui", "d-nei"},
    {"#domnului/doamnei#", "domnnului", "doamnei"},
    {"#domnul/doamna#", "domnnul", "doamna"},
    {"#Domnul/Doamna#", "Domnnul", "Doamna"},
    {"#numitul/numita#", "numitul", "numita"},
    {"#numitului/numitei#", "numitului", "numitei"},
    {"#susnumitul/susnumita#", "susnumitul", "susnumita"},
    {"#solicitantului/solicitantei#", "solicitantului", "solicitantei"},
    {"#titularul/titulara#", "titularul", "titulara"},
    {"#domiciliat/domiciliata#", "domiciliat", "domiciliata"},
};

QString address(const db::Recordset& fam) {
    const bool hasLoc = !fam.isNull("Localitate");
    QString a = hasLoc ? ProperCaseFirst(fam.text("Localitate")) : QString();
    const QString strada = fam.text("Strada");
    if (hasLoc && !strada.isEmpty() && strada != fam.text("Localitate"))
        a += QStringLiteral(", ") + StrSat + QLatin1Char(' ') + ProperCaseFirst(strada);
    if (!fam.text("Nr").isEmpty()) a += QStringLiteral(", nr. ") + fam.text("Nr");
    if (!fam.text("Sc").isEmpty()) a += QStringLiteral(", sc. ") + fam.text("Sc");
    if (!fam.text("Ap").isEmpty()) a += QStringLiteral(", ap. ") + fam.text("Ap");
    return a;
}

}  // namespace

bool FillDispozitie(db::Database& d, int32_t CerereID, QString& body, uint8_t stare) {
    auto put = [&body](const char* placeholder, const QString& value) {
        rtf::Replace(body, QLatin1String(placeholder), value);
    };

    // 1. The town hall.
    {
        const db::Recordset p = row(d, QStringLiteral("SELECT * FROM DatePrimarie LIMIT 1"), {});
        put("#COD#", requiredText(p, "CodJudet"));
        put("#Judet#", ProperCaseFirst(requiredText(p, "Judet")));
        put("#CodFiscal#", p.text("CodFiscal"));
        put("#Localitate#", requiredText(p, "Localitate"));
        put("#StrP#", requiredText(p, "Str"));
        put("#NrP#", requiredText(p, "Nr"));
        static const char* const kTip[][2] = {{"comuna", "comunei"}, {"orasul", "orasului"}, {"municipiul", "municipiului"}};
        const qint64 tip = p.isNull("TipLocalitate") ? 0 : p.integer("TipLocalitate");
        if (tip >= 1 && tip <= 3) {
            put("#TipLoc#", QLatin1String(kTip[tip - 1][0]));
            put("#TipLoc2#", QLatin1String(kTip[tip - 1][1]));
        }
        put("#Primar#", requiredText(p, "Primar"));
        put("#secretar#", requiredText(p, "Secretar"));
    }

    // 2. The request.
    const db::Recordset c = row(d, QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {CerereID});
    const bool singur = !c.isNull("NrMembrii") && c.number("NrMembrii") == 1;
    put("#NrC#", requiredNumber(c, "NrCerere"));
    put("#DataC#", requiredDate(c, "DataCerere"));
    put("#suma#", numberText(c.value("Cuantum")));
    if (stare == 7 || stare == 8) {
        db::Recordset fam = d.query(
            QStringLiteral("SELECT Cuantum FROM Cereri WHERE FamilieID = ? "
                           "ORDER BY readdate(DataCerere) DESC, CerereID DESC"),
            {c.value("FamilieID")});
        if (!fam.eof()) fam.MoveNext();
        if (!fam.eof()) put("#sumav#", numberText(fam.value("Cuantum")));
    }
    put("#NrPers#", numberText(c.value("NrMembrii")));
    put("#tipf#", singur ? QStringLiteral("persoana singura") : QStringLiteral("familia reprezentata prin"));
    put("#tipf1#", singur ? QStringLiteral("persoanei singure") : QStringLiteral("familiei"));
    put("#DinData#", c.isNull("DataStare") ? QStringLiteral("fara data") : dateText(c.date("DataStare")));
    put("#PlataDet#", numberText(c.value("ModPlata")));
    put("#Motiv#", c.text("MotivStare"));
    if (doctext::absent(c, "NrDisp")) {
        ui::MsgBox(QStringLiteral("Aceasta cerere nu are Nr de dispozitie!"));
        put("#Nr#", QStringLiteral("fara numar"));
    } else {
        put("#Nr#", numberText(c.value("NrDisp")));
    }
    if (doctext::absent(c, "DataDisp")) {
        ui::MsgBox(QStringLiteral("Aceasta cerere nu are Data dispozitiei!"));
        put("#DataDisp#", QStringLiteral("fara data"));
        put("#DataDisp2#", QStringLiteral("fara data"));
    } else {
        const QDate data = c.date("DataDisp");
        put("#DataDisp#", dateText(data));
        put("#DataDisp2#", NumeLuni.value(data.month() - 1) + QLatin1Char(' ') + QString::number(data.year()));
    }

    // 3. The titular; the CNP gives the gender.
    const db::Recordset t = row(d, QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"), {c.value("MembruID1")});
    const QString cnp = requiredText(t, "CNP");
    const bool man = GetSexFromCNP(cnp) == QLatin1String("m");
    const QString nume = t.text("Nume");
    put("#NumeF#", requiredText(t, "Nume"));
    put("#Nume#", nume + QLatin1Char(' ') + t.text("Prenume"));
    // Converted data holds persons with no document kind; the member editor is where one is chosen.
    // A name stored with blanks around it, doubled, or a line break is said on one line.
    if (t.isNull("TipAct")) {
        ui::MsgBox(QStringLiteral("Membrul ") + doctext::numePrenume(t).simplified() + QStringLiteral(" (CNP ") + cnp +
                   QStringLiteral(") nu are ales tipul actului de identitate. Alegeti-l in Corectare cerere, "
                                  "Modificare membru, apoi salvati cererea."));
        return false;
    }
    put("#tipact#", requiredNumber(t, "TipAct"));
    put("#serie#", requiredText(t, "SerieBI"));
    put("#nract#", requiredText(t, "NrBI"));
    put("#familie#", singur ? nume + QLatin1Char(' ') + t.text("Prenume") : requiredText(t, "Nume"));
    put("#Familia#", singur ? QString() : QStringLiteral("familia reprezentata prin ") + nume + QStringLiteral(", reprezentata prin"));
    put("#Familia1#", singur ? (man ? QStringLiteral("domnului") : QStringLiteral("doamnei"))
                             : QStringLiteral("familiei ") + nume + QStringLiteral(", reprezentata prin ") +
                                   (man ? QStringLiteral("domnul") : QStringLiteral("doamna")));

    // 4. Words by gender.
    for (const Word& w : kWords) put(w.placeholder, QLatin1String(man ? w.man : w.woman));

    // 5. The CNP, in any letter case.
    rtf::Replace(body, QStringLiteral("#cnp#"), cnp, Qt::CaseInsensitive);

    // 6. The domicile.
    const db::Recordset fam = row(d, QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"), {c.value("FamilieID")});
    put("#Adresa#", address(fam));

    // 7. Payment kind, domicile word, today.
    {
        const std::optional<QString> plata = TextDateGen(d, 12, c.value("ModPlata"));
        put("#TipPlata#", plata ? plata->toLower() : QStringLiteral("tip plata nesetat"));
    }
    put("#tipdom#", QStringLiteral("cu domiciliul in "));
    put("#Data#", dateText(appenv::today()));

    // 8. The children asked for, in the order they were stored.
    {
        db::Recordset k = d.query(
            QStringLiteral("SELECT cm.MembruID AS CopilID, m.MembruID, m.Nume, m.Prenume, m.CNP FROM CereriMembrii cm "
                           "LEFT JOIN Membrii m ON m.MembruID = cm.MembruID "
                           "WHERE cm.CerereID = ? AND cm.Stare = 2 ORDER BY cm.rowid"),
            {CerereID});
        QStringList lines;
        for (; !k.eof(); k.MoveNext()) {
            if (k.isNull("MembruID")) noCurrentRecord();
            lines.append(k.text("Nume") + QLatin1Char(' ') + k.text("Prenume") + QStringLiteral(", CNP ") + k.text("CNP"));
        }
        if (!c.isNull("NrLucratori") && c.number("NrLucratori") != double(lines.size()))
            ui::MsgBox(QStringLiteral("Numarul de copii nu coincide cu lista copiilor. Va rog verificati sau sunati la tel 0700000000."));
        put("#NrCopii#", QString::number(lines.size()));
        rtf::ReplaceLines(body, QStringLiteral("#NumeCop#"), lines);
        if (lines.size() == 1)
            put("#Copil#", QStringLiteral("copil"));
        else if (lines.size() > 1)
            put("#Copil#", QStringLiteral("copii"));
        else
            ui::MsgBox(QStringLiteral("Nu exista beneficiari pentru aceasta dispozitie!"));
    }

    // 9. The active school year.
    const db::Recordset an = row(d, QStringLiteral("SELECT AnScolar FROM AniScolari WHERE Activ <> 0 ORDER BY AnScolarID LIMIT 1"), {});
    put("#anscolar#", an.text("AnScolar"));
    return true;
}
