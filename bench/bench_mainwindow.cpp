// The main window on the generated office database: a search that lists about 1,000 requests,
// and the start-up fill of every current request, each beside the query it runs (the fill's
// with its plan).
#include "BenchEnv.h"
#include "fixtures/SqlTrace.h"

#include "core/Globals.h"
#include "mainwindow/CereriList.h"
#include "mainwindow/frmMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>
#include <QTreeWidget>
#include <chrono>
#include <functional>

#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A clerk's everyday search: a surname typed into "Nume", with the active school year and the
// paid states (2, 6, 7, 8) that the window selects at start.
const QString kSurname = QStringLiteral("POPA");

// The window's one-shot font check would show its message in the middle of a benchmark.
// The program started once on the generated database; the window stays open for every benchmark.
struct Office {
    ~Office() { benchenv::stopProgram(w); }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* w = benchenv::startQuietly();
    int currentRequests =
        int(BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE DataStop IS NULL")).toLongLong());

    QString searchDescription() const {
        QStringList states;
        for (int i = 0; i < w->lstStare->count(); ++i)
            if (w->lstStare->item(i)->checkState() == Qt::Checked)
                states << w->lstStare->item(i)->data(Qt::UserRole).toString();
        return QStringLiteral("Nume '%1*', an %2, stari %3").arg(kSurname, w->cboAn->currentText(), states.join(','));
    }
};

// The statements a call runs on the program's connection, with their values written in.
QStringList statementsOf(const std::function<void()>& call) { return ::statementsOf(*BazaDate, call); }

// Runs the statements through SQLite alone, reading every column as its stored type: what the
// database costs without the db layer's values and the list's rows. Returns the rows read.
qint64 runRaw(const QStringList& statements) {
    qint64 rows = 0;
    for (const QString& sql : statements) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(BazaDate->handle(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(BazaDate->handle()));
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, i)); break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
    }
    return rows;
}

Office& office() { return benchenv::once<Office>(); }

void BM_Search1000(benchmark::State& state) {
    Office& o = office();
    frmMain& w = *o.w;
    w.txtCauta[1]->setText(kSurname);
    w.cmdCauta_Click();
    const int rows = w.lvwCereri->topLevelItemCount();
    state.SetLabel(qPrintable(o.searchDescription()));
    state.counters["rows"] = rows;
    if (rows < 900 || rows > 1100) {
        state.SkipWithError(qPrintable(QStringLiteral("the search lists %1 requests, not about 1,000").arg(rows)));
        return;
    }
    for (auto _ : state) {
        w.txtCauta[1]->setText(kSurname);  // the search clears its fields
        const auto t0 = Clock::now();
        w.cmdCauta_Click();
        state.SetIterationTime(seconds(t0, Clock::now()));
        QCoreApplication::processEvents();
    }
    if (w.lvwCereri->topLevelItemCount() != rows) state.SkipWithError("the search changed its result");
    if (const QString m = benchenv::takeMessages(); !m.isEmpty()) state.SkipWithError(qPrintable("message shown: " + m));
}
BENCHMARK(BM_Search1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same search's query alone, without building the list rows.
void BM_Search1000_Query(benchmark::State& state) {
    Office& o = office();
    frmMain& w = *o.w;
    w.txtCauta[1]->setText(kSurname);
    const cereri::Condition condition = cereri::buildFilter(w.searchFilter());
    w.txtCauta[1]->clear();
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = cereri::query(*BazaDate, condition, true, QStringLiteral("c.NrCerere, c.CerereID"));
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Search1000_Query)->Unit(benchmark::kMillisecond);

// The search's statements through SQLite alone.
void BM_Search1000_Sql(benchmark::State& state) {
    Office& o = office();
    frmMain& w = *o.w;
    w.txtCauta[1]->setText(kSurname);
    const QStringList sql = statementsOf([&] { w.cmdCauta_Click(); });
    qint64 rows = 0;
    for (auto _ : state) rows = runRaw(sql);
    state.counters["statements"] = double(sql.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_Search1000_Sql)->Unit(benchmark::kMillisecond);

// The start-up fill of the list with every current request (what Form_Load runs).
void BM_StartupFill(benchmark::State& state) {
    Office& o = office();
    frmMain& w = *o.w;
    int rows = 0;
    for (auto _ : state) {
        w.lvwCereri->clear();  // the list is empty when the window loads
        QCoreApplication::processEvents();
        const auto t0 = Clock::now();
        w.CheckFamiliiFaraCerere();
        state.SetIterationTime(seconds(t0, Clock::now()));
        rows = w.lvwCereri->topLevelItemCount();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = rows;
    if (rows != o.currentRequests)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows listed, %2 current requests").arg(rows).arg(o.currentRequests)));
    if (const QString m = benchenv::takeMessages(); !m.isEmpty()) state.SkipWithError(qPrintable("message shown: " + m));
}
BENCHMARK(BM_StartupFill)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Its list query alone. Each request's state text is found by the index of the codes in their
// list's order (Tip, DataID, Ordine); a plan that sorts them per request is an error.
void BM_StartupFill_Query(benchmark::State& state) {
    office();
    const QStringList sql = statementsOf([] { cereri::query(*BazaDate, {}, false, QStringLiteral("c.rowid")); });
    const QString plan =
        sql.size() == 1 ? planOf(*BazaDate, sql.first()).join(QStringLiteral(" | ")) : QStringLiteral("not one statement");
    state.SetLabel(qPrintable(plan));
    if (plan.contains(QLatin1String("TEMP B-TREE")) || !plan.contains(QLatin1String("idx_DateGen_Tip_DataID_Ordine"))) {
        state.SkipWithError(qPrintable(QStringLiteral("the fill's plan sorts per request: ") + plan));
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = cereri::query(*BazaDate, {}, false, QStringLiteral("c.rowid"));
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StartupFill_Query)->Unit(benchmark::kMillisecond);

// The list rows alone: the fill's rows made from a set already read.
void BM_StartupFill_ListRows(benchmark::State& state) {
    Office& o = office();
    frmMain& w = *o.w;
    db::Recordset rs = cereri::query(*BazaDate, {}, false, QStringLiteral("c.rowid"));
    for (auto _ : state) {
        w.lvwCereri->clear();
        QCoreApplication::processEvents();
        const auto t0 = Clock::now();
        w.FillCereriList(rs);
        state.SetIterationTime(seconds(t0, Clock::now()));
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = w.lvwCereri->topLevelItemCount();
}
BENCHMARK(BM_StartupFill_ListRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every statement of the fill through SQLite alone.
void BM_StartupFill_Sql(benchmark::State& state) {
    Office& o = office();
    const QStringList sql = statementsOf([&] { o.w->CheckFamiliiFaraCerere(); });
    qint64 rows = 0;
    for (auto _ : state) rows = runRaw(sql);
    state.counters["statements"] = double(sql.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_StartupFill_Sql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
