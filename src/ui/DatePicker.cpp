#include "ui/DatePicker.h"

#include "platform/AppEnv.h"
#include "ui/FocusConvention.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ui {

namespace {
const QString kFormat = QStringLiteral("dd.MM.yyyy");
const QDate kHighest(9999, 12, 31);
// How much of a refused text its message names.
constexpr int kNamedLength = 30;

bool isSeparator(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(',') ||
           c.isSpace();
}
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// What a key may put into a date.
bool typable(QChar c) { return isDigit(c) || isSeparator(c); }

bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return isDigit(c); });
}

// A year of two digits as the office's older program read it.
int fullYear(int twoDigits) { return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits; }

// The parts of a text, split at runs of separators.
QStringList partsOf(const QString& text) {
    QStringList parts;
    QString part;
    for (const QChar c : text) {
        if (!isSeparator(c)) {
            part += c;
        } else if (!part.isEmpty()) {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty()) parts << part;
    return parts;
}

// The day, month and year a text makes; `readable` false when it is not one date's shape:
// eight digits, or day, month and year of two or four digits between separators.
struct Parts {
    bool readable = false;
    int day = 0, month = 0, year = 0;
};

Parts readParts(const QString& text) {
    const QStringList p = partsOf(text);
    if (p.size() == 1) {
        const QString& s = p[0];
        if (s.size() != 8 || !allDigits(s) || s != text) return {};
        return {true, s.left(2).toInt(), s.mid(2, 2).toInt(), s.mid(4).toInt()};
    }
    if (p.size() != 3 || !std::all_of(p.begin(), p.end(), allDigits)) return {};
    if (p[0].size() > 2 || p[1].size() > 2 || (p[2].size() != 2 && p[2].size() != 4)) return {};
    return {true, p[0].toInt(), p[1].toInt(), p[2].size() == 2 ? fullYear(p[2].toInt()) : p[2].toInt()};
}

// A pasted or dropped text that is a whole date, not a part of one.
bool wholeDate(const QString& text) { return partsOf(text).size() >= 3 || text.size() >= 8; }

// The part of the date (0 the day, 1 the month, 2 the year) in which position `pos` of `text`
// lies, as the reader splits the text: at runs of separators, or eight digits as two, two and
// four. A position just after a part's last digit lies in that part.
int partAt(const QString& text, int pos) {
    if (text.size() == 8 && allDigits(text)) return pos <= 2 ? 0 : pos <= 4 ? 1 : 2;
    int part = 0;
    for (int i = 0; i < pos && i < text.size(); ++i)
        if (isSeparator(text[i]) && i > 0 && !isSeparator(text[i - 1])) ++part;
    return std::min(part, 2);
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// `d` with one part stepped, held within that part's bounds as a date edit holds it.
QDate stepped(const QDate& d, int part, int steps) {
    int year = d.year(), month = d.month(), day = d.day();
    if (part == 0) day = std::clamp(day + steps, 1, d.daysInMonth());
    else if (part == 1) month = std::clamp(month + steps, 1, 12);
    else year += steps;
    day = std::min(day, QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

// The longest step of at most `steps` that keeps the date within [lowest, kHighest]: a year
// stepped past the earliest date stops at the last year that still holds the day and month,
// never at another day. `d` itself when no step fits.
QDate steppedWithin(const QDate& d, int part, int steps, const QDate& lowest) {
    for (int s = steps; s != 0; s += steps > 0 ? -1 : 1) {
        const QDate to = stepped(d, part, s);
        if (to.isValid() && to >= lowest && to <= kHighest) return to;
    }
    return d;
}

// The arrow of the calendar button.
QIcon calendarArrow() {
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QApplication::palette().color(QPalette::Text));
    QPainterPath path;
    path.moveTo(2, 4);
    path.lineTo(10, 4);
    path.lineTo(6, 9);
    path.closeSubpath();
    p.drawPath(path);
    return pm;
}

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

// The window of the command that `event` to `watched` may start; none when it starts none.
QWidget* commandWindow(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Shortcut:
        // An action's shortcut acts in the active window.
        return widget ? widget->window() : QApplication::activeWindow();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!qobject_cast<QAbstractButton*>(watched) || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return nullptr;
        return widget->window();
    case QEvent::KeyPress: {
        // Enter presses the button that has the focus, OK or a dialog's default button; Space
        // the button that has the focus.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
        const bool space = key == Qt::Key_Space && qobject_cast<QAbstractButton*>(watched);
        return widget && (enter || space) ? widget->window() : nullptr;
    }
    default:
        return nullptr;
    }
}
}  // namespace

bool commitTypedDates(QWidget* window) {
    if (!window) return true;
    const auto pickers = window->findChildren<DatePicker*>();
    for (DatePicker* p : pickers) {
        if (p->window() != window || !p->isTyping()) continue;
        if (p->commitTyped()) continue;
        if (window->isActiveWindow()) p->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool CommandsReadTyping::eventFilter(QObject* watched, QEvent* event) {
    QWidget* window = commandWindow(watched, event);
    if (!window) return false;
    if (isCancel(watched)) {
        // Leaving towards cancel reads nothing typed.
        if (event->type() == QEvent::Shortcut)
            if (DatePicker* p = typingPicker()) p->discardTyped();
        return false;
    }
    return !commitTypedDates(window);
}

DatePicker::DatePicker(QWidget* parent) : QLineEdit(parent), lowest_(1752, 9, 14) {
    QAction* arrow = addAction(calendarArrow(), QLineEdit::TrailingPosition);
    arrow->setObjectName(QStringLiteral("calendar"));
    connect(arrow, &QAction::triggered, this, &DatePicker::openCalendar);
    // Laid out as the date box the windows were drawn with: no wider than its date.
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::SpinBox));
    setDate(QDate(2000, 1, 1));
}

QSize DatePicker::sizeHint() const {
    // The date box the windows were drawn with, wider by what the picker takes beside its text
    // (its frame, margins and calendar arrow) beyond what the box takes beside its own (its
    // frame and small spin arrows): every window keeps its width and shows the whole date.
    if (sizeHint_.isEmpty()) {
        QDateEdit box;
        box.setFont(font());
        box.setDisplayFormat(kFormat);
        box.ensurePolished();
        const QSize boxHint = box.sizeHint();
        QStyleOptionSpinBox opt;
        opt.initFrom(&box);
        opt.rect = QRect(QPoint(), boxHint);
        opt.frame = true;
        opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                          QStyle::SC_SpinBoxDown;
        const int field = box.style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, &box).width();
        // A line edit's hint is the room of 17 "x" and what it takes beside its text.
        const auto beside = [](const QLineEdit& e) {
            return e.QLineEdit::sizeHint().width() - 17 * e.fontMetrics().horizontalAdvance(QLatin1Char('x'));
        };
        const QLineEdit* boxText = box.findChild<QLineEdit*>();
        const int boxBeside = boxHint.width() - field + (boxText ? beside(*boxText) : 0);
        sizeHint_ = QSize(boxHint.width() + std::max(0, beside(*this) - boxBeside), boxHint.height());
    }
    return sizeHint_;
}

QSize DatePicker::minimumSizeHint() const { return sizeHint(); }

void DatePicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) sizeHint_ = QSize();
    QLineEdit::changeEvent(event);
}

void DatePicker::makeOptional(const QDate& lowest) {
    optional_ = true;
    lowest_ = lowest;
    setDate(QDate());
}

QString DatePicker::shownText() const { return date_.isValid() ? date_.toString(kFormat) : QString(); }

void DatePicker::setDate(const QDate& d) {
    if (!d.isValid() && !optional_) return;
    const bool changed = d != date_;
    date_ = d;
    setText(shownText());
    if (changed) emit dateChanged(d);
}

bool DatePicker::isTyping() const { return text() != shownText(); }

void DatePicker::discardTyped() {
    if (isTyping()) setText(shownText());
}

bool DatePicker::commitTyped() { return !isTyping() || read(text()); }

QDate DatePicker::dateIn(const QString& text) const {
    const Parts p = readParts(text.trimmed());
    const QDate d(p.year, p.month, p.day);
    return p.readable && d.isValid() && d >= lowest_ && d <= kHighest ? d : QDate();
}

bool DatePicker::read(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() && optional_) {
        setDate(QDate());
        return true;
    }
    if (const QDate taken = dateIn(text); taken.isValid()) {
        setDate(taken);
        return true;
    }
    const Parts p = readParts(text);
    const QDate d(p.year, p.month, p.day);
    QString message;
    if (text.isEmpty()) {
        message = QStringLiteral("Data lipseste.");
    } else if (p.readable && d.isValid()) {
        message = QStringLiteral("Data ") + d.toString(kFormat) + QStringLiteral(" este inaintea primei date acceptate, ") +
                  lowest_.toString(kFormat) + QLatin1Char('.');
    } else {
        // A text of a date's shape is named as the date it makes, any other as it was typed, on
        // one line and cut short: the box the message comes in stays on the screen.
        QString named = p.readable ? twoDigits(p.day) + QLatin1Char('.') + twoDigits(p.month) + QLatin1Char('.') +
                                         QString::number(p.year).rightJustified(4, QLatin1Char('0'))
                                   : text.simplified();
        if (named.size() > kNamedLength) named = named.left(kNamedLength) + QStringLiteral("...");
        message = QStringLiteral("Data ") + named + QStringLiteral(" nu exista.");
    }
    // The date shown again, whole selected, so that the date typed anew replaces it.
    setText(shownText());
    selectAll();
    MsgBox(message + QStringLiteral(" Introduceti o data ca 10.11.2026."), OKOnly, Exclamation);
    return false;
}

void DatePicker::step(int steps) {
    if (isReadOnly()) return;
    // The whole date selected (as the focus convention leaves it) steps its first part, the day.
    const bool all = hasSelectedText() && selectedText() == text();
    int part = all ? 0 : partAt(text(), cursorPosition());
    if (!commitTyped()) return;
    if (date_.isValid()) {
        setDate(steppedWithin(date_, part, steps, lowest_));
    } else {
        // The first step of an empty picker gives today itself.
        setDate(appenv::today());
        part = 0;
    }
    // The part stepped stays selected, so that digits typed next replace it.
    const int start = part * 3;
    setSelection(start, part == 2 ? 4 : 2);
}

void DatePicker::pasteText(const QString& text) {
    if (isReadOnly()) return;
    const QString trimmed = text.trimmed();
    if (wholeDate(trimmed)) {
        selectAll();
        pasteInto(this, trimmed);
    } else {
        pasteInto(this, text);
    }
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    pressGaveFocus_ = false;
    windowBack_ = false;
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if ((key == Qt::Key_F4 && mods == Qt::NoModifier) || (key == Qt::Key_Down && mods == Qt::AltModifier)) {
        openCalendar();
        event->accept();
        return;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Up: step(1); event->accept(); return;
        case Qt::Key_Down: step(-1); event->accept(); return;
        case Qt::Key_PageUp: step(10); event->accept(); return;
        case Qt::Key_PageDown: step(-10); event->accept(); return;
        case Qt::Key_Escape:
            if (!isTyping()) break;
            discardTyped();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter reads the date first; the window's own use of Enter follows.
            if (!commitTyped()) {
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(mods & Qt::ControlModifier)) {
        // A letter, or a key with Alt that is no command, is no part of a date: it goes nowhere.
        const bool fits = std::all_of(text.begin(), text.end(), typable);
        if (!fits || (mods & (Qt::AltModifier | Qt::MetaModifier))) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    // Only the box that has the focus gets a wheel: ui::Application delivers no other.
    const int delta = event->angleDelta().y();
    if (isReadOnly() || delta == 0) {
        event->ignore();
        return;
    }
    step(delta > 0 ? 1 : -1);
    event->accept();
}

bool DatePicker::focusNextPrevChild(bool next) {
    // Tab while typing reads the date and leaves the picker, or stays when the date is refused.
    if (!commitTyped()) return true;
    return QLineEdit::focusNextPrevChild(next);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // The press being delivered gave the focus (the focus comes before the press).
    pressGaveFocus_ = reason == Qt::MouseFocusReason;
    // The window came back with the focus here: a click brings a window back before its press
    // arrives, or after a press that came while it was away and is still held.
    windowBack_ = reason == Qt::ActiveWindowFocusReason;
    const std::optional<QPoint> away = std::exchange(pressWhileAway_, std::nullopt);
    if (windowBack_ && away && selectPartAt(*away)) {
        partPressAt_ = away;
        windowBack_ = false;
    }
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    pressGaveFocus_ = false;
    windowBack_ = false;
    pressWhileAway_.reset();
    const Qt::FocusReason reason = event->reason();
    const bool forAMoment = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (!isTyping() || forAMoment) {
        // Another window, a menu or the calendar for a moment: the typing goes on afterwards.
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!window()->isVisible() || !isVisible() || isCancel(QApplication::focusWidget())) {
        // The window closing, or the clerk leaving towards Renunt: nothing typed is kept.
        discardTyped();
        QLineEdit::focusOutEvent(event);
        return;
    }
    const bool ok = commitTyped();
    QLineEdit::focusOutEvent(event);
    if (!ok) {
        if (reason == Qt::MouseFocusReason) new SwallowPress(window());
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
}

bool DatePicker::selectPartAt(const QPoint& at) {
    const QString t = text();
    const int pos = cursorPositionAt(at);
    int start = pos, end = pos;
    if (t.size() == 8 && allDigits(t)) {
        static constexpr int kBounds[] = {0, 2, 4, 8};
        const int part = partAt(t, pos);
        start = kBounds[part];
        end = kBounds[part + 1];
    } else {
        while (start > 0 && !isSeparator(t[start - 1])) --start;
        while (end < t.size() && !isSeparator(t[end])) ++end;
    }
    if (start == end) return false;
    setSelection(start, end - start);
    return true;
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    const bool gaveFocus = std::exchange(pressGaveFocus_, false);
    const bool broughtBack = std::exchange(windowBack_, false);
    pressWhileAway_.reset();
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // A click that brings the focus in, or the window back, selects the part clicked, so that
    // what is typed next replaces it; a click into the box that has the focus places the cursor.
    if ((gaveFocus || broughtBack) && selectPartAt(at)) partPressAt_ = at;
    else if (!window()->isActiveWindow()) pressWhileAway_ = at;
}

void DatePicker::mouseMoveEvent(QMouseEvent* event) {
    // The pointer moving before a press: the window was brought back some other way.
    if (event->buttons() == Qt::NoButton) windowBack_ = false;
    // The hand's tremble during that click keeps the part selected; a real drag selects.
    if (partPressAt_) {
        if ((event->position().toPoint() - *partPressAt_).manhattanLength() < QApplication::startDragDistance()) {
            event->accept();
            return;
        }
        partPressAt_.reset();
    }
    QLineEdit::mouseMoveEvent(event);
}

void DatePicker::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click selects the part under the pointer: the line edit would take the whole
    // date for one word.
    if (event->button() == Qt::LeftButton && selectPartAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void DatePicker::mouseReleaseEvent(QMouseEvent* event) {
    partPressAt_.reset();
    pressWhileAway_.reset();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // The selection's paste of X11.
        pasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

bool DatePicker::takesDrop(const QDropEvent* event) const {
    return !isReadOnly() && event->mimeData()->hasText() && dateIn(event->mimeData()->text()).isValid() &&
           (event->possibleActions() & Qt::CopyAction);
}

void DatePicker::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

// A text dragged from elsewhere is taken only as a copy, so the program it comes from keeps it,
// and only when the reader takes it as a date: a drop is never taken only to be refused.
void DatePicker::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == this) {
        QLineEdit::dragMoveEvent(event);
    } else if (takesDrop(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void DatePicker::dropEvent(QDropEvent* event) {
    if (event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!takesDrop(event)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    // A drop from another program comes while this window is not the active one; moving its
    // focus now would skip the leaving of the box that has it, and the reading of a date typed
    // there. So the focus moves only in the active window. Both the reading of what was dropped
    // and the focus move, whose leaving may refuse a date typed in another box, wait until the
    // drop is done: a message within it would hold the other program until it is answered.
    const bool active = window()->isActiveWindow();
    pasteText(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QMetaObject::invokeMethod(
        this,
        [this, active] {
            commitTyped();
            if (active && window()->isActiveWindow()) setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void DatePicker::contextMenuEvent(QContextMenuEvent* event) {
    // The line edit's own menu, whose Paste puts a whole date in place of the one shown.
    QPointer<QMenu> menu = createStandardContextMenu();
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        if (a->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
        a->disconnect();
        connect(a, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(event->globalPos());
    delete menu.data();
    event->accept();
}

void DatePicker::inputMethodEvent(QInputMethodEvent* event) {
    // An input method's finished text is typed as keys are: what no date holds goes nowhere.
    const QString commit = event->commitString();
    QString kept;
    for (const QChar c : commit)
        if (typable(c)) kept += c;
    // On one line as it comes: the box made so afterwards would lose its undo history.
    kept = oneLineText(kept);
    if (kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && popup_ && watched == popup_) {
        // However the calendar closes (Esc, a click outside, a day chosen, a digit), it is only
        // hidden: closing would destroy its window, and with it the keys still on their way to it.
        event->ignore();
        popup_->hide();
        return true;
    }
    if (event->type() == QEvent::KeyPress && popup_ && watched->isWidgetType() &&
        (watched == popup_ || qobject_cast<QAbstractItemView*>(watched)) && calendarKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QLineEdit::eventFilter(watched, event);
}

bool DatePicker::calendarKey(QKeyEvent* key) {
    const QString text = key->text();
    if (popup_->isVisible()) {
        // A digit in the calendar begins a date typed: the calendar closes, and the typing goes
        // into the box in place of the date shown, read as any typing is. Other keys move in it.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!plain || text.isEmpty() || !std::all_of(text.begin(), text.end(), isDigit)) return false;
        popup_->close();
        setFocus(Qt::PopupFocusReason);
        selectAll();
    }
    // Closed, the calendar still gets the keys typed while it was open, queued behind the one
    // that closed it: each goes to the box, in order.
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(this, &typed);
    return true;
}

QCalendarWidget* DatePicker::calendar() const {
    return popup_ && popup_->isVisible() ? popup_->findChild<QCalendarWidget*>() : nullptr;
}

void DatePicker::openCalendar() {
    if (isReadOnly() || !isEnabled() || (popup_ && popup_->isVisible())) return;
    // The calendar works on the picker's date: the picker takes the focus and reads what was
    // typed first, as any other reader does.
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    if (!hasFocus() || !commitTyped()) return;

    if (!popup_) {
        // Made once and kept with the picker, only hidden when it closes: keys still queued for
        // it then reach the box through it.
        auto* popup = new QFrame(this, Qt::Popup);
        popup->setObjectName(QStringLiteral("calendarPopup"));
        popup->setFrameShape(QFrame::Box);
        auto* cal = new QCalendarWidget(popup);
        cal->setObjectName(QStringLiteral("calendar"));
        cal->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
        cal->setFirstDayOfWeek(Qt::Monday);
        cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Its own date editor would read digits its own way, from today's month: a date typed
        // while the calendar is open goes into the box instead.
        cal->setDateEditEnabled(false);
        popup->installEventFilter(this);
        if (auto* days = cal->findChild<QAbstractItemView*>()) days->installEventFilter(this);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(cal);
        // A day chosen (a click, Enter) sets the date; Esc or a click outside closes it unchanged.
        const auto choose = [this, popup](const QDate& d) {
            popup->close();
            setDate(d);
            setFocus(Qt::PopupFocusReason);
        };
        connect(cal, &QCalendarWidget::clicked, this, choose);
        connect(cal, &QCalendarWidget::activated, this, choose);
        popup_ = popup;
    }
    QWidget* popup = popup_;
    QCalendarWidget* cal = popup->findChild<QCalendarWidget*>();
    const QDate shown = date_.isValid() ? date_ : appenv::today();
    cal->setDateRange(lowest_, kHighest);
    cal->setSelectedDate(shown);
    cal->setCurrentPage(shown.year(), shown.month());

    popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        if (at.y() + popup->height() > room.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    cal->setFocus(Qt::PopupFocusReason);
}

}  // namespace ui
