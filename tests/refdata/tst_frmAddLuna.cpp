// The payment-month editor: one StatePlata row added or modified through the caller's set.
#include "fixtures/TestMain.h"
#include "core/Settings.h"
#include "refdata/frmAddLuna.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct Caller : ILunaCaller {};

// September and October 2016; the caller's set stands on `current` (1 or 2).
void prepare(Caller& c, int mode, int current = 1) {
    BazaDate->execScript(QStringLiteral(
        "INSERT INTO StatePlata (StatPlataID, An, Luna, SalarMinim, NumarOre) VALUES (1, 2016, 9, 1250.5, 168);"
        "INSERT INTO StatePlata (StatPlataID, An, Luna, SalarMinim, NumarOre) VALUES (2, 2016, 10, 1250, 160);"));
    c.Add = uint8_t(mode);
    c.RecLuni = BazaDate->openTable(QStringLiteral("StatePlata"), {}, {}, QStringLiteral("StatPlataID"));
    if (current == 2) c.RecLuni.MoveNext();
}

QStringList stored() {
    QStringList out;
    for (auto rs = BazaDate->query(QStringLiteral("SELECT * FROM StatePlata ORDER BY StatPlataID")); !rs.eof(); rs.MoveNext())
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(rs.integer("StatPlataID"))
                   .arg(rs.integer("An"))
                   .arg(rs.integer("Luna"))
                   .arg(rs.currency("SalarMinim").toString())
                   .arg(rs.number("NumarOre"));
    return out;
}

void retype(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Picks the month on the list by its keyboard, as the clerk does: Home, then Down.
void chooseMonth(QComboBox* list, int month) {
    if (month == 0) return;
    QTest::keyClick(list, Qt::Key_Home);
    if (list->currentIndex() < 0) QTest::keyClick(list, Qt::Key_Down);
    for (int i = 1; i < month; ++i) QTest::keyClick(list, Qt::Key_Down);
}

const QString kSept = QStringLiteral("1|2016|9|1250.5|168");
const QString kOct = QStringLiteral("2|2016|10|1250|160");

}  // namespace

class TestFrmAddLuna : public QObject {
    Q_OBJECT

private slots:
    void modifyShowsTheCurrentRow() {
        TestEnv env;
        InitNumeLuni();
        Caller c;
        prepare(c, 2);
        c.ESTE_OK = true;
        frmAddLuna dlg(&c);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Modificare luna "));
        QCOMPARE(dlg.txtAddLuna[0]->text(), QStringLiteral("2016"));
        QCOMPARE(dlg.cboLuna->currentText(), QStringLiteral("Septembrie"));
        QCOMPARE(dlg.txtAddLuna[1]->text(), QStringLiteral("1250.5"));
        QCOMPARE(dlg.txtAddLuna[2]->text(), QStringLiteral("168"));
        QCOMPARE(dlg.cboLuna->count(), 12);
        QVERIFY(!c.ESTE_OK);

        Caller add;
        add.Add = 1;
        frmAddLuna empty(&add);
        QCOMPARE(empty.windowTitle(), QStringLiteral("Adaugare luna "));
        QCOMPARE(empty.cboLuna->currentIndex(), -1);
        QCOMPARE(empty.txtAddLuna[1]->text(), QString());
    }

    void ok_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("month");  // 0: none chosen (mode 1) or as shown (mode 2)
        QTest::addColumn<QString>("wage");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message");  // empty: saved as `row`
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("focus");  // the field focused after a refusal: 0-2 a text, 3 the month list
        QTest::newRow("2011 added") << 1 << "2011" << 1 << "900" << "168" << "" << "3|2011|1|900|168" << 0;
        QTest::newRow("2010 refused") << 1 << "2010" << 1 << "900" << "168" << "Introduceti un an mai mare decat 2010!"
                                      << "" << 0;
        QTest::newRow("no year") << 1 << "" << 1 << "900" << "168" << "Introduceti un an mai mare decat 2010!" << "" << 0;
        QTest::newRow("no month") << 1 << "2017" << 0 << "900" << "168"
                                  << "Selectati luna pe care doriti sa o adaugati!" << "" << 3;
        QTest::newRow("no wage") << 1 << "2017" << 2 << "" << "168"
                                 << "Introduceti o valoare valida pentru salariul minim!" << "" << 1;
        QTest::newRow("wage of a point only") << 1 << "2017" << 2 << "." << "168"
                                              << "Introduceti o valoare valida pentru salariul minim!" << "" << 1;
        QTest::newRow("no hours") << 1 << "2017" << 2 << "900" << "0,0" << "Introduceti numarul de ore de munca!" << ""
                                  << 2;
        QTest::newRow("month that exists") << 1 << "2016" << 9 << "900" << "168" << "Anul 2016, luna Septembrie exista!"
                                           << "" << -1;
        QTest::newRow("wage with decimal point") << 1 << "2017" << 3 << "1250.75" << "8.5" << ""
                                                 << "3|2017|3|1250.75|8.5" << 0;
        // A comma separates the decimals as a point does.
        QTest::newRow("wage with decimal comma") << 1 << "2017" << 3 << "1250,75" << "8,25" << ""
                                                 << "3|2017|3|1250.75|8.25" << 0;
        QTest::newRow("only the number at the start") << 1 << "2017" << 3 << "12,5.3" << "7.5,1" << ""
                                                      << "3|2017|3|12.5|7.5" << 0;
        QTest::newRow("modified, same month") << 2 << "2016" << 0 << "1300,4" << "170" << "" << "1|2016|9|1300.4|170"
                                              << 0;
        QTest::newRow("modified onto another row's month")
            << 2 << "2016" << 10 << "1300" << "170" << "Pentru anul 2016 si luna Octombrie exista deja pe un alt rand. Corectati!!"
            << "" << -1;
    }
    void ok() {
        QFETCH(int, mode);
        QFETCH(QString, year);
        QFETCH(int, month);
        QFETCH(QString, wage);
        QFETCH(QString, hours);
        QFETCH(QString, message);
        QFETCH(QString, row);
        QFETCH(int, focus);
        TestEnv env;
        InitNumeLuni();
        Caller c;
        prepare(c, mode);
        frmAddLuna dlg(&c);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        retype(dlg.txtAddLuna[0], year);
        chooseMonth(dlg.cboLuna, month);
        retype(dlg.txtAddLuna[1], wage);
        retype(dlg.txtAddLuna[2], hours);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        if (message.isEmpty()) {
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QVERIFY(c.ESTE_OK);
            QStringList expected{kSept, kOct};
            if (mode == 1) expected << row;
            else expected[0] = row;
            QCOMPARE(stored(), expected);
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{message});
        QCOMPARE(ui::testing::shown().first().buttons, int(ui::OKOnly));
        QVERIFY(dlg.isVisible());
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(stored(), (QStringList{kSept, kOct}));
        if (focus >= 0)
            QCOMPARE(QApplication::focusWidget(), focus == 3 ? static_cast<QWidget*>(dlg.cboLuna) : dlg.txtAddLuna[focus]);
    }

    void keysTheFieldsTake() {
        TestEnv env;
        InitNumeLuni();
        Caller c;
        c.Add = 1;
        frmAddLuna dlg(&c);
        QTest::keyClicks(dlg.txtAddLuna[0], QStringLiteral("2a0.1,7-9"));
        QCOMPARE(dlg.txtAddLuna[0]->text(), QStringLiteral("2017"));
        QTest::keyClicks(dlg.txtAddLuna[1], QStringLiteral("1 2a3,4.5-67"));
        QCOMPARE(dlg.txtAddLuna[1]->text(), QStringLiteral("123,4.5"));
    }

    // A write the database refuses is shown; the dialog stays open and the caller's set keeps
    // standing where it stood, so the same dialog saves once writes pass again.
    void failedWriteKeepsTheDialogOpen_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("add") << 1;
        QTest::newRow("modify") << 2;
    }
    void failedWriteKeepsTheDialogOpen() {
        QFETCH(int, mode);
        TestEnv env;
        InitNumeLuni();
        Caller c;
        prepare(c, mode, 2);
        BazaDate->execScript(QStringLiteral(
            "CREATE TRIGGER fara_ins BEFORE INSERT ON StatePlata BEGIN SELECT RAISE(ABORT, 'refuzat'); END;"
            "CREATE TRIGGER fara_upd BEFORE UPDATE ON StatePlata BEGIN SELECT RAISE(ABORT, 'refuzat'); END;"));
        frmAddLuna dlg(&c);
        dlg.show();
        retype(dlg.txtAddLuna[0], QStringLiteral("2018"));
        chooseMonth(dlg.cboLuna, 5);
        retype(dlg.txtAddLuna[1], QStringLiteral("1900"));
        retype(dlg.txtAddLuna[2], QStringLiteral("160"));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(ui::testing::shownTexts().first().contains(QStringLiteral("refuzat")));
        QVERIFY(dlg.isVisible());
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(stored(), (QStringList{kSept, kOct}));
        QCOMPARE(c.RecLuni.RecordCount(), 2);
        QCOMPARE(c.RecLuni.integer("StatPlataID"), 2);

        BazaDate->execScript(QStringLiteral("DROP TRIGGER fara_ins; DROP TRIGGER fara_upd;"));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QVERIFY(c.ESTE_OK);
        if (mode == 1)
            QCOMPARE(stored(), (QStringList{kSept, kOct, "3|2018|5|1900|160"}));
        else
            QCOMPARE(stored(), (QStringList{kSept, "2|2018|5|1900|160"}));
    }

    void wrongModeIsTold() {
        TestEnv env;
        InitNumeLuni();
        Caller c;
        prepare(c, 3);
        frmAddLuna dlg(&c);
        QCOMPARE(ui::testing::shownTexts(), QStringList{"Add transmis incorect!"});
        ui::testing::clearShown();
        dlg.show();
        retype(dlg.txtAddLuna[0], QStringLiteral("2018"));
        chooseMonth(dlg.cboLuna, 5);
        retype(dlg.txtAddLuna[1], QStringLiteral("1900"));
        retype(dlg.txtAddLuna[2], QStringLiteral("160"));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts(), QStringList{"Cod transmis incorect!"});
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(stored(), (QStringList{kSept, kOct}));
    }

    void escapeCancels() {
        TestEnv env;
        InitNumeLuni();
        Caller c;
        prepare(c, 2);
        frmAddLuna dlg(&c);
        dlg.show();
        retype(dlg.txtAddLuna[1], QStringLiteral("1"));
        QTest::keyClick(dlg.txtAddLuna[1], Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(stored(), (QStringList{kSept, kOct}));
    }
};

ZV_TEST_MAIN(TestFrmAddLuna)
#include "tst_frmAddLuna.moc"
