#pragma once
// The eight exporters (four reports, two families each), each on the database it is given.
// Each shows its own messages and returns what it came to; none throws.
#include "reports/ParametriRaport.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class Database;
}

namespace reports {

Rezultat ExportAnexa2(db::Database& d, const ParametriRaport& p, uint8_t gradinitaID, const QString& gradinita);
Rezultat ExportAnexa2Ods(db::Database& d, const ParametriRaport& p, uint8_t gradinitaID, const QString& gradinita);
Rezultat ExportAnexa4(db::Database& d, const ParametriRaport& p);
Rezultat ExportAnexa4Ods(db::Database& d, const ParametriRaport& p);
Rezultat ExportRaportAJPIS(db::Database& d, const ParametriRaport& p);
Rezultat ExportRaportAJPISOds(db::Database& d, const ParametriRaport& p);
Rezultat ExportAnexa5(db::Database& d, const ParametriRaport& p);
Rezultat ExportAnexa5Ods(db::Database& d, const ParametriRaport& p);

// The exporter of that report and family (the window and the command-line tool call this).
Rezultat Exporta(db::Database& d, TipRaport tip, Familie familie, const ParametriRaport& p, uint8_t gradinitaID = 0,
                 const QString& gradinita = QString());

}  // namespace reports
