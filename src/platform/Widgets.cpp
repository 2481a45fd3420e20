#include "platform/Widgets.h"

#include <QPushButton>

namespace ui {
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text, const QString& tooltip) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    if (!tooltip.isEmpty()) b->setToolTip(tooltip);
    b->setAutoDefault(false);
    return b;
}
}  // namespace ui
