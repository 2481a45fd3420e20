#pragma once
// What a test may replace in the main window. Each replacement lasts until the returned
// object goes.
#include "platform/Seam.h"

#include <QString>
#include <functional>

namespace mainwindow::testing {
// Whether a font family is installed, for the font check a moment after the load (normally
// asks the system's fonts).
[[nodiscard]] seam::Restore useFontCheck(std::function<bool(const QString& family)> installed);
}  // namespace mainwindow::testing
