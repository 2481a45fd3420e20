// The printed request form on the generated office database: the five filled pages of a
// request drawn into a PDF through the printer's surface (goal under 100 ms), and one page
// switch of the preview window (goal under 30 ms).
#include "BenchEnv.h"

#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "printform/PageDrivers.h"
#include "printform/PreviewBox.h"
#include "printform/PrintJob.h"
#include "printform/PrinterSurface.h"
#include "printform/frmPrint.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The program started once; the request printed is the current request with most members.
struct Office {
    ~Office() { benchenv::stopProgram(w); }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* w = benchenv::startQuietly();
    int cerere = int(BazaDate
                         ->scalar(QStringLiteral("SELECT cm.CerereID FROM CereriMembrii cm JOIN Cereri c ON c.CerereID = "
                                                 "cm.CerereID WHERE c.DataStop IS NULL GROUP BY cm.CerereID "
                                                 "ORDER BY COUNT(*) DESC, cm.CerereID LIMIT 1"))
                         .toLongLong());
    int members = int(BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = ?"), {cerere})
                          .toLongLong());
};

Office& office() { return benchenv::once<Office>(); }

void BM_FilledRequestFormToPdf(benchmark::State& state) {
    Office& o = office();
    printform::SetCerereTiparita(*BazaDate, o.cerere);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cerere.pdf"));
    const QList<int> pages = printform::PagesOf(printform::PrintCommand::All, 5, 0);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        uint8_t tip = 1;
        const auto surface = printform::PrinterSurface::ForPdf(pdf);
        printform::PrintJob(*surface, pages, tip);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["members"] = o.members;
    state.counters["pdfKB"] = double(QFileInfo(pdf).size()) / 1024;
    benchenv::takeMessages();  // the office's logo is not in the generated folder
}
BENCHMARK(BM_FilledRequestFormToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A click on the next page button: the page drawn afresh into the box and painted.
void BM_PreviewPageSwitch(benchmark::State& state) {
    Office& o = office();
    printform::SetCerereTiparita(*BazaDate, o.cerere);
    printform::frmPrint w(1);
    w.setWindowState(Qt::WindowNoState);
    w.resize(1000, 700);
    w.show();
    QCoreApplication::processEvents();
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % int(w.optPag.size());
        const auto t0 = Clock::now();
        QTest::mouseClick(w.optPag[page], Qt::LeftButton);
        w.picPrint->repaint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (w.PageShown() != page) state.SkipWithError("the page was not shown");
    }
    state.counters["members"] = o.members;
    benchenv::takeMessages();
}
BENCHMARK(BM_PreviewPageSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
