#include "core/Startup.h"
#include "mainwindow/frmMain.h"
#include "platform/Guard.h"

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Tichete248"));
    frmMain* mainWindow = nullptr;
    Main(app.arguments().mid(1), [&] {
        mainWindow = new frmMain;
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        // The window loads before it appears, so the load's questions come first.
        mainWindow->Form_Load();
        mainWindow->show();
    });
    return app.exec();
}
