#include "ui/DatePicker.h"

#include "ui/FocusConvention.h"
#include "ui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>

namespace ui {

namespace {
bool isSeparator(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(',') ||
           c.isSpace();
}
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int separators(const QString& s) {
    int n = 0;
    for (const QChar c : s) n += isSeparator(c) ? 1 : 0;
    return n;
}

// A year of two digits as the office's older program read it.
int fullYear(int twoDigits) { return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits; }

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// Typed text complete enough to be read without waiting for the clerk to leave: eight digits,
// or two separators and a year of four digits.
bool whole(const QString& typed) {
    const int seps = separators(typed);
    if (seps == 0) return typed.size() == 8;
    int yearDigits = 0;
    for (int i = int(typed.size()) - 1; i >= 0 && isDigit(typed.at(i)); --i) ++yearDigits;
    return seps == 2 && yearDigits == 4;
}

// The day, month and year a typing makes; `readable` false when its parts are no numbers
// of a date's shape.
struct Parts {
    bool readable = false;
    int day = 0, month = 0, year = 0;
};

Parts readParts(const QString& typed, const QDate& base, QDateTimeEdit::Section section) {
    if (separators(typed) == 0) {
        if (!allDigits(typed)) return {};
        const int n = int(typed.size());
        const int v = typed.toInt();
        if (n == 8) return {true, typed.left(2).toInt(), typed.mid(2, 2).toInt(), typed.mid(4, 4).toInt()};
        if (!base.isValid()) return {};
        switch (section) {
        case QDateTimeEdit::DaySection:
            if (n <= 2) return {true, v, base.month(), base.year()};
            return {};
        case QDateTimeEdit::MonthSection:
            if (n <= 2) return {true, base.day(), v, base.year()};
            return {};
        case QDateTimeEdit::YearSection:
            if (n == 2) return {true, base.day(), base.month(), fullYear(v)};
            if (n == 4) return {true, base.day(), base.month(), v};
            return {};
        default:
            return {};
        }
    }
    QString norm = typed;
    for (QChar& c : norm)
        if (isSeparator(c)) c = QLatin1Char('.');
    const QStringList parts = norm.split(QLatin1Char('.'));
    if (parts.size() != 3) return {};
    const QString &d = parts[0], &m = parts[1], &y = parts[2];
    if (!allDigits(d) || !allDigits(m) || !allDigits(y) || d.size() > 2 || m.size() > 2) return {};
    if (y.size() != 2 && y.size() != 4) return {};
    return {true, d.toInt(), m.toInt(), y.size() == 2 ? fullYear(y.toInt()) : y.toInt()};
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Swallows the mouse press that took the focus away from a picker whose date was refused, so
// that the button pressed (OK) does not act on the old date nor stay drawn pressed. It looks
// at the next mouse event only: the press being delivered, or one that gave the focus
// without a press (a wheel).
class SwallowPress : public QObject {
public:
    explicit SwallowPress(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        const bool press = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
        if (!press && t != QEvent::MouseButtonRelease && t != QEvent::Wheel) return false;
        qApp->removeEventFilter(this);
        deleteLater();
        auto* w = qobject_cast<QWidget*>(watched);
        return press && w && w->window() == window_;
    }

private:
    QPointer<QWidget> window_;
};

DatePicker* typingPicker() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* p = qobject_cast<DatePicker*>(w)) return p->isTyping() ? p : nullptr;
    return nullptr;
}

// A shortcut (a button's own "&" mnemonic, a command's keys) acts on what the picker with the
// focus holds, so the date typed there is read first; one that was refused stops it. A
// shortcut of a cancel button drops the typing instead.
class ShortcutsReadTyping : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        DatePicker* p = typingPicker();
        if (!p) return false;
        if (isCancel(watched)) {
            p->discardTyped();
            return false;
        }
        return !p->commitTyped();
    }
};
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    static ShortcutsReadTyping* shortcuts = [] {
        auto* s = new ShortcutsReadTyping;
        s->setParent(qApp);
        qApp->installEventFilter(s);
        return s;
    }();
    Q_UNUSED(shortcuts);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Mouse presses (a click into unfinished text, a middle-click paste) and drops reach the edit.
    lineEdit()->installEventFilter(this);
    lineEdit()->setAcceptDrops(true);
}

bool DatePicker::showsNoDate() const { return !specialValueText().isEmpty() && date() <= minimumDate(); }

QString DatePicker::shownText() const { return showsNoDate() ? specialValueText() : textFromDateTime(dateTime()); }

bool DatePicker::isTyping() const { return lineEdit()->text() != shownText(); }

void DatePicker::showTyped(const QString& typed) {
    // Shown without the edit's own reading of its text: it would take the unfinished date
    // for a wrong one and put back the date it holds.
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(typed);
    lineEdit()->setCursorPosition(int(typed.size()));
}

void DatePicker::discardTyped() {
    if (isTyping()) setDate(date());
}

void DatePicker::type(const QString& text, bool anew) {
    if (isReadOnly()) return;
    QString typed = anew || !isTyping() ? QString() : lineEdit()->text();
    for (QChar c : text) {
        if (isSeparator(c)) {
            // A separator begins nothing and follows a digit, twice at most.
            if (typed.isEmpty() || isSeparator(typed.back()) || separators(typed) >= 2) continue;
            c = QLatin1Char('.');
        } else if (!isDigit(c)) {
            continue;
        }
        if (typed.isEmpty()) {
            // Where typing begins: the day when it replaces the whole date (or the box shows no
            // date), else the part the cursor is in.
            QLineEdit* edit = lineEdit();
            const bool wholeSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
            startSection_ = isTyping() || wholeSelected || showsNoDate() ? DaySection : currentSection();
        }
        typed += c;
        if (whole(typed)) {
            if (!read(std::exchange(typed, QString()))) return;
        }
    }
    if (!typed.isEmpty()) showTyped(typed);
    else if (anew) discardTyped();
}

void DatePicker::paste(const QString& text) { type(text.trimmed(), true); }

bool DatePicker::commitTyped() { return !isTyping() || read(lineEdit()->text()); }

bool DatePicker::read(const QString& typed) {
    const Parts p = readParts(typed, typingBase(), startSection_);
    const QDate d(p.year, p.month, p.day);
    if (p.readable && d.isValid() && d >= minimumDate() && d <= maximumDate()) {
        setDate(d);
        // The cursor in the year: Tab leaves the picker instead of moving to another part.
        setCurrentSectionIndex(sectionCount() - 1);
        return true;
    }
    setDate(date());
    // Typing starts the date again wherever the cursor is; Tab still leaves.
    setCurrentSectionIndex(sectionCount() - 1);
    // The refusal names the date the typing makes, not a part typed alone.
    const QString named = p.readable ? twoDigits(p.day) + QLatin1Char('.') + twoDigits(p.month) + QLatin1Char('.') +
                                           QString::number(p.year).rightJustified(4, QLatin1Char('0'))
                                     : typed;
    MsgBox(QStringLiteral("Data ") + named + QStringLiteral(" nu exista. Introduceti o data ca 10.11.2026."), OKOnly,
           Exclamation);
    return false;
}

QValidator::State DatePicker::validate(QString& input, int& pos) const {
    // Text other than the date shown is typed, read as a whole when something reads the picker.
    if (input != shownText()) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DatePicker::fixup(QString& input) const {
    if (input == shownText()) QDateEdit::fixup(input);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->matches(QKeySequence::Paste)) {
        paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (!command && text.size() == 1 && text.at(0).isPrint()) {
        // Digits and separators are typed; any other character is no part of a date.
        type(text);
        event->accept();
        return;
    }
    if (isTyping()) {
        switch (event->key()) {
        case Qt::Key_Backspace: {
            QString typed = lineEdit()->text();
            typed.chop(1);
            if (typed.isEmpty()) discardTyped();
            else showTyped(typed);
            event->accept();
            return;
        }
        case Qt::Key_Escape:
            discardTyped();
            event->accept();
            return;
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            // A modifier alone changes nothing yet (Alt of Alt-O is read by the dialog).
            QDateEdit::keyPressEvent(event);
            return;
        default:
            // Any other key (an arrow, Enter, the calendar) works on the date typed.
            if (!commitTyped()) {
                event->accept();
                return;
            }
        }
    }
    QDateEdit::keyPressEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next) {
    // Tab while typing reads the date and leaves the picker, or stays when the date is refused;
    // a picker showing no date has no parts to move between.
    const bool justRead = isTyping();
    if (justRead && !commitTyped()) return true;
    if (showsNoDate() || justRead) return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    // Back from a menu or another window: the edit would show its date over the typing.
    const QString typed = isTyping() ? lineEdit()->text() : QString();
    QDateEdit::focusInEvent(event);
    if (!typed.isEmpty()) showTyped(typed);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    if (!isTyping()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    const Qt::FocusReason reason = event->reason();
    if (!window()->isVisible() || !isVisible() || isCancel(QApplication::focusWidget())) {
        // The window closing, or the clerk leaving towards Renunt: nothing typed is kept.
        discardTyped();
        QDateEdit::focusOutEvent(event);
        return;
    }
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        // Another window or a menu for a moment: the typing goes on when the clerk is back.
        const QString typed = lineEdit()->text();
        QDateEdit::focusOutEvent(event);
        showTyped(typed);
        return;
    }
    const bool ok = commitTyped();
    QDateEdit::focusOutEvent(event);
    if (!ok) {
        if (reason == Qt::MouseFocusReason) new SwallowPress(window());
        setFocus(Qt::OtherFocusReason);
    }
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // Outside the text only the calendar's arrow takes a click: the calendar replaces the typing.
    discardTyped();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    if (isTyping()) {
        event->accept();
        return;
    }
    QDateEdit::wheelEvent(event);
}

void DatePicker::contextMenuEvent(QContextMenuEvent* event) {
    // The edit's own menu, whose Paste is the picker's: the edit would put the text into the
    // date's parts one by one.
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        if (a->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
        a->disconnect();
        connect(a, &QAction::triggered, this, [this] { paste(QGuiApplication::clipboard()->text()); });
    }
    menu->addSeparator();
    QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    up->setEnabled(stepEnabled() & StepUpEnabled);
    QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    down->setEnabled(stepEnabled() & StepDownEnabled);
    const QPointer<DatePicker> self = this;
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : mapToGlobal(rect().center());
    const QAction* chosen = menu->exec(at);
    delete menu.data();
    if (self && (chosen == up || chosen == down) && commitTyped()) stepBy(chosen == up ? 1 : -1);
    event->accept();
}

bool DatePicker::event(QEvent* event) {
    // The spin box hands an input method's text straight to its edit: taken here instead.
    if (event->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(event));
        return true;
    }
    return QDateEdit::event(event);
}

void DatePicker::inputMethodEvent(QInputMethodEvent* event) {
    // An input method's finished text is typed as keys would be; what it is still composing is not shown.
    if (!event->commitString().isEmpty()) type(event->commitString());
    event->accept();
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit()) return QDateEdit::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (isReadOnly() || !drop->mimeData()->hasText()) return false;
        drop->acceptProposedAction();
        // The date dropped is read when the clerk leaves the picker, as one typed.
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        paste(drop->mimeData()->text());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            // The selection's paste of X11.
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (!isReadOnly() && clipboard->supportsSelection()) paste(clipboard->text(QClipboard::Selection));
            return true;
        }
        return isTyping();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // A click into unfinished text would let the edit read it; the typing keeps it.
        return isTyping() || static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return QDateEdit::eventFilter(watched, event);
    }
}

}  // namespace ui
