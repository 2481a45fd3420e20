#pragma once
// What a test may replace in the reports. Each replacement lasts until the returned object goes.
#include "platform/Seam.h"
#include "reports/Exportatori.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace reports::testing {
using Exportator =
    std::function<Rezultat(db::Database&, TipRaport, Familie, const ParametriRaport&, uint8_t, const QString&)>;
// Exporta calls `fn` instead until the returned object goes.
[[nodiscard]] seam::Restore useExportator(Exportator fn);
// FolderIesire answers `folder` until the returned object goes.
[[nodiscard]] seam::Restore useFolderIesire(const QString& folder);
}  // namespace reports::testing
