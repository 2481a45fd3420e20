#pragma once
// A date picker that can hold "no date": it then shows an empty box and its value is an invalid
// QDate, so a date never given stays empty through a correction or a dialog's OK instead of
// gaining 30.12.1899. Its text emptied, it holds no date; an arrow key or the calendar on an
// empty picker starts from today. Typed dates as any picker of the program (ui::DatePicker).
#include "ui/DatePicker.h"

#include <QDate>

// The date such a picker holds for `d`: none for an invalid date and for one not after
// 30.12.1899 (the older engine's date 0).
QDate DataOptionala(const QDate& d);

class DateOptional : public ui::DatePicker {
    Q_OBJECT
public:
    explicit DateOptional(QWidget* parent = nullptr);

    bool isEmpty() const { return showsNoDate(); }
    // The date shown; an invalid date when there is none.
    QDate value() const { return date(); }
    // An invalid date, or one not after 30.12.1899 (DataOptionala), empties the picker.
    void setValue(const QDate& d);
};
