#include "refdata/RegisterStrips.h"

#include "ui/Widgets.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

TitleStrip makeTitleStrip(QWidget* window, const QString& title) {
    TitleStrip t;
    t.strip = new QWidget(window);
    t.strip->setObjectName(QStringLiteral("picSus"));
    t.strip->setFixedHeight(ui::tw(735));
    t.image = new QLabel(t.strip);
    t.image->setObjectName(QStringLiteral("imgInfo"));
    t.image->setGeometry(ui::tw(60), ui::tw(60), ui::tw(615), ui::tw(615));
    t.title = new QLabel(title, t.strip);
    t.title->setObjectName(QStringLiteral("lblInfo"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    t.title->setFont(font);
    QPalette dark = t.title->palette();
    dark.setColor(QPalette::WindowText, QColor(0, 0, 0x40));
    t.title->setPalette(dark);
    t.title->move(ui::tw(840), ui::tw(180));
    t.title->adjustSize();
    return t;
}

QPushButton* makeStripButton(QWidget* strip, const char* name, const QString& text, const QString& tip, int leftTwips,
                             int widthTwips) {
    QPushButton* b = ui::makeButton(strip, QString::fromLatin1(name), text, tip);
    b->setGeometry(ui::tw(leftTwips), ui::tw(82), ui::tw(widthTwips), ui::tw(405));
    return b;
}
