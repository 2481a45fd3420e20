// The fillers of the further documents: every shipped template comes out with no placeholder
// left, and the values, fallbacks and messages each document has.
#include "fixtures/TestMain.h"
#include "DocFixture.h"

#include "documents/Fillers.h"
#include "platform/Error.h"
#include "ui/Seams.h"

#include <QTest>

#include <functional>

using ui::testing::shownTexts;
using Fill = std::function<bool(db::Database&, int32_t, QString&)>;
// Registering the function type lets a filler be a QTest data column, so QFETCH can hand each row
// its own filler.
Q_DECLARE_METATYPE(Fill)

namespace {

// Only the body is kept and the header is dropped. A template that fails to load yields an empty
// string, which shippedTemplates rejects before filling.
QString body(const QString& sablon) {
    QString b, h;
    if (!LoadSablon(SablonPath(sablon), b, h)) return {};
    return b;
}

// Fills a body made of the given placeholders, one per line.
QString filled(const Fill& fill, const QStringList& placeholders, int32_t id = 1) {
    // The placeholders are separated by '|', so each expected string lists the results between
    // bars. For example, {"#c1#", "#tot#"} becomes "#c1#|#tot#" and reads "1|600" once filled with
    // the declaration data.
    QString b = placeholders.join(QLatin1Char('|'));
    // A filler that returns false gives the marker "<false>" instead of the partly written body.
    // This lets a stopped fill be checked with the same QCOMPARE as a finished one.
    if (!fill(*BazaDate, id, b)) return QStringLiteral("<false>");
    return b;
}

}  // namespace

// Every slot runs against a new TestEnv built by init and dropped by cleanup, so changes made to
// the data by one test never reach the next.
class TestFillers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // The environment is created first because copyTemplates writes the shipped templates into it.
    // fullRequest seeds the request data that every expected value below relies on.
    void init() {
        env = std::make_unique<TestEnv>();
        docfix::fullRequest();
        docfix::copyTemplates(*env);
    }
    void cleanup() { env.reset(); }

    // Each row pairs a template file with the filler that serves it and with strings that must
    // appear in the filled body.
    void shippedTemplates_data() {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QStringList>("expected");
        // The calculation sheet filler takes a date as a fourth argument. This lambda fixes it at
        // 14 September 2016 so that "14.09.2016" can be expected, and it adapts the call to the
        // three-argument Fill shape.
        const Fill fisa = [](db::Database& d, int32_t id, QString& b) { return FillFisaCalcul(d, id, b, QDate(2016, 9, 14)); };
        QTest::newRow("notice") << "comunicare.rtf" << Fill(FillComunicare)
                                << QStringList{"POPESCU ION", "1800305123456", "aprobarea", "art.24"};
        QTest::newRow("declaration") << "declaratie.rtf" << Fill(FillDeclaratie)
                                     << QStringList{"Popescu Ion", "350.5", "Total venituri: 600 lei", "septembrie 2016"};
        // The three agency templates all go through FillAdeverintaAJOFM, each with its own
        // expected words.
        QTest::newRow("agency request") << "CerereAJOFM.rtf" << Fill(FillAdeverintaAJOFM)
                                        << QStringList{"POPESCU ION", "5 Martie 1980", "domnul"};
        QTest::newRow("agency certificate") << "AdeverintaAJOFM.rtf" << Fill(FillAdeverintaAJOFM)
                                            << QStringList{"Subsemnatul", "NOUA, Str. MARE, nr. 5, ap. 3, jud. Covasna"};
        QTest::newRow("agency certificate 2") << "AdevAJOFMKorvesh.rtf" << Fill(FillAdeverintaAJOFM)
                                              << QStringList{"POPESCU ION"};
        QTest::newRow("calculation sheet") << "Fisa.rtf" << fisa
                                           << QStringList{"350.5", "14.09.2016", "1250", "Ion"};
        QTest::newRow("heating aid") << "caldura.rtf" << Fill(FillDispozitieIncalzire)
                                     << QStringList{"Popescu Ion", "familia", "domnului", "10.03.2016"};
        QTest::newRow("working hours") << "DispOreM.rtf" << Fill(FillDispozitieOre)
                                       << QStringList{"familia Popescu, reprezentata prin", "40", "domnului Popescu Ion"};
        QTest::newRow("social inquiry") << "ancheta.rtf" << Fill(FillAncheta)
                                        << QStringList{"Maria Social", "07.03", "Popescu Andrei"};
    }
    void shippedTemplates() {
        QFETCH(QString, sablon);
        QFETCH(Fill, fill);
        QFETCH(QStringList, expected);
        QString b = body(sablon);
        QVERIFY(!b.isEmpty());
        // The body must hold placeholders before the fill. Otherwise an empty list after the fill
        // would not prove the filler replaced anything.
        QVERIFY(!docfix::placeholdersLeft(b).isEmpty());
        QVERIFY(fill(*BazaDate, 1, b));
        QCOMPARE(docfix::placeholdersLeft(b), QStringList());
        // QVERIFY2 prints the string that is missing, so a failing row names the value that was
        // not written.
        for (const QString& e : expected) QVERIFY2(b.contains(e), qPrintable(e));
    }

    // Values go in as RTF text: braces and backslashes escaped, Romanian letters as cp1250.
    void valuesAreEscaped() {
        // The surname holds an RTF brace group and a control word; the first name starts with a
        // Romanian letter.
        BazaDate->exec("UPDATE Membrii SET Nume = ?, Prenume = ? WHERE MembruID = 1", {"Ţ{x}\\par", "Ştefan"});
        // "#nume#" gives surname and first name joined by a space. The braces come out as "\{" and
        // "\}", the backslash is doubled, and each Romanian letter becomes an RTF hex escape.
        QCOMPARE(filled(FillDeclaratie, {"#nume#"}), QStringLiteral("\\'de\\{x\\}\\\\par \\'aatefan"));
    }

    // The request state chooses the action word for "#Stare#" and the article for "#art#". A
    // refusal has no article, and a null state or state 0 leaves both empty.
    void notice_data() {
        QTest::addColumn<QVariant>("stare");
        QTest::addColumn<QString>("expected");
        QTest::newRow("granted") << QVariant(2) << "aprobarea|art.24";
        QTest::newRow("refused") << QVariant(5) << "respingerea|";
        QTest::newRow("suspended again") << QVariant(9) << "suspendarea|art.33";
        QTest::newRow("changed") << QVariant(8) << "modificarea|art.32";
        QTest::newRow("no state") << QVariant() << "|";
        QTest::newRow("unknown") << QVariant(0) << "|";
    }
    void notice() {
        QFETCH(QVariant, stare);
        QFETCH(QString, expected);
        // NrDisp and DataDisp are nulled so that those two fields come out empty. "#nume#" stays
        // as it was because the notice filler does not replace it.
        BazaDate->exec("UPDATE Cereri SET Stare = ?, NrDisp = NULL, DataDisp = NULL WHERE CerereID = 1", {stare});
        QCOMPARE(filled(FillComunicare, {"#Stare#", "#art#", "#NrDisp#", "#DataDisp#", "#Adresa#", "#nume#"}),
                 expected + "|||NOUA, Str. MARE, nr. 5, bl. B2, ap. 3|#nume#");
    }

    void declarationIncomes() {
        // A null county falls back to a dotted line, while an empty locality stays empty.
        BazaDate->exec("UPDATE DatePrimarie SET Judet = NULL, Localitate = ''");
        QStringList ph{"#Judet#", "#Localitate#", "#c1#", "#cu1#", "#c3#", "#cu3#", "#c4#", "#cu12#", "#tot#", "#adresa#"};
        // Income codes with no income, such as 4 and 12 here, leave both their count and amount
        // fields empty.
        QCOMPARE(filled(FillDeclaratie, ph),
                 ".....................||1|350.5|77|149.5|||600|NOUA, Str. MARE, nr. 5, ap. 3");
        // Fourteen incomes: the pairs 13 and 14 are filled where the template has them.
        for (int i = 0; i < 11; ++i) BazaDate->exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 2, 10)");
        // Eleven added incomes of 10 raise the total from 600 to 600 + 11 × 10 = 710. Codes 12 and
        // 14 read 2 and code 14's amount reads 10.
        QCOMPARE(filled(FillDeclaratie, {"#c12#", "#c14#", "#cu14#", "#tot#"}), QStringLiteral("2|2|10|710"));
        BazaDate->exec("DELETE FROM Venituri");
        // With no incomes left, every count and amount field is empty and the total reads 0.
        QCOMPARE(filled(FillDeclaratie, {"#c1#", "#cu12#", "#tot#"}), QStringLiteral("||0"));
    }

    void agencyWords() {
        // A CNP starting with 2 instead of the fixture's 1 turns every gendered word feminine.
        BazaDate->exec("UPDATE Membrii SET CNP = '2800305123456' WHERE MembruID = 1");
        // With street and locality null, the address starts at ", nr. 5" and keeps the rest.
        BazaDate->exec("UPDATE Familii SET Strada = NULL, Localitate = NULL");
        QCOMPARE(filled(FillAdeverintaAJOFM, {"#sex1#", "#Posesor#", "#Nascut#", "#DataN#", "#Adresa#", "#cnp#"}),
                 QStringLiteral("doamna|posesoare a|nascuta|5 Martie 1980|, nr. 5, ap. 3, jud. Covasna|#cnp#"));
        BazaDate->exec("DELETE FROM DatePrimarie");
        // Without town hall data the filler stops before writing and shows the message checked
        // next.
        QCOMPARE(filled(FillAdeverintaAJOFM, {"#Nume#"}), QStringLiteral("<false>"));
        QCOMPARE(shownTexts().last(), QStringLiteral("Introduceti mai intai datele primariei"));
    }

    void calculationSheet_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("placeholders");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sums and granted state") << "" << QStringList{"##venit1##", "##venit2##", "##venit3##", "##vmg##", "##maj##"}
                                                << "350.5|100|149.5|300|50";
        // 8 members use the row of 6 persons with three per-person amounts.
        QTest::newRow("scale of 8, refused")
            << "UPDATE Cereri SET NrMembrii = 8, Stare = 5; INSERT INTO Barem (NrPers, Barem, BaremPerPers, DataInceput) "
               "VALUES (6, 1, 0.2, '2012-01-01')"
            << QStringList{"##vmg##"} << "800";
        // Converted data: as text the old row's end "31.12.2015" lies after the state date
        // 2016-03-04, and the new row's start "01.01.2016" before it.
        QTest::newRow("scale dates as dd.mm.yyyy")
            << "UPDATE Cereri SET Stare = 4; UPDATE Barem SET DataStop = '31.12.2015';"
               "INSERT INTO Barem (NrPers, Barem, BaremPerPers, DataInceput) VALUES (4, 1, 0.2, '01.01.2016')"
            << QStringList{"##vmg##"} << "400";
        // Here the state date comes before 2012, and the only scale row has no start date.
        QTest::newRow("scale before 2012")
            << "UPDATE Cereri SET Stare = 4, DataStare = '2011-12-31'; DELETE FROM Barem; INSERT INTO Barem (NrPers, Barem, BaremPerPers) "
               "VALUES (4, 400, 50)"
            << QStringList{"##vmg##"} << "350";
        // 150 * 168 / 2016 = 12.5 hours, rounded to the even 12.
        QTest::newRow("hours half to even") << "UPDATE StatePlata SET SalarMinim = 2016" << QStringList{"##ore##"} << "12";
        // Zero workers gives 0 hours rather than dividing by the worker count.
        QTest::newRow("no workers") << "UPDATE Cereri SET NrLucratori = 0" << QStringList{"##ore##"} << "0";
    }
    void calculationSheet() {
        QFETCH(QString, setup);
        QFETCH(QStringList, placeholders);
        QFETCH(QString, expected);
        // execScript runs the ';'-separated statements of a row's setup in order.
        if (!setup.isEmpty()) BazaDate->execScript(setup);
        // A null date is passed here. The sheet's "##data##" still reads 15.09.2016, as
        // calculationSheetMessages shows.
        const Fill fisa = [](db::Database& d, int32_t id, QString& b) { return FillFisaCalcul(d, id, b, QDate()); };
        QCOMPARE(filled(fisa, placeholders), expected);
        // None of these rows may show a message.
        QCOMPARE(shownTexts(), QStringList());
    }

    void calculationSheetMessages() {
        const Fill fisa = [](db::Database& d, int32_t id, QString& b) { return FillFisaCalcul(d, id, b, QDate()); };
        // The null wage and hours fall back to 850 and 168, and each fallback is announced.
        BazaDate->exec("UPDATE StatePlata SET SalarMinim = NULL, NumarOre = NULL");
        // The stated total of 601 differs from the sum of the incomes, which brings the first of
        // the three messages, in that order.
        BazaDate->exec("UPDATE Cereri SET VenitTotal = 601");
        QCOMPARE(filled(fisa, {"##salarminim##", "##nroreluna##", "##data##"}), QStringLiteral("850|168|15.09.2016"));
        QCOMPARE(shownTexts(), (QStringList{"Venitul Total nu coincide cu Sumaveniturilor!",
                                            "Salar minim nesetat. Sunati la Brindova: 0700-000000",
                                            "Nr ore nesetat. Sunati la Brindova: 0700-000000"}));
        // A minimum wage of 0 is said as such, not as a bare division error.
        BazaDate->exec("UPDATE StatePlata SET SalarMinim = 0, NumarOre = 168");
        // The AppError is not caught inside the filler, so it reaches the caller here. QFAIL
        // catches a fill that does not throw.
        try {
            filled(fisa, {"##ore##"});
            QFAIL("no error");
        } catch (const AppError& e) {
            QVERIFY(e.description().contains("Salariul minim"));
        }
        BazaDate->exec("DELETE FROM StatePlata");
        // With no StatePlata row at all, the sheet stops and nothing is written.
        QCOMPARE(filled(fisa, {"##n##"}), QStringLiteral("<false>"));
        QCOMPARE(shownTexts().last(), QStringLiteral("Nu exista date pentru luna curenta!. Sunati la Brindova: 0700-000000"));
    }

    void specialDispositions_data() {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<int>("membri");
        QTest::addColumn<QString>("expected");
        // One member gives the words for a person alone and the full name. More members give the
        // family words and the surname only.
        QTest::newRow("heating, alone") << Fill(FillDispozitieIncalzire) << 1
                                        << "persoana singura|persoanei singure|Popescu Ion|1800305123456";
        QTest::newRow("heating, family") << Fill(FillDispozitieIncalzire) << 4 << "familia|familiei|Popescu|1800305123456";
        QTest::newRow("hours, family") << Fill(FillDispozitieOre) << 3
                                       << "familia Popescu, reprezentata prin|familiei|Popescu|1800305123456";
    }
    void specialDispositions() {
        QFETCH(Fill, fill);
        QFETCH(int, membri);
        QFETCH(QString, expected);
        BazaDate->exec("UPDATE Cereri SET NrMembrii = ? WHERE CerereID = 1", {membri});
        // "#cnp#" is matched whatever its case.
        QCOMPARE(filled(fill, {"#tipf#", "#tipf1#", "#familie#", "#CnP#"}), expected);
    }

    void specialDispositionWithoutNumber() {
        // Every missing value falls back to a fixed text. A CNP starting with 6 gives "doamnei",
        // and "#COD#" comes out empty. Only the missing number is announced.
        BazaDate->exec("UPDATE Cereri SET NrDisp = NULL, ModPlata = NULL, DataStare = NULL");
        BazaDate->exec("UPDATE Membrii SET CNP = '6160202123456' WHERE MembruID = 1");
        QCOMPARE(filled(FillDispozitieIncalzire, {"#Nr#", "#DataDisp#", "#DinData#", "#TipPlata#", "#sex#", "#COD#"}),
                 QStringLiteral("fara numar|fara data|fara data|tip plata nesetat|doamnei|"));
        QCOMPARE(shownTexts(), QStringList{"Aceasta cerere nu are Nr de dispozitie!"});
    }

    // The request editor keeps an empty disposition number as 0 and an empty date as the zero
    // date: both count as no disposition, as Null does.
    void dispositionNumberAbsent_data() {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QVariant>("nrDisp");
        // An empty string in this column is written to the database as NULL.
        QTest::addColumn<QString>("dataDisp");   // "": Null
        QTest::addColumn<QString>("expected");   // "<false>": the fill stops, nothing is written
        QTest::addColumn<QStringList>("messages");
        const QStringList fara{"Aceasta cerere nu are Nr de dispozitie!"};
        const QStringList faraData{"Aceasta cerere nu are Data dispozitiei!"};
        const Fill heating(FillDispozitieIncalzire), hours(FillDispozitieOre), notice(FillComunicare);
        QTest::newRow("heating, Null") << heating << QVariant() << "2016-03-10" << "fara numar|fara data" << fara;
        QTest::newRow("heating, 0") << heating << QVariant(0) << "2016-03-10" << "fara numar|fara data" << fara;
        QTest::newRow("hours, 0 and the zero date") << hours << QVariant(0) << "1899-12-30" << "fara numar|fara data" << fara;
        QTest::newRow("hours, a number") << hours << QVariant(7) << "2016-03-10" << "7|10.03.2016" << QStringList();
        // A number with the zero date stops the fill and announces the missing date, unlike rows
        // with no number, which fill on with fallbacks.
        QTest::newRow("heating, a number, the zero date") << heating << QVariant(7) << "1899-12-30" << "<false>" << faraData;
        QTest::newRow("hours, a number, Null date") << hours << QVariant(7) << "" << "<false>" << faraData;
        // The notice shows no message and leaves both fields empty, whatever the way the
        // disposition is absent.
        QTest::newRow("notice, 0 and the zero date") << notice << QVariant(0) << "1899-12-30" << "|" << QStringList();
        QTest::newRow("notice, Null") << notice << QVariant() << "" << "|" << QStringList();
        QTest::newRow("notice, a number") << notice << QVariant(7) << "2016-03-10" << "7|10.03.2016" << QStringList();
    }
    void dispositionNumberAbsent() {
        QFETCH(Fill, fill);
        QFETCH(QVariant, nrDisp);
        QFETCH(QString, dataDisp);
        QFETCH(QString, expected);
        QFETCH(QStringList, messages);
        BazaDate->exec("UPDATE Cereri SET NrDisp = ?, DataDisp = ? WHERE CerereID = 1",
                       {nrDisp, dataDisp.isEmpty() ? QVariant() : QVariant(dataDisp)});
        // The notice names the number "#NrDisp#", the dispositions "#Nr#".
        const QString result = filled(fill, {"#Nr#", "#NrDisp#", "#DataDisp#"}).remove("#Nr#|").remove("#NrDisp#|");
        QCOMPARE(result, expected);
        QCOMPARE(shownTexts(), messages);
    }

    // Member lines past the last member show nothing: every cell of their rows is empty.
    void inquiryBlankMemberLines() {
        // The whole shipped inquiry template is filled, so the check runs on its real table rows.
        QString b = body("ancheta.rtf");
        QVERIFY(FillAncheta(*BazaDate, 1, b));
        // No "()" may be left, which means no empty parentheses were written for absent values.
        QVERIFY(!b.contains("()"));
        // An empty member row is "\lang1048 " followed by nine "\cell " and "\row".
        static const QRegularExpression emptyRow(QStringLiteral("\\\\lang1048 (\\\\cell ){9}\\\\row"));
        // The template has 12 member rows and the request has 4 members, so 8 rows must match.
        QCOMPARE(int(b.count(emptyRow)), 12 - 4);
        QVERIFY(b.contains("Popescu Andrei\\cell "));
    }

    void inquiry() {
        QStringList ph{"#tipincalz3#", "#tipincalz1#", "#tiploc1#", "#teren2#", "#supra2#", "#supra1#",
                       "#optiune1#", "#n1#", "#numeprenume1#", "#cr2#", "#numeprenume3#", "#n4#", "#n5#", "#cnp12#"};
        // An empty field is a tab (as RTF); members in the order of the member list: titular, partner, then the children.
        QCOMPARE(filled(FillAncheta, ph),
                 QStringLiteral("X|||\\tab ||1.5 ha|X|1|Popescu Ion|2|Popescu Andrei|4||"));
        // The inquiry's message ends with '!', unlike the agency filler's message for the same
        // missing town hall data.
        BazaDate->exec("DELETE FROM DatePrimarie");
        QCOMPARE(filled(FillAncheta, {"#judet#"}), QStringLiteral("<false>"));
        QCOMPARE(shownTexts().last(), QStringLiteral("Introduceti mai intai datele primariei!"));
    }

    // A row the filler needs is missing: the error reaches the command.
    void missingRowsThrow() {
        // With no family row, each of these five fillers throws AppError instead of returning
        // false, so the error reaches the command that called it.
        BazaDate->exec("DELETE FROM Familii");
        for (const Fill& f : {Fill(FillComunicare), Fill(FillDeclaratie), Fill(FillAdeverintaAJOFM),
                              Fill(FillDispozitieIncalzire), Fill(FillAncheta)}) {
            // A body of a single placeholder is enough, since each filler throws before writing.
            QString b = "#Adresa#";
            QVERIFY_THROWS_EXCEPTION(AppError, f(*BazaDate, 1, b));
        }
    }
};

ZV_TEST_MAIN(TestFillers)
#include "tst_fillers.moc"
