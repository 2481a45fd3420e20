#include "core/Startup.h"
#include "mainwindow/frmMain.h"
#include "members/MembruInstall.h"
#include "platform/AppEnv.h"
#include "ui/Guard.h"

#include <memory>

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Tichete248"));
    const auto memberEditor = members::InstallEditor();
    Main(app.arguments().mid(1), [] {
        // A load that fails takes its half-built window with it; start-up shows the error.
        auto mainWindow = std::make_unique<frmMain>();
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        // The window loads before it appears, so the load's questions come first.
        mainWindow->Form_Load();
        mainWindow->show();
        mainWindow.release();  // deleted when closed
    });
    return app.exec();
}
