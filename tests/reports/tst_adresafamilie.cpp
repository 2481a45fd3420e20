// The family address of the Raport A.J.P.I.S rows.
#include "fixtures/TestMain.h"

#include "reports/RaportAJPIS.h"

#include <QTest>

using reports::RaportAJPIS;

// Checks RaportAJPIS::AdresaFamilie directly as a static call, without a database, by comparing
// the address text it builds from locality, street, number, staircase, apartment and the street
// word.
class TestAdresaFamilie : public QObject {
    Q_OBJECT

private slots:
    // Values are QVariants so that missing parts can be null. The rows expect the locality written
    // with a capital and then lower case, a street identical to the locality in the same case left
    // out, the staircase kept as stored, and an empty street word still leaving its two spaces.
    void address_data() {
        QTest::addColumn<QVariant>("loc");
        QTest::addColumn<QVariant>("strada");
        QTest::addColumn<QVariant>("nr");
        QTest::addColumn<QVariant>("sc");
        QTest::addColumn<QVariant>("ap");
        QTest::addColumn<QString>("strSat");
        QTest::addColumn<QString>("address");
        const QVariant null;
        QTest::newRow("street, number, apartment") << QVariant("SAT NOU") << QVariant("Principala") << QVariant("12")
                                                   << QVariant("") << QVariant("3") << "Str."
                                                   << "Sat nou, Str. Principala, nr. 12, ap. 3";
        QTest::newRow("street repeats the locality") << QVariant("SAT NOU") << QVariant("SAT NOU") << QVariant("7") << null
                                                     << null << "Str." << "Sat nou, nr. 7";
        QTest::newRow("same words, other case") << QVariant("SAT NOU") << QVariant("Sat Nou") << QVariant("7") << null
                                                << null << "Str." << "Sat nou, Str. Sat nou, nr. 7";
        QTest::newRow("no locality") << null << QVariant("Mare") << QVariant("7") << null << null << "Str." << ", nr. 7";
        QTest::newRow("staircase kept as stored") << QVariant("Zarvel") << QVariant("Florilor") << QVariant("1A")
                                                  << QVariant("b") << null << "Str."
                                                  << "Zarvel, Str. Florilor, nr. 1A, sc. b";
        QTest::newRow("no street word") << QVariant("Zarvel") << QVariant("Florilor") << null << null << null << ""
                                        << "Zarvel,  Florilor";
    }
    // Each row's six inputs go in unchanged, in column order, and the exact string is compared.
    void address() {
        QFETCH(QVariant, loc);
        QFETCH(QVariant, strada);
        QFETCH(QVariant, nr);
        QFETCH(QVariant, sc);
        QFETCH(QVariant, ap);
        QFETCH(QString, strSat);
        QFETCH(QString, address);
        QCOMPARE(RaportAJPIS::AdresaFamilie(loc, strada, nr, sc, ap, strSat), address);
    }
};

ZV_TEST_MAIN(TestAdresaFamilie)
#include "tst_adresafamilie.moc"
