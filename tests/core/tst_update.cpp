// The self-update: the hand-over switches, the version check against a local HTTP server, the
// signature that a downloaded program must carry, the whole hand-over across real processes,
// the version text's normal form, and the signing tool.
#include "fixtures/FileBytes.h"
#include "fixtures/HttpTestServer.h"
#include "fixtures/PermissionBits.h"
#include "fixtures/ReleaseKeys.h"
#include "core/Seams.h"
#include "ui/Seams.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "UpdateFixture.h"
#include "UpdateProcess.h"

#include "core/Startup.h"
#include "core/Update.h"
#include "core/frmUpdate.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include <sodium.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The server offers the release `version`, its program signed as that release.
void serveRelease(HttpTestServer& server, const ReleaseKeys& keys, const QByteArray& version, const QByteArray& program) {
    server.serve(kChannel + "version.txt", {200, version});
    server.serve(kChannel + "Tichete248", {200, program});
    server.serve(kChannel + "Tichete248.sig", {200, keys.signRelease(version, program)});
    ServerActualizare = server.address();
}

// How a file is sent: whole, a byte now and then, cut off after its first three bytes under its
// whole length, or from another server behind a redirect.
enum class Send { Whole, Trickle, Cut, Redirected };
}  // namespace
Q_DECLARE_METATYPE(Send)

class TestUpdate : public QObject {
    Q_OBJECT

    // What the update window showed and whether the program ended to hand over.
    QString label;
    bool ended = false;
    QList<QStringList> started;
    // What a hand-over left in the program folder, as the update window found it.
    QStringList leftAtWindow;

    // The start-up's update step, the update window doing its work at once instead of a second
    // later, by a program that holds its single-instance lock, as a start that goes on holds it.
    void handle(const QStringList& args) {
        QVERIFY(appenv::acquireSingleInstance());
        label.clear();
        ended = false;
        started.clear();
        ui::testing::onModal("frmUpdate", [this](QDialog* d) {
            auto* w = static_cast<frmUpdate*>(d);
            leftAtWindow = QDir(appenv::programFolder())
                               .entryList({"new*", "Tichete248.part", "version.txt.new"},
                                          QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
            label = w->Label1->text();
            if (!w->Timer->isActive() || w->Timer->interval() != 1000) label = "timer not started";
            w->Timer_Timer();
            return 0;
        });
        try {
            HandleUpdateCommandLine(args);
        } catch (const appenv::ProgramEnded&) {
            ended = true;
        }
    }

    // Each program started stands for one that takes the program's place at once, as a new
    // program does: it takes the single-instance lock (here for this process).
    [[nodiscard]] seam::Restore recordStarts() {
        return core::testing::useProgramStarter(
            [this](const QString& program, const QStringList& args, QString*, qint64* pid) {
                started << (QStringList{QFileInfo(program).fileName()} + args);
                *pid = QCoreApplication::applicationPid();
                return appenv::acquireSingleInstance();
            });
    }

private slots:
    void switches_data();
    void switches();
    void versionCheck_data();
    void versionCheck();
    void slowOrOversizedServer_data();
    void slowOrOversizedServer();
    void programWrittenAsItArrives();
    void downloadNotWritten_data();
    void downloadNotWritten();
    void deleteNewAfterHandOver();
    void argumentsWithoutSwitch_data();
    void argumentsWithoutSwitch();
    void noServerSetting_noWindow();
    void noServerAtAll_startUpGoesOn();
    void handOverAcrossProcesses_data();
    void handOverAcrossProcesses();
    void handOverSeenInTheProgramFolder_data();
    void handOverSeenInTheProgramFolder();
    void handOverStoppedBeforeTheRecord_data();
    void handOverStoppedBeforeTheRecord();
    void digestOfAFileThatGrows();
    void newProgramDoesNotStart();
    void versionUnreadable_noUpdateLookedFor_data();
    void versionUnreadable_noUpdateLookedFor();
    void copyOverTheProgramFails();
    void releasesSignedWithTheTool();
    void normalizeVersionText_data();
    void normalizeVersionText();
};

void TestUpdate::switches_data() {
    QTest::addColumn<QString>("argText");
    QTest::addColumn<QString>("running");
    QTest::addColumn<int>("expected");
    const int none = int(update::Switch::None), clone = int(update::Switch::Clone), del = int(update::Switch::Delete);
    const int failed = int(update::Switch::Failed);
    QTest::newRow("clone by the downloaded program") << "--clone@Tichete248" << "new" << clone;
    QTest::newRow("clone by the installed program") << "--clone@Tichete248" << "Tichete248" << none;
    QTest::newRow("clone in other letter case") << "--Clone@Tichete248" << "new" << none;
    QTest::newRow("clone over another file") << "--clone@../../bin/ls" << "new" << none;
    QTest::newRow("clone over new itself") << "--clone@new" << "new" << none;
    QTest::newRow("clone of the name in small letters") << "--clone@tichete248" << "new" << none;
    QTest::newRow("delete new") << "--delete@new" << "Tichete248" << del;
    QTest::newRow("delete the program") << "--delete@Tichete248" << "Tichete248" << none;
    QTest::newRow("delete another file") << "--delete@/etc/passwd" << "Tichete248" << none;
    QTest::newRow("delete in other letter case") << "--DELETE@new" << "Tichete248" << none;
    QTest::newRow("a failed hand-over") << "--failed@new" << "Tichete248" << failed;
    QTest::newRow("a failed hand-over of another file") << "--failed@Tichete248" << "Tichete248" << none;
    QTest::newRow("no @") << "--delete new" << "Tichete248" << none;
    QTest::newRow("empty") << "" << "Tichete248" << none;
    QTest::newRow("only @") << "@" << "new" << none;
}

void TestUpdate::switches() {
    QFETCH(QString, argText);
    QFETCH(QString, running);
    QFETCH(int, expected);
    QCOMPARE(int(update::ParseSwitch(argText, running)), expected);
}

void TestUpdate::versionCheck_data() {
    QTest::addColumn<QByteArray>("local");  // "-" when there is no version.txt
    QTest::addColumn<int>("versionStatus");
    QTest::addColumn<QByteArray>("remote");
    QTest::addColumn<int>("programStatus");
    QTest::addColumn<Sig>("sig");
    QTest::addColumn<bool>("downloads");  // the program is asked for
    QTest::addColumn<bool>("installs");   // verified, recorded and handed over

    QTest::newRow("equal apart from line breaks and blanks") << QByteArray("1.0.0\n") << 200 << QByteArray("  1.0.0 \r\n")
                                                              << 200 << Sig::Good << false << false;
    QTest::newRow("equal, the server's over two lines") << QByteArray("1.0.0\r\n") << 200 << QByteArray("1.0\r\n .0 \r\n\r\n")
                                                       << 200 << Sig::Good << false << false;
    QTest::newRow("blank remote version") << QByteArray("1.0.0\n") << 200 << QByteArray(" \r\n") << 200 << Sig::Good << false
                                          << false;
    QTest::newRow("version answered 404") << QByteArray("1.0.0\n") << 404 << QByteArray("2.0.0") << 200 << Sig::Good
                                          << false << false;
    QTest::newRow("differs in letter case only") << QByteArray("1.0.0-RC\n") << 200 << QByteArray("1.0.0-rc") << 200
                                                 << Sig::Good << true << true;
    // Two dotted numbers: only a greater one is installed, however well it is signed.
    const struct {
        const char* name;
        QByteArray local, remote;
        bool installs;
    } pairs[] = {
        {"older signed release", "2.0.0\n", "1.9.9", false},
        {"older, fewer parts", "1.2.1\n", "1.2", false},
        {"equal numbers, written otherwise", "1.0\n", "1.00.0", false},
        {"greater by value, smaller as text", "1.9\n", "1.10", true},
        {"greater in the last part", "1.0.0\n", "1.0.1", true},
        {"greater by one more part", "1.0\n", "1.0.0.1", true},
        {"greater in a part past 64 bits", "1.18446744073709551615\n", "1.18446744073709551616", true},
        {"single numbers", "9\n", "10", true},
        // Any other form: installed when it differs, as before.
        {"older, not dotted on the server", "2.0.0\n", "1.9.9-rc", true},
        {"older, not dotted here", "2.0.0-rc\n", "1.0.0", true},
        {"an empty part is no dotted number", "2.0\n", "1..9", true},
    };
    for (const auto& p : pairs)
        QTest::newRow(p.name) << p.local << 200 << p.remote << 200 << Sig::Good << p.installs << p.installs;
    QTest::newRow("no local version.txt, signed program") << QByteArray("-") << 200 << QByteArray("2.0.0") << 200
                                                          << Sig::Good << true << true;
    QTest::newRow("newer, program answered 500") << QByteArray("1.0.0\n") << 200 << QByteArray("2.0.0") << 500 << Sig::Good
                                                 << true << false;
    QTest::newRow("newer, wrong signature") << QByteArray("1.0.0\n") << 200 << QByteArray("2.0.0") << 200 << Sig::OtherData
                                            << true << false;
    QTest::newRow("newer, signed with another key") << QByteArray("1.0.0\n") << 200 << QByteArray("2.0.0") << 200
                                                    << Sig::OtherKey << true << false;
    QTest::newRow("newer, no signature") << QByteArray("1.0.0\n") << 200 << QByteArray("2.0.0") << 200 << Sig::Missing
                                         << true << false;
    QTest::newRow("newer, no key shipped") << QByteArray("1.0.0\n") << 200 << QByteArray("2.0.0") << 200
                                           << Sig::NoKeyShipped << true << false;
    QTest::newRow("older release under the newer version text") << QByteArray("1.0.0\n") << 200 << QByteArray("2.0.0")
                                                                 << 200 << Sig::OlderRelease << true << false;
    QTest::newRow("signature over the program alone") << QByteArray("1.0.0\n") << 200 << QByteArray("2.0.0") << 200
                                                      << Sig::ProgramOnly << true << false;
}

void TestUpdate::versionCheck() {
    QFETCH(QByteArray, local);
    QFETCH(int, versionStatus);
    QFETCH(QByteArray, remote);
    QFETCH(int, programStatus);
    QFETCH(Sig, sig);
    QFETCH(bool, downloads);
    QFETCH(bool, installs);

    TestEnv env(false);
    ReleaseKeys keys;
    if (sig != Sig::NoKeyShipped) QVERIFY(keys.install(env.dir()));
    const QString versionFile = env.path("version.txt");
    if (local == "-") QFile::remove(versionFile);
    else writeAll(versionFile, local);
    // An older download left behind goes at the start.
    writeAll(env.path("new"), "left from an interrupted hand-over");

    const QByteArray program = "#!/bin/sh\necho the newer program\n";
    HttpTestServer server;
    server.serve(kChannel + "version.txt", {versionStatus, remote});
    server.serve(kChannel + "Tichete248", {programStatus, program});
    const QByteArray signature = sig == Sig::OtherData      ? keys.signRelease(remote, "another program")
                                 : sig == Sig::OtherKey     ? ReleaseKeys().signRelease(remote, program)
                                 : sig == Sig::OlderRelease ? keys.signRelease("1.5.0", program)
                                 : sig == Sig::ProgramOnly  ? keys.sign(program)
                                                            : keys.signRelease(remote, program);
    if (sig != Sig::Missing) server.serve(kChannel + "Tichete248.sig", {200, signature});
    ServerActualizare = server.address();

    const auto starts = recordStarts();
    handle({});

    QCOMPARE(label, QString("Actualizare aplicatie . . ."));
    QStringList asked = {"POST " + kChannel + "version.txt"};
    if (downloads) asked << "POST " + kChannel + "Tichete248";
    if (downloads && programStatus == 200) asked << "POST " + kChannel + "Tichete248.sig";
    QCOMPARE(server.requests, asked);
    QCOMPARE(ended, installs);
    QVERIFY(ui::testing::shownTexts().isEmpty());
    // version.txt is the new program's to write, once it has replaced this one.
    QCOMPARE(readAll(versionFile), local == "-" ? QByteArray() : local);
    QCOMPARE(QFile::exists(versionFile), local != "-");
    if (installs) {
        QCOMPARE(started, QList<QStringList>({{"new", "--clone@Tichete248"}}));
        QCOMPARE(readAll(env.path("new")), program);
        QVERIFY(QFileInfo(env.path("new")).isExecutable());
        QCOMPARE(readAll(env.path("version.txt.new")), NormalizeVersionText(QString::fromUtf8(remote)).toUtf8() + "\n");
        // The signature it was checked with stays beside it, for the record to check it again.
        QCOMPARE(readAll(env.path("new.sig")), signature);
    } else {
        QVERIFY(started.isEmpty());
        QVERIFY(!QFile::exists(env.path("version.txt.new")));
        QVERIFY(!QFile::exists(env.path("new.sig")));
        // A download that failed its check is deleted too.
        QVERIFY(!QFile::exists(env.path("new")));
    }
}

// A server that sends a byte now and then, more than the cap, or part of an answer, counts as not
// reachable: the start goes on with the installed program and nothing downloaded is kept. A
// redirect is followed, within the same limits.
void TestUpdate::slowOrOversizedServer_data() {
    QTest::addColumn<QString>("file");  // the one served slowly, large or cut; the others as usual
    QTest::addColumn<Send>("send");
    QTest::addColumn<qint64>("size");    // the body padded to this many bytes (0: as it is)
    QTest::addColumn<bool>("contentLength");
    QTest::addColumn<int>("asked");      // requests made
    QTest::addColumn<bool>("installs");

    const qint64 text = update::DownloadLimits().textCap, file = testLimits().fileCap;
    QTest::newRow("version text trickles") << "version.txt" << Send::Trickle << 300LL << true << 1 << false;
    QTest::newRow("version text over the cap") << "version.txt" << Send::Whole << text + 1 << true << 1 << false;
    QTest::newRow("version text over the cap, no length") << "version.txt" << Send::Whole << text + 1 << false << 1 << false;
    QTest::newRow("version text at the cap") << "version.txt" << Send::Whole << text << true << 3 << true;
    // "2.0" of "2.0.0" would pass for a newer version.
    QTest::newRow("version text cut short") << "version.txt" << Send::Cut << 0LL << true << 1 << false;
    QTest::newRow("program trickles") << "Tichete248" << Send::Trickle << 300LL << true << 2 << false;
    QTest::newRow("program over the cap") << "Tichete248" << Send::Whole << file + 1 << true << 2 << false;
    QTest::newRow("program over the cap, no length") << "Tichete248" << Send::Whole << file + 1 << false << 2 << false;
    QTest::newRow("program at the cap") << "Tichete248" << Send::Whole << file << true << 3 << true;
    // Far more than the read buffer, sent faster than it is written: none of it may pile up.
    QTest::newRow("program behind a redirect")
        << "Tichete248" << Send::Redirected << 64LL * 1024 * 1024 << true << 3 << true;
    QTest::newRow("program over the cap behind a redirect, no length")
        << "Tichete248" << Send::Redirected << file + 1 << false << 2 << false;
    QTest::newRow("signature trickles") << "Tichete248.sig" << Send::Trickle << 0LL << true << 3 << false;
}

void TestUpdate::slowOrOversizedServer() {
    QFETCH(QString, file);
    QFETCH(Send, send);
    QFETCH(qint64, size);
    QFETCH(bool, contentLength);
    QFETCH(int, asked);
    QFETCH(bool, installs);

    TestEnv env(false);
    update::DownloadLimits limits = testLimits();
    if (installs) limits.fileCap = std::max(limits.fileCap, size);  // a program the row installs fits
    // A large program on a loaded machine, in the sanitizers' build too, is not what the row is about.
    if (send == Send::Redirected) limits.programDeadlineMs = 10 * 60 * 1000;
    const auto limitsSet = core::testing::useDownloadLimits(limits);
    // Only the request that trickles gets a deadline short enough for the test. The signature
    // is of the version text's kind: its deadline is shortened once the program is asked for.
    seam::Restore shortened;
    const auto shorten = [&] {
        shortened = core::testing::useDownloadLimits(
            trickleLimits(file == "Tichete248" ? update::Download::Program : update::Download::Text));
    };
    if (send == Send::Trickle && file != "Tichete248.sig") shorten();
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    writeAll(env.path("version.txt"), "1.0.0\n");
    // Blanks pad a version text, a comment line a program: neither changes what they are.
    QByteArray version = "2.0.0", program = "#!/bin/sh\necho the newer program\n#";
    if (file == "version.txt" && size) version = version.leftJustified(size, ' ');
    if (file == "Tichete248" && size) program = program.leftJustified(size, '#');
    const QByteArray signature = keys.signRelease(version, program);
    const QByteArray programHash = QCryptographicHash::hash(program, QCryptographicHash::Sha256);

    QHash<QString, QByteArray> bodies = {{"version.txt", version}, {"Tichete248", program}, {"Tichete248.sig", signature}};
    HttpTestServer server;
    // The server behind the redirect sends from a process of its own, as fast as the download takes.
    ServerProcess elsewhere;
    for (auto it = bodies.cbegin(); it != bodies.cend(); ++it) {
        HttpTestServer::Reply reply{200, it.value()};
        if (it.key() == file) {
            reply = {200, it.value(), contentLength, send == Send::Trickle ? kTrickleMs : 0};
            if (send == Send::Cut) reply.cutAfter = 3;
            if (send == Send::Redirected) {
                const QString served = env.path("served");
                writeAll(served, it.value());
                const QString address = elsewhere.start("/elsewhere/" + file, served, contentLength);
                QVERIFY(!address.isEmpty());
                reply = {.status = 302, .location = (address + "/elsewhere/" + file).toUtf8()};
            }
        }
        if (it.key() == "Tichete248" && file == "Tichete248.sig" && send == Send::Trickle) reply.onRequest = shorten;
        server.serve(kChannel + it.key(), reply);
    }
    ServerActualizare = server.address();
    bodies.clear();
    program.clear();

    const auto starts = recordStarts();
    const qint64 before = memoryKb("VmRSS");
    resetPeak();
    handle({});
    // The download's memory stays flat, behind a redirect too: not a tenth of a large program is
    // ever held, the connection read no further ahead than the socket's read buffer.
    const qint64 flat = 6 * 1024 + size / 1024 / 10;
    QVERIFY2(flat < size / 1024 || size < 1024 * 1024, "the program is too small to tell");
    if (kMemoryTells)
        QVERIFY2(memoryKb("VmHWM") - before < flat,
                 qPrintable(QString("%1 kB more at the peak").arg(memoryKb("VmHWM") - before)));

    const QStringList all = {"POST " + kChannel + "version.txt", "POST " + kChannel + "Tichete248",
                             "POST " + kChannel + "Tichete248.sig"};
    QCOMPARE(server.requests, expectedRequests(server.requests, all.mid(0, asked), send == Send::Trickle));
    // A 302 turns the request into a GET, as in any browser.
    const QStringList redirected = elsewhere.requests();
    QCOMPARE(redirected,
             send == Send::Redirected ? QStringList{"GET /elsewhere/" + file} : QStringList());
    QCOMPARE(ended, installs);
    QVERIFY(ui::testing::shownTexts().isEmpty());
    QCOMPARE(readAll(env.path("version.txt")), QByteArray("1.0.0\n"));
    if (installs) {
        QCOMPARE(started, QList<QStringList>({{"new", "--clone@Tichete248"}}));
        QCOMPARE(QCryptographicHash::hash(readAll(env.path("new")), QCryptographicHash::Sha256), programHash);
        QCOMPARE(readAll(env.path("version.txt.new")), QByteArray("2.0.0\n"));
    } else {
        QVERIFY(started.isEmpty());
        // Nothing of a download cut off is left, under its own name or any other.
        QCOMPARE(QDir(env.dir()).entryList({"new*"}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!QFile::exists(env.path("version.txt.new")));
    }
}

// The program goes to its file as it arrives: the first part is on disk while the server still
// holds back the rest, and the whole answer becomes "new".
void TestUpdate::programWrittenAsItArrives() {
    TestEnv env(false);
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    writeAll(env.path("version.txt"), "1.0.0\n");
    const QByteArray program = QByteArray("#!/bin/sh\necho the newer program\n#").leftJustified(48 * 1024, '#');
    const qsizetype first = 16 * 1024;
    HttpTestServer server;
    server.serve(kChannel + "version.txt", {200, "2.0.0"});
    server.serve(kChannel + "Tichete248", {200, program, true, 0, first});
    server.serve(kChannel + "Tichete248.sig", {200, keys.signRelease("2.0.0", program)});
    ServerActualizare = server.address();

    // Runs while the window waits for the program; the rest is sent once the first part is on
    // disk. A file being written may have no name until it is whole: it is found among the
    // files this process holds open in the program folder.
    QByteArray onDisk;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&] {
        const auto fds = QDir("/proc/self/fd").entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& fd : fds) {
            if (!fd.symLinkTarget().startsWith(env.dir() + '/')) continue;
            const QByteArray bytes = readAll(fd.filePath());
            if (bytes.size() < first) continue;
            onDisk = bytes;
            watch.stop();
            server.release();
        }
    });
    watch.start(5);
    const auto starts = recordStarts();
    handle({});

    QCOMPARE(onDisk, program.left(first));
    QVERIFY(ended);
    QCOMPARE(readAll(env.path("new")), program);
    QCOMPARE(QDir(env.dir()).entryList({"new*"}, QDir::Files | QDir::Hidden), QStringList({"new", "new.sig"}));
}

// A download that cannot be written is said instead of the signal of a file-size limit (ulimit -f)
// below the program's size ending the program, or of a hand-over without the signature the
// record is to check; the program goes on, and nothing is handed over.
void TestUpdate::downloadNotWritten_data() {
    QTest::addColumn<bool>("sizeLimit");  // else a folder in the place of the signature's part
    QTest::addColumn<QString>("shown");   // how the message starts; %1: the program folder
    QTest::addColumn<QStringList>("left");
    QTest::newRow("the program over the file-size limit")
        << true << "Programul nou nu a putut fi scris in %1/new: " << QStringList{"version.txt"};
    QTest::newRow("its signature beside it")
        << false << "Fisierul %1/new.sig nu a putut fi scris: %1/new.sig.part: " << QStringList{"new", "version.txt"};
}

void TestUpdate::downloadNotWritten() {
    QFETCH(bool, sizeLimit);
    QFETCH(QString, shown);
    QFETCH(QStringList, left);

    TestEnv env(false);
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    writeAll(env.path("version.txt"), "1.0.0\n");
    const QByteArray program = QByteArray("#!/bin/sh\necho the newer program\n#").leftJustified(48 * 1024, '#');
    HttpTestServer server;
    serveRelease(server, keys, "2.0.0", program);
    if (!sizeLimit) QVERIFY(QDir().mkdir(env.path("new.sig.part")));

    const auto starts = recordStarts();
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 16 * 1024;
    if (sizeLimit) QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    {
        const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &before); });
        handle({});
    }

    QVERIFY(!ended);
    QVERIFY(started.isEmpty());
    const QStringList texts = ui::testing::shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.at(0).startsWith(shown.arg(env.dir())) && texts.at(0).endsWith("\nActualizarea nu a fost instalata."),
             qPrintable(texts.at(0)));
    QCOMPARE(QDir(env.dir()).entryList({"new*", "version.txt*"}, QDir::Files | QDir::Hidden), left);
    QCOMPARE(readAll(env.path("version.txt")), QByteArray("1.0.0\n"));
}

void TestUpdate::deleteNewAfterHandOver() {
    TestEnv env(false);
    writeAll(env.path("new"), "the program that handed over");
    HttpTestServer server;
    server.serve(kChannel + "version.txt", {200, "1.0.0"});
    ServerActualizare = server.address();
    bool goneBeforeWindow = false;
    ui::testing::onModal("frmUpdate", [&](QDialog* d) {
        goneBeforeWindow = !QFile::exists(env.path("new"));
        label = static_cast<frmUpdate*>(d)->Label1->text();
        static_cast<frmUpdate*>(d)->Timer_Timer();
        return 0;
    });
    HandleUpdateCommandLine({"--delete@new"});
    QVERIFY(goneBeforeWindow);
    QCOMPARE(label, QString("Aplicatie actualizata."));
    QVERIFY(!QFile::exists(env.path("new")));
    QVERIFY(server.requests.isEmpty());  // the window closed: no version check after the hand-over
}

void TestUpdate::argumentsWithoutSwitch_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no @") << QStringList{"--delete", "new"};
    QTest::newRow("clone from the installed program") << QStringList{"--clone@Tichete248"};
    QTest::newRow("delete of another file") << QStringList{"--delete@Zarvel.mdb"};
}

// A start that is not in a hand-over touches no other file, and removes what a hand-over killed
// or failed left behind: the downloaded program and its signature, the copy made of it, and its
// version text.
void TestUpdate::argumentsWithoutSwitch() {
    QFETCH(QStringList, args);
    TestEnv env(false);
    for (const char* left : {"new", "new.sig", "Tichete248.part", "version.txt.new"}) writeAll(env.path(left), "left behind");
    const QByteArray db = readAll(env.path("Zarvel.mdb")), version = readAll(env.path("version.txt"));
    HttpTestServer server;
    server.serve(kChannel + "version.txt", {200, "1.0.0"});
    ServerActualizare = server.address();
    const auto starts = recordStarts();
    handle(args);
    QVERIFY(!ended);
    QVERIFY(started.isEmpty());
    QCOMPARE(label, QString("Actualizare aplicatie . . ."));
    QCOMPARE(QDir(env.dir()).entryList({"new*", "Tichete248*", "version.txt*"}, QDir::Files | QDir::Hidden),
             QStringList{"version.txt"});
    QCOMPARE(readAll(env.path("version.txt")), version);
    QCOMPARE(readAll(env.path("Zarvel.mdb")), db);
    QCOMPARE(server.requests.size(), 1);  // the version check runs
}

void TestUpdate::noServerSetting_noWindow() {
    TestEnv env(false);
    QVERIFY(env.readSettings("Generale", "ServerActualizare").isEmpty());
    bool reached = false;
    Main({}, [&] { reached = true; });
    QVERIFY(reached);
    QVERIFY(ServerActualizare.isEmpty());
    QVERIFY(!ui::testing::modalShown().contains("frmUpdate"));
    QVERIFY(ui::testing::shownTexts().isEmpty());
}

void TestUpdate::noServerAtAll_startUpGoesOn() {
    TestEnv env(false);
    QString address;
    {
        HttpTestServer gone;
        address = gone.address();
    }  // the port is closed again: nothing answers there
    env.writeSettings("Generale", "ServerActualizare", address);
    ui::testing::onModal("frmUpdate", [](QDialog* d) {
        static_cast<frmUpdate*>(d)->Timer_Timer();
        return 0;
    });
    bool reached = false;
    Main({}, [&] { reached = true; });
    QVERIFY(reached);
    QCOMPARE(ServerActualizare, address);
    QCOMPARE(ui::testing::modalShown(), QStringList{"frmUpdate"});
    QVERIFY(ui::testing::shownTexts().isEmpty());
    QCOMPARE(readAll(env.path("version.txt")), readAll(ZV_DATA_DIR "/version.txt"));
}

// The whole hand-over, each program a process of its own. The newer build stands for a release
// of this program; "Broken" for a signed release that ends at once (here a script that fails,
// after it noted the signals it was started with); "late" for the newer build taking the lock
// only after the limit, while the old program says so. With the single-instance lock unusable (a
// folder in its place) no program offers an update, nor takes the installed one's place.
void TestUpdate::handOverAcrossProcesses_data() {
    QTest::addColumn<QByteArray>("release");       // "newer", "broken" or "late"
    QTest::addColumn<QString>("first");            // the process started: the installed program or "new"
    QTest::addColumn<QByteArray>("sideFile");      // version.txt.new before, "-" for none
    QTest::addColumn<bool>("lockUsable");
    QTest::addColumn<QString>("trace");            // %1: the program folder, %2: the lock file
    QTest::addColumn<QByteArray>("version");       // version.txt at the end
    QTest::addColumn<int>("asked");                // requests to the server

    const QString replaced = "new --clone@Tichete248 ended 0\nTichete248 --delete@new main window\n";
    const QString noLock = "messages: Fisierul %2 nu poate fi citit: nu este un fisier obisnuit.\n";
    QTest::newRow("this release") << QByteArray("newer") << "Tichete248" << QByteArray("-") << true
                                  << "Tichete248  ended 0\n" + replaced << QByteArray("2.0.0\n") << 3;
    // The release before wrote version.txt itself, then started "new", with no side file.
    QTest::newRow("from the release before") << QByteArray("newer") << "new" << QByteArray("-") << true << replaced
                                             << QByteArray("2.0.0\n") << 0;
    // A hand-over to an older program, which knew nothing of the side file, left it behind.
    QTest::newRow("from the release before, a side file left behind")
        << QByteArray("newer") << "new" << QByteArray("1.9.0\n") << true << replaced << QByteArray("2.0.0\n") << 0;
    QTest::newRow("the new program ends at once")
        << QByteArray("broken") << "Tichete248" << QByteArray("-") << true
        << "Tichete248  main window messages: Programul nou %1/new s-a oprit inainte de a prelua locul programului "
           "instalat.\nActualizarea nu a fost instalata.\n"
        << QByteArray("1.0.0\n") << 3;
    // The old program holds the lock again before it says anything: the new one finds it held
    // and ends, and nothing calls the release installed.
    QTest::newRow("the new program takes over after the limit")
        << QByteArray("late") << "Tichete248" << QByteArray("-") << true
        << "new --clone@Tichete248 ended 0\nTichete248  main window messages: Programul nou %1/new nu a preluat locul "
           "programului instalat in 5 secunde.\nActualizarea nu a fost instalata.\n"
        << QByteArray("1.0.0\n") << 3;
    QTest::newRow("the lock unusable") << QByteArray("newer") << "Tichete248" << QByteArray("-") << false
                                       << "Tichete248  main window " + noLock << QByteArray("1.0.0\n") << 0;
    QTest::newRow("the lock unusable for the new program")
        << QByteArray("newer") << "new" << QByteArray("-") << false << "new --clone@Tichete248 ended 1 " + noLock
        << QByteArray("2.0.0\n") << 0;
}

void TestUpdate::handOverAcrossProcesses() {
    QFETCH(QByteArray, release);
    QFETCH(QString, first);
    QFETCH(QByteArray, sideFile);
    QFETCH(bool, lockUsable);
    QFETCH(QString, trace);
    QFETCH(QByteArray, version);
    QFETCH(int, asked);

    TestEnv env(false);
    // The lock of the program folder, as each of its programs finds it, in a runtime folder of
    // the test's own: the one file a start on the folder makes there.
    QTemporaryDir runtime;
    const bool runtimeSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const auto runtimeBack = qScopeGuard([&] {
        if (runtimeSet) qputenv("XDG_RUNTIME_DIR", runtimeBefore);
        else qunsetenv("XDG_RUNTIME_DIR");
    });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QVERIFY(appenv::acquireSingleInstance());
    const QStringList made = QDir(runtime.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(made.size(), 1);
    const QString lock = runtime.filePath(made.first());
    appenv::releaseSingleInstance();
    QVERIFY(!QFile::exists(lock));
    if (!lockUsable) QVERIFY(QDir().mkdir(lock));
    const auto unplant = qScopeGuard([&] { QDir().rmdir(lock); });
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    const QString program = env.path("Tichete248");
    QVERIFY(QFile::copy(ZV_UPDATE_HELPER, program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray installed = readAll(program);
    // The newer build: the same program with bytes of its own, so the replaced file shows which it is.
    const QByteArray offered = release == "broken"
                                   ? "#!/bin/sh\ngrep -E 'SigIgn|SigBlk' /proc/self/status > signals\nexit 1\n"
                                   : installed + "\n#the newer build\n";
    if (release == "late") writeAll(env.path("late"), "");
    if (first == "new") {
        // As the program of the release before left things when it handed over.
        writeAll(env.path("new"), offered);
        QFile::setPermissions(env.path("new"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeAll(env.path("version.txt"), "2.0.0\n");
    }
    if (sideFile != "-") writeAll(env.path("version.txt.new"), sideFile);

    HttpTestServer server;
    server.serve(kChannel + "version.txt", {200, "2.0.0\r\n"});
    server.serve(kChannel + "Tichete248", {200, offered});
    server.serve(kChannel + "Tichete248.sig", {200, keys.signRelease("2.0.0", offered)});
    env.writeSettings("Generale", "ServerActualizare", server.address());

    // The processes run one after the other, each adding its line to the trace at its end.
    const QString traceFile = env.path("trace.txt");
    QEventLoop loop;
    QFileSystemWatcher watcher({env.dir()});
    auto check = [&] {
        if (QFile::exists(traceFile) && !watcher.files().contains(traceFile)) watcher.addPath(traceFile);
        if (readAll(traceFile).count('\n') >= trace.count('\n')) loop.quit();
    };
    connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, check);
    connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, check);
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(120000);
    QProcess process;
    process.setWorkingDirectory(env.dir());
    process.start(env.path(first), first == "new" ? QStringList{"--clone@Tichete248"} : QStringList());
    QVERIFY(process.waitForStarted());
    loop.exec();
    process.waitForFinished();

    QCOMPARE(QString::fromUtf8(readAll(traceFile)), trace.replace("%1", env.dir()).replace("%2", lock));
    const bool replaces = release == "newer" && lockUsable;
    QCOMPARE(readAll(program), replaces ? offered : installed);
    QCOMPARE(readAll(env.path("version.txt")), version);
    QVERIFY(!QFile::exists(env.path("version.txt.new")));
    // The release was started through the one launcher: every signal's default, none blocked.
    if (release == "broken")
        QCOMPARE(readAll(env.path("signals")).simplified(), QByteArray("SigBlk: 0000000000000000 SigIgn: 0000000000000000"));
    if (replaces) {
        QVERIFY(!QFile::exists(env.path("new")));
        QVERIFY(!QFile::exists(env.path("Tichete248.part")));
    }
    QCOMPARE(server.requests, (QStringList{"POST " + kChannel + "version.txt", "POST " + kChannel + "Tichete248",
                                           "POST " + kChannel + "Tichete248.sig"})
                                  .mid(0, asked));
}

// The new program ended without the old one seeing it hold the lock (its lock unusable, or the old
// program held up until it had gone): what it left in the program folder tells. The release in
// place of the installed program is a hand-over done: its version recorded, by the new program
// or, when that was stopped before it could, by the old one, which ends without a word, once the
// release checks again under the signature kept beside the downloaded program. Nothing done is
// said, the side files go, and the old program goes on.
void TestUpdate::handOverSeenInTheProgramFolder_data() {
    QTest::addColumn<bool>("replaced");  // the release copied over the installed program
    QTest::addColumn<bool>("recorded");  // version.txt.new made version.txt
    QTest::addColumn<bool>("kept");      // the signature beside the download left as it was
    QTest::newRow("replaced and recorded") << true << true << true;
    QTest::newRow("replaced, not recorded") << true << false << true;
    QTest::newRow("replaced, not recorded, the kept signature changed") << true << false << false;
    QTest::newRow("nothing done") << false << false << true;
}

void TestUpdate::handOverSeenInTheProgramFolder() {
    QFETCH(bool, replaced);
    QFETCH(bool, recorded);
    QFETCH(bool, kept);

    TestEnv env(false);
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    writeAll(env.path("version.txt"), "1.0.0\n");
    writeAll(env.path("Tichete248"), "#!/bin/sh\necho the installed program\n");
    const QByteArray program = "#!/bin/sh\necho the newer program\n";
    HttpTestServer server;
    serveRelease(server, keys, "2.0.0", program);

    // The new program does its part, or not, and has ended by the time the old one looks.
    const auto starter = core::testing::useProgramStarter([&](const QString& newProgram, const QStringList& args,
                                                              QString*, qint64* pid) {
        started << (QStringList{QFileInfo(newProgram).fileName()} + args);
        if (replaced) writeAll(env.path("Tichete248"), readAll(newProgram));
        if (recorded) std::rename(QFile::encodeName(env.path("version.txt.new")).constData(),
                                  QFile::encodeName(env.path("version.txt")).constData());
        if (!kept) writeAll(env.path("new.sig"), keys.signRelease("2.0.0", "another program"));
        QProcess gone;
        gone.start("true", QStringList{});
        if (!gone.waitForStarted()) return false;
        *pid = gone.processId();
        return gone.waitForFinished();
    });
    handle({});

    const bool done = replaced && kept;
    QCOMPARE(started, QList<QStringList>({{"new", "--clone@Tichete248"}}));
    QCOMPARE(ended, done);
    QCOMPARE(ui::testing::shownTexts(),
             done ? QStringList()
                  : QStringList{"Programul nou " + env.path("new")
                                + " s-a oprit inainte de a prelua locul programului instalat.\n"
                                  "Actualizarea nu a fost instalata."});
    QCOMPARE(readAll(env.path("version.txt")), QByteArray(done ? "2.0.0\n" : "1.0.0\n"));
    QVERIFY(!QFile::exists(env.path("version.txt.new")));
    if (!done) QVERIFY(!QFile::exists(env.path("new.sig")));
}

// A hand-over stopped (killed, the machine switched off) between the new program's copy over the
// installed one and the record of its version: the next start finds the release in place, the
// downloaded program byte for byte, checks it again under the signature kept beside that, and
// records its version; the version check then finds nothing newer. Short of that nothing is
// recorded: stopped before the copy, or with a copy of the installed program (or a link to one)
// left as "new" beside a newer version text, whatever signature lies beside it, the installed
// program is not the release; nor is a file the record reads taken through a link, nor "new"
// read at all when it is larger than any release. What was left goes before the update window
// looks, and the release is offered again.
void TestUpdate::handOverStoppedBeforeTheRecord_data() {
    QTest::addColumn<QString>("installed");  // "release" or "old"
    QTest::addColumn<QString>("newOne");     // "release", "old" (a copy of the installed program) or "big"
    QTest::addColumn<QString>("kept");       // the signature beside it: "release", "bogus" or "-" for none
    QTest::addColumn<QString>("link");       // the file that is a link to its bytes outside; "" for none
    QTest::addColumn<bool>("recorded");
    QTest::newRow("copied over the installed program") << "release" << "release" << "release" << "" << true;
    QTest::newRow("not copied") << "old" << "release" << "release" << "" << false;
    QTest::newRow("new a copy of the installed program") << "old" << "old" << "-" << "" << false;
    QTest::newRow("new a copy of the installed program, a bogus signature") << "old" << "old" << "bogus" << "" << false;
    QTest::newRow("new a copy of the installed program, the release's signature")
        << "old" << "old" << "release" << "" << false;
    QTest::newRow("new a link to a copy of the installed program") << "old" << "old" << "-" << "new" << false;
    QTest::newRow("copied, new a link to the release") << "release" << "release" << "release" << "new" << false;
    QTest::newRow("copied, the signature a link") << "release" << "release" << "release" << "new.sig" << false;
    QTest::newRow("copied, the version text a link")
        << "release" << "release" << "release" << "version.txt.new" << false;
    QTest::newRow("copied, the installed program a link")
        << "release" << "release" << "release" << "Tichete248" << false;
    QTest::newRow("copied, new larger than any release") << "release" << "big" << "release" << "" << false;
}

void TestUpdate::handOverStoppedBeforeTheRecord() {
    QFETCH(QString, installed);
    QFETCH(QString, newOne);
    QFETCH(QString, kept);
    QFETCH(QString, link);
    QFETCH(bool, recorded);

    TestEnv env(false);
    QTemporaryDir outside;
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    const QByteArray old = "#!/bin/sh\necho the installed program\n", release = "#!/bin/sh\necho the release\n";
    HttpTestServer server;
    serveRelease(server, keys, "2.0.0", release);
    // As the hand-over left the program folder, the file `link` outside with a link to it.
    auto place = [&](const QString& name, const QByteArray& bytes) {
        if (name != link) return writeAll(env.path(name), bytes);
        const QString there = outside.filePath(name);
        writeAll(there, bytes);
        QCOMPARE(::symlink(QFile::encodeName(there).constData(), QFile::encodeName(env.path(name)).constData()), 0);
    };
    writeAll(env.path("version.txt"), "1.0.0\n");
    place("version.txt.new", "2.0.0\n");
    place("Tichete248", installed == "release" ? release : old);
    if (newOne == "big") {
        // Past the cap of a program download by a hole, which takes no room on disk.
        QFile big(env.path("new"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(update::CurrentLimits().fileCap + 1));
    } else {
        place("new", newOne == "release" ? release : old);
    }
    if (kept != "-")
        place("new.sig", kept == "bogus" ? QByteArray(crypto_sign_BYTES, 'x') : keys.signRelease("2.0.0", release));

    const auto starts = recordStarts();
    const qint64 before = bytesRead();
    handle({});
    // Far less than a program download: a file past that cap is not read at all.
    QVERIFY2(bytesRead() - before < update::CurrentLimits().fileCap / 8, qPrintable(QString::number(bytesRead() - before)));

    QVERIFY(leftAtWindow.isEmpty());
    QCOMPARE(readAll(env.path("version.txt")), QByteArray(recorded ? "2.0.0\n" : "1.0.0\n"));
    QVERIFY(ui::testing::shownTexts().isEmpty());
    QCOMPARE(server.requests.size(), recorded ? 1 : 3);
    if (recorded) {
        QVERIFY(!ended);
        QVERIFY(started.isEmpty());
        QCOMPARE(QDir(env.dir()).entryList({"new*", "version.txt*"}, QDir::Files | QDir::Hidden), QStringList{"version.txt"});
    } else {
        QVERIFY(ended);  // to hand over to the release again
        QCOMPARE(started, QList<QStringList>({{"new", "--clone@Tichete248"}}));
        QCOMPARE(readAll(env.path("new")), release);
    }
}

// A file that holds more than its size says (one still being written) is read no further than
// a program download may hold, and gives no digest.
void TestUpdate::digestOfAFileThatGrows() {
    update::DownloadLimits limits;
    limits.fileCap = 64;
    const auto limited = core::testing::useDownloadLimits(limits);
    const QString grows = "/proc/self/status";
    QCOMPARE(QFileInfo(grows).size(), 0);
    QVERIFY(readAll(grows).size() > limits.fileCap);
    QVERIFY(update::DigestOfFile(grows).isEmpty());
}

// The downloaded program cannot be started: the clerk is told, the installed program goes on
// under its own version text, and the next start offers the release again.
void TestUpdate::newProgramDoesNotStart() {
    TestEnv env(false);
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    writeAll(env.path("version.txt"), "1.0.0\n");
    const QByteArray program = "signed, but nothing the system can start\n";
    HttpTestServer server;
    serveRelease(server, keys, "2.0.0", program);

    handle({});  // started as the program starts it
    QVERIFY(!ended);
    const QStringList shown = ui::testing::shownTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.at(0).startsWith("Programul nou " + env.path("new") + " nu a putut fi pornit: ")
                 && shown.at(0).endsWith("\nActualizarea nu a fost instalata."),
             qPrintable(shown.at(0)));
    QCOMPARE(readAll(env.path("version.txt")), QByteArray("1.0.0\n"));
    QVERIFY(!QFile::exists(env.path("version.txt.new")));

    ui::testing::clearShown();
    server.requests.clear();
    const auto starts = recordStarts();
    handle({});
    QCOMPARE(server.requests.size(), 3);
    QCOMPARE(started, QList<QStringList>({{"new", "--clone@Tichete248"}}));
    QVERIFY(ended);
    QVERIFY(ui::testing::shownTexts().isEmpty());
}

// The new program cannot copy itself over the installed one (its folder cannot be written): it
// says so and ends without starting the installed program as updated. The installed program,
// its version text and "new" stay as they were, and the next start offers the release again.
void TestUpdate::copyOverTheProgramFails() {
    TestEnv env(false);
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    const QString program = env.path("Tichete248");
    QVERIFY(QFile::copy(ZV_UPDATE_HELPER, program));
    const QByteArray installed = readAll(program), newer = installed + "\n#the newer build\n";
    writeAll(env.path("new"), newer);
    for (const QString& p : {program, env.path("new")})
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeAll(env.path("version.txt"), "1.0.0\n");
    writeAll(env.path("version.txt.new"), "2.0.0\n");  // as the program that handed over left it
    writeAll(env.path("trace.txt"), "");
    HttpTestServer server;
    serveRelease(server, keys, "2.0.0", newer);
    static const QRegularExpression restarted("^Tichete248 --failed@new ended 1 messages: .*protejat la scriere",
                                              QRegularExpression::MultilineOption);

    {
        const WriteProtect folder(env.dir());
        QVERIFY(folder.ok());
        QProcess clone;
        clone.setWorkingDirectory(env.dir());
        clone.start(env.path("new"), {"--clone@Tichete248"});
        QVERIFY(clone.waitForFinished(120000));
        QCOMPARE(clone.exitCode(), 1);
        // The installed program is started again, without an update check, for the clerk to work
        // (here it finds its folder write-protected and says so).
        // Its line may come before or after the clone's own.
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(readAll(env.path("trace.txt"))).contains(restarted), 120000);
    }
    const QString trace = QString::fromUtf8(readAll(env.path("trace.txt")));
    static const QRegularExpression told("^new --clone@Tichete248 ended 1 messages: Programul " +
                                         QRegularExpression::escape(program) +
                                         " nu a putut fi inlocuit: [^\n]+\nActualizarea nu a fost instalata\\.$",
                                         QRegularExpression::MultilineOption);
    QVERIFY2(told.match(trace).hasMatch(), qPrintable(trace));
    QVERIFY2(trace.contains(restarted), qPrintable(trace));
    QCOMPARE(readAll(program), installed);
    QCOMPARE(readAll(env.path("new")), newer);
    QCOMPARE(readAll(env.path("version.txt")), QByteArray("1.0.0\n"));
    QVERIFY(server.requests.isEmpty());

    const auto starts = recordStarts();
    handle({});
    QCOMPARE(server.requests.size(), 3);
    QCOMPARE(started, QList<QStringList>({{"new", "--clone@Tichete248"}}));
    QCOMPARE(readAll(env.path("version.txt")), QByteArray("1.0.0\n"));
}

// A version.txt that cannot be read tells nothing of whether the server's release is newer: none
// is looked for, and the update check says nothing (the status bar says it, once).
void TestUpdate::versionUnreadable_noUpdateLookedFor_data() {
    QTest::addColumn<bool>("pipe");  // else a folder
    QTest::newRow("a folder") << false;
    QTest::newRow("a named pipe") << true;
}

void TestUpdate::versionUnreadable_noUpdateLookedFor() {
    QFETCH(bool, pipe);
    TestEnv env(false);
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    const QString version = env.path("version.txt");
    QVERIFY(QFile::remove(version));
    if (pipe) QCOMPARE(::mkfifo(QFile::encodeName(version).constData(), 0600), 0);
    else QVERIFY(QDir().mkdir(version));
    const QByteArray program = "#!/bin/sh\necho the newer program\n";
    HttpTestServer server;
    serveRelease(server, keys, "2.0.0", program);

    const auto starts = recordStarts();
    handle({});
    QCOMPARE(label, QString("Actualizare aplicatie . . ."));
    QVERIFY(server.requests.isEmpty());
    QVERIFY(started.isEmpty());
    QVERIFY(!ended);
    QVERIFY(ui::testing::shownTexts().isEmpty());
    QCOMPARE(QDir(env.dir()).entryList({"new*", "version.txt.*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestUpdate::releasesSignedWithTheTool() {
    TestEnv env(false);
    QVERIFY(update::ShippedPublicKey().isEmpty());  // no key in the folder: nothing checks
    QVERIFY(QFile::copy(ZV_SHIPPED_KEY, env.path("update.pub")));
    QCOMPARE(update::ShippedPublicKey().size(), int(crypto_sign_PUBLICKEYBYTES));

    const QString key = env.path("release.key"), pub = env.path("release.pub"), file = env.path("release");
    const QString version = env.path("version-published.txt");
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {"--keygen", key, pub}), 0);
    QCOMPARE(QFile::permissions(key) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    writeAll(file, "the program\n");
    writeAll(version, " 2.1\r\n .0 \r\n");  // compared as "2.1.0"
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {key, file, version}), 0);
    QVERIFY(QFile::remove(env.path("update.pub")) && QFile::rename(pub, env.path("update.pub")));

    const QByteArray signature = readAll(file + ".sig");
    const QByteArray shipped = update::ShippedPublicKey();
    QVERIFY(update::VerifyReleaseFile("2.1.0", file, signature, shipped));
    QVERIFY(!update::VerifyReleaseFile("2.1.1", file, signature, shipped));
    QVERIFY(!update::VerifyReleaseFile("2.1.0 ", file, signature, shipped));
    QVERIFY(!update::VerifySignature("the program\n", signature, shipped));
    QVERIFY(!update::VerifyReleaseFile("2.1.0", env.path("missing"), signature, shipped));
    const QString changed = env.path("release-changed");
    writeAll(changed, "the program!\n");
    QVERIFY(!update::VerifyReleaseFile("2.1.0", changed, signature, shipped));

    // The font, signed over the same bytes: neither kind of signature passes as the other.
    const QString font = env.path("MTCORSVA.TTF");
    writeAll(font, "the program\n");
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {"--font", key, font}), 0);
    const QByteArray fontSignature = readAll(font + ".sig");
    QVERIFY(update::VerifyFont("the program\n", fontSignature, shipped));
    QVERIFY(!update::VerifyFont("the program\n", signature, shipped));
    QVERIFY(!update::VerifyReleaseFile("2.1.0", file, fontSignature, shipped));
    QVERIFY(!update::VerifyFont("the program!\n", fontSignature, shipped));

    // Without a version text nothing is signed; a missing key signs nothing.
    QVERIFY(QFile::remove(file + ".sig"));
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {key, file}), 2);
    writeAll(version, " \r\n");
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {key, file, version}), 1);
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {key, file, version + "-missing"}), 1);
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {pub + "-missing", file, version}), 1);
    QCOMPARE(QProcess::execute(ZV_SIGNRELEASE, {"--font", key, font + "-missing"}), 1);
    QVERIFY(!QFile::exists(file + ".sig"));
    QVERIFY(!QFile::exists(font + "-missing.sig"));
}

void TestUpdate::normalizeVersionText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "1.0.0" << "1.0.0";
    QTest::newRow("blanks around") << "  1.0.0  " << "1.0.0";
    QTest::newRow("ends with CR LF") << "1.0.0\r\n" << "1.0.0";
    QTest::newRow("ends with LF") << "1.0.0\n" << "1.0.0";
    QTest::newRow("lines joined, each trimmed") << " 1.0\r\n .0 \r\n" << "1.0.0";
    QTest::newRow("empty lines skipped") << "\r\n\r\n2.1\r\n\r\n" << "2.1";
    QTest::newRow("blank line only") << "   \r\n" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("tab kept, only blanks trimmed") << "\t1.0 " << "\t1.0";
    QTest::newRow("letter case kept") << "1.0-RC" << "1.0-RC";
}

void TestUpdate::normalizeVersionText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeVersionText(text), expected);
}

ZV_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
