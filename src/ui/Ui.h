#pragma once
// The seams between windows and the person in front of them: message boxes and modal
// windows go through these two functions, so tests can answer them.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Seam.h"

class QDialog;
class QWidget;

namespace ui {

// Button sets, icons and answers, numbered as the office's older program numbered them.
enum Buttons { OKOnly = 0, OKCancel = 1, YesNoCancel = 3, YesNo = 4 };
enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum Answer { OK = 1, Cancel = 2, Yes = 6, No = 7 };
// Added to a button set: its second button (No of YesNo) is the default one.
inline constexpr int DefaultButton2 = 256;

// The program's title, shown by message boxes that carry no title of their own.
QString programTitle();

// Shows a message box; an empty title shows the program's title. Returns the answer.
int MsgBox(const QString& text, int buttons = OKOnly, int icon = NoIcon, const QString& title = QString());

// Shows a dialog modally and returns its result code.
int ShowModal(QDialog* dialog);

// Shows a message box with the OK button made of "number description source".
void ShowError(int number, const QString& description, const QString& source);

// The busy pointer over every window while it lives, the usual one again however the work ends
// (an error included); nests. Message boxes shown meanwhile keep the normal pointer.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

namespace testing {
struct Shown {
    QString text;
    int buttons = 0;
    int icon = 0;
    QString title;
};
// Makes MsgBox answer without showing anything (queued answers first, then `fallback`) and
// ShowModal run the registered handlers, until the returned object goes; then the answers,
// texts shown and handlers are forgotten.
[[nodiscard]] seam::Restore install(int fallback = OK);
void queueAnswer(int answer);
const QList<Shown>& shown();
QStringList shownTexts();
void clearShown();
// What to do with a dialog of the given class (its objectName or class name) when it is shown
// modally; the handler returns the result code. Unhandled dialogs return 0 (rejected).
void onModal(const QString& className, std::function<int(QDialog*)> handler);
void clearModalHandlers();
QStringList modalShown();
}  // namespace testing

}  // namespace ui
