// A filled report copy that LibreOffice Calc cannot open: the copy stays, its path and Calc's
// error are said, and the export is not taken for shown.
#include "fixtures/TestMain.h"
#include "FakePrograms.h"
#include "ReportFixture.h"
#include "TestEnv.h"

#include "core/Settings.h"
#include "office/Office.h"
#include "reports/Exportatori.h"
#include "reports/IesireRaport.h"
#include "reports/Seams.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace reports;
using ui::testing::shownTexts;

class TestExportOpen : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { office::stop(); }

    void calcFailsToOpenTheCopy_data() {
        QTest::addColumn<bool>("calcFails");
        QTest::newRow("Calc opens it") << false;
        QTest::newRow("Calc fails") << true;
    }
    void calcFailsToOpenTheCopy() {
        QFETCH(bool, calcFails);
        TestEnv env;
        rfix::office();
        InitNumeLuni();
        QDir().mkpath(env.path("Acte"));
        QVERIFY(QFile::copy(QStringLiteral(ZV_TEMPLATES_DIR "/Anexa4.ods"), env.path("Acte/Anexa4.ods")));
        const QString outDir = env.path("Documente");
        auto out = testing::useFolderIesire(outDir);
        // Our own office starts before the stand-in soffice goes first on PATH.
        QVERIFY(office::canStart());
        FakePrograms fake;
        // The failing script's stderr line becomes the tail of the expected message, after
        // "soffice s-a oprit cu codul 1:".
        fake.add("soffice", calcFails ? QByteArray("echo 'Unspecified Application Error' >&2\nexit 1") : QByteArray("exit 0"));
        const Rezultat r = ExportAnexa4Ods(*BazaDate, rfix::martie2017());
        const QString copy = outDir + "/Zarvel_Anexa4.ods";
        QVERIFY(QFile::exists(copy));
        if (calcFails) {
            QCOMPARE(r, Rezultat::Nedeschis);
            QCOMPARE(shownTexts(), QStringList{"Raportul a fost scris in\r\n" + QDir::toNativeSeparators(copy) +
                                               "\r\ndar LibreOffice Calc nu l-a putut deschide:\r\n"
                                               "soffice s-a oprit cu codul 1: Unspecified Application Error"});
        } else {
            QCOMPARE(r, Rezultat::Exportat);
            QVERIFY(shownTexts().isEmpty());
        }
    }
};

ZV_TEST_MAIN(TestExportOpen)
#include "tst_exportopen.moc"
