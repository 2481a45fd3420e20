#include "request/CerereDataPicker.h"

#include "platform/AppEnv.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
// The picker's lowest value stands for "no date"; the dates a clerk gives come after it.
const QDate kFaraData(1800, 1, 1);
}  // namespace

CerereDataPicker::CerereDataPicker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kFaraData);
    // Shown instead of the lowest value; an empty text would switch the replacement off.
    setSpecialValueText(QStringLiteral(" "));
    setDate(kFaraData);
}

bool CerereDataPicker::areData() const { return date() != minimumDate(); }

QDate CerereDataPicker::data() const { return areData() ? date() : QDate(); }

void CerereDataPicker::setData(const QDate& d) { setDate(d.isValid() && d > minimumDate() ? d : minimumDate()); }

void CerereDataPicker::startFromToday() {
    setDate(appenv::today());
    setSelectedSection(QDateTimeEdit::DaySection);
}

void CerereDataPicker::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Delete && !isReadOnly()) {
        setData(QDate());
        event->accept();
        return;
    }
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    // The whole date is selected when the picker takes the focus: typing starts with the day.
    if (digit && areData() && lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text())
        setSelectedSection(QDateTimeEdit::DaySection);
    if (!areData() && !isReadOnly()) {
        const bool step = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
        const bool popup = key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
        if (digit || popup) {
            startFromToday();
        } else if (step) {
            // The first step gives today itself, not the day after it.
            startFromToday();
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void CerereDataPicker::mousePressEvent(QMouseEvent* event) {
    if (!areData() && !isReadOnly() && event->button() == Qt::LeftButton) {
        // The calendar opens on today rather than on the stand-in for "no date".
        QStyleOptionComboBox opt;
        opt.initFrom(this);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        const auto hit = style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, event->position().toPoint(), this);
        if (hit == QStyle::SC_ComboBoxArrow) startFromToday();
    }
    QDateEdit::mousePressEvent(event);
}
