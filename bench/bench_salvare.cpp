// The request save on the generated office database, from OK to the editor closed, in network
// mode (the lock file and the question answered Yes included): a whole new dossier of five
// members with incomes and certificates, and the correction of a current request of five.
// The main window is the caller, as in the program, with the request list it filled at start.
#include "BenchEnv.h"
#include "Counted.h"

#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "request/CerereEditata.h"
#include "request/frmAddCerere.h"
#include "ui/Seams.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

struct Office {
    // Network mode: the save takes the lock file, as it does on a shared folder.
    Office() { ReteaSetat = 1; }
    ~Office() { benchenv::stopProgram(w); }
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* w = benchenv::startQuietly();
    // A current request of five members with incomes.
    qint64 cerere = BazaDate
                        ->scalar(QStringLiteral(
                            "SELECT c.CerereID FROM Cereri c WHERE c.DataStop IS NULL "
                            "AND (SELECT COUNT(*) FROM CereriMembrii m WHERE m.CerereID = c.CerereID) = 5 "
                            "AND EXISTS (SELECT 1 FROM Venituri v WHERE v.CerereID = c.CerereID) "
                            "ORDER BY c.CerereID LIMIT 1"))
                        .toLongLong();
};

Office& office() { return benchenv::once<Office>(); }

AdeverintaRecord adeverinta(uint8_t tip, const QString& nr) {
    AdeverintaRecord a;
    a.TipAdeverinta = tip;
    a.NrAdev = nr;
    a.DataAdeverinta = QDate(2016, 8, 1);
    a.DataDepunerii = QDate(2016, 9, 1);
    return a;
}

// A member as the member editor leaves it: new persons, so each save adds them.
MembruRecord membru(int n, int i, uint8_t rudenie, uint8_t stare) {
    MembruRecord m;
    m.Nume = QStringLiteral("BENCH");
    m.Prenume = QStringLiteral("MEMBRU %1").arg(i);
    m.CNP = QStringLiteral("%1%2").arg(i == 0 ? 1 : 5).arg(qint64(900000000000LL) + n * 10 + i);
    m.RudenieID = rudenie;
    m.Stare = stare;
    m.CetatenieID = 1;
    m.TipAct = 1;
    m.NrBI = QStringLiteral("%1").arg(n);
    m.Eliberat = QStringLiteral("SPCLEP Bench");
    m.DataNast = QDate(2012, 1, 1).addDays(i);
    if (stare == 2) {
        m.GradinitaID = 1;
        m.Gradinita = QStringLiteral("Gradinita Bench");
    } else {
        m.Venit = Currency::fromInt(900 + i);
        m.Adeverinte = {adeverinta(1, QStringLiteral("A%1").arg(n)), adeverinta(2, QStringLiteral("B%1").arg(n))};
    }
    return m;
}

void BM_SaveNewDossierFiveMembers(benchmark::State& state) {
    Office& o = office();
    static int n = 0;  // the benchmark runs this function more than once: numbers stay new
    QString messages;
    for (auto _ : state) {
        ++n;
        o.w->Adaug = 1;
        o.w->ESTE_OK = false;
        {
            frmAddCerere w(o.w);
            w.show();
            w.txtCerere[0]->setText(QString::number(990000000 + n));
            w.txtCerere[1]->setText(QString::number(990000000 + n));
            w.cboCerere[0]->setEditText(QStringLiteral("Strada Bench"));
            w.cboCerere[4]->setCurrentIndex(w.cboCerere[4]->findData(2));
            const uint8_t rudenii[] = {1, 2, 3, 3, 3};
            for (int i = 0; i < 5; ++i) {
                Definitii.MatriceMembrii.append(membru(n, i, rudenii[i], i < 2 ? 4 : 2));
                w.ElemMat = uint8_t(i);
                w.ShowMembruInList(1);
            }
            Definitii.VenituriCerere[3] = Currency::fromInt(1500);
            Definitii.VenituriCerere[45] = Currency::fromInt(300);
            Definitii.ActeBifeCerere = QStringLiteral("1010000000000000000000000000");
            w.Calcule();
            w.txtCerere[12]->setText(QStringLiteral("1800"));
            QCoreApplication::processEvents();
            benchenv::takeMessages();
            ui::testing::queueAnswer(ui::Yes);

            const auto t0 = Clock::now();
            counted::run([&] { w.cmdOK_Click(); });
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            messages = benchenv::takeMessages();
            if (!o.w->ESTE_OK || w.isVisible()) {
                state.SkipWithError(qPrintable("the new dossier was not saved: " + messages));
                break;
            }
        }
        QCoreApplication::processEvents();
    }
    state.SetLabel(qPrintable(QStringLiteral("last request %1, messages: %2")
                                  .arg(o.w->RecCereri.integer(QStringLiteral("CerereID")))
                                  .arg(messages)));
    counted::dump("BM_SaveNewDossierFiveMembers");
}
BENCHMARK(BM_SaveNewDossierFiveMembers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { counted::limit(b, 2.0); });

void BM_SaveCorrectionFiveMembers(benchmark::State& state) {
    Office& o = office();
    if (o.cerere == 0) {
        state.SkipWithError("the generated database has no current request of five members with incomes");
        return;
    }
    QString messages;
    for (auto _ : state) {
        // As the correct command: the request and its family read again, then the editor.
        o.w->RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"), {o.cerere});
        o.w->RecFam = BazaDate->openTable(QStringLiteral("Familii"), QStringLiteral("FamilieID = ?"),
                                          {o.w->RecCereri.value(QStringLiteral("FamilieID"))});
        o.w->Adaug = 2;
        o.w->ESTE_OK = false;
        {
            frmAddCerere w(o.w);
            w.show();
            QCoreApplication::processEvents();
            benchenv::takeMessages();
            ui::testing::queueAnswer(ui::Yes);

            const auto t0 = Clock::now();
            w.cmdOK_Click();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            messages = benchenv::takeMessages();
            if (!o.w->ESTE_OK || w.isVisible()) {
                state.SkipWithError(qPrintable("the correction was not saved: " + messages));
                break;
            }
        }
        QCoreApplication::processEvents();
    }
    o.w->Adaug = 0;
    state.SetLabel(qPrintable(QStringLiteral("request %1, messages: %2").arg(o.cerere).arg(messages)));
}
BENCHMARK(BM_SaveCorrectionFiveMembers)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
