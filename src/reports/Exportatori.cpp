/*
 * Maps a report type and a family (Excel or Ods) to one of eight exporters. Each exporter builds
 * its report object on the given database and runs it once. A test slot can take over the whole
 * dispatch: when the slot is set, Exporta passes every argument to it and builds no report.
 */
#include "reports/Exportatori.h"

#include "reports/RaportAJPIS.h"
#include "reports/RaportAnexa2.h"
#include "reports/RaportAnexa4.h"
#include "reports/RaportAnexa5.h"
#include "reports/Seams.h"

namespace reports {

namespace {
// The slot is a function-local static, created on first use and shared by Exporta and
// useExportator.
seam::Slot<testing::Exportator>& exportator() {
    static seam::Slot<testing::Exportator> slot;
    return slot;
}
}  // namespace

// Only Anexa2 takes the kindergarten's ID and name.
Rezultat ExportAnexa2(db::Database& d, const ParametriRaport& p, uint8_t id, const QString& g) {
    return RaportAnexa2(d, p, Familie::Excel, id, g).Ruleaza();
}
Rezultat ExportAnexa2Ods(db::Database& d, const ParametriRaport& p, uint8_t id, const QString& g) {
    return RaportAnexa2(d, p, Familie::Ods, id, g).Ruleaza();
}
Rezultat ExportAnexa4(db::Database& d, const ParametriRaport& p) { return RaportAnexa4(d, p, Familie::Excel).Ruleaza(); }
Rezultat ExportAnexa4Ods(db::Database& d, const ParametriRaport& p) { return RaportAnexa4(d, p, Familie::Ods).Ruleaza(); }
Rezultat ExportRaportAJPIS(db::Database& d, const ParametriRaport& p) { return RaportAJPIS(d, p, Familie::Excel).Ruleaza(); }
Rezultat ExportRaportAJPISOds(db::Database& d, const ParametriRaport& p) { return RaportAJPIS(d, p, Familie::Ods).Ruleaza(); }
Rezultat ExportAnexa5(db::Database& d, const ParametriRaport& p) { return RaportAnexa5(d, p, Familie::Excel).Ruleaza(); }
Rezultat ExportAnexa5Ods(db::Database& d, const ParametriRaport& p) { return RaportAnexa5(d, p, Familie::Ods).Ruleaza(); }

Rezultat Exporta(db::Database& d, TipRaport tip, Familie familie, const ParametriRaport& p, uint8_t gradinitaID,
                 const QString& gradinita) {
    // With the slot set, the function it holds returns the result, and the switch never runs.
    if (*exportator()) return (*exportator())(d, tip, familie, p, gradinitaID, gradinita);
    const bool ods = familie == Familie::Ods;
    switch (tip) {
    case TipRaport::Anexa2:
        return ods ? ExportAnexa2Ods(d, p, gradinitaID, gradinita) : ExportAnexa2(d, p, gradinitaID, gradinita);
    case TipRaport::Anexa4: return ods ? ExportAnexa4Ods(d, p) : ExportAnexa4(d, p);
    case TipRaport::AJPIS: return ods ? ExportRaportAJPISOds(d, p) : ExportRaportAJPIS(d, p);
    case TipRaport::Anexa5: return ods ? ExportAnexa5Ods(d, p) : ExportAnexa5(d, p);
    }
    // Reached only for a TipRaport outside the four cases, for example a value cast from an
    // unchecked integer.
    return Rezultat::Esuat;
}

namespace testing {
// Hands back the Restore that the slot's override returns.
seam::Restore useExportator(Exportator fn) { return exportator().override(std::move(fn)); }
}  // namespace testing

}  // namespace reports
