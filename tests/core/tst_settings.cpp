/*
 * Tests how the settings load fills the in-memory globals and what it writes back to the settings
 * file. Each case first builds a TestEnv, then prepares the settings file: it removes it, replaces
 * it with a folder, or writes one key. It then calls LoadSettings with an IniFileHelper and checks
 * both sides: the globals, or memory() over settings::keys(), and the file as keysInFile or
 * readSettings sees it. oneKey runs once per row that oneKey_data adds, so every case starts from
 * a fresh environment.
 */
#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "core/Settings.h"
#include "platform/IniFileHelper.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {
// Every "Section.Key=value" line of the settings file.
QStringList keysInFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty list, so a comparison against the expected keys
    // fails instead of throwing.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    QString section;
    for (QString line : QString::fromUtf8(f.readAll()).split('\n')) {
        line = line.trimmed();
        // The section name is the trimmed line without its first and last character, so
        // "[Fonturi]" gives "Fonturi"; keys before any header get an empty section.
        if (line.startsWith('[')) section = line.mid(1, line.size() - 2);
        else if (line.contains('=')) out << section + "." + line;
    }
    // Sorting makes the comparison independent of the order the keys were written, so the expected
    // list must itself be kept in sorted order.
    out.sort();
    return out;
}

// The in-memory value of a key ("Section.Key"), as text.
QString memory(const QString& id) {
    // Linear search by "Section.Key"; a misspelled key returns a text that matches no expected
    // value, so the row fails instead of passing silently.
    for (const settings::Key& k : settings::keys())
        if (k.id() == id) return k.memory();
    return QStringLiteral("no such key");
}
}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void noFile();
    void unreadableFileGivesDefaults();
    void oneKey_data();
    void oneKey();
    void monthNames();
};

void TestSettings::noFile() {
    TestEnv env(false);
    // Starts with no settings file at all, so every key has to come from the defaults.
    QFile::remove(env.settingsFile());
    // LunaSetata and AnSetat get values other than their defaults, so the checks at the end prove
    // that LoadSettings overwrote them with 4 and 2016.
    LunaSetata = 9;
    AnSetat = 1999;
    IniFileHelper ini;
    LoadSettings(ini);

    // Only these ten keys are written back. AfisCereri, LunaSetata and AnSetat take defaults in
    // memory (checked below) but do not appear in the file.
    const QStringList expected = {
        "App.AppWord=1",
        "Fisiere.Anexa3=Centralizator.xls",
        "Fisiere.Anexa4=Statistica.xls",
        "Fisiere.StatPlata=StatPlata.xls",
        "Fonturi.FontName0=Times New Roman",
        "Fonturi.FontSize0=10",
        "Generale.DataCerereTiparita=1",
        "Sanatate.SanatCateg=TAS",
        "Sanatate.SanatReprLegal=1",
        "StPlata.HeightRowStPlata=36",
    };
    QCOMPARE(keysInFile(env.settingsFile()), expected);

    QCOMPARE(FontSize[0], uint8_t(10));
    QCOMPARE(FontName[0], QStringLiteral("Times New Roman"));
    QCOMPARE(Anexa3, QStringLiteral("Centralizator.xls"));
    QCOMPARE(Anexa4, QStringLiteral("Statistica.xls"));
    QCOMPARE(StatPlata, QStringLiteral("StatPlata.xls"));
    QCOMPARE(HeightRowStPlata, uint8_t(36));
    QCOMPARE(SanatCateg, QStringLiteral("TAS"));
    QCOMPARE(SanatReprLegal, uint8_t(1));
    QCOMPARE(AppWord, uint8_t(1));
    QCOMPARE(DataCerereTiparita, uint8_t(1));
    QCOMPARE(AfisCereri, uint8_t(1));
    QCOMPARE(LunaSetata, uint8_t(4));
    QCOMPARE(AnSetat, int16_t(2016));
    QVERIFY(pass.isEmpty());
    QCOMPARE(FontB[0], uint8_t(0));
    // When the file can be written, no message is shown.
    QVERIFY(ui::testing::shown().isEmpty());
}

// A settings "file" that cannot be read (here a folder of that name) gives the defaults
// and is not replaced.
void TestSettings::unreadableFileGivesDefaults() {
    TestEnv env(false);
    // A folder takes the settings file's name, so the file can be neither read nor written.
    QVERIFY(QDir(env.dir()).mkdir("setari248.ini"));
    IniFileHelper ini;
    LoadSettings(ini);
    QCOMPARE(FontSize[0], uint8_t(10));
    QCOMPARE(FontName[0], QStringLiteral("Times New Roman"));
    QCOMPARE(AppWord, uint8_t(1));
    QCOMPARE(SanatCateg, QStringLiteral("TAS"));
    QCOMPARE(LunaSetata, uint8_t(4));
    QVERIFY(pass.isEmpty());
    QVERIFY(QFileInfo(env.settingsFile()).isDir());
    // One message for all the defaults that could not be written back.
    QCOMPARE(ui::testing::shownTexts(),
             QStringList{"Setarile Fonturi.FontSize0, Fonturi.FontName0, Fisiere.Anexa3, Fisiere.Anexa4, "
                         "Fisiere.StatPlata, StPlata.HeightRowStPlata, Sanatate.SanatCateg, Sanatate.SanatReprLegal, "
                         "App.AppWord, Generale.DataCerereTiparita nu au fost salvate in fisierul "
                         + QDir::toNativeSeparators(env.settingsFile()) + ": fisierul nu poate fi citit."});
}

void TestSettings::oneKey_data() {
    QTest::addColumn<QString>("key");        // Section.Key
    QTest::addColumn<QString>("stored");     // in the file before loading
    QTest::addColumn<QString>("inMemory");
    QTest::addColumn<QString>("afterwards"); // in the file after loading

    QTest::newRow("AfisCereri 0 still fills the list") << "Afisari.AfisCereri" << "0" << "1" << "0";
    // A stored 0 is replaced by the default 10, both in memory and in the file.
    QTest::newRow("FontSize0 0 takes the default") << "Fonturi.FontSize0" << "0" << "10" << "10";
    QTest::newRow("FontSize0 100 stays") << "Fonturi.FontSize0" << "100" << "100" << "100";
    // 300 does not fit a uint8_t, so the default 10 is used and written back.
    QTest::newRow("FontSize0 above a byte") << "Fonturi.FontSize0" << "300" << "10" << "10";
    QTest::newRow("FontSize0 negative") << "Fonturi.FontSize0" << "-4" << "10" << "10";
    QTest::newRow("FontSize0 not a number") << "Fonturi.FontSize0" << "mare" << "10" << "10";
    QTest::newRow("flag 255 counts as set") << "Fonturi.FontB0" << "255" << "255" << "255";
    // For a flag, any value but 0 becomes 1 in memory, while the file keeps the stored text
    // unchanged.
    QTest::newRow("flag -1 counts as set") << "Generale.ReteaSetat" << "-1" << "1" << "-1";
    QTest::newRow("flag above a byte counts as set") << "Fonturi.FontU0" << "300" << "1" << "300";
    QTest::newRow("flag with a fraction counts as set") << "Cereri.Cerere13Pag" << "0.4" << "1" << "0.4";
    QTest::newRow("update switch -1 counts as set") << "Generale.OpresteActualizareAutomata" << "-1" << "1" << "-1";
    QTest::newRow("flag not a number") << "Generale.PermiteCerere" << "da" << "0" << "da";
    QTest::newRow("font name kept") << "Fonturi.FontName0" << "Arial" << "Arial" << "Arial";
    // 12.5 rounds half to even, giving 12 in memory; the file still holds "12.5".
    QTest::newRow("fraction half to even") << "StPlata.HeightRowStPlata" << "12.5" << "12" << "12.5";
    QTest::newRow("SanatCateg kept") << "Sanatate.SanatCateg" << "ACC" << "ACC" << "ACC";
    QTest::newRow("AppWord 3 kept") << "App.AppWord" << "3" << "3" << "3";
    QTest::newRow("month kept") << "Setari.LunaSetata" << "11" << "11" << "11";
    // 70000 is above the int16_t maximum of 32767, so memory takes 2016, but the file keeps 70000.
    QTest::newRow("year outside 16 bits") << "Setari.AnSetat" << "70000" << "2016" << "70000";
    QTest::newRow("colour with a leading blank") << "Generale.CuloareCerere" << " 8421504" << "8421504" << "8421504";
    QTest::newRow("negative colour") << "Generale.CuloareCerere" << "-1" << "-1" << "-1";
    QTest::newRow("StrSat text") << "Generale.StrSat" << "Sat" << "Sat" << "Sat";
    // A text is cut to its declared length in memory; the file keeps what it holds.
    const QString mb = QString(1 << 20, 'x');
    // "Str. " plus ten x's is the 15 characters kept.
    QTest::newRow("StrSat of 1 MB cut to 15") << "Generale.StrSat" << "Str. " + mb << "Str. xxxxxxxxxx" << "Str. " + mb;
    QTest::newRow("StrSat at its length") << "Generale.StrSat" << "Strada/Satul:15" << "Strada/Satul:15" << "Strada/Satul:15";
    // "Strada si sat:" is 14 UTF-16 units and the emoji takes two more. Cutting at 15 would split
    // the pair, so memory keeps only 14 units.
    QTest::newRow("StrSat cut before a split pair") << "Generale.StrSat" << "Strada si sat:\U0001F3E0"
                                                    << "Strada si sat:" << "Strada si sat:\U0001F3E0";
    QTest::newRow("font name of 1 MB cut to 64") << "Fonturi.FontName0" << mb << QString(64, 'x') << mb;
    QTest::newRow("update server of 1 MB cut to 2048") << "Generale.ServerActualizare" << mb << QString(2048, 'x') << mb;
    // A number is bounded by its type: 1 MB of digits does not fit a byte.
    QTest::newRow("byte of 1 MB digits") << "StPlata.HeightRowStPlata" << QString(1 << 20, '7') << "36" << "36";
}

void TestSettings::oneKey() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, inMemory);
    QFETCH(QString, afterwards);
    TestEnv env(false);
    // "Fonturi.FontSize0" splits into section "Fonturi" and key "FontSize0"; a key with no dot
    // gives an empty name.
    const QString section = key.section('.', 0, 0);
    const QString name = key.section('.', 1, 1);
    env.writeSettings(section, name, stored);

    IniFileHelper ini;
    LoadSettings(ini);
    QCOMPARE(memory(key), inMemory);
    // Reads the file after the load, which shows whether the value was rewritten or left as
    // stored.
    QCOMPARE(env.readSettings(section, name), afterwards);
}

void TestSettings::monthNames() {
    InitNumeLuni();
    InitNumeLuniMici();
    // Both lists hold 13 entries with opposite offsets. NumeLuni has the months at 0–11 and an
    // empty entry at 12; NumeLuniMici has an empty entry at 0 and the months at 1–12.
    QCOMPARE(NumeLuni.size(), 13);
    QCOMPARE(NumeLuni.first(), QStringLiteral("Ianuarie"));
    QCOMPARE(NumeLuni.at(11), QStringLiteral("Decembrie"));
    QVERIFY(NumeLuni.at(12).isEmpty());
    QCOMPARE(NumeLuniMici.size(), 13);
    QVERIFY(NumeLuniMici.first().isEmpty());
    QCOMPARE(NumeLuniMici.at(1), QStringLiteral("ianuarie"));
    QCOMPARE(NumeLuniMici.at(12), QStringLiteral("decembrie"));
}

ZV_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
