/*
 * Checks that Goleste on the shared Definitii request resets every field: umple fills members,
 * incomes, goods quantities, dwellings, check strings and dwelling data, then after Goleste the
 * request must equal a default CerereEditata and its policy dates must be invalid.
 */
#include "fixtures/TestMain.h"
#include "db/Db.h"
#include "request/CerereEditata.h"

#include <QTest>

class TestCerereEditata : public QObject {
    Q_OBJECT
private slots:
    void golesteNuLasaNimicDinCerereaAnterioara();
};

// Everything a corrected request can carry, down to the last index of each array.
static void umple(CerereEditata& c) {
    MembruRecord m;
    m.MembruID = 7;
    m.Nume = QStringLiteral("Popescu");
    m.CNP = QStringLiteral("1800101400011");
    m.Stare = 2;
    m.DataNast = QDate(1980, 1, 1);
    m.Adeverinte.append(AdeverintaRecord{0, 3, QStringLiteral("12"), QDate(2016, 9, 1), QDate(2016, 9, 2), {}});
    c.MatriceMembrii = {m, m};
    c.VenituriCerere.fill(Currency::fromInt(1));
    // The last income code gets its own value, so a reset that stopped short of the array's end
    // would leave it behind.
    c.VenituriCerere[NrCoduriVenit - 1] = Currency::fromRaw(12345);
    c.CantitatiBunuri.fill(Currency::fromRaw(5));
    c.LocuinteCerere.fill(LocuintaRecord{3, true});
    c.BifeCerere = QStringLiteral("101000000");
    c.ActeBifeCerere = QStringLiteral("11");
    c.DateLocuintaCerere = DateLocuintaRecord{2, 2, 1, 1, 3, 4, true, QStringLiteral("Asirom"), QStringLiteral("P-1"),
                                              QDate(2016, 1, 1), QDate(2016, 12, 31), true};
}

void TestCerereEditata::golesteNuLasaNimicDinCerereaAnterioara() {
    umple(Definitii);
    // The filled request must differ from a default one, or the equality after Goleste would prove
    // nothing.
    QVERIFY(!(Definitii == CerereEditata{}));

    Definitii.Goleste();

    QVERIFY(Definitii == CerereEditata{});
    // Empty dates stay empty, never the zero date or the day after it.
    for (const QDate& d : {Definitii.DateLocuintaCerere.DataStartPolita, Definitii.DateLocuintaCerere.DataStopPolita}) {
        QVERIFY(!d.isValid());
        QVERIFY(d != db::zeroDate() && d != db::zeroDate().addDays(1));
    }
}

ZV_TEST_MAIN(TestCerereEditata)
#include "tst_cerereeditata.moc"
