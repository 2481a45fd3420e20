#include "members/MembruInstall.h"

#include "members/frmAddMembru.h"
#include "ui/Ui.h"
#include "request/MembruEditorLink.h"
#include "request/frmAddCerere.h"

seam::Restore members::InstallEditor() {
    return MembruEditor().override([](frmAddCerere& cerere) {
        // The editor loads its lists as it is made: a list it cannot read throws before it shows.
        frmAddMembru dlg(MembruCaller{cerere.Adaug, cerere.ElemMat, cerere.ESTE_OK, cerere.lvw}, &cerere);
        ui::ShowModal(&dlg);
    });
}
