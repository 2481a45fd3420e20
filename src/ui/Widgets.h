#pragma once
#include <QFont>
#include <QImage>
#include <QString>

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
// shown as it is, line breaks and all, until then. A box under acceptOnly needs none: its
// filter drops line breaks with the other invisible characters.
void oneLine(QLineEdit* box);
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
// The first row of `box` whose item `text` names; -1 when none does.
int rowNamed(const QComboBox* box, const QString& text);
// The row a list box shows: its current row while its text names that row's item, else the
// first row its text names; -1 for a blank text or one naming no row.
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
