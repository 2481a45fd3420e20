#pragma once
// What a test may replace in the office. Each replacement lasts until the returned object goes.
#include "platform/Seam.h"

#include <QString>
#include <QStringList>
#include <chrono>

namespace office::testing {
// Our office process's id, 0 when none runs.
long processId();
// The office binary started (normally /usr/lib/libreoffice/program/soffice.bin).
[[nodiscard]] seam::Restore useBinary(const QString& path);
// The deadline of every office call, and of the start.
[[nodiscard]] seam::Restore useCallDeadline(std::chrono::milliseconds deadline);
[[nodiscard]] seam::Restore useStartDeadline(std::chrono::milliseconds deadline);
// The folder holding the offices' profiles, one folder per office process.
QString profilesFolder();
// The profile folder the next start makes in it.
QString nextProfile();
// openInCalc records the paths instead of starting anything.
[[nodiscard]] seam::Restore captureOpenInCalc();
QStringList openedInCalc();
}  // namespace office::testing
