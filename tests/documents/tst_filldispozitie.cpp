// The disposition placeholders: every placeholder of the six shipped templates is filled for
// a request of each state, and the filler's rules (gender, family, children, address,
// amounts of the previous request, missing values) hold.
#include "fixtures/TestMain.h"
#include "DocFixture.h"

#include "documents/FillDispozitie.h"
#include "documents/Sablon.h"
#include "platform/Error.h"
#include "ui/Seams.h"

#include <QRegularExpression>
#include <QTest>

using ui::testing::shownTexts;

namespace {

// Placeholders whose presence everyPlaceholderOfEachTemplate checks in the templates. #sumav# is
// required only of modificare.rtf; every other entry must be in each of the six templates.
const QStringList kAll = {
    "#COD#", "#Judet#", "#CodFiscal#", "#Localitate#", "#StrP#", "#NrP#", "#TipLoc#", "#TipLoc2#", "#Primar#",
    "#secretar#", "#NrC#", "#DataC#", "#suma#", "#sumav#", "#NrPers#", "#tipf#", "#tipf1#", "#DinData#",
    "#PlataDet#", "#Motiv#", "#Nr#", "#DataDisp#", "#DataDisp2#", "#NumeF#", "#Nume#", "#tipact#", "#serie#",
    "#nract#", "#familie#", "#Familia#", "#Familia1#", "#sex2#", "#sex#", "#sex3#", "#sex1#", "#numit#",
    "#numit1#", "#domiciliu#", "#beneficiar#", "#dl/dna#", "#dlui/dnei#", "#d-lui/d-nei#", "#domnului/doamnei#",
    "#domnul/doamna#", "#Domnul/Doamna#", "#numitul/numita#", "#numitului/numitei#", "#susnumitul/susnumita#",
    "#solicitantului/solicitantei#", "#titularul/titulara#", "#domiciliat/domiciliata#", "#cnp#", "#Adresa#",
    "#TipPlata#", "#tipdom#", "#Data#", "#NrCopii#", "#NumeCop#", "#Copil#", "#anscolar#"};

// Works on a copy of the body and turns a false return into the text "<false>", so a failed fill
// shows up as a plain string mismatch in QCOMPARE. The default state 2 matches request 1's stored
// state.
QString filled(int cerere, const QString& body, int stare = 2) {
    QString b = body;
    if (!FillDispozitie(*BazaDate, cerere, b, uint8_t(stare))) return QStringLiteral("<false>");
    return b;
}

}  // namespace

// Each test starts from a new environment holding docfix::office()'s rows. Tests that change rows
// therefore never leak into the next one.
class TestFillDispozitie : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // The environment is created before office() writes its rows. The shown messages are cleared
    // afterwards, so shownTexts() holds only what the test's own fill showed.
    void init() {
        env = std::make_unique<TestEnv>();
        docfix::office();
        ui::testing::clearShown();
    }
    // Dropping the environment here lets the next init() build a fresh one.
    void cleanup() { env.reset(); }

    // Each template is paired with a request whose stored state equals the state passed. For
    // example, request 3 holds state 7 and request 8 holds state 9. The change and suspension
    // templates are each tried with two states.
    void everyPlaceholderOfEachTemplate_data() {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<int>("cerere");
        QTest::addColumn<int>("stare");
        QTest::newRow("granting") << "acordare.rtf" << 1 << 2;
        QTest::newRow("refusal") << "respingere.rtf" << 2 << 5;
        QTest::newRow("change, state 7") << "modificare.rtf" << 3 << 7;
        QTest::newRow("change, state 8") << "modificare.rtf" << 30 << 8;
        QTest::newRow("suspension, state 3") << "suspendare.rtf" << 4 << 3;
        QTest::newRow("suspension, state 9") << "suspendare.rtf" << 8 << 9;
        QTest::newRow("ending") << "incetare.rtf" << 5 << 4;
        QTest::newRow("resumption") << "repunere.rtf" << 6 << 6;
    }
    void everyPlaceholderOfEachTemplate() {
        QFETCH(QString, sablon);
        QFETCH(int, cerere);
        QFETCH(int, stare);
        // The shipped templates are copied into the environment's "acte" folder before LoadSablon
        // reads them.
        docfix::copyTemplates(*env);
        QString body, header;
        QVERIFY(LoadSablon(SablonPath(sablon), body, header));
        // The header must declare code page 1250, the code page of the \'xx escapes the filler
        // writes for non-ASCII letters (see valuesAreEscaped).
        QVERIFY(header.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        // The previous amount belongs to the change of amount only.
        for (const QString& p : kAll)
            if (p != "#sumav#" || sablon == "modificare.rtf") QVERIFY2(body.contains(p), qPrintable(p));
        // Every placeholder must be filled and no message shown. The leftover pattern admits "/"
        // and "-", so gendered pairs such as #d-lui/d-nei# also count as left over.
        QVERIFY(FillDispozitie(*BazaDate, cerere, body, uint8_t(stare)));
        const auto left = QRegularExpression("#[A-Za-z0-9/-]+#").match(body);
        QVERIFY2(!left.hasMatch(), qPrintable(left.captured()));
        QVERIFY(shownTexts().isEmpty());
        // The check runs on the joined header and body that SingleDocument returns, not on the
        // body alone.
        QVERIFY(!SingleDocument(header, body).contains("\\pntxta )}}\\"));
    }

    void values_data() {
        QTest::addColumn<int>("cerere");
        QTest::addColumn<int>("stare");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // The county stored as "CLUJ" comes out as "Cluj". TipLocalitate 1 yields "comuna" and
        // "comunei".
        QTest::newRow("town hall") << 1 << 2 << "#COD#|#Judet#|#CodFiscal#|#Localitate#|#StrP#|#NrP#|#TipLoc#|#TipLoc2#|#Primar#|#secretar#"
                                   << "CJ|Cluj|4567890|Zarvel|Principala|1|comuna|comunei|Ion Primarul|Ana Secretara";
        // #Nr# is 101 because the fixture stores NrDisp as 100 + id. #DinData# is the state date
        // 2016-10-01. #anscolar# comes from the school year with Activ = -1, not from the one with
        // Activ = 0.
        QTest::newRow("request") << 1 << 2 << "#NrC#|#DataC#|#suma#|#NrPers#|#DinData#|#PlataDet#|#Motiv#|#Nr#|#DataDisp#|#DataDisp2#|#TipPlata#|#tipdom#|#Data#|#anscolar#"
                                 << "1|01.09.2016|100|3|01.10.2016|3|venit peste prag|101|20.09.2016|Septembrie 2016|tichete sociale|cu domiciliul in |15.09.2016|2016-2017";
        QTest::newRow("family of three, a man") << 1 << 2 << "#familie#|#Familia#|#Familia1#|#tipf#|#tipf1#|#NumeF#|#Nume#|#tipact#|#serie#|#nract#"
                                                << "POPESCU|familia reprezentata prin POPESCU, reprezentata prin|familiei POPESCU, reprezentata prin domnul|familia reprezentata prin|familiei|POPESCU|POPESCU ION|1|ZV|123456";
        // With NrMembrii 1, #familie# gives the whole name, #Familia# is empty, and #tipf# reads
        // "persoana singura". With NrMembrii 3 (row above), the family forms appear instead.
        QTest::newRow("one member, a woman") << 2 << 5 << "#familie#|#Familia#|#Familia1#|#tipf#|#tipf1#"
                                             << "IONESCU MARIA||doamnei|persoana singura|persoanei singure";
        const QString words = "#sex2#|#sex#|#sex3#|#sex1#|#numit#|#numit1#|#domiciliu#|#beneficiar#|#dl/dna#|#dlui/dnei#|"
                              "#d-lui/d-nei#|#domnului/doamnei#|#domnul/doamna#|#Domnul/Doamna#|#numitul/numita#|"
                              "#numitului/numitei#|#susnumitul/susnumita#|#solicitantului/solicitantei#|"
                              "#titularul/titulara#|#domiciliat/domiciliata#";
        // Request 1's titular has a CNP starting with 1 and request 2's with 2. These two rows pin
        // every masculine and feminine form.
        QTest::newRow("words, man") << 1 << 2 << words
                                    << "dl|domnului|dlui|domnul|numitului|numitul|domiciliat|beneficiar|dl|dlui|d-lui|domnnului|domnnul|Domnnul|numitul|numitului|susnumitul|solicitantului|titularul|domiciliat";
        QTest::newRow("words, woman") << 2 << 5 << words
                                      << "dna|doamnei|dnei|doamna|numitei|numita|domiciliata|beneficiara|dna|dnei|d-nei|doamnei|doamna|Doamna|numita|numitei|susnumita|solicitantei|titulara|domiciliata";
        // #cnp# is matched in any letter case, while #Nume# is filled only in exactly that
        // spelling.
        QTest::newRow("cnp in any case, names exactly") << 1 << 2 << "#cnp# #CNP# #Cnp# #NUME# #nume#"
                                                        << "1800101123456 1800101123456 1800101123456 #NUME# #nume#";
        // The street is title-cased and prefixed with StrSat ("str."). The Null staircase is
        // omitted, and the apartment is kept.
        QTest::newRow("address") << 1 << 2 << "#Adresa#" << "Zarvel, str. Mare, nr. 5, ap. 3";
        // When the street equals the locality, the street part is dropped. With no Ap stored, only
        // the number follows.
        QTest::newRow("address, street = locality") << 2 << 5 << "#Adresa#" << "Zarvel, nr. 9";
        // Children are joined by "\par " with each child's CNP, and #Copil# switches between
        // "copii" and "copil".
        QTest::newRow("two children") << 1 << 2 << "#NrCopii#|#NumeCop#|#Copil#"
                                      << "2|POPESCU DAN, CNP 5120101123456\\par POPESCU EMA, CNP 6130101123456|copii";
        QTest::newRow("one child") << 2 << 5 << "#NrCopii#|#NumeCop#|#Copil#" << "1|IONESCU RARES, CNP 5140101123456|copil";
        // Request 30 gets 150: of the family's older requests, 31 (2016-06-01, 150) is more recent
        // than 32 (2015-06-01, 120). In state 2, or for family 5, which has no other request,
        // #sumav# stays as it is.
        QTest::newRow("previous amount, state 8") << 30 << 8 << "#sumav#" << "150";
        QTest::newRow("previous amount, state 2") << 30 << 2 << "#sumav#" << "#sumav#";
        QTest::newRow("previous amount, only request") << 40 << 7 << "#sumav#" << "#sumav#";
        // A placeholder interrupted by RTF groups is not recognised and is left untouched.
        QTest::newRow("split placeholder stays") << 1 << 2 << "#Nu{\\b me}#" << "#Nu{\\b me}#";
    }
    void values() {
        QFETCH(int, cerere);
        QFETCH(int, stare);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(filled(cerere, body, stare), expected);
        QVERIFY(shownTexts().isEmpty());
    }

    // Converted data: as text 31's request date "01.06.2016" sorts before 32's "2015-06-01".
    void previousAmountWithARequestDateAsDdMmYyyy() {
        // Expecting 150 still means request 31 is picked by its date value rather than by the raw
        // text order.
        docfix::exec("UPDATE Cereri SET DataCerere = '01.06.2016' WHERE CerereID = 31");
        QCOMPARE(filled(30, "#sumav#", 8), QStringLiteral("150"));
        QVERIFY(shownTexts().isEmpty());
    }

    // A Null or 0 town type leaves both placeholders as they are. Type 3 gives the "municipiu"
    // forms, and type 1 gives "comuna" (see values).
    void townTypeUnknownStays() {
        docfix::exec("UPDATE DatePrimarie SET TipLocalitate = NULL");
        QCOMPARE(filled(1, "#TipLoc# #TipLoc2#"), QStringLiteral("#TipLoc# #TipLoc2#"));
        docfix::exec("UPDATE DatePrimarie SET TipLocalitate = 0");
        QCOMPARE(filled(1, "#TipLoc# #TipLoc2#"), QStringLiteral("#TipLoc# #TipLoc2#"));
        docfix::exec("UPDATE DatePrimarie SET TipLocalitate = 3");
        QCOMPARE(filled(1, "#TipLoc# #TipLoc2#"), QStringLiteral("municipiul municipiului"));
    }

    // No number is Null or the 0 the request editor stores for an empty box; no date is Null
    // or the zero date.
    void noDispositionNumberOrDate_data() {
        QTest::addColumn<QVariant>("nrDisp");
        QTest::addColumn<QVariant>("dataDisp");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("messages");
        const QString nr = "Aceasta cerere nu are Nr de dispozitie!", data = "Aceasta cerere nu are Data dispozitiei!";
        // The zero date is 1899-12-30. A missing date fills both #DataDisp# and #DataDisp2# with
        // "fara data". The number's message comes before the date's.
        const QVariant zero("1899-12-30"), date("2017-03-05");
        QTest::newRow("Null, Null") << QVariant() << QVariant() << "fara numar|fara data|fara data" << QStringList{nr, data};
        QTest::newRow("0, zero date") << QVariant(0) << zero << "fara numar|fara data|fara data" << QStringList{nr, data};
        QTest::newRow("0, a date") << QVariant(0) << date << "fara numar|05.03.2017|Martie 2017" << QStringList{nr};
        QTest::newRow("a number, zero date") << QVariant(12) << zero << "12|fara data|fara data" << QStringList{data};
        QTest::newRow("a number, Null date") << QVariant(12) << QVariant() << "12|fara data|fara data" << QStringList{data};
        QTest::newRow("a number, a date") << QVariant(12) << date << "12|05.03.2017|Martie 2017" << QStringList();
    }
    void noDispositionNumberOrDate() {
        QFETCH(QVariant, nrDisp);
        QFETCH(QVariant, dataDisp);
        QFETCH(QString, expected);
        QFETCH(QStringList, messages);
        // The Null rows bind an invalid QVariant, which stores NULL in the column.
        docfix::exec("UPDATE Cereri SET NrDisp = ?, DataDisp = ? WHERE CerereID = 1", {nrDisp, dataDisp});
        QCOMPARE(filled(1, "#Nr#|#DataDisp#|#DataDisp2#"), expected);
        QCOMPARE(shownTexts(), messages);
    }

    void noChild() {
        docfix::exec("DELETE FROM CereriMembrii WHERE CerereID = 2");
        // Request 2 still stores one child, but no CereriMembrii rows remain. #NrCopii# gives 0,
        // #NumeCop# is empty, #Copil# stays, and both messages are shown in this order.
        QCOMPARE(filled(2, "#NrCopii#|#NumeCop#|#Copil#", 5), QStringLiteral("0||#Copil#"));
        QCOMPARE(shownTexts(), QStringList({"Numarul de copii nu coincide cu lista copiilor. Va rog verificati sau sunati la tel 0700000000.",
                                            "Nu exista beneficiari pentru aceasta dispozitie!"}));
    }

    // Values are escaped: they can no longer break the document or inject RTF words.
    void valuesAreEscaped() {
        // In C++ source "\\par" is the text \par. Braces and backslashes gain a backslash, and the
        // Romanian letters become \'xx escapes. Surname and first name are joined by a space.
        docfix::exec("UPDATE Membrii SET Nume = ?, Prenume = ? WHERE MembruID = 1", {"POP{A}\\par", QString::fromUtf8("Ştefan Ţuţ")});
        docfix::exec("UPDATE Cereri SET MotivStare = ? WHERE CerereID = 1", {QString::fromUtf8("venit {mare} \\b1 în ţară")});
        QCOMPARE(filled(1, "#Nume#|#Motiv#"),
                 QStringLiteral("POP\\{A\\}\\\\par \\'aatefan \\'deu\\'fe|venit \\{mare\\} \\\\b1 \\'een \\'fear\\'e3"));
    }

    void missingValuesEndTheFill_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        // Deleted rows end the fill with db::ErrNoCurrentRecord, while a Null in a field the
        // filler reads ends it with number 94.
        QTest::newRow("no town hall") << "DELETE FROM DatePrimarie" << int(db::ErrNoCurrentRecord);
        QTest::newRow("county code Null") << "UPDATE DatePrimarie SET CodJudet = NULL" << 94;
        QTest::newRow("no titular") << "DELETE FROM Membrii WHERE MembruID = 1" << int(db::ErrNoCurrentRecord);
        QTest::newRow("titular's CNP Null") << "UPDATE Membrii SET CNP = NULL WHERE MembruID = 1" << 94;
        QTest::newRow("series Null") << "UPDATE Membrii SET SerieBI = NULL WHERE MembruID = 1" << 94;
        QTest::newRow("request date Null") << "UPDATE Cereri SET DataCerere = NULL WHERE CerereID = 1" << 94;
        QTest::newRow("no family") << "DELETE FROM Familii WHERE FamilieID = 1" << int(db::ErrNoCurrentRecord);
        // Member 12 is still listed as a child of request 1 in CereriMembrii, so the lookup of
        // that member fails.
        QTest::newRow("child not stored") << "DELETE FROM Membrii WHERE MembruID = 12" << int(db::ErrNoCurrentRecord);
        QTest::newRow("no active school year") << "UPDATE AniScolari SET Activ = 0" << int(db::ErrNoCurrentRecord);
    }
    void missingValuesEndTheFill() {
        QFETCH(QString, sql);
        QFETCH(int, number);
        docfix::exec(sql);
        // The body holds only #Nume#, yet a Null county code or request date still throws. The
        // filler reads these values whichever placeholders the body contains.
        QString body = "#Nume#";
        try {
            // The fill must throw AppError; returning either true or false reaches QFAIL.
            FillDispozitie(*BazaDate, 1, body, 2);
            QFAIL("filled");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), number);
        }
    }
};

ZV_TEST_MAIN(TestFillDispozitie)
#include "tst_filldispozitie.moc"
