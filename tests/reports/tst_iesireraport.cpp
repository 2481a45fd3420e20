// Output names of a report copy.
#include "fixtures/TestMain.h"

#include "reports/IesireRaport.h"
#include "reports/Seams.h"

#include <QTest>

using namespace reports;

class TestIesireRaport : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a locality, a kindergarten and the expected file name. "..", '/', '\' and
    // each of : * ? " < > | and newline become one '_'. Example: ".." and "../../etc" give "_" and
    // "____etc", joined with '_' into "______etc". "G..." gives "G_.", since only the first pair
    // of dots is replaced.
    void namesStayInTheFolder_data() {
        QTest::addColumn<QString>("localitate");
        QTest::addColumn<QString>("gradinita");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Zarvel" << "Gradinita Nr. 1" << "Zarvel_Gradinita Nr. 1_Anexa2.ods";
        QTest::newRow("slash") << "Zarvel" << "Gradinita 1/2" << "Zarvel_Gradinita 1_2_Anexa2.ods";
        QTest::newRow("backslash") << "Sat\\Nou" << "G" << "Sat_Nou_G_Anexa2.ods";
        QTest::newRow("step up") << ".." << "../../etc" << "______etc_Anexa2.ods";
        QTest::newRow("three dots") << "Zarvel" << "G..." << "Zarvel_G_._Anexa2.ods";
        QTest::newRow("refused characters") << "A:B" << "C*D?\"<>|\n" << "A_B_C_D_______Anexa2.ods";
        QTest::newRow("empty kindergarten") << "Zarvel" << "" << "Zarvel__Anexa2.ods";
    }
    // Besides the exact name, every row must leave no '/' and no ".." in the result, whatever the
    // input.
    void namesStayInTheFolder() {
        QFETCH(QString, localitate);
        QFETCH(QString, gradinita);
        QFETCH(QString, name);
        const QString out = NumeIesire(localitate, gradinita, "Anexa2.ods");
        QCOMPARE(out, name);
        QVERIFY(!out.contains('/'));
        QVERIFY(!out.contains(".."));
    }

    // The two-argument form joins only the locality and the name. "../x" becomes "_" for "..", "_"
    // for '/', then "x", giving "__x".
    void reportWithoutKindergarten() {
        QCOMPARE(NumeIesire("Zarvel", "Raport A.J.P.I.S.ods"), QString("Zarvel_Raport A.J.P.I.S.ods"));
        QCOMPARE(NumeIesire("../x", "Anexa4.xls"), QString("__x_Anexa4.xls"));
    }

    // The default folder only has to be non-empty. Once the seam is set, the folder reads back
    // exactly the path it was given.
    void outputFolderIsDocumentsUnlessATestSaysOtherwise() {
        QVERIFY(!FolderIesire().isEmpty());
        const auto seam = testing::useFolderIesire("/tmp/x");
        QCOMPARE(FolderIesire(), QString("/tmp/x"));
    }
};

ZV_TEST_MAIN(TestIesireRaport)
#include "tst_iesireraport.moc"
