#include "reports/Exportatori.h"

#include "reports/RaportAJPIS.h"
#include "reports/RaportAnexa2.h"
#include "reports/RaportAnexa4.h"
#include "reports/RaportAnexa5.h"
#include "reports/Seams.h"

namespace reports {

namespace {
seam::Slot<testing::Exportator>& exportator() {
    static seam::Slot<testing::Exportator> slot;
    return slot;
}
}  // namespace

Rezultat ExportAnexa2(const ParametriRaport& p, uint8_t id, const QString& g) { return RaportAnexa2(p, Familie::Excel, id, g).Ruleaza(); }
Rezultat ExportAnexa2Ods(const ParametriRaport& p, uint8_t id, const QString& g) { return RaportAnexa2(p, Familie::Ods, id, g).Ruleaza(); }
Rezultat ExportAnexa4(const ParametriRaport& p) { return RaportAnexa4(p, Familie::Excel).Ruleaza(); }
Rezultat ExportAnexa4Ods(const ParametriRaport& p) { return RaportAnexa4(p, Familie::Ods).Ruleaza(); }
Rezultat ExportRaportAJPIS(const ParametriRaport& p) { return RaportAJPIS(p, Familie::Excel).Ruleaza(); }
Rezultat ExportRaportAJPISOds(const ParametriRaport& p) { return RaportAJPIS(p, Familie::Ods).Ruleaza(); }
Rezultat ExportAnexa5(const ParametriRaport& p) { return RaportAnexa5(p, Familie::Excel).Ruleaza(); }
Rezultat ExportAnexa5Ods(const ParametriRaport& p) { return RaportAnexa5(p, Familie::Ods).Ruleaza(); }

Rezultat Exporta(TipRaport tip, Familie familie, const ParametriRaport& p, uint8_t gradinitaID, const QString& gradinita) {
    if (*exportator()) return (*exportator())(tip, familie, p, gradinitaID, gradinita);
    const bool ods = familie == Familie::Ods;
    switch (tip) {
    case TipRaport::Anexa2: return ods ? ExportAnexa2Ods(p, gradinitaID, gradinita) : ExportAnexa2(p, gradinitaID, gradinita);
    case TipRaport::Anexa4: return ods ? ExportAnexa4Ods(p) : ExportAnexa4(p);
    case TipRaport::AJPIS: return ods ? ExportRaportAJPISOds(p) : ExportRaportAJPIS(p);
    case TipRaport::Anexa5: return ods ? ExportAnexa5Ods(p) : ExportAnexa5(p);
    }
    return Rezultat::Esuat;
}

namespace testing {
seam::Restore useExportator(Exportator fn) { return exportator().override(std::move(fn)); }
}  // namespace testing

}  // namespace reports
