#include "mainwindow/frmMain.h"

#include "platform/Ui.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ui::programTitle());
    resize(1024, 700);
}
