// The month's children of each report, on requests around the month's bounds, by both
// exporter families: the same children, each once.
#include "fixtures/TestMain.h"
#include "ReportFixture.h"
#include "TestEnv.h"

#include "reports/RaportAJPIS.h"
#include "reports/RaportAnexa2.h"
#include "reports/RaportAnexa4.h"
#include "reports/RaportAnexa5.h"

#include <QTest>
#include <memory>

using namespace reports;

namespace {

// Only Anexa2 takes the kindergarten number. Any kind not matched above falls through to Anexa5.
std::unique_ptr<ExportSablon> report(const QString& kind, const ParametriRaport& p, Familie f, uint8_t kg) {
    if (kind == "anexa2") return std::make_unique<RaportAnexa2>(*BazaDate, p, f, kg, QString());
    if (kind == "anexa4") return std::make_unique<RaportAnexa4>(*BazaDate, p, f);
    if (kind == "ajpis") return std::make_unique<RaportAJPIS>(*BazaDate, p, f);
    return std::make_unique<RaportAnexa5>(*BazaDate, p, f);
}

// Walks the report's own selection and turns each CerereID into the fixture's label. An id the
// fixture has no label for shows as "?", so an unexpected row still fails the comparison.
QStringList listed(ExportSablon& r) {
    QStringList out;
    for (db::Recordset rs = r.Selectie(); !rs.eof(); rs.MoveNext())
        out << rfix::labels().value(rs.integer("CerereID"), "?");
    return out;
}

}  // namespace

class TestSelectieCopii : public QObject {
    Q_OBJECT

private slots:
    // Anexa2 is checked per kindergarten, and kindergarten 2 holds only KG_TWO. The monthly
    // reports pass 0, which they ignore.
    void bothFamiliesListTheSameChildren_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("kindergarten");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("anexa2 kindergarten 1") << "anexa2" << 1 << rfix::anexa2Kg1();
        QTest::newRow("anexa2 kindergarten 2") << "anexa2" << 2 << QStringList{"KG_TWO"};
        QTest::newRow("anexa4") << "anexa4" << 0 << rfix::monthly();
        QTest::newRow("ajpis") << "ajpis" << 0 << rfix::monthly();
        QTest::newRow("anexa5") << "anexa5" << 0 << rfix::monthly();
    }
    // Excel is compared with the expected list, then ODS with Excel, so the two families must
    // agree on order as well as membership.
    void bothFamiliesListTheSameChildren() {
        QFETCH(QString, kind);
        QFETCH(int, kindergarten);
        QFETCH(QStringList, expected);
        TestEnv env;
        rfix::office();
        const ParametriRaport p = rfix::martie2017();
        const QStringList excel = listed(*report(kind, p, Familie::Excel, uint8_t(kindergarten)));
        const QStringList ods = listed(*report(kind, p, Familie::Ods, uint8_t(kindergarten)));
        QCOMPARE(excel, expected);
        QCOMPARE(ods, excel);
    }

    // Both kinds of bounds share D1, the first day of the next month. For D2, Anexa2 takes the
    // month's last day and the monthly reports its first day. December rolls D1 into the next
    // year, and February 2016 ends on the 29th.
    void boundsOfTheMonth_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("d1");
        QTest::addColumn<QDate>("anexa2D2");
        QTest::addColumn<QDate>("monthlyD2");
        QTest::newRow("march") << 3 << 2017 << QDate(2017, 4, 1) << QDate(2017, 3, 31) << QDate(2017, 3, 1);
        QTest::newRow("december") << 12 << 2016 << QDate(2017, 1, 1) << QDate(2016, 12, 31) << QDate(2016, 12, 1);
        QTest::newRow("february of a leap year") << 2 << 2016 << QDate(2016, 3, 1) << QDate(2016, 2, 29) << QDate(2016, 2, 1);
    }
    void boundsOfTheMonth() {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, d1);
        QFETCH(QDate, anexa2D2);
        QFETCH(QDate, monthlyD2);
        QCOMPARE(LimiteAnexa2(month, year).D1, d1);
        QCOMPARE(LimiteAnexa2(month, year).D2, anexa2D2);
        QCOMPARE(LimiteLunare(month, year).D1, d1);
        QCOMPARE(LimiteLunare(month, year).D2, monthlyD2);
    }

    // OLD_MID (16) and NEW_MID (17), one family, both in force in March: the latest by
    // DataStart, then by key, is the family's one request of the month.
    void familyCountsOnceByItsLatestRequest_data() {
        // `change` is SQL run on the fixture before selecting; an empty string leaves the fixture
        // as it is.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("latest");
        QTest::newRow("later start") << "" << "NEW_MID";
        // Both requests then start on 2017-03-15, so the tie goes to the greater key, 17.
        QTest::newRow("same start, greater key") << "UPDATE Cereri SET DataStart = '2017-03-15' WHERE CerereID = 16"
                                                 << "NEW_MID";
        // Moving request 16 to 2017-03-20 makes it start after NEW_MID's 2017-03-15, so it wins
        // before keys are compared.
        QTest::newRow("start before key") << "UPDATE Cereri SET DataStart = '2017-03-20' WHERE CerereID = 16" << "OLD_MID";
        QTest::newRow("an empty start is the oldest") << "UPDATE Cereri SET DataStart = NULL WHERE CerereID = 17"
                                                      << "OLD_MID";
        // With request 17 in state 5 it is not counted at all, so OLD_MID is the family's request.
        QTest::newRow("newer one not granted") << "UPDATE Cereri SET Stare = 5 WHERE CerereID = 17" << "OLD_MID";
    }
    // Every monthly kind, in both families, must list the fixture's monthly children with exactly
    // one of the pair.
    void familyCountsOnceByItsLatestRequest() {
        QFETCH(QString, change);
        QFETCH(QString, latest);
        TestEnv env;
        rfix::office();
        if (!change.isEmpty()) BazaDate->exec(change);
        const ParametriRaport p = rfix::martie2017();
        QStringList expected = rfix::monthly();
        // NEW_MID is taken out first so that whichever request wins appears once, at the end.
        expected.removeAll("NEW_MID");
        expected << latest;  // last by request number either way
        for (const char* kind : {"anexa4", "ajpis", "anexa5"})
            for (Familie f : {Familie::Excel, Familie::Ods}) QCOMPARE(listed(*report(kind, p, f, 0)), expected);
    }

    // A date stored with a time of day keeps its day; one stored as dd.mm.yyyy or with blanks
    // around it counts by the day the program reads and shows. The dates of NEXT_MONTH,
    // LAST_DAY, REPLACED, STOP_FIRST and NEW_MID lie on the month's bounds.
    void datesInEveryShape_data() {
        // Each row is a script of several statements, run through execScript.
        QTest::addColumn<QString>("change");
        // Request 3's DataStare falls on March's last day and request 6's DataStop on its first
        // day, each with an hour added.
        QTest::newRow("with a time of day") << "UPDATE Cereri SET DataStare = '2017-03-31 16:30:00' WHERE CerereID = 3;"
                                               "UPDATE Cereri SET DataStop = '2017-03-01 08:00:00' WHERE CerereID = 6;";
        // Writes the same five bound dates, in the chosen shape, into requests 2, 3, 4, 6 and 17.
        const auto shaped = [](const char* d1, const char* d2, const char* d3, const char* d4, const char* d5) {
            return QString("UPDATE Cereri SET DataStare = '%1' WHERE CerereID = 2;"
                           "UPDATE Cereri SET DataStare = '%2' WHERE CerereID = 3;"
                           "UPDATE Cereri SET DataStop = '%3' WHERE CerereID = 4;"
                           "UPDATE Cereri SET DataStop = '%4' WHERE CerereID = 6;"
                           "UPDATE Cereri SET DataStart = '%5' WHERE CerereID = 17;")
                .arg(d1, d2, d3, d4, d5);
        };
        // Dates are written day first: April 1, March 31, February 28, March 1 and March 15, 2017.
        QTest::newRow("as dd.mm.yyyy") << shaped("01.04.2017", "31.03.2017", "28.02.2017", "01.03.2017", "15.03.2017");
        QTest::newRow("with blanks around")
            << shaped(" 2017-04-01", " 2017-03-31 ", "  2017-02-28", " 2017-03-01 ", " 2017-03-15");
    }
    // After reshaping, both an ODS Anexa4 and an Excel Anexa2 for kindergarten 1 must select
    // exactly the unchanged fixture lists.
    void datesInEveryShape() {
        QFETCH(QString, change);
        TestEnv env;
        rfix::office();
        BazaDate->execScript(change);
        const ParametriRaport p = rfix::martie2017();
        QCOMPARE(listed(*report("anexa4", p, Familie::Ods, 0)), rfix::monthly());
        QCOMPARE(listed(*report("anexa2", p, Familie::Excel, 1)), rfix::anexa2Kg1());
    }
};

ZV_TEST_MAIN(TestSelectieCopii)
#include "tst_selectiecopii.moc"
