/*
 * A fixed-size, read-only window on a white background. Form_Load fills it with the update log
 * text fetched from the update server.
 */
#include "core/frmUpdateLog.h"

#include "core/Update.h"
#include "platform/Http.h"
#include "ui/Widgets.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

frmUpdateLog::frmUpdateLog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUpdateLog"));
    setWindowTitle(QStringLiteral("Istoric actualizari"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // Without auto-fill, the white Window colour set in the palette would not be painted behind
    // the text box.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Txt = new QPlainTextEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setReadOnly(true);
    Txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(11.25);
    Txt->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Txt);
    setFixedSize(ui::tw(9000), ui::tw(6000));
}

void frmUpdateLog::Form_Load() {
    // With no update channel set, nothing is fetched and the box stays empty.
    if (!update::ChannelSet()) return;
    // The server's text goes in as it came; the status is not looked at.
    Txt->setPlainText(update::Fetch(update::LogUrl(), update::Download::Text).text());
}
