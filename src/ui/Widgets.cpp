#include "ui/Widgets.h"

#include "ui/DatePicker.h"

#include "platform/RegularFile.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QValidator>

#include <cmath>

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
        : ArrivalFilter(box), accepted_(accepted), maxLength_(maxLength) {
        box->installEventFilter(this);
    }

protected:
    // A drop the box refuses is declined, so that the box it was dragged from keeps its text.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::Drop) return false;
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == box_ || !drop->mimeData()->hasText()) return false;
        const qsizetype at = box_->cursorPositionAt(drop->position().toPoint());
        QString text = before_.left(at) + drop->mimeData()->text() + before_.mid(at);
        int pos = int(text.size());
        if (admit(text, pos)) return false;
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }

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

namespace {
// The row `text` names, `current` first at each step: an item that is exactly the text, then one
// the text names as the box shows it.
int rowNamed(const QComboBox* box, const QString& text, int current) {
    const auto first = [&](const auto& names) {
        if (current >= 0 && current < box->count() && names(box->itemText(current))) return current;
        for (int r = 0; r < box->count(); ++r)
            if (names(box->itemText(r))) return r;
        return -1;
    };
    if (text.trimmed().isEmpty()) return -1;
    const int exact = first([&](const QString& item) { return item == text; });
    return exact >= 0 ? exact : first([&](const QString& item) { return itemNamed(item, text); });
}
}  // namespace

int rowNamed(const QComboBox* box, const QString& text) { return rowNamed(box, text, -1); }

int shownRow(const QComboBox* box) { return rowNamed(box, box->currentText(), box->currentIndex()); }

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
