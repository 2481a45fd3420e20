#pragma once
// The member editor offered to the request editor, which cannot see this library.
#include "platform/Seam.h"

namespace members {
// Until the returned object goes, the request editor's add and change commands open
// `frmAddMembru`. The program installs it once at start; tests install it themselves.
[[nodiscard]] seam::Restore InstallEditor();
}  // namespace members
