#pragma once
// A date picker that can hold "no date": it then shows an empty box, and a request whose date
// was never given keeps it empty through a correction instead of gaining 30.12.1899.
// Delete empties it; a digit, an arrow key or a click on an empty picker starts from today.
#include <QDate>
#include <QDateEdit>

class CerereDataPicker : public QDateEdit {
    Q_OBJECT
public:
    explicit CerereDataPicker(QWidget* parent = nullptr);

    bool areData() const;
    // The date shown; an invalid date when there is none.
    QDate data() const;
    // An invalid date empties the picker.
    void setData(const QDate& d);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void startFromToday();
};
