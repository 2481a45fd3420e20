#include "printform/PageDrivers.h"

namespace printform {

namespace {
int32_t cerereTiparita = 0;
}

void SetCerereTiparita(int32_t cerereId) { cerereTiparita = cerereId; }
int32_t CerereTiparita() { return cerereTiparita; }

}  // namespace printform
