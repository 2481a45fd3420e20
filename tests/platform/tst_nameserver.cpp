// The HTTP client behind a name server that never answers. It needs namespaces of its own,
// which not every machine lets a test make: where it cannot, the suite says it was skipped.
#include "fixtures/TestMain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestNameServer : public QObject {
    Q_OBJECT

private slots:
    // A name server that takes the question and never answers: the request ends at its
    // deadline, and the event loop runs all the while. In a process of its own, where the
    // system's resolver can be sent to such a name server.
    void nameServerNeverAnswers() {
        constexpr int kShortMs = 1000;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess helper;
        helper.start(ZV_STALL_HELPER, {QString::number(kShortMs), dir.path()});
        QVERIFY(helper.waitForFinished(10 * 60 * 1000));
        const QString out = QString::fromUtf8(helper.readAllStandardOutput()).trimmed();
        if (out.startsWith("skip: ")) QSKIP(qPrintable("no name server of the test's own here: " + out.mid(6)));
        QCOMPARE(helper.exitCode(), 0);
        const QStringList f = out.split(' ');
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0], QString("0"));
        // The lookup was still waiting on the name server, which had the question.
        QVERIFY2(f[3].toInt() > 0, qPrintable(out));
        // The resolver itself waits 30 s for an answer; a loaded machine may add some seconds.
        QVERIFY2(f[1].toLongLong() < kShortMs + 10000, qPrintable("took " + f[1] + " ms"));
        QVERIFY2(f[2].toLongLong() < 10000, qPrintable("the event loop stood still " + f[2] + " ms"));
    }
};

ZV_TEST_MAIN(TestNameServer)
#include "tst_nameserver.moc"
