// The fixed drawing of pages 3, 4 and 5 of the request form: every fixed text at its place,
// the pens, and the state that carries from drawer to drawer.
#include "fixtures/TestMain.h"
#include "VenituriFixture.h"

#include "printform/Cerere4.h"
#include "printform/IncomeTable.h"

#include <QFile>

using namespace printform;

namespace {

struct Expected {
    double x, y;
    QString text;
};

QList<Expected> readExpected(const QString& path) {
    QList<Expected> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        rows.append({cols[0].toDouble(), cols[1].toDouble(), cols.mid(2).join(QLatin1Char('\t'))});
    }
    return rows;
}

QList<DrawCall> ofKind(const RecordingSurface& s, DrawCall::Kind kind) {
    QList<DrawCall> out;
    for (const auto& c : s.calls)
        if (c.kind == kind) out.append(c);
    return out;
}

}  // namespace

class TestCerereVenituriLayout : public QObject {
    Q_OBJECT

private slots:
    void init() { env_ = std::make_unique<TestEnv>(); }
    void cleanup() { env_.reset(); }

    void fixedTextsAtTheirPlaces_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("preview");
        for (int page : {3, 4, 5})
            for (bool preview : {false, true})
                QTest::addRow("page %d %s", page, preview ? "preview" : "printer") << page << preview;
    }
    // Each text of the form's tables is drawn once at its point, black, in the table's face; the
    // page draws no fixed text that the tables lack.
    void fixedTextsAtTheirPlaces() {
        QFETCH(int, page);
        QFETCH(bool, preview);
        const QList<Expected> expected =
            readExpected(QFINDTESTDATA(QStringLiteral("expected/cerere-page%1.tsv").arg(page)));
        QVERIFY(!expected.isEmpty());
        const RecordingSurface s = venituri::draw(page, 3, 0, preview);
        QList<DrawCall> texts = s.texts();
        for (const Expected& e : expected) {
            const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawCall& c) {
                return venituri::near(c.x1, e.x) && venituri::near(c.y1, e.y) && c.text.startsWith(e.text);
            });
            if (it == texts.end())
                QFAIL(qPrintable(QStringLiteral("not drawn: %1 %2 \"%3\"").arg(e.x).arg(e.y).arg(e.text)));
            QCOMPARE(it->color, 0u);
            QCOMPARE(it->fontName, QStringLiteral("Times New Roman"));
            texts.erase(it);
        }
        QVERIFY2(texts.isEmpty(), qPrintable(texts.value(0).text));
    }

    void pens_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("thin");
        QTest::addColumn<int>("thick");
        for (int page : {3, 4, 5}) {
            QTest::addRow("page %d printer", page) << page << false << 3 << 7;
            QTest::addRow("page %d preview", page) << page << true << 1 << 2;
        }
    }
    // Only the page border takes the thick pen; the preview is cleared first, the printer never.
    void pens() {
        QFETCH(int, page);
        QFETCH(bool, preview);
        QFETCH(int, thin);
        QFETCH(int, thick);
        const RecordingSurface s = venituri::draw(page, 3, 0, preview);
        QCOMPARE(ofKind(s, DrawCall::Cls).size(), preview ? 1 : 0);
        if (preview) QCOMPARE(s.calls.first().kind, DrawCall::Cls);
        const QRectF borders[] = {{}, {}, {}, QRectF(QPointF(25, 12), QPointF(191, 284)),
                                  QRectF(QPointF(25, 5), QPointF(191, 278)),
                                  QRectF(QPointF(25, 15), QPointF(191, 204))};
        int thickOnes = 0;
        for (const DrawCall& c : s.calls) {
            if (c.kind != DrawCall::Line && c.kind != DrawCall::Box) continue;
            if (c.drawWidth == thick) {
                ++thickOnes;
                QCOMPARE(c.kind, DrawCall::Box);
                QCOMPARE(QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2)), borders[page]);
            } else {
                QCOMPARE(c.drawWidth, thin);
            }
            QCOMPARE(c.drawStyle, 0);
        }
        QCOMPARE(thickOnes, 1);
    }

    void outlineBoxes_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<QRectF>>("boxes");
        auto r = [](double x1, double y1, double x2, double y2) { return QRectF(QPointF(x1, y1), QPointF(x2, y2)); };
        auto row = [&](double y1, double y2) { return r(27, y1, 188, y2); };
        QTest::newRow("page 3") << 3
            << QList<QRectF>{row(13, 17), r(181, 5, 186, 11), r(186, 5, 191, 11), row(18, 69.25),
                             r(25, 12, 191, 284), row(70, 92), row(264, 282)};
        QTest::newRow("page 4") << 4
            << QList<QRectF>{r(25, 5, 191, 278), row(8, 12), row(13, 39), row(40, 47.5), row(47.5, 66.25),
                             row(66.25, 70), row(70, 77), row(77, 81), row(81, 96), row(98, 135),
                             row(135, 161.25), row(161, 225.25), row(225, 274)};
        QTest::newRow("page 5") << 5
            << QList<QRectF>{r(25, 15, 191, 204), row(18, 22), row(22, 41), row(42, 57.5), row(59, 119.25),
                             row(120, 128), row(128, 143.25), row(144, 155.5), row(160, 171.5), row(172, 187.25),
                             row(188.5, 194.5), row(195.5, 201), r(25, 216, 191, 255)};
    }
    // Every outline box of the page, in drawing order, at its place on the page.
    void outlineBoxes() {
        QFETCH(int, page);
        QFETCH(QList<QRectF>, boxes);
        const RecordingSurface s = venituri::draw(page, 3);
        QList<QRectF> drawn;
        for (const DrawCall& c : ofKind(s, DrawCall::Box)) drawn << QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
        QCOMPARE(drawn, boxes);
    }

    void valueCells_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<QPointF>>("spans");
        using L = QList<QPointF>;
        QTest::newRow("page 3") << 3 << L{{13, 17}, {22, 69.25}, {74, 92}, {92.25, 263.25}, {268, 282}};
        QTest::newRow("page 4") << 4 << L{{8, 12}, {17, 39}, {47.5, 66.25}, {70, 77}, {81, 96}, {102, 135},
                                          {139, 161.25}, {165, 225.25}, {229, 274}};
        QTest::newRow("page 5") << 5 << L{{18, 22}, {26, 41}, {50, 57.5}, {63, 119.25}, {124, 128}, {132, 143.25},
                                          {148, 155.5}, {164, 171.5}, {176, 187.25}, {188.5, 194.5},
                                          {195.5, 201}};
    }
    // The value column of each block: six 5 mm cells from x 158, from the rule under the block's
    // title down to its bottom (the first span is the heads' divider, which has no cells).
    void valueCells() {
        QFETCH(int, page);
        QFETCH(QList<QPointF>, spans);
        const RecordingSurface s = venituri::draw(page, 3);
        QMap<double, QList<QPointF>> byX;
        for (const DrawCall& c : ofKind(s, DrawCall::Line))
            if (c.x1 == c.x2 && c.x1 >= 158 && c.x1 <= 183) byX[c.x1] << QPointF(c.y1, c.y2);
        QCOMPARE(byX.keys(), QList<double>({158, 163, 168, 173, 178, 183}));
        QCOMPARE(byX[158], spans);
        for (double x : {163, 168, 173, 178, 183}) QCOMPARE(byX[x], spans.mid(1));
    }

    // The same page on the preview and on the printer: the same calls but for the clearing and
    // the pen widths.
    void previewAndPrinterAlike() {
        for (int page : {3, 4, 5}) {
            RecordingSurface printer = venituri::draw(page, 3, 0, false);
            RecordingSurface preview = venituri::draw(page, 3, 0, true);
            preview.calls.removeFirst();  // the clearing
            QCOMPARE(preview.calls.size(), printer.calls.size());
            for (qsizetype i = 0; i < printer.calls.size(); ++i) {
                const DrawCall &a = printer.calls[i], &b = preview.calls[i];
                QCOMPARE(a.kind, b.kind);
                QCOMPARE(QList<double>({a.x1, a.y1, a.x2, a.y2}), QList<double>({b.x1, b.y1, b.x2, b.y2}));
                QCOMPARE(a.text, b.text);
                QCOMPARE(a.fontSize, b.fontSize);
                QCOMPARE(a.bold, b.bold);
            }
        }
    }

    // The column heads and the value cells of a block.
    void headsAndValueCells() {
        RecordingSurface s;
        s.FontName = QStringLiteral("MS Sans Serif");  // as a filler leaves it
        s.FontBold = true;
        DrawVenituriTableHeader(s, 25, 10, 3, 7);
        for (const DrawCall& c : s.texts()) {
            QCOMPARE(c.fontName, QStringLiteral("Times New Roman"));
            QCOMPARE(c.fontSize, 8.0);
            QVERIFY(!c.bold);
        }
        const QList<DrawCall> boxes = ofKind(s, DrawCall::Box);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(QList<double>({boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2}),
                 QList<double>({27, 18, 188, 22}));
        QList<double> dividers;
        for (const DrawCall& c : ofKind(s, DrawCall::Line)) {
            QCOMPARE(c.y1, 18.0);
            QCOMPARE(c.y2, 22.0);
            dividers << c.x1;
        }
        QCOMPARE(dividers, QList<double>({36, 123, 158}));

        RecordingSurface cells;
        DrawVenitCellDividers(cells, 158, 30, 40.5, 1, 2);
        QList<double> xs;
        for (const DrawCall& c : cells.calls) {
            QCOMPARE(c.kind, DrawCall::Line);
            QCOMPARE(c.x1, c.x2);
            QCOMPARE(QList<double>({c.y1, c.y2}), QList<double>({30, 40.5}));
            xs << c.x1;
        }
        QCOMPARE(xs, QList<double>({158, 163, 168, 173, 178, 183}));
    }

    // Texts that set only part of their font take the rest from the drawer before them.
    void stateCarriesOver() {
        RecordingSurface s = venituri::draw(5, 3);
        const QList<DrawCall> texts = s.texts();
        auto find = [&](const QString& start) {
            return *std::find_if(texts.begin(), texts.end(), [&](const DrawCall& c) { return c.text.startsWith(start); });
        };
        // The totals set bold 10 pt but keep the sections' face; the declaration keeps all three,
        // and the note only changes the size.
        for (const QString& t : {QStringLiteral("VENIT LUNAR TOTAL"), QStringLiteral("F. Solicitantul"),
                                 QStringLiteral("Semnatura")}) {
            const DrawCall c = find(t);
            QCOMPARE(c.fontName, QStringLiteral("Times New Roman"));
            QVERIFY(c.bold);
            QCOMPARE(c.fontSize, 10.0);
        }
        const DrawCall nota = find(QStringLiteral("Prin prezenta cerere"));
        QVERIFY(nota.bold);
        QCOMPARE(nota.fontSize, 8.0);
        QCOMPARE(nota.fontName, QStringLiteral("Times New Roman"));

        // Section E's title is underlined only for "E."; the section leaves underline off.
        RecordingSurface p3 = venituri::draw(3, 3);
        const QList<DrawCall> t3 = p3.texts();
        QCOMPARE(t3[4].text, QStringLiteral("E."));
        QVERIFY(t3[4].underline && t3[4].bold && t3[4].fontSize == 10.0);
        QVERIFY(!t3[5].underline && t3[5].bold);
        QVERIFY(!p3.FontUnderline);

        // The lower sections of page 4 set no pen: they draw with whatever the driver left.
        RecordingSurface s4;
        s4.DrawWidth = 5;
        DrawVenituriCrestereCopil(s4, 25, 134, 3, 7);
        for (const DrawCall& c : s4.calls)
            if (c.kind != DrawCall::Text) QCOMPARE(c.drawWidth, 5);
    }

    // The note names the town hall's locality before the agency when the town hall is entered.
    void localityInTheNote() {
        venituri::exec("INSERT INTO DatePrimarie (Localitate) VALUES ('Zarvel')");
        RecordingSurface s = venituri::draw(5, 3);
        const QList<DrawCall> texts = s.texts();
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [](const DrawCall& c) { return venituri::near(c.y1, 274); });
        QVERIFY(it != texts.end());
        QVERIFY(it->text.startsWith(QStringLiteral("SPAS Zarvel/ANPIS/AJPIS cu respectarea")));
        QCOMPARE(it->x1, 25.8);
    }

private:
    std::unique_ptr<TestEnv> env_;
};

ZV_TEST_MAIN(TestCerereVenituriLayout)
#include "tst_cererevenituri_layout.moc"
