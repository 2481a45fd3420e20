// The disposition editor: what it shows of the request's first Dispozitii row, its checks,
// whole disposition numbers only, and a save that adds or changes one row, or nothing; nor
// over a row another workstation changed while it was open.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "DocFixture.h"

#include "fixtures/Randuri.h"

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
#include <QScopeGuard>
#include <QTest>

#include <functional>

using ui::testing::shownTexts;

namespace {

struct Caller : ICerereCaller {};

qint64 count(const QString& sql) { return BazaDate->scalar(sql).toLongLong(); }

// What the other workstation's clerk does in its editor before its OK.
using Schimbare = std::function<void(frmAddDispozitie&)>;

QStringList texts(const frmAddDispozitie& d) {
    QStringList out;
    for (const QLineEdit* t : d.txtDispoz) out << t->text();
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Schimbare)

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

    void otherWorkstationSavesMeanwhile_data() {
        QTest::addColumn<int>("cerere");
        QTest::addColumn<Schimbare>("there");
        QTest::addColumn<bool>("refused");
        QTest::newRow("reason and place changed there") << 1 << Schimbare([](frmAddDispozitie& b) {
            tasteaza(b.txtDispoz[1], "alt motiv");
            tasteaza(b.txtDispoz[2], "banca");
        }) << true;
        QTest::newRow("saved there unchanged") << 1 << Schimbare([](frmAddDispozitie&) {}) << false;
        QTest::newRow("a disposition added there")
            << 2 << Schimbare([](frmAddDispozitie& b) { tasteaza(b.txtDispoz[0], "15"); }) << true;
    }
    // Two workstations on one file: while the editor here is open, the other one saves the same
    // request's disposition through its own editor. OK here on a row that no longer reads as it
    // was read is refused as a row changed by another user, with nothing written and the editor
    // as it was; the same content saved there, written in its own form, is no change.
    void otherWorkstationSavesMeanwhile() {
        QFETCH(int, cerere);
        QFETCH(Schimbare, there);
        QFETCH(bool, refused);
        // Stored in a form its editor's save writes otherwise: a date with its time, no reason, the
        // amount and titular other than the request's.
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, "
                     "BeneficiarID, TipDomiciliu, Motiv, TipPlata, LocPlata, PerioadaPlata) "
                     "VALUES (4, 1, 77, '2016-08-01 00:00:00', '2016-09-01', 2, 80, 2, 3, NULL, 2, 'posta', '1-15')");
        auto a = open(cerere);
        if (a->txtDispoz[0]->text().isEmpty()) tasteaza(a->txtDispoz[0], "16");
        const QStringList shown = texts(*a);

        std::unique_ptr<db::Database> alta = db::Database::open(env->path("Zarvel.mdb"));
        {
            std::swap(BazaDate, alta);
            const auto back = qScopeGuard([&] { std::swap(BazaDate, alta); });
            Caller other;
            other.RecCereri = BazaDate->openTable("Cereri", "CerereID = ?", {cerere});
            frmAddDispozitie b(&other);
            b.show();
            QApplication::setActiveWindow(&b);
            there(b);
            QTest::mouseClick(b.cmdOK, Qt::LeftButton);
            QCOMPARE(b.result(), int(QDialog::Accepted));
        }
        const QStringList afterThere = randuri("SELECT * FROM Dispozitii ORDER BY DispozitieID");

        QApplication::setActiveWindow(a.get());
        QTest::mouseClick(a->cmdOK, Qt::LeftButton);
        if (!refused) {
            QCOMPARE(shownTexts(), QStringList());
            QCOMPARE(a->result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY2(shownTexts().first().startsWith("3197 "), qPrintable(shownTexts().first()));
        QVERIFY(a->isVisible());
        QVERIFY(a->result() != QDialog::Accepted);
        QCOMPARE(randuri("SELECT * FROM Dispozitii ORDER BY DispozitieID"), afterThere);
        QCOMPARE(texts(*a), shown);
    }

    void requestOrTitularGoneMeanwhile_data() {
        QTest::addColumn<QString>("stored");   // planted before the editor opens
        QTest::addColumn<QString>("there");    // written on another workstation while the editor is open
        QTest::addColumn<QString>("message");  // empty: the window closes on the request's deletion
        QTest::newRow("the request deleted") << "" << "DELETE FROM Cereri WHERE CerereID = 2" << "";
        // A workstation on the version before gives the key of a request it deleted again.
        QTest::newRow("the request deleted, its key given to another family's request")
            << ""
            << "DELETE FROM Cereri WHERE CerereID = 2;"
               "INSERT INTO Cereri (CerereID, FamilieID, MembruID1, NrCerere) VALUES (2, 1, 2, 50)"
            << "";
        QTest::newRow("another titular given and the first deleted")
            << "" << "UPDATE Cereri SET MembruID1 = 1 WHERE CerereID = 2; DELETE FROM Membrii WHERE MembruID = 2"
            << db::engineError(db::ErrDataChanged).text();
        // Converted data: no other user did it, and no OK here mends it.
        QTest::newRow("a titular no person is stored under")
            << "UPDATE Cereri SET MembruID1 = 99 WHERE CerereID = 2" << ""
            << "Dispozitia nu poate fi salvata: titularul cererii nu se gaseste in baza de date. Deschideti cererea "
               "cu Corectare cerere si salvati-o, apoi deschideti din nou aceasta fereastra.";
    }
    // A disposition names its request and titular by their keys: neither may be gone, nor the
    // request's key name another family's, when it is written. The message is shown once the
    // save's write has ended, at every OK while the window stays as it was.
    void requestOrTitularGoneMeanwhile() {
        QFETCH(QString, stored);
        QFETCH(QString, there);
        QFETCH(QString, message);
        if (!stored.isEmpty()) BazaDate->execScript(stored);
        auto d = open(2);
        tasteaza(d->txtDispoz[0], "15");
        const QStringList peEcran = texts(*d);
        if (!there.isEmpty()) db::Database::open(env->path("Zarvel.mdb"))->execScript(there);
        QStringList insideAWrite;
        ui::testing::whileShown([&](const ui::testing::Shown& m) {
            if (BazaDate->inTransaction()) insideAWrite << m.text;
        });
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        const QString deleted = "Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea loc. "
                                "Aceasta fereastra se va inchide!";
        QCOMPARE(shownTexts(), QStringList{message.isEmpty() ? deleted : message});
        if (!message.isEmpty()) {
            ui::testing::clearShown();
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            QCOMPARE(shownTexts(), QStringList{message});
            QCOMPARE(texts(*d), peEcran);
        }
        QCOMPARE(insideAWrite, QStringList());
        QCOMPARE(count("SELECT COUNT(*) FROM Dispozitii"), 0);
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(d->isVisible(), !message.isEmpty());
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
