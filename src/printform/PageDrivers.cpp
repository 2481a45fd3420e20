/*
 * Holds the printed request and its database in file-level state, and sends a page index to the
 * driver of that page. SetCerereTiparita must run before any drawing, because BazaTiparire throws
 * logic_error until it has. A drawer installed through the test seam replaces the whole dispatch.
 */
#include "printform/PageDrivers.h"
#include "printform/Seams.h"

#include <stdexcept>

namespace printform {

namespace {
// Shared by the whole process: the last SetCerereTiparita call wins, and the value is 0 until one
// is made.
int32_t cerereTiparita = 0;
db::Database* bazaTiparire = nullptr;
}  // namespace

void SetCerereTiparita(db::Database& d, int32_t cerereId) {
    bazaTiparire = &d;
    cerereTiparita = cerereId;
}
int32_t CerereTiparita() { return cerereTiparita; }

db::Database& BazaTiparire() {
    if (!bazaTiparire) throw std::logic_error("SetCerereTiparita was not called before drawing");
    return *bazaTiparire;
}

namespace {
using Drawer = std::function<void(PageSurface&, int, uint8_t)>;
seam::Slot<Drawer>& drawerSeam() {
    static seam::Slot<Drawer> s;
    return s;
}
}  // namespace

void DrawPrintPage(PageSurface& surface, int& index, uint8_t& Tip) {
    // An installed drawer handles every index, and the built-in drivers are skipped.
    if (*drawerSeam()) {
        (*drawerSeam())(surface, index, Tip);
        return;
    }
    switch (index) {
    case 0: DrawCererePage1(surface, Tip); break;
    case 1: DrawCererePage2(surface, index, Tip); break;
    case 2: DrawCererePage3(surface, Tip); break;
    case 3: DrawCererePage4(surface, Tip); break;
    case 4: DrawCererePage5(surface, Tip); break;
    // An index outside 0 to 4 leaves the surface untouched.
    default: break;
    }
}

namespace testing {
seam::Restore replacePages(std::function<void(PageSurface&, int, uint8_t)> draw) {
    return drawerSeam().override(std::move(draw));
}
}  // namespace testing

}  // namespace printform
