#pragma once
// The strips that the register windows (kindergartens, streets) and the persons list build
// alike: the title at the top, the row of buttons at the bottom.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

struct TitleStrip {
    QWidget* strip;   // picSus
    QLabel* image;    // imgInfo, left empty
    QLabel* title;    // lblInfo
};
// The strip across the top of `window`: an empty picture at its left and `title` beside it,
// large, bold and dark blue.
TitleStrip makeTitleStrip(QWidget* window, const QString& title);

// A button of the bottom strip, at `leftTwips` from its left and `widthTwips` wide.
QPushButton* makeStripButton(QWidget* strip, const char* name, const QString& text, const QString& tip, int leftTwips,
                             int widthTwips);
