#pragma once
#include <QStringList>

// Finishes a self-replacement named on the command line or installs a newer program.
// The update channel is not part of this build yet: there is nothing to finish or install,
// so it returns at once and start-up goes on.
void HandleUpdateCommandLine(const QStringList& args);
