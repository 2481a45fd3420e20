// The field inquiry editor: the current request's Anchete row shown, checked and written; what
// the clerk left untouched written back as it was stored, and nothing written over a row another
// workstation changed while the editor was open.
#include "fixtures/Randuri.h"
#include "fixtures/TestMain.h"
#include "request/CerereLinks.h"
#include "request/DateOptional.h"
#include "request/frmAddAnchete.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace {

struct Caller : ICerereCaller {};

// The main window standing on request `id`.
void standOn(Caller& c, qint64 id) {
    c.RecCereri = BazaDate->query(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {id});
}

void addCereri() {
    BazaDate->execScript(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID) VALUES (4, 1);"
                                        "INSERT INTO Cereri (CerereID, FamilieID) VALUES (9, 2);"));
}

// Request 4's inquiry with every column given, request 9's with every optional one Null.
void addAnchete() {
    BazaDate->execScript(QStringLiteral(
        "INSERT INTO Anchete VALUES (3, 4, 'Ionescu Ana', '2016-09-14', 2, 3, 3, 61.25, 'frigider', 'buna', 4,"
        " 1, 2, 'casa', 'doua camere', 'auto', 'arabil', 'pasune', 'padure', 1.5, 0.25, 12, 'buna', 'niciuna',"
        " 'fara', 'se propune', 2, 'nimic');"
        "INSERT INTO Anchete (AnchetaID, CerereID, Intocmitor, TipLocuinta, RegimJuridic, Incalzire)"
        " VALUES (7, 9, 'Pop Ion', 1, 1, 0);"));
}

QVariant stored(qint64 cerere, const QString& column) {
    return BazaDate->scalar(QStringLiteral("SELECT %1 FROM Anchete WHERE CerereID = ?").arg(column), {cerere});
}

int rows() { return BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM Anchete")).toInt(); }

void retype(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}
void retype(QComboBox* list, const QString& text) { retype(list->lineEdit(), text); }

// The clerk fills the four required fields.
void fillRequired(frmAddAnchete& w) {
    retype(w.txtCerere[18], QStringLiteral("Ionescu Ana"));
    retype(w.cboCerere[0], QStringLiteral("casa"));
    retype(w.cboCerere[1], QStringLiteral("comodat"));
    retype(w.cboCerere[2], QStringLiteral("gaze naturale"));
}

void ok(frmAddAnchete& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); }

// What the other workstation's clerk does in its editor before its OK.
using Schimbare = std::function<void(frmAddAnchete&)>;

QStringList texts(const frmAddAnchete& w) {
    QStringList out;
    for (const QLineEdit* t : w.txtCerere) out << t->text();
    for (const QComboBox* c : w.cboCerere) out << c->currentText();
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Schimbare)

class TestFrmAddAnchete : public QObject {
    Q_OBJECT

private slots:
    void showsTheCurrentRequestsInquiry() {
        TestEnv env;
        addCereri();
        addAnchete();
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);

        // Each list is its DateGen list in order, shown in lower case.
        QCOMPARE(w.cboCerere[2]->count(), 5);
        QCOMPARE(w.cboCerere[2]->itemText(2), QStringLiteral("lemne, carbuni, combustibili petrolieri"));
        QCOMPARE(w.cboCerere[5]->itemData(1).toInt(), 2);
        QCOMPARE(w.windowTitle(), QString());

        QCOMPARE(w.txtCerere[18]->text(), QStringLiteral("Ionescu Ana"));
        QCOMPARE(w.dtpData[0]->value(), QDate(2016, 9, 14));
        QCOMPARE(w.cboCerere[0]->currentText(), QStringLiteral("apartament"));
        QCOMPARE(w.cboCerere[1]->currentText(), QStringLiteral("chirie la particular"));
        QCOMPARE(w.cboCerere[2]->currentText(), QStringLiteral("en. electrica"));
        QCOMPARE(w.cboCerere[3]->currentText(), QStringLiteral("da"));
        QCOMPARE(w.cboCerere[4]->currentText(), QStringLiteral("nu"));
        QCOMPARE(w.cboCerere[5]->currentText(), QStringLiteral("in natura"));
        const QStringList texts{"3", "61.25", "frigider", "buna",  "casa", "doua camere", "auto",
                                "arabil", "pasune", "padure", "1.5", "0.25", "12", "buna", "niciuna",
                                "fara", "se propune", "nimic"};
        for (int i = 0; i < 18; ++i) QCOMPARE(w.txtCerere[i]->text(), texts[i]);

        // Empty columns show empty fields; a heating of 0 chooses nothing.
        standOn(c, 9);
        frmAddAnchete other(&c);
        QCOMPARE(other.txtCerere[18]->text(), QStringLiteral("Pop Ion"));
        QVERIFY(other.dtpData[0]->isEmpty());
        QCOMPARE(other.cboCerere[0]->currentText(), QStringLiteral("casa"));
        QCOMPARE(other.cboCerere[2]->currentIndex(), -1);
        QCOMPARE(other.cboCerere[2]->currentText(), QString());
        for (int i = 0; i < 18; ++i) QCOMPARE(other.txtCerere[i]->text(), QString());
        QVERIFY(other.cmdOK->isEnabled());
    }

    // The first OK adds the row under the next free key; opened again, the inquiry comes back
    // and a second OK rewrites the same row.
    void addThenEdit_data() {
        QTest::addColumn<QList<int>>("keys");  // Anchete rows of other requests
        QTest::addColumn<int>("newKey");
        QTest::newRow("empty table") << QList<int>{} << 1;
        QTest::newRow("greatest key 7") << QList<int>{2, 7} << 8;
    }
    void addThenEdit() {
        QFETCH(QList<int>, keys);
        QFETCH(int, newKey);
        TestEnv env;
        addCereri();
        for (int k : keys)
            BazaDate->exec(QStringLiteral("INSERT INTO Anchete (AnchetaID, CerereID, Intocmitor) VALUES (?, 100, 'x')"), {k});
        Caller c;
        standOn(c, 9);
        {
            frmAddAnchete w(&c);
            w.show();
            QCOMPARE(w.txtCerere[18]->text(), QString());
            QVERIFY(w.dtpData[0]->isEmpty());
            fillRequired(w);
            retype(w.txtCerere[0], QStringLiteral("3."));
            retype(w.txtCerere[2], QStringLiteral("  televizor  "));
            retype(w.cboCerere[5], QStringLiteral("IN BANI"));
            w.dtpData[0]->setValue(QDate(2016, 10, 3));
            ok(w);
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(rows(), keys.size() + 1);
        QCOMPARE(stored(9, "AnchetaID").toInt(), newKey);
        QCOMPARE(stored(9, "Intocmitor").toString(), QStringLiteral("Ionescu Ana"));
        QCOMPARE(stored(9, "DataAncheta").toString(), QStringLiteral("2016-10-03"));
        QCOMPARE(stored(9, "TipLocuinta").toInt(), 1);
        QCOMPARE(stored(9, "RegimJuridic").toInt(), 4);
        QCOMPARE(stored(9, "Incalzire").toInt(), 2);
        QCOMPARE(stored(9, "NrCamere").toDouble(), 3.0);
        QCOMPARE(stored(9, "SuprUtila").toDouble(), 0.0);  // left empty
        QCOMPARE(stored(9, "Bunuri").toString(), QStringLiteral("televizor"));
        QCOMPARE(stored(9, "Optiune").toInt(), 1);
        QVERIFY(stored(9, "TipLocuire").isNull());  // no choice
        QCOMPARE(stored(9, "Igiena").toString(), QString());

        frmAddAnchete again(&c);
        again.show();
        QCOMPARE(again.cboCerere[5]->currentText(), QStringLiteral("in bani"));
        QCOMPARE(again.txtCerere[0]->text(), QStringLiteral("3"));
        QCOMPARE(again.dtpData[0]->value(), QDate(2016, 10, 3));
        retype(again.cboCerere[5], QStringLiteral("in natura"));
        retype(again.txtCerere[12], QStringLiteral("0.75"));
        ok(again);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(rows(), keys.size() + 1);
        QCOMPARE(stored(9, "AnchetaID").toInt(), newKey);
        QCOMPARE(stored(9, "Optiune").toInt(), 2);
        QCOMPARE(stored(9, "Supr3").toDouble(), 0.75);
        QCOMPARE(stored(9, "Bunuri").toString(), QStringLiteral("televizor"));
    }

    void checks_data() {
        QTest::addColumn<int>("field");  // 18 Intocmit de, else the list cboCerere(field)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no author") << 18 << "   " << "Nu puteti salva datele inainte de a introduce Intocmitorul";
        QTest::newRow("no home type") << 0 << " " << "Nu puteti salva datele inainte de a introduce Tipul locuintei";
        QTest::newRow("no legal regime") << 1 << "" << "Nu puteti salva datele inainte de a introduce Regimul juridic";
        QTest::newRow("no heating") << 2 << "" << "Nu puteti salva datele inainte de a introduce Incalzire locuinta";
        // A typed list text must name one of its rows, or nothing could be stored for it.
        QTest::newRow("home type named by no row")
            << 0 << "cort" << "Valoarea \"cort\" de la Tipul locuintei nu este in lista. Alegeti o valoare din lista!";
        QTest::newRow("legal regime named by no row")
            << 1 << " chirie " << "Valoarea \"chirie\" de la Regimul juridic nu este in lista. Alegeti o valoare din lista!";
        QTest::newRow("heating named by no row")
            << 2 << "soba" << "Valoarea \"soba\" de la Incalzire locuinta nu este in lista. Alegeti o valoare din lista!";
        QTest::newRow("typed row in other case") << 0 << " GARSONIERA " << "";
    }
    void checks() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestEnv env;
        addCereri();
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        fillRequired(w);
        QWidget* target = field == 18 ? static_cast<QWidget*>(w.txtCerere[18]) : w.cboCerere[field];
        if (field == 18) retype(w.txtCerere[18], typed);
        else retype(w.cboCerere[field], typed);
        w.txtCerere[17]->setFocus();
        ok(w);

        if (message.isEmpty()) {
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(stored(4, "TipLocuinta").toInt(), 3);
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{message});
        QCOMPARE(ui::testing::shown().first().buttons, int(ui::OKOnly));
        QVERIFY(w.isVisible());
        QCOMPARE(rows(), 0);
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // An item that is exactly the typed text is taken before one that reads the same trimmed.
    void exactItemBeforeTheTrimmedOne() {
        TestEnv env;
        addCereri();
        BazaDate->exec(QStringLiteral("INSERT INTO DateGen VALUES ('TIPLOCUINTAANCHETA', 4, 9, 'GARSONIERA ', 2)"));
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);
        w.show();
        fillRequired(w);
        // Typed, the box completes it to the first item it begins; Delete takes the completion off.
        retype(w.cboCerere[0], QStringLiteral("garsoniera"));
        QTest::keyClick(w.cboCerere[0]->lineEdit(), Qt::Key_Delete);
        QCOMPARE(w.cboCerere[0]->currentText(), QStringLiteral("garsoniera"));
        ok(w);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(stored(4, "TipLocuinta").toInt(), 3);
    }

    // A list that is not required takes no code from a text that names none of its rows.
    void optionalListNamedByNoRowIsStoredEmpty() {
        TestEnv env;
        addCereri();
        addAnchete();
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);
        w.show();
        retype(w.cboCerere[5], QStringLiteral("cec"));
        ok(w);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(stored(4, "Optiune").isNull());
    }

    // What a box cannot show as it is stored, the clerk leaving it untouched, is written back
    // as it was stored, never as the box shows it.
    void untouchedBoxesKeepTheStoredValue_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("a code its list lacks") << "UPDATE Anchete SET TipLocuire = 99, Optiune = 7";
        QTest::newRow("a text longer than its box") << "UPDATE Anchete SET Intocmitor = printf('%.60c', 'x')";
        QTest::newRow("blanks around a text") << "UPDATE Anchete SET Propunere = ' se propune ', Intocmitor = 'Ana '";
        QTest::newRow("a date no picker shows") << "UPDATE Anchete SET DataAncheta = '1899-06-01'";
    }
    void untouchedBoxesKeepTheStoredValue() {
        QFETCH(QString, stored);
        TestEnv env;
        addCereri();
        addAnchete();
        BazaDate->exec(stored + QStringLiteral(" WHERE AnchetaID = 3"));
        const QString before = randul(QStringLiteral("SELECT * FROM Anchete WHERE AnchetaID = 3"));
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);
        w.show();
        ok(w);
        QCOMPARE(ui::testing::shownTexts(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(randul(QStringLiteral("SELECT * FROM Anchete WHERE AnchetaID = 3")), before);
    }

    void otherWorkstationSavesMeanwhile_data() {
        QTest::addColumn<int>("cerere");
        QTest::addColumn<Schimbare>("there");
        QTest::addColumn<bool>("refused");
        QTest::newRow("proposal and rooms changed there") << 4 << Schimbare([](frmAddAnchete& b) {
            retype(b.txtCerere[16], QStringLiteral("nu se propune"));
            retype(b.txtCerere[0], QStringLiteral("4"));
        }) << true;
        QTest::newRow("saved there unchanged") << 4 << Schimbare([](frmAddAnchete&) {}) << false;
        QTest::newRow("an inquiry added there") << 5 << Schimbare([](frmAddAnchete& b) { fillRequired(b); }) << true;
    }
    // Two workstations on one file: while the editor here is open, the other one saves the same
    // request's inquiry through its own editor. OK here on a row that no longer reads as it was
    // read is refused as a row changed by another user, with nothing written and the editor as
    // it was; the same content saved there, written in its own form, is no change.
    void otherWorkstationSavesMeanwhile() {
        QFETCH(int, cerere);
        QFETCH(Schimbare, there);
        QFETCH(bool, refused);
        TestEnv env;
        addCereri();
        addAnchete();
        BazaDate->exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID) VALUES (5, 1)"));
        // Stored in a form its editor's save writes otherwise: a date with its time, no hygiene,
        // no surface.
        BazaDate->exec(QStringLiteral("UPDATE Anchete SET DataAncheta = '2016-09-14 00:00:00', Igiena = NULL,"
                                      " SuprUtila = NULL WHERE AnchetaID = 3"));
        Caller c;
        standOn(c, cerere);
        frmAddAnchete a(&c);
        a.show();
        if (a.txtCerere[18]->text().isEmpty()) fillRequired(a);
        const QStringList shown = texts(a);

        std::unique_ptr<db::Database> alta = db::Database::open(env.path(QStringLiteral("Zarvel.mdb")));
        {
            std::swap(BazaDate, alta);
            const auto back = qScopeGuard([&] { std::swap(BazaDate, alta); });
            Caller other;
            standOn(other, cerere);
            frmAddAnchete b(&other);
            b.show();
            there(b);
            ok(b);
            QCOMPARE(b.result(), int(QDialog::Accepted));
        }
        const QStringList afterThere = randuri(QStringLiteral("SELECT * FROM Anchete ORDER BY AnchetaID"));

        ok(a);
        if (!refused) {
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(a.result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY2(ui::testing::shownTexts().first().startsWith(QStringLiteral("3197 ")),
                 qPrintable(ui::testing::shownTexts().first()));
        QVERIFY(a.isVisible());
        QVERIFY(a.result() != QDialog::Accepted);
        QCOMPARE(randuri(QStringLiteral("SELECT * FROM Anchete ORDER BY AnchetaID")), afterThere);
        QCOMPARE(texts(a), shown);
    }

    void requestDeletedMeanwhile_data() {
        QTest::addColumn<QString>("there");
        QTest::newRow("deleted") << "DELETE FROM Cereri WHERE CerereID = 4";
        // A workstation on the version before gives the key of a request it deleted again.
        QTest::newRow("deleted, its key given to another family's request")
            << "DELETE FROM Cereri WHERE CerereID = 4; INSERT INTO Cereri (CerereID, FamilieID) VALUES (4, 2)";
    }
    // An inquiry names its request by its key: a request deleted on another workstation while the
    // editor is open, or whose key names another family's request now, is told once the save's
    // write has ended, nothing is written and the window closes.
    void requestDeletedMeanwhile() {
        QFETCH(QString, there);
        TestEnv env;
        addCereri();
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);
        w.show();
        fillRequired(w);
        db::Database::open(env.path(QStringLiteral("Zarvel.mdb")))->execScript(there);
        QStringList insideAWrite;
        ui::testing::whileShown([&](const ui::testing::Shown& m) {
            if (BazaDate->inTransaction()) insideAWrite << m.text;
        });
        ok(w);
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{QStringLiteral("Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                            "avea loc. Aceasta fereastra se va inchide!")});
        QCOMPARE(insideAWrite, QStringList());
        QCOMPARE(rows(), 0);
        QVERIFY(w.result() != QDialog::Accepted);
        QVERIFY(!w.isVisible());
    }

    void numberFieldsTakeDigitsAndPoint() {
        TestEnv env;
        addCereri();
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);
        w.show();
        QTest::keyClicks(w.txtCerere[1], QStringLiteral("1a2,5.-7"));
        QCOMPARE(w.txtCerere[1]->text(), QStringLiteral("125.7"));
        QTest::keyClicks(w.txtCerere[0], QStringLiteral("123"));
        QCOMPARE(w.txtCerere[0]->text(), QStringLiteral("12"));
        QTest::keyClicks(w.txtCerere[18], QString(60, QLatin1Char('x')));
        QCOMPARE(w.txtCerere[18]->text().size(), 50);
    }

    void failedWriteKeepsTheWindowAsItWas() {
        TestEnv env;
        addCereri();
        BazaDate->exec(QStringLiteral("CREATE TRIGGER fara BEFORE INSERT ON Anchete BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
        Caller c;
        standOn(c, 4);
        frmAddAnchete w(&c);
        w.show();
        fillRequired(w);
        retype(w.txtCerere[13], QStringLiteral("buna"));
        ok(w);

        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(ui::testing::shownTexts().first().contains(QStringLiteral("refuzat")));
        QVERIFY(w.isVisible());
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(rows(), 0);
        QCOMPARE(w.txtCerere[13]->text(), QStringLiteral("buna"));
        QCOMPARE(w.cboCerere[0]->currentText(), QStringLiteral("casa"));

        // Once writes pass again the same window saves what it holds.
        BazaDate->exec(QStringLiteral("DROP TRIGGER fara"));
        ok(w);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(stored(4, "StareSanatate").toString(), QStringLiteral("buna"));
    }

    // What the window cannot read is shown and nothing can be saved: the main window's current
    // request gone, or an inquiry date in no shape a date is stored in, which an OK would save
    // empty over what is stored.
    void unreadableLeavesOnlyRenunt_data() {
        QTest::addColumn<QString>("stored");  // SQL run first; empty: the current request is gone
        QTest::addColumn<QString>("message");
        QTest::newRow("no current request") << "" << "3021 No current record. DAO";
        QTest::newRow("an inquiry date that cannot be read")
            << "UPDATE Anchete SET DataAncheta = 'ieri' WHERE CerereID = 4"
            << "Ancheta nu poate fi deschisa. Data din coloana Anchete.DataAncheta nu poate fi citita: 'ieri'";
    }
    void unreadableLeavesOnlyRenunt() {
        QFETCH(QString, stored);
        QFETCH(QString, message);
        TestEnv env;
        addCereri();
        addAnchete();
        if (!stored.isEmpty()) BazaDate->exec(stored);
        Caller c;
        standOn(c, 4);
        if (stored.isEmpty()) c.RecCereri.MoveNext();
        frmAddAnchete w(&c);
        QCOMPARE(ui::testing::shownTexts(), QStringList{message});
        QVERIFY(!w.cmdOK->isEnabled());
        QVERIFY(w.cmdCancel->isEnabled());
    }
};

ZV_TEST_MAIN(TestFrmAddAnchete)
#include "tst_frmAddAnchete.moc"
