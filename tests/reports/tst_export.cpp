// Real exports through our headless LibreOffice: the stored copy's header cells, data rows and
// row count, read back from the file; and the messages that stop an export before or after
// the copy is made.
#include "fixtures/TestMain.h"
#include "ReportFixture.h"
#include "TestEnv.h"

#include "core/Settings.h"
#include "office/Office.h"
#include "office/Seams.h"
#include "reports/Exportatori.h"
#include "reports/IesireRaport.h"
#include "reports/Seams.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace reports;
using ui::testing::shownTexts;

namespace {

// A test's office: the fixture, the templates in the program folder, the output folder.
struct Office {
    // env is declared first, so its environment exists before the constructor fills it. out and
    // calc keep the values returned by the two seam calls for as long as the Office lives.
    TestEnv env;
    seam::Restore out, calc;
    QString outDir;
    // Fills the fixture data and month names and sets the street word "Str.", which the expected
    // addresses contain. It then copies every template into Acte, points report output at
    // Documente, and has opening in Calc recorded for openedInCalc instead of carried out.
    Office() {
        rfix::office();
        InitNumeLuni();
        StrSat = "Str.";
        QDir().mkpath(env.path("Acte"));
        for (const QFileInfo& f : QDir(QStringLiteral(ZV_TEMPLATES_DIR)).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), env.path("Acte/" + f.fileName()));
        outDir = env.path("Documente");
        out = testing::useFolderIesire(outDir);
        calc = office::testing::captureOpenInCalc();
    }
    // This is the path of a produced copy; tests check whether it exists and load it back.
    QString output(const QString& name) const { return outDir + "/" + name; }
};

// The template's marker cells: last column and first data row, both from 1.
std::pair<int, int> markers(const QString& templ) {
    // The values are read as numbers and cut to int; callers destructure the pair as [last,
    // first].
    office::Document d = office::Document::load(templ);
    office::Sheet s = d.sheet(0);
    return {int(s.cell("A1").getValue()), int(s.cell("A2").getValue())};
}

// The stored copy's rows from the first data row on, columns A to `last`, down to the first
// row whose column A is empty.
QList<QStringList> dataRows(office::Sheet& s, int first, int last) {
    // Reads a fixed block of 41 rows, columns A to `last`. For example, first 10 and last 8 give
    // 0-based rows 9 to 49 and columns 0 to 7. Doubles are printed with 15 significant digits, so
    // 50.0 reads "50" and a 13-digit number keeps all its digits.
    QList<QStringList> out;
    const auto block = s.getDataArray({0, first - 1, last - 1, first - 1 + 40});
    for (const QVariantList& row : block) {
        if (row.value(0).toString().isEmpty()) break;
        QStringList cells;
        for (const QVariant& v : row) {
            if (v.typeId() == QMetaType::Double) cells << QString::number(v.toDouble(), 'g', 15);
            else cells << v.toString();
        }
        out << cells;
    }
    return out;
}

// value() gives an empty string when a row is shorter than column c.
QStringList column(const QList<QStringList>& rows, int c) {
    QStringList out;
    for (const auto& r : rows) out << r.value(c);
    return out;
}

}  // namespace

// Each test builds its own Office, and so its own database and output folder. The office process
// is shared between tests and stopped once at the end.
class TestExport : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { office::stop(); }

    // The .xls family cannot start its spreadsheet application: said as the application factory
    // says it, and no unfilled copy is left.
    void excelFamilyWithoutOffice() {
        // The office is stopped first, so the nonexistent binary set next is what the export tries
        // to start; noOffice keeps that setting for the whole test.
        office::stop();
        Office o;
        const auto noOffice = office::testing::useBinary("/nonexistent/soffice.bin");
        QCOMPARE(ExportAnexa4(*BazaDate, rfix::martie2017()), Rezultat::Esuat);
        QCOMPARE(shownTexts(), QStringList{"Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!"});
        QVERIFY(!QFile::exists(o.output("Zarvel_Anexa4.xls")));
    }

    // Stops before any copy is made; no office is needed for these.
    void stopsBeforeTheCopy_data() {
        // report indexes the template list below (0 Anexa2, 1 Anexa4, 2 A.J.P.I.S, 3 Anexa5), and
        // family 0 means .xls and 1 means .ods. The test replaces %template, %copy and %unreadable
        // with real paths and text.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("message");
        QTest::newRow("anexa2 no children") << "none" << 0 << 1 << "Nu exista beneficiari la gradinita Gradinita Trei";
        QTest::newRow("anexa4 no requests") << "empty" << 1 << 0 << "Nu exista Cereri";
        QTest::newRow("no town hall") << "no town hall" << 2 << 1
                                      << "Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!";
        QTest::newRow("xls template missing") << "no template" << 1 << 0
                                              << "Nu exista fisierul sablon Anexa4.xls. Sunati la 0700-000000!";
        QTest::newRow("ods template missing") << "no template" << 2 << 1
                                              << "Nu exista fisierul sablon Raport A.J.P.I.S.ods. Sunati la 0700-000000!";
        // Anything but a regular file in the template's place is refused by its path, never
        // waited on (a named pipe) nor copied (a device).
        QTest::newRow("xls template a named pipe") << "pipe template" << 0 << 0
                                                   << "75 Fisierul %template nu poate fi citit: nu este un fisier obisnuit. "
                                                      "ExportSablon";
        QTest::newRow("ods template a link to a device") << "device template" << 1 << 1
                                                         << "75 Fisierul %template nu poate fi citit: nu este un fisier "
                                                            "obisnuit. ExportSablon";
        // A folder at the copy's name is said for what it is, by its path, not as a copy still open.
        QTest::newRow("anexa2 folder at the copy") << "folder at the copy" << 0 << 0
                                                   << "75 Raportul nu poate fi scris in %copy: acolo este un dosar. "
                                                      "ExportSablon";
        QTest::newRow("anexa4 ods folder at the copy") << "folder at the copy" << 1 << 1
                                                       << "75 Raportul nu poate fi scris in %copy: acolo este un dosar. "
                                                          "ExportSablon";
        // An empty lock file cannot be read: it holds the copy, and the message names it.
        QTest::newRow("anexa2 still open") << "open" << 0 << 1 << "Inchideti mai intai Anexa2!%unreadable";
        QTest::newRow("anexa4 still open") << "open" << 1 << 0 << "Inchideti mai intai Anexa4!%unreadable";
        QTest::newRow("ajpis still open") << "open" << 2 << 1 << "Inchideti mai intai Raport A.J.P.I.S. !%unreadable";
        QTest::newRow("anexa5 xls still open") << "open" << 3 << 0 << "Inchideti mai intai Anexa 5!%unreadable";
        QTest::newRow("anexa5 ods still open") << "open" << 3 << 1 << "Inchideti mai intai Anexa5!%unreadable";
        QTest::newRow("open on another computer") << "open elsewhere" << 1 << 1
                                                  << "Inchideti mai intai Anexa4! (deschis de ana pe ghiseul-2 la "
                                                     "14.12.2026 10:00)";
        QTest::newRow("titular missing") << "no titular" << 3 << 1
                                         << "Cererea nr. 70 nu are titularul in baza de date (MembruID 107). "
                                            "Exportul a fost oprit.";
        QTest::newRow("family missing") << "no family" << 2 << 0
                                        << "Cererea nr. 10 nu are familia in baza de date (FamilieID 1). "
                                           "Exportul a fost oprit.";
    }
    // Sets up one situation, runs the export once, then checks the result value, the single
    // message and what was left at the copy's path.
    void stopsBeforeTheCopy() {
        QFETCH(QString, situation);
        QFETCH(int, report);
        QFETCH(int, family);
        QFETCH(QString, message);
        // The office is stopped so the last check can show that none of these stops starts it.
        office::stop();
        Office o;
        const auto tip = TipRaport(report);
        const auto fam = Familie(family);
        const QString ext = fam == Familie::Ods ? ".ods" : ".xls";
        const QString templ = QStringList{"Anexa2", "Anexa4", "Raport A.J.P.I.S", "Anexa5"}[report] + ext;
        // Only an Anexa2 copy carries the kindergarten name, for example "Zarvel_Gradinita Nr.
        // 1_Anexa2.ods".
        const QString copy = o.output(tip == TipRaport::Anexa2 ? "Zarvel_Gradinita Nr. 1_" + templ : "Zarvel_" + templ);
        if (situation == "empty") BazaDate->exec("DELETE FROM Cereri");
        if (situation == "no town hall") BazaDate->exec("DELETE FROM DatePrimarie");
        const QString templPath = o.env.path("Acte/" + templ);
        // Every template situation first removes the file; the pipe and device rows then put a
        // fifo or a link to /dev/zero in its place.
        if (situation.endsWith("template")) QFile::remove(templPath);
        if (situation == "pipe template") QCOMPARE(::mkfifo(QFile::encodeName(templPath).constData(), 0600), 0);
        if (situation == "device template") QCOMPARE(::symlink("/dev/zero", QFile::encodeName(templPath).constData()), 0);
        message.replace("%template", templPath);
        message.replace("%copy", copy);
        if (situation == "folder at the copy") QVERIFY(QDir().mkpath(copy));
        if (situation == "no titular") BazaDate->exec("DELETE FROM Membrii WHERE MembruID = 107");
        if (situation == "no family") BazaDate->exec("DELETE FROM Familii WHERE FamilieID = 1");
        QByteArray before;
        // Writes an earlier copy with known bytes, then the office lock file ".~lock.<name>#"
        // beside it: left empty, or holding one line with the user, host and time that the
        // expected message repeats.
        if (situation.startsWith("open")) {
            QDir().mkpath(o.outDir);
            QFile f(copy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("filled earlier");
            f.close();
            before = "filled earlier";
            const QString lockPath = o.output(".~lock." + QFileInfo(copy).fileName() + "#");
            message.replace("%unreadable", "\r\nFisierul de blocare " + lockPath +
                                               " nu poate fi citit; stergeti-l daca documentul nu mai este deschis.");
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            if (situation == "open elsewhere")
                lock.write(",ana,ghiseul-2,14.12.2026 10:00,file:///home/ana/.config/libreoffice/4;\n");
        }
        // The "none" row exports for a new kindergarten 3 that has no children; every other row
        // uses kindergarten 1.
        const uint8_t kg = situation == "none" ? 3 : 1;
        const QString kgName = situation == "none" ? "Gradinita Trei" : "Gradinita Nr. 1";
        if (situation == "none") BazaDate->exec("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (3, 'Gradinita Trei')");
        const Rezultat r = Exporta(*BazaDate, tip, fam, rfix::martie2017(), kg, kgName);
        const bool refused = situation == "pipe template" || situation == "device template";
        // FaraDate is expected when there is no data, SablonRefuzat for a pipe or device template,
        // and Esuat for every other row.
        QCOMPARE(r, situation == "none" || situation == "empty" ? Rezultat::FaraDate
                    : refused                                   ? Rezultat::SablonRefuzat
                                                                : Rezultat::Esuat);
        QCOMPARE(shownTexts(), QStringList{message});
        // A folder stays a folder; without an earlier copy none may exist; otherwise the earlier
        // copy's bytes must be unchanged.
        if (situation == "folder at the copy") {
            QVERIFY(QFileInfo(copy).isDir());
        } else if (before.isEmpty()) {
            QVERIFY(!QFile::exists(copy));
        } else {
            QFile f(copy);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        QVERIFY(office::testing::openedInCalc().isEmpty());
        QVERIFY(!office::running());
    }

    // Exports kindergarten 1's Anexa2. The marker cells must come out cleared, the heading cells
    // filled, and one numbered row written per child listed in the fixture.
    void anexa2PerKindergarten() {
        Office o;
        const auto [last, first] = markers(o.env.path("Acte/Anexa2.ods"));
        QCOMPARE(ExportAnexa2Ods(*BazaDate, rfix::martie2017(), 1, "Gradinita Nr. 1"), Rezultat::Exportat);
        const QString copy = o.output("Zarvel_Gradinita Nr. 1_Anexa2.ods");
        QCOMPARE(office::testing::openedInCalc(), QStringList{copy});
        QVERIFY(shownTexts().isEmpty());

        office::Document d = office::Document::load(copy);
        office::Sheet s = d.sheet(0);
        QCOMPARE(s.cell("A1").getString(), QString());
        QCOMPARE(s.cell("A2").getString(), QString());
        QCOMPARE(s.cell("B4").getString(), QString("Gradinita Nr. 1"));
        QCOMPARE(s.cell("B5").getString(), QString("Neamt, Zarvel"));
        QCOMPARE(s.cell("C9").getString(), QString("pentru luna Martie an scolar 2017"));
        const auto rows = dataRows(s, first, last);
        QCOMPARE(rows.size(), rfix::anexa2Kg1().size());
        QCOMPARE(column(rows, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QStringList children = rfix::anexa2Kg1();
        // A new request's child is the replaced one's.
        children.replaceInStrings("NEW_REQ", "REPLACED").replaceInStrings("NEW_MID", "OLD_MID");
        QCOMPARE(column(rows, 1), children);
        // The first row holds the number, the child's name and first name, the child's CNP, the
        // titular's name and first name, the titular's CNP, and then an empty cell; the CNPs
        // follow the fixture's pattern for request 1.
        QCOMPARE(rows[0].mid(0, 8), (QStringList{"1", "IN_MONTH", "Copil", "5150101100001", "PARINTE1", "Ion",
                                                 "1800101100001", ""}));
        // Inserted rows are formatted like the template's data row.
        for (const char* prop : {"CharHeight", "IsTextWrapped", "VertJustify"})
            for (int r : {1, 4, int(rows.size())})
                QCOMPARE(s.cell(1, first - 1 + r).property(prop), s.cell(1, first - 1).property(prop));
        // One empty row is left below the block, formatted like it.
        QCOMPARE(s.cell(0, first - 1 + int(rows.size())).getString(), QString());
        // Takes the frame of exactly the data rows, 0-based rows first-1 to first-2+n; for
        // example, first 12 and n 8 give rows 11 to 18.
        const office::TableBorder b = s.tableBorder({0, first - 1, last - 1, first - 2 + int(rows.size())});
        for (const auto& line : {b.bottom, b.left, b.right, b.horizontal, b.vertical})
            QVERIFY(line.valid && line.line.outerWidth > 0);
    }

    void anexa4ExcelFamily() {
        Office o;
        AppWord = 1;
        // B7 is read from the template before the export, so the expected value is the template's
        // own text followed by " Primaria Zarvel".
        const auto [last, first] = markers(o.env.path("Acte/Anexa4.xls"));
        office::Document t = office::Document::load(o.env.path("Acte/Anexa4.xls"));
        const QString b7 = t.sheet(0).cell("B7").getString();
        t.close();
        QCOMPARE(Exporta(*BazaDate, TipRaport::Anexa4, Familie::Excel, rfix::martie2017()), Rezultat::Exportat);
        office::Document d = office::Document::load(o.output("Zarvel_Anexa4.xls"));
        office::Sheet s = d.sheet(0);
        QCOMPARE(s.cell("C5").getString(), QString("in luna Martie anul 2017"));
        QCOMPARE(s.cell("B7").getString(), b7 + " Primaria Zarvel");
        const auto rows = dataRows(s, first, last);
        QCOMPARE(rows.size(), rfix::monthly().size());
        QCOMPARE(column(rows, 1).first(), QString("PARINTE1 Ion"));
        QCOMPARE(s.cell(2, first - 1).getString(), QString("1800101100001"));
        // The titular's CNP in column C of the first data row is stored as text, so its numeric
        // value is 0.
        QCOMPARE(s.cell(2, first - 1).getValue(), 0.0);  // kept as text
        // The voucher value 50 from the parameters fills column F on every row.
        QCOMPARE(column(rows, 5), QStringList(rows.size(), "50"));
        QCOMPARE(s.isLandscape(), true);
    }

    void raportAJPIS() {
        Office o;
        const auto [last, first] = markers(o.env.path("Acte/Raport A.J.P.I.S.ods"));
        QCOMPARE(ExportRaportAJPISOds(*BazaDate, rfix::martie2017()), Rezultat::Exportat);
        office::Document d = office::Document::load(o.output("Zarvel_Raport A.J.P.I.S.ods"));
        office::Sheet s = d.sheet(0);
        QCOMPARE(s.cell("B1").getString(), QString("U.A.T. Zarvel"));
        QCOMPARE(s.cell("A4").getString(), QString("in luna Martie anul 2017"));
        // Columns are read up to at least 12, so column index 11, the kindergarten, is included
        // even if the marker names fewer.
        const auto rows = dataRows(s, first, std::max(last, 12));
        QCOMPARE(rows.size(), rfix::monthly().size());
        // The address is AdresaFamilie's text for the fixture's 'ZARVEL', 'Florilor' and number 1.
        // Next come request number 10 (id times 10), the request date, disposition number 1 and
        // its date in the locale's short format.
        QCOMPARE(rows[0].mid(0, 10), (QStringList{"1", "PARINTE1 Ion", "1800101100001", "Zarvel, Str. Florilor, nr. 1",
                                                  "IN_MONTH Copil", "5150101100001", "10", "01.09.2016", "1",
                                                  QLocale().toString(QDate(2016, 9, 5), QLocale::ShortFormat)}));
        QCOMPARE(rows[0][10], QString("50"));
        // KG_TWO's row names kindergarten 2.
        QCOMPARE(column(rows, 11)[rfix::monthly().indexOf("KG_TWO")], QString("Gradinita Veseliei"));
    }

    // A request without a disposition yet, its number Null or 0 and its date Null or the zero
    // date (what the request editor stores for empty boxes), leaves I and J empty.
    void raportAJPISWithoutDisposition_data() {
        // nrDisp and dataDisp are written to request 1 only. i is the expected disposition number
        // in column I; the disposition date in J is expected empty in every row.
        QTest::addColumn<int>("familie");
        QTest::addColumn<QVariant>("nrDisp");
        QTest::addColumn<QVariant>("dataDisp");
        QTest::addColumn<QString>("i");
        QTest::newRow("0 and zero date, .ods") << int(Familie::Ods) << QVariant(0) << QVariant(QDate(1899, 12, 30)) << "";
        QTest::newRow("Null and Null, .ods") << int(Familie::Ods) << QVariant() << QVariant() << "";
        QTest::newRow("0 and zero date, .xls") << int(Familie::Excel) << QVariant(0) << QVariant(QDate(1899, 12, 30)) << "";
        QTest::newRow("number, zero date") << int(Familie::Ods) << QVariant(7) << QVariant(QDate(1899, 12, 30)) << "7";
    }
    void raportAJPISWithoutDisposition() {
        QFETCH(int, familie);
        QFETCH(QVariant, nrDisp);
        QFETCH(QVariant, dataDisp);
        QFETCH(QString, i);
        Office o;
        AppWord = 1;
        rfix::exec("UPDATE Cereri SET NrDisp = ?, DataDisp = ? WHERE CerereID = 1", {nrDisp, dataDisp});
        const QString ext = familie == int(Familie::Ods) ? ".ods" : ".xls";
        const auto [last, first] = markers(o.env.path("Acte/Raport A.J.P.I.S" + ext));
        QCOMPARE(Exporta(*BazaDate, TipRaport::AJPIS, Familie(familie), rfix::martie2017()), Rezultat::Exportat);
        office::Document d = office::Document::load(o.output("Zarvel_Raport A.J.P.I.S" + ext));
        office::Sheet s = d.sheet(0);
        const auto rows = dataRows(s, first, std::max(last, 12));
        QCOMPARE(rows.value(0).value(4), QString("IN_MONTH Copil"));
        // Columns G to J hold request number, request date, disposition number and disposition
        // date; only the number may survive, when it is not 0 or null.
        QCOMPARE(rows[0].mid(6, 4), (QStringList{"10", "01.09.2016", i, ""}));
        // The next request keeps its own.
        QCOMPARE(rows.value(1).value(8), QString("3"));
    }

    void anexa5ExcelFamily() {
        Office o;
        AppWord = 4;
        const auto [last, first] = markers(o.env.path("Acte/Anexa5.xls"));
        // No page format chosen: said, and the orientation is still set.
        ParametriRaport p = rfix::martie2017();
        // FormatPagina -1 is the case without a chosen page format; Portret true must still give a
        // portrait sheet.
        p.FormatPagina = -1;
        p.Portret = true;
        QCOMPARE(ExportAnexa5(*BazaDate, p), Rezultat::Exportat);
        QCOMPARE(shownTexts(), QStringList{"Nesetat formatul paginii!"});
        office::Document d = office::Document::load(o.output("Zarvel_Anexa5.xls"));
        office::Sheet s = d.sheet(0);
        QVERIFY(!s.isLandscape());
        // Address and fiscal code come from the town hall row written by rfix::townHall.
        QCOMPARE(s.cell("B8").getString(), QString("Adresa: Localitatea Zarvel Str. Mare Nr.12 Judetul Neamt"));
        QCOMPARE(s.cell("B9").getString(), QString("Codul fiscal: 123456"));
        const auto rows = dataRows(s, first, last);
        QCOMPARE(rows.size(), rfix::monthly().size());
        // KG_TWO is request 15, so its titular is member 115, named "PARINTE15".
        QCOMPARE(column(rows, 1)[rfix::monthly().indexOf("KG_TWO")], QString("PARINTE15 Ion"));
    }

    // A family whose request was replaced inside the month has two requests in force in it:
    // its child is listed once, beside the new request's titular, and counted once in the totals.
    void familyReplacedInsideTheMonthCountsOnce_data() {
        // Covers Anexa4, A.J.P.I.S and Anexa5 in both families. The titular is in column 1 in all
        // of them; the voucher value is in column 5 for Anexa4 and 10 for A.J.P.I.S.
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("titularColumn");
        QTest::addColumn<int>("valueColumn");  // -1: the report has none
        for (int family : {0, 1}) {
            const char* f = family ? " ods" : " xls";
            QTest::newRow(QByteArray("anexa4") + f) << 1 << family << 1 << 5;
            QTest::newRow(QByteArray("ajpis") + f) << 2 << family << 1 << 10;
            QTest::newRow(QByteArray("anexa5") + f) << 3 << family << 1 << -1;
        }
    }
    void familyReplacedInsideTheMonthCountsOnce() {
        QFETCH(int, report);
        QFETCH(int, family);
        QFETCH(int, titularColumn);
        QFETCH(int, valueColumn);
        Office o;
        AppWord = family ? 2 : 1;
        const QString ext = family ? ".ods" : ".xls";
        const QString templ = QStringList{"", "Anexa4", "Raport A.J.P.I.S", "Anexa5"}[report] + ext;
        const auto [last, first] = markers(o.env.path("Acte/" + templ));
        QCOMPARE(Exporta(*BazaDate, TipRaport(report), Familie(family), rfix::martie2017()), Rezultat::Exportat);
        office::Document d = office::Document::load(o.output("Zarvel_" + templ));
        office::Sheet s = d.sheet(0);
        // Reads at least valueColumn+1 columns so the value column is inside the block.
        const auto rows = dataRows(s, first, std::max(last, valueColumn + 1));
        const int n = int(rfix::monthly().size());
        QCOMPARE(rows.size(), n);
        // The last row's number equals the row count, so the numbering has no gap.
        QCOMPARE(rows.last()[0], QString::number(n));
        const QStringList titulars = column(rows, titularColumn);
        // OLD_MID (16) and NEW_MID (17) share one family; only the new request's titular may
        // appear.
        QCOMPARE(titulars.count("PARINTE17 Ion"), 1);  // the new request's
        QCOMPARE(titulars.count("PARINTE16 Ion"), 0);  // the replaced one's
        // NEW_MID's child is member 216, the replaced request's child, so the child column shows
        // "OLD_MID Copil" once.
        if (report == 2) QCOMPARE(column(rows, 4).count("OLD_MID Copil"), 1);
        if (valueColumn >= 0) {
            double total = 0;
            for (const QString& v : column(rows, valueColumn)) total += v.toDouble();
            // With the fixture's 10 monthly rows the total must be 500, so the family is counted
            // once.
            QCOMPARE(total, 50.0 * n);
        }
    }

    // The data rows are framed (no top edge: the heading row closes the block); the row left
    // empty below them is not, nor is the template's row after it.
    void onlyTheDataRowsAreFramed_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("family");
        QTest::newRow("anexa2 ods") << 0 << 1;
        QTest::newRow("anexa5 xls") << 3 << 0;
    }
    // Exports the report, counts its data rows, then checks the frame around them and the absence
    // of lines on the two rows below.
    void onlyTheDataRowsAreFramed() {
        QFETCH(int, report);
        QFETCH(int, family);
        Office o;
        AppWord = family ? 2 : 1;
        const QString templ = QStringList{"Anexa2", "", "", "Anexa5"}[report] + (family ? ".ods" : ".xls");
        const auto [last, first] = markers(o.env.path("Acte/" + templ));
        QCOMPARE(Exporta(*BazaDate, TipRaport(report), Familie(family), rfix::martie2017(), 1, "Gradinita Nr. 1"), Rezultat::Exportat);
        office::Document d = office::Document::load(
            o.output(report == 0 ? "Zarvel_Gradinita Nr. 1_" + templ : "Zarvel_" + templ));
        office::Sheet s = d.sheet(0);
        const int n = int(dataRows(s, first, last).size());
        QVERIFY(n > 1);
        // For example, first 12 and n 10 give 0-based top 11 and bottom 20.
        const int top = first - 1, bottom = top + n - 1;  // from 0
        const office::TableBorder block = s.tableBorder({0, top, last - 1, bottom});
        for (const auto& line : {block.bottom, block.left, block.right, block.horizontal, block.vertical})
            QVERIFY(line.valid && line.line.outerWidth > 0);
        // The top edge is not checked here because it is the data block's bottom line.
        for (int r : {bottom + 1, bottom + 2}) {
            QCOMPARE(s.cell(0, r).getString(), QString());
            const office::TableBorder below = s.tableBorder({0, r, last - 1, r});
            for (const auto& line : {below.bottom, below.left, below.right, below.vertical})
                QVERIFY2(line.valid && line.line.outerWidth == 0 && line.line.innerWidth == 0,
                         qPrintable(QString("a line on row %1").arg(r + 1)));
        }
    }

    // A failure after the copy is made removes the copy: no unfilled template passes for a report.
    void failureAfterTheCopyRemovesIt() {
        // Overwrites the A2 marker in the copied template with text, so the export makes its copy
        // and then cannot read the first data row. It must fail with one message naming A2, remove
        // the copy and open nothing.
        Office o;
        office::Document t = office::Document::load(o.env.path("Acte/Anexa5.ods"));
        t.sheet(0).cell("A2").setString("nimic");
        t.store();
        t.close();
        QCOMPARE(ExportAnexa5Ods(*BazaDate, rfix::martie2017()), Rezultat::Esuat);
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts()[0].contains("A2"));
        QVERIFY(!QFile::exists(o.output("Zarvel_Anexa5.ods")));
        QVERIFY(office::testing::openedInCalc().isEmpty());
    }

};

ZV_TEST_MAIN(TestExport)
#include "tst_export.moc"
