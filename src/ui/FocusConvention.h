#pragma once
// The dialogs' keyboard and focus convention: a field takes the colour &HFFFFC0 (light cyan)
// while it has the focus, its whole text is selected, Enter moves to the next field,
// Alt-O presses OK and Esc (or Alt-R) presses cancel.
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QDialog;
class QWidget;

namespace ui {

struct FocusOptions {
    bool colourOnFocus = true;
    bool selectAllOnFocus = true;  // otherwise nothing is selected on focus
    bool enterPressesOk = false;   // otherwise Enter moves to the next field
};

class FocusConvention : public QObject {
    Q_OBJECT
public:
    // Watches every line edit, combo box, spin box and date edit that is a child of `dialog`
    // now; call again (or watch()) for fields made later.
    FocusConvention(QDialog* dialog, QAbstractButton* ok, QAbstractButton* cancel, FocusOptions options = {});
    // A field, or any other control on which Enter should move on too (an option button);
    // only fields take the colour and the selection.
    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QDialog> dialog_;
    QPointer<QAbstractButton> ok_;
    QPointer<QAbstractButton> cancel_;
    FocusOptions options_;
};

// The cancel button of a dialog under the convention: leaving a field towards it judges nothing
// typed there.
bool isCancel(const QObject* o);

// Leaves the field with nothing selected once the focus has arrived (a line edit selects its
// whole text when tabbed into).
void clearSelectionSoon(QWidget* field);

// The focus colour as an RGB colour.
inline constexpr unsigned kFocusColourRgb = 0xC0FFFF;

}  // namespace ui
