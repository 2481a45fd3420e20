#include "request/DateOptional.h"

#include "platform/AppEnv.h"
#include "platform/Db.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {
// The lowest value of the box stands for "no date" and shows as a blank.
QDate noDate() { return db::zeroDate(); }
}  // namespace

DateOptional::DateOptional(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(noDate());
    setSpecialValueText(QStringLiteral(" "));
    setDate(noDate());
}

QDate DateOptional::value() const { return isEmpty() ? QDate() : date(); }

void DateOptional::setValue(const QDate& d) { setDate(d.isValid() && d > noDate() ? d : noDate()); }

bool DateOptional::isEmpty() const { return date() <= noDate(); }

void DateOptional::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        setValue(QDate());
        event->accept();
        return;
    }
    const QString text = event->text();
    if (isEmpty() && text.size() == 1 && text[0].isDigit()) {
        // A blank box has no sections to type into: start from today's date, day first.
        setDate(appenv::today());
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(event);
}

void DateOptional::mousePressEvent(QMouseEvent* event) {
    const bool empty = isEmpty();
    QDateEdit::mousePressEvent(event);
    // The calendar of a blank box opens on today's month, not on the one of "no date".
    if (empty && calendarWidget()) {
        const QDate today = appenv::today();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
}
