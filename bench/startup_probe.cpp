// The program's main() started on a given program folder, reporting the monotonic clock when
// main() is entered and when the main window has been shown, then quitting. A parent process
// that read the same clock before starting it gets the time from process start to the window.
#include "core/Startup.h"
#include "mainwindow/frmMain.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "ui/Guard.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {
long long monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

int main(int argc, char** argv) {
    const long long entered = monotonicNs();
    ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Tichete248"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe <program folder>\n");
        return 2;
    }
    const auto folder = appenv::testing::useProgramFolder(QString::fromLocal8Bit(argv[1]));
    // Nobody is there to close a message box; any that shows is reported instead.
    const auto answers = ui::testing::install();
    frmMain* mainWindow = nullptr;
    Main(app.arguments().mid(2), [&] {
        mainWindow = new frmMain;
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        mainWindow->Form_Load();
        mainWindow->show();
        QCoreApplication::processEvents();
        std::printf("main %lld\nshown %lld\n", entered, monotonicNs());
    });
    for (const QString& text : ui::testing::shownTexts()) std::printf("message %s\n", qPrintable(text.simplified()));
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
