// "Cautare dupa CNP" on the main window opens the search by CNP, which finds the request.
#include "fixtures/TestMain.h"
#include "MainFixture.h"

#include "mainwindow/frmMain.h"
#include "members/frmCautareCNP.h"
#include "ui/Seams.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

class TestMainCautareCNP : public QObject {
    Q_OBJECT
private slots:
    void buttonOpensTheSearch() {
        TestEnv env;
        fixture::startedUp();
        fixture::office();
        frmMain w;
        w.show();
        ui::testing::clearShown();
        QStringList found;
        ui::testing::onModal(QStringLiteral("frmCautareCNP"), [&](QDialog* d) {
            auto* search = static_cast<frmCautareCNP*>(d);
            search->txtCNP->setText(QStringLiteral("1800101123456"));
            search->cmdCautare->click();
            for (int i = 0; i < search->lvwCereri->topLevelItemCount(); ++i)
                found << search->lvwCereri->topLevelItem(i)->text(0);
            return 0;
        });
        QTest::mouseClick(w.cmdCautareCNP, Qt::LeftButton);
        QCOMPARE(ui::testing::modalShown(), QStringList{"frmCautareCNP"});
        QCOMPARE(found, QStringList{"1"});  // the first of his requests as titular
        QVERIFY(ui::testing::shownTexts().isEmpty());
    }
};

ZV_TEST_MAIN(TestMainCautareCNP)
#include "tst_maincautarecnp.moc"
