// The amounts and names that pages 3, 4 and 5 print for a stored request.
#include "fixtures/TestMain.h"
#include "VenituriFixture.h"

#include "printform/Cerere5.h"

#include <QLocale>

using namespace printform;
using venituri::charsAt;

namespace {

constexpr unsigned kCuloare = 0x0000C0;  // a red, as the options window stores colours

// Every income category: the page that prints it and the top of its characters there.
struct Rand {
    int cod, page;
    double y;
};
constexpr Rand kRanduri[] = {
    {1, 3, 29},
    {2, 3, 44},
    {3, 3, 59},
    {4, 3, 74},
    {5, 3, 77.75},
    {6, 3, 81.5},
    {7, 3, 86.5},
    {8, 3, 93.5},
    {9, 3, 101.5},
    {10, 3, 109.5},
    {11, 3, 117},
    {12, 3, 125.5},
    {13, 3, 139},
    {14, 3, 154},
    {15, 3, 164},
    {16, 3, 175},
    {17, 3, 185},
    {18, 3, 194},
    {19, 3, 202},
    {20, 3, 215},
    {21, 3, 229.5},
    {22, 3, 241},
    {23, 3, 250},
    {24, 3, 257},
    {25, 3, 273},
    {26, 4, 16.75},
    {27, 4, 20.5},
    {28, 4, 24.25},
    {29, 4, 29.5},
    {30, 4, 35},
    {31, 4, 47.25},
    {32, 4, 51},
    {33, 4, 54.75},
    {34, 4, 58.5},
    {35, 4, 62.5},
    {36, 4, 72},
    {37, 4, 81},
    {38, 4, 84.75},
    {39, 4, 88.25},
    {40, 4, 92},
    {41, 4, 106},
    {42, 4, 115},
    {43, 4, 123},
    {44, 4, 130},
    {45, 4, 141},
    {46, 4, 148},
    {47, 4, 153.75},
    {48, 4, 157.5},
    {49, 4, 167},
    {50, 4, 174.5},
    {51, 4, 182},
    {52, 4, 191.5},
    {53, 4, 202.75},
    {54, 4, 210.25},
    {55, 4, 214},
    {56, 4, 217.75},
    {57, 4, 221.25},
    {58, 4, 232.5},
    {59, 4, 242},
    {60, 4, 249.5},
    {61, 4, 260.5},
    {62, 5, 28},
    {63, 5, 35.5},
    {64, 5, 52},
    {65, 5, 69.5},
    {66, 5, 82.25},
    {67, 5, 94.75},
    {68, 5, 106.5},
    {69, 5, 114},
    {70, 5, 124.5},
    {71, 5, 132},
    {72, 5, 136},
    {73, 5, 139.5},
    {74, 5, 148.25},
    {75, 5, 152},
    {76, 5, 166},
    {77, 5, 176},
    {78, 5, 179.75},
    {79, 5, 183.75},
};

// The amount of each category in the fixture: all different, some with decimals.
double suma(int cod) { return cod % 4 == 0 ? 1000 + cod + 0.5 : 100 * cod; }

}  // namespace

class TestCerereVenituriValues : public QObject {
    Q_OBJECT

private slots:
    void init() {
        env_ = std::make_unique<TestEnv>();
        CuloareCerere = int32_t(kCuloare);
        db::Transaction t(*BazaDate);  // one commit for the whole fixture
        venituri::membru(1, "POPESCU", "ION");
        venituri::membru(2, "POPESCU", "MARIA");
        venituri::membru(3, "POPESCU", "ANA");
        venituri::familie(1);
        // Request 1: every category, three members.
        venituri::cerere(1, 1, 1);
        for (int m : {1, 2, 3}) venituri::inCerere(1, m);
        for (int cod = 1; cod <= 79; ++cod) venituri::venit(1, cod, suma(cod));
        t.commit();
    }
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        env_.reset();
    }

    void amountInItsCells_data() {
        QTest::addColumn<int>("cod");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("y");
        for (const Rand& r : kRanduri) QTest::addRow("code %d", r.cod) << r.cod << r.page << r.y;
    }
    // Each amount stands right-aligned in the value cells of its category's line, one character
    // per 5 mm cell, the last at x 185, bold "MS Sans Serif" 10 pt in the request colour.
    void amountInItsCells() {
        QFETCH(int, cod);
        QFETCH(int, page);
        QFETCH(double, y);
        const RecordingSurface s = venituri::draw(page, 1, 1);
        const QString text = QString::number(suma(cod), 'f', cod % 4 == 0 ? 1 : 0);
        QList<DrawCall> chars;
        for (const DrawCall& c : s.texts())
            if (c.color == kCuloare && venituri::near(c.y1, y)) chars.append(c);
        QCOMPARE(chars.size(), text.size());
        for (qsizetype i = 0; i < chars.size(); ++i) {
            const DrawCall& c = chars[i];
            QCOMPARE(c.text, text.mid(i, 1));
            QVERIFY(venituri::near(c.x1, 185 - 5.0 * double(text.size() - 1 - i)));
            QCOMPARE(c.fontName, QStringLiteral("MS Sans Serif"));
            QCOMPARE(c.fontSize, 10.0);
            QVERIFY(c.bold);
        }
        // Nothing else of the request is printed on that line.
        QCOMPARE(charsAt(s, y, kCuloare), text);
    }

    // Each page prints the amounts of its own categories only, and the form around them is black.
    void onlyThePagesOwnCodes() {
        for (int page : {3, 4, 5}) {
            const RecordingSurface s = venituri::draw(page, 1, 1);
            int amounts = 0;
            for (const Rand& r : kRanduri)
                if (r.page == page) amounts += int(QString::number(suma(r.cod), 'f', r.cod % 4 == 0 ? 1 : 0).size());
            int coloured = 0;
            for (const DrawCall& c : s.texts())
                if (c.color == kCuloare) ++coloured;
            // Page 5 adds the total, the amount per member and the name (one text).
            if (page == 5)
                amounts += int(charsAt(s, 190, kCuloare).size() + charsAt(s, 196, kCuloare).size()) + 1;
            QCOMPARE(coloured, amounts);
            QCOMPARE(s.ForeColor, 0u);
            QCOMPARE(s.calls.last().color, 0u);
        }
        // A blank form prints no amount even with a request selected.
        for (int page : {3, 4, 5}) {
            const RecordingSurface s = venituri::draw(page, 3, 1);
            for (const DrawCall& c : s.texts()) QCOMPARE(c.color, 0u);
        }
    }

    // Around its amounts a filled page is the blank page: the same lines and texts in the same
    // fonts, all black.
    void filledLooksLikeBlank() {
        for (int page : {3, 4, 5}) {
            const RecordingSurface blank = venituri::draw(page, 3, 1);
            const RecordingSurface filled = venituri::draw(page, 1, 1);
            QList<DrawCall> rest;
            for (const DrawCall& c : filled.calls)
                if (c.color != kCuloare) rest.append(c);
            QCOMPARE(rest.size(), blank.calls.size());
            for (qsizetype i = 0; i < rest.size(); ++i) {
                const DrawCall &a = rest[i], &b = blank.calls[i];
                QCOMPARE(a.kind, b.kind);
                QCOMPARE(QList<double>({a.x1, a.y1, a.x2, a.y2}), QList<double>({b.x1, b.y1, b.x2, b.y2}));
                QCOMPARE(a.text, b.text);
                QCOMPARE(a.fontName, b.fontName);
                QCOMPARE(a.fontSize, b.fontSize);
                QCOMPARE(a.bold, b.bold);
                QCOMPARE(a.drawWidth, b.drawWidth);
            }
        }
    }

    // The separator of the regional settings stands in a cell of its own.
    void decimalSeparatorOfTheRegion() {
        QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
        const RecordingSurface s = venituri::draw(3, 1, 1);
        QCOMPARE(charsAt(s, 74, kCuloare), QStringLiteral("1004,5"));  // code 4
        QCOMPARE(charsAt(s, 81.5, kCuloare), QStringLiteral("600"));   // code 6
    }

    // The family total, the amount per member and the titular's name on page 5.
    void totalsAndName() {
        double total = 0;
        for (int cod = 1; cod <= 79; ++cod) total += suma(cod);
        const RecordingSurface s = venituri::draw(5, 1, 1);
        QCOMPARE(charsAt(s, 190, kCuloare), QString::number(total, 'g', 15));
        QCOMPARE(charsAt(s, 196, kCuloare), QString::number(total / 3, 'f', 2));
        const QList<DrawCall> texts = s.texts();
        const auto name = std::find_if(texts.begin(), texts.end(),
                                       [](const DrawCall& c) { return c.text == QStringLiteral("POPESCU ION"); });
        QVERIFY(name != texts.end());
        QCOMPARE(QList<double>({name->x1, name->y1}), QList<double>({62, 239.5}));
        QCOMPARE(name->color, kCuloare);
        QVERIFY(name->bold);
    }

    void perMember_data() {
        QTest::addColumn<QVariantList>("sume");
        QTest::addColumn<int>("membri");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("peMembru");
        QTest::newRow("a third") << QVariantList{1000.0} << 3 << "1000" << "333.33";
        QTest::newRow("half a cent goes to even") << QVariantList{1000.25} << 2 << "1000.25" << "500.12";
        QTest::newRow("up to the odd cent") << QVariantList{1000.75} << 2 << "1000.75" << "500.38";
        QTest::newRow("whole") << QVariantList{600.0, 300.0} << 3 << "900" << "300";
        QTest::newRow("no incomes") << QVariantList{} << 2 << "0" << "0";
        QTest::newRow("pages 3 and 4 count too") << QVariantList{0.1, 0.2} << 1 << "0.3" << "0.3";
    }
    void perMember() {
        QFETCH(QVariantList, sume);
        QFETCH(int, membri);
        QFETCH(QString, total);
        QFETCH(QString, peMembru);
        venituri::cerere(2, 1, 1);
        for (int m = 1; m <= membri; ++m) venituri::inCerere(2, m);
        int cod = -10;
        for (const QVariant& v : sume) venituri::venit(2, cod += 20, v);
        const RecordingSurface s = venituri::draw(5, 1, 2);
        QCOMPARE(charsAt(s, 190, kCuloare), total);
        QCOMPARE(charsAt(s, 196, kCuloare), peMembru);
    }

    // A request with no member rows has no amount per member: the cells stay empty and the page
    // is drawn to its end.
    void noMembers() {
        venituri::cerere(2, 1, 1);
        venituri::venit(2, 70, 1200);
        const RecordingSurface s = venituri::draw(5, 1, 2);
        QCOMPARE(charsAt(s, 124.5, kCuloare), QStringLiteral("1200"));
        QCOMPARE(charsAt(s, 190, kCuloare), QStringLiteral("1200"));
        QCOMPARE(charsAt(s, 196, kCuloare), QString());
        QCOMPARE(charsAt(s, 239.5, kCuloare), QString());  // the titular is no member of it
        QVERIFY(s.texts().last().text.startsWith(QStringLiteral("Pentru informatii suplimentare")));
    }

    void noName_data() {
        QTest::addColumn<int>("familie");
        QTest::addColumn<int>("titular");
        QTest::newRow("no family row") << 77 << 1;
        QTest::newRow("titular not among the members") << 1 << 99;
        QTest::newRow("no titular") << 1 << 0;
    }
    // Without its family row or without its titular among the request's members the name line
    // stays empty, and the rest of the page is drawn.
    void noName() {
        QFETCH(int, familie);
        QFETCH(int, titular);
        venituri::cerere(2, familie, 1);
        venituri::exec("UPDATE Cereri SET MembruID1 = ? WHERE CerereID = 2",
                       {titular ? QVariant(titular) : QVariant()});
        venituri::inCerere(2, 1);
        venituri::inCerere(2, 2);
        venituri::venit(2, 79, 50);
        const RecordingSurface s = venituri::draw(5, 1, 2);
        QCOMPARE(charsAt(s, 183.75, kCuloare), QStringLiteral("50"));
        QCOMPARE(charsAt(s, 196, kCuloare), QStringLiteral("25"));
        QCOMPARE(charsAt(s, 239.5, kCuloare), QString());
        QVERIFY(s.texts().last().text.startsWith(QStringLiteral("Pentru informatii suplimentare")));
    }

    // An income row without an amount prints nothing, and the other amounts print on.
    void nullAmount_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cod");
        QTest::addColumn<double>("y");
        QTest::newRow("page 3") << 3 << 10 << 109.5;
        QTest::newRow("page 4") << 4 << 45 << 141.0;
        QTest::newRow("page 5") << 5 << 70 << 124.5;
    }
    void nullAmount() {
        QFETCH(int, page);
        QFETCH(int, cod);
        QFETCH(double, y);
        venituri::cerere(2, 1, 1);
        venituri::inCerere(2, 1);
        venituri::venit(2, cod, QVariant());
        venituri::venit(2, cod + 1, 7);
        const RecordingSurface s = venituri::draw(page, 1, 2);
        QCOMPARE(charsAt(s, y, kCuloare), QString());
        int coloured = 0;
        for (const DrawCall& c : s.texts())
            if (c.color == kCuloare) ++coloured;
        // The other amount, and on page 5 the total, the amount per member and the name.
        QCOMPARE(coloured, page == 5 ? 1 + 1 + 1 + 1 : 1);
        if (page == 5) QCOMPARE(charsAt(s, 190, kCuloare), QStringLiteral("7"));
    }

    // A request with no income rows: every value cell of pages 3 and 4 stays empty.
    void noIncomes() {
        venituri::cerere(2, 1, 1);
        venituri::inCerere(2, 1);
        for (int page : {3, 4}) {
            const RecordingSurface s = venituri::draw(page, 1, 2);
            for (const DrawCall& c : s.texts()) QCOMPARE(c.color, 0u);
        }
    }

private:
    std::unique_ptr<TestEnv> env_;
};

ZV_TEST_MAIN(TestCerereVenituriValues)
#include "tst_cererevenituri_values.moc"
