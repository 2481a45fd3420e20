/*
 * Drives the request's amount calculation against a test database: Calcule over an edited request,
 * ComputeCuantum alone, SumVenituri over the income array, and the box conversions TextCaseta and
 * SumaDinCaseta. Each data-driven case builds a fresh TestEnv, seeds the school years through
 * aniScolari, then checks the amount, the rejection flag and the collected messages. The Romanian
 * locale is set for the whole run so the conversions are shown not to follow its comma. Amounts
 * are Currency values with four decimals held in a raw qint64, whose extremes drive the overflow
 * cases.
 */
#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "request/CalculCerere.h"
#include "ui/Seams.h"

#include <QLocale>
#include <QTest>

#include <limits>

namespace {

// Raw extremes of Currency; with four decimals kMax reads as 922337203685477.5807, the top any
// amount here can reach.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// A request of `membri` members of whom the first `copii` are children asked for.
CerereEditata cerereCu(int membri, int copii) {
    CerereEditata c;
    for (int i = 0; i < membri; ++i) {
        MembruRecord m;
        // Code 2 is counted as a child and 4 as another member; numaratoare shows code 2 counted
        // in both NrCopii and NrMembrii.
        m.Stare = i < copii ? 2 : 4;
        c.MatriceMembrii.append(m);
    }
    return c;
}

// The school years: an inactive one with other values, and the active one (threshold 1500, voucher 50).
void aniScolari(bool activ) {
    // Row 1 is never active, so a calculation reading it would use a voucher of 10 instead of 50;
    // row 2's Activ flag comes from the bound parameter.
    BazaDate->exec(QStringLiteral("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) "
                                  "VALUES (1, '2015-2016', 100, 10, 0), (2, '2016-2017', 1500, 50, ?)"),
                   {activ});
}

}  // namespace

class TestCalculCerere : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void eligibilitate_data();
    void eligibilitate();
    void cuantumPesteLimita_data();
    void cuantumPesteLimita();
    void numaratoare_data();
    void numaratoare();
    void sumVenituri_data();
    void sumVenituri();
    void casetaSumaRevineExact_data();
    void casetaSumaRevineExact();
};

// The office's locale writes 1234,56: the boxes must not depend on it.
void TestCalculCerere::initTestCase() {
    // Set before any case so every conversion below runs under the comma locale; the check stops
    // the run if that locale does not use a comma.
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

// Restores the C locale so nothing run later in the process inherits the comma.
void TestCalculCerere::cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

void TestCalculCerere::eligibilitate_data() {
    QTest::addColumn<int>("membri");
    QTest::addColumn<int>("copii");
    QTest::addColumn<QString>("total");  // as the total income box shows it
    QTest::addColumn<int>("stare");
    QTest::addColumn<bool>("anActiv");
    QTest::addColumn<QString>("cuantum");
    QTest::addColumn<bool>("respinsa");
    QTest::addColumn<QString>("mesaj");

    const QString respinsa = QStringLiteral("Cererea nu se incadreaza pentru ca Venitul mediu este mai mare de 1500 lei");
    // Two members share 2998, 1499 each, under the 1500 threshold, so the one child gets the
    // voucher of 50.
    QTest::newRow("below") << 2 << 1 << "2998" << 1 << true << "50" << false << "";
    QTest::newRow("equal qualifies") << 2 << 1 << "3000" << 1 << true << "50" << false << "";
    // 3002 over two members is 1501: rejected, amount 0, and the threshold message.
    QTest::newRow("above") << 2 << 1 << "3002" << 2 << true << "0" << true << respinsa;
    // 1500.00005 rounds half to even to 1500.0000; 1500.00015 to 1500.0002.
    QTest::newRow("half a unit over rounds to equal") << 2 << 1 << "3000.0001" << 1 << true << "50" << false << "";
    QTest::newRow("rounds above") << 2 << 1 << "3000.0003" << 1 << true << "0" << true << respinsa;
    // Read as 3001 the total would give 1500.5 and the request would qualify.
    QTest::newRow("decimals of the total count") << 2 << 1 << "3001.2" << 1 << true << "0" << true << respinsa;
    // 300 over three members is 100 each; two children times 50 gives 100.
    QTest::newRow("voucher per child") << 3 << 2 << "300" << 1 << true << "100" << false << "";
    // States 3, 4 and 5 skip the calculation: no amount and no rejection even for income far above
    // the threshold.
    QTest::newRow("state 3") << 2 << 1 << "9000" << 3 << true << "0" << false << "";
    QTest::newRow("state 4") << 2 << 1 << "9000" << 4 << true << "0" << false << "";
    QTest::newRow("state 5") << 2 << 1 << "9000" << 5 << true << "0" << false << "";
    QTest::newRow("state 9 is computed") << 2 << 1 << "9000" << 9 << true << "0" << true << respinsa;
    // With no members no income per member is worked out, so nothing is rejected.
    QTest::newRow("no members") << 0 << 0 << "9000" << 1 << true << "0" << false << "";
    QTest::newRow("no active school year")
        << 2 << 1 << "100" << 1 << false << "0" << false
        << "Nu exista un an scolar activ: cuantumul nu poate fi calculat. Alegeti anul scolar din Ani scolari.";
    QTest::newRow("states 3 to 5 read no school year") << 2 << 1 << "100" << 4 << false << "0" << false << "";
}

void TestCalculCerere::eligibilitate() {
    QFETCH(int, membri);
    QFETCH(int, copii);
    QFETCH(QString, total);
    QFETCH(int, stare);
    QFETCH(bool, anActiv);
    QFETCH(QString, cuantum);
    QFETCH(bool, respinsa);
    QFETCH(QString, mesaj);
    TestEnv env;
    aniScolari(anActiv);
    const CerereEditata c = cerereCu(membri, copii);

    // The row count passed equals the matrix size, so no mismatch message joins the expected ones.
    const RezultatCalcule r = Calcule(*BazaDate, c, membri, SumaDinCaseta(total), stare);
    QCOMPARE(TextCaseta(r.Cuantum.Cuantum), cuantum);
    QCOMPARE(r.Cuantum.Respinsa, respinsa);
    // An empty expected text means no message at all, not one empty message.
    QCOMPARE(r.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    QVERIFY(r.Cuantum.Mesaj.isEmpty());
    // An income per member exists only with at least one member, so no division by zero happens.
    QCOMPARE(r.VenitPeMembru.has_value(), membri > 0);

    // The window then sets the state to 5; the run that this starts is silent.
    if (respinsa) {
        // The rerun with StareRespinsa must give no message, amount 0 and no rejection, so storing
        // the new state does not report the rejection again.
        const RezultatCalcule again = Calcule(*BazaDate, c, membri, SumaDinCaseta(total), StareRespinsa);
        QVERIFY(again.Mesaje.isEmpty());
        QCOMPARE(again.Cuantum.Cuantum, Currency());
        QVERIFY(!again.Cuantum.Respinsa);
    }
    // Calcule shows no dialog itself; every message is returned to the caller.
    QVERIFY(ui::testing::shown().isEmpty());
}

// Values of the school year that no amount can hold give a message and the amount 0, not an error.
void TestCalculCerere::cuantumPesteLimita_data() {
    QTest::addColumn<double>("valoareTichet");
    QTest::addColumn<QString>("mesaj");
    // 5e14 fits alone, but two children times it is 1e15, past the Currency top of about 9.22e14.
    QTest::newRow("children times voucher") << 5e14
        << "Cuantumul (Nr copii x valoarea tichetului) depaseste suma maxima admisa. Verificati valoarea tichetului "
           "din Ani scolari.";
    // 1e16 is already past the top, so the school year's value itself cannot be held.
    QTest::newRow("voucher itself") << 1e16
        << "Venitul maxim sau valoarea tichetului anului scolar activ depaseste suma maxima admisa. Corectati-le din "
           "Ani scolari.";
}

void TestCalculCerere::cuantumPesteLimita() {
    QFETCH(double, valoareTichet);
    QFETCH(QString, mesaj);
    TestEnv env;
    // Activ is stored as -1 here; the expected messages concern the voucher, not a missing active
    // year, so this value counts as active.
    BazaDate->exec(QStringLiteral("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) "
                                  "VALUES (1, '2016-2017', 1500, ?, -1)"),
                   {valoareTichet});

    const RezultatCuantum r = ComputeCuantum(*BazaDate, {2, Currency::fromInt(100), 2, 1});
    // Overflow gives amount 0 with the message in the result, neither a thrown error nor a
    // rejection.
    QCOMPARE(r.Cuantum, Currency());
    QVERIFY(!r.Respinsa);
    QCOMPARE(r.Mesaj, mesaj);
}

void TestCalculCerere::numaratoare_data() {
    QTest::addColumn<QList<int>>("stari");  // member codes
    QTest::addColumn<int>("randuri");       // rows of the member list
    QTest::addColumn<int>("membri");
    QTest::addColumn<int>("copii");
    QTest::addColumn<bool>("nepotrivire");

    QTest::newRow("children are members too") << QList<int>{2, 4, 2} << 3 << 3 << 2 << false;
    // Three list rows but two member codes: the counts come from the matrix and the message
    // reports the difference.
    QTest::newRow("list and members differ: counted from the members") << QList<int>{4, 2} << 3 << 2 << 1 << true;
    QTest::newRow("no members") << QList<int>{} << 0 << 0 << 0 << false;
}

void TestCalculCerere::numaratoare() {
    QFETCH(QList<int>, stari);
    QFETCH(int, randuri);
    QFETCH(int, membri);
    QFETCH(int, copii);
    QFETCH(bool, nepotrivire);
    TestEnv env;
    aniScolari(true);
    CerereEditata c;
    for (int s : stari) {
        MembruRecord m;
        m.Stare = uint8_t(s);
        c.MatriceMembrii.append(m);
    }

    // Total 900 stays under the threshold, so the only message can be the mismatch.
    const RezultatCalcule r = Calcule(*BazaDate, c, randuri, Currency::fromInt(900), 1);
    QCOMPARE(r.NrMembrii, membri);
    QCOMPARE(r.NrCopii, copii);
    // The amount follows the counted children at 50 each: 100 for two, 50 for one, 0 for none.
    QCOMPARE(r.Cuantum.Cuantum, Currency::fromInt(50) * copii);
    // 900 divided by 2 or 3 members; skipped with no members, where no income per member is
    // produced.
    if (membri > 0) QCOMPARE(r.VenitPeMembru, std::optional(Currency::fromInt(900) / membri));
    const QString mesaj = QStringLiteral(
        "Exceptie Brindova in Calcule: Nr Membrii din lista este diferit de cel din matrice. Sunati la 0700-000000");
    QCOMPARE(r.Mesaje, nepotrivire ? QStringList{mesaj} : QStringList());
}

void TestCalculCerere::sumVenituri_data() {
    QTest::addColumn<qint64>("first");  // entry 0
    QTest::addColumn<qint64>("last");   // entry 82, which the incomes dialog never shows
    QTest::addColumn<bool>("refuzat");
    QTest::addColumn<qint64>("total");

    QTest::newRow("the last code counts") << qint64(1000000) << qint64(25) << false << qint64(1000025);
    // kMax - 1 plus one raw unit lands exactly on the top and is accepted.
    QTest::newRow("up to the top") << kMax - 1 << qint64(1) << false << kMax;
    // One raw unit past either end is refused, giving total 0 and a message.
    QTest::newRow("past the top") << kMax << qint64(1) << true << qint64(0);
    QTest::newRow("past the bottom") << kMin << qint64(-1) << true << qint64(0);
    // Added from entry 0, kMax plus zeros plus kMin stays in range throughout and ends at -1, so
    // it is not refused.
    QTest::newRow("both ends") << kMax << kMin << false << qint64(-1);
}

void TestCalculCerere::sumVenituri() {
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(bool, refuzat);
    QFETCH(qint64, total);
    // All entries are zero except the first and the last, so only those two feed the sum.
    std::array<Currency, NrCoduriVenit> v{};
    v.front() = Currency::fromRaw(first);
    v.back() = Currency::fromRaw(last);

    const TotalVenituri r = SumVenituri(v);
    QCOMPARE(r.Refuzat, refuzat);
    QCOMPARE(r.Total, Currency::fromRaw(total));
    QCOMPARE(r.Mesaj.isEmpty(), !refuzat);
}

void TestCalculCerere::casetaSumaRevineExact_data() {
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    // 12345600 raw is 1234.5600; trailing zeros are dropped from the text.
    QTest::newRow("decimals") << qint64(12345600) << "1234.56";
    // A whole amount shows no decimal point.
    QTest::newRow("whole") << qint64(30000000) << "3000";
    QTest::newRow("fourth decimal") << qint64(10003333) << "1000.3333";
    // -5000 raw is -0.5000, shown as -0.5.
    QTest::newRow("negative") << qint64(-5000) << "-0.5";
    QTest::newRow("top") << kMax << "922337203685477.5807";
    QTest::newRow("bottom") << kMin << "-922337203685477.5808";
}

void TestCalculCerere::casetaSumaRevineExact() {
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    const Currency v = Currency::fromRaw(raw);
    QCOMPARE(TextCaseta(v), text);
    // Reading back what TextCaseta wrote gives the same raw value, even at both ends of the range.
    QCOMPARE(SumaDinCaseta(TextCaseta(v)), v);
    // A text typed with the locale's comma reads the same.
    QCOMPARE(SumaDinCaseta(QString(text).replace('.', ',')), v);
    // Nothing in the box reads as 0, a number past the range is an overflow, not a wrong amount.
    QCOMPARE(SumaDinCaseta(u""), Currency());
    QVERIFY_THROWS_EXCEPTION(AppError, SumaDinCaseta(u"922337203685477.5808"));
}

ZV_TEST_MAIN(TestCalculCerere)
#include "tst_calculcerere.moc"
