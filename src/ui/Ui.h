#pragma once
// The seams between windows and the person in front of them: message boxes and modal
// windows go through these two functions, so tests can answer them.
#include <QString>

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

}  // namespace ui
