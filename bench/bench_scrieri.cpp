// The writes whose checks run inside their own transaction, on the generated office database:
// the main window's request delete, the persons list's delete, the kindergarten delete, the
// disposition editor's OK on a request without one, and the batch of dispositions for every
// request. Each question is answered Yes; only the handler is timed (and counted, Counted.h).
#include "BenchEnv.h"
#include "Counted.h"

#include "core/Globals.h"
#include "documents/Dispozitii.h"
#include "documents/frmAddDispozitie.h"
#include "mainwindow/CereriList.h"
#include "mainwindow/frmMain.h"
#include "members/frmMembrii.h"
#include "refdata/frmGradinite.h"
#include "request/CerereLinks.h"
#include "ui/Seams.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Shared fixture for all five benchmarks. Members are built in declaration order, so the office
// folder exists before the program starts on it. The destructor body runs before the members are
// destroyed, so the program is stopped while its folder is still there.
struct Office {
    ~Office() { benchenv::stopProgram(w); }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* w = benchenv::startQuietly();
};

// Each benchmark calls this first, even when it ignores the result, so the office database and
// program exist before BazaDate is queried.
Office& office() { return benchenv::once<Office>(); }

// Returns the handler's wall time in seconds, the unit SetIterationTime expects under
// UseManualTime. Work outside `op` is never timed, such as finding rows, queueing answers and
// checking the result.
template <class F>
double timed(F&& op) {
    const auto t0 = Clock::now();
    counted::run(op);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Clearing first leaves exactly one selected line, and both the current item and the selection
// point at it, whichever of the two the handler reads.
void select(QTreeWidget* list, QTreeWidgetItem* item) {
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
}

// A NULL result converts to 0. For example, MAX over an empty table gives 0, so a "MAX + 1" key
// starts at 1.
qint64 count(const QString& sql, const QVariantList& params = {}) { return BazaDate->scalar(sql, params).toLongLong(); }

// `next` persists across iterations, so each scan resumes where the last deletion left the list
// instead of rescanning from the top.
void BM_DeleteRequest(benchmark::State& state) {
    Office& o = office();
    int next = 0;
    for (auto _ : state) {
        // The next listed request without payments.
        QTreeWidgetItem* item = nullptr;
        // Requests with payments are stepped over for good. Only rows with no Plati entry are
        // offered to the delete.
        while (next < o.w->lvwCereri->topLevelItemCount()) {
            QTreeWidgetItem* it = o.w->lvwCereri->topLevelItem(next++);
            if (count(QStringLiteral("SELECT COUNT(*) FROM Plati WHERE CerereID = ?"), {it->text(cereri::colID)}) == 0) {
                item = it;
                --next;  // the delete takes the line out
                break;
            }
        }
        // Running out of deletable requests ends the run with an error rather than timing a
        // handler with nothing selected.
        if (!item) {
            state.SkipWithError("no request left to delete");
            break;
        }
        // The ID is read before the handler runs, because the item is gone from the list
        // afterwards.
        const QString id = item->text(cereri::colID);
        select(o.w->lvwCereri, item);
        // Drains earlier messages so a failure report shows only what this handler said.
        benchenv::takeMessages();
        // The queued Yes answers the handler's confirmation question; without it the delete would
        // not go ahead.
        ui::testing::queueAnswer(ui::Yes);
        state.SetIterationTime(timed([&] { o.w->cmdDelete_Click(); }));
        // Success is judged in the database, not in the list. A surviving row stops the run with
        // the handler's messages.
        if (count(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CerereID = ?"), {id}) != 0) {
            state.SkipWithError(qPrintable("the request was not deleted: " + benchenv::takeMessages()));
            break;
        }
        // Lets events queued by the delete run outside the timed span, before the next iteration
        // reads the list.
        QCoreApplication::processEvents();
    }
    counted::dump("BM_DeleteRequest");
}
// UseManualTime makes only the values passed to SetIterationTime count, not the whole loop body.
BENCHMARK(BM_DeleteRequest)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { counted::limit(b, 1.0); });

// Persons in no request, added before the list opens; each iteration deletes one.
void BM_DeletePerson(benchmark::State& state) {
    // Called only so the shared program and database exist before the inserts below.
    office();
    constexpr int kPersons = 400;
    // New keys start past the current maximum, so they never collide with generated persons.
    const qint64 first = count(QStringLiteral("SELECT MAX(MembruID) FROM Membrii")) + 1;
    // With i = 5 the row gets Prenume "5" and CNP "2900000000005". Each inserted person has a
    // distinct key and CNP.
    for (int i = 0; i < kPersons; ++i)
        BazaDate->exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'BENCH', ?, ?)"),
                       {first + i, QString::number(i), QString::number(2900000000000LL + i)});
    // The window is opened after the inserts so its list already holds all 400 new persons.
    frmMembrii w;
    w.show();
    QCoreApplication::processEvents();
    // `key` walks first through first+399, one person deleted per iteration, in insertion order.
    qint64 key = first;
    for (auto _ : state) {
        // After 400 deletions nothing inserted is left.
        if (key >= first + kPersons) {
            state.SkipWithError("no person left to delete");
            break;
        }
        QTreeWidgetItem* item = nullptr;
        // The person is found by the text of column 0, which must equal the key.
        for (int i = 0; i < w.lvwMembrii->topLevelItemCount() && !item; ++i)
            if (w.lvwMembrii->topLevelItem(i)->text(0) == QString::number(key)) item = w.lvwMembrii->topLevelItem(i);
        if (!item) {
            state.SkipWithError("the person is not listed");
            break;
        }
        select(w.lvwMembrii, item);
        benchenv::takeMessages();
        ui::testing::queueAnswer(ui::Yes);
        state.SetIterationTime(timed([&] { w.cmdDelete_Click(); }));
        if (count(QStringLiteral("SELECT COUNT(*) FROM Membrii WHERE MembruID = ?"), {key}) != 0) {
            state.SkipWithError(qPrintable("the person was not deleted: " + benchenv::takeMessages()));
            break;
        }
        ++key;
    }
    counted::dump("BM_DeletePerson");
}
BENCHMARK(BM_DeletePerson)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { counted::limit(b, 1.0); });

// Kindergartens no child attends, added before the register opens; each iteration deletes one.
void BM_DeleteKindergarten(benchmark::State& state) {
    office();
    // Once: the key is a byte.
    static const qint64 first = count(QStringLiteral("SELECT MAX(ScoalaID) FROM Scoli")) + 1;
    // If first is already past 255, n is negative, no row is added, and the first iteration skips
    // at once.
    static const int added = [] {
        const int n = int(std::min<qint64>(200, 256 - first));
        for (int i = 0; i < n; ++i)
            BazaDate->exec(QStringLiteral("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (?, ?)"),
                           {first + i, QStringLiteral("Gradinita Bench %1").arg(i)});
        return n;
    }();
    // A fresh window each time the function is entered, so its list reflects the kindergartens not
    // yet deleted.
    frmGradinite w;
    w.show();
    QCoreApplication::processEvents();
    // Static, so a later entry continues after the kindergartens already deleted instead of
    // looking for them again.
    static qint64 key = first;
    for (auto _ : state) {
        if (key >= first + added) {
            state.SkipWithError("no kindergarten left to delete");
            break;
        }
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < w.lvwSate->topLevelItemCount() && !item; ++i)
            if (w.lvwSate->topLevelItem(i)->text(0) == QString::number(key)) item = w.lvwSate->topLevelItem(i);
        if (!item) {
            state.SkipWithError("the kindergarten is not listed");
            break;
        }
        select(w.lvwSate, item);
        benchenv::takeMessages();
        ui::testing::queueAnswer(ui::Yes);
        state.SetIterationTime(timed([&] { w.cmdDelete_Click(); }));
        if (count(QStringLiteral("SELECT COUNT(*) FROM Scoli WHERE ScoalaID = ?"), {key}) != 0) {
            state.SkipWithError(qPrintable("the kindergarten was not deleted: " + benchenv::takeMessages()));
            break;
        }
        ++key;
    }
    counted::dump("BM_DeleteKindergarten");
}
// A fixed count, since at most 200 rows exist to delete; under valgrind it is replaced by
// counted::kIterations.
BENCHMARK(BM_DeleteKindergarten)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)  // 200 kindergartens at most: the key is a byte
    ->Apply([](benchmark::internal::Benchmark* b) {
        if (RUNNING_ON_VALGRIND) b->Iterations(counted::kIterations);
    });

// An empty caller whose only use here is the RecCereri the editor reads; it is set anew each
// iteration.
struct Caller : ICerereCaller {};

// The disposition editor opened on a request without a disposition, a number typed, OK.
void BM_DispositionOK(benchmark::State& state) {
    office();
    Caller caller;
    // Read once, in descending order. Each iteration consumes one request via MoveNext, so no
    // request is given a disposition twice.
    db::Recordset fara = BazaDate->query(QStringLiteral(
        "SELECT CerereID FROM Cereri c WHERE NOT EXISTS (SELECT 1 FROM Dispozitii d WHERE d.CerereID = c.CerereID) "
        "ORDER BY CerereID DESC"));
    for (auto _ : state) {
        if (fara.eof()) {
            state.SkipWithError("no request left without a disposition");
            break;
        }
        // Read before MoveNext, which moves the recordset off this row.
        const qint64 cerere = fara.integer(QStringLiteral("CerereID"));
        fara.MoveNext();
        // The editor works on the single row of this request opened from Cereri.
        caller.RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"), {cerere});
        // A new editor per iteration, destroyed at the end of it.
        frmAddDispozitie d(&caller);
        d.show();
        d.txtDispoz[0]->setText(QStringLiteral("4321"));
        benchenv::takeMessages();
        state.SetIterationTime(timed([&] { d.cmdOK_Click(); }));
        // Exactly one disposition must exist afterwards; zero or a duplicate stops the run.
        if (count(QStringLiteral("SELECT COUNT(*) FROM Dispozitii WHERE CerereID = ?"), {cerere}) != 1) {
            state.SkipWithError(qPrintable("no disposition was added: " + benchenv::takeMessages()));
            break;
        }
    }
    // Releases the last request table held through the caller before the function returns.
    caller.RecCereri = {};
    counted::dump("BM_DispositionOK");
}
BENCHMARK(BM_DispositionOK)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { counted::limit(b, 1.0); });

// The batch of dispositions for every request of the file, all made kind 1.
void BM_GenereazaDispozitiiWhole(benchmark::State& state) {
    office();
    // Every request is made kind 1. The change stays in the shared database for any later
    // benchmark.
    BazaDate->exec(QStringLiteral("UPDATE Cereri SET TipCerere = 1"));
    const qint64 requests = count(QStringLiteral("SELECT COUNT(*) FROM Cereri"));
    for (auto _ : state) {
        // Built outside the timed span; only the generation call and the assignment are timed.
        DispozitiiGenerate g;
        state.SetIterationTime(timed([&] {
            g = GenereazaDispozitii(*BazaDate, 1, 1, QDate(2016, 9, 1), QDate(2016, 9, 1), 2016, 9);
        }));
        // Each iteration must add a disposition for every request counted before the loop.
        if (g.adaugate != requests) {
            state.SkipWithError("not every request got its disposition");
            break;
        }
    }
    state.SetLabel(qPrintable(QStringLiteral("%1 requests").arg(requests)));
    counted::dump("BM_GenereazaDispozitiiWhole");
}
BENCHMARK(BM_GenereazaDispozitiiWhole)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { counted::limit(b, 3.0, 1); });

}  // namespace

// Runs the benchmarks registered above through the shared benchmark environment.
int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
