#include "fixtures/TestMain.h"
#include "refdata/frmDatePrimarie2.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const char* const kColumns[12] = {"Denumire", "CodFiscal", "CodJudet", "Localitate", "Str",       "Nr",
                                  "Primar",   "Secretar",  "AsSocial", "CNPAsSocial", "OfPostal", "CodPostal"};

void fillAll(frmDatePrimarie2& dlg, const QString& value = QStringLiteral("valoare")) {
    for (int i = 0; i < 12; ++i) dlg.txtText[i]->setText(QStringLiteral("  %1 %2 ").arg(value).arg(i));
    dlg.cboJudet->setEditText(QStringLiteral("cluj"));
    dlg.cbo->setCurrentIndex(2);
}

qint64 count(const char* table) {
    return BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

qint64 judetId(const QString& name) {
    return BazaDate->scalar(QStringLiteral("SELECT JudetID FROM Judete WHERE Denumire = ?"), {name}).toLongLong();
}

void insertPrimarie(const QString& denumire, int tip, const QString& judet) {
    BazaDate->exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, CodFiscal, Judet, TipLocalitate) VALUES (?, '123', ?, ?)"),
                   {denumire, judet, tip});
}

// The program of another workstation: BazaDate is its own connection to the same file until
// the returned object goes.
seam::Restore asOtherWorkstation(std::unique_ptr<db::Database>& other) {
    BazaDate.swap(other);
    return seam::Restore([&other] { BazaDate.swap(other); });
}

}  // namespace

class TestFrmDatePrimarie2 : public QObject {
    Q_OBJECT

private slots:
    void firstSaveAddsBothRows() {
        TestEnv env;
        BazaDate->exec(QStringLiteral("DELETE FROM DatePrimarie"));
        BazaDate->exec(QStringLiteral("DELETE FROM Localitati"));
        frmDatePrimarie2 dlg;
        QCOMPARE(dlg.cbo->currentText(), QStringLiteral("Comuna"));
        QCOMPARE(dlg.cboJudet->currentText(), QString());
        fillAll(dlg);
        dlg.cmdOK_Click();

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        auto rs = BazaDate->query(QStringLiteral("SELECT * FROM DatePrimarie"));
        QCOMPARE(rs.RecordCount(), 1);
        for (int i = 0; i < 12; ++i) QCOMPARE(rs.text(kColumns[i]), QStringLiteral("valoare %1").arg(i));
        QCOMPARE(rs.text("Judet"), QStringLiteral("CLUJ"));
        QCOMPARE(rs.integer("TipLocalitate"), 3);
        auto loc = BazaDate->query(QStringLiteral("SELECT * FROM Localitati"));
        QCOMPARE(loc.RecordCount(), 1);
        QCOMPARE(loc.integer("LocalitateID"), 1);
        QCOMPARE(loc.text("Denumire"), QStringLiteral("valoare 3"));
        QCOMPARE(loc.integer("JudetID"), judetId("CLUJ"));
    }

    void storedRowIsShownAndEdited() {
        TestEnv env;
        BazaDate->exec(QStringLiteral("DELETE FROM DatePrimarie"));
        insertPrimarie("Primaria Test", 2, "ALBA");
        frmDatePrimarie2 dlg;
        QCOMPARE(dlg.txtText[0]->text(), QStringLiteral("Primaria Test"));
        QCOMPARE(dlg.txtText[1]->text(), QStringLiteral("123"));
        QCOMPARE(dlg.cbo->currentText(), QStringLiteral("Oras"));
        QCOMPARE(dlg.cboJudet->currentText(), QStringLiteral("ALBA"));
        fillAll(dlg);
        dlg.cmdOK_Click();

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(count("DatePrimarie"), 1);
        QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT Denumire FROM DatePrimarie")).toString(), QStringLiteral("valoare 0"));
        QCOMPARE(count("Localitati"), 1);
    }

    void refusals_data() {
        QTest::addColumn<int>("blankField");    // -1: none
        QTest::addColumn<QString>("judet");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("blank name") << 0 << "CLUJ" << 0 << "Toate campurile sunt obligatorii" << int(ui::Exclamation);
        QTest::newRow("blank postal code") << 11 << "CLUJ" << 0 << "Toate campurile sunt obligatorii" << int(ui::Exclamation);
        QTest::newRow("county not in the list") << -1 << "Narnia" << 0 << "Selectati Judetul din lista" << int(ui::NoIcon);
        QTest::newRow("no kind of locality") << -1 << "CLUJ" << -1 << "Selectati Tip Localitate din lista" << int(ui::NoIcon);
    }
    void refusals() {
        QFETCH(int, blankField);
        QFETCH(QString, judet);
        QFETCH(int, tip);
        QFETCH(QString, message);
        QFETCH(int, icon);
        TestEnv env;
        BazaDate->exec(QStringLiteral("DELETE FROM DatePrimarie"));
        const qint64 localitati = count("Localitati");
        frmDatePrimarie2 dlg;
        fillAll(dlg);
        if (blankField >= 0) dlg.txtText[blankField]->setText(QStringLiteral("   "));
        dlg.cboJudet->setEditText(judet);
        dlg.cbo->setCurrentIndex(tip);
        dlg.cmdOK_Click();

        QCOMPARE(ui::testing::shownTexts(), QStringList{message});
        QCOMPARE(ui::testing::shown().first().icon, icon);
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(count("DatePrimarie"), 0);
        QCOMPARE(count("Localitati"), localitati);
    }

    // An untouched OK keeps the county stored: the item exactly its name before one that names it
    // only trimmed, letter case aside, which is still found when it is the only one.
    void storedCountyKept_data() {
        QTest::addColumn<QString>("list");    // run on the counties first
        QTest::addColumn<QString>("stored");  // the town hall's county
        QTest::addColumn<qint64>("key");      // its locality's county after OK
        QTest::newRow("'IASI ' beside 'IASI'")
            << "INSERT INTO Judete (JudetID, Denumire) VALUES (90, 'IASI ')" << "IASI " << qint64(90);
        QTest::newRow("'IASI' beside 'IASI '")
            << "INSERT INTO Judete (JudetID, Denumire) VALUES (90, 'IASI ')" << "IASI" << qint64(24);
        QTest::newRow("'IASI' with only 'IASI ' in the list")
            << "UPDATE Judete SET Denumire = 'IASI ' WHERE JudetID = 24" << "IASI" << qint64(24);
    }
    void storedCountyKept() {
        QFETCH(QString, list);
        QFETCH(QString, stored);
        QFETCH(qint64, key);
        TestEnv env;
        BazaDate->exec(QStringLiteral("DELETE FROM DatePrimarie"));
        BazaDate->exec(QStringLiteral("DELETE FROM Localitati"));
        BazaDate->exec(list);
        QStringList columns;
        QVariantList values;
        for (const char* c : kColumns) {
            columns << QString::fromLatin1(c);
            values << QStringLiteral("v");
        }
        BazaDate->exec(QStringLiteral("INSERT INTO DatePrimarie (%1, Judet, TipLocalitate) VALUES (%2?, 1)")
                           .arg(columns.join(", "), QStringLiteral("?, ").repeated(12)),
                       values << stored);
        frmDatePrimarie2 dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(ui::testing::shownTexts(), QStringList());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT JudetID FROM Localitati")).toLongLong(), key);
        QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT Judet FROM DatePrimarie")).toString(), stored.trimmed());
    }

    void twoRowsWarnAndShowNothing() {
        TestEnv env;
        BazaDate->exec(QStringLiteral("DELETE FROM DatePrimarie"));
        insertPrimarie("Prima", 1, "ALBA");
        insertPrimarie("A doua", 2, "ARAD");
        frmDatePrimarie2 dlg;
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Tabela Date Primarie contine mai mult de un rand. Sunati la: 0700000000!"});
        QVERIFY(dlg.txtText[0]->text().isEmpty());
        QCOMPARE(dlg.cbo->currentText(), QStringLiteral("Comuna"));
    }

    // Both workstations open the dialog on a table without a row; both save. The town hall
    // still has one row, holding what was saved last.
    void twoWorkstationsSaveOneRow() {
        TestEnv env;
        BazaDate->exec(QStringLiteral("DELETE FROM DatePrimarie"));
        BazaDate->exec(QStringLiteral("DELETE FROM Localitati"));
        auto other = db::Database::open(env.path("Zarvel.mdb"));
        frmDatePrimarie2 here;
        {
            auto there = asOtherWorkstation(other);
            frmDatePrimarie2 dlg;
            fillAll(dlg, QStringLiteral("acolo"));
            dlg.cmdOK_Click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        fillAll(here, QStringLiteral("aici"));
        here.cmdOK_Click();

        QCOMPARE(here.result(), int(QDialog::Accepted));
        QVERIFY(ui::testing::shownTexts().isEmpty());
        QCOMPARE(count("DatePrimarie"), 1);
        QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT Denumire FROM DatePrimarie")).toString(), QStringLiteral("aici 0"));
        QCOMPARE(count("Localitati"), 1);
        QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT Denumire FROM Localitati")).toString(), QStringLiteral("aici 3"));
    }

    void databaseErrorKeepsTheDialogAndWritesNothing() {
        TestEnv env;
        BazaDate->exec(QStringLiteral("DELETE FROM DatePrimarie"));
        BazaDate->exec(QStringLiteral("DELETE FROM Localitati"));
        BazaDate->exec(QStringLiteral("CREATE TRIGGER blocat BEFORE INSERT ON Localitati BEGIN SELECT RAISE(ABORT, 'blocat'); END"));
        frmDatePrimarie2 dlg;
        fillAll(dlg);
        dlg.cmdOK_Click();

        // The town hall row went first and must not stay without its locality.
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(QRegularExpression("^\\d+ .*blocat.* \\S+$").match(ui::testing::shownTexts().first()).hasMatch());
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(count("DatePrimarie"), 0);
        QCOMPARE(count("Localitati"), 0);

        // Once the cause is gone the same dialog saves exactly one row.
        BazaDate->exec(QStringLiteral("DROP TRIGGER blocat"));
        dlg.cmdOK_Click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(count("DatePrimarie"), 1);
        QCOMPARE(count("Localitati"), 1);
    }
};

ZV_TEST_MAIN(TestFrmDatePrimarie2)
#include "tst_frmDatePrimarie2.moc"
