// The template engine: split, placeholders, escaping of values, document assembly, writing
// beside a document still open, and the word processor chosen by AppWord.
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "documents/Sablon.h"
#include "documents/Seams.h"
#include "documents/WordOpener.h"
#include "FakePrograms.h"
#include "platform/Error.h"
#include "platform/LockFile.h"
#include "platform/Seams.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kHeader = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Times;}}{\\*\\pnseclvl9{\\pntxta )}}";

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray login() {
    const passwd* pw = ::getpwuid(::getuid());
    return pw ? QByteArray(pw->pw_name) : QByteArray();
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestSablon : public QObject {
    Q_OBJECT

private slots:
    // Whatever follows the closing "}" (CR LF, LF, nothing, blank lines), the body stops
    // before it and the document ends with exactly one "}".
    void split_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("CR LF") << QByteArray("}\r\n");
        QTest::newRow("LF") << QByteArray("}\n");
        QTest::newRow("brace alone") << QByteArray("}");
        QTest::newRow("blank lines") << QByteArray("}\r\n\r\n  ");
    }
    void split() {
        QFETCH(QByteArray, tail);
        TestEnv env(false);
        const QByteArray body = "\\pard Dispozitie nr #Nr#\\par\r\n\\pard\\qc Primar\\par\n";
        writeBytes(SablonPath("t.rtf"), kHeader + body + tail);
        QString b, h;
        QVERIFY(LoadSablon(SablonPath("t.rtf"), b, h));
        QCOMPARE(h.toLatin1(), kHeader);
        QCOMPARE(b.toLatin1(), body);
        QVERIFY(SingleDocument(h, b).endsWith("\\par\n}"));
    }

    void splitAtTheLastMarker() {
        TestEnv env(false);
        writeBytes(SablonPath("t.rtf"), kHeader + "{\\*\\pnseclvl8{\\pntxta )}}corp}\r\n");
        QString b, h;
        QVERIFY(LoadSablon(SablonPath("t.rtf"), b, h));
        QVERIFY(h.endsWith("\\pnseclvl8{\\pntxta )}}"));
        QVERIFY(h.contains("pnseclvl9"));
        QCOMPARE(b, QStringLiteral("corp"));
    }

    void loadFailures() {
        TestEnv env(false);
        QString b = "x", h = "y";
        QVERIFY(!LoadSablon(SablonPath("lipsa.rtf"), b, h));
        writeBytes(SablonPath("fara.rtf"), "{\\rtf1 text}\r\n");
        QVERIFY(!LoadSablon(SablonPath("fara.rtf"), b, h));
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList({"Fisierul " + env.dir() + "/acte/lipsa.rtf nu exita",
                              "Fisierul sablon are format gresit. Sunati la tel: 0700-000000"}));
        // No closing brace after the marker: the body cannot be formed.
        writeBytes(SablonPath("taiat.rtf"), kHeader + "corp fara acolada\r\n");
        try {
            LoadSablon(SablonPath("taiat.rtf"), b, h);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 5);
        }
        // A named pipe in a template's place: refused by its path, not waited on.
        const QString pipe = SablonPath("teava.rtf");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        try {
            LoadSablon(pipe, b, h);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 75);
            QVERIFY2(e.description().contains(pipe + ": nu este un fisier obisnuit"), qPrintable(e.description()));
        }
        // A template far larger than any (a sparse file): refused by its path, never read whole.
        const QString mare = SablonPath("mare.rtf");
        writeBytes(mare, kHeader + "corp}\r\n");
        QVERIFY(QFile::resize(mare, qint64(1) << 30));
        try {
            LoadSablon(mare, b, h);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 75);
            QVERIFY2(e.description().contains(mare + ": are peste"), qPrintable(e.description()));
        }
    }

    void replaceEveryOccurrenceExactly() {
        QString body = "#Nume# si #Nume#, #nume#; #Nume#. #cnp# #CNP# #Cnp#";
        rtf::Replace(body, "#Nume#", "#Nume# Pop");   // the inserted text is not searched again
        rtf::Replace(body, "#cnp#", "123", Qt::CaseInsensitive);
        QCOMPARE(body, QStringLiteral("#Nume# Pop si #Nume# Pop, #nume#; #Nume# Pop. 123 123 123"));
    }

    // Values never change the document's RTF: braces and backslashes are escaped, letters
    // outside ASCII become code-page or Unicode escapes; the lines of a list are joined by
    // "\par " only.
    void escaping_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rtf");
        QTest::newRow("braces, backslash") << "A{b}\\par c" << "A\\{b\\}\\\\par c";
        QTest::newRow("cp1250 letters") << QString::fromUtf8("Ştefan Ţepeş ăâî") << "\\'aatefan \\'deepe\\'ba \\'e3\\'e2\\'ee";
        QTest::newRow("comma-below letters") << QString::fromUtf8("Știrbu Țuț") << "\\u536?tirbu \\u538?u\\u539?";
        QTest::newRow("line break, tab") << "a\r\nb\nc\td" << "a\\line b\\line c\\tab d";
    }
    void escaping() {
        QFETCH(QString, value);
        QFETCH(QString, rtf);
        QString body = "[#v#]";
        rtf::Replace(body, "#v#", value);
        QCOMPARE(body, "[" + rtf + "]");
    }

    void linesJoinedByPar() {
        QString body = "#L#|#E#|#U#";
        rtf::ReplaceLines(body, "#L#", {"Pop {Ana}", "Pop Ion"});
        rtf::ReplaceLines(body, "#E#", {});
        rtf::ReplaceLines(body, "#U#", {"unu"});
        QCOMPARE(body, QStringLiteral("Pop \\{Ana\\}\\par Pop Ion||unu"));
    }

    void batchJoins() {
        QCOMPARE(BatchDocument("H", {"b1"}), QStringLiteral("Hb1}"));
        QCOMPARE(BatchDocument("H", {"b1", "b2", "b3"}), QStringLiteral("Hb1\\pageb2\\pageb3}"));
    }

    // Bytes of the template come back unchanged, escapes stay ASCII.
    void writeKeepsBytes() {
        TestEnv env(false);
        const QByteArray tpl = kHeader + "Primaria \xe3\xba #v#}\r\n";
        writeBytes(SablonPath("t.rtf"), tpl);
        QString b, h;
        QVERIFY(LoadSablon(SablonPath("t.rtf"), b, h));
        rtf::Replace(b, "#v#", QString::fromUtf8("Ţ"));
        WriteDocument(DocumentPath("Disp.rtf"), SingleDocument(h, b));
        QCOMPARE(readBytes(env.path("Disp.rtf")), kHeader + "Primaria \xe3\xba \\'de}");
    }

    void stillOpenIsError70() {
        TestEnv env(false);
        WriteDocument(DocumentPath("Disp.rtf"), "vechi");
        writeBytes(env.path(".~lock.Disp.rtf#"), ",user,host,14.12.2026 10:00,file:///;");
        QVERIFY(IsStillOpen(DocumentPath("Disp.rtf")));
        try {
            WriteDocument(DocumentPath("Disp.rtf"), "nou");
            QFAIL("written");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 70);
            ReportDocumentError(std::current_exception(), "Inchideti dispozitia deschisa anterior!");
        }
        QCOMPARE(readBytes(env.path("Disp.rtf")), QByteArray("vechi"));
        // The lock names another login: the message says who holds the document, and since when.
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Inchideti dispozitia deschisa anterior! (deschis de user pe host la 14.12.2026 10:00)"});
    }

    // A document that cannot be written is said by its path, with the number and the
    // description the clerk knows; the one written before stays, and no part is left.
    void notWrittenIsSaidByItsPath_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder at the document") << "folder" << "Is a directory";
        QTest::newRow("a full disk") << "full" << "File too large";
    }
    void notWrittenIsSaidByItsPath() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        TestEnv env(false);
        const QString doc = DocumentPath("Disp.rtf");
        if (what == "folder") QVERIFY(QDir().mkdir(doc));
        else WriteDocument(doc, "vechi");
        {
            // The disk holds no more than 16 KB of the file (the write fails as on a full disk).
            rlimit before{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
            rlimit limited = before;
            limited.rlim_cur = 16 * 1024;
            if (what == "full") QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
            const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &before); });
            try {
                WriteDocument(doc, QString(64 * 1024, QLatin1Char('x')));
                QFAIL("written");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 75);
                ReportDocumentError(std::current_exception(), "Inchideti dispozitia deschisa anterior!");
            }
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{"75 Path/File access error: " + doc + ": " + reason});
        if (what == "folder") QVERIFY(QFileInfo(doc).isDir());
        else QCOMPARE(readBytes(doc), QByteArray("vechi"));
        QVERIFY(!QFileInfo::exists(doc + ".part"));
    }

    void openerByAppWord_data() {
        QTest::addColumn<int>("appWord");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("program");      // empty: nothing started
        QTest::addColumn<bool>("urlArgument");
        QTest::addColumn<QString>("message");
        const QStringList all{"xdg-open", "soffice", "wps"};
        const QStringList noWps{"xdg-open", "soffice"};
        const QString fail = "Setati corect din Optiuni, aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer\r\n429 ";
        QTest::newRow("0 nothing") << 0 << all << "" << false << "";
        QTest::newRow("1 Word: desktop default") << 1 << all << "/usr/bin/xdg-open" << false << "";
        QTest::newRow("2 Writer") << 2 << all << "/usr/bin/soffice" << true << "";
        QTest::newRow("3 WordPad: desktop default") << 3 << all << "/usr/bin/xdg-open" << false << "";
        QTest::newRow("4 WPS") << 4 << all << "/usr/bin/wps" << false << "";
        QTest::newRow("5 WPS") << 5 << all << "/usr/bin/wps" << false << "";
        QTest::newRow("4 WPS missing") << 4 << noWps << "" << false
                                       << fail + "WPS Office (Kingsoft Writer) nu este instalat (programul wps nu a fost gasit)";
        QTest::newRow("2 Writer missing") << 2 << QStringList{"xdg-open"} << "" << false
                                          << fail + "LibreOffice Writer nu este instalat (programul soffice nu a fost gasit)";
        QTest::newRow("1 no desktop opener: Writer") << 1 << QStringList{"soffice"} << "/usr/bin/soffice" << true << "";
        QTest::newRow("3 no desktop opener: Writer") << 3 << QStringList{"soffice", "wps"} << "/usr/bin/soffice" << true << "";
        QTest::newRow("1 neither") << 1 << QStringList{"wps"} << "" << false
                                   << fail + "Programul implicit pentru RTF nu este instalat (programul xdg-open nu a "
                                             "fost gasit); LibreOffice Writer nu este instalat (programul soffice nu a fost gasit)";
        QTest::newRow("6 nothing") << 6 << all << "" << false << "";
    }
    void openerByAppWord() {
        QFETCH(int, appWord);
        QFETCH(QStringList, installed);
        QFETCH(QString, program);
        QFETCH(bool, urlArgument);
        QFETCH(QString, message);
        TestEnv env(false);
        AppWord = uint8_t(appWord);
        QList<WordOpener::Launch> launched;
        auto opener = documents::testing::useWordOpenerDouble(&launched, installed);
        const QString doc = env.path("Dispoziţie 1.rtf");
        OpenRtf(doc);
        if (program.isEmpty()) {
            QVERIFY(launched.isEmpty());
        } else {
            QCOMPARE(launched.size(), 1);
            QCOMPARE(launched[0].program, program);
            const QStringList expected = urlArgument
                ? QStringList{"--writer", QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded)}
                : QStringList{doc};
            QCOMPARE(launched[0].arguments, expected);
        }
        QCOMPARE(ui::testing::shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // An opener that fails: AppWord 1 and 3 go on to Writer; what fails last is said with every
    // reason, and the document stays written.
    void openerFails_data() {
        QTest::addColumn<int>("appWord");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<QString>("message");
        const QString fail = "Setati corect din Optiuni, aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer\r\n429 ";
        QTest::newRow("1 desktop fails, Writer opens") << 1 << QStringList{"xdg-open"} << QStringList{"xdg-open", "soffice"} << "";
        QTest::newRow("1 both fail") << 1 << QStringList{"xdg-open", "soffice"} << QStringList{"xdg-open", "soffice"}
                                     << fail + "fails xdg-open\nfails soffice";
        QTest::newRow("2 Writer fails") << 2 << QStringList{"soffice"} << QStringList{"soffice"} << fail + "fails soffice";
        QTest::newRow("4 WPS fails") << 4 << QStringList{"wps"} << QStringList{"wps"} << fail + "fails wps";
    }
    void openerFails() {
        QFETCH(int, appWord);
        QFETCH(QStringList, failing);
        QFETCH(QStringList, tried);
        QFETCH(QString, message);
        TestEnv env(false);
        AppWord = uint8_t(appWord);
        QHash<QString, QString> reasons;
        for (const QString& p : failing) reasons.insert(p, "fails " + p);
        QList<WordOpener::Launch> launched;
        auto opener = documents::testing::useWordOpenerDouble(&launched, {"xdg-open", "soffice", "wps"}, reasons);
        OpenRtf(env.path("Disp.rtf"));
        QStringList programs;
        for (const auto& l : launched) programs << QFileInfo(l.program).fileName();
        QCOMPARE(programs, tried);
        QCOMPARE(ui::testing::shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The real opener against stand-ins for xdg-open and soffice: the desktop has no program
    // for RTF, Writer ends at once with its error or takes the document.
    void realOpener_data() {
        QTest::addColumn<int>("appWord");
        QTest::addColumn<bool>("writerFails");
        QTest::addColumn<QString>("message");  // %1: the document's path
        const QString fail = "Setati corect din Optiuni, aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer\r\n429 ";
        const QString noMethod = "xdg-open s-a oprit cu codul 3: xdg-open: no method available for opening '%1'";
        const QString writer = "soffice s-a oprit cu codul 1: Unspecified Application Error";
        QTest::newRow("1 falls back to Writer") << 1 << false << "";
        QTest::newRow("1 Writer fails too") << 1 << true << fail + noMethod + "\n" + writer;
        QTest::newRow("2 Writer fails") << 2 << true << fail + writer;
    }
    void realOpener() {
        QFETCH(int, appWord);
        QFETCH(bool, writerFails);
        QFETCH(QString, message);
        TestEnv env(false);
        FakePrograms fake;
        fake.add("xdg-open", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3");
        const QString args = fake.path("soffice.args");
        fake.add("soffice", writerFails ? QByteArray("echo 'Unspecified Application Error' >&2\nexit 1")
                                        : "printf '%s\\n' \"$@\" > '" + args.toUtf8() + "'");
        AppWord = uint8_t(appWord);
        const QString doc = DocumentPath("Disp.rtf");
        WriteDocument(doc, "{\\rtf1 text}");
        OpenRtf(doc);
        QCOMPARE(ui::testing::shownTexts(), message.isEmpty() ? QStringList() : QStringList{message.arg(doc)});
        QCOMPARE(readBytes(doc), QByteArray("{\\rtf1 text}"));
        if (!writerFails) {
            QFile f(args);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts),
                     QStringList({"--writer", QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded)}));
        }
    }

    // A lock file left by an office of this computer that has ended no longer blocks the
    // document, though another office of this login runs; one while an office of this login has
    // the document open still does.
    void staleLockIsRemoved_data() {
        QTest::addColumn<bool>("hasItOpen");
        QTest::newRow("an office runs without it") << false;
        QTest::newRow("an office has it open") << true;
    }
    void staleLockIsRemoved() {
        QFETCH(bool, hasItOpen);
        TestEnv env(false);
        QTemporaryDir proc;
        WriteDocument(DocumentPath("Disp.rtf"), "vechi");
        writeBytes(proc.filePath("4242/comm"), "soffice.bin\n");
        writeBytes(proc.filePath("4242/status"), "Name:\tsoffice.bin\nUid:\t" + QByteArray::number(::getuid()) +
                                                     "\t0\t0\t0\n");
        QVERIFY(QDir().mkpath(proc.filePath("4242/fd")));
        QVERIFY(QFile::link(hasItOpen ? QFileInfo(DocumentPath("Disp.rtf")).canonicalFilePath() : "/dev/null",
                            proc.filePath("4242/fd/3")));
        auto procDir = lockfile::testing::useProcDir(proc.path());
        const QString lock = env.path(".~lock.Disp.rtf#");
        writeBytes(lock, "," + login() + "," + QSysInfo::machineHostName().toUtf8() + ",14.12.2026 10:00,file:///home/u;");
        try {
            WriteDocument(DocumentPath("Disp.rtf"), "nou");
            QVERIFY(!hasItOpen);
        } catch (const AppError& e) {
            QVERIFY(hasItOpen);
            QCOMPARE(e.number(), 70);
        }
        QCOMPARE(readBytes(env.path("Disp.rtf")), QByteArray(hasItOpen ? "vechi" : "nou"));
        QCOMPARE(QFile::exists(lock), hasItOpen);
    }

    void directOpening() {
        TestEnv env(false);
        QList<WordOpener::Launch> launched;
        auto opener = documents::testing::useWordOpenerDouble(&launched);
        AppWord = 3;
        OpenRtfDirect("Disp.rtf", KingsoftWriters::Open);
        QCOMPARE(ui::testing::shownTexts(), QStringList{"Aceasta varianta nu e finalizata!"});
        QVERIFY(launched.isEmpty());
        AppWord = 2;
        OpenRtfDirect("Disp.rtf", KingsoftWriters::Open);
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched[0].arguments.last(), QUrl::fromLocalFile(env.path("Disp.rtf")).toString());
        ui::testing::clearShown();
        AppWord = 4;
        OpenRtfDirect("Disp.rtf", KingsoftWriters::Open);
        QVERIFY(ui::testing::shownTexts().value(0).startsWith(
            "Setati corect aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer\r\n429 "));
    }
};

ZV_TEST_MAIN(TestSablon)
#include "tst_sablon.moc"
