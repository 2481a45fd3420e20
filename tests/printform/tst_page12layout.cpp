// Pages 1 and 2 of the request form and the field inquiry, blank: every fixed text at its
// place, the font each text ends up with, comb cells, pens and the logo.
#include "PageRecording.h"
#include "fixtures/TestEnv.h"
#include "fixtures/TestMain.h"

#include "core/Globals.h"
#include "printform/PageDrivers.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <sys/stat.h>

using namespace pagetest;
using printform::DrawCall;

namespace {
// A fresh program folder whose database the pages read (a blank form reads the town hall).
struct PageEnv : TestEnv {
    // Runs at the start of every test, before any page is drawn, so each case begins from the
    // value 0 passed to SetCerereTiparita for the database behind BazaDate; dossierLabels then
    // changes NrCerereTiparita on top of it.
    PageEnv() { printform::SetCerereTiparita(*BazaDate, 0); }
};
}  // namespace

// A Qt Test class: each private slot is one test, and for a slot with a matching _data slot QTest
// runs the test once per row added there, with QFETCH reading that row's columns.
class TestPage12Layout : public QObject {
    Q_OBJECT

private slots:
    void fixedTextsAtTheirPlaces_data();
    void fixedTextsAtTheirPlaces();
    void dossierLabels_data();
    void dossierLabels();
    void unknownKindDrawsOnlyCommonSections();
    void fontOfEachText_data();
    void fontOfEachText();
    void combCells_data();
    void combCells();
    void fillInLinesAreDottedThenSolid();
    void previewAndPrinterDifferOnlyInPens_data();
    void previewAndPrinterDifferOnlyInPens();
    void missingLogoIsReportedAndDrawingGoesOn_data();
    void missingLogoIsReportedAndDrawingGoesOn();
    void logoIsPaintedWhenPresent();
};

// Each row names an expected-text file, the page index (0 is page 1, 1 is page 2) and the tip; the
// rows pair tip 3 with the request and tip 4 with the inquiry.
void TestPage12Layout::fixedTextsAtTheirPlaces_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tip");
    QTest::newRow("request page 1") << "cerere-page1.tsv" << 0 << 3;
    QTest::newRow("request page 2") << "cerere-page2.tsv" << 1 << 3;
    QTest::newRow("inquiry page 1") << "ancheta-page1.tsv" << 0 << 4;
    QTest::newRow("inquiry page 2") << "ancheta-page2.tsv" << 1 << 4;
}

// The expected files are shared with the check of the printed PDF.
void TestPage12Layout::fixedTextsAtTheirPlaces() {
    QFETCH(QString, file);
    QFETCH(int, page);
    QFETCH(int, tip);
    PageEnv env;
    // The file is looked up relative to ZV_DATA_DIR; the size check below keeps an empty or
    // cut-short file from letting the loop pass without checking anything.
    const QList<ExpectedText> expected = readExpected(QStringLiteral(ZV_DATA_DIR "/../tests/printform/expected/") + file);
    QVERIFY(expected.size() > 10);

    // drawPage records the calls made for one blank page of the given tip; textAt answers whether
    // a Text call with that string stands at that place and yields the call itself.
    const QList<DrawCall> calls = drawPage(page, uint8_t(tip));
    for (const ExpectedText& e : expected) {
        const auto found = textAt(calls, e.text, e.x, e.top);
        QVERIFY2(found, qPrintable(QString("\"%1\" not at (%2, %3)").arg(e.text).arg(e.x).arg(e.top)));
        // Every fixed text on these pages is drawn with colour value 0.
        QCOMPARE(found->color, 0u);
    }
    // Nothing else: a blank form prints only its fixed texts.
    int texts = 0;
    // Counting every Text call on the page and matching the count to the file turns any extra text
    // into a failure, not only a missing one.
    for (const DrawCall& c : calls) texts += c.kind == DrawCall::Text;
    QCOMPARE(texts, expected.size());
}

// Only setting 1 with tip 3 shows the two labels; the same setting with tip 4 and settings 0 and 2
// with tip 3 hide them.
void TestPage12Layout::dossierLabels_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("tip");
    QTest::addColumn<bool>("shown");
    QTest::newRow("blank request, setting 1") << 1 << 3 << true;
    QTest::newRow("blank inquiry, setting 1") << 1 << 4 << false;
    QTest::newRow("blank request, setting 0") << 0 << 3 << false;
    QTest::newRow("blank request, setting 2") << 2 << 3 << false;
}

void TestPage12Layout::dossierLabels() {
    QFETCH(int, setting);
    QFETCH(int, tip);
    QFETCH(bool, shown);
    PageEnv env;
    // Set after PageEnv is built, so this value is the one in force when the page is drawn.
    NrCerereTiparita = uint8_t(setting);
    const QList<DrawCall> calls = drawPage(0, uint8_t(tip));
    // Both labels are looked for at x 26, one at y 12 and one at y 17; presence and absence are
    // checked with the same call.
    QCOMPARE(bool(textAt(calls, "Nr dosar", 26, 12)), shown);
    QCOMPARE(bool(textAt(calls, "Data cerere", 26, 17)), shown);
    if (shown) {
        // Dereferencing is only reached when shown is true, where the line above has already found
        // the label.
        const DrawCall c = *textAt(calls, "Nr dosar", 26, 12);
        QCOMPARE(c.fontName, QString("Times New Roman"));
        QCOMPARE(c.fontSize, 12.0);
        QVERIFY(c.bold);
    }
}

// Tip 0 is neither of the kinds used elsewhere (3 and 4); page 1 must still draw the sections that
// do not depend on the kind.
void TestPage12Layout::unknownKindDrawsOnlyCommonSections() {
    PageEnv env;
    const QList<DrawCall> page1 = drawPage(0, 0);
    for (const char* absent : {"ANEXA 1", "ANEXA 2", "A. Subsemnatul(a):", "A. Domnul/Doamna:", "In conformitate cu",
                               "Si sunt beneficiar de:", "B. Impreuna cu partenerul(a):", "Componenta familiei",
                               "UNITATEA ADMINISTRATIV TERITORIALA", "Numele"}) {
        // The list mixes both cases: the header and the "Numele" label must be found anywhere on
        // the page, every other text must be absent, so one loop checks presence and absence.
        const bool common = QByteArray(absent) == "UNITATEA ADMINISTRATIV TERITORIALA" || QByteArray(absent) == "Numele";
        QVERIFY2(bool(firstText(page1, absent)) == common, absent);
    }
    // These two are checked at a fixed place, not only by text, to show the common sections keep
    // their usual positions.
    QVERIFY(textAt(page1, "Parinte major", 70, 200));
    QVERIFY(textAt(page1, "Date de contact:", 28, 134));

    const QList<DrawCall> page2 = drawPage(1, 0);
    // Page 2 of tip 0 may still draw lines or boxes, but no text at all.
    for (const DrawCall& c : page2) QVERIFY(c.kind != DrawCall::Text);
}

// How each text comes out, including what it inherits from the drawer before it.
void TestPage12Layout::fontOfEachText_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tip");
    QTest::addColumn<bool>("surfaceItalicUnderlined");  // state left on the surface by an earlier drawing
    QTest::addColumn<bool>("page1First");               // page 1 drawn before on the same surface
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    // Every row expects one of these two faces; the column values are the state the Text call was
    // recorded with, after whatever the drawer inherited.
    const QString tnr = "Times New Roman", corsiva = "Monotype Corsiva";
    // With the surface left italic and underlined, "ANEXA 1" keeps both, while the next row shows
    // the same caption plain on a fresh surface; the header row after them shows the drawer
    // clearing them.
    QTest::newRow("caption inherits italic and underline") << 0 << 3 << true << false << "ANEXA 1" << 166.0 << 12.0 << tnr << 8.0 << true << true << true;
    QTest::newRow("caption on a fresh surface") << 0 << 3 << false << false << "ANEXA 1" << 166.0 << 12.0 << tnr << 8.0 << true << false << false;
    QTest::newRow("header resets them") << 0 << 3 << true << false << "UNITATEA ADMINISTRATIV TERITORIALA" << 43.0 << 30.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("title") << 0 << 3 << false << false << "CERERE - DECLARATIE PE PROPRIA RASPUNDERE " << 50.0 << 49.0 << corsiva << 15.0 << true << false << false;
    QTest::newRow("last subtitle") << 0 << 3 << false << false << "Doamna/Domnule Primar" << 90.0 << 65.0 << corsiva << 13.0 << true << false << false;
    QTest::newRow("inquiry header") << 0 << 4 << false << false << "de catre:" << 166.0 << 64.0 << corsiva << 12.0 << true << false << false;
    QTest::newRow("section A heading") << 0 << 3 << false << false << "A. Subsemnatul(a):" << 28.0 << 74.0 << tnr << 10.0 << true << false << true;
    QTest::newRow("section A label") << 0 << 3 << false << false << "Numele" << 26.0 << 81.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("section A choice") << 0 << 3 << false << false << "Alte tari" << 115.0 << 99.0 << tnr << 10.0 << false << false << true;
    QTest::newRow("civil status inherits underline") << 0 << 3 << false << false << "Starea civila?" << 28.0 << 111.0 << tnr << 10.0 << true << false << true;
    QTest::newRow("civil status choice") << 0 << 4 << false << false << "divortat(a)" << 105.0 << 113.0 << tnr << 10.0 << false << false << true;
    QTest::newRow("identity box inherits face and underline") << 0 << 3 << false << false << "Act de identitate/doveditor* (copie atasata)" << 28.0 << 122.0 << tnr << 10.0 << true << false << true;
    QTest::newRow("identity box label") << 0 << 3 << false << false << "Seria" << 113.0 << 122.0 << tnr << 10.0 << false << false << true;
    QTest::newRow("partner's identity box") << 0 << 3 << false << false << "La data de" << 125.0 << 259.0 << tnr << 10.0 << false << false << true;
    QTest::newRow("contact heading") << 0 << 3 << false << false << "Date de contact:" << 28.0 << 134.0 << tnr << 10.0 << true << false << true;
    QTest::newRow("contact label") << 0 << 4 << false << false << "Judet" << 31.0 << 157.0 << tnr << 10.0 << false << false << true;
    QTest::newRow("studies heading") << 0 << 3 << false << false << "Situatia scolara?" << 28.0 << 171.0 << tnr << 10.0 << true << false << true;
    QTest::newRow("occupation heading") << 0 << 3 << false << false << "profesionala?" << 28.0 << 187.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("occupation choice") << 0 << 3 << false << false << "elev" << 159.0 << 184.0 << tnr << 10.0 << false << false << true;
    // The label and its 100 dots are one Text call, so the string is built the same way here.
    QTest::newRow("other occupation line") << 0 << 3 << false << false << "Altele" + QString(100, '.') << 53.0 << 189.0 << tnr << 10.0 << false << false << false;
    QTest::newRow("legal capacity heading") << 0 << 3 << false << false << "prevederile legale, sunt:" << 28.0 << 203.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("inquiry's legal capacity heading") << 0 << 4 << false << false << "solicitantul poate fi:" << 28.0 << 204.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("benefits heading inherits underline") << 0 << 3 << false << false << "Si sunt beneficiar de:" << 28.0 << 213.0 << tnr << 10.0 << true << false << true;
    QTest::newRow("section B label") << 0 << 3 << false << false << "Cetatenia?" << 36.0 << 246.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("footnote head") << 0 << 3 << false << false << "(*)Pentru cetatenii romani:" << 28.0 << 266.0 << tnr << 8.0 << false << false << true;
    QTest::newRow("footnote line") << 0 << 3 << false << false << "CR - carte de rezidenta" << 131.0 << 272.0 << tnr << 8.0 << false << false << false;
    QTest::newRow("verification title") << 0 << 4 << false << false << "S-au verificat in teren urmatoarele" << 25.0 << 210.0 << corsiva << 11.0 << true << false << true;
    QTest::newRow("verification label") << 0 << 4 << false << false << "Numar copii cu varsta 3-6 ani" << 127.0 << 222.0 << tnr << 9.0 << false << false << false;
    QTest::newRow("other aspects inherit face and size") << 0 << 4 << false << false << "Alte aspecte" << 28.0 << 272.0 << tnr << 9.0 << true << false << false;
    QTest::newRow("section C heading") << 1 << 3 << false << false << "C. Va rugam sa aprobati acordarea stimulentului educational pentru copii:" << 28.0 << 3.0 << tnr << 10.0 << true << false << true;
    QTest::newRow("child number") << 1 << 3 << false << false << "2." << 33.0 << 67.0 << tnr << 20.0 << true << false << false;
    QTest::newRow("child label") << 1 << 3 << false << false << "Prenumele" << 41.5 << 126.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("child document label") << 1 << 3 << false << false << "Nr" << 138.0 << 27.0 << tnr << 10.0 << false << false << false;
    QTest::newRow("kinship") << 1 << 3 << false << false << "copil in curatela" << 104.0 << 95.0 << tnr << 10.0 << false << false << true;
    // A Text call made of 63 dots only, looked for at x 55, y 167 on page 2.
    QTest::newRow("kindergarten dots") << 1 << 3 << false << false << QString(63, '.') << 55.0 << 167.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("footnote on page 2") << 1 << 3 << false << false << "(*)Pentru cetatenii straini sau apatrizi:" << 78.0 << 176.0 << tnr << 8.0 << false << false << true;
    QTest::newRow("row of section D") << 1 << 3 << false << false << "4." << 33.0 << 267.0 << tnr << 20.0 << true << false << false;
    // These three rows draw page 1 first, so the font state page 1 leaves on the surface carries
    // into page 2.
    QTest::newRow("conclusions after page 1") << 1 << 4 << false << true << "Concluzii" << 28.0 << 12.0 << tnr << 9.0 << true << false << true;
    QTest::newRow("proposal after page 1") << 1 << 4 << false << true << "Se propune" << 28.0 << 23.0 << tnr << 10.0 << true << false << false;
    QTest::newRow("notice") << 1 << 4 << false << true << "MOTIVATIA:" << 28.0 << 39.0 << tnr << 10.0 << true << false << false;
}

void TestPage12Layout::fontOfEachText() {
    QFETCH(int, page);
    QFETCH(int, tip);
    QFETCH(bool, surfaceItalicUnderlined);
    QFETCH(bool, page1First);
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    PageEnv env;
    // A recording surface built without arguments, whose flags can be set by hand before drawing,
    // unlike the surfaces drawPage builds.
    printform::RecordingSurface s;
    // Set before any drawing, these flags play the part of state an earlier drawing left on the
    // surface.
    s.FontItalic = surfaceItalicUnderlined;
    s.FontUnderline = surfaceItalicUnderlined;
    uint8_t t = uint8_t(tip);
    // When page1First is set, page 1 goes onto the same surface before the page under test; no row
    // combines it with page 0.
    if (page1First) printform::DrawCererePage1(s, t);
    if (page == 0) printform::DrawCererePage1(s, t);
    else {
        // The page index is handed to DrawCererePage2 through a local variable rather than the
        // fetched value.
        int index = page;
        printform::DrawCererePage2(s, index, t);
    }
    const auto c = textAt(s.calls, text, x, y);
    QVERIFY(c);
    // QTEST compares the recorded value with the named column of the current row.
    QTEST(c->fontName, "font");
    QTEST(c->fontSize, "size");
    QTEST(c->bold, "bold");
    QTEST(c->italic, "italic");
    QTEST(c->underline, "underline");
}

// cx and cy are the top of the first tick, cells the number of cells and length the base line's
// length; the ticks stand 4.5 apart, so 34 cells span 153 while the base line is given as 153.25.
void TestPage12Layout::combCells_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tip");
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::addColumn<int>("cells");
    QTest::addColumn<double>("length");
    QTest::newRow("applicant's name") << 0 << 3 << 39.0 << 81.0 << 34 << 153.25;
    QTest::newRow("applicant's first name") << 0 << 4 << 44.0 << 86.0 << 33 << 149.0;
    QTest::newRow("applicant's CNP") << 0 << 3 << 65.0 << 91.0 << 16 << 72.25;
    QTest::newRow("document kind") << 0 << 3 << 97.0 << 122.0 << 3 << 14.0;
    QTest::newRow("date of issue") << 0 << 3 << 143.0 << 127.0 << 8 << 36.0;
    QTest::newRow("street") << 0 << 3 << 40.0 << 142.0 << 33 << 148.5;
    QTest::newRow("county") << 0 << 4 << 41.0 << 157.0 << 19 << 85.5;
    QTest::newRow("partner's name") << 0 << 3 << 39.0 << 228.0 << 34 << 153.25;
    QTest::newRow("partner's date of issue") << 0 << 3 << 143.0 << 260.0 << 8 << 36.0;
    QTest::newRow("number of members") << 0 << 4 << 88.0 << 217.25 << 2 << 9.0;
    QTest::newRow("declared incomes") << 0 << 4 << 88.0 << 231.25 << 4 << 18.0;
    QTest::newRow("child's name") << 1 << 3 << 53.5 << 12.0 << 30 << 135.1;
    QTest::newRow("child's first name, block 3") << 1 << 3 << 58.5 << 127.0 << 29 << 130.75;
    QTest::newRow("child's document kind") << 1 << 3 << 89.0 << 28.0 << 4 << 18.0;
    QTest::newRow("other child's CNP, row 4") << 1 << 3 << 64.0 << 277.0 << 16 << 72.25;
}

void TestPage12Layout::combCells() {
    QFETCH(int, page);
    QFETCH(int, tip);
    QFETCH(double, cx);
    QFETCH(double, cy);
    QFETCH(int, cells);
    QFETCH(double, length);
    PageEnv env;
    const QList<DrawCall> calls = drawPage(page, uint8_t(tip));
    // The ticks, then the base line, one after the other, in the thin pen.
    int at = -1;
    // The search keeps overwriting at, so the last 3-tall vertical line starting at (cx, cy) is
    // taken as the comb's first tick.
    for (int i = 0; i < calls.size(); ++i)
        if (calls[i].kind == DrawCall::Line && near(calls[i].x1, cx) && near(calls[i].y1, cy) && near(calls[i].x2, cx) &&
            near(calls[i].y2, cy + 3))
            at = i;
    QVERIFY(at >= 0);
    // A comb of n cells needs n + 1 ticks and the base line after them, so at + cells + 1 must
    // still be inside the list.
    QVERIFY(at + cells + 1 < calls.size());
    // i runs up to cells inclusive; for 3 cells at x 97 the ticks are at 97, 101.5, 106 and 110.5.
    for (int i = 0; i <= cells; ++i) {
        const DrawCall& t = calls[at + i];
        QCOMPARE(t.kind, DrawCall::Line);
        QVERIFY(near(t.x1, cx + 4.5 * i) && near(t.x2, cx + 4.5 * i));
        QVERIFY(near(t.y1, cy) && near(t.y2, cy + 3));
        // Width 3 is the thin pen of the printer surface, the one
        // previewAndPrinterDifferOnlyInPens maps to 1.
        QCOMPARE(t.drawWidth, 3);
    }
    const DrawCall& base = calls[at + cells + 1];
    QCOMPARE(base.kind, DrawCall::Line);
    // The base line follows the last tick, at the ticks' foot y + 3, from cx to cx + length.
    QVERIFY(near(base.x1, cx) && near(base.y1, cy + 3) && near(base.x2, cx + length) && near(base.y2, cy + 3));
}

void TestPage12Layout::fillInLinesAreDottedThenSolid() {
    PageEnv env;
    struct Seg {
        double x1, y1, x2, y2;
    };
    const QList<DrawCall> request = drawPage(0, 3);
    const QList<DrawCall> inquiry = drawPage(0, 4);
    // Collects every call drawn in style 2 in order; a line gives its ends, any other kind gives
    // -1 everywhere so it still counts and keeps the order.
    auto dotted = [](const QList<DrawCall>& calls) {
        QList<Seg> out;
        for (const DrawCall& c : calls)
            if (c.drawStyle == 2) {
                if (c.kind == DrawCall::Line) out.append({c.x1, c.y1, c.x2, c.y2});
                else out.append({-1, -1, -1, -1});
            }
        return out;
    };
    const QList<Seg> r = dotted(request), q = dotted(inquiry);
    // Town line, the other country in sections A and B.
    QCOMPARE(r.size(), 3);
    QVERIFY(near(r[0].x1, 117) && near(r[0].y1, 33) && near(r[0].x2, 179));
    QVERIFY(near(r[1].x1, 133) && near(r[1].y1, 102) && near(r[1].x2, 185));
    QVERIFY(near(r[2].x1, 133) && near(r[2].y1, 249) && near(r[2].x2, 185));
    // Town line, visit date, request number and date, the other country.
    QCOMPARE(q.size(), 5);
    // Only three of the five dotted lines of the inquiry are checked by position; the first and
    // last are checked by the count alone.
    QVERIFY(near(q[1].x1, 100) && near(q[1].y1, 61) && near(q[1].x2, 130));
    QVERIFY(near(q[2].x1, 95) && near(q[2].y1, 68) && near(q[2].x2, 105));
    QVERIFY(near(q[3].x1, 133) && near(q[3].y1, 68) && near(q[3].x2, 163));
    // The last call of each page is back in style 0, so a dotted style does not leak into whatever
    // is drawn next on the surface.
    QCOMPARE(request.last().drawStyle, 0);
    QCOMPARE(inquiry.last().drawStyle, 0);
}

// All four blank pages of the request and inquiry, drawn once for preview and once for printer.
void TestPage12Layout::previewAndPrinterDifferOnlyInPens_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tip");
    QTest::newRow("request page 1") << 0 << 3;
    QTest::newRow("inquiry page 1") << 0 << 4;
    QTest::newRow("request page 2") << 1 << 3;
    QTest::newRow("inquiry page 2") << 1 << 4;
}

void TestPage12Layout::previewAndPrinterDifferOnlyInPens() {
    QFETCH(int, page);
    QFETCH(int, tip);
    PageEnv env;
    // The third argument of drawPage chooses the preview surface when true and the printer surface
    // when false.
    const QList<DrawCall> preview = drawPage(page, uint8_t(tip), true);
    const QList<DrawCall> printer = drawPage(page, uint8_t(tip), false);
    // Only the preview starts by clearing its box, which is why it holds exactly one call more
    // than the printer list.
    QCOMPARE(preview.first().kind, DrawCall::Cls);
    QCOMPARE(preview.size(), printer.size() + 1);
    for (int i = 0; i < printer.size(); ++i) {
        // The preview list is read one place ahead to skip its leading Cls, so call i of the
        // printer lines up with call i + 1 of the preview.
        const DrawCall &a = preview[i + 1], &b = printer[i];
        QCOMPARE(a.kind, b.kind);
        QCOMPARE(a.text, b.text);
        QVERIFY(near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2));
        QCOMPARE(a.fontName, b.fontName);
        QCOMPARE(a.drawStyle, b.drawStyle);
        if (b.kind == DrawCall::Box || b.kind == DrawCall::Line) {
            // Frames in the thick pen, everything else in the thin one.
            QVERIFY(b.drawWidth == 3 || b.drawWidth == 7);
            // Printer width 7 maps to 2 on the preview and width 3 to 1.
            QCOMPARE(a.drawWidth, b.drawWidth == 7 ? 2 : 1);
        }
    }
}

// Anything in the logo's place but a picture in a regular file is a missing logo: a named pipe
// is never opened.
void TestPage12Layout::missingLogoIsReportedAndDrawingGoesOn_data() {
    QTest::addColumn<QString>("planted");
    // An empty string plants nothing, so the logo file simply does not exist.
    QTest::newRow("no file") << "";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

void TestPage12Layout::missingLogoIsReportedAndDrawingGoesOn() {
    QFETCH(QString, planted);
    PageEnv env;
    // The logo is looked for under this name in the test's program folder.
    const QString logo = env.path("sigla_guvern.jpg");
    // mkfifo creates a named pipe under the logo's name with owner read and write rights; it
    // returns 0 on success.
    if (planted == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(logo).constData(), 0600), 0);
    if (planted == "folder") QVERIFY(QDir().mkdir(logo));
    const QList<DrawCall> calls = drawPage(0, 3);
    // The missing logo is reported once as a shown text, and no Picture call is made.
    QCOMPARE(ui::testing::shownTexts(), QStringList{"Lipsa sigla Romania"});
    for (const DrawCall& c : calls) QVERIFY(c.kind != DrawCall::Picture);
    // This footnote at (28, 281) is looked for to show drawing went on after the missing logo.
    QVERIFY(textAt(calls, "P - pasaport", 28, 281));
    // Each drawing of page 1 tells it again.
    drawPage(0, 4);
    // The list of shown texts grows over the test, so a second drawing of page 1 makes two
    // messages.
    QCOMPARE(ui::testing::shownTexts().size(), 2);
}

void TestPage12Layout::logoIsPaintedWhenPresent() {
    PageEnv env;
    // A small blue picture saved as JPEG under the logo's name; QImage::save returns false if it
    // cannot be written.
    QImage logo(20, 27, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QVERIFY(logo.save(env.path("sigla_guvern.jpg"), "JPG"));
    for (uint8_t tip : {uint8_t(3), uint8_t(4)}) {
        const QList<DrawCall> calls = drawPage(0, tip);
        int pictures = 0;
        for (const DrawCall& c : calls) {
            if (c.kind != DrawCall::Picture) continue;
            ++pictures;
            // Whatever the image size, the picture is recorded with corners (30, 26) and (40,
            // 39.69) for both tips.
            QVERIFY(near(c.x1, 30) && near(c.y1, 26) && near(c.x2, 40) && near(c.y2, 39.69));
        }
        QCOMPARE(pictures, 1);
    }
    // With the logo present, neither drawing shows any message.
    QVERIFY(ui::testing::shownTexts().isEmpty());
}

ZV_TEST_MAIN(TestPage12Layout)
#include "tst_page12layout.moc"
