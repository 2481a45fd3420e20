/*
 * Table-driven QTest cases for Currency, a fixed-point amount held as a 64-bit count of
 * ten-thousandths, so the text "12" parses to raw 120000. Each slot reads rows from its _data
 * partner. arithmetic drives the operators, fromInt and mulDiv through errorOf, then compares the
 * raw result or the AppError number. parse checks the status and that a refused text leaves its
 * target untouched. toFixed checks rounding and that the text parses back. doubles checks
 * conversion both ways. Every tie the rows settle is rounded half to even.
 */
#include "fixtures/TestMain.h"
#include "platform/Currency.h"
#include "platform/Error.h"

#include <QLocale>
#include <QTest>

#include <functional>
#include <limits>

namespace {

// The two ends of the raw range: in lei, kMax is 922337203685477.5807 and kMin is
// -922337203685477.5808.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The error number an operation ends with, 0 when it gives a result.
int errorOf(const std::function<void()>& fn) {
    // Only AppError is caught, so any other exception escapes and fails the test instead of being
    // counted as an error number.
    try {
        fn();
        return 0;
    } catch (const AppError& e) {
        return e.number();
    }
}

// Restores the default locale a test changed.
struct LocaleGuard {
    // Default-constructed, it copies the default locale in force when the guard is made. The
    // destructor puts it back even when a QCOMPARE returns early.
    QLocale saved;
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

}  // namespace

class TestCurrency : public QObject {
    Q_OBJECT
private slots:
    void arithmetic_data();
    void arithmetic();
    void parse_data();
    void parse();
    void toFixed_data();
    void toFixed();
    void doubles_data();
    void doubles();
};

// ---------------------------------------------------------------- arithmetic

void TestCurrency::arithmetic_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<qint64>("a");  // raw
    QTest::addColumn<qint64>("b");  // raw for + and -, the integer for * and /, num for mulDiv
    QTest::addColumn<qint64>("c");  // den for mulDiv
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("error");

    // Operands are raw here, so 1.5 + 2.25 lei gives 3.75, raw 37500. A row that expects an error
    // gives raw 0, and arithmetic never reads it.
    QTest::newRow("add") << "+" << qint64(15000) << qint64(22500) << qint64(0) << qint64(37500) << 0;
    QTest::newRow("add up to the top") << "+" << kMax - 1 << qint64(1) << qint64(0) << kMax << 0;
    // 6 is the number every row that leaves the range expects, whether from sums, products,
    // negation, whole lei or division.
    QTest::newRow("add past the top") << "+" << kMax << qint64(1) << qint64(0) << qint64(0) << 6;
    QTest::newRow("add past the bottom") << "+" << kMin << qint64(-1) << qint64(0) << qint64(0) << 6;
    QTest::newRow("subtract to the bottom") << "-" << kMin + 1 << qint64(1) << qint64(0) << kMin << 0;
    QTest::newRow("subtract past the bottom") << "-" << kMin << qint64(1) << qint64(0) << qint64(0) << 6;
    // 0 - kMin would be kMax + 1, so it overflows although zero is in range.
    QTest::newRow("subtract the bottom from zero") << "-" << qint64(0) << kMin << qint64(0) << qint64(0) << 6;
    QTest::newRow("negate the top") << "neg" << kMax << qint64(0) << qint64(0) << -kMax << 0;
    // -kMin has no qint64, while -kMax does.
    QTest::newRow("negate the bottom") << "neg" << kMin << qint64(0) << qint64(0) << qint64(0) << 6;

    QTest::newRow("children times voucher") << "*" << qint64(505000) << qint64(3) << qint64(0) << qint64(1515000) << 0;
    // The bottom times zero must give 0 with no error, so the range check applies to the product,
    // not to the operands.
    QTest::newRow("times zero") << "*" << kMin << qint64(0) << qint64(0) << qint64(0) << 0;
    QTest::newRow("times 2 past the top") << "*" << kMax / 2 + 1 << qint64(2) << qint64(0) << qint64(0) << 6;
    QTest::newRow("bottom times -1") << "*" << kMin << qint64(-1) << qint64(0) << qint64(0) << 6;
    // fromInt multiplies whole lei by 10000. 922337203685477 gives 9223372036854770000, still
    // below kMax. One lei more gives 9223372036854780000, which is past it.
    QTest::newRow("whole lei at the top") << "int" << qint64(922337203685477) << qint64(0) << qint64(0)
                                          << qint64(9223372036854770000) << 0;
    QTest::newRow("whole lei past the top") << "int" << qint64(922337203685478) << qint64(0) << qint64(0) << qint64(0) << 6;

    QTest::newRow("income per member") << "/" << qint64(30000000) << qint64(2) << qint64(0) << qint64(15000000) << 0;
    // Division rounds the raw quotient: 100000 / 3 = 33333.33 gives 33333, and 200000 / 3 =
    // 66666.67 gives 66667.
    QTest::newRow("thirds round down") << "/" << qint64(100000) << qint64(3) << qint64(0) << qint64(33333) << 0;
    QTest::newRow("thirds round up") << "/" << qint64(200000) << qint64(3) << qint64(0) << qint64(66667) << 0;
    // Raw 5 / 10 is exactly half a unit, so it goes to the even neighbour 0. By the same rule 15 /
    // 10 and 25 / 10 both give 2.
    QTest::newRow("half to even, 0.5 -> 0") << "/" << qint64(5) << qint64(10) << qint64(0) << qint64(0) << 0;
    QTest::newRow("half to even, 1.5 -> 2") << "/" << qint64(15) << qint64(10) << qint64(0) << qint64(2) << 0;
    QTest::newRow("half to even, 2.5 -> 2") << "/" << qint64(25) << qint64(10) << qint64(0) << qint64(2) << 0;
    QTest::newRow("half to even, -1.5 -> -2") << "/" << qint64(-15) << qint64(10) << qint64(0) << qint64(-2) << 0;
    QTest::newRow("half to even, -2.5 -> -2") << "/" << qint64(-25) << qint64(10) << qint64(0) << qint64(-2) << 0;
    // The divisor's sign counts: 15 / -10 is -1.5, which goes to the even -2.
    QTest::newRow("half to even, negative divisor") << "/" << qint64(15) << qint64(-10) << qint64(0) << qint64(-2) << 0;
    QTest::newRow("above half") << "/" << qint64(2501) << qint64(1000) << qint64(0) << qint64(3) << 0;
    QTest::newRow("bottom by one") << "/" << kMin << qint64(1) << qint64(0) << kMin << 0;
    // kMin / -1 would be kMax + 1. It is the only quotient with a nonzero divisor that leaves the
    // range.
    QTest::newRow("bottom by -1") << "/" << kMin << qint64(-1) << qint64(0) << qint64(0) << 6;
    // 11 is expected for a zero divisor, even when the dividend is zero too.
    QTest::newRow("by zero") << "/" << qint64(10000) << qint64(0) << qint64(0) << qint64(0) << 11;
    QTest::newRow("zero by zero") << "/" << qint64(0) << qint64(0) << qint64(0) << qint64(0) << 11;

    // For mulDiv, b is the numerator and c the denominator: 1000000 * 115 / 100 = 1150000, which
    // is 100 lei plus 15%.
    QTest::newRow("rate: 15% more") << "rate" << qint64(1000000) << qint64(115) << qint64(100) << qint64(1150000) << 0;
    // 10 * 1 / 4 is exactly 2.5, and the single rounding of the exact quotient takes it to the
    // even 2.
    QTest::newRow("rate: one rounding, half to even") << "rate" << qint64(10) << qint64(1) << qint64(4) << qint64(2) << 0;
    // kMax * 3 does not fit in 64 bits, yet the row expects kMax back, so the product has to be
    // held wider before the division. With 2 as the denominator the result itself is past the
    // range.
    QTest::newRow("rate: product past the range, result inside") << "rate" << kMax << qint64(3) << qint64(3) << kMax << 0;
    QTest::newRow("rate: result past the range") << "rate" << kMax << qint64(3) << qint64(2) << qint64(0) << 6;
    QTest::newRow("rate: by zero") << "rate" << qint64(10) << qint64(1) << qint64(0) << qint64(0) << 11;
}

void TestCurrency::arithmetic() {
    QFETCH(QString, op);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, c);
    QFETCH(qint64, raw);
    QFETCH(int, error);
    // a is always raw. What b and c mean depends on op, as the column comments state.
    const Currency x = Currency::fromRaw(a);
    Currency result;
    const int got = errorOf([&] {
        if (op == "+") result = x + Currency::fromRaw(b);
        else if (op == "-") result = x - Currency::fromRaw(b);
        else if (op == "neg") result = -x;
        else if (op == "*") result = x * b;
        else if (op == "int") result = Currency::fromInt(a);
        else if (op == "/") result = x / b;
        else if (op == "rate") result = x.mulDiv(b, c);
    });
    QCOMPARE(got, error);
    if (error == 0) QCOMPARE(result.raw(), raw);

    // The compound forms check the same way and leave the amount as it was on failure.
    if (op == "+" || op == "-") {
        // A copy, so the compound form starts from the same amount as the plain operator did.
        Currency y = x;
        QCOMPARE(errorOf([&] { op == "+" ? y += Currency::fromRaw(b) : y -= Currency::fromRaw(b); }), error);
        QCOMPARE(y.raw(), error == 0 ? raw : a);
    }
}

// ---------------------------------------------------------------- parsing

void TestCurrency::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("raw");
    // The statuses are stored as ints so the data table can hold them. parse() returns the enum,
    // which is cast to compare.
    const int ok = int(Currency::Parse::Ok);
    const int bad = int(Currency::Parse::Invalid);
    const int range = int(Currency::Parse::OutOfRange);

    QTest::newRow("whole") << "12" << ok << qint64(120000);
    QTest::newRow("point") << "12.5" << ok << qint64(125000);
    // Both point and comma are taken as the decimal separator.
    QTest::newRow("comma") << "12,5" << ok << qint64(125000);
    QTest::newRow("four decimals") << "0.0001" << ok << qint64(1);
    QTest::newRow("minus") << "-3.25" << ok << qint64(-32500);
    QTest::newRow("plus") << "+7" << ok << qint64(70000);
    QTest::newRow("leading separator") << ",5" << ok << qint64(5000);
    QTest::newRow("trailing separator") << "5." << ok << qint64(50000);
    QTest::newRow("blanks around") << "  42\t" << ok << qint64(420000);
    QTest::newRow("minus zero") << "-0" << ok << qint64(0);
    // Leading zeros do not count against the range: 25 digits still parse to 1 leu.
    QTest::newRow("leading zeros") << "0000000000000000000000001" << ok << qint64(10000);
    // A fifth decimal is rounded away half to even. 1.2344|5 stays 12344, 1.2345|5 goes to 12346,
    // and -0.0001|5 goes to -2.
    QTest::newRow("x.xxxx5 down to even") << "1.23445" << ok << qint64(12344);
    QTest::newRow("x.xxxx5 up to even") << "1.23455" << ok << qint64(12346);
    QTest::newRow("0.00005 to zero") << "0.00005" << ok << qint64(0);
    QTest::newRow("negative half") << "-0.00015" << ok << qint64(-2);
    // Digits after a fifth-decimal 5 break the tie upward, and 4 followed by nines stays down.
    QTest::newRow("just above half") << "1.234450000001" << ok << qint64(12345);
    QTest::newRow("just below half") << "1.23444999999" << ok << qint64(12344);
    QTest::newRow("top") << "922337203685477.5807" << ok << kMax;
    QTest::newRow("bottom") << "-922337203685477.5808" << ok << kMin;
    // Rounding comes before the range check. 5806.5 ten-thousandths goes to the even 5806, which
    // is kMax - 1, while 5807.5 goes to 5808, one past kMax.
    QTest::newRow("top, half rounds to even inside") << "922337203685477.58065" << ok << kMax - 1;
    QTest::newRow("top, half rounds past it") << "922337203685477.58075" << range << qint64(0);
    QTest::newRow("one past the top") << "922337203685477.5808" << range << qint64(0);
    QTest::newRow("one past the bottom") << "-922337203685477.5809" << range << qint64(0);
    // Sixteen whole digits times 10000 already exceed kMax, so the integer part alone is out of
    // range.
    QTest::newRow("threshold beyond the range") << "1234567890123456" << range << qint64(0);
    // A value past 2^64 is reported as OutOfRange, not wrapped around to a small number.
    QTest::newRow("past 2^64") << "99999999999999999999999" << range << qint64(0);

    QTest::newRow("empty") << "" << bad << qint64(0);
    QTest::newRow("blank") << "   " << bad << qint64(0);
    QTest::newRow("sign alone") << "-" << bad << qint64(0);
    QTest::newRow("separator alone") << "." << bad << qint64(0);
    QTest::newRow("two points") << "1.2.3" << bad << qint64(0);
    QTest::newRow("point and comma") << "1,234.5" << bad << qint64(0);
    QTest::newRow("grouping blank") << "1 234" << bad << qint64(0);
    QTest::newRow("exponent") << "1e3" << bad << qint64(0);
    QTest::newRow("nan") << "nan" << bad << qint64(0);
    QTest::newRow("inf") << "-inf" << bad << qint64(0);
    QTest::newRow("hex") << "0x10" << bad << qint64(0);
    QTest::newRow("two signs") << "--1" << bad << qint64(0);
    QTest::newRow("blank after sign") << "- 1" << bad << qint64(0);
    QTest::newRow("trailing junk") << "12lei" << bad << qint64(0);
    // Junk outranks size: the same huge number is Invalid once a stray character follows it.
    QTest::newRow("junk after a huge number") << "99999999999999999999999x" << bad << qint64(0);
    // Only ASCII digits count, and digits from other scripts are refused.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << bad << qint64(0);
}

void TestCurrency::parse() {
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(qint64, raw);
    // 77 is a marker that every refused row must still find in out.
    Currency out = Currency::fromRaw(77);
    QCOMPARE(int(Currency::parse(text, out)), status);
    // A refused text leaves the target alone.
    QCOMPARE(out.raw(), status == int(Currency::Parse::Ok) ? raw : qint64(77));
}

// ---------------------------------------------------------------- formatting

void TestCurrency::toFixed_data() {
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("text");

    // Raw 12345000 is 1234.5 lei. toFixed pads to the requested decimals, uses the given point and
    // adds no grouping.
    QTest::newRow("pads") << qint64(12345000) << 2 << "." << "1234.50";
    QTest::newRow("comma") << qint64(12345000) << 2 << "," << "1234,50";
    // With no decimals, 1234.5 is a tie and goes to the even 1234.
    QTest::newRow("no decimals, half to even") << qint64(12345000) << 0 << "." << "1234";
    // Two decimals follow the same rule: 0.015 goes to 0.02, 0.025 to 0.02, and 0.0251, past half,
    // to 0.03.
    QTest::newRow("0.015 -> 0.02") << qint64(150) << 2 << "." << "0.02";
    QTest::newRow("0.025 -> 0.02") << qint64(250) << 2 << "." << "0.02";
    QTest::newRow("0.0251 -> 0.03") << qint64(251) << 2 << "." << "0.03";
    QTest::newRow("1.5 -> 2") << qint64(15000) << 0 << "." << "2";
    QTest::newRow("2.5 -> 2") << qint64(25000) << 0 << "." << "2";
    QTest::newRow("-1.5 -> -2") << qint64(-15000) << 0 << "." << "-2";
    // -0.005 rounds to zero, and a zero result prints without a minus sign.
    QTest::newRow("rounds to zero without sign") << qint64(-50) << 2 << "." << "0.00";
    QTest::newRow("top") << kMax << 4 << "." << "922337203685477.5807";
    QTest::newRow("bottom") << kMin << 4 << "," << "-922337203685477,5808";
    // kMax rounded to whole lei prints 922337203685478, a value one past what a Currency can hold,
    // so this rounding must not overflow.
    QTest::newRow("top rounded whole") << kMax << 0 << "." << "922337203685478";
    // Rounding kMin to two decimals drops 08 ten-thousandths, less than half, which gives
    // -922337203685477.58.
    QTest::newRow("bottom rounded") << kMin << 2 << "." << "-922337203685477.58";
}

void TestCurrency::toFixed() {
    QFETCH(qint64, raw);
    QFETCH(int, decimals);
    QFETCH(QString, point);
    QFETCH(QString, text);
    // A locale with a decimal comma and grouping changes nothing.
    LocaleGuard guard;
    // German uses a decimal comma and dot grouping. The expected texts show neither, so toFixed
    // and toString ignore the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Currency c = Currency::fromRaw(raw);
    QCOMPARE(c.toFixed(decimals, point.at(0)), text);
    // The full text reads back to the same amount.
    Currency back;
    // Four decimals keep every raw digit, so parsing the text must give back the same amount, and
    // toString must round-trip too.
    QCOMPARE(Currency::parse(c.toFixed(4, point.at(0)), back), Currency::Parse::Ok);
    QCOMPARE(back, c);
    QCOMPARE(Currency::parse(c.toString(), back), Currency::Parse::Ok);
    QCOMPARE(back, c);
}

// ---------------------------------------------------------------- doubles

void TestCurrency::doubles_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("error");
    QTest::addColumn<double>("back");  // toDouble of the amount

    // At this size doubles are 0.125 apart. .5 is the last one within kMax, raw
    // 9223372036854775000, and .625, the next, is past it.
    QTest::newRow("last double inside the top") << 922337203685477.5 << qint64(9223372036854775000) << 0 << 922337203685477.5;
    QTest::newRow("first double past the top") << 922337203685477.625 << qint64(0) << 6 << 0.0;
    QTest::newRow("last double inside the bottom") << -922337203685477.5 << qint64(-9223372036854775000) << 0 << -922337203685477.5;
    QTest::newRow("first double past the bottom") << -922337203685477.625 << qint64(0) << 6 << 0.0;
    // fromDouble refuses a whole part past the range, and refuses NaN and infinity with the same
    // error 6.
    QTest::newRow("threshold beyond the range") << 1234567890123456.0 << qint64(0) << 6 << 0.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << 6 << 0.0;
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << qint64(0) << 6 << 0.0;
    // The row expects 2.00025 to come out as raw 20002, with the half rule applied to the decimal
    // digits.
    QTest::newRow("x.xxxx5 to even") << 2.00025 << qint64(20002) << 0 << 2.0002;
    QTest::newRow("tenth") << 0.1 << qint64(1000) << 0 << 0.1;
    // Past 2^53 units the amount is not a double; toDouble still gives the nearest one.
    QTest::newRow("nearest double past 2^53 units") << 900719925474.0995 << qint64(9007199254740995) << 0 << 900719925474.0995;
}

void TestCurrency::doubles() {
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QFETCH(int, error);
    QFETCH(double, back);
    Currency c;
    // When fromDouble throws, c keeps its default value, so an error row returns before any value
    // check.
    QCOMPARE(errorOf([&] { c = Currency::fromDouble(value); }), error);
    if (error != 0) return;
    QCOMPARE(c.raw(), raw);
    QCOMPARE(c.toDouble(), back);
}

ZV_TEST_MAIN(TestCurrency)
#include "tst_currency.moc"
