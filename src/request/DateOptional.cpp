#include "request/DateOptional.h"

#include "platform/AppEnv.h"
#include "db/Db.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
// The picker's lowest value, the older engine's date 0, stands for "no date".
QDate noDate() { return db::zeroDate(); }
}  // namespace

DateOptional::DateOptional(QWidget* parent) : ui::DatePicker(parent) {
    setCalendarPopup(true);
    setMinimumDate(noDate());
    // Shown instead of the lowest value; an empty text would switch the replacement off.
    setSpecialValueText(QStringLiteral(" "));
    setDate(noDate());
}

bool DateOptional::isEmpty() const { return showsNoDate(); }

QDate DateOptional::value() const { return isEmpty() ? QDate() : date(); }

void DateOptional::setValue(const QDate& d) { setDate(d.isValid() && d > minimumDate() ? d : minimumDate()); }

void DateOptional::startFromToday() {
    setDate(appenv::today());
    setSelectedSection(QDateTimeEdit::DaySection);
}

QDate DateOptional::typingBase() const { return isEmpty() ? appenv::today() : date(); }

void DateOptional::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Delete && !isReadOnly()) {
        discardTyped();
        setValue(QDate());
        event->accept();
        return;
    }
    if (isEmpty() && !isReadOnly() && !isTyping()) {
        const bool step = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
        const bool popup = key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
        if (popup) {
            startFromToday();
        } else if (step) {
            // The first step gives today itself, not the day after it.
            startFromToday();
            event->accept();
            return;
        }
    }
    ui::DatePicker::keyPressEvent(event);
}

void DateOptional::mousePressEvent(QMouseEvent* event) {
    if (isEmpty() && !isReadOnly() && event->button() == Qt::LeftButton) {
        // The calendar opens on today rather than on the stand-in for "no date".
        QStyleOptionComboBox opt;
        opt.initFrom(this);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        const auto hit = style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, event->position().toPoint(), this);
        if (hit == QStyle::SC_ComboBoxArrow) {
            discardTyped();
            startFromToday();
        }
    }
    ui::DatePicker::mousePressEvent(event);
}
