// The one-off conversions of the maintenance window: the July 2015 hours and the July 2014
// generation of modification requests, clicked on the window.
#include "fixtures/TestMain.h"
#include "RepairFixture.h"

#include "db/Seams.h"
#include "maintenance/CuantumBarem.h"
#include "maintenance/RepairRun.h"
#include "maintenance/frmMentenanta.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace fixture;

namespace {

// Generated modification requests carry this text in MotivStare. Request 14 is planted with it as
// the output of an earlier run, and requests 15 and 16 are expected to get it.
const QString kMotiv = "Modificarea nivelului lunar al VMG";

// Scale rows read by ComputeCuantumBarem, inserted without a transaction of their own.
// generation() calls this inside its transaction; computeCuantumBarem calls it directly. There is
// no row for 2 persons, which computeCuantumBaremWithoutRow relies on to get AppError.
void barem() {
    const char* sql = "INSERT INTO Barem (NrPers, Barem, BaremPerPers, DataInceput, DataStop) VALUES (?, ?, ?, ?, ?)";
    exec(sql, {3, 0.6, 0.1, "2014-01-01", {}});
    exec(sql, {3, 5.0, 0.1, "2013-01-01", "2014-06-30"});  // expired the day before
    exec(sql, {5, 0.6, 0.0, "2014-01-01", "1899-12-30"});  // the zero date: open-ended
    // The expected levels line up with these coefficients. Five persons at 0.6 give 300. Three
    // persons at 0.6 less two 0.1 terms give 200. Eight persons on this row at 1.0 plus three 0.2
    // terms give 800.
    exec(sql, {6, 1.0, 0.2, "2014-01-01", "2014-12-31"});
}

// The Cereri columns the generation copies, as the office needs them.
const QStringList kCopied = {
    "FamilieID", "NrCerere", "MembruID1", "MembruID2", "VenitTotal", "VenitPeMembru", "NrMembrii", "Salar",
    "NrLucratori", "ReprLegal", "ModPlata", "NumeTitularCont", "Cont", "Banca", "Gospodarire", "GospodLoc",
    "RegimJuridLoc", "TipIncalzire", "TipLocuinta", "TipDobandire", "NrCamere", "Polita", "SocietatePolita",
    "NrPolita", "DataStartPolita", "DataStopPolita", "AcoperaRiscuri", "ActeBife", "Bife", "AnScolar", "NrDisp",
    "DataDisp"};
// CereriMembrii columns expected on the new request's members. Perioada1 and Venit are left out
// here, and generation() checks that they come out null.
const QStringList kMemberCopied = {
    "MembruID", "RudenieID", "CetatenieID", "TaraCetatenie", "ResedintaID", "LocResedinta", "TaraResedinta",
    "StCivila", "Studii", "DrAsSociala", "OcupatieID", "LucreazaAfara", "UScolara", "Clasa", "RealizeazaVenit",
    "Stare", "MotivStare", "DataStare", "Scutit", "Lucrator", "GradinitaID", "AnScolar"};

// Requests 10 (granted) and 11 (no disposition) to convert, 12 ceased, 13 closed, 14 made by
// an earlier run; their members, certificates (one of a member not in the request), incomes,
// housing and goods.
void generation() {
    // The whole setup commits at once. The working month is then set to July 2014, which the
    // generation requires; generationGuards changes it to 8 to reach the refusal.
    db::Transaction t(*BazaDate);
    barem();
    // July 2014 payroll: minimum wage 900 and 170 hours. With these, 138 lei of cuantum gives 138
    // × 170 / 900 ≈ 26.07, expected as 26 hours.
    exec("INSERT INTO StatePlata (StatPlataID, An, Luna, SalarMinim, NumarOre) VALUES (1, 2014, 7, 900, 170)");
    // Request 10 is granted (Stare 2), with every copied column filled so the copy check compares
    // real values. It has 3 members, one wage earner and an income of 80.4. The 3-person level is
    // 200, and 200 − 80.4 = 119.6, expected as 120 without the increase and 138 with it.
    exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, MembruID2, Stare, MotivStare, DataStare, "
         "VenitTotal, VenitPeMembru, NrMembrii, Salar, NrLucratori, ReprLegal, ModPlata, NumeTitularCont, Cont, Banca, "
         "Gospodarire, GospodLoc, RegimJuridLoc, TipIncalzire, TipLocuinta, TipDobandire, NrCamere, Polita, SocietatePolita, "
         "NrPolita, DataStartPolita, DataStopPolita, AcoperaRiscuri, ActeBife, Bife, AnScolar, NrDisp, DataDisp, DataStart, "
         "Cuantum, Plata, DePlata, VenitMinim, NrOreTeoretic, NrOreLucrate, Incalzire) "
         "VALUES (10, 1, 101, '2013-05-06', 1, 2, 2, 'acordat', '2013-06-01', 80.4, 26.8, 3, 1, 1, 2, 1, 'POP ION', 'RO49', "
         "'BCR', 3, 1, 2, 4, 1, 2, 3, -1, 'Asirom', 'P77', '2014-01-01', '2014-12-31', -1, '1010101010', '110', 2, 55, "
         "'2013-06-02', '2013-06-01', 70, 70, 70, 150, 11, 11, 9)");
    // Request 11 has no disposition (Stare 1) and 8 members, so the level is 800. Then 800 − 795.5
    // = 4.5 is expected to become 10, as in the first computeCuantumBarem row. With no workers it
    // gets 0 hours.
    exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, DataStare, VenitTotal, NrMembrii, "
         "Salar, NrLucratori, AnScolar, DataStart) VALUES (11, 2, 102, '2014-02-03', 3, 1, '2014-02-03', 795.5, 8, 0, 0, 2, "
         "'2014-02-03')");
    // This request has ceased (Stare 4), so it is neither copied nor closed; its DataStop stays
    // null.
    exec("INSERT INTO Cereri (CerereID, FamilieID, Stare, DataStare, NrMembrii) VALUES (12, 3, 4, '2014-01-01', 2)");
    // This request was already closed in May 2014, before the 1 July cut, so it is skipped.
    exec("INSERT INTO Cereri (CerereID, FamilieID, Stare, DataStare, DataStop, NrMembrii) VALUES (13, 4, 2, '2013-01-01', "
         "'2014-05-01', 2)");
    // This is what an earlier run left behind: Stare 7, the generation motive and the zero
    // DataStop of an open request. It must be neither copied nor closed.
    exec("INSERT INTO Cereri (CerereID, FamilieID, Stare, MotivStare, DataStare, DataStart, DataStop, NrMembrii, Salar, "
         "NrLucratori) VALUES (14, 5, 7, ?, '2014-07-01', '2014-07-01', '1899-12-30', 3, 0, 0)",
         {kMotiv});
    // The first member carries Perioada1 and Venit, so the copy can be checked to leave them out.
    exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, CetatenieID, TaraCetatenie, ResedintaID, LocResedinta, "
         "TaraResedinta, StCivila, Studii, DrAsSociala, OcupatieID, LucreazaAfara, UScolara, Clasa, RealizeazaVenit, Stare, "
         "MotivStare, DataStare, Scutit, Lucrator, GradinitaID, AnScolar, Perioada1, Venit) VALUES "
         "(10, 1, 1, 1, 'Romania', 2, 'Zarvel', 'Romania', 3, 4, 1, 5, -1, 0, '', -1, 4, 'adult', '2013-06-01', 0, -1, 0, "
         "2, '2010', 120), "
         "(10, 2, 3, 1, 'Romania', 1, 'Oradea', 'Ungaria', 1, 2, 0, 11, 0, 7, 'grupa mare', 0, 2, 'copil', '2013-06-01', "
         "-1, 0, 4, 2, NULL, NULL)");
    // Certificate 7 names member 99, who is not among request 10's members; only certificates 5
    // and 6 are expected on request 15.
    exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, DataAdeverinta, DataExpAdev, "
         "DataDepunerii) VALUES (5, 10, 1, 3, 'A1', '2013-05-01', '2014-05-01', '2013-05-06'), "
         "(6, 10, 2, 4, 'B2', '2013-04-01', NULL, '2013-05-06'), (7, 10, 99, 1, 'X', NULL, NULL, NULL)");
    // Request 10's two incomes should reappear on 15 in the same order, and 11's single income on
    // 16.
    exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (10, 5, 100.5), (10, 7, 20), (11, 1, 795.5)");
    exec("INSERT INTO Locuinte (CerereID, Cod) VALUES (10, 2)");
    exec("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (10, 12, 3)");
    t.commit();
    // These are global working-month settings read by the window, not columns of any row.
    LunaSetata = 7;
    AnSetat = 2014;
}

// One column of one request. It gives an invalid QVariant when the request does not exist, which
// show prints as "null".
QVariant field(qint64 cerere, const QString& column) {
    db::Recordset rs = BazaDate->query("SELECT * FROM Cereri WHERE CerereID = ?", {cerere});
    return rs.eof() ? QVariant() : rs.value(column);
}

// Same rendering as dump, but the query takes the request ID as its only bound parameter.
QStringList rows(const QString& sql, qint64 cerere) {
    QStringList out;
    for (db::Recordset rs = BazaDate->query(sql, {cerere}); !rs.eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i) fields << show(rs.value(rs.fieldName(i)));
        out << fields.join('|');
    }
    return out;
}

// The counts match 11 (Stare 1), 10 (Stare 2), 12 (Stare 4) and 14 (Stare 7), which makes 4.
// Request 13, closed in May, is not counted, and only 10 and 11 are good.
const QString kSummary1 = "FARA DISPOZITIE: 1\nAPROBATA: 1\nSUSPENDATA: 0\nINCETATA: 1\nRESPINSA: 0\nREPUSA IN PLATA: 0\n"
                          "MODIFICARE CUANTUM: 1\nSCHIMBARE TITULAR: 0\nSUSPENDATA - ore munca: 0\n\n" +
                          QString(26, '-') + "\nTotal: 4\nTotal bune: 2";
// Only request 14 starts on or after 1 July 2014, so this second summary counts just one
// modification.
const QString kSummary2 = "Din 1 iulie 2014\n\nFARA DISPOZITIE: 0\nAPROBATA: 0\nSUSPENDATA: 0\nINCETATA: 0\nRESPINSA: 0\n"
                          "REPUSA IN PLATA: 0\nMODIFICARE CUANTUM: 1\nSCHIMBARE TITULAR: 0\nSUSPENDATA - ore munca: 0\n\n" +
                          QString(19, '-') + "\nTotal: 1";

// June and July 2015: 20 in payment both months, 21 only in June (its family is missing),
// 22 ceased, 23 to 26 in July only.
void hours() {
    // June and July 2015 data for the hours conversion. There is no StatePlata row, so tests that
    // want one insert it themselves.
    db::Transaction t(*BazaDate);
    // A single member and family. Every request points at them, so warnings name "POP ION".
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume) VALUES (1, 'POP', 'ION')");
    exec("INSERT INTO Familii (FamilieID) VALUES (1)");
    const char* sql = "INSERT INTO Cereri (CerereID, FamilieID, MembruID1, Stare, DataStare, DataStop, NrOreLucrate, "
                      "NrOreTeoretic, DePlata, Cuantum) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, ?)";
    // Request 20 has 10 worked against 12 theoretical hours and DePlata 100 against Cuantum 90.
    // These are the two warnings expected first. It is the one June row expected in IstoricOre,
    // with NrOre 12.
    exec(sql, {20, 2, "2015-06-01", {}, 10, 12, 100, 90});
    // Request 21 ends 30 June, so it is not in payment in July; the next line then points it at a
    // family that is not stored.
    exec(sql, {21, 6, "2015-05-01", "2015-06-30", {}, {}, 50, 50});
    exec("UPDATE Cereri SET FamilieID = 99 WHERE CerereID = 21");
    exec(sql, {22, 4, "2015-05-01", {}, 3, 4, 50, 40});
    exec(sql, {23, 7, "2015-07-01", {}, 5, 5, 150, 150});
    // Request 24 has no theoretical hours. After the conversion it keeps n and its worked hours
    // become 0.
    exec(sql, {24, 8, "2015-07-10", {}, 7, {}, 10, 10});
    // The zero DataStop means open. With 1050/168 = 6.25 lei an hour, 78.125 gives 12.5, expected
    // as 12.
    exec(sql, {25, 2, "2015-07-10", "1899-12-30", 1, 1, 78.125, 78.125});
    // Ending 31 July keeps it in payment for July. Here 84.375 / 6.25 = 13.5 is expected as 14, so
    // halves go to the even number.
    exec(sql, {26, 2, "2015-07-10", "2015-07-31", 1, 1, 84.375, 84.375});
    t.commit();
}

// Renders all requests on one line as ID=theoretical/worked, with n for null, in ID order.
const QString kHoursQuery = "SELECT group_concat(CerereID || '=' || coalesce(NrOreTeoretic, 'n') || '/' || "
                            "coalesce(NrOreLucrate, 'n'), ' ') FROM (SELECT * FROM Cereri ORDER BY CerereID)";
// Answers for the message boxes in the order they come (an OK box takes one too).
void answers(int yes, int last = ui::Yes) {
    for (int i = 0; i < yes; ++i) ui::testing::queueAnswer(ui::Yes);
    ui::testing::queueAnswer(last);
}

// The planted hours before any conversion. Tests that expect nothing written compare against this.
const QString kHoursBefore = "20=12.0/10.0 21=n/n 22=4.0/3.0 23=5.0/5.0 24=n/7.0 25=1.0/1.0 26=1.0/1.0";

}  // namespace

// QtTest calls init before and cleanup after each test function, so every case starts from a fresh
// TestEnv.
class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void init() { env_.reset(new TestEnv); }
    void cleanup() { env_.reset(); }

    void computeCuantumBarem_data() {
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("salar");
        QTest::addColumn<int>("lucratori");
        QTest::addColumn<QString>("venit");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("withIncrease");
        QTest::addColumn<QString>("without");
        QTest::addColumn<float>("hours");
        // 300 − 295.5 = 4.5 is raised to 10. The hours are 10 × 170 / 900 ≈ 1.89, which rounds to
        // 2.
        QTest::newRow("level 300, small rest becomes 10") << 5 << 0 << 1 << "295.5" << "300" << "10" << "10" << 2.f;
        QTest::newRow("income equal to level") << 5 << 0 << 1 << "300" << "300" << "0" << "0" << 0.f;
        QTest::newRow("income above level") << 5 << 0 << 1 << "350" << "300" << "0" << "0" << 0.f;
        // 300 − 180.4 = 119.6 gives 120 without the increase and 138 with it for the wage earner.
        // The hours are 138 × 170 / 900 ≈ 26.07, which becomes 26.
        QTest::newRow("wage earner, rounded up") << 5 << 1 << 1 << "180.4" << "300" << "138" << "120" << 26.f;
        // Same amounts, but with no workers the hours come out 0 instead of 26.
        QTest::newRow("no workers, no hours") << 5 << 1 << 0 << "180.4" << "300" << "138" << "120" << 0.f;
        QTest::newRow("three persons: minus two per-person terms") << 3 << 0 << 0 << "0" << "200" << "200" << "200" << 0.f;
        QTest::newRow("eight persons: row 6 plus three terms") << 8 << 0 << 0 << "0" << "800" << "800" << "800" << 0.f;
    }
    // ore starts at -1, so a row expecting 0 proves the function wrote it.
    void computeCuantumBarem() {
        QFETCH(int, persons);
        QFETCH(int, salar);
        QFETCH(int, lucratori);
        QFETCH(QString, venit);
        QFETCH(QString, level);
        QFETCH(QString, withIncrease);
        QFETCH(QString, without);
        QFETCH(float, hours);
        barem();
        Currency income, minim, cu, fara;
        QCOMPARE(Currency::parse(venit, income), Currency::Parse::Ok);
        float ore = -1;
        // On 1 July 2014 the 3-person row that ended 30 June must not be chosen. The 5-person row
        // with the zero DataStop counts as still open.
        maintenance::ComputeCuantumBarem(*BazaDate, QDate(2014, 7, 1), uint8_t(persons), uint8_t(salar), uint8_t(lucratori), income,
                                         Currency::fromInt(900), 170.f, minim, cu, fara, ore);
        QCOMPARE(minim.toString(), level);
        QCOMPARE(cu.toString(), withIncrease);
        QCOMPARE(fara.toString(), without);
        QCOMPARE(ore, hours);
    }

    // There is no scale row for 2 persons, so the computation throws AppError instead of returning
    // amounts.
    void computeCuantumBaremWithoutRow() {
        barem();
        Currency a, b, c;
        float ore = 0;
        QVERIFY_THROWS_EXCEPTION(AppError, maintenance::ComputeCuantumBarem(*BazaDate, QDate(2014, 7, 1), 2, 0, 0, Currency(),
                                                                             Currency::fromInt(900), 170.f, a, b, c, ore));
    }

    void generation_data() {
        QTest::addColumn<bool>("keepDate");
        QTest::addColumn<QString>("stored");  // planted before the window opens
        QTest::newRow("new request date") << false << QString();
        QTest::newRow("old request date kept") << true << QString();
        // Converted data: the scale's dates, the zero date of an open request and the dates of
        // the earlier run's request as dd.mm.yyyy, none of them a date as text.
        QTest::newRow("dates stored as dd.mm.yyyy")
            << false
            << "UPDATE Barem SET DataInceput = '01.01.2014';"
               "UPDATE Barem SET DataStop = '30.06.2014' WHERE DataStop = '2014-06-30';"
               "UPDATE Barem SET DataStop = '31.12.2014' WHERE DataStop = '2014-12-31';"
               "UPDATE Cereri SET DataStop = '30.12.1899' WHERE CerereID = 11;"
               "UPDATE Cereri SET DataStare = '01.07.2014', DataStart = '01.07.2014', DataStop = '30.12.1899' "
               "WHERE CerereID = 14";
    }
    // Runs the generation through the window. The two summaries, the question, the confirmation
    // and the result take five answers.
    void generation() {
        QFETCH(bool, keepDate);
        QFETCH(QString, stored);
        ::generation();
        // The converted text dates are written before the window opens. The same expectations must
        // hold as for real dates.
        if (!stored.isEmpty()) BazaDate->execScript(stored);
        frmMentenanta w;
        w.show();
        // With the box checked, request 15 keeps 10's DataCerere; otherwise it gets 1 July 2014.
        w.chkVeche->setChecked(keepDate);
        answers(4);
        QTest::mouseClick(w.cmdCereri, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts(),
                 (QStringList{kSummary1, kSummary2, "Merg mai departe?",
                              "Nr cereri bune (de schimbat): 2\nSe vor crea 2 cereri noi (cu membrii, adeverintele, "
                              "veniturile, locuintele si bunurile lor) si se vor inchide la 30 iunie 2014 2 cereri.\nContinuati?",
                              "Au fost create 2 cereri de modificare cu Data de 1 iulie 2014"}));

        // 15 from 10, 16 from 11; the others stay as they were.
        for (const QString& c : kCopied) QCOMPARE(show(field(15, c)), show(field(10, c)));
        for (const QString& c : kCopied) QCOMPARE(show(field(16, c)), show(field(11, c)));
        QCOMPARE(show(field(15, "DataCerere")), keepDate ? QString("2013-05-06") : QString("2014-07-01"));
        // These are the columns the generation sets itself rather than copies.
        const QStringList set = {"Stare", "MotivStare", "DataStare", "DataStart", "DataStop", "VenitMinim", "Cuantum",
                                 "DePlata", "Plata", "NrOreTeoretic", "NrOreLucrate", "Incalzire"};
        QStringList got15, got16;
        for (const QString& c : set) got15 << show(field(15, c)), got16 << show(field(16, c));
        // Request 15 gets level 200, Cuantum and DePlata 138, Plata 120 and 26 hours, both
        // theoretical and worked.
        QCOMPARE(got15.join('|'), "7|" + kMotiv + "|2014-07-01|2014-07-01|null|200|138|138|120|26|26|null");
        QCOMPARE(got16.join('|'), "7|" + kMotiv + "|2014-07-01|2014-07-01|null|800|10|10|10|0|0|null");
        // The two converted requests are closed on 30 June, the day before the new ones start.
        QCOMPARE(show(field(10, "DataStop")), QString("2014-06-30"));
        QCOMPARE(show(field(11, "DataStop")), QString("2014-06-30"));
        QCOMPARE(show(field(12, "DataStop")), QString("null"));
        QCOMPARE(show(field(13, "DataStop")), QString("2014-05-01"));
        QCOMPARE(show(field(14, "DataStop")), QString("1899-12-30"));
        // New IDs are taken after the highest, so a maximum of 16 means exactly two requests were
        // added.
        QCOMPARE(BazaDate->scalar("SELECT MAX(CerereID) FROM Cereri").toInt(), 16);

        // Every member column copied, the kindergarten and school year included; the rest empty.
        const QString members = "SELECT " + kMemberCopied.join(", ") + ", Perioada1, Venit FROM CereriMembrii WHERE CerereID = ? ORDER BY rowid";
        QStringList old = rows(members, 10);
        // The first 22 fields, the copied columns, must match; Perioada1 and Venit on the copy
        // must be null.
        for (QString& r : old) r = r.section('|', 0, kMemberCopied.size() - 1) + "|null|null";
        QCOMPARE(rows(members, 15), old);
        // Fields 20 and 21 are GradinitaID and AnScolar of the second member, 4 and 2.
        QCOMPARE(rows(members, 15).value(1).section('|', 20, 21), QString("4|2"));
        const QString certs = "SELECT AdevID, MembruID, TipAdeverinta, NrAdev, DataAdeverinta, DataExpAdev, DataDepunerii "
                              "FROM Adeverinte WHERE CerereID = ? ORDER BY rowid";
        // Copied certificates get a null AdevID, and the one for member 99 is not copied.
        QCOMPARE(rows(certs, 15), (QStringList{"null|1|3|A1|2013-05-01|2014-05-01|2013-05-06", "null|2|4|B2|2013-04-01|null|2013-05-06"}));
        QCOMPARE(rows("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? ORDER BY rowid", 15),
                 rows("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? ORDER BY rowid", 10));
        QCOMPARE(rows("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ?", 16), QStringList{"1|795.5"});
        QCOMPARE(rows("SELECT Cod FROM Locuinte WHERE CerereID = ?", 15), QStringList{"2"});
        QCOMPARE(rows("SELECT NrBifa, Valoare FROM BifeText WHERE CerereID = ?", 15), QStringList{"12|3"});
        // Request 11 has no members, so request 16 gets none.
        QCOMPARE(rows("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = ?", 16), QStringList{"0"});
    }

    // A second run neither copies nor closes what the first one generated.
    void secondRunLeavesItsOwnRequests() {
        ::generation();
        frmMentenanta w;
        // The same window is clicked twice. Clearing before each click leaves only the second
        // run's messages.
        for (int run = 0; run < 2; ++run) {
            ui::testing::clearShown();
            answers(4);
            QTest::mouseClick(w.cmdCereri, Qt::LeftButton);
        }
        // After the two summaries and the question, the second run finds no good requests and asks
        // for no confirmation.
        QCOMPARE(ui::testing::shownTexts().mid(3), (QStringList{"Nr cereri bune (de schimbat): 0",
                                                                "Au fost create 0 cereri de modificare cu Data de 1 iulie 2014"}));
        QCOMPARE(BazaDate->scalar("SELECT MAX(CerereID) FROM Cereri").toInt(), 16);
        QCOMPARE(show(field(15, "DataStop")), QString("null"));
        QCOMPARE(show(field(16, "DataStop")), QString("null"));
    }

    void generationGuards_data() {
        QTest::addColumn<int>("luna");
        QTest::addColumn<QString>("salar");  // StatePlata.SalarMinim of July 2014
        QTest::addColumn<QStringList>("after");
        // Any working month other than July 2014 stops the run before writing.
        QTest::newRow("working month not July 2014") << 8 << "900" << QStringList{"Seteaza luna si an corect!"};
        QTest::newRow("empty minimum wage")
            << 7 << "" << QStringList{"Salar minim nesetat. Sunati la Brindova: 0700-000000", "Salar minim este setat incorect, la 850"};
        QTest::newRow("other minimum wage") << 7 << "975.5" << QStringList{"Salar minim este setat incorect, la 975.5"};
    }
    // Each guard must leave the data exactly as dumpAll saw it before the click.
    void generationGuards() {
        QFETCH(int, luna);
        QFETCH(QString, salar);
        QFETCH(QStringList, after);
        ::generation();
        LunaSetata = uint8_t(luna);
        // An empty text stores NULL, not 0.
        BazaDate->exec("UPDATE StatePlata SET SalarMinim = ?", {salar.isEmpty() ? QVariant() : QVariant(salar.toDouble())});
        const QStringList before = dumpAll();
        frmMentenanta w;
        answers(2);
        QTest::mouseClick(w.cmdCereri, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().mid(3), after);
        QCOMPARE(dumpAll(), before);
    }

    void generationFailureWritesNothing() {
        ::generation();
        const QStringList before = dumpAll();
        frmMentenanta w;
        // The first copy completes before the second INSERT INTO Cereri throws. Unchanged data and
        // the 3 original incomes show the first copy was undone too.
        answers(3);
        int inserts = 0;
        const auto hook = db::testing::onStatement([&](const QString& sql) {
            if (sql.startsWith("INSERT INTO Cereri") && ++inserts == 2) throw db::DbError(3051, "Disc plin.", "DAO");
        });
        QTest::mouseClick(w.cmdCereri, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().last(), "3051 Disc plin. DAO\n\n" + maintenance::kNimicModificat);
        QCOMPARE(dumpAll(), before);
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM Venituri").toInt(), 3);
    }

    void hoursConversion_data() {
        QTest::addColumn<bool>("statePlata");
        QTest::addColumn<int>("lastAnswer");
        QTest::addColumn<QString>("hoursAfter");
        QTest::addColumn<QString>("stored");  // planted before the window opens
        const QString recomputed = "20=14.0/14.0 21=n/n 22=4.0/3.0 23=24.0/24.0 24=n/0.0 25=12.0/12.0 26=14.0/14.0";
        QTest::newRow("recomputed") << true << int(ui::Yes) << recomputed << QString();
        // Answering No to the last question still writes the June archive, and the hours stay as
        // planted.
        QTest::newRow("archive only") << true << int(ui::No) << kHoursBefore << QString();
        // Without a July 2015 row, 1050 and 168.667 are used. Request 25 gives 78.125 × 168.667 /
        // 1050 ≈ 12.55, so 13.
        QTest::newRow("no payroll row: 1050 and 168.667")
            << false << int(ui::Yes) << "20=14.0/14.0 21=n/n 22=4.0/3.0 23=24.0/24.0 24=n/0.0 25=13.0/13.0 26=14.0/14.0"
            << QString();
        // Converted data: state dates, an end and the zero date as dd.mm.yyyy, none a date as text.
        QTest::newRow("dates stored as dd.mm.yyyy")
            << true << int(ui::Yes) << recomputed
            << "UPDATE Cereri SET DataStare = '01.06.2015' WHERE CerereID = 20;"
               "UPDATE Cereri SET DataStop = '30.06.2015' WHERE CerereID = 21;"
               "UPDATE Cereri SET DataStare = '10.07.2015', DataStop = '30.12.1899' WHERE CerereID = 25;"
               "UPDATE Cereri SET DataStop = '31.07.2015' WHERE CerereID = 26";
    }
    void hoursConversion() {
        QFETCH(bool, statePlata);
        QFETCH(int, lastAnswer);
        QFETCH(QString, hoursAfter);
        QFETCH(QString, stored);
        hours();
        if (!stored.isEmpty()) BazaDate->execScript(stored);
        // The July 2015 payroll row: 1050 lei over 168 hours, which is 6.25 lei an hour.
        if (statePlata) exec("INSERT INTO StatePlata (StatPlataID, An, Luna, SalarMinim, NumarOre) VALUES (2, 2015, 7, 1050, 168)");
        frmMentenanta w;
        // Without the payroll row one more message is shown, so one more answer is queued.
        answers(statePlata ? 5 : 6, lastAnswer);
        QTest::mouseClick(w.cmdNrOre, Qt::LeftButton);
        QStringList expected{"ID: 20, POP ION are Nr Ore lucrate diferit de Nr Ore teoretice",
                             "ID: 20, POP ION are Cuantumul diferit de DePlata", "Pt luna Iunie au fost parcurse 2 cereri!",
                             "Continuati?", "1: 2\nContinuati?"};
        if (!statePlata) expected << "Luna sau an setate incorect. Sunati la Brindova: 0700-000000";
        expected << "Vor fi introduse in tabela IstoricOre 1 randuri. Se va modifica NrOre la 5 cereri in plata in iulie "
                    "2015 (recalculat la 4, NrOreLucrate = 0 la celelalte).\nContinuati?"
                 << "Au fost introduse in tabela IstoricCereri 1 randuri.";
        if (lastAnswer == ui::Yes)
            expected << "Au fost parcurse pt modificare NrOre 5 cereri pt iulie 2015"
                     << "A fost modificat NrOre la 4 cereri pt de 1 iulie 2015";
        QCOMPARE(ui::testing::shownTexts(), expected);
        QCOMPARE(BazaDate->scalar(kHoursQuery).toString(), hoursAfter);
        // The archive holds request 20's June hours whether the last answer is Yes or No.
        QCOMPARE(dump("SELECT CerereID, An, Luna, NrOre FROM IstoricOre"), QStringList{"20|2015|6|12"});
    }

    void hoursFailureWritesNothing_data() {
        QTest::addColumn<QString>("elsewhere");  // what another workstation writes during the last question
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("hoursAfter");
        QTest::newRow("the third update fails") << "" << "3051 Disc plin. DAO" << kHoursBefore;
        // Request 20, to be archived, deleted on another workstation during the last question,
        // answered No: only the archive is written, and it would name no request.
        QTest::newRow("an archived request deleted meanwhile")
            << "DELETE FROM Cereri WHERE CerereID = 20" << db::engineError(db::ErrRecordDeleted).text()
            << QString(kHoursBefore).remove("20=12.0/10.0 ");
        // ... and its key given again to another family's request, as the version before does.
        QTest::newRow("an archived request's key given to another family's")
            << "DELETE FROM Cereri WHERE CerereID = 20; INSERT INTO Familii (FamilieID) VALUES (2);"
               " INSERT INTO Cereri (CerereID, FamilieID) VALUES (20, 2)"
            << db::engineError(db::ErrRecordDeleted).text() << QString(kHoursBefore).replace("20=12.0/10.0", "20=n/n");
    }
    void hoursFailureWritesNothing() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, failure);
        QFETCH(QString, hoursAfter);
        // With a deletion planned the last answer is No, and the UPDATE hook stays idle.
        const bool deletedElsewhere = !elsewhere.isEmpty();
        hours();
        frmMentenanta w;
        answers(6, deletedElsewhere ? ui::No : ui::Yes);  // no payroll row: one message more
        int updates = 0;
        const auto hook = db::testing::onStatement([&](const QString& sql) {
            if (!deletedElsewhere && sql.startsWith("UPDATE") && ++updates == 3)
                throw db::DbError(3051, "Disc plin.", "DAO");
        });
        // A second connection to the same file plays the other workstation.
        auto other = db::Database::open(BazaDate->path());
        // The deletion happens while the last question is showing, between planning and writing.
        ui::testing::whileShown([&](const ui::testing::Shown& m) {
            if (deletedElsewhere && m.text.startsWith("Vor fi introduse")) other->execScript(elsewhere);
        });
        QTest::mouseClick(w.cmdNrOre, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().last(), failure + "\n\n" + maintenance::kNimicModificat);
        QCOMPARE(BazaDate->scalar(kHoursQuery).toString(), hoursAfter);
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM IstoricOre").toInt(), 0);
    }

    void hoursEndAtFirstNo() {
        hours();
        frmMentenanta w;
        // The fourth answer, No, is given to the first "Continuati?", after the two warnings and
        // the June count.
        answers(3, ui::No);
        QTest::mouseClick(w.cmdNrOre, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().last(), QString("Continuati?"));
        QCOMPARE(BazaDate->scalar(kHoursQuery).toString(), kHoursBefore);
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM IstoricOre").toInt(), 0);
    }

private:
    std::unique_ptr<TestEnv> env_;
};

ZV_TEST_MAIN(TestConversions)
#include "tst_conversions.moc"
