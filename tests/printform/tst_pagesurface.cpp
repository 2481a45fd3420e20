// The painter back-ends of the page surface: the preview box's image at real size and the
// printer's PDF, with the fonts, colours, pens and text positions the pages rely on; and the
// same page drawn on the preview box and on the printer.
#include "fixtures/TestMain.h"
#include "fixtures/TestEnv.h"
#include "mainwindow/MainOffice.h"

#include "printform/PageDrivers.h"
#include "printform/PreviewSurface.h"
#include "printform/PrintJob.h"
#include "printform/PrinterSurface.h"
#include "printform/RecordingSurface.h"
#include "PdfWords.h"
#include "printform/Seams.h"

#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace printform;

namespace {

// Converts millimetres to pixels at 96 dots per inch, rounded to the nearest pixel: 50 mm is
// 188.98, so pixel 189.
int px(double mm) { return int(std::lround(mm * 96 / 25.4)); }

// A pixel counts as ink when its grey level is under 128, so pale anti-aliased edges are left out.
bool isInk(QRgb c) { return qGray(c) < 128; }

// Ink at the pixel of (x, y) mm or a pixel beside it (a line stands on whole pixels).
bool inkNear(const QImage& img, double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isInk(img.pixel(px(x) + dx, px(y) + dy))) return true;
    return false;
}

// The dark pixels of a row of the image between two columns.
int inkOnRow(const QImage& img, int y, int x1, int x2) {
    // Both end columns are counted.
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += isInk(img.pixel(x, y));
    return n;
}

}  // namespace

// Draws straight on the preview and printer surfaces, reads back the preview image or the written
// PDF, and compares recorded calls of the real page drivers.
class TestPageSurface : public QObject {
    Q_OBJECT

private slots:
    // Each form font is drawn with an installed family that DrawingFamily names for it.
    void formFontsDrawWithTheirStandIns_data() {
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<QString>("family");
        QTest::newRow("text font") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("data font") << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("title font") << "Monotype Corsiva" << "Z003";
    }
    void formFontsDrawWithTheirStandIns() {
        QFETCH(QString, fontName);
        QFETCH(QString, family);
        QCOMPARE(DrawingFamily(fontName), family);
        // The stand-in is installed, not replaced by yet another font.
        QVERIFY2(QFontInfo(QFont(family)).family().startsWith(family), qPrintable(QFontInfo(QFont(family)).family()));
    }

    void previewIsAnA4PageAtScreenSize() {
        PreviewSurface s;
        // 210 by 297 mm at 96 dots per inch come to 793.7 and 1122.5 pixels, rounded to 794 and
        // 1123.
        QCOMPARE(PreviewSurface::pageSize(), QSize(794, 1123));  // 11907 by 16840 twips
        s.DrawWidth = 1;
        // The ink checked at (10, 15) and (15, 20) lies on the left and bottom edges, so the box's
        // corners are (10, 10) and (20, 20).
        s.Box(10, 10, 20, 20);
        QImage img = s.image();
        QVERIFY(inkNear(img, 10, 15));
        QVERIFY(inkNear(img, 15, 20));
        QVERIFY(!inkNear(img, 15, 15));  // not filled
        // Cls clears the whole box.
        s.Cls();
        img = s.image();
        // Row 10 mm held the box's top edge before Cls; now it has no ink at all.
        QCOMPARE(inkOnRow(img, px(10), 0, img.width() - 1), 0);
    }

    void penWidthInDotsAndDottedOnlyWhenThin_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("gaps");
        // A width of 1 gives one pixel row and 2 gives two; style 2 only shows gaps in the thin
        // pen.
        QTest::newRow("thin solid") << 1 << 0 << 1 << false;
        QTest::newRow("thin dotted") << 1 << 2 << 1 << true;
        QTest::newRow("thick dotted draws solid") << 2 << 2 << 2 << false;
    }
    void penWidthInDotsAndDottedOnlyWhenThin() {
        QFETCH(int, width);
        QFETCH(int, style);
        QFETCH(int, rows);
        QFETCH(bool, gaps);
        PreviewSurface s;
        s.DrawWidth = width;
        s.DrawStyle = style;
        s.Line(20, 50, 80, 50);
        const QImage img = s.image();
        int inkRows = 0;
        int along = 0;
        // Rows 4 pixels above and below 50 mm are scanned between 25 and 75 mm, inside the line's
        // ends at 20 and 80, counting rows with ink and the largest ink count of a row.
        for (int y = px(50) - 4; y <= px(50) + 4; ++y) {
            const int n = inkOnRow(img, y, px(25), px(75));
            if (n) ++inkRows;
            along = std::max(along, n);
        }
        QCOMPARE(inkRows, rows);
        // px(75) is 283 and px(25) is 94, so a solid row has 190 ink pixels, and dotted must stay
        // under 142.
        const int length = px(75) - px(25) + 1;
        if (gaps) QVERIFY2(along < length * 3 / 4, qPrintable(QString::number(along)));
        else QCOMPARE(along, length);
    }

    void textTakesTheColourValueAsBlueGreenRed() {
        PreviewSurface s;
        s.FontName = QStringLiteral("MS Sans Serif");
        s.FontSize = 20;
        s.FontBold = true;
        // The low byte of the value is the red part.
        s.ForeColor = 0x0000FF;  // red
        s.CurrentX = 20;
        s.CurrentY = 20;
        s.Print(QStringLiteral("MMMM"));
        const QImage img = s.image();
        int red = 0, other = 0;
        // A 10 by 40 mm area from the text's start at (20, 20), where the bold 20-point text
        // falls.
        for (int y = px(20); y < px(30); ++y)
            for (int x = px(20); x < px(60); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c == Qt::white) continue;
                (c.red() > 200 && c.blue() < 60 && c.green() < 60) ? ++red : ++other;
            }
        // At least 51 strong red pixels and more red than other non-white ones, as blended edge
        // pixels count as other.
        QVERIFY(red > 50);
        QVERIFY(red > other);
        // Nothing above the line cell's top.
        QCOMPARE(inkOnRow(img, px(20) - 2, 0, img.width() - 1), 0);
    }

    void pictureIsStretchedIntoItsRectangle() {
        PreviewSurface s;
        QImage red(2, 3, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The red points at 31 to 49 and the white ones at 52 show the rectangle runs from (30,
        // 40) for 20 wide and 10 high, the 2 by 3 picture stretched to fill it.
        s.PaintPicture(red, 30, 40, 20, 10);
        const QImage img = s.image();
        QCOMPARE(img.pixelColor(px(31), px(41)), QColor(Qt::red));
        QCOMPARE(img.pixelColor(px(49), px(49)), QColor(Qt::red));
        QCOMPARE(img.pixelColor(px(52), px(45)), QColor(Qt::white));
        QCOMPARE(img.pixelColor(px(40), px(52)), QColor(Qt::white));
    }

    // On paper the top of the line cell stands at the current position; blanks are kept;
    // the job holds exactly the pages drawn.
    void pdfPutsEachTextAtItsPosition() {
        TestEnv env;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("job.pdf");
        // Every page index draws with this function while pages is held for the test; index 0
        // prints in Times New Roman 8 at (25, 20), index 2 in bold Monotype Corsiva 12 at (27,
        // 40).
        const auto pages = testing::replacePages([](PageSurface& s, int index, uint8_t) {
            const char* fonts[] = {"Times New Roman", "MS Sans Serif", "Monotype Corsiva"};
            s.FontName = QString::fromLatin1(fonts[index % 3]);
            s.FontSize = 8 + 2 * index;
            s.FontBold = index == 2;
            s.CurrentX = 25 + index;
            s.CurrentY = 20 + 10 * index;
            s.Print(QStringLiteral("Pagina %1 din form").arg(index + 1));
            s.CurrentX = 100;
            s.CurrentY = 250;
            s.Print(QStringLiteral("   dupa blancuri"));
            s.DrawWidth = 7;
            s.Box(20, 15, 190, 280);
        });
        uint8_t tip = 3;
        const auto surface = PrinterSurface::ForPdf(pdf);
        // Only indexes 0 and 2 are printed, so the PDF must hold two pages and page k came from
        // index k times 2.
        PrintJob(*surface, {0, 2}, tip);
        QString error;
        const QList<pdfwords::Page> read = pdfwords::read(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(read.size(), 2);
        for (int k = 0; k < 2; ++k) {
            const int index = k * 2;
            // Each page reads as 210 by 297, an A4 sheet in millimetres.
            QCOMPARE(qRound(read[k].width), 210);
            QCOMPARE(qRound(read[k].height), 297);
            QString why;
            QVERIFY2(pdfwords::stands(read[k], 25 + index, 20 + 10 * index, QStringLiteral("Pagina %1 din form").arg(index + 1), 0.3,
                                      0.8, &why),
                     qPrintable(why));
            // The blanks before the text push it right.
            QVERIFY(!pdfwords::stands(read[k], 100, 250, QStringLiteral("dupa blancuri"), 0.3, 0.8));
            // The three leading blanks move the text right of x 100, so it is found at 102 only
            // with a looser 2.5 tolerance.
            QVERIFY(pdfwords::stands(read[k], 102, 250, QStringLiteral("dupa blancuri"), 2.5, 0.8));
        }
    }

    void pdfThatCannotBeWrittenIsAnError() {
        TestEnv env;
        const auto pages = testing::replacePages([](PageSurface& s, int, uint8_t) { s.Print(QStringLiteral("x")); });
        uint8_t tip = 4;
        // The folder does not exist, so the PDF cannot be written and PrintJob must throw
        // AppError.
        const auto surface = PrinterSurface::ForPdf(QStringLiteral("/nonexistent-folder/x.pdf"));
        QVERIFY_THROWS_EXCEPTION(AppError, PrintJob(*surface, {0}, tip));
    }

    // Every page, filled and blank: the preview box and the printer get the same calls; only
    // the pens differ (1 and 2 dots against 3 and 7), and the box is cleared first.
    void samePageOnPreviewAndPrinter_data() {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("page");
        // One row for every page that PageCount gives for each tip from 1 to 4.
        for (int tip = 1; tip <= 4; ++tip)
            for (int page = 0; page < PageCount(uint8_t(tip)); ++page)
                QTest::addRow("tip %d page %d", tip, page + 1) << tip << page;
    }
    void samePageOnPreviewAndPrinter() {
        QFETCH(int, tip);
        QFETCH(int, page);
        TestEnv env;
        fixture::startedUp();
        fixture::office();
        SetCerereTiparita(*BazaDate, 2);
        // true makes the recording surface act as the preview box, false as the printer.
        RecordingSurface preview(true), printer(false);
        uint8_t t = uint8_t(tip);
        int i = page;
        DrawPrintPage(preview, i, t);
        // i is set again so the printer draw starts from the same page index even if the first
        // draw changed it.
        i = page;
        DrawPrintPage(printer, i, t);
        QList<DrawCall> shown;
        // Every Cls is dropped, not only a first one, before the lists are compared call by call.
        for (const DrawCall& c : preview.calls)
            if (c.kind != DrawCall::Cls) shown << c;
        QVERIFY(!printer.calls.isEmpty());
        QCOMPARE(shown.size(), printer.calls.size());
        for (int k = 0; k < shown.size(); ++k) {
            const DrawCall &a = shown[k], &b = printer.calls[k];
            const QString at = QStringLiteral("call %1 \"%2\"").arg(k).arg(b.text);
            // Positions must be exactly equal here, not only near as in
            // previewAndPrinterDifferOnlyInPens.
            QVERIFY2(a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text,
                     qPrintable(at));
            QVERIFY2(a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic &&
                         a.underline == b.underline && a.color == b.color && a.drawStyle == b.drawStyle,
                     qPrintable(at));
            if (a.kind == DrawCall::Line || a.kind == DrawCall::Box)
                QVERIFY2((a.drawWidth == 1 && b.drawWidth == 3) || (a.drawWidth == 2 && b.drawWidth == 7), qPrintable(at));
        }
    }
};

ZV_TEST_MAIN(TestPageSurface)
#include "tst_pagesurface.moc"
