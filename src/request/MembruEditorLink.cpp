#include "request/MembruEditorLink.h"

seam::Slot<std::function<void(frmAddCerere&)>>& MembruEditor() {
    static seam::Slot<std::function<void(frmAddCerere&)>> slot;
    return slot;
}
