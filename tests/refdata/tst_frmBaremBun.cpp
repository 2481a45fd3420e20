#include "fixtures/TestMain.h"
#include "refdata/frmBaremBun.h"
#include "refdata/RefDataLinks.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct FakeMain : ISchoolYearList {
    int reloads = 0;
    uint8_t activeSeen = 0;
    void IncarcaComboData() override {
        ++reloads;
        activeSeen = AnScolarIDActiv;
    }
};

void addYear(qint64 key, const QString& year, bool active) {
    BazaDate->exec(QStringLiteral("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) "
                                  "VALUES (?, ?, 500, 50, ?)"),
                   {key, year, active});
}

QList<qint64> activeKeys() {
    QList<qint64> keys;
    for (auto rs = BazaDate->query(QStringLiteral("SELECT AnScolarID FROM AniScolari WHERE Activ <> 0 ORDER BY 1"));
         !rs.eof(); rs.MoveNext())
        keys << rs.integer(QStringLiteral("AnScolarID"));
    return keys;
}

qint64 yearCount() { return BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM AniScolari")).toLongLong(); }

void addYearWith(qint64 key, const QString& year, double venit, double tichet) {
    BazaDate->exec(QStringLiteral("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) "
                                  "VALUES (?, ?, ?, ?, -1)"),
                   {key, year, venit, tichet});
}

// Every digit a double needs to be told apart, so that a comparison is exact.
QString exact(double v) { return QString::number(v, 'g', 17); }

QStringList storedAmounts(qint64 key) {
    auto rs = BazaDate->query(QStringLiteral("SELECT Venit, ValoareTichet FROM AniScolari WHERE AnScolarID = ?"), {key});
    return {exact(rs.number("Venit")), exact(rs.number("ValoareTichet"))};
}

// Types into a field as the clerk does: its whole text is replaced.
void retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void fill(frmBaremBun& dlg, const QString& venit, const QString& tichet, const QString& an) {
    dlg.Txt[0]->setText(venit);
    dlg.Txt[1]->setText(tichet);
    dlg.Txt[2]->setText(an);
}

}  // namespace

class TestFrmBaremBun : public QObject {
    Q_OBJECT

private slots:
    void firstYearInEmptyTable() {
        TestEnv env;
        FakeMain main;
        frmBaremBun dlg(&main);
        QVERIFY(dlg.Txt[2]->text().isEmpty());
        QCOMPARE(dlg.Label2->text(), QStringLiteral("Valori pentru anul scolar"));
        fill(dlg, "500", "50.5", "2016");
        dlg.cmdOK_Click();

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        auto rs = BazaDate->query(QStringLiteral("SELECT * FROM AniScolari"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.integer("AnScolarID"), 1);
        QCOMPARE(rs.text("AnScolar"), QStringLiteral("2016-2017"));
        QCOMPARE(rs.number("Venit"), 500.0);
        QCOMPARE(rs.number("ValoareTichet"), 50.5);
        QVERIFY(rs.yes("Activ"));
        QCOMPARE(AnScolarIDActiv, 1);
        QCOMPARE(AnScolarActiv, QStringLiteral("2016-2017"));
        // The main window's list is reloaded once the new year is already the active one.
        QCOMPARE(main.reloads, 1);
        QCOMPARE(main.activeSeen, 1);
    }

    // The newest year deleted by another program: the next year added takes a key of its own,
    // never the one the requests' members of the deleted year still name.
    void keyOfADeletedYearIsNotGivenAgain() {
        TestEnv env;
        FakeMain main;
        const auto adauga = [&main](const QString& an) {
            frmBaremBun dlg(&main);
            fill(dlg, "500", "50", an);
            dlg.cmdOK_Click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        };
        adauga("2016");
        adauga("2017");
        QCOMPARE(activeKeys(), QList<qint64>{2});
        db::Database::open(env.path("Zarvel.mdb"))->exec("DELETE FROM AniScolari WHERE AnScolarID = 2");
        adauga("2018");
        QCOMPARE(activeKeys(), QList<qint64>{3});
        QCOMPARE(yearCount(), 2);
        QCOMPARE(AnScolarIDActiv, 3);
    }

    void savedYearIsTheOnlyActive_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<qint64>("activeKey");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("shown year unchanged") << "2015" << qint64(2) << qint64(3) << "2015-2016";
        QTest::newRow("existing inactive year") << "2016" << qint64(5) << qint64(3) << "2016-2017";
        QTest::newRow("new year after a gap in keys") << "2017" << qint64(6) << qint64(4) << "2017-2018";
        QTest::newRow("two-digit year") << "16" << qint64(6) << qint64(4) << "16-17";
    }
    void savedYearIsTheOnlyActive() {
        QFETCH(QString, year);
        QFETCH(qint64, activeKey);
        QFETCH(qint64, rows);
        QFETCH(QString, text);
        TestEnv env;
        addYear(1, "2014-2015", false);
        addYear(2, "2015-2016", true);
        addYear(5, "2016-2017", false);
        frmBaremBun dlg;
        QCOMPARE(dlg.Txt[0]->text(), QStringLiteral("500"));
        QCOMPARE(dlg.Txt[2]->text(), QStringLiteral("2015"));
        QCOMPARE(dlg.Label2->text(), QStringLiteral("Valori pentru anul scolar 2015-2016"));

        fill(dlg, "612.5", "75", year);
        dlg.cmdOK_Click();

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(activeKeys(), QList<qint64>{activeKey});
        QCOMPARE(yearCount(), rows);
        auto rs = BazaDate->query(QStringLiteral("SELECT * FROM AniScolari WHERE AnScolarID = ?"), {activeKey});
        QCOMPARE(rs.text("AnScolar"), text);
        QCOMPARE(rs.number("Venit"), 612.5);
        QCOMPARE(rs.number("ValoareTichet"), 75.0);
        QCOMPARE(qint64(AnScolarIDActiv), activeKey);
        QCOMPARE(AnScolarActiv, text);
    }

    void zeroFieldStopsTheSave_data() {
        QTest::addColumn<QString>("venit");
        QTest::addColumn<QString>("tichet");
        QTest::addColumn<QString>("an");
        QTest::addColumn<int>("field");
        QTest::newRow("empty income") << "" << "50" << "2016" << 0;
        QTest::newRow("zero voucher") << "500" << "0" << "2016" << 1;
        QTest::newRow("lone point as year") << "500" << "50" << "." << 2;
    }
    void zeroFieldStopsTheSave() {
        QFETCH(QString, venit);
        QFETCH(QString, tichet);
        QFETCH(QString, an);
        QFETCH(int, field);
        TestEnv env;
        FakeMain main;
        frmBaremBun dlg(&main);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        fill(dlg, venit, tichet, an);
        dlg.cmdOK_Click();

        QCOMPARE(ui::testing::shownTexts(), QStringList{"Introduceti date diferite de 0 (zero)"});
        QCOMPARE(QApplication::focusWidget(), dlg.Txt[field]);
        QCOMPARE(yearCount(), 0);
        QCOMPARE(main.reloads, 0);
        QVERIFY(dlg.isVisible());
    }

    void keyAbove255IsRefused() {
        TestEnv env;
        addYear(255, "2015-2016", true);
        AnScolarIDActiv = 255;
        AnScolarActiv = QStringLiteral("2015-2016");
        FakeMain main;
        frmBaremBun dlg(&main);
        fill(dlg, "500", "50", "2030");
        dlg.cmdOK_Click();

        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Anul scolar nu a fost salvat: programul poate tine cel mult 255 de ani scolari."});
        QCOMPARE(yearCount(), 1);
        QCOMPARE(activeKeys(), QList<qint64>{255});
        QCOMPARE(AnScolarIDActiv, 255);
        QCOMPARE(AnScolarActiv, QStringLiteral("2015-2016"));
        QCOMPARE(main.reloads, 0);
        QVERIFY(dlg.result() != QDialog::Accepted);
    }

    void failedWriteKeepsThePreviousActiveYear() {
        TestEnv env;
        addYear(2, "2015-2016", true);
        AnScolarIDActiv = 2;
        FakeMain main;
        frmBaremBun dlg(&main);
        // "9999-10000" does not fit the nine characters of AnScolar: the write fails after
        // the other years were switched off.
        fill(dlg, "500", "50", "9999");
        dlg.cmdOK_Click();

        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(QRegularExpression("^\\d+ .+").match(ui::testing::shownTexts().first()).hasMatch());
        QCOMPARE(activeKeys(), QList<qint64>{2});
        QCOMPARE(yearCount(), 1);
        QCOMPARE(AnScolarIDActiv, 2);
        QCOMPARE(main.reloads, 0);
        QVERIFY(dlg.result() != QDialog::Accepted);
    }

    void unchangedOkKeepsTheStoredNumbers_data() {
        QTest::addColumn<double>("venit");
        QTest::addColumn<double>("tichet");
        QTest::addColumn<QString>("shownVenit");
        QTest::addColumn<QString>("shownTichet");
        QTest::newRow("threshold past the money range") << 1234567890123456.0 << 50.0 << "1234567890123456" << "50";
        QTest::newRow("2^53") << 9007199254740992.0 << 75.25 << "9007199254740992" << "75.25";
        QTest::newRow("beyond 2^53") << 1e20 << 1e-7 << "100000000000000000000" << "0.0000001";
        QTest::newRow("more than four decimals") << 612.123456789 << 0.1 << "612.123456789" << "0.1";
    }
    void unchangedOkKeepsTheStoredNumbers() {
        QFETCH(double, venit);
        QFETCH(double, tichet);
        QFETCH(QString, shownVenit);
        QFETCH(QString, shownTichet);
        TestEnv env;
        addYearWith(2, "2015-2016", venit, tichet);
        frmBaremBun dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.Txt[0]->text(), shownVenit);
        QCOMPARE(dlg.Txt[1]->text(), shownTichet);

        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(ui::testing::shownTexts(), QStringList());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(storedAmounts(2), (QStringList{exact(venit), exact(tichet)}));
    }

    void typedAmountsAreReadExactly_data() {
        QTest::addColumn<QString>("venit");
        QTest::addColumn<QString>("tichet");
        QTest::addColumn<double>("storedVenit");
        QTest::addColumn<double>("storedTichet");
        QTest::newRow("four decimals") << "1234.5678" << "0.1" << 1234.5678 << 0.1;
        QTest::newRow("fifth decimal half to even") << "612.12345" << "612.12355" << 612.1234 << 612.1236;
        QTest::newRow("top of the money range") << "922337203685477.5807" << "50." << 922337203685477.5807 << 50.0;
        QTest::newRow("leading point") << ".5" << "0000075" << 0.5 << 75.0;
    }
    void typedAmountsAreReadExactly() {
        QFETCH(QString, venit);
        QFETCH(QString, tichet);
        QFETCH(double, storedVenit);
        QFETCH(double, storedTichet);
        TestEnv env;
        // The stored threshold is past the money range; a typed one replaces it.
        addYearWith(2, "2015-2016", 1234567890123456.0, 50);
        frmBaremBun dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        retype(dlg.Txt[0], venit);
        retype(dlg.Txt[1], tichet);
        QCOMPARE(dlg.Txt[0]->text(), venit);

        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(ui::testing::shownTexts(), QStringList());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(storedAmounts(2), (QStringList{exact(storedVenit), exact(storedTichet)}));
    }

    void refusedAmountStoresNothing_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("threshold past the money range")
            << 0 << "1234567890123456"
            << "Valoarea 1234567890123456 din campul Venit mediu maxim admis este prea mare: cel mult 922337203685477.5807 lei.";
        QTest::newRow("one past the top")
            << 1 << "922337203685477.5808"
            << "Valoarea 922337203685477.5808 din campul Valoare tichet este prea mare: cel mult 922337203685477.5807 lei.";
        QTest::newRow("two points")
            << 0 << "1.2.3"
            << "Valoarea 1.2.3 din campul Venit mediu maxim admis nu este un numar: se accepta cifre si cel mult un "
               "separator zecimal (virgula sau punct).";
        QTest::newRow("zero once rounded") << 1 << "0.00004" << "Introduceti date diferite de 0 (zero)";
    }
    void refusedAmountStoresNothing() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestEnv env;
        addYear(2, "2015-2016", true);
        AnScolarIDActiv = 2;
        AnScolarActiv = QStringLiteral("2015-2016");
        FakeMain main;
        frmBaremBun dlg(&main);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // A new year, so that a save would add a row.
        retype(dlg.Txt[2], "2016");
        retype(dlg.Txt[field], typed);

        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(ui::testing::shownTexts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), dlg.Txt[field]);
        QCOMPARE(dlg.Txt[field]->text(), typed);
        QCOMPARE(yearCount(), 1);
        QCOMPARE(activeKeys(), QList<qint64>{2});
        QCOMPARE(storedAmounts(2), (QStringList{"500", "50"}));
        QCOMPARE(AnScolarIDActiv, 2);
        QCOMPARE(AnScolarActiv, QStringLiteral("2015-2016"));
        QCOMPARE(main.reloads, 0);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != QDialog::Accepted);
    }

    void unreadableTableLeavesTheDialogAsItWas() {
        TestEnv env;
        AnScolarIDActiv = 2;
        AnScolarActiv = QStringLiteral("2015-2016");
        BazaDate->exec(QStringLiteral("ALTER TABLE AniScolari RENAME TO Altceva"));
        FakeMain main;
        frmBaremBun dlg(&main);
        // The load shows its error and leaves the fields as they were made.
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(QRegularExpression("^\\d+ .+").match(ui::testing::shownTexts().first()).hasMatch());
        QCOMPARE(dlg.Txt[0]->text(), QString());
        QCOMPARE(dlg.Label2->text(), QStringLiteral("Valori pentru anul scolar"));
        ui::testing::clearShown();

        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        retype(dlg.Txt[0], "500");
        retype(dlg.Txt[1], "50");
        retype(dlg.Txt[2], "2016");
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(QRegularExpression("^\\d+ .+").match(ui::testing::shownTexts().first()).hasMatch());
        QCOMPARE(dlg.Txt[0]->text(), QStringLiteral("500"));
        QCOMPARE(AnScolarIDActiv, 2);
        QCOMPARE(AnScolarActiv, QStringLiteral("2015-2016"));
        QCOMPARE(main.reloads, 0);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != QDialog::Accepted);
    }

    void onlyTheCharactersOfANumberAreTyped() {
        TestEnv env;
        frmBaremBun dlg;
        QTest::keyClicks(dlg.Txt[0], "1a2,5x");
        QCOMPARE(dlg.Txt[0]->text(), QStringLiteral("12,5"));
        QTest::keyClicks(dlg.Txt[2], "20-1x,65");
        QCOMPARE(dlg.Txt[2]->text(), QStringLiteral("2016"));
    }

    // An amount takes the decimal comma as the income boxes do, typed or pasted: the box shows
    // it and the year stores the amount meant, not one ten times larger.
    void commaIsTheDecimalSeparator_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("threshold typed") << 0 << false << "600,5" << QStringList{"600.5", "50"};
        QTest::newRow("threshold pasted") << 0 << true << "600,5" << QStringList{"600.5", "50"};
        QTest::newRow("voucher under one leu, typed") << 1 << false << "0,75" << QStringList{"500", "0.75"};
    }
    void commaIsTheDecimalSeparator() {
        QFETCH(int, field);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(QStringList, stored);
        TestEnv env;
        addYear(2, "2015-2016", true);
        frmBaremBun dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        if (pasted) {
            dlg.Txt[field]->setFocus();
            QTest::keyClick(dlg.Txt[field], Qt::Key_A, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(dlg.Txt[field], Qt::Key_V, Qt::ControlModifier);
        } else {
            retype(dlg.Txt[field], text);
        }
        QCOMPARE(dlg.Txt[field]->text(), text);

        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(ui::testing::shownTexts(), QStringList());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(storedAmounts(2), stored);
    }

    // A paste longer than the field's number can be, over the text shown, is refused whole: a
    // year one digit too long (OK keeps the office's active school year instead of making a
    // new one of the first four digits), an amount past the largest the money type holds.
    void pastedTooLongIsRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("year") << 2 << "20177" << "2015";
        QTest::newRow("threshold, 10,000 digits") << 0 << QString(10000, QLatin1Char('9')) << "500";
        QTest::newRow("ticket, one digit past the largest") << 1 << "922337203685477.58071" << "50";
        QTest::newRow("ticket, the largest") << 1 << "922337203685477.5807" << "922337203685477.5807";
    }
    void pastedTooLongIsRefused() {
        QFETCH(int, field);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        TestEnv env;
        addYear(2, "2015-2016", true);
        frmBaremBun dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.Txt[field]->setFocus();
        QTest::keyClick(dlg.Txt[field], Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(dlg.Txt[field], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dlg.Txt[field]->text(), shown);
        if (field != 2) return;
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(activeKeys(), QList<qint64>{2});
        QCOMPARE(yearCount(), qint64(1));
    }
};

ZV_TEST_MAIN(TestFrmBaremBun)
#include "tst_frmBaremBun.moc"
