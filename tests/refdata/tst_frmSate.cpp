/*
 * Tests the streets and villages list form, frmSate, against a fresh test database. Helpers seed
 * Strazi and Familii rows, answer the frmAdSate modal dialog ahead of time, and read back both the
 * stored table and the form's list as "id|name|office|code" strings, so each test compares
 * database and screen in one format. Every slot builds its TestEnv first, seeds rows, then builds
 * the form and expects it to list what was seeded. Dialog answers and Yes answers are queued
 * before the click that opens them, and the messages the ui seam recorded are checked afterwards.
 */
#include "fixtures/TestMain.h"
#include "refdata/frmAdSate.h"
#include "refdata/frmSate.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {

// Every seeded street gets office "Of 1" and code "100", which expected strings such as "1|Strada
// Mare|Of 1|100" rely on.
void addStrada(qint64 key, const QString& name) {
    BazaDate->exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (?, ?, 'Of 1', '100')"),
                   {key, name});
}

// Strada and StradaR are stored as plain text; the delete tests use them to make a street count as
// in use or not.
void addFamilie(qint64 key, const QString& strada, const QString& stradaR) {
    BazaDate->exec(QStringLiteral("INSERT INTO Familii (FamilieID, Strada, StradaR) VALUES (?, ?, ?)"), {key, strada, stradaR});
}

// Registers the handler for the next frmAdSate modal. It fills name, postal office and postal
// code, presses OK and returns the dialog's result, so a refused entry returns a result that is
// not Accepted. It must be called before the click that opens the dialog; office and code default
// to empty.
void answerDialogWith(const QString& name, const QString& ofPostal = {}, const QString& codPostal = {}) {
    ui::testing::onModal("frmAdSate", [=](QDialog* d) {
        auto* dlg = static_cast<frmAdSate*>(d);
        dlg->txtText[0]->setText(name);
        dlg->txtText[1]->setText(ofPostal);
        dlg->txtText[2]->setText(codPostal);
        dlg->cmdOK_Click();
        return dlg->result();
    });
}

// Empty office or code show as empty fields, for example "4|Satul Nou||"; ordering by key makes
// last() the newest row.
QStringList stored() {
    QStringList out;
    for (auto rs = BazaDate->query(QStringLiteral("SELECT * FROM Strazi ORDER BY StradaID")); !rs.eof(); rs.MoveNext())
        out << rs.text("StradaID") + "|" + rs.text("Denumire") + "|" + rs.text("OfPostal") + "|" + rs.text("CodPostal");
    return out;
}

// Uses the same format from the list's four columns, top to bottom, so screen and table compare as
// equal strings.
QStringList lines(const frmSate& w) {
    QStringList out;
    for (int i = 0; i < w.lvwSate->topLevelItemCount(); ++i) {
        const auto* it = w.lvwSate->topLevelItem(i);
        out << it->text(0) + "|" + it->text(1) + "|" + it->text(2) + "|" + it->text(3);
    }
    return out;
}

// Selects without clicking; edit and delete act on the selected row.
void select(frmSate& w, int row) { w.lvwSate->topLevelItem(row)->setSelected(true); }

}  // namespace

class TestFrmSate : public QObject {
    Q_OBJECT

private slots:
    // With nothing selected, edit and delete each show only their prompt to select first: two
    // messages in that order, and no dialog is needed.
    void nothingSelected() {
        TestEnv env;
        addStrada(1, "Strada Mare");
        frmSate w;
        w.cmdEdit_Click();
        w.cmdDelete_Click();
        QCOMPARE(ui::testing::shownTexts(),
                 (QStringList{"Selectati mai intai un sat / strada /", "Selectati mai intai un sat /strada"}));
    }

    // The padded name is expected stored trimmed and the blank office stored empty. The new key is
    // 4, one past the only seeded key 3, and the new row is selected at index 1.
    void addWithoutPostalData() {
        TestEnv env;
        addStrada(3, "Strada Mare");
        frmSate w;
        answerDialogWith("  Satul Nou  ", "  ", "");
        w.cmdAdd_Click();
        QVERIFY(w.ESTE_OK);
        QCOMPARE(stored().last(), QStringLiteral("4|Satul Nou||"));
        QCOMPARE(lines(w).last(), QStringLiteral("4|Satul Nou||"));
        QCOMPARE(w.lvwSate->selectedItems().value(0), w.lvwSate->topLevelItem(1));
    }

    // Rows show the duplicate check ignoring case, Romanian letters included, and treating quotes,
    // brackets, * and ? as plain characters rather than patterns.
    void dialogRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::newRow("blank name") << "  " << "Nu ati completat denumirea strazii / satului";
        QTest::newRow("same name in other case") << "STRADA MARE" << "Aceasta strada / sat exista deja";
        QTest::newRow("same name with quote and bracket") << "str. o'brien [#1]" << "Aceasta strada / sat exista deja";
        QTest::newRow("Romanian letters in other case") << "ULIȚA ȘCOLII" << "Aceasta strada / sat exista deja";
        QTest::newRow("wildcards are no pattern") << "Strada M*" << "";
        QTest::newRow("bracket is no pattern") << "Strada [M]are" << "";
        QTest::newRow("question mark is no pattern") << "Strada ?are" << "";
    }
    // Office " Of 2 " is expected stored trimmed as "Of 2". On refusal exactly the one message is
    // shown, ESTE_OK stays false and the table keeps its 3 seeded rows.
    void dialogRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnv env;
        addStrada(1, "Strada Mare");
        addStrada(2, "Str. O'Brien [#1]");
        addStrada(3, "Ulița Școlii");
        frmSate w;
        answerDialogWith(name, " Of 2 ", "200");
        w.cmdAdd_Click();
        if (message.isEmpty()) {
            QVERIFY(w.ESTE_OK);
            QCOMPARE(stored().last(), "4|" + name + "|Of 2|200");
        } else {
            QCOMPARE(ui::testing::shownTexts(), QStringList{message});
            QVERIFY(!w.ESTE_OK);
            QCOMPARE(stored().size(), 3);
        }
    }

    // Each row seeds one street and one family and says whether deleting the street is expected to
    // succeed. Only a match on the family's domicile street, in any letter case, blocks the
    // delete; a match on the residence street alone does not.
    void deleteByDomicileStreetOnly_data() {
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("strada");
        QTest::addColumn<QString>("stradaR");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("domicile street in other case") << "Strada Mare" << "strada mare" << "" << false;
        QTest::newRow("Romanian letters in other case") << "Ulița Școlii" << "ULIȚA ȘCOLII" << "" << false;
        QTest::newRow("residence street only") << "Strada Mare" << "Alta" << "Strada Mare" << true;
        QTest::newRow("name used as a pattern elsewhere") << "Strada Mare" << "Strada Mar?" << "" << true;
        // Searched by an index in ASCII-blind order: a first letter in another form is found too.
        QTest::newRow("Romanian first letter in other case") << "școlii" << "ȘCOLII" << "" << false;
        QTest::newRow("K written as the Kelvin sign") << "Km 5" << "Km 5" << "" << false;
        QTest::newRow("a name as short as its beginning") << "Ab" << "aB" << "" << false;
        QTest::newRow("another street of the same beginning") << "Strada Mare" << "Strada Mica" << "" << true;
    }
    // A deleted street leaves only the confirmation message, an empty table and a disabled delete
    // button. A blocked one shows only the in-use message, with no confirmation, and table and
    // list keep the row.
    void deleteByDomicileStreetOnly() {
        QFETCH(QString, street);
        QFETCH(QString, strada);
        QFETCH(QString, stradaR);
        QFETCH(bool, deleted);
        TestEnv env;
        addStrada(1, street);
        addFamilie(1, strada, stradaR);
        frmSate w;
        select(w, 0);
        ui::testing::queueAnswer(ui::Yes);
        w.cmdDelete_Click();
        if (deleted) {
            QCOMPARE(ui::testing::shownTexts(),
                     QStringList{"Sigur doriti sa stergeti datele satului/strazii " + street + " ?"});
            QVERIFY(stored().isEmpty());
            QVERIFY(!w.cmdDelete->isEnabled());
        } else {
            QCOMPARE(ui::testing::shownTexts(),
                     QStringList{"Strada / satul " + street + " nu poate fi sters pentru ca face parte din cel putin o cerere"});
            QCOMPARE(stored().size(), 1);
            QCOMPARE(w.lvwSate->topLevelItemCount(), 1);
        }
    }

    // Renaming changes only the Strazi row: the family's text still reads "Strada Mare", so the
    // street no longer counts as in use and the later delete goes through. The edited row stays
    // selected.
    void renamedStreetNoLongerInUse() {
        TestEnv env;
        addStrada(1, "Strada Mare");
        addFamilie(1, "Strada Mare", "");
        frmSate w;
        select(w, 0);
        answerDialogWith("Strada Noua", "Of 1", "100");
        w.cmdEdit_Click();
        QCOMPARE(lines(w), QStringList{"1|Strada Noua|Of 1|100"});
        QCOMPARE(w.lvwSate->selectedItems().value(0), w.lvwSate->topLevelItem(0));
        QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT Strada FROM Familii")).toString(), QStringLiteral("Strada Mare"));

        ui::testing::queueAnswer(ui::Yes);
        w.cmdDelete_Click();
        QVERIFY(stored().isEmpty());
    }

    // The trigger aborts every UPDATE on Strazi, so the edit's write fails. ESTE_OK is set true
    // first so the test sees the failure clear it; one message carrying the trigger's text is
    // shown and table and list keep the old values.
    void failedWriteIsNoSuccess() {
        TestEnv env;
        addStrada(1, "Strada Mare");
        BazaDate->exec(QStringLiteral("CREATE TRIGGER fara_upd BEFORE UPDATE ON Strazi BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
        frmSate w;
        w.ESTE_OK = true;
        select(w, 0);
        answerDialogWith("Strada Noua");
        w.cmdEdit_Click();
        QVERIFY(!w.ESTE_OK);
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(ui::testing::shownTexts().first().contains("refuzat"));
        QCOMPARE(stored(), QStringList{"1|Strada Mare|Of 1|100"});
        QCOMPARE(lines(w), QStringList{"1|Strada Mare|Of 1|100"});
    }

    // The write reached the database but could not be committed (another workstation holds
    // the file): the list shows what the database holds, and a second try adds one row.
    void uncommittedAddLeavesNoPhantomRow() {
        TestEnv env;
        addStrada(1, "Strada Mare");
        frmSate w;
        sqlite3* other = nullptr;
        // A second connection to the same file begins a read transaction, whose lock keeps the add
        // from committing.
        QCOMPARE(sqlite3_open(env.path("Zarvel.mdb").toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN; SELECT COUNT(*) FROM Strazi;", nullptr, nullptr, nullptr), SQLITE_OK);
        // Sets the busy wait to 50 ms so the blocked commit gives up quickly instead of waiting.
        sqlite3_busy_timeout(BazaDate->handle(), 50);
        answerDialogWith("Ulita Noua");
        w.cmdAdd_Click();
        // The failed add leaves neither a row in the table nor a line in the list.
        QVERIFY(!w.ESTE_OK);
        QCOMPARE(stored(), QStringList{"1|Strada Mare|Of 1|100"});
        QCOMPARE(lines(w), QStringList{"1|Strada Mare|Of 1|100"});

        // Ending the other transaction releases the lock. The dialog answer registered above also
        // answers the second add, which stores key 2, one past the largest key.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ui::testing::clearShown();
        w.cmdAdd_Click();
        QVERIFY(w.ESTE_OK);
        QCOMPARE(stored(), (QStringList{"1|Strada Mare|Of 1|100", "2|Ulita Noua||"}));
        QCOMPARE(lines(w), (QStringList{"1|Strada Mare|Of 1|100", "2|Ulita Noua||"}));
    }

    // Enter on a focused button presses that button, never the dialog's OK.
    void enterOnRenuntCancels() {
        TestEnv env;
        frmSate w;
        // Adaug is set to 1 before the dialog is built on the form; the second half expects Enter
        // in the name field to store a new row.
        w.Adaug = 1;
        frmAdSate dlg(&w);
        dlg.txtText[0]->setText("Ulita Noua");
        // Return on the Cancel button rejects the dialog and stores nothing.
        QTest::keyClick(dlg.cmdCancel, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!w.ESTE_OK);
        QVERIFY(stored().isEmpty());
        QTest::keyClick(dlg.txtText[0], Qt::Key_Return);  // Enter in a field is OK
        // ESTE_OK set on the form and the stored row show the dialog saved through its parent
        // form.
        QVERIFY(w.ESTE_OK);
        QCOMPARE(stored(), QStringList{"1|Ulita Noua||"});
    }

    // Another workstation saved the street while the clerk was editing it: the engine's error
    // is shown, the list shows the other's value and nothing counts as saved.
    void editOfAStreetChangedElsewhere() {
        TestEnv env;
        addStrada(1, "Strada Mare");
        // A second Database handle on the same file plays the other workstation.
        auto otherWorkstation = db::Database::open(env.path("Zarvel.mdb"));
        frmSate w;
        select(w, 0);
        QStringList linesMeanwhile;
        bool closedBySave = true;
        // While the dialog is open, the other handle stores code 999; the dialog then tries to
        // save 555. The save must be refused, leaving the dialog open, and the list is read at
        // that moment before Cancel closes it.
        ui::testing::onModal("frmAdSate", [&](QDialog* d) {
            auto* dlg = static_cast<frmAdSate*>(d);
            otherWorkstation->exec(QStringLiteral("UPDATE Strazi SET CodPostal = '999' WHERE StradaID = 1"));
            dlg->txtText[2]->setText("555");
            dlg->cmdOK_Click();
            closedBySave = dlg->result() == QDialog::Accepted;
            linesMeanwhile = lines(w);
            dlg->cmdCancel_Click();
            return dlg->result();
        });
        w.cmdEdit_Click();

        QVERIFY(!closedBySave);
        QVERIFY(!w.ESTE_OK);
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        // The shown message must begin with the code 3197 and a space; on failure the full text is
        // printed.
        QVERIFY2(ui::testing::shownTexts().first().startsWith("3197 "), qPrintable(ui::testing::shownTexts().first()));
        QCOMPARE(linesMeanwhile, QStringList{"1|Strada Mare|Of 1|999"});
        QCOMPARE(lines(w), QStringList{"1|Strada Mare|Of 1|999"});
        QCOMPARE(stored(), QStringList{"1|Strada Mare|Of 1|999"});
    }

    // The first Up after an add moves from the new line, not from the top of the list.
    void upAfterAnAddMovesFromTheNewLine() {
        // Four streets are seeded and the form is shown and exposed so key events reach the list.
        // The new street lands at index 4, and Up must select index 3.
        TestEnv env;
        for (int k = 1; k <= 4; ++k) addStrada(k, QStringLiteral("Strada %1").arg(k));
        frmSate w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        answerDialogWith("Ulita Noua");
        w.cmdAdd_Click();
        QTest::keyClick(w.lvwSate, Qt::Key_Up);
        QCOMPARE(w.lvwSate->selectedItems().value(0), w.lvwSate->topLevelItem(3));
    }
};

ZV_TEST_MAIN(TestFrmSate)
#include "tst_frmSate.moc"
