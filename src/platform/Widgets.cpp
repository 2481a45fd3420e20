#include "platform/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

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

QFont formFont(qreal pointSize, bool bold) {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace ui
