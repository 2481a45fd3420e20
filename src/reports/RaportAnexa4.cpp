#include "reports/RaportAnexa4.h"

#include "core/Globals.h"
#include "ui/Ui.h"

namespace reports {

int RaportAnexa4::IconGol() const { return ui::Information; }

void RaportAnexa4::ScrieAntet(Antet& antet, const Primarie& pr) {
    antet.set(QStringLiteral("C5"), QStringLiteral("in luna ") + NumeLuni.value(p_.Luna - 1) + QStringLiteral(" anul ") +
                                        p_.AnText);
    const QString adresa = QStringLiteral("Str. ") + pr.Str + QStringLiteral(" nr. ") + pr.Nr + QChar(' ') + pr.Localitate +
                           QChar(',') + pr.Judet;
    if (familie_ == Familie::Ods) {
        antet.set(QStringLiteral("B7"), QStringLiteral("U.A.T. Primaria ") + pr.Localitate);
        antet.set(QStringLiteral("B8"), QStringLiteral("Adresa: ") + adresa);
        antet.set(QStringLiteral("B9"), QStringLiteral("Cod Fiscal: ") + pr.CodFiscal);
        return;
    }
    // The .xls template holds the labels; the town hall's data follow them.
    antet.set(QStringLiteral("B7"), antet.text(QStringLiteral("B7")) + QStringLiteral(" Primaria ") + pr.Localitate);
    antet.set(QStringLiteral("B8"), antet.text(QStringLiteral("B8")) + QChar(' ') + adresa);
    antet.set(QStringLiteral("B9"), antet.text(QStringLiteral("B9")) + QChar(' ') + pr.CodFiscal);
}

RandRaport RaportAnexa4::Rand(const db::Recordset& copil, int nr) {
    const Persoana t = Titular(copil);
    const bool xl = familie_ == Familie::Excel;
    RandRaport r(6);
    r[0] = xl ? QVariant(double(nr)) : QVariant(QString::number(nr));
    r[1] = NumeComplet(t.Nume, t.Prenume);
    r[2] = t.CNP.isNull() ? QString() : t.CNP.toString();
    r[5] = p_.ValoareTichet.toDouble();
    return r;
}

}  // namespace reports
