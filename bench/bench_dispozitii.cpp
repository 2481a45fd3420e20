// The batch of dispositions for 500 requests of the generated office database, as the clerk
// runs it: "Genereaza" in the selection dialog adds their Dispozitii rows, then OK on the range
// of their request numbers fills the granting template once per request and writes Disp.rtf.
// The word processor is not started. The 500 requests are made the only ones of kind 1.
#include "BenchEnv.h"

#include "core/Globals.h"
#include "documents/Seams.h"
#include "documents/WordOpener.h"
#include "documents/frmAnexa2.h"
#include "mainwindow/frmMain.h"
#include "ui/Seams.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

struct Office {
    Office() {
        AppWord = 1;
        const QDir src(QStringLiteral(ZV_DATA_DIR "/acte"));
        QDir().mkpath(CaleBD + "/acte");
        for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), CaleBD + "/acte/" + f);
        // The 500 requests of the smallest request numbers form kind 1; every other is kind 2.
        db::Recordset rs = BazaDate->query(QStringLiteral("SELECT NrCerere FROM Cereri ORDER BY NrCerere LIMIT 1 OFFSET 499"));
        min = BazaDate->scalar(QStringLiteral("SELECT MIN(NrCerere) FROM Cereri")).toInt();
        max = rs.eof() ? 0 : int(rs.number(QStringLiteral("NrCerere")));
        BazaDate->exec(QStringLiteral("UPDATE Cereri SET TipCerere = CASE WHEN NrCerere BETWEEN ? AND ? THEN 1 ELSE 2 END"),
                       {min, max});
        requests = BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE TipCerere = 1")).toInt();
    }
    ~Office() { benchenv::stopProgram(w); }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* w = benchenv::startQuietly();
    QList<WordOpener::Launch> launched;
    seam::Restore opener = documents::testing::useWordOpenerDouble(&launched);
    int min = 0, max = 0, requests = 0;
};

Office& office() { return benchenv::once<Office>(); }

void BM_GenereazaAndBatch500(benchmark::State& state) {
    Office& o = office();
    if (o.max > 32767) {
        state.SkipWithError("request numbers beyond the dialog's 16-bit range");
        return;
    }
    ui::testing::onModal(QStringLiteral("frmAnexa2"), [&o](QDialog* d) {
        auto* a = static_cast<frmAnexa2*>(d);
        a->cboTipCerere->setCurrentIndex(a->cboTipCerere->findData(1));
        a->cboDispoz[1]->setCurrentIndex(9);
        a->txtDispoz[1]->setText(QStringLiteral("2016"));
        a->txtDispoz[0]->setText(QStringLiteral("1"));
        a->cmdGenerate->click();
        a->opt[1]->click();
        a->txtCerereMin->setText(QString::number(o.min));
        a->txtCerereMax->setText(QString::number(o.max));
        a->cmdOK->click();
        return a->result();
    });
    QString messages;
    qint64 size = 0;
    for (auto _ : state) {
        QFile::remove(appenv::inProgramFolder(QStringLiteral("Disp.rtf")));
        benchenv::takeMessages();
        const auto t0 = Clock::now();
        o.w->mnuToateDisp->trigger();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        messages = benchenv::takeMessages();
        size = QFileInfo(appenv::inProgramFolder(QStringLiteral("Disp.rtf"))).size();
        if (size == 0) {
            state.SkipWithError(qPrintable("no Disp.rtf: " + messages));
            break;
        }
        QCoreApplication::processEvents();
    }
    const QStringList lines = messages.split('\n');
    state.SetLabel(qPrintable(QStringLiteral("%1 requests, Disp.rtf %2 KB, %3 messages, last: %4")
                                  .arg(o.requests)
                                  .arg(size / 1024)
                                  .arg(lines.size())
                                  .arg(lines.value(lines.size() - 1))));
}
BENCHMARK(BM_GenereazaAndBatch500)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
