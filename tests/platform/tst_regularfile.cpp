// The writer of the program's own files: whatever is at the name, or at its part's name, a link
// included, is replaced and never written through; and the reader of small files reads no
// further than it is asked, or refuses a file past its cap.
#include "fixtures/TestMain.h"
#include "fixtures/FileBytes.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isRegular(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}
}  // namespace

class TestRegularFile : public QObject {
    Q_OBJECT

private slots:
    // Whatever was there, the file is new; only a regular file it replaces passes its
    // permission bits on (everything planted here is 0664, a new file gets 0644).
    void writerReplacesWhatIsThere_data() {
        QTest::addColumn<QString>("at");  // "name" or "part": where something was left
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("mode");
        QTest::newRow("nothing") << "name" << "nothing" << 0644;
        QTest::newRow("an older file") << "name" << "file" << 0664;
        QTest::newRow("a link to a file outside") << "name" << "link" << 0644;
        QTest::newRow("a named pipe") << "name" << "pipe" << 0644;
        QTest::newRow("a part left behind") << "part" << "file" << 0644;
        QTest::newRow("a link in place of the part") << "part" << "link" << 0644;
    }
    void writerReplacesWhatIsThere() {
        QFETCH(QString, at);
        QFETCH(QString, what);
        QFETCH(int, mode);
        const mode_t umaskBefore = ::umask(022);
        const auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
        QTemporaryDir folder, elsewhere;
        const QString name = folder.filePath("MTCORSVA.TTF"), outside = elsewhere.filePath("database");
        writeAll(outside, "the clerk's data");
        QCOMPARE(::chmod(QFile::encodeName(outside).constData(), 0664), 0);
        const QString planted = at == "name" ? name : name + ".part";
        const QByteArray path = QFile::encodeName(planted);
        if (what == "file") writeAll(planted, "older");
        if (what == "file") QCOMPARE(::chmod(path.constData(), 0664), 0);
        if (what == "link") QCOMPARE(::symlink(QFile::encodeName(outside).constData(), path.constData()), 0);
        if (what == "pipe") QCOMPARE(::mkfifo(path.constData(), 0664), 0);

        QString why;
        QVERIFY2(regularfile::writeWhole(name, "the font", &why), qPrintable(why));
        QVERIFY(isRegular(name));
        QCOMPARE(readAll(name), QByteArray("the font"));
        QCOMPARE(readAll(outside), QByteArray("the clerk's data"));
        QCOMPARE(int(modeOf(name)), mode);
        QCOMPARE(int(modeOf(outside)), 0664);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"MTCORSVA.TTF"});
    }

    // A name that cannot be replaced (a folder), or a folder in the part's place, keeps what it
    // holds, leaves no part behind and says why, naming the part when that is at fault.
    void writerFailsWhole_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("a folder at the name") << "new";
        QTest::newRow("a folder at the part's name") << "new.part";
    }
    void writerFailsWhole() {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString name = dir.filePath("new"), part = dir.filePath("new.part");
        QVERIFY(QDir().mkdir(dir.filePath(folder)));
        QString why;
        QVERIFY(!regularfile::writeWhole(name, "the program", &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(why.contains(part), folder == "new.part");
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{folder});
    }

    void readerReadsNoFurther_data() {
        QTest::addColumn<QByteArray>("bytes");  // "-": no file
        QTest::addColumn<bool>("link");         // reached through a link
        QTest::addColumn<int>("links");         // regularfile::Links
        QTest::addColumn<int>("read");          // regularfile::Read
        QTest::addColumn<QByteArray>("line");   // what readFirstLine gives
        QTest::addColumn<int>("whole");         // what readWhole gives
        const int follow = int(regularfile::Links::Follow), refuse = int(regularfile::Links::Refuse);
        const int done = int(regularfile::Read::Done), absent = int(regularfile::Read::Absent),
                  refused = int(regularfile::Read::Refused);
        QTest::newRow("a line and more") << QByteArray("2.0.0\r\nmore\n") << false << follow << done
                                         << QByteArray("2.0.0\r\n") << done;
        QTest::newRow("as long as the cap") << QByteArray(16, 'x') << false << follow << done << QByteArray(16, 'x')
                                            << done;
        QTest::newRow("longer than the cap, one line") << QByteArray(100, 'x') << false << follow << done
                                                       << QByteArray(16, 'x') << refused;
        QTest::newRow("no file") << QByteArray("-") << false << follow << absent << QByteArray() << absent;
        QTest::newRow("through a link") << QByteArray("1.0\n") << true << follow << done << QByteArray("1.0\n") << done;
        QTest::newRow("a link refused") << QByteArray("1.0\n") << true << refuse << refused << QByteArray() << refused;
    }
    void readerReadsNoFurther() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, link);
        QFETCH(int, links);
        QFETCH(int, read);
        QFETCH(QByteArray, line);
        QFETCH(int, whole);
        QTemporaryDir folder;
        const QString file = folder.filePath("version.txt"), name = link ? folder.filePath("link") : file;
        if (bytes != "-") writeAll(file, bytes);
        if (link) QCOMPARE(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()), 0);
        QByteArray got;
        QString why;
        QCOMPARE(int(regularfile::readAtMost(name, 16, got, &why, regularfile::Links(links))), read);
        if (read == int(regularfile::Read::Refused)) QVERIFY(!why.isEmpty());
        QCOMPARE(int(regularfile::readFirstLine(name, 16, got, nullptr, regularfile::Links(links))), read);
        QCOMPARE(got, line);
        // Whole or not at all: a file past the cap is refused, and said so.
        why.clear();
        QCOMPARE(int(regularfile::readWhole(name, 16, got, &why, regularfile::Links(links))), whole);
        QCOMPARE(got, whole == int(regularfile::Read::Done) ? bytes : QByteArray());
        QCOMPARE(why == "are peste 16 de octeti", bytes.size() > 16);
    }
};

ZV_TEST_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
