#include "reports/RaportAJPIS.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "db/Db.h"
#include "ui/Ui.h"

#include <QLocale>

namespace reports {

namespace {
bool Prezent(const QVariant& v) { return !v.isNull() && v.isValid() && !v.toString().isEmpty(); }
}  // namespace

int RaportAJPIS::IconGol() const { return ui::Information; }

QString RaportAJPIS::AdresaFamilie(const QVariant& localitate, const QVariant& strada, const QVariant& nr,
                                   const QVariant& sc, const QVariant& ap, const QString& strSat) {
    QString a;
    if (Prezent(localitate)) a = ProperCaseFirst(localitate.toString());
    if (Prezent(strada) && !localitate.isNull() && localitate.toString() != strada.toString())
        a += QStringLiteral(", ") + strSat + QChar(' ') + ProperCaseFirst(strada.toString());
    if (Prezent(nr)) a += QStringLiteral(", nr. ") + nr.toString();
    if (Prezent(sc)) a += QStringLiteral(", sc. ") + sc.toString();
    if (Prezent(ap)) a += QStringLiteral(", ap. ") + ap.toString();
    return a;
}

void RaportAJPIS::ScrieAntet(Antet& antet, const Primarie& pr) {
    antet.set(QStringLiteral("B1"), QStringLiteral("U.A.T. ") + pr.Localitate);
    antet.set(QStringLiteral("A4"), QStringLiteral("in luna ") + NumeLuni.value(p_.Luna - 1) + QStringLiteral(" anul ") +
                                        p_.AnText);
}

RandRaport RaportAJPIS::Rand(const db::Recordset& copil, int nr) {
    const bool xl = familie_ == Familie::Excel;
    const Persoana t = Titular(copil);
    if (copil.isNull(QStringLiteral("FamilieGasita")))
        throw LipsaRand(QStringLiteral("Cererea nr. ") + NrCerereText(copil) +
                        QStringLiteral(" nu are familia in baza de date (FamilieID ") +
                        TextNumar(copil.value(QStringLiteral("FamilieID"))) + QStringLiteral("). Exportul a fost oprit."));
    const QVariant nrCerere = copil.value(QStringLiteral("NrCerere"));
    const QDate dataCerere = copil.date(QStringLiteral("DataCerere"));
    const QDate dataDisp = copil.date(QStringLiteral("DataDisp"));

    RandRaport r(12);
    r[0] = xl ? QVariant(double(nr)) : QVariant(QString::number(nr));
    r[1] = NumeComplet(t.Nume, t.Prenume);
    r[2] = FaraNull(t.CNP);
    r[3] = AdresaFamilie(copil.value(QStringLiteral("FamLocalitate")), copil.value(QStringLiteral("FamStrada")),
                         copil.value(QStringLiteral("FamNr")), copil.value(QStringLiteral("FamSc")),
                         copil.value(QStringLiteral("FamAp")), StrSat);
    r[4] = NumeComplet(copil.value(QStringLiteral("Nume")), copil.value(QStringLiteral("Prenume")));
    r[5] = FaraNull(copil.value(QStringLiteral("CNP")));
    if (xl && !nrCerere.isNull())
        r[6] = nrCerere.toDouble();
    else
        r[6] = TextNumar(nrCerere);
    r[7] = dataCerere.isValid() ? dataCerere.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // The request editor stores an empty disposition box as 0 and the zero date: no disposition yet.
    const QVariant nrDisp = copil.value(QStringLiteral("NrDisp"));
    r[8] = nrDisp.isValid() && nrDisp.toDouble() != 0 ? TextNumar(nrDisp) : QString();
    r[9] = dataDisp.isValid() && dataDisp != db::zeroDate() ? QLocale().toString(dataDisp, QLocale::ShortFormat)
                                                            : QString();

    const qint64 gradinita = copil.integer(QStringLiteral("GradinitaID"));
    if (gradinita != 0) {
        if (copil.isNull(QStringLiteral("GradinitaGasita")))
            throw LipsaRand(QStringLiteral("Cererea nr. ") + NrCerereText(copil) +
                            QStringLiteral(" are un copil la gradinita cu codul ") + QString::number(gradinita) +
                            QStringLiteral(", care nu exista in baza de date. Exportul a fost oprit."));
        r[10] = p_.ValoareTichet.toDouble();
        r[11] = copil.text(QStringLiteral("Gradinita"));
    }
    return r;
}

}  // namespace reports
