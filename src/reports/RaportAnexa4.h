#pragma once
// Anexa 4: the vouchers handed out in the month, one row per child with the titular and the value.
#include "reports/ExportSablon.h"

namespace reports {

class RaportAnexa4 : public ExportSablon {
public:
    using ExportSablon::ExportSablon;

protected:
    QString NumeSablon() const override { return QStringLiteral("Anexa4"); }
    LimiteData Limite() const override { return LimiteLunare(p_.Luna, p_.An); }
    QString MesajGol() const override { return QStringLiteral("Nu exista Cereri"); }
    int IconGol() const override;
    QString Mesaj70() const override { return QStringLiteral("Inchideti mai intai Anexa4!"); }
    void ScrieAntet(Antet& antet, const Primarie& primarie) override;
    RandRaport Rand(const db::Recordset& copil, int nr) override;
};

}  // namespace reports
