#pragma once
#include <QDateEdit>
#include <QFont>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ui {
// The program's date picker, "dd.MM.yyyy": a date is typed as the clerk writes it, "10.11.2026"
// or "1.2.2019" as well as "10112026". A point moves on to the next part of the date; after a
// part filled in full (which moves on by itself) the point that follows it is taken as typed.
// Typing over the whole selected date starts with the day.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The part that a digit filled in full moved to, until the next key; -1 otherwise.
    int movedOnTo_ = -1;
};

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
// A length of the windows' design, given in twips, in pixels: 15 twips to a pixel, to the
// nearest one (a half away from zero).
int tw(double twips);
// The forms' "MS Sans Serif" at another size or weight. That font is not on this system, and
// its stand-in would be a wider one: the application font's family is its metric twin.
QFont formFont(qreal pointSize, bool bold);
}  // namespace ui
