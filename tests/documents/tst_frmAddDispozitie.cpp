// The disposition editor: what it shows of the request's first Dispozitii row, its checks,
// whole disposition numbers only, and a save that adds or changes one row, or nothing.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "DocFixture.h"

#include "db/Seams.h"
#include "documents/frmAddDispozitie.h"
#include "request/CerereLinks.h"
#include "request/DateOptional.h"
#include "ui/Seams.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using ui::testing::shownTexts;

namespace {

struct Caller : ICerereCaller {};

qint64 count(const QString& sql) { return BazaDate->scalar(sql).toLongLong(); }

}  // namespace

class TestFrmAddDispozitie : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    Caller caller;

    std::unique_ptr<frmAddDispozitie> open(int cerere) {
        caller.RecCereri = BazaDate->openTable("Cereri", "CerereID = ?", {cerere});
        auto d = std::make_unique<frmAddDispozitie>(&caller);
        d->show();
        QApplication::setActiveWindow(d.get());
        return d;
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        docfix::office();
        ui::testing::clearShown();
    }
    void cleanup() {
        caller.RecCereri = {};
        env.reset();
    }

    void withoutDispositionProposesDefaults() {
        auto d = open(1);
        QCOMPARE(d->cboDispoz[0]->currentData().toInt(), 1);
        QCOMPARE(d->cboDispoz[1]->currentData().toInt(), 1);
        QCOMPARE(d->cboDispoz[2]->currentData().toInt(), 3);
        QCOMPARE(d->cboDispoz[2]->currentText(), QStringLiteral("tichete sociale"));
        QCOMPARE(d->dtpDispozitie->value(), QDate(2016, 9, 15));
        QCOMPARE(d->dtpDispoz2->value(), QDate(2016, 9, 15));
        QCOMPARE(d->lblCuantum->text(), QStringLiteral("100"));
        QCOMPARE(d->lblBeneficiar->text(), QStringLiteral("POPESCU ION"));
        QCOMPARE(d->lblAdresa->text(), QStringLiteral("ZARVEL, MARE, 5"));
        QVERIFY(d->txtDispoz[0]->text().isEmpty());
        QTest::keyClicks(d->txtDispoz[0], QStringLiteral("123456789"));
        QCOMPARE(d->txtDispoz[0]->text(), QStringLiteral("12345678"));
    }

    void showsTheFirstRow() {
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, "
                     "BeneficiarID, TipDomiciliu, Motiv, TipPlata, LocPlata, PerioadaPlata) "
                     "VALUES (4, 1, 77, '2016-08-01', '2016-09-01', 2, 80, 2, 3, 'motiv', 2, 'posta', '1-15')");
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp) VALUES (9, 1, 88)");
        auto d = open(1);
        QCOMPARE(d->txtDispoz[0]->text(), QStringLiteral("77"));
        QCOMPARE(d->dtpDispozitie->value(), QDate(2016, 8, 1));
        QCOMPARE(d->dtpDispoz2->value(), QDate(2016, 9, 1));
        QCOMPARE(d->cboDispoz[0]->currentData().toInt(), 2);
        QCOMPARE(d->lblCuantum->text(), QStringLiteral("80 lei"));
        QCOMPARE(d->lblBeneficiar->text(), QStringLiteral("IONESCU MARIA"));
        QCOMPARE(d->cboDispoz[1]->currentData().toInt(), 3);
        QCOMPARE(d->txtDispoz[1]->text(), QStringLiteral("motiv"));
        QCOMPARE(d->cboDispoz[2]->currentData().toInt(), 2);
        QCOMPARE(d->txtDispoz[2]->text(), QStringLiteral("posta"));
        QCOMPARE(d->txtDispoz[3]->text(), QStringLiteral("1-15"));
        // The save changes the first row only, with the request's amount and titular.
        tasteaza(d->txtDispoz[0], "78");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(count("SELECT NrDisp FROM Dispozitii WHERE DispozitieID = 4"), 78);
        QCOMPARE(count("SELECT BeneficiarID FROM Dispozitii WHERE DispozitieID = 4"), 1);
        QCOMPARE(BazaDate->query("SELECT Cuantum FROM Dispozitii WHERE DispozitieID = 4").number("Cuantum"), 100.0);
        QCOMPARE(count("SELECT NrDisp FROM Dispozitii WHERE DispozitieID = 9"), 88);
    }

    // A row of the batch creation lacks the optional columns: the editor shows them empty.
    void rowOfTheBatch() {
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum) "
                     "VALUES (1, 1, 5, '2016-08-01', '2016-09-01', 1, 100)");
        auto d = open(1);
        QCOMPARE(d->cboDispoz[1]->currentIndex(), -1);
        QCOMPARE(d->cboDispoz[2]->currentIndex(), -1);
        QVERIFY(d->lblBeneficiar->text().isEmpty());
        QVERIFY(shownTexts().isEmpty());
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Tip Domiciliu incorect. Selectati din lista un tip corect"});
        QCOMPARE(QApplication::focusWidget(), d->cboDispoz[1]);
    }

    void wholeNumbersOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.5") << "12.5" << "125";
        QTest::newRow("1.2.3") << "1.2.3" << "123";
        QTest::newRow("letters") << "a1b2" << "12";
        QTest::newRow("nine digits") << "123456789" << "12345678";
    }
    void wholeNumbersOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto d = open(1);
        tasteaza(d->txtDispoz[0], typed);
        QCOMPARE(d->txtDispoz[0]->text(), shown);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(count("SELECT NrDisp FROM Dispozitii WHERE CerereID = 1"), shown.toLongLong());
    }

    void checks_data() {
        QTest::addColumn<QString>("nr");
        QTest::addColumn<bool>("noDate");
        QTest::addColumn<bool>("noStart");
        QTest::addColumn<int>("noList");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "  " << false << false << -1 << "Nu puteti salva datele inainte de a introduce Numarul dispozitiei";
        QTest::newRow("a fraction put in") << "12.5" << false << false << -1 << "Numarul dispozitiei trebuie sa fie un numar intreg!";
        QTest::newRow("no date") << "1" << true << false << -1 << "Nu puteti salva datele inainte de a Data dispozitia";
        QTest::newRow("no start") << "1" << false << true << -1 << "Nu puteti salva datele inainte de a preciza data de la care se acorda dispozitia";
        QTest::newRow("no kind") << "1" << false << false << 0 << "Tip Dispozitie incorect. Selectati din lista un tip corect";
        QTest::newRow("no payment") << "1" << false << false << 2 << "Tip Plata incorect. Selectati din lista un tip corect";
    }
    void checks() {
        QFETCH(QString, nr);
        QFETCH(bool, noDate);
        QFETCH(bool, noStart);
        QFETCH(int, noList);
        QFETCH(QString, message);
        auto d = open(1);
        d->txtDispoz[0]->setText(nr);   // what a paste past the key filter would leave
        if (noDate) d->dtpDispozitie->setValue(QDate());
        if (noStart) d->dtpDispoz2->setValue(QDate());
        if (noList >= 0) d->cboDispoz[noList]->setCurrentIndex(-1);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{message});
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii"), 0);
    }

    void addsOnceThenChanges() {
        {
            auto d = open(2);
            tasteaza(d->txtDispoz[0], "15");
            tasteaza(d->txtDispoz[1], "venit prea mare");
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            QCOMPARE(d->result(), int(QDialog::Accepted));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii WHERE CerereID = 2"), 1);
        db::Recordset rs = BazaDate->query("SELECT * FROM Dispozitii WHERE CerereID = 2");
        QCOMPARE(rs.integer("DispozitieID"), 1);
        QCOMPARE(rs.integer("TipPlata"), 3);
        QCOMPARE(rs.text("Motiv"), QStringLiteral("venit prea mare"));
        QCOMPARE(rs.date("DinData"), QDate(2016, 9, 15));
        auto d = open(2);
        QCOMPARE(d->txtDispoz[0]->text(), QStringLiteral("15"));
        QCOMPARE(d->lblCuantum->text(), QStringLiteral("0 lei"));
        tasteaza(d->txtDispoz[0], "16");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii WHERE CerereID = 2"), 1);
        QCOMPARE(count("SELECT NrDisp FROM Dispozitii WHERE CerereID = 2"), 16);
    }

    // A failing write is told as "number description source"; nothing is stored, the dialog stays.
    void failedSaveChangesNothing() {
        auto d = open(1);
        tasteaza(d->txtDispoz[0], "15");
        auto hook = db::testing::onStatement([](const QString& sql) {
            if (sql.startsWith("INSERT INTO Dispozitii")) throw db::DbError(db::ErrLocked, "Couldn't update; currently locked.");
        });
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"3260 Couldn't update; currently locked. DAO"});
        QVERIFY(d->result() != QDialog::Accepted);
        QVERIFY(d->isVisible());
        hook.reset();
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii"), 0);
    }
};

ZV_TEST_MAIN(TestFrmAddDispozitie)
#include "tst_frmAddDispozitie.moc"
