#pragma once
// A date picker that can hold no date: the box is then blank and its value an invalid QDate,
// so a request without a date keeps none through a dialog's OK. Delete empties the box;
// typing a digit or opening the calendar on a blank box starts from today.
#include <QDateEdit>

class DateOptional : public QDateEdit {
    Q_OBJECT
public:
    explicit DateOptional(QWidget* parent = nullptr);

    // Invalid when the box holds no date.
    QDate value() const;
    // An invalid date, or one not after 30.12.1899 (the older engine's date 0), leaves the box blank.
    void setValue(const QDate& date);
    bool isEmpty() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
