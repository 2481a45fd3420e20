// The files the program opens, each with something else in its place: a named pipe, a folder, a
// link to a device, a link to a file outside the program folder, a file past its cap. The start,
// the main window, the working month's window, the font's download and a maintenance run on the
// network save lock run through; nothing waits on a pipe, nothing downloaded is written through
// a link, and what is refused is said by its path. And no place in the program's code opens a
// file by its path but the reviewed ones.
#include "fixtures/FileBytes.h"
#include "fixtures/HttpTestServer.h"
#include "fixtures/ReleaseKeys.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "core/FontDownload.h"
#include "core/Seams.h"
#include "core/Startup.h"
#include "core/frmUpdate.h"
#include "mainwindow/Seams.h"
#include "mainwindow/frmMain.h"
#include "maintenance/RepairRun.h"
#include "platform/Seams.h"
#include "refdata/frmChLunaAn.h"
#include "ui/Seams.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {
enum class Planted { Pipe, Folder, DeviceLink, OutsideLink, PastItsCap };

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

const QString kDb = QStringLiteral("Zarvel.mdb"), kIni = QStringLiteral("setari248.ini"),
              kVersion = QStringLiteral("version.txt"), kKey = QStringLiteral("update.pub"),
              kFont = QStringLiteral("Acte/MTCORSVA.TTF"), kSignature = QStringLiteral("Acte/MTCORSVA.TTF.sig"),
              kLock = QStringLiteral("Tichete248.lock"), kPicture = QStringLiteral("img/prim.gif"),
              kJournal = QStringLiteral("Zarvel.mdb-journal"), kSaveLock = QStringLiteral("snet.txt"),
              kCalendar = QStringLiteral("img/calendar.gif");
}  // namespace

// The places in the program's code that open a file by its path, read from the code itself.
namespace openings {

// The code without its comments, the insides of its string and character literals and its
// #include lines, each line where it was.
QString codeOnly(const QString& source) {
    QString out;
    out.reserve(source.size());
    enum { Code, LineComment, BlockComment, Text, Character } state = Code;
    qsizetype lineStart = 0;
    QString rawEnd;  // what ends the raw string literal being read
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i), next = i + 1 < source.size() ? source.at(i + 1) : QChar();
        if (c == u'\n') {
            if (state == LineComment) state = Code;
            out += c;
            lineStart = i + 1;
            continue;
        }
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/') {
                state = LineComment;
            } else if (c == u'/' && next == u'*') {
                state = BlockComment;
                ++i;
            } else if (c == u'#' && source.mid(lineStart, i - lineStart).trimmed().isEmpty()
                       && source.mid(i + 1).trimmed().startsWith(u"include")) {
                state = LineComment;
            } else if (c == u'"' && i > 0 && source.at(i - 1) == u'R') {
                const qsizetype open = source.indexOf(u'(', i);
                rawEnd = u')' + source.mid(i + 1, open - i - 1) + u'"';
                out += c;
                state = Text;
                i = open;
            } else if (c == u'"' || (c == u'\'' && !(i > 0 && source.at(i - 1).isDigit()))) {  // not 1'000
                state = c == u'"' ? Text : Character;
                rawEnd.clear();
                out += c;
            } else {
                out += c;
            }
            break;
        case LineComment:
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                state = Code;
                out += u' ';
                ++i;
            }
            break;
        case Text:
        case Character:
            if (!rawEnd.isEmpty()) {
                if (source.mid(i, rawEnd.size()) == rawEnd) {
                    out += u'"';
                    i += rawEnd.size() - 1;
                    state = Code;
                }
            } else if (c == u'\\') {
                ++i;
            } else if (c == (state == Text ? u'"' : u'\'')) {
                out += c;
                state = Code;
            }
            break;
        }
    }
    return out;
}

// The arguments between the bracket at `open` and its match, split at their top-level commas.
QStringList arguments(const QString& code, qsizetype open) {
    QStringList args{QString()};
    int depth = 0;
    for (qsizetype i = open + 1; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'(' || c == u'[' || c == u'{') ++depth;
        if (c == u')' || c == u']' || c == u'}') {
            if (depth-- == 0) break;
        }
        if (c == u',' && depth == 0) args << QString();
        else args.last() += c;
    }
    if (args.size() == 1 && args.first().trimmed().isEmpty()) return {};
    return args;
}

// "Type name" or "const Type& name": the parameters of a function declared, not a value.
bool parameterList(const QStringList& args) {
    static const QRegularExpression parameter(QStringLiteral(R"(^\s*(const\s+)?[\w:<>]+\s*[&*]*\s+[&*]*\w+\s*(=.*)?$)"));
    return !args.isEmpty() && parameter.match(args.first()).hasMatch();
}

// The word before `at`, past blanks: a type or a keyword before a name.
QString wordBefore(const QString& code, qsizetype at) {
    qsizetype end = at;
    while (end > 0 && code.at(end - 1).isSpace()) --end;
    if (end > 0 && code.at(end - 1) == u'>') return QStringLiteral(">");
    qsizetype begin = end;
    while (begin > 0 && (code.at(begin - 1).isLetterOrNumber() || code.at(begin - 1) == u'_')) --begin;
    return code.mid(begin, end - begin);
}

enum class Kind {
    Any,          // every mention opens by a path
    WithValue,    // a value made from arguments (not a declaration's parameters)
    OneValue,     // a value made from one argument, or from a text
    Called,       // a call of a free function, not the declaration of a member of that name
};

struct Opener {
    const char* pattern;
    Kind kind;
};

// How code opens a file by its path. The scan reads text, not types: a path converted to a
// picture without being named (a QString given where a QPixmap is taken) is not seen.
const Opener kOpeners[] = {
    {R"(\b(QSaveFile|QTemporaryFile|QLockFile|QSettings|QImageReader|QImageWriter|QMovie|QPdfWriter)\b)", Kind::Any},
    {R"(\b(std\s*::\s*)?(basic_)?[io]?fstream\b|\bbasic_filebuf\b)", Kind::Any},
    {R"(\b(setFileName|setOutputFileName|setStandard(Input|Output|Error)File|addApplicationFont)\s*\()", Kind::Any},
    {R"(\bQFile\s*::\s*(copy|resize)\b|(\.|->)\s*copy\s*\()", Kind::Any},
    {R"((\.|->)\s*(load|save)\s*\(\s*[^\s)])", Kind::Any},
    {R"(\bQFile\b\s*(\w+\s*)?[({]|<\s*QFile\s*>\s*\()", Kind::WithValue},
    {R"(\b(QPixmap|QImage|QIcon|QBitmap)\b\s*(\w+\s*)?[({])", Kind::OneValue},
    // A system call by its name alone, from the global namespace or from std.
    {R"((?<![\w.>:])(::\s*)?(std\s*::\s*)?)"
     R"(\b(open|open64|openat|openat64|creat|creat64|fopen|fopen64|freopen|freopen64|sqlite3_open\w*)\s*\()",
     Kind::Called},
};

struct Place {
    QString file;  // under src/
    int line;
    QString text;  // the line, trimmed
};

// Every place of `file` (its path under src/) that opens a file by its path.
QList<Place> in(const QString& file, const QString& source) {
    const QString code = codeOnly(source);
    const QStringList lines = source.split(u'\n');
    QList<Place> places;
    for (const Opener& o : kOpeners) {
        QRegularExpressionMatchIterator it = QRegularExpression(QLatin1String(o.pattern)).globalMatch(code);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype end = m.capturedEnd() - 1;
            const QStringList args = code.at(end) == u'(' || code.at(end) == u'{' ? arguments(code, end) : QStringList();
            bool opens = true;
            switch (o.kind) {
            case Kind::Any: break;
            case Kind::WithValue: opens = !args.isEmpty() && !parameterList(args); break;
            case Kind::OneValue:
                opens = !parameterList(args)
                        && (args.size() == 1 || std::any_of(args.cbegin(), args.cend(), [](const QString& a) {
                                return a.contains(u'"');
                            }));
                break;
            case Kind::Called: {
                // After a type (a word or a template's ">") the name is declared, not called.
                static const QStringList keywords{"return", "co_return", "else", "throw", "case", "do"};
                const QString before = wordBefore(code, m.capturedStart());
                opens = before.isEmpty() || keywords.contains(before);
                break;
            }
            }
            if (!opens) continue;
            const int line = int(code.left(m.capturedStart()).count(u'\n'));
            places << Place{file, line + 1, lines.value(line).trimmed()};
        }
    }
    return places;
}

}  // namespace openings

Q_DECLARE_METATYPE(Planted)

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void somethingElseInPlace_data();
    void somethingElseInPlace();
    void openingsFound_data();
    void openingsFound();
    void everyOpeningByPathReviewed();
};

void TestProgramFiles::somethingElseInPlace_data() {
    QTest::addColumn<QString>("file");  // in the program folder
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<bool>("reaches");   // the main window
    QTest::addColumn<bool>("said");      // a message names the file
    QTest::addColumn<bool>("installs");  // the font, for the user
    QTest::addColumn<QString>("says");   // what the message naming the file says of it; "": not looked at

    const struct {
        Planted planted;
        const char* name;
    } kinds[] = {{Planted::Pipe, "a named pipe"},
                 {Planted::Folder, "a folder"},
                 {Planted::DeviceLink, "a link to a device"},
                 {Planted::OutsideLink, "a link to a file outside"},
                 {Planted::PastItsCap, "past its cap"}};
    for (const QString& file : {kDb, kJournal, kIni, kVersion, kKey, kFont, kSignature, kLock, kPicture, kCalendar,
                                kSaveLock}) {
        for (const auto& k : kinds) {
            // The files read whole: a settings file and a lock file are a few KB.
            if (k.planted == Planted::PastItsCap && file != kIni && file != kLock) continue;
            const bool outside = k.planted == Planted::OutsideLink;
            // The database and the settings file may be links an office set up; what the program
            // only reads may be reached through a link too; the lock never is.
            bool said = !outside || file == kLock;
            // Without the database there is no main window, without the settings no server, and
            // without the key nothing checks.
            bool installs = true;
            if (file == kDb || file == kIni || file == kKey) installs = outside;
            // The font and its signature are the download's own: what is in their place is
            // replaced, and only what cannot be read or replaced is said.
            if (file == kFont) said = !outside;
            if (file == kSignature) said = k.planted == Planted::Folder;
            if (file == kFont || file == kSignature) installs = k.planted != Planted::Folder;
            // The picture of "Date primarie", shown at the start on an empty database, and the
            // calendar of the working month's window: anything but a picture in a regular file is
            // a missing one, and nothing is said of it.
            if (file == kPicture || file == kCalendar) said = false;
            // The database's journal is looked at as the database is, before it is opened, and
            // never through a link: SQLite would write the journal where the link leads.
            bool reaches = file != kDb || outside;
            QString says;
            if (file == kJournal) {
                reaches = installs = false;
                said = true;
                says = "nu este un fisier obisnuit";
            }
            // The save lock is never reached through a link; what is at fault is said as the
            // maintenance run says it, and nothing is repaired.
            if (file == kSaveLock) {
                said = true;
                says = "nu poate fi folosit: nu este un fisier obisnuit. Salvarea nu este posibila.";
            }
            if (file == kIni && k.planted == Planted::PastItsCap) says = "are peste 16 MB";
            QTest::newRow(qPrintable(file + ", " + k.name)) << file << k.planted << reaches << said << installs << says;
        }
    }
}

void TestProgramFiles::somethingElseInPlace() {
    QFETCH(QString, file);
    QFETCH(Planted, planted);
    QFETCH(bool, reaches);
    QFETCH(bool, said);
    QFETCH(bool, installs);
    QFETCH(QString, says);

    TestEnv env(false);
    const auto lock = appenv::testing::useSingleInstanceLock(env.path(kLock));
    const auto fontCheck = mainwindow::testing::useFontCheck([](const QString&) { return true; });
    QTemporaryDir userFonts, elsewhere;
    const auto fonts = core::testing::useUserFontFolder(userFonts.path());
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    const QByteArray fontBytes = readAll("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf");
    QVERIFY(!fontBytes.isEmpty());
    HttpTestServer server;
    server.serve("/update-morvik/Tichete248/version.txt", {200, readAll(env.path("version.txt"))});
    server.serve("/update-morvik/MTCORSVA.TTF", {200, fontBytes});
    server.serve("/update-morvik/MTCORSVA.TTF.sig", {200, keys.signFont(fontBytes)});
    env.writeSettings("Generale", "ServerActualizare", server.address());
    QVERIFY(QDir().mkpath(env.path("Acte")));
    QVERIFY(QDir().mkpath(env.path("img")));

    // What is planted in the file's place; a file that is there goes outside, where a link
    // finds it.
    const QString path = env.path(file), outside = elsewhere.filePath("outside");
    if (QFile::exists(path)) {
        QVERIFY(QFile::rename(path, outside));
    } else {
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("outside\n");
    }
    const QByteArray outsideBefore = readAll(outside);
    const QByteArray name = QFile::encodeName(path);
    switch (planted) {
    case Planted::Pipe: QCOMPARE(::mkfifo(name.constData(), 0600), 0); break;
    case Planted::Folder: QVERIFY(QDir().mkdir(path)); break;
    case Planted::DeviceLink: QCOMPARE(::symlink("/dev/zero", name.constData()), 0); break;
    case Planted::OutsideLink: QCOMPARE(::symlink(QFile::encodeName(outside).constData(), name.constData()), 0); break;
    case Planted::PastItsCap: {
        // What was there, then 32 MB of nothing (a hole, on disk).
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(outsideBefore), outsideBefore.size());
        QVERIFY(f.resize(32 << 20));
        break;
    }
    }

    ui::testing::onModal("frmUpdate", [](QDialog* d) {
        static_cast<frmUpdate*>(d)->Timer_Timer();
        return 0;
    });
    bool calendarShown = false, calendarMissing = false;
    ui::testing::onModal("frmChLunaAn", [&](QDialog* d) {
        calendarShown = true;
        calendarMissing = static_cast<frmChLunaAn*>(d)->imgInfo->pixmap().isNull();
        return 0;
    });
    bool shown = false, repaired = false;
    try {
        Main({}, [&] {
            frmMain w;
            w.show();
            shown = true;
            DownloadFont();
            if (file == kCalendar) w.mnuSetLunaCurenta->trigger();
            if (file == kSaveLock) {
                ReteaSetat = 1;
                maintenance::RunRepair([&] { repaired = true; });
            }
        });
    } catch (const appenv::ProgramEnded&) {
    }
    QCOMPARE(shown, reaches);
    if (file == kCalendar) {
        QVERIFY(calendarShown);
        QVERIFY(calendarMissing);
    }
    if (file == kSaveLock) QVERIFY(!repaired);
    const QStringList texts = ui::testing::shownTexts();
    const bool named = std::any_of(texts.cbegin(), texts.cend(),
                                   [&](const QString& t) { return t.contains(QDir::toNativeSeparators(path)); });
    QVERIFY2(named == said, qPrintable(texts.join("\n")));
    if (!says.isEmpty())
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(),
                             [&](const QString& t) { return t.contains(QDir::toNativeSeparators(path)) && t.contains(says); }),
                 qPrintable(texts.join("\n")));
    QCOMPARE(readAll(userFonts.filePath("MTCORSVA.TTF")) == fontBytes, installs);

    // Nothing was written through a link: what is outside is as it was, but where the office
    // links its settings file or database on purpose.
    if (file == kDb || file == kIni) {
        QVERIFY(planted != Planted::OutsideLink || isLink(path));
    } else {
        QCOMPARE(readAll(outside), outsideBefore);
    }
    // The download's own files, written, are files of their own in the folder.
    if (installs && (file == kFont || file == kSignature)) {
        QVERIFY(!isLink(path));
        QCOMPARE(readAll(env.path("Acte/MTCORSVA.TTF")), fontBytes);
    }
}

// What the scan below takes for an opening by path, and what it does not.
void TestProgramFiles::openingsFound_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("found");
    QTest::newRow("a QFile on a path") << "QFile f(path);\nQFile g{dir + \"/x\"};" << 2;
    QTest::newRow("a QFile made elsewhere") << "auto f = std::make_unique<QFile>(\n    path);" << 1;
    QTest::newRow("a QFile given a name later") << "QFile f;\nf.setFileName(path);" << 1;
    QTest::newRow("a QFile for the one reader") << "QFile f;\nQFile& file();\nbool flush(QFile& f);\nQFileInfo(p).isFile();"
                                                << 0;
    QTest::newRow("a copy") << "QFile::copy(a, b);\nin.copy(b);" << 2;
    QTest::newRow("classes that open by path") << "QSaveFile f(p);\nQLockFile l(p);\nstd::ifstream in(p);" << 3;
    QTest::newRow("pictures of a path") << "QPixmap p(file);\nlabel->setPixmap(QPixmap(f));\n"
                                           "QImage i(f, \"GIF\");\nlogo.load(f);" << 4;
    QTest::newRow("pictures drawn in memory") << "QPixmap pm(12, 12);\nQImage(size, QImage::Format_RGB32);\n"
                                                 "QImage::fromData(b);\nQImage picture(const QString& path);" << 0;
    QTest::newRow("system calls") << "int fd = ::open(p, O_RDONLY);\nFILE* f = fopen(p, \"r\");\nreturn open(p, 0);\n"
                                     "sqlite3_open_v2(p, &db, flags, nullptr);" << 4;
    QTest::newRow("system calls named by their namespace")
        << "FILE* f = std::fopen(p, \"r\");\nif (!::open(p, O_RDONLY)) {}\nauto g = ::std::fopen(p, \"r\");\n"
           "std :: freopen(p, \"r\", stdin);\nint h = (::openat(dir, p, 0));" << 5;
    QTest::newRow("members named open") << "static Workbook open(const QString& path);\n"
                                           "std::unique_ptr<Db> open(const QString& p);\n"
                                           "Database::open(p);\nfile.open(fd, mode);\nw->open();" << 0;
    QTest::newRow("words in comments and texts") << "// QFile f(path);\n/* QSaveFile\n fopen(p) */\n"
                                                    "s = \"QFile f(path)\";\nr = R\"x(QLockFile l(p))x\";\n" << 0;
    QTest::newRow("an include") << "#include <QSaveFile>\n#include <fstream>" << 0;
}

void TestProgramFiles::openingsFound() {
    QFETCH(QString, code);
    QFETCH(int, found);
    const QList<openings::Place> places = openings::in("x.cpp", code);
    QStringList lines;
    for (const openings::Place& p : places) lines << QString::number(p.line) + ": " + p.text;
    QVERIFY2(places.size() == found, qPrintable(lines.join('\n')));
}

// Every place outside platform/ that opens a file by its path is one reviewed here, with the
// reason it need not go through the one reader or the one writer; and each reviewed place is
// still there.
void TestProgramFiles::everyOpeningByPathReviewed() {
    const struct {
        const char* file;  // under src/
        const char* code;  // in the line that opens
        const char* reason;
    } reviewed[] = {
        {"db/Db.cpp", "sqlite3_open_v2(path.toUtf8().constData(), &h,",
         "the database, opened by SQLite (looked at as a regular file first); it may be a link an office set up"},
        {"db/Db.cpp", "sqlite3_open_v2(path.toUtf8().constData(), &to,",
         "the first-run copy, written by SQLite into the part made for it just before"},
        {"core/Startup.cpp", "std::optional<QTemporaryFile> part",
         "the first-run copy's part: a new file of its own name, made exclusively (never through a link), "
         "given its name without replacing anything"},
        {"core/Startup.cpp", "O_RDONLY | O_NOFOLLOW | O_NONBLOCK",
         "a first-run copy's part that may be left behind: opened without following a link or waiting, and not "
         "read, only to take its lock before it is removed"},
        {"core/Startup.cpp", "O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW",
         "the name of a part whose journal was left alone: made anew, exclusively, never through a link, so no "
         "start makes a part of that name while the journal goes; removed with it"},
        {"office/OfficeProcess.cpp", "O_DIRECTORY | O_NOFOLLOW",
         "the office profiles' folders: opened as folders, never through a link, and worked on through them"},
        {"office/OfficeProcess.cpp", "O_CREAT | O_EXCL | O_NOFOLLOW",
         "a profile's settings: made anew in the profile's folder, exclusively, never through a link"},
        {"office/OfficeProcess.cpp", "::open(\"/dev/null\"",
         "the office's standard streams go nowhere"},
        {"printform/PrinterSurface.cpp", "setOutputFileName(",
         "a form as a PDF, for the check tool and the tests; the program prints only to a printer"},
    };
    const QDir src(QStringLiteral(ZV_DATA_DIR "/../src"));
    QVERIFY(src.exists("platform/RegularFile.cpp"));
    QStringList unreviewed;
    QList<bool> seen(std::size(reviewed));
    int files = 0;
    QDirIterator it(src.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next(), file = src.relativeFilePath(path);
        if (file.startsWith("platform/")) continue;
        ++files;
        for (const openings::Place& p : openings::in(file, QString::fromUtf8(readAll(path)))) {
            const auto r = std::find_if(std::begin(reviewed), std::end(reviewed), [&](const auto& r) {
                return p.file == QLatin1String(r.file) && p.text.contains(QLatin1String(r.code));
            });
            if (r == std::end(reviewed)) unreviewed << QStringLiteral("%1:%2: %3").arg(p.file).arg(p.line).arg(p.text);
            else seen[r - std::begin(reviewed)] = true;
        }
    }
    QVERIFY(files > 100);
    if (!unreviewed.isEmpty()) qWarning().noquote() << "not reviewed:\n" + unreviewed.join('\n');
    QVERIFY(unreviewed.isEmpty());
    for (qsizetype i = 0; i < seen.size(); ++i)
        QVERIFY2(seen[i], qPrintable(QStringLiteral("no longer in %1: %2").arg(reviewed[i].file, reviewed[i].code)));
}

ZV_TEST_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
