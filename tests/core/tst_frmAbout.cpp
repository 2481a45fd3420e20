/*
 * Tests the About dialog: its fixed captions, tooltips and window flags, and closing it with OK.
 * It also checks the version label, built from a version.txt in the test environment and always
 * shown with three numbers. Finally it checks the system-information button, which tries a list of
 * programs set through a seam and shows a message only when none can be started.
 */
#include "fixtures/FileBytes.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "core/Seams.h"
#include "core/frmAbout.h"
#include "ui/Seams.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestFrmAbout : public QObject {
    Q_OBJECT

private slots:
    void texts() {
        TestEnv env;
        frmAbout dlg;
        QCOMPARE(dlg.windowTitle(), QString("Despre programul Zarvel"));
        QCOMPARE(dlg.lblTitle->text(), QString("Zarvel- 248"));
        QCOMPARE(dlg.lblVersion->text(), QString("Versiunea 1.0.0"));
        QCOMPARE(dlg.cmdOK->text(), QString("&OK"));
        QCOMPARE(dlg.cmdOK->toolTip(), QString("ALT-O: Inchide ferestra"));
        QCOMPARE(dlg.cmdSysInfo->text(), QString("Informatii despre calculator"));
        QCOMPARE(dlg.cmdSysInfo->toolTip(), QString("Afiseaza o ferestra cu informatii despre sistemul Dvs."));
        QVERIFY(dlg.lblVersion->font().bold());
        // The window offers neither minimize nor maximize.
        QVERIFY(!(dlg.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        dlg.show();
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        // Clicking OK accepts the dialog.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void version_data() {
        QTest::addColumn<QString>("file");  // empty: no version.txt
        QTest::addColumn<QString>("shown");
        QTest::newRow("as written by the build") << "1.0.0\n" << "Versiunea 1.0.0";
        QTest::newRow("a fourth number is not shown") << "2.13.7.9\r\n" << "Versiunea 2.13.7";
        QTest::newRow("missing revision") << " 3.1 " << "Versiunea 3.1.0";
        QTest::newRow("no file") << "" << "Versiunea 0.0.0";
    }
    void version() {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        TestEnv env;
        // Removing first keeps any version.txt the environment provides out of the "no file" row.
        QFile::remove(env.path("version.txt"));
        if (!file.isEmpty()) writeAll(env.path("version.txt"), file.toUtf8());
        frmAbout dlg;
        QCOMPARE(dlg.lblVersion->text(), shown);
    }

    void systemInformation_data() {
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none installed")
            << QStringList{"zv-no-such-sysinfo"} << QStringList{"System Information Is Unavailable At This Time"};
        // The first program does not exist, and the second is the standard do-nothing command,
        // which starts, so no message is shown.
        QTest::newRow("the first one found is started") << QStringList{"zv-no-such-sysinfo", "true"} << QStringList{};
    }
    void systemInformation() {
        QFETCH(QStringList, programs);
        QFETCH(QStringList, shown);
        TestEnv env;
        const auto tools = core::testing::useSysInfoPrograms(programs);
        frmAbout dlg;
        dlg.show();
        QTest::mouseClick(dlg.cmdSysInfo, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts(), shown);
        // The dialog stays open whether or not a program started.
        QVERIFY(dlg.isVisible());
    }
};

ZV_TEST_MAIN(TestFrmAbout)
#include "tst_frmAbout.moc"
