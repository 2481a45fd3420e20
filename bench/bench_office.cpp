// Our office process: from nothing to a desktop that answers, and one template opened, filled
// with one block and stored, on the converted report templates.
#include <benchmark/benchmark.h>

#include "office/Office.h"
#include "platform/AppEnv.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Turns the span between two steady-clock points into seconds as a double, the unit that
// SetIterationTime takes under UseManualTime.
double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_OfficeStart(benchmark::State& state) {
    // Stops any running office first, so the first timed start also begins from nothing.
    office::stop();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        office::start();
        state.SetIterationTime(seconds(t0, Clock::now()));
        // Stopping is kept out of the timing, and it leaves the office down so the next
        // iteration's start is again a cold one.
        state.PauseTiming();
        office::stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OfficeStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OfficeStop(benchmark::State& state) {
    // Each iteration starts the office untimed and times only its stop.
    for (auto _ : state) {
        office::start();
        const auto t0 = Clock::now();
        office::stop();
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
}
BENCHMARK(BM_OfficeStop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A running office: load a template, write `rows` rows of 8 cells in one block, store, close.
void BM_FillTemplateBlock(benchmark::State& state) {
    // The temporary folder and the copy inside it are removed when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Anexa2.ods"));
    office::start();
    QList<QVariantList> block;
    // The block is built once, outside the timing: state.range(0) rows of 8 cells each, the last
    // cell empty, so 500 rows with Arg(500).
    for (int r = 0; r < state.range(0); ++r)
        block << QVariantList{QString::number(r + 1), QStringLiteral("Nume"), QStringLiteral("Prenume"),
                              QStringLiteral("5150101123456"), QStringLiteral("Parinte"), QStringLiteral("Prenume"),
                              QStringLiteral("2800101123456"), QString()};
    for (auto _ : state) {
        // QFile::copy does not overwrite an existing file, so the copy filled in the previous
        // iteration is removed first and each load gets a fresh template.
        QFile::remove(path);
        QFile::copy(QStringLiteral(ZV_TEMPLATES_DIR "/Anexa2.ods"), path);
        const auto t0 = Clock::now();
        office::Document doc = office::Document::load(path);
        office::Sheet sheet = doc.sheet(0);
        // The row count comes from the block, so the inserted rows always match the rows written.
        sheet.insertRows(12, int(block.size()));
        sheet.setDataArray(0, 11, block);
        doc.store();
        doc.close();
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
}
BENCHMARK(BM_FillTemplateBlock)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object exists, so Qt reads it and the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    appenv::Application<QApplication> app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // BM_FillTemplateBlock leaves the office running, so it is stopped once after all the
    // benchmarks.
    office::stop();
    return 0;
}
