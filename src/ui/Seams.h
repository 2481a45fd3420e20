#pragma once
// What a test may replace in the window helpers: the answers of message boxes and the results
// of modal windows. Each replacement lasts until the returned object goes.
#include "platform/Seam.h"
#include "ui/Ui.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace ui::testing {
struct Shown {
    QString text;
    int buttons = 0;
    int icon = 0;
    QString title;
};
// Makes MsgBox answer without showing anything (queued answers first, then `fallback`) and
// ShowModal run the registered handlers; when the returned object goes, the answers, texts
// shown and handlers are forgotten. Meanwhile a message or modal window shown while one of the
// program's connections holds a transaction (db::anyConnectionInTransaction) ends the process
// at once with a fatal error naming it.
[[nodiscard]] seam::Restore install(int fallback = OK);
void queueAnswer(int answer);
const QList<Shown>& shown();
QStringList shownTexts();
void clearShown();
// What to do with a dialog of the given class (its objectName or class name) when it is shown
// modally; the handler returns the result code. Unhandled dialogs return 0 (rejected).
void onModal(const QString& className, std::function<int(QDialog*)> handler);
void clearModalHandlers();
// Runs `hook` with each message while it stands for a box the clerk has not closed yet.
void whileShown(std::function<void(const Shown&)> hook);
QStringList modalShown();
}  // namespace ui::testing
