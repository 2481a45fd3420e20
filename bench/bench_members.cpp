// The member editor on the generated office database (120,000 persons): the CNP look-up when
// the clerk leaves the CNP box, for a stored person and for a new one, with and without the
// index on Membrii.CNP; typing a CNP while the box completes it from the index; and the
// window's opening.
#include "BenchEnv.h"

#include "core/Cnp.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "members/frmAddMembru.h"
#include "request/CerereEditata.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The program started once on the generated database, as the clerk starts it, and the
// request editor's side of a request that holds its titular.
struct Office {
    std::unique_ptr<TestEnv> env = benchenv::officeFolder();
    frmMain* w = benchenv::startQuietly();
    QStringList stored = cnps(QStringLiteral("SELECT m.CNP FROM Membrii m WHERE m.MembruID % 1201 = 0 AND EXISTS "
                                             "(SELECT 1 FROM CereriMembrii cm WHERE cm.MembruID = m.MembruID) "
                                             "ORDER BY m.MembruID LIMIT 100"));
    QStringList fresh = freshCnps();
    QTreeWidget lvw;
    uint8_t adaug = 1, elemMat = 0;
    bool esteOk = false;

    Office() {
        lvw.setColumnCount(13);
        auto* it = new QTreeWidgetItem(&lvw);
        it->setText(0, QStringLiteral("1"));
        it->setText(3, QStringLiteral("1800101220017"));
        Definitii.MatriceMembrii.resize(1);
    }
    ~Office() {
        benchenv::stopProgram(w);
        Definitii.Goleste();
    }

    static QStringList cnps(const QString& sql) {
        QStringList out;
        for (db::Recordset rs = BazaDate->query(sql); !rs.eof(); rs.MoveNext()) out << rs.text(QStringLiteral("CNP"));
        return out;
    }
    // Valid codes that no person has: born 1 January 1991 to 1 April 1991 in county 40.
    static QStringList freshCnps() {
        QStringList out;
        for (int i = 0; i < 100; ++i) {
            // 1, year 91, month 01 to 04, day 01, county 40, serial 000 to 099.
            const QString first = QStringLiteral("1910") + QString::number(1 + i % 4) + QStringLiteral("0140") +
                                  QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString cod = first + QString::number(CnpControlDigit(first));
            if (BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM Membrii WHERE CNP = ?"), {cod}).toInt() == 0)
                out << cod;
        }
        return out;
    }
};

Office& office() { return benchenv::once<Office>(); }

// Leaving the CNP box: the check, the notice about stored requests, the birth date and age,
// the list of the request, and the stored person brought in.
void leaveCnpBox(benchmark::State& state, bool storedPerson) {
    Office& o = office();
    const QStringList& codes = storedPerson ? o.stored : o.fresh;
    if (codes.isEmpty()) {
        state.SkipWithError("no CNP to look up");
        return;
    }
    frmAddMembru w(MembruCaller{o.adaug, o.elemMat, o.esteOk, &o.lvw});
    w.show();
    QCoreApplication::processEvents();
    benchenv::takeMessages();
    int i = 0, notices = 0, broughtIn = 0;
    for (auto _ : state) {
        const QString& cod = codes[i++ % codes.size()];
        w.cboCNP->setEditText(cod);
        w.txtMembru[0]->clear();
        const auto t0 = Clock::now();
        w.cboCNP_LostFocus();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!w.txtMembru[0]->text().isEmpty()) ++broughtIn;
        const QString m = benchenv::takeMessages();
        if (m.contains(QStringLiteral("exista in Baza de Date"))) ++notices;
        else if (!m.isEmpty()) state.SkipWithError(qPrintable("message shown: " + m));
        if (w.lblDataNast->text().isEmpty()) state.SkipWithError("no birth date shown");
    }
    state.counters["notices"] = notices;
    state.counters["broughtIn"] = broughtIn;
    if (storedPerson && broughtIn == 0) state.SkipWithError("no stored person was brought in");
    if (!storedPerson && (broughtIn != 0 || notices != 0)) state.SkipWithError("a new CNP found a person");
    w.cmdCancel_Click();
}

void BM_LeaveCnpBox_StoredPerson(benchmark::State& state) { leaveCnpBox(state, true); }
BENCHMARK(BM_LeaveCnpBox_StoredPerson)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_LeaveCnpBox_NewPerson(benchmark::State& state) { leaveCnpBox(state, false); }
BENCHMARK(BM_LeaveCnpBox_NewPerson)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What the look-up would cost without the index on Membrii.CNP, dropped in this copy only.
void BM_LeaveCnpBox_StoredPerson_NoCnpIndex(benchmark::State& state) {
    office();
    BazaDate->exec(QStringLiteral("DROP INDEX IF EXISTS idx_Membrii_CNP"));
    leaveCnpBox(state, true);
    BazaDate->exec(QStringLiteral("CREATE INDEX idx_Membrii_CNP ON Membrii (CNP)"));
}
BENCHMARK(BM_LeaveCnpBox_StoredPerson_NoCnpIndex)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Typing a new CNP, key by key, while the box completes each key from the stored CNPs.
void BM_TypeCnp(benchmark::State& state) {
    Office& o = office();
    frmAddMembru w(MembruCaller{o.adaug, o.elemMat, o.esteOk, &o.lvw});
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) {
        state.SkipWithError("the editor does not become active");
        return;
    }
    w.cboCNP->setFocus();
    int i = 0;
    for (auto _ : state) {
        // The stored CNPs half the time, so that most keys complete.
        const QString& cod = i % 2 ? o.fresh[i / 2 % o.fresh.size()] : o.stored[i / 2 % o.stored.size()];
        ++i;
        w.cboCNP->lineEdit()->clear();
        const auto t0 = Clock::now();
        QTest::keyClicks(w.cboCNP, cod);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (w.cboCNP->currentText() != cod) state.SkipWithError(qPrintable("typed " + cod + ", shown " + w.cboCNP->currentText()));
    }
    w.cmdCancel_Click();
    benchenv::takeMessages();
}
BENCHMARK(BM_TypeCnp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Opening the editor to add a member: its lists; the stored CNPs are read only as typed.
void BM_OpenEditor(benchmark::State& state) {
    Office& o = office();
    for (auto _ : state) {
        QCoreApplication::processEvents();
        const auto t0 = Clock::now();
        {
            frmAddMembru w(MembruCaller{o.adaug, o.elemMat, o.esteOk, &o.lvw});
            w.show();
            QCoreApplication::processEvents();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            w.cmdCancel_Click();
        }
        QCoreApplication::processEvents();
    }
    if (const QString m = benchenv::takeMessages(); !m.isEmpty()) state.SkipWithError(qPrintable("message shown: " + m));
}
BENCHMARK(BM_OpenEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
