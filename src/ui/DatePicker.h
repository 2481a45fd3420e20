#pragma once
#include <QDate>
#include <QDateEdit>
#include <QString>

namespace ui {
// The program's date picker, "dd.MM.yyyy". What the clerk types is collected and read as one
// date when it is whole ("10.11.2026", "1-2-2019", "10112026") or when the clerk leaves the
// picker ("1.1.26"), whatever date the picker showed and wherever the clerk clicked in: the
// parts are never checked one by one against the date shown, so a day is never cut to the
// length of the month shown. A date that does not exist is refused with a message and the
// picker keeps the date it had. Up to four digits alone replace the part where typing began.
// Arrows, the calendar and Enter work as in any date edit.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Reads what has been typed so far. False when it is no date: the clerk has been told, the
    // picker shows its date again and takes the focus back. True when nothing was typed.
    bool commitTyped();
    bool isTyping() const { return !typed_.isEmpty(); }

protected:
    // The date that digits typed alone into one part change.
    virtual QDate typingBase() const { return date(); }
    // Forgets what has been typed and shows the picker's date again.
    void discardTyped();

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void type(const QString& text);
    void showTyped();
    // Refused: the message, the picker's date shown again.
    void refuse(const QString& typed);

    QString typed_;
    Section startSection_ = NoSection;
};

}  // namespace ui
