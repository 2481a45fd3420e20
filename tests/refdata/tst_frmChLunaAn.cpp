#include "fixtures/TestMain.h"
#include "refdata/frmChLunaAn.h"
#include "core/Settings.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestFrmChLunaAn : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheWorkingMonth() {
        TestEnv env;
        InitNumeLuni();
        LunaSetata = 9;
        AnSetat = 2017;
        frmChLunaAn dlg;
        QCOMPARE(dlg.cboLuna->count(), 12);
        QCOMPARE(dlg.cboLuna->currentText(), QStringLiteral("Septembrie"));
        QCOMPARE(dlg.cboLuna->currentData().toInt(), 9);
        QCOMPARE(dlg.txtAn->text(), QStringLiteral("2017"));
    }

    void ok_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::addColumn<int>("luna");
        QTest::addColumn<int>("an");
        QTest::newRow("april 2017") << "Aprilie" << "2017" << "" << 4 << 2017;
        QTest::newRow("name typed in lower case") << "decembrie" << "2015" << "" << 12 << 2015;
        QTest::newRow("last year accepted") << "Ianuarie" << "2500" << "" << 1 << 2500;
        QTest::newRow("year too early") << "Aprilie" << "2014" << "An incorect!" << 0 << 0;
        QTest::newRow("year too late") << "Aprilie" << "2501" << "An incorect!" << 0 << 0;
        QTest::newRow("no year") << "Aprilie" << "" << "An incorect!" << 0 << 0;
        QTest::newRow("no such month") << "Brumar" << "2017" << "Luna incorecta!" << 0 << 0;
    }
    void ok() {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, message);
        QFETCH(int, luna);
        QFETCH(int, an);
        TestEnv env;
        InitNumeLuni();
        LunaSetata = 9;
        AnSetat = 2016;
        frmChLunaAn dlg;
        dlg.cboLuna->setEditText(month);
        dlg.txtAn->setText(year);
        dlg.cmdOK_Click();

        if (message.isEmpty()) {
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(int(LunaSetata), luna);
            QCOMPARE(int(AnSetat), an);
            QCOMPARE(env.readSettings("Setari", "LunaSetata"), QString::number(luna));
            QCOMPARE(env.readSettings("Setari", "AnSetat"), QString::number(an));
        } else {
            QCOMPARE(ui::testing::shownTexts(), QStringList{message});
            QVERIFY(dlg.result() != QDialog::Accepted);
            QCOMPARE(int(LunaSetata), 9);
            QCOMPARE(int(AnSetat), 2016);
            QVERIFY(env.readSettings("Setari", "LunaSetata").isEmpty());
            QVERIFY(env.readSettings("Setari", "AnSetat").isEmpty());
        }
    }

    // The settings file cannot take the month: the dialog says so, stays open and leaves
    // the working month as it was.
    void notStoredKeepsTheDialogOpen() {
        TestEnv env;
        InitNumeLuni();
        LunaSetata = 9;
        AnSetat = 2016;
        QVERIFY(QDir(env.dir()).mkdir("setari248.ini"));
        frmChLunaAn dlg;
        dlg.show();
        dlg.cboLuna->setEditText("Aprilie");
        dlg.txtAn->setText("2017");
        dlg.cmdOK->click();

        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Setarea Setari.LunaSetata nu a fost salvata in fisierul "
                             + QDir::toNativeSeparators(env.settingsFile()) + ": fisierul nu poate fi citit."});
        QVERIFY(dlg.isVisible());
        QCOMPARE(int(LunaSetata), 9);
        QCOMPARE(int(AnSetat), 2016);
    }

    void yearTakesFourDigitsOnly() {
        TestEnv env;
        InitNumeLuni();
        frmChLunaAn dlg;
        dlg.txtAn->clear();
        QTest::keyClicks(dlg.txtAn, "2a0.1-79");
        QCOMPARE(dlg.txtAn->text(), QStringLiteral("2017"));
    }
};

ZV_TEST_MAIN(TestFrmChLunaAn)
#include "tst_frmChLunaAn.moc"
