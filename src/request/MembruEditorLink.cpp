#include "request/MembruEditorLink.h"
#include "request/Seams.h"

seam::Slot<std::function<void(frmAddCerere&)>>& MembruEditor() {
    static seam::Slot<std::function<void(frmAddCerere&)>> slot;
    return slot;
}

seam::Restore request::testing::useMembruEditor(std::function<void(frmAddCerere&)> editor) {
    return MembruEditor().override(std::move(editor));
}
