/*
 * Runs the benchmarks under an offscreen Qt application and gives them shared pieces: a database
 * generated once per process, a temporary program folder holding a copy of it, and the program
 * started on that folder. generatedDatabase feeds officeFolder. startProgram and stopProgram
 * bracket each main window and reset the globals around it. Clean-ups registered with atEnd run
 * after the last benchmark, newest first, before the application is destroyed.
 */
#include "BenchEnv.h"

#include "GenerateDb.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "mainwindow/frmMain.h"
#include "platform/AppEnv.h"
#include "ui/Guard.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace benchenv {

namespace {
// A function-local static, so the list exists on first use, whichever benchmark registers first.
std::vector<std::function<void()>>& cleanups() {
    static std::vector<std::function<void()>> c;
    return c;
}
}  // namespace

int runBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;  // the benchmark options are not Qt's
    ui::Application app(qtArgc, argv);  // the program's own, with its font
    app.setApplicationName(QStringLiteral("Tichete248"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Clean-ups run newest first.
    for (auto it = cleanups().rbegin(); it != cleanups().rend(); ++it) (*it)();
    cleanups().clear();
    return 0;
}

void atEnd(std::function<void()> cleanup) { cleanups().push_back(std::move(cleanup)); }

const QString& generatedDatabase() {
    static QTemporaryDir dir;
    // Runs once. If generation throws, the static stays uninitialised and the next call tries
    // again in the same folder.
    static const QString path = [] {
        if (!dir.isValid()) throw std::runtime_error("no temporary folder");
        const QString p = dir.filePath(QStringLiteral("Zarvel.mdb"));
        QElapsedTimer t;
        t.start();
        const benchdb::Summary s = benchdb::generateDatabase(p);
        std::fprintf(stderr, "generated database: %s in %lld ms\n", qPrintable(s.toString()), t.elapsed());
        return p;
    }();
    return path;
}

std::unique_ptr<TestEnv> officeFolder() {
    const QString source = generatedDatabase();
    auto env = std::make_unique<TestEnv>(false);
    const QString target = env->path(QStringLiteral("Zarvel.mdb"));
    // QFile::copy does not overwrite, so a leftover file would make the copy fail.
    QFile::remove(target);
    if (!QFile::copy(source, target)) throw std::runtime_error("cannot copy the generated database");
    // The copy may carry the source's permissions; owner read and write keep it writable.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    // Start-up reads the real clock, as the program does.
    env->useRealClock();
    return env;
}

frmMain* startProgram() {
    TestEnv::resetGlobals();
    frmMain* w = nullptr;
    try {
        Main({}, [&] {
            w = new frmMain;
            w->Form_Load();  // as main() does: the load's failures end the program
            w->show();
            QCoreApplication::processEvents();
        });
    } catch (const appenv::ProgramEnded& e) {
        // w is null if the throw came before construction, and deleting null does nothing.
        delete w;
        throw std::runtime_error(QStringLiteral("the program ended (%1) at start: %2")
                                     .arg(e.code)
                                     .arg(takeMessages())
                                     .toStdString());
    }
    // Main may return without running the callback, which leaves w null.
    if (!w) throw std::runtime_error("no main window");
    return w;
}

void stopProgram(frmMain*& w) {
    delete w;
    w = nullptr;
    TestEnv::resetGlobals();
    QCoreApplication::processEvents();
}

QString takeMessages() {
    const QString texts = ui::testing::shownTexts().join(QChar('\n'));
    ui::testing::clearShown();
    return texts;
}

frmMain* startQuietly() {
    frmMain* m = startProgram();
    m->TimerMSG_UPD->stop();
    return m;
}

}  // namespace benchenv
