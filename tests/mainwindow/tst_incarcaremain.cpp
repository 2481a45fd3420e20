// What the main window's load reads, without its window: the streets of the search frame.
#include "fixtures/TestMain.h"
#include "fixtures/TestEnv.h"

#include "mainwindow/IncarcareMain.h"

#include <QTest>

#include <memory>

class TestIncarcareMain : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void streetsInTheTableOrderWithTheirKeys();
};

void TestIncarcareMain::streetsInTheTableOrderWithTheirKeys() {
    QVERIFY(incarcare::strazi(*BazaDate).isEmpty());
    // Stored out of key order, which the table keeps; a street without a name lists with no text.
    BazaDate->exec("INSERT INTO Strazi (StradaID, Denumire) VALUES (7, 'Mare')");
    BazaDate->exec("INSERT INTO Strazi (StradaID, Denumire) VALUES (3, NULL)");
    BazaDate->exec("INSERT INTO Strazi (StradaID, Denumire) VALUES (12, 'Florilor')");
    QStringList texts;
    QList<qint64> keys;
    for (const incarcare::Optiune& o : incarcare::strazi(*BazaDate)) {
        texts << o.text;
        keys << o.id;
    }
    QCOMPARE(texts, (QStringList{"", "Mare", "Florilor"}));
    QCOMPARE(keys, (QList<qint64>{3, 7, 12}));
}

ZV_TEST_MAIN(TestIncarcareMain)
#include "tst_incarcaremain.moc"
