#include "reports/RaportAnexa5.h"

#include "core/Globals.h"
#include "ui/Ui.h"

namespace reports {

int RaportAnexa5::IconGol() const { return ui::Information; }

QString RaportAnexa5::Mesaj70() const {
    return familie_ == Familie::Excel ? QStringLiteral("Inchideti mai intai Anexa 5!")
                                      : QStringLiteral("Inchideti mai intai Anexa5!");
}

void RaportAnexa5::ScrieAntet(Antet& antet, const Primarie& pr) {
    antet.set(QStringLiteral("B7"), QStringLiteral("U.A.T. ") + pr.Localitate);
    antet.set(QStringLiteral("B8"), QStringLiteral("Adresa: Localitatea ") + pr.Localitate + QStringLiteral(" Str. ") + pr.Str +
                                        QStringLiteral(" Nr.") + pr.Nr + QStringLiteral(" Judetul ") + pr.Judet);
    antet.set(QStringLiteral("B9"), QStringLiteral("Codul fiscal: ") + pr.CodFiscal);
    antet.set(QStringLiteral("C5"), QStringLiteral("in luna ") + NumeLuni.value(p_.Luna - 1) + QStringLiteral(" anul ") +
                                        p_.AnText);
}

RandRaport RaportAnexa5::Rand(const db::Recordset& copil, int nr) {
    const Persoana t = Titular(copil);
    const bool xl = familie_ == Familie::Excel;
    RandRaport r(3);
    r[0] = xl ? QVariant(double(nr)) : QVariant(QString::number(nr));
    r[1] = NumeComplet(t.Nume, t.Prenume);
    r[2] = t.CNP.isNull() ? QString() : t.CNP.toString();
    return r;
}

}  // namespace reports
