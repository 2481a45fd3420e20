#pragma once
// Anexa 2: the month's children of one kindergarten with the parent who filed the request.
#include "reports/ExportSablon.h"

namespace reports {

class RaportAnexa2 : public ExportSablon {
public:
    RaportAnexa2(db::Database& d, const ParametriRaport& p, Familie f, uint8_t gradinitaID, const QString& gradinita)
        : ExportSablon(d, p, f), id_(gradinitaID), nume_(gradinita) {}

protected:
    QString NumeSablon() const override { return QStringLiteral("Anexa2"); }
    std::optional<QString> Gradinita() const override { return nume_; }
    std::optional<int> FiltruGradinita() const override { return int(id_); }
    LimiteData Limite() const override { return LimiteAnexa2(p_.Luna, p_.An); }
    // Its bounds keep a request stopped inside the month out already.
    bool UltimaCererePeFamilie() const override { return false; }
    QString MesajGol() const override { return QStringLiteral("Nu exista beneficiari la gradinita ") + nume_; }
    int IconGol() const override { return 0; }
    QString Mesaj70() const override { return QStringLiteral("Inchideti mai intai Anexa2!"); }
    void ScrieAntet(Antet& antet, const Primarie& primarie) override;
    RandRaport Rand(const db::Recordset& copil, int nr) override;

private:
    uint8_t id_;
    QString nume_;
};

}  // namespace reports
