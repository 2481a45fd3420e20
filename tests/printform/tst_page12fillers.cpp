// The data of a stored request printed on pages 1 and 2 of the filled request form and field
// inquiry: every code into its box, every value into its cells, in the request colour.
#include "PageRecording.h"
#include "fixtures/TestEnv.h"
#include "fixtures/TestMain.h"

#include "core/Globals.h"
#include "printform/PageDrivers.h"
#include "ui/Seams.h"

#include <QLocale>
#include <QPointF>
#include <QTest>

using namespace pagetest;
using printform::DrawCall;

namespace {

// Data texts are checked against this value and fixed texts against 0, so any value other than 0
// lets a test tell the request colour from black.
const unsigned kColour = 0x123456;

// Runs one statement on the shared database, binding params to its ? placeholders in order; an
// empty list runs it as it stands.
void exec(const QString& sql, const QVariantList& params = {}) { BazaDate->exec(sql, params); }

// Request 1 of family 1: titular POP ION (member 1) with no code that marks a box; the
// kindergarten, school year and town hall its children and header need.
void request() {
    // The fixed rows go in under one db::Transaction that the commit() at the end closes; TestEnv
    // must already exist, since every insert goes through BazaDate.
    db::Transaction t(*BazaDate);
    exec("INSERT INTO DatePrimarie (Denumire, Localitate) VALUES ('Primaria', 'Zarvel')");
    exec("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (1, 'Gradinita Nr 1')");
    exec("INSERT INTO AniScolari (AnScolarID, AnScolar, Activ) VALUES (1, '2016-2017', -1)");
    exec("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr, Bloc, Sc, Ap, Telefon) "
         "VALUES (1, 101, 'Arad', 'Zarvel', 'Florilor', '12', 'B1', 'AB', '3', '0257111222')");
    // DataElib is bound as a QDate; page 1 prints it in cells as day, month and year without
    // separators, so 2004-03-05 becomes "05032004", as valuesOfPage1InTheirCells expects.
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, Eliberat, DataElib) "
         "VALUES (1, 'POP', 'ION', '1800101123456', 2, 'AR', '123456', 'SPCLEP', ?)",
         {QDate(2004, 3, 5)});
    // These values come back in the tests: DataCerere prints as "03-03-2016", NrCerere 20 and the
    // counts 4 and 2 only on the inquiry (tip 2), and DossierNr 101 only on the request form.
    exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID1, NrCerere, DataCerere, NrMembrii, NrLucratori) "
         "VALUES (1, 1, 1, 20, ?, 4, 2)",
         {QDate(2016, 3, 3)});
    // StCivila, Studii, VMG and Alocatie stay NULL, so in codesMarkTheirBoxes only the column a
    // row updates can put an X on the page.
    exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Stare) VALUES (1, 1, 1, 6, 1)");
    t.commit();
}

// A further member of request 1.
void member(int id, const QString& nume, int rudenie, int stare, const QVariant& cetatenie = {},
            const QVariant& tara = {}) {
    // The CNP is the fixed prefix plus the id padded to two digits: id 3 gives "6010101123403" and
    // id 8 gives "6010101123408". TipAct 1 prints as "CN", where the titular's TipAct 2 prints as
    // "CI".
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI) VALUES (?, ?, 'ANA', ?, 1, 'SV', '777')",
         {id, nume, QString("60101011234%1").arg(id, 2, 10, QLatin1Char('0'))});
    // Every added member points at kindergarten 1 and school year 1 from request(). cetatenie and
    // tara default to empty QVariants and are bound as NULL.
    exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare, CetatenieID, TaraCetatenie, GradinitaID, AnScolar) "
         "VALUES (1, ?, ?, ?, ?, ?, 1, 1)",
         {id, rudenie, stare, cetatenie, tara});
}

// Compares in draw order, pair by pair. A missing, extra or reordered mark fails, and each
// coordinate goes through near() rather than exact equality.
bool samePoints(const QList<QPointF>& a, const QList<QPointF>& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (!near(a[i].x(), b[i].x()) || !near(a[i].y(), b[i].y())) return false;
    return true;
}

// Takes the position of every Text call that is exactly "X", in recorded order. Marks are told
// apart from data only by this text.
QList<QPointF> markPoints(const QList<DrawCall>& calls) {
    QList<QPointF> out;
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Text && c.text == QLatin1String("X")) out.append({c.x1, c.y1});
    return out;
}

// Builds the QVERIFY2 failure message, for example "(66.25, 108.25) (101, 113.25)", so a failing
// row shows where its marks actually landed.
QString describe(const QList<QPointF>& points) {
    QStringList s;
    for (const QPointF& p : points) s << QString("(%1, %2)").arg(p.x()).arg(p.y());
    return s.join(' ');
}

}  // namespace

// Each test starts from a fresh TestEnv with request 1 inserted and selected for printing. Each
// test then changes rows, draws a page and checks the recorded draw calls.
class TestPage12Fillers : public QObject {
    Q_OBJECT

private slots:
    // The order matters: request() and SetCerereTiparita both use BazaDate, which the new TestEnv
    // provides. Setting CuloareCerere last makes every data text come out in kColour.
    void init() {
        env_.reset(new TestEnv);
        request();
        printform::SetCerereTiparita(*BazaDate, 1);
        CuloareCerere = int32_t(kColour);
    }
    // The selected request is cleared while BazaDate still exists; the environment is destroyed
    // only after that.
    void cleanup() {
        printform::SetCerereTiparita(*BazaDate, 0);
        env_.reset();
    }

    // Each _data function supplies the rows for the slot of the same name; the other slots run
    // once.
    void codesMarkTheirBoxes_data();
    void codesMarkTheirBoxes();
    void valuesOfPage1InTheirCells();
    void dataInTheRequestColourAndFixedTextsBlack_data();
    void dataInTheRequestColourAndFixedTextsBlack();
    void citizenshipOfTitularAndPartner_data();
    void citizenshipOfTitularAndPartner();
    void inquiryNumbersAndIncomes();
    void requestWithoutTitular();
    void unknownCodesAreReported();
    void kinshipMarks_data();
    void kinshipMarks();
    void childrenFillBlocksAndRows();
    void childWithoutKindergarten();
    void inquiryApplicantName();

private:
    // Owned here and recreated in init(), so no test sees another test's rows.
    std::unique_ptr<TestEnv> env_;
};

// Each row is one UPDATE, its bound value, the tip to draw (1 for the request form, 2 for the
// inquiry) and the X positions expected on page 1. An empty list means that code has no box on the
// page.
void TestPage12Fillers::codesMarkTheirBoxes_data() {
    QTest::addColumn<QString>("update");  // one statement on request 1 or its titular
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("tip");
    QTest::addColumn<QList<QPointF>>("expected");
    const QString stCivila = "UPDATE CereriMembrii SET StCivila = ? WHERE MembruID = 1";
    const QString studii = "UPDATE CereriMembrii SET Studii = ? WHERE MembruID = 1";
    const QString ocupatie = "UPDATE CereriMembrii SET OcupatieID = ? WHERE MembruID = 1";
    const QString repr = "UPDATE Cereri SET ReprLegal = ? WHERE CerereID = 1";
    const QString vmg = "UPDATE CereriMembrii SET VMG = ? WHERE MembruID = 1";
    const QString alocatie = "UPDATE CereriMembrii SET Alocatie = ? WHERE MembruID = 1";
    using P = QList<QPointF>;
    QTest::newRow("married") << stCivila << QVariant(1) << 1 << P{{66.25, 108.25}};
    QTest::newRow("unmarried") << stCivila << QVariant(2) << 1 << P{{101, 108.25}};
    QTest::newRow("widowed") << stCivila << QVariant(3) << 2 << P{{66.25, 113.25}};
    QTest::newRow("divorced") << stCivila << QVariant(4) << 1 << P{{101, 113.25}};
    QTest::newRow("separated") << stCivila << QVariant(5) << 1 << P{{151, 113.25}};
    QTest::newRow("consensual union") << stCivila << QVariant(6) << 2 << P{{151, 108.25}};
    // Codes past the last box mark nothing rather than failing: civil status 7, studies 5,
    // occupation 7 and representation 4 all expect no X.
    QTest::newRow("civil status 7") << stCivila << QVariant(7) << 1 << P{};
    QTest::newRow("no studies") << studii << QVariant(1) << 1 << P{{66.25, 171}};
    QTest::newRow("primary") << studii << QVariant(2) << 2 << P{{100, 171}};
    QTest::newRow("secondary") << studii << QVariant(3) << 1 << P{{134.25, 171}};
    QTest::newRow("higher") << studii << QVariant(4) << 1 << P{{166.25, 171}};
    QTest::newRow("studies 5") << studii << QVariant(5) << 1 << P{};
    QTest::newRow("employee") << ocupatie << QVariant(1) << 1 << P{{53.25, 178.85}};
    QTest::newRow("self-employed") << ocupatie << QVariant(2) << 1 << P{{53.25, 183.85}};
    QTest::newRow("unemployed") << ocupatie << QVariant(3) << 2 << P{{121.25, 178.85}};
    QTest::newRow("occasional") << ocupatie << QVariant(4) << 1 << P{{121.25, 183.85}};
    QTest::newRow("pensioner") << ocupatie << QVariant(5) << 1 << P{{87, 178.85}};
    QTest::newRow("pupil") << ocupatie << QVariant(8) << 1 << P{{154.75, 183.85}};
    QTest::newRow("student") << ocupatie << QVariant(9) << 1 << P{{154.75, 178.85}};
    QTest::newRow("farm worker") << ocupatie << QVariant(10) << 2 << P{{87, 183.85}};
    QTest::newRow("other occupation") << ocupatie << QVariant(7) << 1 << P{};
    QTest::newRow("adult parent") << repr << QVariant(1) << 1 << P{{66.25, 200}};
    QTest::newRow("for a minor parent") << repr << QVariant(2) << 2 << P{{100, 200}};
    QTest::newRow("for the child") << repr << QVariant(3) << 1 << P{{144.25, 200}};
    QTest::newRow("representation 4") << repr << QVariant(4) << 1 << P{};
    QTest::newRow("social aid") << vmg << QVariant(1) << 1 << P{{66.25, 213}};
    QTest::newRow("family allowance") << alocatie << QVariant(1) << 1 << P{{100, 213}};
    // The same VMG value that marks (66.25, 213) on the request form marks nothing on the inquiry.
    QTest::newRow("no benefits on the inquiry") << vmg << QVariant(1) << 2 << P{};
}

// Beyond position, every X must have the data style: the request colour, MS Sans Serif, bold and
// not underlined.
void TestPage12Fillers::codesMarkTheirBoxes() {
    QFETCH(QString, update);
    QFETCH(QVariant, value);
    QFETCH(int, tip);
    QFETCH(QList<QPointF>, expected);
    exec(update, {value});
    const QList<DrawCall> calls = drawPage(0, uint8_t(tip));
    const QList<QPointF> got = markPoints(calls);
    QVERIFY2(samePoints(got, expected), qPrintable(describe(got)));
    for (const DrawCall& c : calls) {
        if (c.text != QLatin1String("X")) continue;
        QCOMPARE(c.color, kColour);
        QCOMPARE(c.fontName, QString("MS Sans Serif"));
        QVERIFY(c.bold && !c.underline);
    }
}

void TestPage12Fillers::valuesOfPage1InTheirCells() {
    NrCerereTiparita = 1;
    const QList<DrawCall> calls = drawPage(0, 1);
    QVERIFY(textAt(calls, "Zarvel", 120, 29));
    QVERIFY(textAt(calls, "101", 47, 12.5));
    QVERIFY(textAt(calls, "03-03-2016", 48.5, 17.5));
    QVERIFY(cellsAt(calls, "POP", 40.25, 80.5, 4.5));
    QVERIFY(cellsAt(calls, "ION", 45.25, 85.5, 4.5));
    QVERIFY(cellsAt(calls, "1800101123456", 66.75, 90.25, 4.5));
    QVERIFY(cellsAt(calls, "CI", 98, 121.5, 4.5));
    QVERIFY(cellsAt(calls, "AR", 124, 121.5, 4.5));
    QVERIFY(cellsAt(calls, "123456", 148.5, 121.5, 4.5));
    QVERIFY(cellsAt(calls, "SPCLEP", 49, 126.5, 4.5));
    QVERIFY(cellsAt(calls, "05032004", 144.5, 126.5, 4.5));
    QVERIFY(cellsAt(calls, "Florilor", 41, 141, 4.5));
    QVERIFY(cellsAt(calls, "12", 36, 146, 4.5));
    QVERIFY(cellsAt(calls, "B1", 69, 146, 4.5));
    QVERIFY(cellsAt(calls, "AB", 101.5, 146, 4.5));  // right-aligned: the last at 106
    QVERIFY(cellsAt(calls, "3", 157.5, 146, 4.5));
    QVERIFY(cellsAt(calls, "Zarvel", 46, 151, 4.5));
    QVERIFY(cellsAt(calls, "Arad", 42, 156, 4.5));
    QVERIFY(cellsAt(calls, "0257111222", 42, 161, 4.5));
    QVERIFY(textAt(calls, "FARA OCUPATIE", 81.25, 188.35));
    // Sizes: names 9, address 10, header 11.
    QCOMPARE(textAt(calls, "P", 40.25, 80.5)->fontSize, 9.0);
    QCOMPARE(textAt(calls, "F", 41, 141)->fontSize, 10.0);
    QCOMPARE(textAt(calls, "Zarvel", 120, 29)->fontSize, 11.0);
    QVERIFY(ui::testing::shownTexts().filter("ocupatia").isEmpty());

    // The inquiry prints neither the dossier number nor the date at the top.
    const QList<DrawCall> inquiry = drawPage(0, 2);
    QVERIFY(!textAt(inquiry, "101", 47, 12.5));
    // No date of issue, nothing in its cells.
    exec("UPDATE Membrii SET DataElib = NULL");
    QVERIFY(!textAt(drawPage(0, 1), "0", 144.5, 126.5));
}

void TestPage12Fillers::dataInTheRequestColourAndFixedTextsBlack_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tip");
    QTest::newRow("request page 1") << 0 << 1;
    QTest::newRow("inquiry page 1") << 0 << 2;
    QTest::newRow("request page 2") << 1 << 1;
    QTest::newRow("inquiry page 2") << 1 << 2;
}

// Draws straight onto a RecordingSurface and sorts texts by font: every MS Sans Serif text counts
// as data and must be bold, ununderlined and in kColour, while all other texts must be black. The
// check data > 0 makes sure some data was seen, and the final ForeColor check shows the surface is
// left black.
void TestPage12Fillers::dataInTheRequestColourAndFixedTextsBlack() {
    QFETCH(int, page);
    QFETCH(int, tip);
    member(2, "POP", 2, 1, 1);
    member(3, "POPA", 3, 2);
    member(4, "POPESCU", 4, 4);
    printform::RecordingSurface s;
    uint8_t t = uint8_t(tip);
    if (page == 0) printform::DrawCererePage1(s, t);
    else {
        // The page index is passed as a named int variable rather than a literal.
        int index = page;
        printform::DrawCererePage2(s, index, t);
    }
    int data = 0;
    for (const DrawCall& c : s.calls) {
        if (c.kind != DrawCall::Text) continue;
        if (c.fontName == QLatin1String("MS Sans Serif")) {
            ++data;
            QCOMPARE(c.color, kColour);
            QVERIFY(c.bold);
            QVERIFY(!c.underline);
        } else {
            QCOMPARE(c.color, 0u);
        }
    }
    QVERIFY(data > 0);
    QCOMPARE(s.ForeColor, 0u);
}

// The titular's mark is expected at y 99 and the partner's at y 246. The country "MD" goes into
// cells of pitch 3 on both lines, but only for codes 2 and 3.
void TestPage12Fillers::citizenshipOfTitularAndPartner_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<QPointF>>("expected");
    QTest::addColumn<bool>("country");
    using P = QList<QPointF>;
    QTest::newRow("Romanian") << 1 << P{{66, 99}, {66, 246}} << false;
    QTest::newRow("other country") << 2 << P{{111.25, 99}, {110, 246}} << true;
    // Code 3 has no box of its own: no mark anywhere, the country on its line.
    QTest::newRow("another state or stateless") << 3 << P{} << true;
    QTest::newRow("code 4") << 4 << P{} << false;
}

void TestPage12Fillers::citizenshipOfTitularAndPartner() {
    QFETCH(int, code);
    QFETCH(QList<QPointF>, expected);
    QFETCH(bool, country);
    // TaraCetatenie is 'MD' for every code, so the test shows that only the code decides whether
    // the country is printed.
    exec("UPDATE CereriMembrii SET CetatenieID = ?, TaraCetatenie = 'MD' WHERE MembruID = 1", {code});
    // Member 2 with kinship 2 gets the same code and country as the titular; page 1 places this
    // member's data in section B.
    member(2, "POPA", 2, 1, code, "MD");
    const QList<DrawCall> calls = drawPage(0, 1);
    const QList<QPointF> got = markPoints(calls);
    QVERIFY2(samePoints(got, expected), qPrintable(describe(got)));
    QCOMPARE(cellsAt(calls, "MD", 139, 97, 3), country);
    QCOMPARE(cellsAt(calls, "MD", 139, 244, 3), country);
    // "D" is the second letter of "MD", at 139 + 3 = 142.
    if (country) QCOMPARE(textAt(calls, "D", 142, 97)->fontSize, 9.0);
    // The partner's data lands in section B and its identity-document box.
    QVERIFY(cellsAt(calls, "POPA", 40.25, 227.5, 4.5));
    QVERIFY(cellsAt(calls, "ANA", 45.25, 232.5, 4.5));
    QVERIFY(cellsAt(calls, "CN", 98, 254.5, 4.5));
    QVERIFY(cellsAt(calls, "SV", 124, 254.5, 4.5));
    QVERIFY(cellsAt(calls, "777", 148.5, 254.5, 4.5));
}

// The inquiry prints the request number, the date and the two counts from request(). With no
// Venituri rows, the income cell shows "0".
void TestPage12Fillers::inquiryNumbersAndIncomes() {
    const QList<DrawCall> none = drawPage(0, 2);
    QVERIFY(textAt(none, "20", 97, 63.5));
    QVERIFY(textAt(none, "03-03-2016", 135, 63.5));
    QVERIFY(cellsAt(none, "4", 90, 216.25, 4));
    QVERIFY(cellsAt(none, "2", 90, 221.25, 4));
    QCOMPARE(textAt(none, "4", 90, 216.25)->fontSize, 10.0);
    QVERIFY(textAt(none, "0", 98.5, 230.25));  // no incomes: 0
    // The filled inquiry's page 1: its own heading and table, no section B.
    QVERIFY(textAt(none, "A. Domnul/Doamna:", 28, 74));
    QVERIFY(textAt(none, "Componenta familiei", 28, 217));
    QVERIFY(!firstText(none, "B. Impreuna cu partenerul(a):"));
    QVERIFY(!firstText(none, "P - pasaport"));

    // Only rows of request 1 are summed: 1200.5 + 300 = 1500.5, and the 999 of request 2 is left
    // out.
    exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 8, 1200.5), (1, 31, 300), (2, 8, 999)");
    const QList<DrawCall> calls = drawPage(0, 2);
    // The sum is right-aligned so its last character sits at 98.5. "1500.5" has six characters, so
    // it starts at 98.5 - 4.5 * 5 = 76. The decimal point follows the system locale.
    const QString sum = QString("1500") + QLocale::system().decimalPoint() + "5";
    QVERIFY(cellsAt(calls, sum, 98.5 - 4.5 * (sum.size() - 1), 230.25, 4.5));
    // The request form prints neither.
    const QList<DrawCall> request = drawPage(0, 1);
    QVERIFY(!textAt(request, "20", 97, 63.5));
    QVERIFY(!textAt(request, "5", 98.5, 230.25));
}

// StCivila is set so that an X would appear if the titular were read. With MembruID1 NULL, the
// message is shown instead and only the town-hall locality is drawn in colour.
void TestPage12Fillers::requestWithoutTitular() {
    exec("UPDATE CereriMembrii SET StCivila = 1 WHERE MembruID = 1");
    exec("UPDATE Cereri SET MembruID1 = NULL");
    const QList<DrawCall> calls = drawPage(0, 1);
    QVERIFY(ui::testing::shownTexts().contains("Cererea selectata nu are titular"));
    // Only the town hall's locality got printed; the form is drawn in black.
    QCOMPARE(textsInColour(calls, kColour).size(), 1);
    QVERIFY(textAt(calls, "Zarvel", 120, 29));
    QVERIFY(textAt(calls, "Starea civila?", 28, 111));
    QCOMPARE(textAt(calls, "Starea civila?", 28, 111)->color, 0u);

    // A request that is no longer there is told the same way.
    ui::testing::clearShown();
    // Request 99 does not exist; drawing it as an inquiry reports the same missing titular.
    printform::SetCerereTiparita(*BazaDate, 99);
    drawPage(0, 2);
    QVERIFY(ui::testing::shownTexts().contains("Cererea selectata nu are titular"));
}

// An unknown TipAct and an unknown occupation each give a message, but drawing goes on: the series
// "AR" still prints and StCivila 2 still marks (101, 108.25), as in the "unmarried" row.
void TestPage12Fillers::unknownCodesAreReported() {
    exec("UPDATE Membrii SET TipAct = 99");
    exec("UPDATE CereriMembrii SET OcupatieID = 99, StCivila = 2");
    const QList<DrawCall> calls = drawPage(0, 1);
    const QStringList shown = ui::testing::shownTexts();
    QVERIFY(shown.contains("Pentru TipAct = 99 nu exista date in tabela DateGen. Sunati la 0700-000000"));
    QVERIFY(shown.contains("Unul dintre membrii nu are selectata ocupatia!"));
    // The rest of the data is printed.
    QVERIFY(cellsAt(calls, "AR", 124, 121.5, 4.5));
    QVERIFY(samePoints(markPoints(calls), {{101, 108.25}}));

    // An occupation left NULL gives the same message as the unknown code 99.
    exec("UPDATE CereriMembrii SET OcupatieID = NULL");
    ui::testing::clearShown();
    drawPage(0, 1);
    QVERIFY(ui::testing::shownTexts().contains("Unul dintre membrii nu are selectata ocupatia!"));
}

// These are page 2 marks for the first child block. Kinship codes 2, 4 and 5 have no box, so no X
// appears for them.
void TestPage12Fillers::kinshipMarks_data() {
    QTest::addColumn<int>("rudenie");
    QTest::addColumn<QList<QPointF>>("expected");
    using P = QList<QPointF>;
    QTest::newRow("natural child") << 3 << P{{66, 35}};
    QTest::newRow("under guardianship") << 6 << P{{66, 40}};
    QTest::newRow("adopted") << 7 << P{{100, 35}};
    QTest::newRow("under curatorship") << 8 << P{{100, 40}};
    QTest::newRow("foster care") << 9 << P{{134, 35}};
    QTest::newRow("entrusted for adoption") << 10 << P{{134, 40}};
    QTest::newRow("parents working abroad") << 11 << P{{66, 45}};
    QTest::newRow("partner") << 2 << P{};
    // Persons other than children have no box: nothing over the document cells either.
    QTest::newRow("other person, code 4") << 4 << P{};
    QTest::newRow("other person, code 5") << 5 << P{};
}

void TestPage12Fillers::kinshipMarks() {
    QFETCH(int, rudenie);
    QFETCH(QList<QPointF>, expected);
    member(3, "POPA", rudenie, 2);
    const QList<DrawCall> calls = drawPage(1, 1);
    const QList<QPointF> got = markPoints(calls);
    QVERIFY2(samePoints(got, expected), qPrintable(describe(got)));
    for (const DrawCall& c : calls)
        if (c.text == QLatin1String("X")) QCOMPARE(c.color, kColour);
    // For every row, including kinships without a box, member 3's name still lands in the first
    // block's cells.
    QVERIFY(cellsAt(calls, "POPA", 54.5, 10.75, 4.5));
}

// Members with Stare 2 fill the blocks 55 units apart: the first at 10.75, the second at 65.75 and
// the third at 120.75. Each block's X is its kinship mark moved by the same step, so DOI (adopted,
// 100/35) marks (100, 90) and TREI (natural, 66/35) marks (66, 145). A fourth member with Stare 2
// has no block.
void TestPage12Fillers::childrenFillBlocksAndRows() {
    member(3, "UNU", 3, 2);
    member(4, "DOI", 7, 2);
    member(5, "TREI", 3, 2);
    member(6, "PATRU", 3, 2);
    member(7, "ALTUL", 4, 4);
    member(8, "FRATE", 3, 4);
    member(9, "PARTENER", 2, 4);
    const QList<DrawCall> calls = drawPage(1, 1);
    QVERIFY(cellsAt(calls, "UNU", 54.5, 10.75, 4.5));
    QVERIFY(cellsAt(calls, "ANA", 59.5, 15.75, 4.5));
    QVERIFY(cellsAt(calls, "6010101123403", 65, 20.75, 4.5));
    QVERIFY(cellsAt(calls, "CN", 90, 27, 4.5));
    QVERIFY(cellsAt(calls, "SV", 122, 27, 4.5));
    QVERIFY(cellsAt(calls, "777", 146, 27, 4.5));
    QVERIFY(textAt(calls, "Gradinita Nr 1", 76, 52.2));
    QVERIFY(textAt(calls, "2016-2017", 66, 56.2));
    QCOMPARE(textAt(calls, "U", 54.5, 10.75)->fontSize, 11.0);
    QCOMPARE(textAt(calls, "Gradinita Nr 1", 76, 52.2)->fontSize, 9.0);
    QVERIFY(cellsAt(calls, "DOI", 54.5, 65.75, 4.5));
    QVERIFY(textAt(calls, "X", 100, 90));
    QVERIFY(cellsAt(calls, "TREI", 54.5, 120.75, 4.5));
    QVERIFY(textAt(calls, "X", 66, 145));
    QVERIFY(!firstText(calls, "P"));  // the fourth child asked for is printed nowhere
    // Other children: kinship above 2, not asked for, in rows of section D.
    QVERIFY(cellsAt(calls, "ALTUL", 54.5, 206.25, 4.5));
    QVERIFY(cellsAt(calls, "FRATE", 54.5, 226.25, 4.5));
    QVERIFY(cellsAt(calls, "ANA", 59.5, 231.25, 4.5));
    QVERIFY(cellsAt(calls, "6010101123408", 65, 236.25, 4.5));
    QCOMPARE(textAt(calls, "F", 54.5, 226.25)->fontSize, 9.0);
    QVERIFY(!cellsAt(calls, "PARTENER", 54.5, 246.25, 4.5));
    // The blank form and the inquiry print none of it.
    QVERIFY(textsInColour(drawPage(1, 3), kColour).isEmpty());
    QVERIFY(!firstText(drawPage(1, 2), "U"));
}

// Kindergarten 9 has no row in Scoli, so the message names the child as "POPA ANA". The school
// year and the kinship X are still printed.
void TestPage12Fillers::childWithoutKindergarten() {
    member(3, "POPA", 3, 2);
    exec("UPDATE CereriMembrii SET GradinitaID = 9 WHERE MembruID = 3");
    const QList<DrawCall> calls = drawPage(1, 1);
    QCOMPARE(ui::testing::shownTexts(), QStringList{"POPA ANA nu are selectata gradinita. Va rog corectati!"});
    QVERIFY(textAt(calls, "2016-2017", 66, 56.2));  // the school year still prints
    QVERIFY(textAt(calls, "X", 66, 35));
    // With both kindergarten and school year NULL, exactly one message is still shown and no
    // school year is drawn.
    exec("UPDATE CereriMembrii SET GradinitaID = NULL, AnScolar = NULL WHERE MembruID = 3");
    ui::testing::clearShown();
    const QList<DrawCall> again = drawPage(1, 1);
    QCOMPARE(ui::testing::shownTexts().size(), 1);
    QVERIFY(!firstText(again, "2016-2017"));
}

// On the inquiry's page 2, the titular's surname and given name are joined by two spaces, in size
// 8 and the request colour. The blank inquiry (tip 4) does not print them.
void TestPage12Fillers::inquiryApplicantName() {
    const QList<DrawCall> calls = drawPage(1, 2);
    const auto name = textAt(calls, "POP  ION", 50, 95);
    QVERIFY(name);
    QCOMPARE(name->fontName, QString("MS Sans Serif"));
    QCOMPARE(name->fontSize, 8.0);
    QCOMPARE(name->color, kColour);
    QVERIFY(name->bold && !name->underline);
    QVERIFY(!textAt(drawPage(1, 4), "POP  ION", 50, 95));
    // The notice names the town hall.
    QVERIFY(textAt(calls,
                   "SPAS Zarvel/ANPIS/AJPIS cu respectarea prevederilor Regulamentului (UE) 2016/679  privind protectia "
                   "persoanelor",
                   26, 120));
    // No titular: no name, no message, black again.
    exec("DELETE FROM CereriMembrii WHERE MembruID = 1");
    printform::RecordingSurface s;
    s.ForeColor = 5;
    int index = 1;
    uint8_t tip = 2;
    printform::DrawCererePage2(s, index, tip);
    QVERIFY(!firstText(s.calls, "POP  ION"));
    QCOMPARE(s.ForeColor, 0u);
    QVERIFY(ui::testing::shownTexts().isEmpty());
}

ZV_TEST_MAIN(TestPage12Fillers)
#include "tst_page12fillers.moc"
