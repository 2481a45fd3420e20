#include "ui/FocusConvention.h"

#include "ui/DatePicker.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

namespace ui {

namespace {
bool isField(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o);
}

// A date being typed into `w` read as the clerk leaves it; false when it was refused.
bool readTyped(QWidget* w) {
    auto* picker = qobject_cast<DatePicker*>(w);
    return !picker || picker->commitTyped();
}

void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        QPalette lp = combo->lineEdit()->palette();
        lp.setColor(QPalette::Base, c);
        combo->lineEdit()->setPalette(lp);
    }
}

void selectAll(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
}
}  // namespace

bool isCancel(const QObject* o) { return o && o->property("cancelsDialog").toBool(); }

void clearSelectionSoon(QWidget* field) {
    QTimer::singleShot(0, field, [field] {
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->deselect();
        else if (auto* c = qobject_cast<QComboBox*>(field); c && c->lineEdit()) c->lineEdit()->deselect();
    });
}

FocusConvention::FocusConvention(QDialog* dialog, QAbstractButton* ok, QAbstractButton* cancel, FocusOptions options)
    : QObject(dialog), dialog_(dialog), ok_(ok), cancel_(cancel), options_(options) {
    if (cancel) cancel->setProperty("cancelsDialog", true);
    const auto children = dialog->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (isField(w)) watch(w);
    }
    dialog->installEventFilter(this);
}

void FocusConvention::watch(QWidget* field) {
    field->installEventFilter(this);
}

bool FocusConvention::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (w != dialog_ && isField(w)) {
            if (options_.colourOnFocus) setBase(w, QColor::fromRgb(kFocusColourRgb));
            // A click into a date places the cursor in the part clicked, where typing begins; back
            // from a menu or another window, the cursor stays where it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool keepCursor = reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason ||
                                    reason == Qt::ActiveWindowFocusReason;
            if (keepCursor && qobject_cast<DatePicker*>(w)) break;
            if (options_.selectAllOnFocus) QTimer::singleShot(0, w, [w] { selectAll(w); });
            else clearSelectionSoon(w);
        }
        break;
    case QEvent::FocusOut:
        if (w != dialog_ && isField(w) && options_.colourOnFocus) setBase(w, Qt::white);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool alt = k->modifiers() & Qt::AltModifier;
        if (alt && k->key() == Qt::Key_O && ok_ && ok_->isEnabled()) {
            // OK reads the pickers: every date being typed is read first, and a refused one stops OK.
            if (commitTypedDates(w->window())) ok_->click();
            return true;
        }
        if ((k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) || (alt && k->key() == Qt::Key_R)) {
            if (cancel_ && cancel_->isEnabled()) {
                // Leaving towards cancel reads nothing typed.
                if (auto* picker = qobject_cast<DatePicker*>(w)) picker->discardTyped();
                cancel_->click();
                return true;
            }
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w != dialog_) {
            // A date being typed is read before the focus moves; a refused one keeps it.
            if (!readTyped(w)) return true;
            if (options_.enterPressesOk) {
                if (ok_ && ok_->isEnabled() && commitTypedDates(w->window())) ok_->click();
            } else if (QWidget* window = w->window()) {
                // Tab given to the window itself: the focus moves on as Tab moves it, whatever
                // the field would make of a Tab of its own.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(window, &tab);
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

}  // namespace ui
