#pragma once
#include <QDate>
#include <QDateEdit>
#include <QString>

namespace ui {
// The program's date picker, "dd.MM.yyyy". The box's text is the one source of a typed date:
// keys, a paste (keys, the box's menu, a middle click), a drop and an input method all end in
// one reader, which reads the text as one date when it is whole ("10.11.2026", "1 2 2019",
// "10112026") or when something reads the picker (leaving it, OK, any shortcut), whatever
// date the picker showed and wherever the clerk clicked in. Blanks and commas separate parts as
// ". - /" do. A date that does not exist is refused with a message naming it and the picker
// keeps the date it had; a way out towards a cancel button drops the typing without a word.
// Up to four digits alone replace the part where typing began. Arrows, the calendar and Enter
// work as in any date edit.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Reads what has been typed. False when it is no date: the clerk has been told and the
    // picker shows its date again. True when nothing was typed.
    bool commitTyped();
    // The box shows something typed rather than its date.
    bool isTyping() const;
    // Forgets what has been typed and shows the picker's date again.
    void discardTyped();

protected:
    // The picker shows no date (a picker that can hold none, emptied).
    bool showsNoDate() const;
    // The date that digits typed alone into one part change.
    virtual QDate typingBase() const { return date(); }

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every way text arrives: typed after what was typed, or, `anew`, in place of it.
    void type(const QString& text, bool anew = false);
    void paste(const QString& text);
    // The one reader: the date `typed` makes, set, or refused with the message.
    bool read(const QString& typed);
    QString shownText() const;
    void showTyped(const QString& typed);

    Section startSection_ = NoSection;
};

}  // namespace ui
