// The request editor on the generated office database: opened to correct a request of six
// members with incomes, up to the window shown with the request displayed.
#include "BenchEnv.h"

#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "request/CerereLinks.h"
#include "request/frmAddCerere.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

struct Caller : ICerereCaller {};

// The program started once on the generated database, as the clerk starts it.
struct Office {
    ~Office() { benchenv::stopProgram(w); }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* w = benchenv::startQuietly();
    // A current request of six members with incomes: the generated families have at most five,
    // so one of them gets a third child in this copy of the database.
    qint64 cerere = sixMembers();

    static qint64 sixMembers() {
        const qint64 id = BazaDate
                              ->scalar(QStringLiteral(
                                  "SELECT c.CerereID FROM Cereri c WHERE c.DataStop IS NULL "
                                  "AND (SELECT COUNT(*) FROM CereriMembrii m WHERE m.CerereID = c.CerereID) = 5 "
                                  "AND EXISTS (SELECT 1 FROM Venituri v WHERE v.CerereID = c.CerereID) "
                                  "ORDER BY c.CerereID LIMIT 1"))
                              .toLongLong();
        if (id == 0) return 0;
        db::Transaction tr(*BazaDate);
        const qint64 person = BazaDate->nextKey(QStringLiteral("Membrii"), QStringLiteral("MembruID"));
        BazaDate->exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, DataNast, TipAct, NrBI) "
                                      "VALUES (?, 'POPA', 'MIRUNA', '6130505226789', '2013-05-05', 1, '123456')"),
                       {person});
        BazaDate->exec(QStringLiteral(
                           "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, CetatenieID, ResedintaID, "
                           "OcupatieID, LucreazaAfara, GradinitaID, LocuitAfara, Venit, AnScolar, Stare, Scutit, Lucrator) "
                           "SELECT CerereID, ?, 3, 1, 1, 11, 0, 1, 0, 0, AnScolar, 2, 0, 0 FROM Cereri WHERE CerereID = ?"),
                       {person, id});
        BazaDate->exec(QStringLiteral("UPDATE Cereri SET NrMembrii = 6, NrLucratori = NrLucratori + 1 WHERE CerereID = ?"),
                       {id});
        tr.commit();
        return id;
    }
};

Office& office() { return benchenv::once<Office>(); }

void BM_OpenMode2SixMembers(benchmark::State& state) {
    Office& o = office();
    if (o.cerere == 0) {
        state.SkipWithError("the generated database has no current request of six members with incomes");
        return;
    }
    Caller caller;
    caller.Adaug = 2;
    int rows = 0;
    QString total;
    for (auto _ : state) {
        // The main window reads the request again just before it opens the editor.
        caller.RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"), {o.cerere});
        QCoreApplication::processEvents();
        const auto t0 = Clock::now();
        {
            frmAddCerere w(&caller);
            w.show();
            QCoreApplication::processEvents();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            rows = w.lvw->topLevelItemCount();
            total = w.txtCerere[12]->text();
            w.cmdCancel_Click();
        }
        QCoreApplication::processEvents();
    }
    state.counters["members"] = rows;
    state.SetLabel(qPrintable(QStringLiteral("request %1, total income %2").arg(o.cerere).arg(total)));
    if (rows != 6) state.SkipWithError("the editor does not list the six members");
    if (const QString m = benchenv::takeMessages(); !m.isEmpty()) state.SkipWithError(qPrintable("message shown: " + m));
}
BENCHMARK(BM_OpenMode2SixMembers)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
