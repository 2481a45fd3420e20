#pragma once
// Anexa 5: the month's summary of the beneficiaries, one row per child with the titular.
#include "reports/ExportSablon.h"

namespace reports {

class RaportAnexa5 : public ExportSablon {
public:
    using ExportSablon::ExportSablon;

protected:
    QString NumeSablon() const override { return QStringLiteral("Anexa5"); }
    LimiteData Limite() const override { return LimiteLunare(p_.Luna, p_.An); }
    QString MesajGol() const override { return QStringLiteral("Nu exista Cereri"); }
    int IconGol() const override;
    QString Mesaj70() const override;
    void ScrieAntet(Antet& antet, const Primarie& primarie) override;
    RandRaport Rand(const db::Recordset& copil, int nr) override;
};

}  // namespace reports
