// The maintenance window and the About box reached through the main window's menu.
#include "fixtures/TestMain.h"
#include "MainFixture.h"

#include "core/frmAbout.h"
#include "maintenance/frmMentenanta.h"
#include "mainwindow/frmMain.h"
#include "ui/Seams.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class TestMainMentenanta : public QObject {
    Q_OBJECT

private slots:
    void maintenanceFromTheMenu() {
        TestEnv env;
        fixture::startedUp();
        fixture::office();
        frmMain w;
        w.show();
        ui::testing::clearShown();
        QVERIFY(w.mnuMentenanta->isVisible());
        QCOMPARE(w.mnuMentenanta->text(), QString("Mentenanta..."));
        ui::testing::onModal("frmMentenanta", [](QDialog* d) {
            auto* m = static_cast<frmMentenanta*>(d);
            ui::testing::queueAnswer(ui::Yes);
            QTest::mouseClick(m->cmdStare, Qt::LeftButton);
            QTest::mouseClick(m->cmdExit, Qt::LeftButton);
            return m->result();
        });
        w.mnuMentenanta->trigger();
        QCOMPARE(ui::testing::modalShown(), QStringList{"frmMentenanta"});
        QCOMPARE(ui::testing::shownTexts().last(), QString("A fost modificata Stare la 1 cereri"));
        QCOMPARE(BazaDate->scalar("SELECT Stare FROM Cereri WHERE CerereID = 5").toInt(), 2);
    }

    // Its menu stays hidden; the item still opens the box when triggered.
    void aboutBoxBehindTheHiddenMenu() {
        TestEnv env;
        fixture::startedUp();
        fixture::office();
        frmMain w;
        w.show();
        QVERIFY(!w.mnuAjutor->menuAction()->isVisible());
        QVERIFY(!w.mnuAbout->isVisible());
        QString version;
        ui::testing::onModal("frmAbout", [&](QDialog* d) {
            version = static_cast<frmAbout*>(d)->lblVersion->text();
            return 1;
        });
        w.mnuAbout->trigger();
        QCOMPARE(ui::testing::modalShown().last(), QString("frmAbout"));
        QCOMPARE(version, QString("Versiunea 1.0.0"));
    }
};

ZV_TEST_MAIN(TestMainMentenanta)
#include "tst_mainmentenanta.moc"
