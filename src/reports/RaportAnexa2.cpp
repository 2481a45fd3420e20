#include "reports/RaportAnexa2.h"

#include "core/Globals.h"

namespace reports {

namespace {
QVariant Text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

void RaportAnexa2::ScrieAntet(Antet& antet, const Primarie& primarie) {
    antet.set(QStringLiteral("B4"), nume_);
    antet.set(QStringLiteral("B5"), primarie.Judet + QStringLiteral(", ") + primarie.Localitate);
    antet.set(QStringLiteral("C9"), QStringLiteral("pentru luna ") + NumeLuni.value(p_.Luna - 1) +
                                        QStringLiteral(" an scolar ") + p_.AnText);
}

RandRaport RaportAnexa2::Rand(const db::Recordset& copil, int nr) {
    const Persoana parinte = Titular(copil);
    const bool xl = familie_ == Familie::Excel;
    return {xl ? QVariant(double(nr)) : QVariant(QString::number(nr)),
            Text(copil.value(QStringLiteral("Nume"))),
            Text(copil.value(QStringLiteral("Prenume"))),
            Text(copil.value(QStringLiteral("CNP"))),
            Text(parinte.Nume),
            Text(parinte.Prenume),
            Text(parinte.CNP),
            QVariant(QString())};
}

}  // namespace reports
