// The office layer against a real headless LibreOffice and the converted report templates.
#include "fixtures/TestMain.h"
#include "FakePrograms.h"
#include "platform/LockFile.h"
#include "platform/Seams.h"
#include "office/Office.h"
#include "office/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <optional>
#include <csignal>
#include <thread>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

bool processGone(long pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }
bool groupGone(long pid) { return pid > 0 && ::kill(-pid_t(pid), 0) != 0 && errno == ESRCH; }

// Kills our office and waits until it has ended, leaving it to the office layer to reap.
void killAndWait(long pid) {
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    siginfo_t info{};
    QCOMPARE(::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
}

// Points the temporary folder (and so the profiles' folder) at `dir` while it lives.
struct UseTmp {
    QByteArray old = qgetenv("TMPDIR");
    explicit UseTmp(const QString& dir) { qputenv("TMPDIR", QFile::encodeName(dir)); }
    ~UseTmp() {
        office::stop();
        if (old.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old);
    }
};

// What the message adds for a lock file that cannot be read.
QString unreadable(const QString& lock) {
    return "\r\nFisierul de blocare " + lock + " nu poate fi citit; stergeti-l daca documentul nu mai este deschis.";
}

// A fresh copy of a converted template in `dir`.
QString copyTemplate(const QTemporaryDir& dir, const QString& name) {
    const QString to = dir.filePath(name);
    QFile::remove(to);
    if (!QFile::copy(QStringLiteral(ZV_TEMPLATES_DIR "/") + name, to)) return {};
    return to;
}

}  // namespace

class TestOffice : public QObject {
    Q_OBJECT

private slots:
    void startAndStopLeaveNoProcess() {
        office::start();
        const long pid = office::testing::processId();
        QVERIFY(pid > 0);
        QVERIFY(office::running());
        office::start();  // one office per program run
        QCOMPARE(office::testing::processId(), pid);
        office::stop();
        QVERIFY(!office::running());
        QVERIFY(processGone(pid));
        QVERIFY(groupGone(pid));
        QVERIFY(office::canStart());
        QVERIFY(office::testing::processId() != pid);
    }

    void cannotStartWithoutTheOffice_data() {
        QTest::addColumn<QString>("binary");
        QTest::newRow("missing") << "/nonexistent/libreoffice/soffice.bin";
        QTest::newRow("not a program") << ZV_TEMPLATES_DIR "/Anexa2.ods";
        QTest::newRow("ends at once") << "/bin/false";
        QTest::newRow("never answers") << "hang";
    }
    void cannotStartWithoutTheOffice() {
        QFETCH(QString, binary);
        office::stop();
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        std::optional<seam::Restore> startDeadline;
        if (binary == QLatin1String("hang")) {
            // A program that runs but never opens the pipe: the start deadline ends it.
            binary = dir.filePath(QStringLiteral("soffice.bin"));
            QFile script(binary);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\necho $$ > '" + pidFile.toLocal8Bit() + "'\nexec sleep 600\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
            startDeadline.emplace(office::testing::useStartDeadline(500ms));
        }
        {
            const auto bin = office::testing::useBinary(binary);
            QVERIFY(!office::canStart());
            QVERIFY(!office::running());
            try {
                office::start();
                QFAIL("started");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), office::ErrCannotStart);
            }
            QCOMPARE(office::testing::processId(), 0L);
        }
        QFile started(pidFile);
        if (started.open(QIODevice::ReadOnly)) QVERIFY(processGone(started.readAll().trimmed().toLong()));
        startDeadline.reset();
        QVERIFY(office::canStart());
    }

    // The .ods exporters' calls: markers, header, rows written into inserted rows that keep
    // the data row's formatting, a block, the frame; stored, reopened and read back.
    void odsRoundTrip_data() {
        QTest::addColumn<QString>("storeAs");
        QTest::newRow("stored in place") << QString();
        QTest::newRow("stored as .xls") << "copy.xls";
    }
    void odsRoundTrip() {
        QFETCH(QString, storeAs);
        QTemporaryDir dir;
        const QString path = copyTemplate(dir, QStringLiteral("Anexa2.ods"));
        QVERIFY(!path.isEmpty());
        int row = 11;
        {
            office::Document doc = office::Document::load(path);
            office::Sheet sheet = doc.sheet(0);
            QCOMPARE(int(sheet.cell(0, 0).getValue()), 8);
            QCOMPARE(int(sheet.cell(QStringLiteral("A2")).getValue()), 12);
            QCOMPARE(doc.sheet(sheet.name()).cell(1, 13).getString(), QStringLiteral("Director,"));
            sheet.cell(0, 0).setString(QString());
            sheet.cell(0, 1).setString(QString());
            sheet.cell(QStringLiteral("B4")).setString(QStringLiteral("Grădinița nr. 1 / Sat Nou"));
            sheet.cell(2, 8).setString(QStringLiteral("pentru luna Martie an scolar 2017"));
            // Two rows written as the exporters do: write, then insert a row below.
            for (int n = 1; n <= 2; ++n) {
                sheet.cell(0, row).setString(QString::number(n));
                sheet.cell(3, row).setString(QStringLiteral("6150101123456"));
                sheet.cell(7, row).setValue(20 + n);
                ++row;
                sheet.insertRows(row, 1);
            }
            sheet.setDataArray(1, 11, {{QStringLiteral("Ion"), QStringLiteral("Ana")},
                                       {QStringLiteral("Pop"), QVariant()}});
            const office::BorderLine line{0, 26, 0, 0};
            office::TableBorder frame;
            frame.bottom = frame.right = frame.left = frame.horizontal = frame.vertical = {true, line};
            sheet.setTableBorder({0, 11, 7, row - 1}, frame);
            if (storeAs.isEmpty())
                doc.store();
            else
                doc.storeTo(dir.filePath(storeAs));
            doc.close();
        }

        office::Document doc = office::Document::load(storeAs.isEmpty() ? path : dir.filePath(storeAs));
        office::Sheet sheet = doc.sheet(0);
        QVERIFY(sheet.cell(0, 0).isEmpty());
        QCOMPARE(sheet.cell(QStringLiteral("B4")).getString(), QStringLiteral("Grădinița nr. 1 / Sat Nou"));
        const QList<QVariantList> rows = sheet.getDataArray({0, 11, 7, 13});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QVariantList{"1", "Ion", "Ana", "6150101123456", "", "", "", 21.0}));
        QCOMPARE(rows[1], (QVariantList{"2", "Pop", "", "6150101123456", "", "", "", 22.0}));
        QCOMPARE(rows[2], (QVariantList{"", "", "", "", "", "", "", ""}));
        // The template's rows below moved down by the rows inserted.
        QCOMPARE(row, 13);
        QCOMPARE(sheet.cell(1, 15).getString(), QStringLiteral("Director,"));
        // Inserted rows carry the data row's 9-point text; other rows the default.
        QCOMPARE(sheet.cell(2, 12).property(QStringLiteral("CharHeight")).toDouble(), 9.0);
        QCOMPARE(sheet.cell(2, 33).property(QStringLiteral("CharHeight")).toDouble(), 10.0);
        // The frame drawn over the two rows; the inserted empty row keeps the template's thinner lines.
        const office::TableBorder b = sheet.tableBorder({0, 11, 7, 12});
        for (const auto& line : {b.bottom, b.left, b.right, b.horizontal, b.vertical}) {
            QVERIFY(line.valid);
            QCOMPARE(line.line, (office::BorderLine{0, 26, 0, 0}));
        }
        QCOMPARE(sheet.tableBorder({0, 13, 7, 13}).bottom.line.outerWidth, 2);
    }

    // The Excel exporters' calls on the .xls copy.
    void excelFacadeOnXls() {
        QTemporaryDir dir;
        const QString path = copyTemplate(dir, QStringLiteral("Anexa4.xls"));
        QVERIFY(!path.isEmpty());
        {
            auto wb = office::xl::Workbook::open(path);
            QCOMPARE(wb.Cells(1, 1).Value(), QVariant(7.0));
            QCOMPARE(wb.Cells(2, 1).Value(), QVariant(12.0));
            QCOMPARE(wb.Cells(7, 2).Value(), QVariant(QStringLiteral("U.A.T.")));
            QCOMPARE(wb.Cells(12, 2).Value(), QVariant());
            wb.Cells(1, 1).setValue(QString());
            wb.Cells(2, 1).setValue(QVariant());
            wb.Cells(7, 2).setValue(wb.Cells(7, 2).Value().toString() + QStringLiteral(" Primaria Sat Nou"));
            wb.Cells(12, 1).setValue(QStringLiteral("1"));
            wb.Cells(12, 2).setValue(QStringLiteral("Pop Ion"));
            wb.Cells(12, 3).setValue(QStringLiteral("'0150101123456"));
            wb.Cells(12, 6).setValue(50.5);
            wb.document().sheet(0).insertRows(12, 1);
            wb.Cells(13, 1).setValue(2);
            wb.document().sheet(0).insertRows(13, 1);
            wb.range(13, 1, 13, 7).borders(office::xl::EdgeBottom).setWeight(office::xl::Thin);
            for (int index : {office::xl::EdgeLeft, office::xl::EdgeRight, office::xl::InsideHorizontal,
                              office::xl::InsideVertical})
                wb.range(13, 1, 12, 7).borders(index).setWeight(office::xl::Thin);
            wb.pageSetup().setPaperSize(office::xl::PaperA3);
            wb.pageSetup().setOrientation(office::xl::Portrait);
            wb.save();
            wb.close();
        }
        auto wb = office::xl::Workbook::open(path);
        QCOMPARE(wb.Cells(1, 1).Value(), QVariant());
        QCOMPARE(wb.Cells(2, 1).Value(), QVariant());
        QCOMPARE(wb.Cells(7, 2).Value(), QVariant(QStringLiteral("U.A.T. Primaria Sat Nou")));
        QCOMPARE(wb.Cells(12, 1).Value(), QVariant(1.0));
        QCOMPARE(wb.Cells(12, 2).Value(), QVariant(QStringLiteral("Pop Ion")));
        QCOMPARE(wb.Cells(12, 3).Value(), QVariant(QStringLiteral("0150101123456")));
        QCOMPARE(wb.Cells(12, 6).Value(), QVariant(50.5));
        QCOMPARE(wb.Cells(13, 1).Value(), QVariant(2.0));
        QCOMPARE(wb.Cells(16, 2).Value(), QVariant(QStringLiteral("Primar,")));
        QCOMPARE(wb.pageSetup().paperSize(), int(office::xl::PaperA3));
        QCOMPARE(wb.pageSetup().orientation(), int(office::xl::Portrait));
        const office::TableBorder b = wb.document().sheet(0).tableBorder({0, 11, 6, 12});
        for (const auto& line : {b.bottom, b.left, b.right, b.horizontal, b.vertical}) {
            QVERIFY(line.valid);
            QCOMPARE(line.line.outerWidth, 26);
        }
        // The rows inserted below the data row repeat its formatting.
        QCOMPARE(wb.document().sheet(0).cell(1, 13).property(QStringLiteral("CharHeight")).toDouble(), 9.0);
        QCOMPARE(wb.document().sheet(0).tableBorder({0, 13, 6, 13}).bottom.line.outerWidth, 2);
        wb.pageSetup().setOrientation(office::xl::Landscape);
        QCOMPARE(wb.pageSetup().paperSize(), int(office::xl::PaperA3));
        QVERIFY(wb.document().sheet(0).paperWidth() > wb.document().sheet(0).paperHeight());
    }

    void loadFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("number");
        QTest::newRow("missing file") << "missing.ods" << QByteArray() << 53;
        QTest::newRow("not a spreadsheet") << "note.txt" << QByteArray("just a note\n") << office::ErrCall;
    }
    void loadFailures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        QTemporaryDir dir;
        if (!content.isEmpty()) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        try {
            office::Document::load(dir.filePath(name));
            QFAIL("loaded");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), number);
        }
        QVERIFY(office::running());
    }

    // An office that stops answering ends the call with an error, not a hang, and the next
    // use starts a new office.
    void deadlineEndsAHungCall() {
        QTemporaryDir dir;
        const QString path = copyTemplate(dir, QStringLiteral("Anexa5.ods"));
        office::start();
        const long pid = office::testing::processId();
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        {
            const auto deadline = office::testing::useCallDeadline(300ms);
            try {
                office::Document::load(path);
                QFAIL("loaded from a stopped office");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), office::ErrNoAnswer);
            }
        }
        QVERIFY(processGone(pid));
        QVERIFY(!office::running());
        office::Document doc = office::Document::load(path);
        QCOMPARE(int(doc.sheet(0).cell(0, 0).getValue()), 4);
    }

    void handlesOfAnEndedOfficeFail() {
        QTemporaryDir dir;
        office::Document doc = office::Document::load(copyTemplate(dir, QStringLiteral("Anexa5.ods")));
        office::Cell a1 = doc.sheet(0).cell(0, 0);
        office::stop();
        try {
            a1.setString(QStringLiteral("x"));
            QFAIL("wrote into an ended office");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), office::ErrNoAnswer);
        }
    }

    // An office killed under an open document: the next call writes into the pipe of an office
    // that has ended, which fails that call and not the program; the next use starts a new office.
    void killedOfficeFailsTheCall() {
        QTemporaryDir dir;
        const QString path = copyTemplate(dir, QStringLiteral("Anexa5.ods"));
        office::Document doc = office::Document::load(path);
        office::Cell a1 = doc.sheet(0).cell(0, 0);
        const long pid = office::testing::processId();
        killAndWait(pid);
        try {
            a1.setString(QStringLiteral("x"));
            QFAIL("wrote into a killed office");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), office::ErrNoAnswer);
        }
        QVERIFY(!office::running());
        office::Document again = office::Document::load(path);
        QVERIFY(office::testing::processId() != pid);
        QCOMPARE(int(again.sheet(0).cell(0, 0).getValue()), 4);
    }

    // The profiles live in a folder of this user alone: a link in its place is not followed, and
    // the clean-up of profiles left by ended programs removes their folders, never what a link
    // among them points at.
    void profilesFolderIsPrivate() {
        office::stop();
        QTemporaryDir tmp, victim;
        QFile keep(victim.filePath("keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        UseTmp useTmp(tmp.path());
        const QString folder = office::testing::profilesFolder();
        QVERIFY(folder.startsWith(tmp.path() + "/"));

        QVERIFY(QFile::link(victim.path(), folder));
        try {
            office::start();
            QFAIL("started through a link");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), office::ErrCannotStart);
            QVERIFY2(e.description().endsWith(": not a folder of this user alone"), qPrintable(e.description()));
        }
        QVERIFY(QFile::exists(victim.filePath("keep.txt")));
        QVERIFY(QFile::remove(folder));
        // The start makes the folder, for this user alone.
        office::start();
        office::stop();
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QCOMPARE(st.st_uid, ::getuid());

        // Profiles named after a process that has ended.
        const pid_t ended = ::fork();
        if (ended == 0) ::_exit(0);
        QVERIFY(ended > 0);
        QCOMPARE(::waitpid(ended, nullptr, 0), ended);
        const QString stale = folder + QStringLiteral("/%1_1").arg(ended);
        const QString planted = folder + QStringLiteral("/%1_2").arg(ended);
        QVERIFY(QDir().mkpath(stale + "/user"));
        QVERIFY(QFile::link(victim.path(), planted));
        office::start();
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFile::exists(victim.filePath("keep.txt")));
    }

    // A link planted under the name of this start's own profile: in a profiles' folder that
    // others could write into, the start is refused and nothing is touched; in one of this user
    // alone, the link is removed without being followed.
    void plantedProfileLink_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("open to all") << 0777;
        QTest::newRow("open to the group") << 0750;
        QTest::newRow("this user's alone") << 0700;
    }
    void plantedProfileLink() {
        QFETCH(int, mode);
        office::stop();
        QTemporaryDir tmp, victim;
        QFile keep(victim.filePath("keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("kept");
        keep.close();
        UseTmp useTmp(tmp.path());
        const QByteArray folder = QFile::encodeName(office::testing::profilesFolder());
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QCOMPARE(::chmod(folder.constData(), mode_t(mode)), 0);
        const QString planted = office::testing::nextProfile();
        QVERIFY(planted.startsWith(QFile::decodeName(folder) + "/"));
        QVERIFY(QFile::link(victim.path(), planted));
        struct stat st {};
        if (mode & 077) {
            try {
                office::start();
                QFAIL("started in a folder others can write into");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), office::ErrCannotStart);
                QVERIFY2(e.description().endsWith(": not a folder of this user alone"), qPrintable(e.description()));
            }
            QVERIFY(!office::running());
            QCOMPARE(::lstat(folder.constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), mode);
            QCOMPARE(QFileInfo(planted).symLinkTarget(), victim.path());
        } else {
            office::start();
            QCOMPARE(::lstat(QFile::encodeName(planted).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
        }
        QCOMPARE(QDir(victim.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"keep.txt"});
        QVERIFY(keep.open(QIODevice::ReadOnly));
        QCOMPARE(keep.readAll(), QByteArray("kept"));
    }

    void stillOpenIsTheLockFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Sat Nou_Anexa4.ods";
        QTest::newRow("dots and blanks") << "Sat Nou_Raport A.J.P.I.S.xls";
    }
    void stillOpenIsTheLockFile() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(!office::isOpenElsewhere(path));
        QFile lock(dir.filePath(QStringLiteral(".~lock.") + name + QLatin1Char('#')));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QVERIFY(office::isOpenElsewhere(path));
        QVERIFY(!office::isOpenElsewhere(dir.filePath(QStringLiteral("other.ods"))));
    }

    // A lock file of this computer and login holds the document only while a LibreOffice of this
    // login has the document open; one left over is removed. A lock naming another computer or
    // login holds it, and says who and since when.
    void staleLockFile_data() {
        QTest::addColumn<QByteArray>("lock");       // %login replaced
        QTest::addColumn<QString>("host");          // this computer, as the office names it
        QTest::addColumn<QByteArray>("processes");  // "pid comm uid open-files..." per line
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("holder");  // %login replaced
        const QByteArray mine = ",%login,vm,14.12.2026 10:00,file:///home/u/.config/libreoffice/4;";
        const QString noOne;
        QTest::newRow("no office has it open") << mine << "vm" << QByteArray() << false << noOne;
        QTest::newRow("an office of this login has it open")
            << mine << "vm" << QByteArray("4242 soffice.bin %uid /dev/null %doc") << true << noOne;
        QTest::newRow("an office of this login has other files open")
            << mine << "vm" << QByteArray("4242 soffice.bin %uid %doc.bak\n4243 soffice.bin %uid") << false << noOne;
        QTest::newRow("only our headless office has it open")
            << mine << "vm" << QByteArray("%own soffice.bin %uid %doc") << false << noOne;
        QTest::newRow("an office of another login has it open")
            << mine << "vm" << QByteArray("4242 soffice.bin 64123 %doc") << false << noOne;
        QTest::newRow("another program has it open") << mine << "vm" << QByteArray("4242 bash %uid %doc") << false << noOne;
        QTest::newRow("escaped comma in the office user")
            << QByteArray("Pop\\, Ana,%login,vm,14.12.2026 10:00,file:///x;") << "vm" << QByteArray() << false << noOne;
        QTest::newRow("this computer with its domain")
            << QByteArray(",%login,vm.primarie.local,14.12.2026 10:00,file:///x;") << "vm.primarie.local" << QByteArray()
            << false << noOne;
        QTest::newRow("the domain in other letters")
            << QByteArray(",%login,VM.Primarie.Local,14.12.2026 10:00,file:///x;") << "vm.primarie.local" << QByteArray()
            << false << noOne;
        QTest::newRow("the lock without the domain") << mine << "vm.primarie.local" << QByteArray() << false << noOne;
        QTest::newRow("this computer without a domain")
            << QByteArray(",%login,vm.primarie.local,14.12.2026 10:00,file:///x;") << "vm" << QByteArray() << false << noOne;
        QTest::newRow("the same name in another domain")
            << QByteArray(",%login,vm.altdomeniu.ro,14.12.2026 10:00,file:///x;") << "vm.primarie.local" << QByteArray()
            << true << " (deschis de %login pe vm.altdomeniu.ro la 14.12.2026 10:00)";
        QTest::newRow("another computer") << QByteArray(",%login,alt-calculator,14.12.2026 10:00,file:///x;") << "vm"
                                          << QByteArray() << true
                                          << " (deschis de %login pe alt-calculator la 14.12.2026 10:00)";
        QTest::newRow("another login here") << QByteArray("Ana Pop,altcineva,vm,14.12.2026 10:00,file:///x;") << "vm"
                                            << QByteArray() << true << " (deschis de altcineva pe vm la 14.12.2026 10:00)";
        QTest::newRow("unreadable line") << QByteArray("garbage") << "vm" << QByteArray() << true
                                         << unreadable("%lock");
    }
    void staleLockFile() {
        QFETCH(QByteArray, lock);
        QFETCH(QString, host);
        QFETCH(QByteArray, processes);
        QFETCH(bool, held);
        QFETCH(QString, holder);
        QTemporaryDir dir, proc;
        const passwd* pw = ::getpwuid(::getuid());
        QVERIFY(pw);
        const QString path = dir.filePath("Sat Nou_Anexa4.ods");
        const QString lockPath = dir.filePath(".~lock.Sat Nou_Anexa4.ods#");
        QFile doc(path);
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        if (processes.contains("%own")) office::start();
        processes.replace("%uid", QByteArray::number(::getuid()))
            .replace("%own", QByteArray::number(office::testing::processId()));
        const QString canonical = QFileInfo(path).canonicalFilePath();
        for (const QByteArray& line : processes.split('\n')) {
            if (line.isEmpty()) continue;
            const QList<QByteArray> parts = line.split(' ');
            const QString p = proc.filePath(QString::fromLatin1(parts[0]));
            QVERIFY(QDir().mkpath(p + "/fd"));
            auto write = [&](const char* name, const QByteArray& bytes) {
                QFile f(p + "/" + name);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            };
            write("comm", parts[1] + "\n");
            write("status", "Name:\t" + parts[1] + "\nUid:\t" + parts[2] + "\t" + parts[2] + "\t0\t0\n");
            for (qsizetype fd = 3; fd < parts.size(); ++fd)
                QVERIFY(QFile::link(QFile::decodeName(parts[fd]).replace("%doc", canonical),
                                    p + "/fd/" + QString::number(fd)));
        }
        QVERIFY(QDir().mkpath(proc.filePath("self")));  // not a process number
        auto procDir = lockfile::testing::useProcDir(proc.path());
        auto hostName = lockfile::testing::useHostName(host);
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lock.replace("%login", pw->pw_name) + "\n");
        f.close();
        QString said = QStringLiteral("-");
        QCOMPARE(office::isOpenElsewhere(path, &said), held);
        QCOMPARE(said, holder.replace("%login", QString::fromLocal8Bit(pw->pw_name)).replace("%lock", lockPath));
        QCOMPARE(QFile::exists(lockPath), held);
    }

    // A lock entry that is no readable lock file holds the document, and the message names it so
    // that someone can remove it; it is left as it is (a link is not followed), and a named pipe
    // is never opened. Each would pass for a stale lock of this login if it were read: a pipe
    // holds such a line, a link points at a file with one.
    void unreadableLockHolds_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("named pipe") << "fifo" << QByteArray();
        QTest::newRow("empty") << "file" << QByteArray();
        QTest::newRow("binary garbage") << "file" << QByteArray("\x00\xff\xfe,\x01,\x02\x03\n", 9);
        QTest::newRow("folder") << "folder" << QByteArray();
        QTest::newRow("link to a folder") << "link to folder" << QByteArray();
        QTest::newRow("dangling link") << "dangling link" << QByteArray();
        QTest::newRow("link to a lock line") << "link to file" << QByteArray();
    }
    void unreadableLockHolds() {
        QFETCH(QString, entry);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir, proc;
        const passwd* pw = ::getpwuid(::getuid());
        QVERIFY(pw);
        const QByteArray staleLine = QByteArray(",") + pw->pw_name + ",vm,14.12.2026 10:00,file:///home/u;\n";
        auto procDir = lockfile::testing::useProcDir(proc.path());
        auto hostName = lockfile::testing::useHostName(QStringLiteral("vm"));
        const QString path = dir.filePath("Sat Nou_Anexa4.ods");
        const QString lock = lockfile::lockPath(path);
        const QString target = dir.filePath("target");
        QFile doc(path);
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        int pipeEnd = -1;
        if (entry == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
            // Our own end keeps a writer and a line in the pipe: an open of the other end would
            // not block, and reading it would take the line.
            pipeEnd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(pipeEnd >= 0);
            QCOMPARE(::write(pipeEnd, staleLine.constData(), size_t(staleLine.size())), ssize_t(staleLine.size()));
        } else if (entry == "file") {
            QFile f(lock);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        } else if (entry == "folder") {
            QVERIFY(QDir().mkdir(lock));
        } else if (entry == "link to folder") {
            QVERIFY(QDir().mkdir(target));
            QVERIFY(QFile::link(target, lock));
        } else if (entry == "dangling link") {
            QVERIFY(QFile::link(target, lock));
        } else {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(staleLine);
            f.close();
            QVERIFY(QFile::link(target, lock));
        }
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &before), 0);

        // Asked on a thread of its own: a read that would wait for the pipe's end fails the test
        // at the bound, and closing our end then lets it return.
        std::atomic<bool> done{false};
        bool held = false;
        QString said;
        std::thread asking([&] {
            held = office::isOpenElsewhere(path, &said);
            done = true;
        });
        struct Join {
            std::thread& t;
            int& fd;
            ~Join() {
                if (fd >= 0) ::close(fd);
                fd = -1;
                t.join();
            }
        } join{asking, pipeEnd};
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);

        QVERIFY(held);
        QCOMPARE(said, unreadable(lock));
        struct stat after {};
        QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (entry == "fifo") {
            int waiting = 0;
            QCOMPARE(::ioctl(pipeEnd, FIONREAD, &waiting), 0);
            QCOMPARE(waiting, int(staleLine.size()));
        }
        if (entry == "link to file") {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), staleLine);
        }
    }

    // Calc that ends at once with its error is said, with that error; one that takes the file
    // (or hands it to a Calc already open, and ends) is not.
    void openInCalcSaysWhyItFailed() {
        FakePrograms fake;
        const QString args = fake.path("args");
        fake.add("soffice", "printf '%s\\n' \"$@\" > '" + args.toUtf8() + "'");
        office::openInCalc("/tmp/Sat Nou_Anexa4.ods");
        QFile a(args);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("--calc\n/tmp/Sat Nou_Anexa4.ods\n"));
        fake.add("soffice", "echo 'Unspecified Application Error' >&2\nexit 1");
        try {
            office::openInCalc("/tmp/Sat Nou_Anexa4.ods");
            QFAIL("a failed Calc taken for opened");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), office::ErrCannotStart);
            QCOMPARE(e.description(), QString("soffice s-a oprit cu codul 1: Unspecified Application Error"));
        }
    }

    // Our own office's hidden documents leave no lock file, so a killed office cannot leave
    // a copy looking as if the clerk still had it open.
    void ownDocumentsLeaveNoLockFile() {
        QTemporaryDir dir;
        const QString path = copyTemplate(dir, QStringLiteral("Anexa4.ods"));
        office::Document doc = office::Document::load(path);
        doc.sheet(0).cell(1, 6).setString(QStringLiteral("U.A.T. Primaria Sat Nou"));
        doc.store();
        QVERIFY(!QFile::exists(lockfile::lockPath(path)));
        QVERIFY(!office::isOpenElsewhere(path));
        killAndWait(office::testing::processId());
        QVERIFY(!office::running());
        QVERIFY(!office::isOpenElsewhere(path));
        // Closing it reaches an office that has ended: an error of the call, not the program's end.
        try {
            doc.close();
            QFAIL("closed in an ended office");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), office::ErrNoAnswer);
        }
    }

    void cleanupTestCase() {
        const long pid = office::testing::processId();
        office::stop();
        if (pid > 0) QTRY_VERIFY(groupGone(pid));
    }
};

ZV_TEST_MAIN(TestOffice)
#include "tst_office.moc"
