#pragma once
// What a test may replace in the request windows. Each replacement lasts until the returned
// object goes.
#include "platform/Seam.h"

#include <functional>
#include <memory>

class QPrinter;
class frmAddCerere;

namespace request::testing {
// Where "Tiparire" sends the goods list (normally the default printer); a null printer counts
// as none.
[[nodiscard]] seam::Restore useBunuriPrinter(std::function<std::unique_ptr<QPrinter>()> factory);
// The member editor the request editor opens (normally the one members::InstallEditor fills in).
[[nodiscard]] seam::Restore useMembruEditor(std::function<void(frmAddCerere&)> editor);
}  // namespace request::testing
