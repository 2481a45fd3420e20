// The monthly reports on the generated office database, from the click on OK in the reports
// window to the filled copy stored (the office process started anew each time, as on the
// first report of a day): Anexa 2 for a kindergarten of about 500 children and Raport
// A.J.P.I.S for the whole town; beside them the office start alone.
#include "BenchEnv.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "office/Office.h"
#include "office/Seams.h"
#include "reports/IesireRaport.h"
#include "reports/Seams.h"
#include "reports/frmRapoarte.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Members are built in declaration order: the folder, the output and Calc redirections, then the
// database opened inside the kindergarten initialiser, the templates copied, and the reports
// window last, once the month and year are set. The destructor body deletes the window, stops the
// office and drops the database before those members are destroyed.
struct Office {
    ~Office() {
        delete w;
        office::stop();
        BazaDate.reset();
    }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    // Held as members so the redirections last as long as the fixture.
    seam::Restore out = reports::testing::useFolderIesire(env->path("Documente"));
    seam::Restore calc = office::testing::captureOpenInCalc();
    // September 2016: the busiest month of the active school year.
    int kindergarten = [this] {
        BazaDate = db::Database::open(env->path(QStringLiteral("Zarvel.mdb")));
        InitNumeLuni();
        LunaSetata = 9;
        AnSetat = 2016;
        AppWord = 2;
        AnScolarIDActiv = uint8_t(BazaDate->scalar(QStringLiteral("SELECT AnScolarID FROM AniScolari WHERE Activ = -1")).toInt());
        // Picks the kindergarten whose count of children in the month is closest to 500. For
        // example, counts of 480 and 530 give distances 20 and 30, so the one with 480 is chosen.
        return BazaDate
            ->scalar(QStringLiteral(
                         "SELECT CM.GradinitaID FROM CereriMembrii CM JOIN Cereri C ON C.CerereID = CM.CerereID "
                         "WHERE CM.Stare = 2 AND C.DataStare < '2016-10-01' AND (C.DataStop IS NULL OR C.DataStop >= '2016-09-30') "
                         "AND C.Stare IN (2, 6, 7, 8) AND C.AnScolar = ? GROUP BY CM.GradinitaID "
                         "ORDER BY abs(COUNT(*) - 500) LIMIT 1"),
                     {int(AnScolarIDActiv)})
            .toInt();
    }();
    // The bool exists only so that the copy runs during member initialisation, before the window
    // is built.
    bool templates = [this] {
        QDir().mkpath(env->path("Acte"));
        for (const QFileInfo& f : QDir(QStringLiteral(ZV_TEMPLATES_DIR)).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), env->path("Acte/" + f.fileName()));
        return true;
    }();
    frmRapoarte* w = new frmRapoarte;
};

Office& office() { return benchenv::once<Office>(); }

// type is the index set in cboTipRaport, done is the exact message expected after the click, and
// copy is the file name expected under Documente.
void report(benchmark::State& state, int type, const QString& done, const QString& copy) {
    Office& o = office();
    o.w->cboTipRaport->setCurrentIndex(type);
    // Only the row whose UserRole data is the chosen kindergarten stays checked, and every other
    // row is unchecked.
    for (int i = 0; i < o.w->lstGradinite->count(); ++i) {
        QListWidgetItem* row = o.w->lstGradinite->item(i);
        row->setCheckState(row->data(Qt::UserRole).toInt() == o.kindergarten ? Qt::Checked : Qt::Unchecked);
    }
    for (auto _ : state) {
        // The office is stopped before each click, so the timed span includes its start.
        office::stop();
        // Removing the old copy means the existence check below proves that this click stored it.
        QFile::remove(o.env->path("Documente/" + copy));
        const auto t0 = Clock::now();
        o.w->cmdOK->click();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        // The message must match exactly. For Raport A.J.P.I.S, done is empty, so any message at
        // all fails the run.
        if (const QString m = benchenv::takeMessages(); m != done) state.SkipWithError(qPrintable("message shown: " + m));
        if (!QFile::exists(o.env->path("Documente/" + copy))) state.SkipWithError("no copy stored");
    }
}

void BM_OfficeStart(benchmark::State& state) {
    // Builds the fixture outside the timing, so only the office start is measured. The office is
    // left running after the last iteration.
    office();
    for (auto _ : state) {
        office::stop();
        const auto t0 = Clock::now();
        office::start();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}
BENCHMARK(BM_OfficeStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Anexa2_Gradinita500(benchmark::State& state) {
    Office& o = office();
    const QString name = BazaDate->scalar(QStringLiteral("SELECT Denumire FROM Scoli WHERE ScoalaID = ?"), {o.kindergarten}).toString();
    const QString loc = BazaDate->scalar(QStringLiteral("SELECT Localitate FROM DatePrimarie")).toString();
    report(state, 0, QStringLiteral("Export Anexa 2 terminat!"), reports::NumeIesire(loc, name, QStringLiteral("Anexa2.ods")));
    // Counted after the runs, with the same filter that chose the kindergarten.
    state.counters["children"] = BazaDate->scalar(
        QStringLiteral("SELECT COUNT(*) FROM CereriMembrii CM JOIN Cereri C ON C.CerereID = CM.CerereID "
                       "WHERE CM.Stare = 2 AND CM.GradinitaID = ? AND C.DataStare < '2016-10-01' "
                       "AND (C.DataStop IS NULL OR C.DataStop >= '2016-09-30') AND C.Stare IN (2, 6, 7, 8) AND C.AnScolar = ?"),
        {o.kindergarten, int(AnScolarIDActiv)}).toInt();
}
BENCHMARK(BM_Anexa2_Gradinita500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RaportAJPIS_Luna(benchmark::State& state) {
    office();
    const QString loc = BazaDate->scalar(QStringLiteral("SELECT Localitate FROM DatePrimarie")).toString();
    report(state, 2, QString(), reports::NumeIesire(loc, QStringLiteral("Raport A.J.P.I.S.ods")));
    // Unlike the Anexa 2 count, this one has no kindergarten filter and keeps requests stopped
    // from 1 September on, so it covers the whole month.
    state.counters["children"] = BazaDate->scalar(
        QStringLiteral("SELECT COUNT(*) FROM CereriMembrii CM JOIN Cereri C ON C.CerereID = CM.CerereID "
                       "WHERE CM.Stare = 2 AND C.DataStare < '2016-10-01' "
                       "AND (C.DataStop IS NULL OR C.DataStop >= '2016-09-01') AND C.Stare IN (2, 6, 7, 8) AND C.AnScolar = ?"),
        {int(AnScolarIDActiv)}).toInt();
}
BENCHMARK(BM_RaportAJPIS_Luna)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
