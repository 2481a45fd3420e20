#include "core/Update.h"

void HandleUpdateCommandLine(const QStringList& args) { Q_UNUSED(args); }
