#pragma once
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <optional>

class QCalendarWidget;

namespace ui {
// The program's date picker: a line edit showing "dd.MM.yyyy" and a calendar button. All
// editing is the line edit's own (the cursor, the selection, Backspace, Delete, undo, cut and
// paste); a pasted or dropped whole date replaces the date shown. The text is read as one date
// at one point only: when the clerk leaves the box or something reads it (Enter, OK, any
// shortcut), or, for a drop, once the drop is done. "10.11.2026", "1 2 2019", "1,2,26" and
// "10112026" are dates; a text that is not exactly one existing date is refused by its name and
// the picker keeps the date it had, selected whole; a way out towards a cancel button drops the
// typing without a word. A click that brings the focus in, or that brings the window back,
// selects the part clicked. Up/Down and PageUp/PageDown step the part under the cursor by one
// and by ten; F4, Alt+Down and the button open the calendar, where a digit typed begins a date
// typed into the box. A drop from elsewhere is taken as a copy, and only a text read as a date.
class DatePicker : public QLineEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The date held; an invalid date when an optional picker holds none.
    QDate date() const { return date_; }
    // Shows `d`, dropping any typing. An invalid date empties an optional picker and is
    // ignored by one that must hold a date.
    void setDate(const QDate& d);

    // Reads what has been typed. False when it is no date: the clerk has been told and the
    // picker shows its date again. True when nothing was typed.
    bool commitTyped();
    // The box shows something typed rather than its date.
    bool isTyping() const;
    // Forgets what has been typed and shows the picker's date again.
    void discardTyped();

    // The calendar, open on the date held (today when none); a day chosen sets the date.
    void openCalendar();
    // The calendar while it is open, for a look at it.
    QCalendarWidget* calendar() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dateChanged(const QDate& date);

protected:
    // A picker that may hold no date: its text emptied makes it hold none; `lowest` is the
    // earliest date it takes.
    void makeOptional(const QDate& lowest);
    bool showsNoDate() const { return !date_.isValid(); }

    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one reader: the date `typed` makes, set, or refused with the message.
    bool read(const QString& typed);
    // The date `text` reads as, when it makes exactly one the picker takes; else an invalid date.
    QDate dateIn(const QString& text) const;
    QString shownText() const;
    // Steps the part under the cursor by `steps` (after reading what was typed).
    void step(int steps);
    // `text` arriving by a paste or a drop: a whole date replaces what the box shows.
    void pasteText(const QString& text);
    // Selects the part of the date at `at`, as the reader splits the text; false over none.
    bool selectPartAt(const QPoint& at);
    // A text dragged from elsewhere that the picker takes: one date it reads, which can be copied.
    bool takesDrop(const QDropEvent* event) const;
    // What a key that reached the calendar does; true when it went to the box.
    bool calendarKey(QKeyEvent* key);

    QDate date_;
    bool optional_ = false;
    QDate lowest_;
    QPointer<QWidget> popup_;
    // The focus came with the mouse press being delivered.
    bool pressGaveFocus_ = false;
    // The window came back with the focus here, and the pointer has not moved since: a press now
    // is the click that brought it back.
    bool windowBack_ = false;
    // A press made while the window was not active, while its button is held.
    std::optional<QPoint> pressWhileAway_;
    // Where the press that selected a part was made, while its button is held.
    std::optional<QPoint> partPressAt_;
    mutable QSize sizeHint_;
};

// Reads every picker of `window` whose text was typed and not yet read, not only the one that
// has the focus (a drop, a menu, another program may have taken the focus meanwhile); false at
// the first one refused, which the clerk is told of and which then has the focus, its date
// selected.
bool commitTypedDates(QWidget* window);

// The typing filter: a command reads every picker of its window before it acts (commitTypedDates),
// and a refused date stops it. It sees a command coming: any shortcut (a button's own "&"
// mnemonic, a command's keys), a button pressed with the mouse or with Space, Enter anywhere.
// A cancel button's shortcut drops the typing instead. Installed on the application.
class CommandsReadTyping : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
