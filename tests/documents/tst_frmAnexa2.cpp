// The batch-disposition dialog: what OK and Renunt hand back, and "Genereaza", which adds
// the dispositions of a request kind in one transaction after checking its inputs.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "TestEnv.h"

#include "core/Settings.h"
#include "db/Seams.h"
#include "documents/frmAnexa2.h"
#include "ui/Seams.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using ui::testing::shownTexts;

namespace {

struct Caller {
    bool ok = false;
    int32_t mode = -1;
    double min = -1, max = -1;
    Anexa2Link link{ok, mode, min, max};
};

void chooseText(QComboBox* c, const QString& text) {
    focalizeaza(c);
    QTest::keyClicks(c, text);
}

qint64 count(const QString& sql) { return BazaDate->scalar(sql).toLongLong(); }

}  // namespace

class TestFrmAnexa2 : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    Caller caller;
    std::unique_ptr<frmAnexa2> dlg;

    void fillGenerate(const QString& kind, const QString& month, const QString& year, const QString& start) {
        if (!kind.isEmpty()) chooseText(dlg->cboTipCerere, kind);
        if (!month.isEmpty()) chooseText(dlg->cboDispoz[1], month);
        tasteaza(dlg->txtDispoz[1], year);
        tasteaza(dlg->txtDispoz[0], start);
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        InitNumeLuni();
        LunaSetata = 4;
        caller.ok = false;
        caller.mode = -1;
        caller.min = caller.max = -1;
        for (auto [id, nr, kind, amount] : {std::tuple{1, 7, 1, 100.0}, {2, 3, 1, 50.0}, {3, 12, 1, 0.0}, {4, 5, 2, 20.0}})
            BazaDate->exec("INSERT INTO Cereri (CerereID, NrCerere, TipCerere, Cuantum, Stare) VALUES (?, ?, ?, ?, 2)",
                           {id, nr, kind, amount});
        dlg = std::make_unique<frmAnexa2>(caller.link);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void cleanup() {
        dlg.reset();
        env.reset();
    }

    void opensOnItsDefaults() {
        QVERIFY(dlg->opt[0]->isChecked());
        QVERIFY(dlg->cboLuna->isEnabled());
        QCOMPARE(dlg->cboLuna->currentText(), QStringLiteral("Septembrie"));   // the month of today
        for (QLineEdit* t : {dlg->txtCerereMin, dlg->txtCerereMax, dlg->txtDispozitieMin, dlg->txtDispozitieMax}) {
            QVERIFY(!t->isEnabled());
            QVERIFY(t->text().isEmpty());
        }
        QCOMPARE(dlg->dtpData[0]->date(), QDate(2016, 9, 15));
        QCOMPARE(dlg->cboTipCerere->currentIndex(), -1);
        QCOMPARE(dlg->cboDispoz[1]->currentIndex(), -1);
        QCOMPARE(dlg->cboTipCerere->itemData(1).toInt(), 2);
    }

    void ok_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("luna");
        QTest::newRow("requests 5 to 12") << 1 << "5" << "12" << 2 << 5.0 << 12.0 << 4;
        QTest::newRow("requests, empty boxes") << 1 << "" << "" << 2 << 0.0 << 0.0 << 4;
        // Every number a request can have: beyond 16 bits, nine digits, a fraction.
        QTest::newRow("requests 40000 to 40010") << 1 << "40000" << "40010" << 2 << 40000.0 << 40010.0 << 4;
        QTest::newRow("requests, nine digits") << 1 << "32768" << "999999999" << 2 << 32768.0 << 999999999.0 << 4;
        QTest::newRow("requests, a fraction") << 1 << "7.5" << "12.25x" << 2 << 7.5 << 12.25 << 4;
        QTest::newRow("requests, no number") << 1 << "abc" << "-5" << 2 << 0.0 << -5.0 << 4;
        QTest::newRow("dispositions 7 to 3") << 2 << "7" << "3" << 3 << 7.0 << 3.0 << 4;
        QTest::newRow("the list") << 3 << "" << "" << 4 << -1.0 << -1.0 << 4;
        QTest::newRow("a month") << 0 << "" << "" << 1 << -1.0 << -1.0 << 3;
    }
    void ok() {
        QFETCH(int, option);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, mode);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, luna);
        QTest::mouseClick(dlg->opt[option], Qt::LeftButton);
        if (option == 0) chooseText(dlg->cboLuna, "Martie");
        if (option == 1 || option == 2) {
            QLineEdit* a = option == 1 ? dlg->txtCerereMin : dlg->txtDispozitieMin;
            QLineEdit* b = option == 1 ? dlg->txtCerereMax : dlg->txtDispozitieMax;
            QVERIFY(a->isEnabled() && b->isEnabled());
            QCOMPARE(QApplication::focusWidget(), a);
            tasteaza(a, from);
            tasteaza(b, to);
        }
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(caller.ok);
        QCOMPARE(caller.mode, mode);
        QCOMPARE(caller.min, min);
        QCOMPARE(caller.max, max);
        QCOMPARE(int(LunaSetata), luna);
        QVERIFY(env->readSettings("Setari", "LunaSetata").isEmpty());
    }

    void cancelChangesOnlyTheResult() {
        caller.ok = true;
        QTest::mouseClick(dlg->opt[1], Qt::LeftButton);
        tasteaza(dlg->txtCerereMin, "3");
        QTest::keyClick(dlg->txtCerereMax, Qt::Key_Escape);
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QVERIFY(!caller.ok);
        QCOMPARE(caller.mode, -1);
        QCOMPARE(int(caller.min), -1);
        QCOMPARE(int(LunaSetata), 4);
    }

    void enterMovesOn() {
        QTest::mouseClick(dlg->opt[2], Qt::LeftButton);
        QTest::keyClick(dlg->txtDispozitieMin, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg->txtDispozitieMax);
    }

    void generate() {
        fillGenerate("cu", "Octombrie", "2016", "100");
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList({"Au fost generate : 3 dispozitii, de la nr 100 la nr 102",
                                            "A pornit de la NrCerere: 3 pana la NrCerere: 12"}));
        db::Recordset rs = BazaDate->query("SELECT * FROM Dispozitii ORDER BY DispozitieID");
        const int cereri[] = {2, 1, 3};
        const double sume[] = {50, 100, 0};
        for (int k = 0; k < 3; ++k, rs.MoveNext()) {
            QCOMPARE(rs.integer("DispozitieID"), k + 1);   // the first key of an empty table is 1
            QCOMPARE(rs.integer("CerereID"), cereri[k]);
            QCOMPARE(rs.integer("NrDisp"), 100 + k);
            QCOMPARE(rs.date("DataDisp"), QDate(2016, 9, 15));
            QCOMPARE(rs.date("DinData"), QDate(2016, 10, 1));
            QCOMPARE(rs.integer("Actiune"), 1);
            QCOMPARE(rs.number("Cuantum"), sume[k]);
            QCOMPARE(rs.number("An"), 2016.0);
            QCOMPARE(rs.integer("Luna"), 10);
            for (const char* c : {"BeneficiarID", "TipDomiciliu", "Motiv", "TipPlata", "LocPlata", "PerioadaPlata", "Stare"})
                QVERIFY(rs.isNull(c));
        }
        // A second run adds new rows with new keys, numbered again from the start typed.
        ui::testing::clearShown();
        tasteaza(dlg->txtDispoz[0], "7");
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(shownTexts().value(0), QStringLiteral("Au fost generate : 3 dispozitii, de la nr 7 la nr 9"));
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii"), 6);
        QCOMPARE(count("SELECT NrDisp FROM Dispozitii WHERE DispozitieID = 4 AND CerereID = 2"), 7);
        QVERIFY(dlg->isVisible());
        QCOMPARE(caller.mode, -1);
    }

    // The last disposition deleted with its request on another workstation: its key is not
    // given again, to the rows of the next run nor to any other.
    void keyOfADeletedDispositionIsNotGivenAgain() {
        fillGenerate("cu", "Octombrie", "2016", "100");
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(count("SELECT DispozitieID FROM Dispozitii WHERE CerereID = 3"), 3);
        db::Database::open(env->path("Zarvel.mdb"))->exec("DELETE FROM Dispozitii WHERE CerereID = 3");
        ui::testing::clearShown();
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(shownTexts().value(0), QStringLiteral("Au fost generate : 3 dispozitii, de la nr 100 la nr 102"));
        QStringList keys;
        for (db::Recordset rs = BazaDate->query("SELECT DispozitieID FROM Dispozitii ORDER BY 1"); !rs.eof(); rs.MoveNext())
            keys << rs.text("DispozitieID");
        QCOMPARE(keys, (QStringList{"1", "2", "4", "5", "6"}));
    }

    void generateChecksFirst_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        const QString an = "Anul de la care se aplica dispozitiile este incorect!";
        const QString nr = "Numarul de inceput al dispozitiilor este incorect!";
        QTest::newRow("no kind") << "" << "Mai" << "2016" << "1" << "Selectati tipul cererii!";
        QTest::newRow("no month") << "mono" << "" << "2016" << "1" << "Selectati luna de la care se aplica dispozitiile!";
        QTest::newRow("no year") << "mono" << "Mai" << "" << "1" << an;
        QTest::newRow("short year") << "mono" << "Mai" << "16" << "1" << an;
        QTest::newRow("year of letters") << "mono" << "Mai" << "abcd" << "1" << an;
        QTest::newRow("no start") << "mono" << "Mai" << "2016" << "" << nr;
        QTest::newRow("fraction") << "mono" << "Mai" << "2016" << "1.5" << nr;
        QTest::newRow("negative") << "mono" << "Mai" << "2016" << "-3" << nr;
        QTest::newRow("beyond 32 bits") << "mono" << "Mai" << "2016" << "3000000000" << nr;
    }
    void generateChecksFirst() {
        QFETCH(QString, kind);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, start);
        QFETCH(QString, message);
        fillGenerate(kind, month, year, start);
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii"), 0);
    }

    // A failure half-way leaves no part of the run, and the keys stay free.
    void failureLeavesNothing() {
        BazaDate->exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp) VALUES (5, 99, 1)");
        fillGenerate("cu", "Mai", "2016", "1");
        int inserts = 0;
        auto hook = db::testing::onStatement([&inserts](const QString& sql) {
            if (sql.startsWith("INSERT INTO Dispozitii") && ++inserts == 2)
                throw db::DbError(db::ErrLocked, "Couldn't update; currently locked.");
        });
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts()[0].startsWith("3260 Couldn't update; currently locked."));
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii"), 1);
        hook.reset();
        ui::testing::clearShown();
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(count("SELECT MIN(DispozitieID) FROM Dispozitii WHERE CerereID <> 99"), 6);
    }

    // The busy cursor while the rows are added; the usual one again after, a failure included.
    void generateShowsTheBusyCursor_data() {
        QTest::addColumn<int>("failAt");   // the insert that fails; 0: none
        QTest::addColumn<QList<int>>("shapes");
        QTest::newRow("all rows") << 0 << QList<int>(3, Qt::WaitCursor);
        QTest::newRow("failure on the second row") << 2 << QList<int>(2, Qt::WaitCursor);
    }
    void generateShowsTheBusyCursor() {
        QFETCH(int, failAt);
        QFETCH(QList<int>, shapes);
        fillGenerate("cu", "Mai", "2016", "1");
        QList<int> seen;
        auto hook = db::testing::onStatement([&seen, failAt](const QString& sql) {
            if (!sql.startsWith("INSERT INTO Dispozitii")) return;
            const QCursor* c = QApplication::overrideCursor();
            seen << (c ? int(c->shape()) : -1);
            if (seen.size() == failAt) throw db::DbError(db::ErrLocked, "Couldn't update; currently locked.");
        });
        QVERIFY(!QApplication::overrideCursor());
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(seen, shapes);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(shownTexts().size(), failAt ? 1 : 2);
    }

    void kindWithoutRequests() {
        BazaDate->exec("DELETE FROM Cereri WHERE TipCerere = 2");
        fillGenerate("mono", "Mai", "2016", "1");
        QTest::mouseClick(dlg->cmdGenerate, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Nu exista cereri de acest tip. Nu a fost generata nici o dispozitie."});
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii"), 0);
    }
};

ZV_TEST_MAIN(TestFrmAnexa2)
#include "tst_frmAnexa2.moc"
