// Time from program start to the main window shown, on the generated office database.
#include "BenchEnv.h"

#include "mainwindow/frmMain.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTreeWidget>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// In-process, as an office starts it every day: the folder already holds the settings file
// and the one-time copy of the database that the first start makes.
void BM_StartToMainWindow(benchmark::State& state) {
    auto env = benchenv::officeFolder();
    frmMain* w = benchenv::startProgram();
    benchenv::stopProgram(w);
    benchenv::takeMessages();
    int rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w = benchenv::startProgram();
        state.SetIterationTime(seconds(t0, Clock::now()));
        rows = w->lvwCereri->topLevelItemCount();
        benchenv::stopProgram(w);
        const QString shown = benchenv::takeMessages();
        if (!shown.isEmpty()) state.SkipWithError(qPrintable("message shown at start: " + shown));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// In-process, the very first start in a folder: it also copies the database aside and writes
// the settings file's defaults.
void BM_StartToMainWindow_FirstRun(benchmark::State& state) {
    for (auto _ : state) {
        auto env = benchenv::officeFolder();
        const auto t0 = Clock::now();
        frmMain* w = benchenv::startProgram();
        state.SetIterationTime(seconds(t0, Clock::now()));
        benchenv::stopProgram(w);
        benchenv::takeMessages();
    }
}
BENCHMARK(BM_StartToMainWindow_FirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A new process each time: loading the libraries, the application object, the platform
// plug-in and fonts, then the same start-up. startup_probe is main.cpp plus the report of
// when the window is shown; the program itself has no such report.
struct ProbeRun {
    double toMain = 0, toShown = 0;
    QString messages;
};

ProbeRun runProbe(const QString& folder) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    const long long t0 =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    p.start(QStringLiteral(ZV_STARTUP_PROBE), {folder});
    if (!p.waitForFinished(120000)) throw std::runtime_error("startup_probe did not finish");
    ProbeRun r;
    long long mainAt = 0, shownAt = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("main ")) mainAt = line.mid(5).toLongLong();
        else if (line.startsWith("shown ")) shownAt = line.mid(6).toLongLong();
        else if (line.startsWith("message ")) r.messages += QString::fromUtf8(line.mid(8)) + QChar('\n');
    }
    if (!shownAt)
        throw std::runtime_error("startup_probe did not show the main window: " +
                                 p.readAllStandardError().toStdString());
    r.toMain = double(mainAt - t0) / 1e9;
    r.toShown = double(shownAt - t0) / 1e9;
    return r;
}

void BM_ProcessStartToMainWindow(benchmark::State& state) {
    auto env = benchenv::officeFolder();
    try {
        runProbe(env->dir());  // the first start in the folder, and the files into the page cache
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    double toMain = 0;
    for (auto _ : state) {
        const ProbeRun r = runProbe(env->dir());
        state.SetIterationTime(r.toShown);
        toMain += r.toMain;
        if (!r.messages.isEmpty()) state.SkipWithError(qPrintable("message shown at start: " + r.messages));
    }
    state.counters["to_main_ms"] = benchmark::Counter(toMain * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
