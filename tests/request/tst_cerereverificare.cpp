#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "request/CerereVerificare.h"

#include <QTest>

// The start-date checks of the request editor, on a database of their own: the requests of
// family 1 and of family 2, and where the parent request is missing.
class TestCerereVerificare : public QObject {
    Q_OBJECT
private slots:
    void dataStart_data();
    void dataStart();
};

void TestCerereVerificare::dataStart_data() {
    QTest::addColumn<QString>("cereri");    // VALUES of (CerereID, FamilieID, DataStart)
    QTest::addColumn<int>("parinte");       // 0: a correction of family 1, else the parent of a follow-up in family 1
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("expected");

    const int buna = int(DataStartVerificata::Buna), devreme = int(DataStartVerificata::PreaDevreme),
              faraParinte = int(DataStartVerificata::FaraParinte);
    const QString doua = QStringLiteral("(1, 1, '2015-09-10'), (2, 1, '2016-09-10')");

    QTest::newRow("correction: the family's only request") << "(1, 1, '2016-09-10')" << 0 << QDate(2015, 1, 1) << buna;
    QTest::newRow("correction: on the earlier start") << doua << 0 << QDate(2015, 9, 10) << devreme;
    QTest::newRow("correction: before the earlier start") << doua << 0 << QDate(2014, 9, 10) << devreme;
    QTest::newRow("correction: a day after") << doua << 0 << QDate(2015, 9, 11) << buna;
    // Converted data: the newer start as dd.mm.yyyy, which as text sorts before the older one.
    QTest::newRow("correction: the newer start stored as dd.mm.yyyy")
        << "(1, 1, '2015-09-10'), (2, 1, '10.09.2016')" << 0 << QDate(2015, 9, 11) << buna;
    QTest::newRow("correction: the earlier has no start")
        << "(1, 1, NULL), (2, 1, '2016-09-10')" << 0 << QDate(2000, 1, 1) << buna;
    QTest::newRow("correction: another family's requests do not count")
        << "(1, 2, '2016-01-01'), (2, 2, '2016-06-01'), (3, 1, '2016-09-10')" << 0 << QDate(2015, 1, 1) << buna;
    QTest::newRow("follow-up: on the parent's start") << doua << 2 << QDate(2016, 9, 10) << devreme;
    QTest::newRow("follow-up: a day after the parent") << doua << 2 << QDate(2016, 9, 11) << buna;
    QTest::newRow("follow-up: the parent has no start") << "(1, 1, NULL)" << 1 << QDate(2000, 1, 1) << buna;
    QTest::newRow("follow-up: the parent is gone") << doua << 3 << QDate(2020, 1, 1) << faraParinte;
    QTest::newRow("follow-up: the parent is another family's")
        << "(1, 2, '2015-09-10')" << 1 << QDate(2020, 1, 1) << faraParinte;
}

void TestCerereVerificare::dataStart() {
    QFETCH(QString, cereri);
    QFETCH(int, parinte);
    QFETCH(QDate, start);
    QFETCH(int, expected);
    TestEnv env;
    db::Database& d = *BazaDate;
    d.exec(QStringLiteral("DELETE FROM Cereri"));
    d.exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, DataStart) VALUES ") + cereri);
    const DataStartVerificata got =
        parinte == 0 ? VerificaStartCorectare(d, start, 1) : VerificaStartUrmare(d, start, parinte, 1);
    QCOMPARE(int(got), expected);
}

ZV_TEST_MAIN(TestCerereVerificare)
#include "tst_cerereverificare.moc"
