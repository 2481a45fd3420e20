// The printform tool draws the blank request form and the blank field inquiry into PDFs; every
// row of the expected-text files (x and top in millimetres, the text) must stand on its page:
// the first word within 0.3 mm across and 0.8 mm down, the rest of the text after it on its line.
#include "fixtures/TestMain.h"
#include "fixtures/TestEnv.h"
#include "PdfWords.h"
#include "mainwindow/MainOffice.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Expected {
    double x, top;
    QString text;
    int lineNo;
};

// The rows of an expected-text file; nothing, with `ok` false, when it cannot be read.
QList<Expected> readExpected(const QString& path, bool& ok) {
    QFile f(path);
    ok = f.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!ok) return {};
    QList<Expected> rows;
    int n = 0;
    while (!f.atEnd()) {
        ++n;
        const QString line = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        const QString text = cols.mid(2).join(QLatin1Char('\t'));
        // A row without a text to look for would stand on any page.
        if (cols.size() < 3 || text.trimmed().isEmpty()) {
            rows.append({-1, -1, line, n});  // reported as malformed
            continue;
        }
        rows.append({cols[0].toDouble(), cols[1].toDouble(), text, n});
    }
    return rows;
}

// What of the expected-text file `name` in `folder` does not stand on `page`; `checked` counts
// the rows looked for. A file missing, or without a row, is a failure of its own.
QStringList pageFailures(const QDir& folder, const QString& name, const pdfwords::Page& page, int& checked) {
    bool readable = false;
    const QList<Expected> rows = readExpected(folder.filePath(name), readable);
    if (!readable || rows.isEmpty()) return {name + (readable ? ": no rows" : ": missing")};
    QStringList failures;
    for (const Expected& e : rows) {
        ++checked;
        QString why;
        if (e.x < 0) why = QStringLiteral("not x TAB top TAB text");
        else if (pdfwords::stands(page, e.x, e.top, e.text, 0.3, 0.8, &why)) continue;
        failures << QStringLiteral("%1:%2 %3 %4 \"%5\": %6").arg(name).arg(e.lineNo).arg(e.x).arg(e.top).arg(e.text, why);
    }
    return failures;
}

int runTool(const QStringList& args, QString* errors = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ZV_PRINTFORM_TOOL), args);
    if (!p.waitForFinished(120000)) return -1;
    if (errors) *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

class TestPrintPdf : public QObject {
    Q_OBJECT

private slots:
    void blankFormsStandAsExpected_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("pages");
        QTest::newRow("cerere") << "cerere" << 3 << 5;
        QTest::newRow("ancheta") << "ancheta" << 4 << 2;
    }
    void blankFormsStandAsExpected() {
        QFETCH(QString, form);
        QFETCH(int, tip);
        QFETCH(int, pages);
        TestEnv env(false);
        const QString pdf = env.path(form + ".pdf");
        QString errors;
        QCOMPARE(runTool({env.path("Zarvel.mdb"), "0", QString::number(tip), pdf}, &errors), 0);
        QString error;
        const QList<pdfwords::Page> read = pdfwords::read(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(int(read.size()), pages);
        for (const pdfwords::Page& p : read) {
            QVERIFY(std::abs(p.width - 210) < 0.5);
            QVERIFY(std::abs(p.height - 297) < 0.5);
        }

        // Every page has its expected-text file, with rows; a missing one fails the row.
        const QDir expected(QStringLiteral(ZV_EXPECTED_DIR));
        QStringList failures;
        int checked = 0;
        for (const QString& name : expected.entryList({form + "-page*.tsv"}, QDir::Files, QDir::Name)) {
            const int page = QRegularExpression("-page(\\d+)\\.tsv$").match(name).captured(1).toInt();
            if (page < 1 || page > pages) failures << name + ": no such page";
        }
        for (int page = 1; page <= pages; ++page)
            failures << pageFailures(expected, QStringLiteral("%1-page%2.tsv").arg(form).arg(page), read[page - 1], checked);
        qInfo("%s: %d expected rows checked", qPrintable(form), checked);
        QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + " not as expected:\n" + failures.join('\n')));
    }

    // An expected-text file whose rows give a place but no text checks nothing: it fails, as
    // an empty one does, whatever the page holds.
    void expectedRowWithoutTextFails_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::newRow("no text") << QByteArray("12.5\t30\t\n");
        QTest::newRow("blanks for text") << QByteArray("# a comment\n12.5\t30\t   \n\n");
    }
    void expectedRowWithoutTextFails() {
        QFETCH(QByteArray, rows);
        QTemporaryDir folder;
        QFile f(folder.filePath("cerere-page1.tsv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(rows);
        f.close();
        pdfwords::Page page{210, 297, {{12.5, 30, 20, 33, QStringLiteral("Cerere"), 1}}};
        int checked = 0;
        const QStringList failures = pageFailures(QDir(folder.path()), "cerere-page1.tsv", page, checked);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].endsWith(": not x TAB top TAB text"), qPrintable(failures[0]));
    }

    // A stored request's forms, with the settings of the office beside its database.
    void filledFormsOfAStoredRequest_data() {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("pages");
        QTest::newRow("request form") << 1 << 5;
        QTest::newRow("field inquiry") << 2 << 2;
    }
    void filledFormsOfAStoredRequest() {
        QFETCH(int, tip);
        QFETCH(int, pages);
        TestEnv env;
        fixture::startedUp();
        fixture::office();
        fixture::exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare) VALUES (2, 1, 1, 4)");
        env.writeSettings("Generale", "CuloareCerere", "255");
        BazaDate.reset();
        const QString pdf = env.path("filled.pdf");
        QString errors;
        QCOMPARE(runTool({env.path("Zarvel.mdb"), "2", QString::number(tip), pdf}, &errors), 0);
        QVERIFY2(!errors.contains(QLatin1String("printform:")), qPrintable(errors));
        const QList<pdfwords::Page> read = pdfwords::read(pdf);
        QCOMPARE(int(read.size()), pages);
        // The request's data in the colour of the setting (255: red), the form in black.
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {"-r", "50", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, env.path("page1")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        const QImage page1(env.path("page1.png"));
        QVERIFY(!page1.isNull());
        int red = 0;
        for (int y = 0; y < page1.height(); ++y)
            for (int x = 0; x < page1.width(); ++x) {
                const QColor c = page1.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 100 && c.blue() < 100;
            }
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
        // The settings file was only read.
        QCOMPARE(env.readSettings("Generale", "CuloareCerere"), QStringLiteral("255"));
    }

    void toolRefusesWhatItCannotDraw_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no output file") << QStringList{"0", "3"} << 2;
        QTest::newRow("kind 5") << QStringList{"0", "5", "OUT"} << 2;
        QTest::newRow("blank form with a request") << QStringList{"2", "3", "OUT"} << 2;
        QTest::newRow("filled form without one") << QStringList{"0", "1", "OUT"} << 2;
        QTest::newRow("request not stored") << QStringList{"77", "1", "OUT"} << 1;
    }
    void toolRefusesWhatItCannotDraw() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        TestEnv env(false);
        const QString pdf = env.path("out.pdf");
        QStringList all{env.path("Zarvel.mdb")};
        for (const QString& a : args) all << (a == "OUT" ? pdf : a);
        QCOMPARE(runTool(all), exitCode);
        QVERIFY(!QFile::exists(pdf));
    }
};

ZV_TEST_MAIN(TestPrintPdf)
#include "tst_printpdf.moc"
