#pragma once
#include <QString>

class QPushButton;
class QWidget;

namespace ui {
// A push button named for tests and screenshots; Enter in a field never presses it by default.
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text, const QString& tooltip = QString());
}  // namespace ui
