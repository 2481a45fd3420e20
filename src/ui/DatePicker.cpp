#include "ui/DatePicker.h"

#include "ui/Ui.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>

#include <utility>

namespace ui {

namespace {
bool isSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/'); }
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

QDate readTypedDate(const QString& typed, const QDate& base, QDateTimeEdit::Section section) {
    if (separators(typed) == 0) {
        if (!allDigits(typed)) return {};
        const int n = int(typed.size());
        const int v = typed.toInt();
        if (n == 8) return QDate(typed.mid(4, 4).toInt(), typed.mid(2, 2).toInt(), typed.left(2).toInt());
        if (!base.isValid()) return {};
        switch (section) {
        case QDateTimeEdit::DaySection:
            return n <= 2 ? QDate(base.year(), base.month(), v) : QDate();
        case QDateTimeEdit::MonthSection:
            return n <= 2 ? QDate(base.year(), v, base.day()) : QDate();
        case QDateTimeEdit::YearSection:
            if (n == 2) return QDate(fullYear(v), base.month(), base.day());
            return n == 4 ? QDate(v, base.month(), base.day()) : QDate();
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
    const int year = y.size() == 2 ? fullYear(y.toInt()) : y.toInt();
    return QDate(year, m.toInt(), d.toInt());
}

// Swallows the mouse press that took the focus away from a picker whose date was refused, so
// that a button clicked meanwhile (OK) does not act on the old date: a button whose press it
// never saw ignores the release.
class SwallowPress : public QObject {
public:
    explicit SwallowPress(QWidget* window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != window_) return false;
        qApp->removeEventFilter(this);
        deleteLater();
        return true;
    }

private:
    QPointer<QWidget> window_;
};
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // A click into the text while a date is being typed would make the edit read the
    // unfinished text; the typing keeps it.
    lineEdit()->installEventFilter(this);
}

void DatePicker::showTyped() {
    // Shown without the edit's own reading of its text: it would take the unfinished date
    // for a wrong one and put back the date it holds.
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(typed_);
    lineEdit()->setCursorPosition(int(typed_.size()));
}

void DatePicker::discardTyped() {
    if (typed_.isEmpty()) return;
    typed_.clear();
    setDate(date());
}

void DatePicker::type(const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char(',')) c = QLatin1Char('.');
        const int seps = separators(typed_);
        if (isSeparator(c)) {
            // A separator begins nothing and follows a digit, twice at most.
            if (typed_.isEmpty() || isSeparator(typed_.back()) || seps >= 2) continue;
        } else if (!isDigit(c)) {
            continue;
        }
        if (typed_.isEmpty()) {
            QLineEdit* edit = lineEdit();
            const bool wholeSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
            // An empty picker has no part to type into: a part alone is the day.
            startSection_ = wholeSelected || typingBase() != date() ? DaySection : currentSection();
        }
        typed_ += c;
        int lastSeparator = -1;
        for (int i = 0; i < int(typed_.size()); ++i)
            if (isSeparator(typed_.at(i))) lastSeparator = i;
        const int yearDigits = int(typed_.size()) - lastSeparator - 1;
        const bool whole = (seps == 0 && !isSeparator(c) && typed_.size() == 8) ||
                           (separators(typed_) == 2 && yearDigits == 4);
        if (whole) {
            if (!commitTyped()) return;
            continue;
        }
    }
    if (!typed_.isEmpty()) showTyped();
}

bool DatePicker::commitTyped() {
    if (typed_.isEmpty()) return true;
    const QString typed = std::exchange(typed_, QString());
    const QDate d = readTypedDate(typed, typingBase(), startSection_);
    if (!d.isValid() || d < minimumDate() || d > maximumDate()) {
        refuse(typed);
        return false;
    }
    setDate(d);
    // The cursor in the year: Tab leaves the picker instead of moving to another part.
    setCurrentSectionIndex(sectionCount() - 1);
    return true;
}

void DatePicker::refuse(const QString& typed) {
    setDate(date());
    // Typing starts the date again wherever the cursor is; Tab still leaves.
    setCurrentSectionIndex(sectionCount() - 1);
    MsgBox(QStringLiteral("Data ") + typed + QStringLiteral(" nu exista. Introduceti o data ca 10.11.2026."), OKOnly,
           Exclamation);
}

QValidator::State DatePicker::validate(QString& input, int& pos) const {
    if (!typed_.isEmpty()) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DatePicker::fixup(QString& input) const {
    if (typed_.isEmpty()) QDateEdit::fixup(input);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool keypadComma = event->key() == Qt::Key_Comma && (event->modifiers() & Qt::KeypadModifier);
    const bool typing = text.size() == 1 && (isDigit(text.at(0)) || isSeparator(text.at(0)) || keypadComma);
    if (typing) {
        type(keypadComma ? QStringLiteral(".") : text);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        typed_.clear();
        type(QGuiApplication::clipboard()->text().trimmed());
        event->accept();
        return;
    }
    if (!typed_.isEmpty()) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            typed_.chop(1);
            if (typed_.isEmpty()) setDate(date());
            else showTyped();
            event->accept();
            return;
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
    const bool justRead = !typed_.isEmpty();
    if (justRead && !commitTyped()) return true;
    const bool noDate = !specialValueText().isEmpty() && date() == minimumDate();
    if (noDate || justRead) return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    if (typed_.isEmpty()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    if (!window()->isVisible() || !isVisible()) {
        // The window is closing (Renunt): nothing typed is kept.
        typed_.clear();
        QDateEdit::focusOutEvent(event);
        return;
    }
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        // Another window or a menu for a moment: the typing goes on when the clerk is back.
        QDateEdit::focusOutEvent(event);
        showTyped();
        return;
    }
    const bool ok = commitTyped();
    QDateEdit::focusOutEvent(event);
    if (!ok) {
        if (reason == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton)
            qApp->installEventFilter(new SwallowPress(window()));
        setFocus(Qt::OtherFocusReason);
    }
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // Outside the text only the calendar's arrow takes a click: the calendar replaces the typing.
    discardTyped();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    if (!typed_.isEmpty()) {
        event->accept();
        return;
    }
    QDateEdit::wheelEvent(event);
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
    if (!isReadOnly() && !event->commitString().isEmpty()) type(event->commitString());
    event->accept();
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && !typed_.isEmpty()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace ui
