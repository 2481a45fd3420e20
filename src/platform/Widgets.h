#pragma once
#include <QFont>
#include <QString>

class QPushButton;
class QWidget;

namespace ui {
// A push button named for tests and screenshots; Enter in a field never presses it by default.
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text, const QString& tooltip = QString());
// "&Renunt <ESC>" (cmdCancel), the dialogs' button that closes without storing.
QPushButton* makeCancelButton(QWidget* parent);
// The forms' "MS Sans Serif" at another size or weight. That font is not on this system, and
// its stand-in would be a wider one: the application font's family is its metric twin.
QFont formFont(qreal pointSize, bool bold);
}  // namespace ui
