// The INI component against the behaviour of Windows profile files.
#include "fixtures/TestMain.h"
#include "platform/AppEnv.h"
#include "platform/IniFileHelper.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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

    void textFileRoundTrip() {
        const QString text = "{\\rtf1 Nume: ' \"x\" \r\nrand 2}";
        QVERIFY(ini.WriteTextFile(file(), text));
        QCOMPARE(ini.ReadTextFile(file()), text);
        QVERIFY(ini.WriteTextFile(file(), "scurt"));
        QCOMPARE(ini.ReadTextFile(file()), QString("scurt"));
    }
};

ZV_TEST_MAIN(TestIni)
#include "tst_ini.moc"
