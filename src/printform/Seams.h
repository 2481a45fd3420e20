#pragma once
// What a test may replace in printing. Each replacement lasts until the returned object goes.
#include "platform/Seam.h"
#include "printform/PageSurface.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace printform::testing {
// DrawPrintPage calls `draw` in place of the page drivers until the returned object goes.
[[nodiscard]] seam::Restore replacePages(std::function<void(PageSurface&, int index, uint8_t Tip)> draw);
// InstalledPrinters answers these until the returned object goes.
[[nodiscard]] seam::Restore usePrinters(const QStringList& names, const QString& current);
// PrintJobOn draws on the surface `open` gives for the printer's name, until the returned
// object goes.
[[nodiscard]] seam::Restore onPrinterJob(std::function<std::shared_ptr<PageSurface>(const QString& printerName)> open);
}  // namespace printform::testing
