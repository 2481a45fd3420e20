#pragma once
// Raport A.J.P.I.S: the county agency's monthly report, twelve columns per child: titular,
// family address, child, request, disposition, voucher and kindergarten.
#include "reports/ExportSablon.h"

namespace reports {

class RaportAJPIS : public ExportSablon {
public:
    using ExportSablon::ExportSablon;

    // The family's address: locality, street (unless it repeats the locality), number,
    // staircase, apartment; the block is never part of it.
    static QString AdresaFamilie(const QVariant& localitate, const QVariant& strada, const QVariant& nr,
                                 const QVariant& sc, const QVariant& ap, const QString& strSat);

protected:
    QString NumeSablon() const override { return QStringLiteral("Raport A.J.P.I.S"); }
    LimiteData Limite() const override { return LimiteLunare(p_.Luna, p_.An); }
    QString MesajGol() const override { return QStringLiteral("Nu exista Cereri"); }
    int IconGol() const override;
    QString Mesaj70() const override { return QStringLiteral("Inchideti mai intai Raport A.J.P.I.S. !"); }
    void ScrieAntet(Antet& antet, const Primarie& primarie) override;
    RandRaport Rand(const db::Recordset& copil, int nr) override;
};

}  // namespace reports
