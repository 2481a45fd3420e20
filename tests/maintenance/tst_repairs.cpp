// The repairs of the maintenance window, each clicked on the window: its question with the
// number of rows, its report, a No that changes nothing and a failure that changes nothing.
#include "fixtures/TestMain.h"
#include "RepairFixture.h"

#include "db/Seams.h"
#include "maintenance/RepairRun.h"
#include "maintenance/frmMentenanta.h"
#include "platform/SaveLock.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace fixture;

namespace {

QString byId(const QString& column, const QString& table = "Cereri", const QString& key = "CerereID") {
    return QStringLiteral("SELECT group_concat(%2 || '=' || coalesce(%1, 'n'), ' ') FROM (SELECT * FROM %3 ORDER BY %2)")
        .arg(column, key, table);
}

// A visible button gets a real mouse click and a hidden one gets click(). In the tests that never
// show the window, every button takes the click() path. cmdCopyCuant takes it even on the shown
// window, because it stays hidden there.
void press(frmMentenanta& w, const QString& button) {
    auto* b = w.findChild<QPushButton*>(button);
    QVERIFY2(b, qPrintable(button));
    if (b->isVisible()) QTest::mouseClick(b, Qt::LeftButton);
    else b->click();  // the hidden button: its handler is still wired
}

// The answers up to and including the count question: Yes before it, then `last`.
void answer(int questions, int last) {
    // With one question the loop does not run and only `last` is queued. With two questions, as
    // for cmdCopyCuant's warning or cmdNrDosar's error message, one Yes comes first.
    for (int i = 1; i < questions; ++i) ui::testing::queueAnswer(ui::Yes);
    ui::testing::queueAnswer(last);
}

// Only statements that begin with an upper-case UPDATE, DELETE or INSERT count, so SELECTs never
// move the failAt counter.
bool isWrite(const QString& sql) {
    return sql.startsWith("UPDATE") || sql.startsWith("DELETE") || sql.startsWith("INSERT");
}

}  // namespace

// Every test starts from a new TestEnv that init fills through repairs(), so no test sees
// another's writes.
class TestRepairs : public QObject {
    Q_OBJECT

private slots:
    void init() { env_.reset(new TestEnv); repairs(); }
    void cleanup() { env_.reset(); }

    // repair, noChangesNothing and failureRollsBack all use this table, so each row is played
    // three ways: answered Yes, answered No, and failed at its failAt-th write.
    void repair_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("asked");     // shown up to and including the count question
        QTest::addColumn<QStringList>("reported");  // shown after the commit
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("failAt");  // the write that fails in the failure case
        QTest::addColumn<QString>("stored");  // planted before the window opens

        // Only rows whose request is gone are deleted. Each table keeps a row with key 1 and a row
        // with no key, which gives "1,n;1,n". Setting failAt to 2 fails the second delete, after
        // the first has already run.
        QTest::newRow("orphan certificates and housing rows; none without a request key")
            << "cmdEliminare" << false
            << QStringList{"Se vor sterge 2 adeverinte si 1 locuinte ale caror cereri nu mai exista.\nContinuati?"}
            << QStringList{"2 adeverinte sterse", "1 locuinte sterse"}
            << "SELECT (SELECT group_concat(c) FROM (SELECT coalesce(CerereID, 'n') AS c FROM Adeverinte ORDER BY rowid)) "
               "|| ';' || (SELECT group_concat(c) FROM (SELECT coalesce(CerereID, 'n') AS c FROM Locuinte ORDER BY rowid))"
            << "1,n;1,n" << 2 << QString();
        // Unticked, one request gets a state date. Request 3 keeps 2016-09-25, and request 1 stays
        // empty.
        QTest::newRow("state date of the month's granted requests without one")
            << "cmdRecalculare" << false << QStringList{"Se va modifica Data Stare la 1 cereri.\nContinuati?"}
            << QStringList{"A fost modificata Data Stare la 1 cereri"} << byId("DataStare")
            << "1=n 2=2016-09-10 3=2016-09-25 4=2016-08-02 5=2016-09-01" << 1 << QString();
        // Converted data: as text neither is a September 2016 date nor the zero date.
        QTest::newRow("state date from a request date and over a zero date stored as dd.mm.yyyy")
            << "cmdRecalculare" << false << QStringList{"Se va modifica Data Stare la 2 cereri.\nContinuati?"}
            << QStringList{"A fost modificata Data Stare la 2 cereri"} << byId("DataStare")
            << "1=n 2=2016-09-10 3=2016-09-20 4=2016-08-02 5=2016-09-01" << 2
            << "UPDATE Cereri SET DataCerere = '10.09.2016' WHERE CerereID = 2;"
               "UPDATE Cereri SET DataStare = '30.12.1899' WHERE CerereID = 3";
        // With the box ticked and no planted data, request 3 also goes from 2016-09-25 to
        // 2016-09-20, against the unticked row. The tick lets an existing state date be
        // overwritten.
        QTest::newRow("state date overwritten")
            << "cmdRecalculare" << true << QStringList{"Se va modifica Data Stare la 2 cereri.\nContinuati?"}
            << QStringList{"A fost modificata Data Stare la 2 cereri"} << byId("DataStare")
            << "1=n 2=2016-09-10 3=2016-09-20 4=2016-08-02 5=2016-09-01" << 2 << QString();
        // Requests 1 and 2 end with no start date, because their state date was empty.
        QTest::newRow("empty start dates; an empty state date copied as empty")
            << "cmdDataStart" << false << QStringList{"Se va copia DataStare in DataStart la 2 cereri.\nContinuati?"}
            << QStringList{"Copiere efectuata cu succes!"} << byId("DataStart")
            << "1=n 2=n 3=2016-09-25 4=2016-08-02 5=2016-09-01" << 2 << QString();
        // The error naming request 5 is shown before the count question and takes one of the
        // queued Yes answers. The report counts one family changed and one request without a
        // family.
        QTest::newRow("dossier numbers: the last request decides, no key skipped, missing family told")
            << "cmdNrDosar" << false
            << QStringList{"Err. Familie negasita la cererea cu ID: 5", "Se va modifica NrDosar la 1 familii.\nContinuati?"}
            << QStringList{"NrDosar a fost modificat la 1 familii. La 1 cereri familia nu a fost gasita."}
            << byId("NrDosar", "Familii", "FamilieID") << "1=12.0 2=21.0 3=5.0" << 1 << QString();
        // Four requests end with Stare 2 and request 5 keeps 5.
        QTest::newRow("without disposition to granted")
            << "cmdStare" << false << QStringList{"Se va modifica Stare la 2 cereri (Fara disp -> Aprobate).\nContinuati?"}
            << QStringList{"A fost modificata Stare la 2 cereri"} << byId("Stare") << "1=2 2=2 3=2 4=2 5=5" << 2
            << QString();
        // The 4 members reported as not changed are the sum of the breakdown: 1 unknown year + 1
        // bad month + 2 bad days.
        QTest::newRow("birth dates: a CNP without a date leaves it and is counted")
            << "cmdDataNastFromCNP" << false << QStringList{"Se va modifica DataNast la 1 membri.\nContinuati?"}
            << QStringList{"DataNast a fost modificata la 1 membri.\nLa 4 membri CNP-ul nu da o data valida; data lor de "
                           "nastere a ramas neschimbata:\nAn necunoscut: 1\nLuna incorecta: 1\nZi incorecta: 2"}
            << byId("DataNast", "Membrii", "MembruID")
            << "1=1980-01-01 2=1985-01-01 3=n 4=1970-07-07 5=n 6=2005-05-05 7=n 8=n" << 1 << QString();
        // Request 3's empty count stays NULL, while 2 requests are counted as changed.
        QTest::newRow("member counts; an empty count left alone")
            << "cmdNrMembrii" << false << QStringList{"Se va modifica NrMembrii la 2 cereri.\nContinuati?"}
            << QStringList{"Copiere efectuata cu succes pt 2 cereri!"} << byId("NrMembrii") << "1=3.0 2=2.0 3=n 4=0.0 5=0.0"
            << 2 << QString();
        // The button is hidden, so press uses click(). The warning and the count question both
        // come before the report.
        QTest::newRow("hidden: amount over payment, after its warning")
            << "cmdCopyCuant" << false
            << QStringList{"ATENTIE!!! DATELE VECHI DIN PLATA SI DISPOZITII SE VOR PIERDE.\nSigur doriti sa suprascrieti?",
                           "Se va copia Cuantum peste Plata la 1 cereri.\nContinuati?"}
            << QStringList{"Copiere efectuata cu succes!"} << byId("Plata") << "1=100 2=80 3=n 4=n 5=n" << 1
            << QString();
    }

    // Plays one row answered Yes, on a shown window so that visible buttons get real mouse clicks.
    void repair() {
        QFETCH(QString, stored);
        if (!stored.isEmpty()) BazaDate->execScript(stored);
        QFETCH(QString, button);
        QFETCH(bool, ticked);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, reported);
        QFETCH(QString, query);
        QFETCH(QString, after);
        frmMentenanta w;
        w.show();
        w.chkSuprascrieDataStare->setChecked(ticked);
        answer(asked.size(), ui::Yes);
        press(w, button);
        // Comparing with asked + reported proves both the order of the texts and that nothing else
        // was shown.
        QCOMPARE(ui::testing::shownTexts(), asked + reported);
        QCOMPARE(BazaDate->scalar(query).toString(), after);
        // An open transaction here would mean the repair neither committed nor rolled back.
        QVERIFY(!BazaDate->inTransaction());
        QVERIFY(w.isVisible());  // the window stays for the next repair
    }

    void noChangesNothing_data() { repair_data(); }
    // Every earlier question is answered Yes and the count question No. Only the questions may
    // appear, and the whole database must match the dump taken after the planted script.
    void noChangesNothing() {
        QFETCH(QString, stored);
        if (!stored.isEmpty()) BazaDate->execScript(stored);
        QFETCH(QString, button);
        QFETCH(bool, ticked);
        QFETCH(QStringList, asked);
        const QStringList before = dumpAll();
        frmMentenanta w;
        w.chkSuprascrieDataStare->setChecked(ticked);
        answer(asked.size(), ui::No);
        press(w, button);
        QCOMPARE(ui::testing::shownTexts(), asked);
        QCOMPARE(dumpAll(), before);
    }

    // A write fails part-way: everything written before it is rolled back, the failure is
    // told as such and no success follows it.
    void failureRollsBack_data() { repair_data(); }
    // The hook throws on the failAt-th write. The counter must then equal failAt, which shows that
    // no write was tried after the throw.
    void failureRollsBack() {
        QFETCH(QString, stored);
        if (!stored.isEmpty()) BazaDate->execScript(stored);
        QFETCH(QString, button);
        QFETCH(bool, ticked);
        QFETCH(QStringList, asked);
        QFETCH(int, failAt);
        const QStringList before = dumpAll();
        frmMentenanta w;
        w.chkSuprascrieDataStare->setChecked(ticked);
        answer(asked.size(), ui::Yes);
        int writes = 0;
        const auto hook = db::testing::onStatement([&](const QString& sql) {
            if (isWrite(sql) && ++writes == failAt) throw db::DbError(3051, "Disc plin.", "DAO");
        });
        press(w, button);
        QCOMPARE(writes, failAt);
        const QStringList shown = ui::testing::shownTexts();
        QCOMPARE(shown.mid(0, asked.size()), asked);
        // The failure is one message: number, description and source joined by spaces, a blank
        // line, then kNimicModificat.
        QCOMPARE(shown.mid(asked.size()), QStringList{"3051 Disc plin. DAO\n\n" + maintenance::kNimicModificat});
        QVERIFY(!BazaDate->inTransaction());
        QCOMPARE(dumpAll(), before);
    }

    // Nothing to change: no question, the report with 0.
    void nothingToDo() {
        // After every Stare 1 becomes 2, cmdStare has nothing to change. It asks nothing, so no
        // answer is queued, and it reports 0.
        frmMentenanta w;
        BazaDate->exec("UPDATE Cereri SET Stare = 2 WHERE Stare = 1");
        QTest::mouseClick(w.cmdStare, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts(), QStringList{"A fost modificata Stare la 0 cereri"});
    }

    // Counts are whole numbers: no overflow past 32,767.
    void countsPast16Bits() {
        // Adds 33000 housing rows keyed 1001 to 34000. Together with the one orphan of the data,
        // 33001 are deleted, which is past the 16-bit limit of 32767. Text 2 is the housing
        // report, after the question and the certificates report. The 2 rows left are the ones
        // keyed 1 and NULL.
        BazaDate->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
                       "INSERT INTO Locuinte (CerereID, Cod) SELECT 1000 + i, 1 FROM n");
        frmMentenanta w;
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w.cmdEliminare, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().value(2), QString("33001 locuinte sterse"));
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM Locuinte").toInt(), 2);
    }

    // In network mode a repair waits for no one: while another workstation saves, it does
    // nothing; otherwise it holds the save lock while it works and gives it back.
    void networkSaveLock() {
        // While `other` holds snet.txt, the click shows only kSalvareInCurs, asks nothing and
        // changes nothing. Leaving the block ends `other`.
        ReteaSetat = 1;
        const QStringList before = dumpAll();
        frmMentenanta w;
        {
            SaveLock other(CaleBD + "/snet.txt");
            QVERIFY(other.held());
            QTest::mouseClick(w.cmdStare, Qt::LeftButton);
            QCOMPARE(ui::testing::shownTexts(), QStringList{maintenance::kSalvareInCurs});
            QCOMPARE(dumpAll(), before);
        }
        ui::testing::clearShown();
        bool heldDuring = false;
        const auto hook = db::testing::onStatement([&](const QString& sql) {
            // A new SaveLock that cannot be held during an UPDATE shows that the repair holds the
            // lock. The flag is set again on each UPDATE, so the last one decides.
            if (sql.startsWith("UPDATE")) heldDuring = !SaveLock(CaleBD + "/snet.txt").held();
        });
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w.cmdStare, Qt::LeftButton);
        QVERIFY(heldDuring);
        QCOMPARE(ui::testing::shownTexts().last(), QString("A fost modificata Stare la 2 cereri"));
        // A new lock taken after the repair can be held, so the repair gave its lock back.
        QVERIFY(SaveLock(CaleBD + "/snet.txt").held());
    }

    // The kinship renumbering moves each old code one step, once per database.
    void kinshipRenumberedOnce() {
        // One question lists every code to move, then one report follows for each of the four
        // codes 3 to 6. Afterwards the marker row Tip 0, DataID 1 holds the time text that a later
        // refusal quotes.
        frmMentenanta w;
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w.cmdRecalculRudenie, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts(),
                 (QStringList{"Renumerotarea rudeniei (lista veche -> lista noua) se face o singura data in aceasta baza de "
                              "date. Se vor modifica:\n3 -> 2: 1 membri\n4 -> 3: 1 membri\n5 -> 4: 1 membri\n6 -> 5: 1 "
                              "membri\nContinuati?",
                              "A fost modificat rudenie de la 3(concubin) la 2(sot/sotie) la 1 cereri",
                              "A fost modificat rudenie de la 4(elev-prg vechi) la 3(elev-prg nou) la 1 cereri",
                              "A fost modificat rudenie de la 5(alte pers-prg vechi) la 4(alte pers-prg nou) la 1 cereri",
                              "A fost modificat rudenie de la 6(parinte-prg vechi) la 5(parinte-prg nou) la 1 cereri"}));
        const QString rudenii = "SELECT group_concat(RudenieID, ' ') FROM (SELECT RudenieID FROM CereriMembrii ORDER BY rowid)";
        QCOMPARE(BazaDate->scalar(rudenii).toString(), QString("1 2 3 1 5 4 2 7"));
        QCOMPARE(BazaDate->scalar("SELECT Continut FROM DateGen WHERE Tip = 0 AND DataID = 1").toString(),
                 QString("15.09.2016 10:00"));

        // The second click is refused: a former 4 stays 3, no child becomes a partner.
        ui::testing::clearShown();
        // A Yes is queued, yet the only text is the refusal. The codes read the same as after the
        // first run.
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w.cmdRecalculRudenie, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Rudenia a fost deja renumerotata in aceasta baza de date (15.09.2016 10:00). A doua "
                             "renumerotare ar muta din nou codurile, asa ca nu se mai face."});
        QCOMPARE(BazaDate->scalar(rudenii).toString(), QString("1 2 3 1 5 4 2 7"));
    }

    // Declined or failed, the renumbering leaves the codes and the marker as they were, so it
    // can still run once.
    void kinshipNotMarkedUnlessDone() {
        // The No leaves everything as it was. The block limits the hook to the second click, whose
        // marker write fails. The dump still matches, codes included. The third click shows 5
        // texts, the question and four reports, so the renumbering is still open.
        const QStringList before = dumpAll();
        frmMentenanta w;
        ui::testing::queueAnswer(ui::No);
        QTest::mouseClick(w.cmdRecalculRudenie, Qt::LeftButton);
        QCOMPARE(dumpAll(), before);
        {
            const auto hook = db::testing::onStatement([](const QString& sql) {
                if (sql.startsWith("UPDATE DateGen")) throw db::DbError(3051, "Disc plin.", "DAO");
            });
            ui::testing::queueAnswer(ui::Yes);
            QTest::mouseClick(w.cmdRecalculRudenie, Qt::LeftButton);
        }
        QCOMPARE(dumpAll(), before);
        ui::testing::clearShown();
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w.cmdRecalculRudenie, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().size(), 5);
    }

    // The window is shown, so the visibility checks test hidden widgets on a visible window.
    // Command1 and Command2 show nothing and write nothing, and cmdExit hides the window.
    void windowAndExit() {
        frmMentenanta w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("Mentenanta"));
        QVERIFY(w.opt[0]->isChecked());
        QVERIFY(!w.opt[1]->isVisible());
        QVERIFY(!w.pic[1]->isVisible());
        QVERIFY(!w.cmdCopyCuant->isVisible());
        QVERIFY(!w.chkVeche->isChecked());
        QVERIFY(!w.chkSuprascrieDataStare->isChecked());
        QCOMPARE(w.Label2->text(), QString("Atentie! In aceata fereastra lucreaza doar personalul Brindova"));
        QCOMPARE(w.cmdRecalculRudenie->text(), QString("Modifica Rudenie=4 (elev vechi) la Rudenie=3 (in rpg nou)"));
        const QStringList before = dumpAll();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(ui::testing::shownTexts().isEmpty());
        QCOMPARE(dumpAll(), before);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

private:
    // Set in init and reset in cleanup, so exactly one environment lives during each test.
    std::unique_ptr<TestEnv> env_;
};

ZV_TEST_MAIN(TestRepairs)
#include "tst_repairs.moc"
