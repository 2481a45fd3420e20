#pragma once
// What a test may replace in the platform stand-ins: the program folder, the clock, the
// program's ending, the running processes. Each replacement lasts until the returned object goes.
#include "platform/Seam.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace appenv::testing {
// The program folder.
[[nodiscard]] seam::Restore useProgramFolder(const QString& path);
// A fixed clock.
[[nodiscard]] seam::Restore useClock(const QDateTime& fixed);
// endProgram calls `handler` (which must not return).
[[nodiscard]] seam::Restore onEnd(std::function<void(int)> handler);
// endProgram throws ProgramEnded.
[[nodiscard]] seam::Restore throwOnEnd();
// The program's single-instance lock file.
[[nodiscard]] seam::Restore useSingleInstanceLock(const QString& path);
}  // namespace appenv::testing

namespace lockfile::testing {
// Reads the running processes from `dir` (laid out as /proc: <pid>/comm, <pid>/status,
// <pid>/fd/<n> links to the open files).
[[nodiscard]] seam::Restore useProcDir(const QString& dir);
// This computer's name as the office writes it in its locks.
[[nodiscard]] seam::Restore useHostName(const QString& name);
}  // namespace lockfile::testing

namespace http::testing {
// Trusts the authorities of this PEM file in place of the system's.
[[nodiscard]] seam::Restore useAuthorities(const QString& pemFile);
// Resolves `host` at `port` to these addresses, in this order, as a name server would answer.
[[nodiscard]] seam::Restore useAddresses(const QString& host, int port, const QStringList& addresses);
}  // namespace http::testing
