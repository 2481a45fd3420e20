#include "ui/Widgets.h"

#include "ui/DatePicker.h"

#include "platform/RegularFile.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QValidator>

#include <cmath>
#include <utility>

namespace ui {

namespace {
// Enter on a button that has the focus presses that button, as on Windows; Enter in a field
// is left to the dialog's own convention, so buttons take no part in it otherwise.
class EnterPresses : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto* b = qobject_cast<QPushButton*>(watched);
        if (!b || !b->isEnabled()) return false;
        b->click();
        return true;
    }
};

// Grouping blanks, no-break spaces and zero-width marks that a copied number often carries:
// no part of what the clerk meant.
bool invisible(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Format || c.category() == QChar::Other_Control;
}

bool lineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// The whole text on one line: each line break a blank, a run of them (a CR LF) one blank.
void keepOneLine(QString& input, int& pos) {
    QString kept;
    int cursor = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!lineBreak(input[i])) {
            kept += input[i];
        } else if (i > 0 && lineBreak(input[i - 1])) {
            if (i < pos) --cursor;
        } else {
            kept += QLatin1Char(' ');
        }
    }
    input = kept;
    pos = cursor;
}

class CharFilter : public ArrivalFilter {
public:
    CharFilter(QLineEdit* box, const QString& accepted, int maxLength)
        : ArrivalFilter(box), accepted_(accepted), maxLength_(maxLength) {}

protected:
    // What arrived, without its blanks and invisible characters, must be characters the box
    // accepts and fit in the length.
    bool admit(QString& input, int& pos) const override {
        const auto [head, tail] = textChange(before_, input);
        const QString arrived = input.mid(head, input.size() - head - tail);
        if (arrived.isEmpty()) return true;  // only removed
        QString kept;
        int cursor = pos;
        for (qsizetype i = 0; i < arrived.size(); ++i) {
            if (invisible(arrived[i])) {
                if (head + i < pos) --cursor;
            } else if (accepted_.contains(arrived[i])) {
                kept += arrived[i];
            } else {
                return false;
            }
        }
        const QString result = input.left(head) + kept + input.right(tail);
        if (kept.isEmpty() || result.size() > maxLength_) return false;
        input = result;
        pos = cursor;
        return true;
    }

private:
    QString accepted_;
    int maxLength_;
};

// Ends the step of the box's undo history under way, as a paste does before and after itself:
// the line edit begins a new step once its cursor has moved. Typing over a selection begins one
// of its own.
void endUndoStep(QLineEdit* box) {
    if (box->hasSelectedText()) return;
    const int at = box->cursorPosition();
    const int away = at > 0 ? at - 1 : at + 1;
    if (away > box->text().size()) return;  // an empty box: no typing before to keep apart
    box->setCursorPosition(away);
    box->setCursorPosition(at);
}

// The characters of the box that what arrives takes the place of: its selection, else none at
// its cursor.
std::pair<qsizetype, qsizetype> replacedPart(const QLineEdit* box) {
    if (!box->hasSelectedText()) return {box->cursorPosition(), box->cursorPosition()};
    const qsizetype from = box->selectionStart();
    return {from, from + box->selectedText().size()};
}

// What arrived in place of the characters `from` to `to` of `before`, when `after` leaves the
// rest of it as it was; nothing when it changed more (a line break the box held before).
std::optional<QString> arrivedPart(const QString& before, const QString& after, qsizetype from, qsizetype to) {
    const qsizetype kept = before.size() - to;
    if (after.size() < from + kept || !after.startsWith(QStringView(before).left(from)) ||
        !after.endsWith(QStringView(before).mid(to)))
        return std::nullopt;
    return after.mid(from, after.size() - from - kept);
}

// The line rule alone, for a box that judges nothing else.
class LineFilter : public ArrivalFilter {
public:
    using ArrivalFilter::ArrivalFilter;

protected:
    bool admit(QString&, int&) const override { return true; }
};

}  // namespace

ArrivalFilter::ArrivalFilter(QLineEdit* box) : QValidator(box), box_(box), before_(box->text()) {
    held_.insert(before_);
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!box_->isUndoAvailable()) held_.clear();
        held_.insert(text);
        before_ = text;
    });
    // A date picker takes every paste, drop and input method's text its own way, through pasteInto.
    if (qobject_cast<DatePicker*>(box)) return;
    box->installEventFilter(this);
    // A list box hands the keys and the input method's text it gets to its line edit directly.
    if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget()); combo && combo->lineEdit() == box)
        combo->installEventFilter(this);
}

std::optional<QString> ArrivalFilter::arrival(const QString& text, qsizetype from, qsizetype to) const {
    QString input = box_->text().replace(from, to - from, text);
    int pos = int(from + text.size());
    if (!admit(input, pos)) return std::nullopt;
    keepOneLine(input, pos);
    return input;
}

bool ArrivalFilter::eventFilter(QObject* watched, QEvent* event) {
    if (box_->isReadOnly()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste)) {
            // A character the filter takes otherwise than typed (a capital for a small letter)
            // goes in as typed would, keeping the undo history that a changed text loses.
            const QString typed = key->text();
            if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            const auto [from, to] = replacedPart(box_);
            const std::optional<QString> taken = arrival(typed, from, to);
            // A box that held a line break changes beyond the key: left to the filter as before.
            const std::optional<QString> arrived = taken ? arrivedPart(box_->text(), *taken, from, to) : std::nullopt;
            if (!arrived || *arrived == typed) return false;
            pasteInto(box_, typed);
            key->accept();
            return true;
        }
        // Ctrl+Shift+Insert pastes the selection where the keyboard's scheme makes it a paste.
        const bool selection = key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteInto(box_, QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
        key->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (watched != box_ || mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
        // The selection's paste of X11.
        box_->deselect();
        pasteInto(box_, clipboard->text(QClipboard::Selection));
        mouse->accept();
        return true;
    }
    case QEvent::ContextMenu: {
        // A list box keeps its line edit's menu off, and opens it itself.
        if (static_cast<QWidget*>(watched)->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        // The line edit's own menu, whose Paste goes through pasteInto.
        QMenu* menu = box_->createStandardContextMenu();
        for (QAction* paste : menu->actions()) {
            if (paste->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
            disconnect(paste, nullptr, box_, nullptr);
            connect(paste, &QAction::triggered, box_, [box = box_] { pasteInto(box, QGuiApplication::clipboard()->text()); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        event->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (watched != box_ || drop->source() == box_ || !drop->mimeData()->hasText()) return false;
        const QString text = drop->mimeData()->text();
        const qsizetype at = box_->cursorPositionAt(drop->position().toPoint());
        const std::optional<QString> after = arrival(text, at, at);
        if (!after) {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            return true;
        }
        const std::optional<QString> taken = arrivedPart(box_->text(), *after, at, at);
        if (!taken || *taken == text) return false;
        // The line edit's own drop, of the text as the box takes it.
        QMimeData mime;
        mime.setText(*taken);
        QDropEvent again(drop->position(), drop->possibleActions(), &mime, drop->buttons(), drop->modifiers());
        again.setDropAction(drop->dropAction());
        endUndoStep(box_);
        QCoreApplication::sendEvent(box_, &again);
        endUndoStep(box_);
        drop->setDropAction(again.dropAction());
        drop->setAccepted(again.isAccepted());
        return true;
    }
    case QEvent::InputMethod: {
        auto* ime = static_cast<QInputMethodEvent*>(event);
        const bool wasComposing = std::exchange(composing_, !ime->preeditString().isEmpty());
        const QString text = ime->commitString();
        if (text.isEmpty()) return false;
        auto [from, to] = replacedPart(box_);
        if (ime->replacementLength() > 0 && from == to) {
            from = qBound(qsizetype(0), from + ime->replacementStart(), box_->text().size());
            to = qMin(from + ime->replacementLength(), box_->text().size());
        }
        const std::optional<QString> after = arrival(text, from, to);
        if (!after) return false;  // refused by validate(), the box keeping what it had
        const std::optional<QString> taken = arrivedPart(box_->text(), *after, from, to);
        if (!taken || *taken == text) return false;
        QInputMethodEvent again(ime->preeditString(), ime->attributes());
        again.setCommitString(*taken, ime->replacementStart(), ime->replacementLength());
        // Moving the cursor would finish an unfinished text of the input method.
        if (!wasComposing) endUndoStep(box_);
        QCoreApplication::sendEvent(watched, &again);
        if (!composing_) endUndoStep(box_);
        ime->accept();
        return true;
    }
    default:
        return false;
    }
}

QValidator::State ArrivalFilter::validate(QString& input, int& pos) const {
    // Set by code, or back to a text the box held (undo, redo): nothing new arrived.
    if (!box_->isUndoAvailable() || held_.contains(input)) return Acceptable;
    if (!admit(input, pos)) return Invalid;
    keepOneLine(input, pos);
    return Acceptable;
}

bool OneLineBoxes::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Shown first, or reached by the clerk without having been shown.
    case QEvent::Polish:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
        break;
    default:
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && !box->validator() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget())) oneLine(box);
    return false;
}

TextChange textChange(const QString& before, const QString& after) {
    const qsizetype common = qMin(after.size(), before.size());
    TextChange c;
    while (c.head < common && after[c.head] == before[c.head]) ++c.head;
    while (c.tail < common - c.head && after[after.size() - 1 - c.tail] == before[before.size() - 1 - c.tail]) ++c.tail;
    return c;
}

void acceptOnly(QLineEdit* box, const QString& accepted, int maxLength) {
    box->setValidator(new CharFilter(box, accepted, maxLength));
}

void acceptAmount(QLineEdit* box, int maxLength) { acceptOnly(box, QStringLiteral("0123456789.,"), maxLength); }

void oneLine(QLineEdit* box) { box->setValidator(new LineFilter(box)); }

void pasteInto(QLineEdit* box, const QString& text) {
    if (box->isReadOnly() || (text.isEmpty() && !box->hasSelectedText())) return;
    const auto [from, to] = replacedPart(box);
    const QString before = box->text();
    QString after = before;
    after.replace(from, to - from, text);
    if (const auto* filter = dynamic_cast<const ArrivalFilter*>(box->validator())) {
        const std::optional<QString> taken = filter->arrival(text, from, to);
        if (!taken) return;
        after = *taken;
    }
    // Typed over the part that changes, the part that arrived in it: the line edit's own editing,
    // which its undo takes back in one step, with the cursor after what arrived.
    auto [head, tail] = textChange(before, after);
    head = qMin(head, from);
    tail = after == before ? before.size() - to : qMin(tail, before.size() - to);
    box->setSelection(int(head), int(before.size() - tail - head));
    endUndoStep(box);
    box->insert(after.mid(head, after.size() - head - tail));
    endUndoStep(box);
}

QString oneLineText(QString text) {
    int pos = 0;
    keepOneLine(text, pos);
    return text;
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text, const QString& tooltip) {
    static EnterPresses enterPresses;
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    if (!tooltip.isEmpty()) b->setToolTip(tooltip);
    b->setAutoDefault(false);
    b->installEventFilter(&enterPresses);
    return b;
}

QPushButton* makeCancelButton(QWidget* parent) {
    return makeButton(parent, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"),
                      QStringLiteral("ESC sau ALT-R: Inchide fereastra"));
}

QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel, QWidget* panel, ButtonsAt at) {
    auto* row = panel ? new QHBoxLayout(panel) : new QHBoxLayout;
    if (at == ButtonsAt::Right) row->addStretch();
    row->addWidget(ok);
    if (at == ButtonsAt::Apart) row->addStretch();
    row->addWidget(cancel);
    return row;
}

bool wheelReaches(const QObject* receiver) {
    if (!receiver->isWidgetType()) return true;
    for (auto* w = static_cast<const QWidget*>(receiver); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!qobject_cast<const DatePicker*>(w) && !qobject_cast<const QAbstractSpinBox*>(w) &&
            !qobject_cast<const QComboBox*>(w))
            continue;
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    }
    return true;
}

bool itemNamed(const QString& itemText, const QString& text) {
    const QString named = text.trimmed();
    return !named.isEmpty() && itemText.trimmed().compare(named, Qt::CaseInsensitive) == 0;
}

// An item that is exactly the text, then one the text names as the box shows it; `current` first
// at each step.
int rowNamed(int count, const std::function<QString(int)>& item, const QString& text, int current) {
    const auto first = [&](const auto& names) {
        if (current >= 0 && current < count && names(item(current))) return current;
        for (int r = 0; r < count; ++r)
            if (names(item(r))) return r;
        return -1;
    };
    if (text.trimmed().isEmpty()) return -1;
    const int exact = first([&](const QString& itemText) { return itemText == text; });
    return exact >= 0 ? exact : first([&](const QString& itemText) { return itemNamed(itemText, text); });
}

int rowNamed(const QComboBox* box, const QString& text) {
    return rowNamed(box->count(), [box](int r) { return box->itemText(r); }, text, -1);
}

int shownRow(const QComboBox* box) {
    return rowNamed(box->count(), [box](int r) { return box->itemText(r); }, box->currentText(), box->currentIndex());
}

int tw(double twips) { return int(std::lround(twips / 15.0)); }

QFont formFont(qreal pointSize, bool bold) {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QImage picture(const QString& path) {
    // The pictures are a few KB; none comes near this.
    constexpr qint64 kPictureCap = 8 << 20;
    QByteArray bytes;
    if (regularfile::readWhole(path, kPictureCap, bytes) != regularfile::Read::Done) return {};
    return QImage::fromData(bytes);
}

}  // namespace ui
