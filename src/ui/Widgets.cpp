#include "ui/Widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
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

class CharFilter : public QValidator {
public:
    CharFilter(const QString& accepted, QObject* parent) : QValidator(parent), accepted_(accepted) {}
    State validate(QString& input, int& pos) const override {
        QString kept;
        int cursor = pos;
        for (int i = 0; i < int(input.size()); ++i) {
            if (accepted_.contains(input.at(i))) kept += input.at(i);
            else if (i < pos) --cursor;
        }
        input = kept;
        pos = cursor;
        return Acceptable;
    }

private:
    QString accepted_;
};
}  // namespace

void acceptOnly(QLineEdit* box, const QString& accepted) { box->setValidator(new CharFilter(accepted, box)); }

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

int tw(double twips) { return int(std::lround(twips / 15.0)); }

QFont formFont(qreal pointSize, bool bold) {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace ui
