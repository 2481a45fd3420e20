// The search by CNP on the generated office database (120,000 persons): the click on "Cautare"
// for a member of a request and for a titular without a request-member row, and the same
// searches without the index on Membrii.CNP, to show what it buys.
#include "BenchEnv.h"

#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "members/frmCautareCNP.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

QString cnpOf(const QString& sql) { return BazaDate->scalar(sql).toString(); }

// The program started once on the generated database, the search window open on the main window.
struct Office {
    ~Office() {
        delete w;
        benchenv::stopProgram(main);
    }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* main = benchenv::startQuietly();
    frmCautareCNP* w = [this] {
        auto* s = new frmCautareCNP(main);
        s->show();
        return s;
    }();
    // A person from the middle of the table, member of a request.
    QString member = cnpOf(QStringLiteral("SELECT CNP FROM Membrii ORDER BY MembruID LIMIT 1 OFFSET 60000"));
    // A titular whose request-member rows are removed in this copy: his requests are found by
    // Cereri.MembruID1, which has no index.
    QString titular = [] {
        const QVariant id = BazaDate->scalar(
            QStringLiteral("SELECT MembruID1 FROM Cereri ORDER BY CerereID LIMIT 1 OFFSET 30000"));
        BazaDate->exec(QStringLiteral("DELETE FROM CereriMembrii WHERE MembruID = ?"), {id});
        return BazaDate->scalar(QStringLiteral("SELECT CNP FROM Membrii WHERE MembruID = ?"), {id}).toString();
    }();
};

Office& office() { return benchenv::once<Office>(); }

void search(benchmark::State& state, const QString& cnp) {
    frmCautareCNP& w = *office().w;
    for (auto _ : state) {
        w.txtCNP->setText(cnp);
        const auto t0 = Clock::now();
        w.cmdCautare_Click();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        QCoreApplication::processEvents();
    }
    const int rows = w.lvwCereri->topLevelItemCount();
    state.counters["rows"] = rows;
    state.SetLabel(qPrintable(cnp));
    if (rows != 1) state.SkipWithError("the search does not list one request");
    if (const QString m = benchenv::takeMessages(); !m.isEmpty()) state.SkipWithError(qPrintable("message shown: " + m));
}

void BM_CautareCNP_Membru(benchmark::State& state) { search(state, office().member); }
BENCHMARK(BM_CautareCNP_Membru)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CautareCNP_Titular(benchmark::State& state) { search(state, office().titular); }
BENCHMARK(BM_CautareCNP_Titular)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same without the index on Membrii.CNP: dropped inside a transaction that is rolled back.
void BM_CautareCNP_Membru_FaraIndexCNP(benchmark::State& state) {
    Office& o = office();
    db::Transaction t(*BazaDate);
    BazaDate->exec(QStringLiteral("DROP INDEX idx_Membrii_CNP"));
    search(state, o.member);
}
BENCHMARK(BM_CautareCNP_Membru_FaraIndexCNP)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
