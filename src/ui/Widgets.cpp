#include "ui/Widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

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
}  // namespace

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

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool point = text == QLatin1String(".") || (event->key() == Qt::Key_Comma && (event->modifiers() & Qt::KeypadModifier));
    const bool digit = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    const int movedOnTo = std::exchange(movedOnTo_, -1);
    if ((digit || point) && !isReadOnly()) {
        QLineEdit* edit = lineEdit();
        // The whole date selected (the focus has just arrived): the day comes first.
        if (edit->hasSelectedText() && edit->selectedText() == edit->text()) setSelectedSection(sectionAt(0));
    }
    if (point) {
        event->accept();
        if (isReadOnly()) return;
        const int index = currentSectionIndex();
        // A full part has already moved on: this point is the one typed after it.
        if (index == movedOnTo || index + 1 >= sectionCount()) return;
        setSelectedSection(sectionAt(index + 1));
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    if (digit && currentSectionIndex() > before) movedOnTo_ = currentSectionIndex();
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    movedOnTo_ = -1;
    QDateEdit::focusInEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    movedOnTo_ = -1;
    QDateEdit::mousePressEvent(event);
}

QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel, QWidget* panel, ButtonsAt at) {
    auto* row = panel ? new QHBoxLayout(panel) : new QHBoxLayout;
    if (at == ButtonsAt::Right) row->addStretch();
    row->addWidget(ok);
    if (at == ButtonsAt::Apart) row->addStretch();
    row->addWidget(cancel);
    return row;
}

int tw(double twips) { return int(std::lround(twips / 15.0)); }

QFont formFont(qreal pointSize, bool bold) {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace ui
