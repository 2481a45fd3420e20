// The INI component against the behaviour of Windows profile files.
#include "fixtures/PermissionBits.h"
#include "fixtures/TestMain.h"
#include "platform/AppEnv.h"
#include "platform/IniFileHelper.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <optional>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// This process may write no file beyond `bytes`, as on a nearly full disk: a longer write
// stops short and the rest is refused (EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*signal_)(int) = nullptr;
};

// A settings file of 10,288 bytes whose first key changes length when written, so that every
// later byte moves; `pass` and `CaleBD` come last.
QByteArray largeSettings() {
    QByteArray b = "[Generale]\r\nStrSat=Sat\r\n";
    const QByteArray tail = "pass=$argon2id$v=19$m=65536,t=2,p=1$c2FyZQ$aGFzaA\r\nCaleBD=/srv/date\r\n";
    for (int i = 0;; ++i) {
        const QByteArray line = "; rand de umplutura " + QByteArray::number(i) + "\r\n";
        if (b.size() + line.size() + 3 + tail.size() > 10288) break;
        b += line;
    }
    b += ";" + QByteArray(10288 - 3 - tail.size() - b.size(), '-') + "\r\n";
    return b + tail;
}

// A line of `size` bytes that is neither a section nor a key: random letters, blanks and "="
// as a pasted text gives them, or, `binary`, any bytes but a line break (no UTF-8, so the
// file is read in cp1250).
QByteArray junkLine(qsizetype size, bool binary) {
    QRandomGenerator random(29);
    QByteArray line = "x";
    line.reserve(size);
    while (line.size() < size) {
        const char c = binary ? char(random.bounded(1, 256)) : "lorem ipsum=dolor sit amet, "[random.bounded(28)];
        if (c != '\r' && c != '\n') line += c;
    }
    return line;
}

}  // namespace

class TestIni : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    seam::Restore folder_;
    IniFileHelper ini;
    QString file() const { return tmp.filePath("setari248.ini"); }
    void put(const QByteArray& bytes) {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray bytes() {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        QFile::remove(file());
        folder_ = appenv::testing::useProgramFolder(tmp.path());
    }
    void cleanup() { folder_.reset(); }

    void readFindsKeysWithoutRegardToCase_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << "Generale" << "CaleBD" << "C:\\Date";
        QTest::newRow("other case") << "GENERALE" << "calebd" << "C:\\Date";
        QTest::newRow("blanks around") << "Fonturi" << "FontName0" << "Times New Roman";
        QTest::newRow("quoted value") << "Fonturi" << "FontB0" << " 255 ";
        QTest::newRow("first of a repeated section") << "Setari" << "LunaSetata" << "9";
        QTest::newRow("missing key") << "Generale" << "pass" << "";
        QTest::newRow("missing section") << "App" << "AppWord" << "";
        QTest::newRow("comment is no key") << "Generale" << ";ascuns" << "";
    }
    void readFindsKeysWithoutRegardToCase() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        put("[Generale]\r\nCaleBD=C:\\Date\r\n;ascuns=1\r\n"
            "[ Fonturi ]\r\n  FontName0 =  Times New Roman  \r\nFontB0=\" 255 \"\r\n"
            "[Setari]\nLunaSetata=9\n[Setari]\nLunaSetata=3\n");
        QCOMPARE(ini.ReadIniKey(file(), section, key), expected);
    }

    // Long junk lines, a run of short ones or of bare line breaks neither hide the keys
    // around them nor change when a key is written.
    void junkLinesAroundTheKeys_data() {
        QTest::addColumn<QByteArray>("junk");
        QTest::addColumn<QByteArray>("junkWritten");  // as a write leaves it
        const QByteArray text = junkLine(1 << 20, false), binary = junkLine(1 << 20, true);
        const QByteArray shortLines = QByteArray("ceva fara egal\r\n").repeated(65536);
        QTest::newRow("1 MB line of text") << text << text;
        QTest::newRow("1 MB line of bytes, not UTF-8") << binary << binary;
        QTest::newRow("64K short lines") << shortLines << shortLines;
        // CR, CR LF, LF, CR: four breaks, each written back as CR LF.
        QTest::newRow("bare line breaks") << QByteArray("\r\r\n\n\r").repeated(100000)
                                          << QByteArray("\r\n").repeated(400000);
    }
    void junkLinesAroundTheKeys() {
        QFETCH(QByteArray, junk);
        QFETCH(QByteArray, junkWritten);
        put("[Generale]\r\nCaleBD=/srv/date\r\n" + junk + "\r\nStrSat=Sat\r\n[App]\r\nAppWord=2\r\n");
        QCOMPARE(ini.ReadIniKey(file(), "Generale", "CaleBD"), QString("/srv/date"));
        QCOMPARE(ini.ReadIniKey(file(), "Generale", "StrSat"), QString("Sat"));
        QCOMPARE(ini.ReadIniKey(file(), "App", "AppWord"), QString("2"));
        QCOMPARE(ini.WriteIniKey(file(), "Generale", "StrSat", "Str."), 1);
        QVERIFY(bytes() == "[Generale]\r\nCaleBD=/srv/date\r\n" + junkWritten + "\r\nStrSat=Str.\r\n[App]\r\nAppWord=2\r\n");
    }

    void missingFileReadsEmpty() {
        QCOMPARE(ini.ReadIniKey(tmp.filePath("nu-exista.ini"), "Generale", "CaleBD"), QString());
    }

    void writeCreatesFileAndSection() {
        QCOMPARE(ini.WriteIniKey(file(), "Generale", "CaleBD", "/date"), 1);
        QCOMPARE(ini.WriteIniKey(file(), "Fonturi", "FontSize0", "10"), 1);
        QCOMPARE(bytes(), QByteArray("[Generale]\r\nCaleBD=/date\r\n\r\n[Fonturi]\r\nFontSize0=10\r\n"));
    }

    void writeReplacesInPlaceAndKeepsOtherLines() {
        put("; setarile programului\r\n[generale]\r\nCALEBD=vechi\r\nStrSat=Str:\r\n\r\n[App]\r\nAppWord=1\r\n");
        QCOMPARE(ini.WriteIniKey(file(), "Generale", "CaleBD", "nou"), 1);
        QCOMPARE(ini.WriteIniKey(file(), "GENERALE", "pass", "x=y"), 1);
        QCOMPARE(bytes(), QByteArray("; setarile programului\r\n[generale]\r\nCALEBD=nou\r\nStrSat=Str:\r\npass=x=y\r\n\r\n"
                                     "[App]\r\nAppWord=1\r\n"));
        QCOMPARE(ini.ReadIniKey(file(), "Generale", "pass"), QString("x=y"));
    }

    void writeKeepsTheBytesOfAnOlderCodePage() {
        // "Str." with s-comma in code page 1250 (0xBA), as an older installation wrote it.
        put("[Generale]\r\nStrSat=\xBAos.\r\nCaleBD=C:\\Date\r\n");
        QCOMPARE(ini.WriteIniKey(file(), "Generale", "CaleBD", "D:\\Date"), 1);
        QCOMPARE(bytes(), QByteArray("[Generale]\r\nStrSat=\xBAos.\r\nCaleBD=D:\\Date\r\n"));
    }

    // A full disk stops the write short: the old file stays whole, whether it is replaced
    // through a temporary file or, in a write-protected folder, written over in place.
    void shortWriteKeepsTheOldFile_data() {
        QTest::addColumn<bool>("protectedFolder");
        QTest::newRow("through a temporary file") << false;
        QTest::newRow("in place") << true;
    }
    void shortWriteKeepsTheOldFile() {
        QFETCH(bool, protectedFolder);
        const QByteArray before = largeSettings();
        QCOMPARE(before.size(), 10288);
        put(before);
        int result = -1;
        {
            std::optional<WriteProtect> folder;
            if (protectedFolder) folder.emplace(tmp.path());
            const FileSizeLimit nearlyFull(4096);
            result = ini.WriteIniKey(file(), "Generale", "StrSat", "Strada");
        }
        QCOMPARE(result, 0);
        QVERIFY2(ini.errorString().contains("4096 din 10291"), qPrintable(ini.errorString()));
        QCOMPARE(bytes(), before);
        QCOMPARE(ini.ReadIniKey(file(), "Generale", "CaleBD"), QString("/srv/date"));
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"setari248.ini"});
    }

    // No temporary file can be made beside a writable file: it is written over in place, and
    // a shorter text leaves nothing of the old one behind.
    void writeProtectedFolderWritesInPlace_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("longer") << "/srv/date/noua" << QByteArray("[Generale]\r\nCaleBD=/srv/date/noua\r\nStrSat=Sat\r\n");
        QTest::newRow("shorter") << "/d" << QByteArray("[Generale]\r\nCaleBD=/d\r\nStrSat=Sat\r\n");
    }
    void writeProtectedFolderWritesInPlace() {
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        put("[Generale]\r\nCaleBD=/srv/date\r\nStrSat=Sat\r\n");
        int result = -1;
        {
            const WriteProtect folder(tmp.path());
            result = ini.WriteIniKey(file(), "Generale", "CaleBD", value);
        }
        QCOMPARE(result, 1);
        QCOMPARE(bytes(), after);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"setari248.ini"});
    }

    void writeProtectedFileInWriteProtectedFolderFails() {
        const QByteArray before = "[Generale]\r\nCaleBD=/srv/date\r\n";
        put(before);
        QFile::setPermissions(file(), QFile::ReadOwner);
        int result = -1;
        {
            const WriteProtect folder(tmp.path());
            result = ini.WriteIniKey(file(), "Generale", "pass", "x");
        }
        QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(result, 0);
        QCOMPARE(ini.errorString(), QString("fisierul nu poate fi scris"));
        QCOMPARE(bytes(), before);
    }

    // A file of the older programs is read in cp1250 and stays cp1250 while the values fit;
    // a value cp1250 cannot hold turns the whole file into UTF-8 instead of "?".
    void olderCodePage_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("value");  // of Generale.CaleBD
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("value cp1250 holds") << QByteArray("[Generale]\r\nStrSat=\xBAos.\r\n") << QString("C:\\Asisten\u0163\u0103")
                                            << QByteArray("[Generale]\r\nStrSat=\xBAos.\r\nCaleBD=C:\\Asisten\xFE\xE3\r\n");
        QTest::newRow("value cp1250 cannot hold") << QByteArray("[Generale]\r\nStrSat=\xBAos.\r\n") << QString("C:\\Asisten\u021B\u0103")
                                                  << QByteArray("[Generale]\r\nStrSat=\xC5\x9Fos.\r\nCaleBD=C:\\Asisten\xC8\x9B\xC4\x83\r\n");
        QTest::newRow("byte cp1250 leaves undefined") << QByteArray("[Generale]\r\nStrSat=a\x81" "b\r\n") << QString("\u0103")
                                                      << QByteArray("[Generale]\r\nStrSat=a\x81" "b\r\nCaleBD=\xE3\r\n");
    }
    void olderCodePage() {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        put(before);
        const QString strSat = ini.ReadIniKey(file(), "Generale", "StrSat");
        QCOMPARE(ini.WriteIniKey(file(), "Generale", "CaleBD", value), 1);
        QCOMPARE(bytes(), after);
        QCOMPARE(ini.ReadIniKey(file(), "Generale", "CaleBD"), value);
        QCOMPARE(ini.ReadIniKey(file(), "Generale", "StrSat"), strSat);
        if (before.contains('\xBA')) QCOMPARE(strSat, QString("\u015Fos."));
    }

    // Nothing is stored that would read back as another value.
    void valueMustReadBackAsWritten_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("line break in the value") << "StrSat" << "Str\r\nCaleBD=/alt" << 0 << "Sat";
        QTest::newRow("equals sign in the key") << "Str=Sat" << "x" << 0 << "Sat";
        QTest::newRow("blanks around, read trimmed") << "StrSat" << " 255 " << 1 << "255";
    }
    void valueMustReadBackAsWritten() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, result);
        QFETCH(QString, readBack);
        const QByteArray before = "[Generale]\r\nStrSat=Sat\r\n";
        put(before);
        QCOMPARE(ini.WriteIniKey(file(), "Generale", key, value), result);
        QCOMPARE(ini.ReadIniKey(file(), "Generale", "StrSat"), readBack);
        if (result == 0) {
            QCOMPARE(bytes(), before);
            QCOMPARE(ini.errorString(), QString("valoarea nu poate fi pastrata asa in fisier"));
        } else {
            QVERIFY(ini.errorString().isEmpty());
        }
    }

    void writeIntoMissingFolderFails() {
        QCOMPARE(ini.WriteIniKey(tmp.filePath("nu/exista/setari.ini"), "A", "b", "c"), 0);
    }

    void fileStatus_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("present") << tmp.filePath("setari248.ini") << 0;
        QTest::newRow("relative, from the program folder") << "setari248.ini" << 0;
        QTest::newRow("absent") << tmp.filePath("Zarvel.mdb") << 1;
        QTest::newRow("folder unreachable") << tmp.filePath("nu-exista/Zarvel.mdb") << 2;
    }
    void fileStatus() {
        QFETCH(QString, path);
        QFETCH(int, status);
        put("x");
        QCOMPARE(ini.FileStatus(path), status);
    }
};

ZV_TEST_MAIN(TestIni)
#include "tst_ini.moc"
