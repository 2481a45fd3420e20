// Starting a desktop program and learning whether it failed: its exit status and output within
// the wait, a program that cannot run, and one still running when the wait is over.
#include "fixtures/TestMain.h"
#include "FakePrograms.h"
#include "FileBytes.h"

#include "platform/Launch.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <unistd.h>

using namespace std::chrono_literals;

class TestLaunch : public QObject {
    Q_OBJECT

private slots:
    void outcome_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reason");
        QTest::newRow("exit 0") << QByteArray("exit 0") << true << "";
        QTest::newRow("error output and status")
            << QByteArray("echo 'Warning: failed to launch javaldx' >&2\necho \"cannot open $1\" >&2\nexit 3") << false
            << "prog s-a oprit cu codul 3: Warning: failed to launch javaldx\ncannot open /tmp/a b.rtf";
        QTest::newRow("only the last lines")
            << QByteArray("for b in www-browser links lynx w3m; do echo \"$b: not found\" >&2; done\n"
                          "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3")
            << false
            << "prog s-a oprit cu codul 3: lynx: not found\nw3m: not found\nxdg-open: no method available for opening '/tmp/a b.rtf'";
        QTest::newRow("status without output") << QByteArray("exit 1") << false << "prog s-a oprit cu codul 1";
        QTest::newRow("ended by a signal") << QByteArray("kill -9 $$") << false << "prog a fost oprit de semnalul 9";
    }
    void outcome() {
        QFETCH(QByteArray, script);
        QFETCH(bool, ok);
        QFETCH(QString, reason);
        FakePrograms fake;
        const launch::Outcome o = launch::start(fake.add("prog", script), {"/tmp/a b.rtf"}, 10s);
        QCOMPARE(o.ok, ok);
        QCOMPARE(o.reason, reason);
    }

    // The arguments reach the program one by one, none read by a shell.
    void argumentsAsGiven() {
        FakePrograms fake;
        const QString out = fake.path("args");
        const QString prog = fake.add("prog", "for a in \"$@\"; do echo \"[$a]\"; done > '" + out.toUtf8() + "'");
        QVERIFY(launch::start(prog, {"--writer", "a b;$(x)", "ţ"}, 10s).ok);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QString("[--writer]\n[a b;$(x)]\n[ţ]\n"));
    }

    void cannotRun() {
        FakePrograms fake;
        const QString prog = fake.add("prog", "exit 0");
        QFile::setPermissions(prog, QFile::ReadOwner | QFile::WriteOwner);
        const launch::Outcome o = launch::start(prog, {}, 10s);
        QVERIFY(!o.ok);
        QVERIFY2(o.reason.startsWith("Programul " + prog + " nu a putut fi pornit: "), qPrintable(o.reason));
        QVERIFY(!launch::start(fake.path("missing"), {}, 10s).ok);
    }

    // A write to a pipe nobody reads any more is an error here, not the end of the process,
    // while the programs we start get the default back (a shell pipeline relies on it); the
    // same for the file-size limit and any other signal ignored here, whichever way the program
    // is started (waited for, or left running in its folder). Nor does a program inherit a
    // signal blocked in the thread that starts it.
    void signalsGivenBack_data() {
        QTest::addColumn<bool>("detached");
        QTest::newRow("waited for") << false;
        QTest::newRow("left running") << true;
    }
    void signalsGivenBack() {
        QFETCH(bool, detached);
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        ::close(fds[0]);
        QCOMPARE(::write(fds[1], "x", 1), ssize_t(-1));
        QCOMPARE(errno, EPIPE);
        ::close(fds[1]);
        struct sigaction ignore {}, before {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGUSR2, &ignore, &before);
        sigset_t blocked, unblocked;
        ::sigemptyset(&blocked);
        ::sigaddset(&blocked, SIGUSR1);
        QCOMPARE(::pthread_sigmask(SIG_BLOCK, &blocked, &unblocked), 0);
        // The program copies its own status, where the kernel shows what it was started with (a
        // shell would clear the mask itself).
        FakePrograms fake;
        const QString cp = QStandardPaths::findExecutable("cp"), status = fake.path("status");
        QVERIFY(!cp.isEmpty());
        if (detached) {
            QString why;
            qint64 pid = 0;
            QVERIFY2(launch::startDetached(cp, {"/proc/self/status", status}, fake.path(""), &why, &pid), qPrintable(why));
            QVERIFY(pid > 0);
        } else {
            QVERIFY(launch::start(cp, {"/proc/self/status", status}, 10s).ok);
        }
        ::pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
        ::sigaction(SIGUSR2, &before, nullptr);
        // A field of the status, once the copy has come that far.
        auto field = [&](const QByteArray& name) {
            for (const QByteArray& line : readAll(status).split('\n'))
                if (line.startsWith(name + ':')) return line.mid(name.size() + 1).trimmed().toULongLong(nullptr, 16);
            return ~0ull;
        };
        QTRY_VERIFY_WITH_TIMEOUT(readAll(status).contains("\nSigCgt:"), 30000);
        QCOMPARE(field("SigBlk"), 0ull);
        const qulonglong ignored = field("SigIgn");
        QVERIFY(!(ignored & (1ull << (SIGPIPE - 1))));
        QVERIFY(!(ignored & (1ull << (SIGXFSZ - 1))));
        QVERIFY(!(ignored & (1ull << (SIGUSR2 - 1))));
    }

    // A program left running that cannot be executed says why.
    void detachedCannotRun() {
        FakePrograms fake;
        QString why;
        QVERIFY(!launch::startDetached(fake.path("missing"), {}, fake.path(""), &why));
        QVERIFY(!why.isEmpty());
    }

    // A program still running when the wait is over has the file: success, and it goes on
    // running, writing its output, after we stop watching.
    void stillRunningIsStarted() {
        FakePrograms fake;
        const QString pidFile = fake.path("pid"), done = fake.path("done");
        const QString prog = fake.add(
            "prog", "echo $$ > '" + pidFile.toUtf8() + "'\nsleep 1\necho later >&2\necho ok > '" + done.toUtf8() + "'");
        QVERIFY(launch::start(prog, {}, 200ms).ok);
        QVERIFY(QFile::exists(pidFile));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done) && QFileInfo(done).size() > 0, 10000);
    }
};

ZV_TEST_MAIN(TestLaunch)
#include "tst_launch.moc"
