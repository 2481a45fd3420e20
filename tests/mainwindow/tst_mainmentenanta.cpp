// The maintenance window and the About box reached through the main window's menu.
#include "fixtures/TestMain.h"
#include "fixtures/TreeRows.h"
#include "fixtures/Typing.h"
#include "MainFixture.h"

#include "core/frmAbout.h"
#include "maintenance/frmMentenanta.h"
#include "mainwindow/frmMain.h"
#include "request/frmAddCerere.h"
#include "ui/Seams.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The maintenance window, when it opens: "Modifica Fara disp la Aprobate", confirmed, then closed.
void faraDispLaAprobate() {
    ui::testing::onModal("frmMentenanta", [](QDialog* d) {
        auto* m = static_cast<frmMentenanta*>(d);
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(m->cmdStare, Qt::LeftButton);
        QTest::mouseClick(m->cmdExit, Qt::LeftButton);
        return m->result();
    });
}

}  // namespace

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
        faraDispLaAprobate();
        w.mnuMentenanta->trigger();
        QCOMPARE(ui::testing::modalShown(), QStringList{"frmMentenanta"});
        QCOMPARE(ui::testing::shownTexts().last(), QString("A fost modificata Stare la 1 cereri"));
        QCOMPARE(BazaDate->scalar("SELECT Stare FROM Cereri WHERE CerereID = 5").toInt(), 2);
    }

    // One clerk alone: a maintenance run changes the state of the request he had selected. The
    // list and the current request are read again, and "Cerere noua" without selecting the row
    // again copies the request as stored now: it saves, with no word of another user.
    void newRequestAfterMaintenance() {
        TestEnv env;
        fixture::startedUp();
        fixture::office();
        // Request 5 as the editor can make a new request from it: dated, the family's address
        // given, its titular listed.
        BazaDate->execScript("UPDATE Cereri SET DataCerere = '2016-03-01' WHERE CerereID = 5;"
                             "UPDATE Familii SET Judet = 'IASI', Localitate = 'Zarvel' WHERE FamilieID = 3;"
                             "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare) VALUES (5, 3, 1, 4)");
        frmMain w;
        w.show();
        QTreeWidget* l = w.lvwCereri;
        QTreeWidgetItem* row = fixture::rowOf(l, "5");
        QVERIFY(row);
        QCOMPARE(row->text(cereri::colStare), QString("FARA DISPOZITIE"));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(row).center());
        QCOMPARE(w.RecCereri.integer("CerereID"), 5);

        faraDispLaAprobate();
        w.mnuMentenanta->trigger();
        row = fixture::rowOf(l, "5");
        QVERIFY(row);
        QCOMPARE(row->text(cereri::colStare), QString("APROBATA"));
        QCOMPARE(l->currentItem(), row);
        QCOMPARE(w.RecCereri.integer("Stare"), 2);

        ui::testing::clearShown();
        ui::testing::onModal("frmAddCerere", [](QDialog* d) {
            auto* editor = static_cast<frmAddCerere*>(d);
            editor->show();
            editor->activateWindow();
            if (!QTest::qWaitForWindowActive(editor)) return 0;
            tasteazaData(editor->dtpData[1], "01102016");
            QTest::mouseClick(editor->cmdOK, Qt::LeftButton);
            return editor->result();
        });
        QTest::mouseClick(w.cmdAddCerere, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts(), QStringList());
        QVERIFY(w.ESTE_OK);
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM Cereri WHERE FamilieID = 3").toInt(), 2);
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
