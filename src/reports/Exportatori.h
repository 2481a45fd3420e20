#pragma once
// The eight exporters (four reports, two families each). Each shows its own messages and
// returns what it came to; none throws.
#include "reports/ParametriRaport.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace reports {

Rezultat ExportAnexa2(const ParametriRaport& p, uint8_t gradinitaID, const QString& gradinita);
Rezultat ExportAnexa2Ods(const ParametriRaport& p, uint8_t gradinitaID, const QString& gradinita);
Rezultat ExportAnexa4(const ParametriRaport& p);
Rezultat ExportAnexa4Ods(const ParametriRaport& p);
Rezultat ExportRaportAJPIS(const ParametriRaport& p);
Rezultat ExportRaportAJPISOds(const ParametriRaport& p);
Rezultat ExportAnexa5(const ParametriRaport& p);
Rezultat ExportAnexa5Ods(const ParametriRaport& p);

// The exporter of that report and family (the window and the command-line tool call this).
Rezultat Exporta(TipRaport tip, Familie familie, const ParametriRaport& p, uint8_t gradinitaID = 0,
                 const QString& gradinita = QString());

}  // namespace reports
