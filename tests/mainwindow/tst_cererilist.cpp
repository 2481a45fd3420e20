// The request list without its window: the search conditions, the query and the rows' texts.
#include "fixtures/SqlTrace.h"
#include "fixtures/TestMain.h"
#include "MainFixture.h"

#include "mainwindow/CereriList.h"
#include "mainwindow/IstoricFamilie.h"
#include "refdata/Liste.h"
#include "request/IncarcaCerere.h"

#include <QLocale>
#include <QTest>

#include <memory>

using cereri::Filter;

// Tests the request list's functions straight on the database of the started office, with no
// window.
class TestCereriList : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Moving the cursor needs a non-const recordset, hence the local. MoveFirst makes the result
    // independent of where the caller left the cursor.
    QStringList ids(const db::Recordset& constRs) {
        db::Recordset rs = constRs;
        QStringList out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) out << rs.text("CerereID");
        return out;
    }

private slots:
    void init() {
        // The C locale is set before each test, so a test that switches to Romanian cannot leak
        // its separator into the next one.
        QLocale::setDefault(QLocale::c());
        env = fixture::startedOffice();
    }
    void cleanup() { env.reset(); }

    void filterConditions_data();
    void filterConditions();
    void requestNumberThatIsNoNumber();
    void titularRequiredOnlyInSearches();
    void rowReadAloneMatchesTheListQuery();
    void numbersTakeTheRegionalDecimalSeparator();
    void address_data();
    void address();
    void stateColourAndResultText();
    void aCodeReadsAsItsListShowsIt();
    void aCodeTextFoundWithoutSorting();
};

void TestCereriList::filterConditions_data() {
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("params");

    QTest::newRow("nothing") << Filter{} << "" << QVariantList{};
    // Text fields get a * appended, so "18" becomes "18*", "pop*" becomes "pop**", and a name of
    // one space still adds " *". The text " 20.5" is read as the double 20.5, the year is bound as
    // qint64, and the two states expand to IN (?,?).
    Filter all;
    all.cnp = "18";
    all.nume = "pop*";
    all.prenume = " ";
    all.nrCerere = " 20.5";
    all.anScolar = 2;
    all.stari = {QVariant(2), QVariant(6)};
    QTest::newRow("every field, in the order of the fields")
        << all
        << "m.CNP LIKE ? AND m.Nume LIKE ? AND m.Prenume LIKE ? AND c.NrCerere = ? AND c.AnScolar = ? AND "
           "c.Stare IN (?,?)"
        << QVariantList{"18*", "pop**", " *", 20.5, qint64(2), 2, 6};
    Filter year;
    year.anScolar = 1;
    QTest::newRow("school year alone") << year << "c.AnScolar = ?" << QVariantList{qint64(1)};
}

void TestCereriList::filterConditions() {
    QFETCH(Filter, filter);
    QFETCH(QString, where);
    QFETCH(QVariantList, params);
    const cereri::Condition c = cereri::buildFilter(filter);
    QCOMPARE(c.where, where);
    QCOMPARE(c.params, params);
}

void TestCereriList::requestNumberThatIsNoNumber() {
    // Under the C locale set in init, each text that is not a plain number makes buildFilter throw
    // error 3464, and QFAIL catches a missing throw. An empty field adds no condition. Exponents
    // and a leading dot are accepted: "-1.5E2" gives -150.
    for (const char* text : {"nan", "inf", "50,001", "0x10", "1e999", "12 3", ""}) {
        Filter f;
        f.nrCerere = text;
        if (f.nrCerere.isEmpty()) {
            QCOMPARE(cereri::buildFilter(f).where, QString());  // an empty field adds nothing
            continue;
        }
        try {
            cereri::buildFilter(f);
            QFAIL(text);
        } catch (const db::DbError& e) {
            QCOMPARE(e.number(), 3464);
            QCOMPARE(e.description(), QString("Data type mismatch in criteria expression."));
        }
    }
    QCOMPARE(cereri::requestNumber("-1.5E2"), std::optional<double>(-150));
    QCOMPARE(cereri::requestNumber(".5"), std::optional<double>(0.5));
}

void TestCereriList::titularRequiredOnlyInSearches() {
    // Request 8's titular is not stored: the search leaves it out, the start-up list keeps it.
    QCOMPARE(ids(cereri::query(*BazaDate, {}, true, "c.NrCerere")), (QStringList{"5", "4", "2", "6"}));
    // The search, ordered by NrCerere, gives 5(3), 4(10), 2(20) and 6(30), and drops 8, whose
    // titular 99 is not stored. The start-up list keeps 8. The name together with state 5 leaves
    // only request 4, because request 2 has Stare 2.
    QCOMPARE(ids(cereri::query(*BazaDate, {}, false, "c.rowid")), (QStringList{"2", "4", "5", "6", "8"}));
    Filter f;
    f.nume = "popescu";
    f.stari = {QVariant(5)};
    QCOMPARE(ids(cereri::query(*BazaDate, cereri::buildFilter(f), true, "c.NrCerere")), QStringList{"4"});
}

void TestCereriList::rowReadAloneMatchesTheListQuery() {
    // A request command lists a row from a set of Cereri columns alone; it must read as the fill's.
    db::Recordset listed = cereri::query(*BazaDate, {}, false, "c.rowid");
    // Each listed request is read again from Cereri alone and must give the same cells, colour and
    // family. The first row by rowid is request 2, of family 1: its address leaves out block B1,
    // and its date 2016-03-03 reads as "3 Martie 2016".
    for (listed.MoveFirst(); !listed.eof(); listed.MoveNext()) {
        const db::Recordset alone = BazaDate->openTable("Cereri", "CerereID = ?", {listed.value("CerereID")});
        const cereri::Row a = cereri::rowOf(*BazaDate, listed), b = cereri::rowOf(*BazaDate, alone);
        QCOMPARE(b.cells, a.cells);
        QCOMPARE(b.colour, a.colour);
        QCOMPARE(b.familieID, a.familieID);
    }
    listed.MoveFirst();
    const cereri::Row first = cereri::rowOf(*BazaDate, listed);
    QCOMPARE(first.cells[cereri::colAdresa], QString("Zarvel, str. Florilor, nr. 12, sc. A, ap. 3"));
    QCOMPARE(first.cells[cereri::colData], QString("3 Martie 2016"));
    QCOMPARE(first.familieID.toLongLong(), 1);
}

void TestCereriList::numbersTakeTheRegionalDecimalSeparator() {
    // Under Romanian, 210.25 becomes "210,25". The count of family 1's requests reads 3.
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    db::Recordset listed = cereri::query(*BazaDate, {}, false, "c.rowid");
    const cereri::Row r = cereri::rowOf(*BazaDate, listed);
    QCOMPARE(r.cells[cereri::colVenit], QString("210,25"));
    QCOMPARE(r.cells[cereri::colNr], QString("20"));
    QCOMPARE(r.cells[cereri::colNrCereri], QString("3"));

    // Whole numbers read as the database layer writes them, up to where it turns to an exponent.
    const QList<std::pair<double, QString>> numbers = {
        {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {-0.0, "0"}, {-12.0, "-12"}, {0.5, "0,5"}};
    // In the loop, fifteen whole digits are written plainly, 1e15 turns to "1E+15", and -0.0 reads
    // "0".
    for (const auto& [value, text] : numbers) {
        fixture::exec("UPDATE Cereri SET NrCerere = ? WHERE CerereID = 2", {value});
        db::Recordset rs = cereri::query(*BazaDate, {"c.CerereID = 2", {}}, true, {});
        QCOMPARE(cereri::rowOf(*BazaDate, rs).cells[cereri::colNr], text);
    }
}

void TestCereriList::address_data() {
    QTest::addColumn<QVariantList>("parts");   // locality, street, nr, staircase, flat, block
    QTest::addColumn<QString>("address");
    const QVariant null;
    // The block never shows. An empty street or staircase is dropped like a NULL. With no locality
    // the text still starts with ", ".
    QTest::newRow("every part, never the block") << QVariantList{"Zarvel", "Mare", "1", "B", "4", "B2"}
                                                 << "Zarvel, str. Mare, nr. 1, sc. B, ap. 4";
    QTest::newRow("empty street") << QVariantList{"Zarvel", "", "12", null, null, null} << "Zarvel, nr. 12";
    QTest::newRow("no locality") << QVariantList{null, "Mare", null, null, null, null} << ", str. Mare";
    QTest::newRow("flat alone") << QVariantList{null, null, null, "", "7", null} << ", ap. 7";
    QTest::newRow("nothing") << QVariantList{null, null, null, null, null, null} << "";
}

void TestCereriList::address() {
    QFETCH(QVariantList, parts);
    QFETCH(QString, address);
    // Family 20 and its request, in state 2 and school year 2 with titular 1, are planted so that
    // the search query finds them. The address must read the same from the list and from Cereri
    // alone.
    fixture::familie(20, 120, parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    fixture::cerere({20, 20, 1, 60, QVariant(), QVariant(), QVariant(), 2, 2, QVariant(), QVariant(), QVariant(),
                     QVariant(), QVariant()});
    db::Recordset listed = cereri::query(*BazaDate, {"c.CerereID = ?", {20}}, true, {});
    QCOMPARE(cereri::rowOf(*BazaDate, listed).cells[cereri::colAdresa], address);
    const db::Recordset alone = BazaDate->openTable("Cereri", "CerereID = 20");
    QCOMPARE(cereri::rowOf(*BazaDate, alone).cells[cereri::colAdresa], address);
}

void TestCereriList::stateColourAndResultText() {
    using cereri::Colour;
    // NULL, 1 and 12, a code the state list lacks, keep their colour. States 2 and 6 are black,
    // and 3 to 5 are red. The result text for 0 starts with a space and has no newline. 20000,
    // past 16 bits, is written in full.
    const QList<std::pair<QVariant, Colour>> colours = {{QVariant(), Colour::Keep}, {1, Colour::Keep},
                                                       {2, Colour::Black}, {6, Colour::Black},
                                                       {3, Colour::Red},   {4, Colour::Red},
                                                       {5, Colour::Red},   {12, Colour::Keep}};
    for (const auto& [stare, colour] : colours) QCOMPARE(cereri::colourOfState(stare), colour);
    QCOMPARE(cereri::resultText(0), QString(" Nu exista nici o cerere"));
    QCOMPARE(cereri::resultText(1), QString(" o cerere\n"));
    QCOMPARE(cereri::resultText(20000), QString("20000 cereri\n"));
}

void TestCereriList::aCodeReadsAsItsListShowsIt() {
    // A second row under a state, a kinship and an occupation, added later but first in its
    // list's order: the lists name each code as the documents do.
    fixture::exec("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) "
                  "SELECT Denumire, Tip, DataID, 'ALT ' || Continut, Ordine - 1 FROM DateGen "
                  "WHERE (Tip = 1 AND DataID = 2) OR (Tip = 2 AND DataID = 1) OR (Tip = 3 AND DataID = 3)");
    // An occupation of 0 is none, even when the list has a row for it.
    fixture::exec("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 0, 'NICI UNA', 0)");
    // Member 1 gets kinship 1 and occupation 3, and member 2 gets kinship 2 and occupation 0.
    fixture::exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES (2, 1, 1, 3), (2, 2, 2, 0)");
    // The copied ALT row has an Ordine one lower, so it comes first in the list's order. It must
    // name the state in the list row, the row read alone and family 1's history alike.
    const QString stare = TextDateGen(*BazaDate, 1, 2).value_or("");
    QCOMPARE(stare, QString("ALT APROBATA"));

    db::Recordset listed = cereri::query(*BazaDate, {"c.CerereID = 2", {}}, true, {});
    QCOMPARE(cereri::rowOf(*BazaDate, listed).cells[cereri::colStare], stare);
    const db::Recordset alone = BazaDate->openTable("Cereri", "CerereID = 2");
    QCOMPARE(cereri::rowOf(*BazaDate, alone).cells[cereri::colStare], stare);
    db::Recordset history = istoric::citeste(*BazaDate, 1);
    QCOMPARE(istoric::randuri(history).first()[istoric::colStare], stare);

    const MembriiCerere membri = IncarcaMembriiCerere(*BazaDate, 2);
    QCOMPARE(membri.Membri.size(), 2);
    QCOMPARE(membri.Membri[0].Rudenie, TextDateGen(*BazaDate, 2, 1).value_or(""));
    QCOMPARE(membri.Membri[0].Rudenie, QString("ALT TITULARUL"));
    QCOMPARE(membri.Membri[0].Ocupatie, TextDateGen(*BazaDate, 3, 3).value_or(""));
    QCOMPARE(membri.Membri[0].Ocupatie, QString("ALT SOMER"));
    // Occupation 0 reads as empty, despite its NICI UNA row.
    QCOMPARE(membri.Membri[1].Ocupatie, QString());
}

// The fill of the list reads each request's state by the index of the codes in their list's
// order: nothing is sorted once per request listed.
void TestCereriList::aCodeTextFoundWithoutSorting() {
    // The whole fill is one statement. Its plan must have no TEMP B-TREE, which is SQLite's sign
    // of a sort, and must look up DateGen through the Tip, DataID, Ordine index.
    const QStringList statements = statementsOf(*BazaDate, [] { cereri::query(*BazaDate, {}, false, "c.rowid"); });
    QCOMPARE(statements.size(), 1);
    const QStringList plan = planOf(*BazaDate, statements.at(0));
    QVERIFY2(plan.filter("TEMP B-TREE").isEmpty(), qPrintable(plan.join('\n')));
    QVERIFY2(!plan.filter("SEARCH DateGen USING INDEX idx_DateGen_Tip_DataID_Ordine").isEmpty(), qPrintable(plan.join('\n')));
}

ZV_TEST_MAIN(TestCereriList)
#include "tst_cererilist.moc"
