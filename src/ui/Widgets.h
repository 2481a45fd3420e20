#pragma once
#include <QFont>
#include <QImage>
#include <QSet>
#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QObject;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
// A push button named for tests and screenshots; Enter in a field never presses it by default.
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text, const QString& tooltip = QString());
// "&Renunt <ESC>" (cmdCancel), the dialogs' button that closes without storing.
QPushButton* makeCancelButton(QWidget* parent);
// Where the button row puts its two buttons: `ok` at the left and `cancel` at the right with
// the free space between them, or both at the right after it.
enum class ButtonsAt { Apart, Right };
// The dialogs' button row. The row is `panel`'s layout when a panel is given, else a layout
// for the caller to place.
QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel, QWidget* panel = nullptr,
                         ButtonsAt at = ButtonsAt::Apart);
// What the clerk puts into the box, however it arrives (a key, a paste, a drop, an input
// method), may hold only the characters of `accepted` and leave at most `maxLength` of them:
// a key the box refuses is dropped; a pasted or dropped text is taken without its blanks and
// invisible characters, and refused whole, the box keeping what it had, when it still holds
// another character or does not fit. A text set by code is shown as it is: the box's own
// length limit, which would cut it, stays unset.
void acceptOnly(QLineEdit* box, const QString& accepted, int maxLength);
// The same for an amount: digits and the decimal separator, a comma or a point, as
// Currency::parse reads them ("1000,75" is 1000.75).
void acceptAmount(QLineEdit* box, int maxLength);
// A one-line box holds one line once the clerk changes it (a key, a paste, a drop, an input
// method): each line break a blank, a run of them (a CR LF) one blank. A text set by code is
// shown as it is, line breaks and all, until then. Every line edit of every window without a
// filter of its own gets it (OneLineBoxes); a box's own filter is an ArrivalFilter, which keeps
// the same rule.
void oneLine(QLineEdit* box);
// Gives oneLine to every line edit of every window that has no filter of its own, before the
// clerk reaches it (a spin box's edit is its box's). Installed on the application.
class OneLineBoxes : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
// The base of a box's filter. Every way the clerk puts text into the box (a key, a paste by
// key, menu or middle click, a drop, an input method) reaches validate() as the box's whole new
// text, after the line edit has recorded the change in its undo history; a text set by code
// empties that history first and is not judged. Only the part that arrived is judged (admit):
// a stored value shown as it is neither changes nor makes the box refuse what the clerk adds
// around it. What the box then holds is one line, as oneLine makes it.
// A text the line edit is given changed by validate() takes its undo history with it. So a
// paste (by key, menu or middle click), a drop and an input method's text reach the box already
// as the filter takes them, each as one step of that history (pasteInto); a drop the filter
// refuses is declined, so that the program it came from keeps it.
class ArrivalFilter : public QValidator {
public:
    explicit ArrivalFilter(QLineEdit* box);
    State validate(QString& input, int& pos) const override;
    // The box's whole text once `text` arrives in place of its characters `from` to `to`, as the
    // filter takes it; nothing when the filter refuses it.
    std::optional<QString> arrival(const QString& text, qsizetype from, qsizetype to) const;

protected:
    // `input` is the text before with one part replaced, what arrived; false refuses the whole
    // change, the box keeping what it had.
    virtual bool admit(QString& input, int& pos) const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* box_;
    QString before_;      // the box's text before the change being judged

private:
    QSet<QString> held_;     // the texts the box held since it was last set by code
    bool composing_ = false;  // an input method's unfinished text stands in the box
};
// Puts `text` into `box` in place of its selection (at its cursor when none) as a paste puts it:
// as the box's filter takes it, nothing when the filter refuses it, and as one step of the box's
// undo history, which keeps what came before.
void pasteInto(QLineEdit* box, const QString& text);
// `text` on one line, as a one-line box takes it.
QString oneLineText(QString text);
// False for a wheel over a box that does not have the focus (a date picker, a spin box, a combo
// box's list): the application delivers it nowhere, so that the box neither changes its value
// nor takes the focus, as a combo box would.
bool wheelReaches(const QObject* receiver);
// Where a line edit's text `after` differs from `before`: the characters kept at the start
// (`head`) and at the end (`tail`); what arrived lies between them in `after`.
struct TextChange {
    qsizetype head = 0;
    qsizetype tail = 0;
};
TextChange textChange(const QString& before, const QString& after);
// A list box's item is matched as the box shows it: the item's text and the text read from the
// box both trimmed, letter case aside (a converted "CI " is the "ci" the box reads). The one
// rule by which every list box of the program tells which item a text names; a blank names none.
bool itemNamed(const QString& itemText, const QString& text);
// The row of `box` whose item `text` names: the first item that is exactly the text, else the
// first the text names; -1 when none does. A converted "IASI " beside "IASI" is its own row.
int rowNamed(const QComboBox* box, const QString& text);
// The same rule over a list held elsewhere: `count` items, `item(r)` the text of row r, the row
// `current` (-1 for none) first at each step.
int rowNamed(int count, const std::function<QString(int)>& item, const QString& text, int current);
// The row a list box shows, as rowNamed finds it from its text, its current row first at each
// step (exactly its text, then named by it); -1 for a blank text or one naming no row.
int shownRow(const QComboBox* box);
// A length of the windows' design, given in twips, in pixels: 15 twips to a pixel, to the
// nearest one (a half away from zero).
int tw(double twips);
// The forms' "MS Sans Serif" at another size or weight. That font is not on this system, and
// its stand-in would be a wider one: the application font's family is its metric twin.
QFont formFont(qreal pointSize, bool bold);
// A picture of the program folder (a window's image, the form's logo), read through the one
// reader: anything but a regular file there (a named pipe, a folder), a file too large for a
// picture or one that is no picture gives a null image, as a missing file does.
QImage picture(const QString& path);
}  // namespace ui
