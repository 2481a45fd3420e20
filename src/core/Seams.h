#pragma once
// What a test may replace in the program's core (start-up, settings, update, the small
// windows). Each replacement lasts until the returned object goes.
#include "core/Settings.h"
#include "core/Update.h"
#include "platform/Seam.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>

class ExportApp;
class QWidget;

namespace core::testing {
// Answers the folder browser without showing it.
[[nodiscard]] seam::Restore useFolderBrowser(std::function<QString(QWidget*, const QString&, const QString&)> browser);
// The programs the about window's system information looks for, in this order.
[[nodiscard]] seam::Restore useSysInfoPrograms(const QStringList& programs);
// The options window's colour and font dialogs; no value means cancelled.
[[nodiscard]] seam::Restore useColourPicker(std::function<std::optional<QColor>(QWidget*, QColor)> pick);
[[nodiscard]] seam::Restore useFontPicker(std::function<std::optional<QFont>(QWidget*, QFont)> pick);
// How the options window stores one key (normally StoreSetting), to see which keys are
// written, in order.
[[nodiscard]] seam::Restore useKeyWriter(std::function<bool(const settings::Key& key, const QString& value)> write);
// The folder that holds the user's own fonts (normally ~/.local/share/fonts).
[[nodiscard]] seam::Restore useUserFontFolder(const QString& folder);
// How long an update download may take and how much it may bring.
[[nodiscard]] seam::Restore useDownloadLimits(const update::DownloadLimits& limits);
// Starts a program of the update's hand-over instead of the real one; false, with the reason in
// `why`, when it did not start; `pid` receives the id of the process that stands for it.
[[nodiscard]] seam::Restore useProgramStarter(
    std::function<bool(const QString& program, const QStringList& args, QString* why, qint64* pid)> start);
// What hashing a password costs (libsodium's Argon2id limits: passes, memory in bytes) in place
// of the program's own, for tests whose rows are not about that cost.
[[nodiscard]] seam::Restore usePasswordHashCost(unsigned long long opsLimit, size_t memLimit);
// Called just before the first-run copy is read from the open database.
[[nodiscard]] seam::Restore onFirstCopyStarting(std::function<void()> hook);
// Called when the first-run copy is written in full under its temporary name (`part`), just
// before it is given its own name.
[[nodiscard]] seam::Restore onFirstCopyWritten(std::function<void(const QString& part)> hook);
// Makes the spreadsheet applications by class name ("Excel.Application", "et.Application",
// "Ket.Application"); nullptr means the class cannot be created. None installed: every creation fails.
[[nodiscard]] seam::Restore useExportAppFactory(std::function<ExportApp*(const QString& className)> factory);
}  // namespace core::testing
