#pragma once
// The member editor lives in a library above the request editor; the request editor opens it
// through this slot, which that library fills at start. An empty slot means no member editor:
// adding and changing a member are then off.
#include "platform/Seam.h"

#include <functional>

class frmAddCerere;

// Shows the member editor modally for the request editor, which has set its `Adaug` (1 add,
// 2 edit) and, for an edit, its `ElemMat`; the editor leaves `ESTE_OK` and `ElemMat` behind.
seam::Slot<std::function<void(frmAddCerere&)>>& MembruEditor();
