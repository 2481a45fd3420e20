// The start-up sequence, from the database file test to the main window.
#include "fixtures/FileBytes.h"
#include "fixtures/PermissionBits.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "core/Password.h"
#include "core/SchemaUpgrade.h"
#include "core/Seams.h"
#include "core/Startup.h"
#include "core/frmGeneral.h"
#include "core/frmLogin.h"
#include "db/Seams.h"
#include "platform/IniFileHelper.h"
#include "ui/Seams.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The rows of one statement on a database file opened for reading only, columns joined by "|".
QStringList rowsOf(const QString& path, const QString& sql) {
    sqlite3* h = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList cells;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    cells << (sqlite3_column_type(st, i) == SQLITE_NULL
                                  ? QStringLiteral("NULL")
                                  : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
                rows << cells.join('|');
            }
        }
        sqlite3_finalize(st);
        if (sqlite3_errcode(h) != SQLITE_OK && sqlite3_errcode(h) != SQLITE_DONE)
            rows << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(h));
    } else {
        rows << QStringLiteral("cannot open");
    }
    sqlite3_close(h);
    return rows;
}

// What a database file holds: SQLite's own check, the schema and every row of every table.
// A copy made through SQLite's backup differs from its source in header counters only.
QStringList contents(const QString& path) {
    QStringList out = rowsOf(path, "PRAGMA integrity_check");
    out << rowsOf(path, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    for (const QString& table : rowsOf(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        out << table << rowsOf(path, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    return out;
}

// The families table grown to a few thousand rows, then 200 bytes of one of its data pages
// inverted, as a damaged disk or copy leaves it.
void damageFamilies(const QString& path) {
    auto d = db::Database::open(path);
    {
        db::Transaction tx(*d);
        for (int i = 1; i <= 3000; ++i)
            d->exec("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr) VALUES (?, ?, ?, ?, ?, ?)",
                    {i, i, "Bihor", "Oradea", QString("Strada Lunga %1").arg(i), QString::number(i)});
        tx.commit();
    }
    const qint64 pageSize = d->scalar("PRAGMA page_size").toLongLong();
    db::Recordset leaves =
        d->query("SELECT pageno FROM dbstat WHERE name = 'Familii' AND pagetype = 'leaf' ORDER BY pageno");
    QVERIFY(leaves.RecordCount() > 10);
    leaves.setAbsolutePosition(leaves.RecordCount() / 2);
    const qint64 offset = (leaves.integer("pageno") - 1) * pageSize;
    d.reset();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    QByteArray bytes = f.read(200);
    for (char& c : bytes) c = char(~c);
    QVERIFY(f.seek(offset));
    QCOMPARE(f.write(bytes), qint64(200));
}

// The shipped database moved into a folder of its own under the program folder.
QString moveDatabaseTo(const TestEnv& env, const QString& folder) {
    QDir().mkpath(env.path(folder));
    const QString target = env.path(folder + "/Zarvel.mdb");
    QFile::rename(env.path("Zarvel.mdb"), target);
    return target;
}

enum class Fault { Damaged, LockedAtStart, LockedAtLogin, LoadThrowsDbError, LoadThrowsOther };
}  // namespace
Q_DECLARE_METATYPE(Fault)

class TestStartup : public QObject {
    Q_OBJECT
    bool mainShown = false;
    int endCode = -1;

    // Runs start-up; true when it reached the main window, false when it ended the program
    // (with `endCode`). `load` stands for the main window's load.
    bool start(const std::function<void()>& load = {}, const QStringList& args = {}) {
        mainShown = false;
        endCode = -1;
        try {
            Main(args, [&] {
                if (load) load();
                mainShown = true;
            });
        } catch (const appenv::ProgramEnded& e) {
            endCode = e.code;
            return false;
        }
        return mainShown;
    }

private slots:
    void noSettingsFile_startsOnTheProgramFolder() {
        TestEnv env(false);
        QVERIFY(start());
        QCOMPARE(CaleBD, env.dir());
        QCOMPARE(env.readSettings("Generale", "CaleBD"), env.dir());
        QVERIFY(BazaDate);
        QVERIFY(ui::testing::shownTexts().isEmpty());  // the shipped database needs no upgrade
        QCOMPARE(BazaDate->scalar("PRAGMA user_version").toInt(), SchemaVersion);
        QVERIFY(ui::testing::modalShown().isEmpty());   // no password, no login
        QCOMPARE(NumeLuni.value(0), QString("Ianuarie"));
        QCOMPARE(NumeLuni.value(11), QString("Decembrie"));
        QCOMPARE(NumeLuniMici.value(0), QString());
        QCOMPARE(NumeLuniMici.value(12), QString("decembrie"));
        QCOMPARE(LunaSetata, uint8_t(4));
        QCOMPARE(AnSetat, int16_t(2016));
    }

    // The database folder could not be written back: the clerk is told, and this start goes
    // on from the program folder.
    void databaseFolderNotStored_startsWithAMessage() {
        TestEnv env(false);
        QVERIFY(QDir(env.dir()).mkdir("setari248.ini"));  // the settings file cannot be written
        QVERIFY(start());
        QCOMPARE(CaleBD, env.dir());
        const QStringList shown = ui::testing::shownTexts();
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.first().contains("Generale.CaleBD"), qPrintable(shown.first()));
    }

    // The update switch is read before anything else, with the rule for a flag: set (any value
    // but 0), start-up leaves the update hand-over alone, here the new copy it would remove.
    void updateSwitchAtStartup_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("absent") << "" << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("-1") << "-1" << false;
        QTest::newRow("256") << "256" << false;
    }
    void updateSwitchAtStartup() {
        QFETCH(QString, stored);
        QFETCH(bool, handedOver);
        TestEnv env(false);
        env.writeSettings("Generale", "OpresteActualizareAutomata", stored);
        QFile copy(env.path("new"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.close();
        QVERIFY(start({}, {"--delete@new"}));
        QCOMPARE(QFile::exists(env.path("new")), !handedOver);
    }

    void missingDatabase_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No ends") << int(ui::No);
        QTest::newRow("Yes opens the folder chooser, then ends") << int(ui::Yes);
    }
    void missingDatabase() {
        QFETCH(int, answer);
        TestEnv env(false);
        QFile::remove(env.path("Zarvel.mdb"));
        ui::testing::queueAnswer(answer);
        QString chosenCaption;
        ui::testing::onModal("frmGeneral", [&](QDialog* d) {
            auto* chooser = static_cast<frmGeneral*>(d);
            chosenCaption = chooser->windowTitle();
            chooser->txt->setText("  /srv/date  ");
            chooser->cmdOK_Click();  // stores the folder and ends the program
            return 1;
        });
        QVERIFY(!start());
        const auto shown = ui::testing::shown();
        QCOMPARE(shown.first().text, "Baza de date Zarvel.mdb nu a fost gasita in locatia " + env.dir()
                                         + "\nDoriti sa selectati o noua locatie?");
        QCOMPARE(shown.first().title, QString("?"));
        QCOMPARE(shown.first().buttons, int(ui::YesNo));
        if (answer == ui::Yes) {
            QCOMPARE(chosenCaption, QString("Selectati locatia Bazei de Date"));
            QCOMPARE(shown.last().text, QString("Programul se va inchide. Dati clic pe OK si reporniti-l din nou"));
            QCOMPARE(env.readSettings("Generale", "CaleBD"), QString("/srv/date"));
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY(ui::testing::modalShown().isEmpty());
        }
        QVERIFY(!QFile::exists(env.path("Zarvel2016.mdb")));
    }

    // A path longer than the setting keeps is said to be too long, not taken for the network.
    void unreachableFolder_endsWithItsMessage_data() {
        QTest::addColumn<int>("length");  // of the stored path; 0: a folder that is gone
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("a folder that is gone") << 0 << false;
        QTest::newRow("1,024 characters") << 1024 << false;
        QTest::newRow("1,025 characters") << 1025 << true;
    }
    void unreachableFolder_endsWithItsMessage() {
        QFETCH(int, length);
        QFETCH(bool, tooLong);
        TestEnv env(false);
        QString path = env.path("share/gone");
        // Under the database's own folder, so that the cut path is one that cannot be reached.
        if (length) path = (env.path("share/gone/") + QString(length, 'x')).left(length);
        env.writeSettings("Generale", "CaleBD", path);
        QVERIFY(!start());
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{tooLong ? "Locatia catre baza de date (CaleBD in fisierul "
                                           + QDir::toNativeSeparators(env.settingsFile())
                                           + ") este prea lunga: are peste 1024 de caractere. Verificati!"
                                     : "Reteaua nu functioneaza sau locatia catre baza de date nu e corecta. Verificati!"});
        QVERIFY(!BazaDate);
    }

    void firstRunCopy_madeOnceAndNeverReplaced() {
        TestEnv env(false);
        QVERIFY(!QFile::exists(env.path("Zarvel2016.mdb")));
        QVERIFY(start());
        QCOMPARE(contents(env.path("Zarvel2016.mdb")), contents(QStringLiteral(ZV_SHIPPED_DB)));
        QCOMPARE(contents(env.path("Zarvel2016.mdb")).value(0), QString("ok"));

        // Later starts find the copy and leave it alone, even when the database changed.
        BazaDate->exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'test')");
        BazaDate.reset();
        const QByteArray before = digest(env.path("Zarvel2016.mdb"));
        TestEnv::resetGlobals();
        QVERIFY(start());
        QCOMPARE(digest(env.path("Zarvel2016.mdb")), before);
        QVERIFY(digest(env.path("Zarvel.mdb")) != before);
    }

    // Another workstation starting on the same fresh folder makes the copy while this one writes
    // its own: that copy counts as made and stays. No copy is ever under its name half written.
    void firstRunCopy_anotherWorkstationAtOnce_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("another workstation made the copy") << "copied";
        QTest::newRow("the written copy is lost") << "lost";
        // A start ended while it copied left its copy under its own name, and its journal.
        QTest::newRow("a copy left by an ended start") << "left";
        QTest::newRow("a journal left without its copy") << "journal";
    }
    void firstRunCopy_anotherWorkstationAtOnce() {
        QFETCH(QString, meanwhile);
        TestEnv env(false);
        const QString copy = env.path("Zarvel2016.mdb");
        const QByteArray theirs = "the copy of another workstation";
        if (meanwhile == "left")
            for (const char* left : {"Zarvel2016.mdb.Ab12Cd.part", "Zarvel2016.mdb.Ab12Cd.part-journal"})
                writeAll(env.path(left), "left behind");
        if (meanwhile == "journal") writeAll(env.path("Zarvel2016.mdb.Ef34Gh.part-journal"), "left behind");
        bool called = false;
        const auto hook = core::testing::onFirstCopyWritten([&](const QString& part) {
            called = true;
            QVERIFY(!QFile::exists(copy));
            QCOMPARE(QFileInfo(part).absolutePath(), env.dir());
            QCOMPARE(contents(part), contents(env.path("Zarvel.mdb")));
            if (meanwhile == "copied") {
                QFile f(copy);
                QVERIFY(f.open(QIODevice::NewOnly));
                f.write(theirs);
            }
            if (meanwhile == "lost") QVERIFY(QFile::remove(part));
        });

        const bool started = start();

        QVERIFY(called);
        if (meanwhile == "lost") {
            QVERIFY(!started);
            QCOMPARE(endCode, 1);
            const QString msg = ui::testing::shownTexts().value(0);
            QVERIFY2(msg.startsWith("Copia bazei de date nu a putut fi facuta in " + QDir::toNativeSeparators(copy) + ": "),
                     qPrintable(msg));
            QVERIFY(!QFile::exists(copy));
        } else {
            QVERIFY2(started, qPrintable(ui::testing::shownTexts().join('\n')));
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QFile f(copy);
            QVERIFY(f.open(QIODevice::ReadOnly));
            if (meanwhile == "copied") QCOMPARE(f.readAll(), theirs);
            else QCOMPARE(contents(copy), contents(QStringLiteral(ZV_SHIPPED_DB)));
        }
        // Nothing written under another name is left behind.
        QCOMPARE(QDir(env.dir()).entryList({"Zarvel2016.mdb*"}, QDir::Files | QDir::Hidden),
                 QFile::exists(copy) ? QStringList{"Zarvel2016.mdb"} : QStringList());
    }

    // Two workstations start at once on a folder without the first copy, each a process of its
    // own. The other one stops with its copy under its own name (locked, begun or written in
    // full) while this one makes the copy and goes on: the copy being written is no copy left
    // behind and stays; then the other one goes on too, and one whole copy is left.
    void firstRunCopy_twoStartsAtOnce_data() {
        QTest::addColumn<QString>("stop");
        QTest::newRow("the other's copy begun") << "starting";
        QTest::newRow("the other's copy written, not yet named") << "written";
    }
    void firstRunCopy_twoStartsAtOnce() {
        QFETCH(QString, stop);
        TestEnv env(false);
        // The other workstation's own program folder, on the same database folder.
        QTemporaryDir otherFolder;
        QCOMPARE(IniFileHelper().WriteIniKey(otherFolder.filePath("setari248.ini"), "Generale", "CaleBD", env.dir()), 1);
        QProcess other;
        other.start(QStringLiteral(ZV_STARTUP_HELPER), {otherFolder.path(), stop});
        QVERIFY(other.waitForStarted());
        const auto ends = qScopeGuard([&] {
            if (other.state() == QProcess::NotRunning) return;
            other.kill();
            other.waitForFinished();
        });
        while (!other.canReadLine() && other.state() == QProcess::Running) other.waitForReadyRead(120000);
        QCOMPARE(other.readLine(), QByteArray("paused\n"));
        const QStringList parts = QDir(env.dir()).entryList({"Zarvel2016.mdb.*"}, QDir::Files | QDir::Hidden);
        QCOMPARE(parts.size(), 1);
        const QString theirs = env.path(parts.first());
        const QByteArray theirBytes = readAll(theirs);

        QVERIFY2(start(), qPrintable(ui::testing::shownTexts().join('\n')));
        QVERIFY(ui::testing::shownTexts().isEmpty());
        QVERIFY2(QFile::exists(theirs), "the copy being written was removed");
        QCOMPARE(readAll(theirs), theirBytes);

        other.write("go\n");
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(120000));
        QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()), QString("main window\n"));
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(contents(env.path("Zarvel2016.mdb")), contents(QStringLiteral(ZV_SHIPPED_DB)));
        QCOMPARE(QDir(env.dir()).entryList({"Zarvel2016.mdb*"}, QDir::Files | QDir::Hidden), QStringList{"Zarvel2016.mdb"});
    }

    // Another workstation saves while the first copy is made: the copy holds the database as it
    // stood between two of its commits, whole for SQLite's own check. Its save is larger than
    // its cache, so part of it is in the file already when the copy begins; it commits once the
    // copy waits for it.
    void firstRunCopy_whileAnotherWorkstationSaves() {
        TestEnv env(false);
        auto other = db::Database::open(env.path("Zarvel.mdb"));
        db::testing::markOtherWorkstation(*other);
        other->execScript("PRAGMA cache_size = 8");
        std::optional<db::Transaction> save;
        // The copy, finding the file locked, waits: the other workstation commits then, once.
        int waits = 0;
        std::function<int()> onWait = [&] {
            if (waits++ > 0 || !save) return 0;
            save->commit();
            return 1;
        };
        const auto saving = core::testing::onFirstCopyStarting([&] {
            save.emplace(*other);
            for (int i = 1; i <= 2000; ++i) {
                other->exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'POPESCU', ?, ?)",
                            {i, QString("ION %1").arg(i), QString::number(1800101000000LL + i)});
                other->exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 3)", {2001 - i, i});
            }
            sqlite3_busy_handler(
                BazaDate->handle(), [](void* wait, int) { return (*static_cast<std::function<int()>*>(wait))(); },
                &onWait);
        });

        const bool started = start();
        if (BazaDate) sqlite3_busy_timeout(BazaDate->handle(), 5000);
        QVERIFY2(started, qPrintable(ui::testing::shownTexts().join('\n')));
        QCOMPARE(waits, 1);
        const QString copy = env.path("Zarvel2016.mdb");
        QCOMPARE(rowsOf(copy, "PRAGMA integrity_check"), QStringList{"ok"});
        for (const QString table : {"Membrii", "CereriMembrii"}) {
            const QString all = "SELECT * FROM " + table + " ORDER BY rowid";
            QCOMPARE(rowsOf(copy, all), rowsOf(env.path("Zarvel.mdb"), all));
        }
        QCOMPARE(rowsOf(copy, "SELECT COUNT(*) FROM CereriMembrii"), QStringList{"2000"});
    }

    // The first start of this version on an office's file, while another workstation (still on
    // the version before) holds the file for a long save or a long read: DateGen's index, which
    // nothing needs, is not waited for, nor the record of keys that workstation gave since (they
    // stand in their tables), and the start goes on without them. A later start, with the file
    // free, adds them.
    void firstStart_indexLeftWhileTheFileIsHeld_data() {
        QTest::addColumn<bool>("writing");  // else reading
        QTest::newRow("a write held elsewhere") << true;
        QTest::newRow("a read held elsewhere") << false;
    }
    void firstStart_indexLeftWhileTheFileIsHeld() {
        QFETCH(bool, writing);
        // A lock the start would wait for is counted, and given up at once.
        int waits = 0;
        const auto counted = db::testing::onLockWait([&](int) {
            ++waits;
            return false;
        });
        TestEnv env(false);
        const QString file = env.path("Zarvel.mdb");
        QVERIFY(QFile::copy(file, env.path("Zarvel2016.mdb")));
        const QString index = "SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_DateGen_Tip_DataID_Ordine'";
        const QString judete = "SELECT LastKey FROM KeysGiven WHERE TableName = 'Judete'";
        std::unique_ptr<db::Database> other = db::Database::open(file);
        db::testing::markOtherWorkstation(*other);
        // The file as the version before left it: DateGen indexed by code alone, and counties it
        // added (the shipped 42) past the highest key recorded.
        other->execScript("DROP INDEX idx_DateGen_Tip_DataID_Ordine;"
                          "CREATE INDEX idx_DateGen_Tip_DataID ON DateGen (Tip, DataID);"
                          "UPDATE KeysGiven SET LastKey = 1 WHERE TableName = 'Judete';");
        if (writing) {
            other->exec("BEGIN IMMEDIATE");
            other->exec("INSERT INTO Motive (MotivID, Denumire) VALUES (77, 'in lucru')");
        } else {
            other->exec("BEGIN");
            other->scalar("SELECT COUNT(*) FROM Familii");
        }

        QVERIFY2(start(), qPrintable(ui::testing::shownTexts().join('\n')));
        QVERIFY(ui::testing::shownTexts().isEmpty());
        QCOMPARE(BazaDate->scalar(index).toInt(), 0);
        QCOMPARE(BazaDate->scalar(judete).toInt(), 1);
        QCOMPARE(waits, 0);

        other->exec("COMMIT");
        other.reset();
        TestEnv::resetGlobals();
        QVERIFY2(start(), qPrintable(ui::testing::shownTexts().join('\n')));
        QCOMPARE(BazaDate->scalar(index).toInt(), 1);
        QCOMPARE(BazaDate->scalar(judete).toInt(), 42);
        QVERIFY(ui::testing::shownTexts().isEmpty());
    }

    // The first start of this version on a file of the version before, while another
    // workstation writes to it or reads it: the upgrade, all or nothing, is not written, and the
    // start ends saying what to do for the next one, which upgrades the file. The lock is given
    // up at the first refusal instead of waited for.
    void olderFileHeldElsewhere_upgradeLeftForTheNextStart_data() {
        QTest::addColumn<bool>("writing");  // else reading
        QTest::newRow("a write held elsewhere") << true;
        QTest::newRow("a read held elsewhere") << false;
    }
    void olderFileHeldElsewhere_upgradeLeftForTheNextStart() {
        QFETCH(bool, writing);
        TestEnv env(false);
        const QString file = env.path("Zarvel.mdb");
        QVERIFY(QFile::copy(file, env.path("Zarvel2016.mdb")));
        std::unique_ptr<db::Database> other = db::Database::open(file);
        db::testing::markOtherWorkstation(*other);
        // The file as the version before left it: no renumbering marker.
        other->exec("DELETE FROM DateGen WHERE Tip = 0 AND DataID = 1");
        other->exec("PRAGMA user_version = 1");
        const QByteArray before = digest(file);
        if (writing) {
            other->exec("BEGIN IMMEDIATE");
            other->exec("INSERT INTO Motive (MotivID, Denumire) VALUES (77, 'in lucru')");
        } else {
            other->exec("BEGIN");
            other->scalar("SELECT COUNT(*) FROM Familii");
        }
        const auto giveUp = db::testing::onLockWait([](int) { return false; });

        QVERIFY(!start());

        QCOMPARE(endCode, 1);
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Baza de date " + QDir::toNativeSeparators(file)
                             + " trebuie mai intai adusa la versiunea acestui program, dar acum este folosita de pe alte "
                               "calculatoare.\nPe celelalte calculatoare care o folosesc terminati ce aveti in lucru si "
                               "inchideti programul; la urmatoarea pornire, baza de date va fi adusa la aceasta "
                               "versiune.\nProgramul se va inchide."});
        QCOMPARE(ui::testing::shown().first().icon, int(ui::Critical));
        other->exec("ROLLBACK");
        other.reset();
        BazaDate.reset();
        QCOMPARE(digest(file), before);

        TestEnv::resetGlobals();
        ui::testing::clearShown();
        QVERIFY2(start(), qPrintable(ui::testing::shownTexts().join('\n')));
        QVERIFY(ui::testing::shownTexts().isEmpty());
        QCOMPARE(BazaDate->scalar("PRAGMA user_version").toInt(), SchemaVersion);
        QCOMPARE(BazaDate->query("SELECT * FROM DateGen WHERE Tip = 0 AND DataID = 1").RecordCount(), 1);
    }

    void databaseOfAnotherKind_isRefusedAndLeftAlone_data() {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Access (Jet) file") << false << "Access (Jet)";
        // Opened, it would keep the start waiting for a writer for ever.
        QTest::newRow("named pipe") << true << "nu este un fisier obisnuit";
    }
    void databaseOfAnotherKind_isRefusedAndLeftAlone() {
        QFETCH(bool, pipe);
        QFETCH(QString, reason);
        TestEnv env(false);
        const QString file = env.path("Zarvel.mdb");
        QFile f(file);
        if (pipe) {
            QVERIFY(f.remove());
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\x5a'));
            f.close();
        }
        const QByteArray before = pipe ? QByteArray() : digest(file);
        QVERIFY(!start());
        QCOMPARE(endCode, 1);
        const QString msg = ui::testing::shownTexts().value(0);
        QVERIFY2(msg.contains(QDir::toNativeSeparators(file)), qPrintable(msg));
        QVERIFY2(msg.contains(reason), qPrintable(msg));
        if (pipe) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        } else {
            QCOMPARE(digest(file), before);
        }
        QVERIFY(!QFile::exists(env.path("Zarvel2016.mdb")));
        QVERIFY(!QFile::exists(env.path("Zarvel.mdb-journal")));
    }

    // A named pipe in place of the settings file is refused, never opened: the start goes on
    // from the program folder and says which file could not be written.
    void settingsFileAPipe_isRefusedAndLeftAlone() {
        TestEnv env(false);
        const QString ini = env.settingsFile();
        QFile::remove(ini);
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        QVERIFY(start());
        const QStringList shown = ui::testing::shownTexts();
        QVERIFY(!shown.isEmpty());
        for (const QString& msg : shown)
            QVERIFY2(msg.contains(QDir::toNativeSeparators(ini) + ": fisierul nu poate fi citit"), qPrintable(msg));
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(ini).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    void login_data() {
        QTest::addColumn<QString>("stored");  // "hash:" + password for a hashed value
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("cancelAtEnd");
        QTest::addColumn<bool>("reachesMain");
        QTest::newRow("right at once") << "hash:secret" << QStringList{"secret"} << false << true;
        QTest::newRow("three wrong, then right") << "hash:secret" << QStringList{"x", "Secret", " secret", "secret"} << false << true;
        QTest::newRow("cancelled") << "hash:secret" << QStringList{"x"} << true << false;
        QTest::newRow("older plain-text password") << "vechi 1" << QStringList{"vechi 1"} << false << true;
    }
    void login() {
        QFETCH(QString, stored);
        QFETCH(QStringList, typed);
        QFETCH(bool, cancelAtEnd);
        QFETCH(bool, reachesMain);
        TestEnv env(false);
        const auto cheap = core::testing::usePasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        const bool hashed = stored.startsWith("hash:");
        const QString password = hashed ? stored.mid(5) : stored;
        env.writeSettings("Generale", "pass", hashed ? HashPassword(password) : password);
        ui::testing::onModal("frmLogin", [&](QDialog* d) {
            auto* login = static_cast<frmLogin*>(d);
            for (const QString& t : typed) {
                login->txtPassword->setText(t);
                login->cmdOK_Click();
            }
            if (cancelAtEnd) login->cmdCancel_Click();
            return login->result();
        });
        QCOMPARE(start(), reachesMain);
        const int wrong = typed.size() - (reachesMain ? 1 : 0);
        QCOMPARE(ui::testing::shownTexts(), QStringList(QVector<QString>(wrong, "Parola gresita, mai incercati!").toList()));
        for (const auto& m : ui::testing::shown()) QCOMPARE(m.title, QString("Login"));
        const QString after = env.readSettings("Generale", "pass");
        QVERIFY2(after.startsWith("$argon2id$") == (hashed || reachesMain), qPrintable(after));
        QVERIFY(PasswordMatches(password, after));
    }

    void singleInstance_secondProgramEndsAtOnce() {
        // The program copied into a program folder of its own, with what it needs to run
        // there, so that only the lock this test holds can stop it.
        TestEnv env(false);
        const QString binary = env.path("Tichete248");
        QVERIFY(QFile::copy(QStringLiteral(ZV_APP_BINARY), binary));
        QVERIFY(appenv::acquireSingleInstance());
        QProcess second;
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(pe);
        second.setWorkingDirectory(env.dir());
        second.start(binary, {});
        QVERIFY(second.waitForStarted());
        const bool ended = second.waitForFinished(10000);
        if (!ended) second.kill();
        QVERIFY2(ended, "the second instance kept running");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!QFile::exists(env.path("Zarvel2016.mdb")));  // it ended before anything else
    }

    void singleInstance_onlyAHeldLockStops_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("free") << "free" << true;
        QTest::newRow("held by another instance") << "held" << false;
        QTest::newRow("runtime folder is a file") << "file" << true;
        QTest::newRow("runtime folder write-protected") << "protected" << true;
    }
    void singleInstance_onlyAHeldLockStops() {
        QFETCH(QString, situation);
        QFETCH(bool, goesOn);
        QTemporaryDir runtime;
        QString folder = runtime.path();
        std::unique_ptr<QLockFile> other;
        std::unique_ptr<WriteProtect> protect;
        if (situation == "file") {
            folder = runtime.filePath("runtime");
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (situation == "protected") {
            protect = std::make_unique<WriteProtect>(folder);
            if (!protect->ok()) QSKIP("the folder cannot be write-protected here");
        }
        // A lock taken stays until the program ends; one in a folder that goes with the test
        // could not be removed then.
        const QString lock = situation == "free"
            ? QDir::tempPath() + QStringLiteral("/Tichete248-test-%1.lock").arg(QCoreApplication::applicationPid())
            : folder + "/Tichete248-test.lock";
        if (situation == "held") {
            other = std::make_unique<QLockFile>(lock);
            QVERIFY(other->tryLock(0));
        }
        QCOMPARE(appenv::acquireSingleInstance(lock), goesOn);
        if (situation == "free") {
            QVERIFY(QFile::exists(lock));
            QVERIFY(appenv::acquireSingleInstance(lock));  // ours already
        }
    }

    void startupError_endsWithMessage_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("error");  // the message's "number description source" begins so
        QTest::newRow("damaged file") << Fault::Damaged << "3049 Cannot open database";
        QTest::newRow("locked by another workstation at start") << Fault::LockedAtStart
                                                                 << "3260 Could not update; currently locked";
        QTest::newRow("locked while the password is typed") << Fault::LockedAtLogin
                                                             << "3260 Could not update; currently locked";
        QTest::newRow("main window load fails") << Fault::LoadThrowsDbError << "3021 No current record. frmMain";
        QTest::newRow("main window load fails otherwise") << Fault::LoadThrowsOther
                                                          << "51 Internal error map::at";
    }
    void startupError_endsWithMessage() {
        QFETCH(Fault, fault);
        QFETCH(QString, error);
        TestEnv env(false);
        const QString file = env.path("Zarvel.mdb");
        if (fault == Fault::Damaged) damageFamilies(file);
        if (QTest::currentTestFailed()) return;
        std::unique_ptr<db::Database> other;  // another workstation
        auto lockOut = [&] {
            other = db::Database::open(file);
            db::testing::markOtherWorkstation(*other);
            other->exec("BEGIN EXCLUSIVE");
        };
        if (fault == Fault::LockedAtStart) lockOut();
        if (fault == Fault::LockedAtLogin) {
            env.writeSettings("Generale", "pass", "vechi");
            ui::testing::onModal("frmLogin", [&](QDialog* d) {
                auto* login = static_cast<frmLogin*>(d);
                login->txtPassword->setText("vechi");
                login->cmdOK_Click();
                lockOut();
                return login->result();
            });
        }

        QVERIFY(!start([&] {
            // What the main window's load does: read the families.
            if (fault == Fault::LoadThrowsDbError) throw db::DbError(db::ErrNoCurrentRecord, "No current record.", "frmMain");
            if (fault == Fault::LoadThrowsOther) throw std::out_of_range("map::at");
            BazaDate->query("SELECT * FROM Familii");
        }));

        QCOMPARE(endCode, 1);
        QCOMPARE(ui::testing::shown().size(), 1);
        const ui::testing::Shown shown = ui::testing::shown().first();
        const QString head = "Baza de date " + QDir::toNativeSeparators(file) + " nu poate fi folosita:\n" + error;
        QVERIFY2(shown.text.startsWith(head), qPrintable(shown.text));
        QVERIFY2(shown.text.endsWith("\nProgramul se va inchide."), qPrintable(shown.text));
        QCOMPARE(shown.icon, int(ui::Critical));
    }

    void writeProtected_isRefused_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("database file") << false;
        QTest::newRow("database folder") << true;
    }
    void writeProtected_isRefused() {
        QFETCH(bool, folder);
        TestEnv env(false);
        const QString file = moveDatabaseTo(env, "date");
        env.writeSettings("Generale", "CaleBD", env.path("date"));
        const QByteArray before = digest(file);
        WriteProtect protect(folder ? env.path("date") : file);
        if (!protect.ok()) QSKIP("cannot write-protect a file here");

        QVERIFY(!start());

        QCOMPARE(endCode, 1);
        const QString reason = folder ? "folderul " + QDir::toNativeSeparators(env.path("date")) + " este protejat la scriere ("
                                      : QString("fisierul este protejat la scriere (");
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        const QString msg = ui::testing::shownTexts().first();
        QVERIFY2(msg.startsWith("Baza de date " + QDir::toNativeSeparators(file) + " nu poate fi deschisa pentru scriere: "
                                + reason),
                 qPrintable(msg));
        QVERIFY(!BazaDate);
        QCOMPARE(digest(file), before);
    }

    void relativeDatabaseFolder_fromTheProgramFolder_data() {
        QTest::addColumn<QString>("setting");
        QTest::newRow("date") << "date";
        QTest::newRow("./date/") << "./date/";
    }
    void relativeDatabaseFolder_fromTheProgramFolder() {
        QFETCH(QString, setting);
        TestEnv env(false);
        const QString file = moveDatabaseTo(env, "date");
        env.writeSettings("Generale", "CaleBD", setting);
        // A current folder elsewhere, with a "date" folder of its own that holds no database.
        QTemporaryDir elsewhere;
        QVERIFY(QDir(elsewhere.path()).mkdir("date"));
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const seam::Restore back([current] { QDir::setCurrent(current); });

        QVERIFY2(start(), qPrintable(ui::testing::shownTexts().join('\n')));

        QCOMPARE(CaleBD, env.path("date"));
        QCOMPARE(BazaDate->path(), file);
        QVERIFY(QFile::exists(env.path("date/Zarvel2016.mdb")));
        QCOMPARE(env.readSettings("Generale", "CaleBD"), setting);
        QVERIFY(ui::testing::shownTexts().isEmpty());
    }

    // A settings file with 1 MB lines (a StrSat value, junk of text and of bytes) starts as
    // any other: every setting is taken at its declared length.
    void longSettingLines_startTakesTheDeclaredLengths() {
        TestEnv env(false);
        QByteArray junk(1 << 20, 'j');
        for (qsizetype i = 0; i < junk.size(); i += 7) junk[i] = char(0x80 + i % 128);  // no UTF-8
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Generale]\r\nStrSat=Str. " + QByteArray(1 << 20, 'x') + "\r\n" + junk + "\r\nCaleBD=" + QFile::encodeName(env.dir())
                + "\r\n" + QByteArray(1 << 20, '=') + "\r\nCuloareVenit=" + QByteArray(1 << 20, '9') + "\r\n");
        f.close();

        QVERIFY2(start(), qPrintable(ui::testing::shownTexts().join('\n')));

        QCOMPARE(StrSat, QString("Str. xxxxxxxxxx"));
        QCOMPARE(CaleBD, env.dir());
        QCOMPARE(CuloareVenit, QString(11, '9'));
        QCOMPARE(FontSize[0], uint8_t(10));  // written back after the long lines
        QCOMPARE(env.readSettings("Fonturi", "FontSize0"), QString("10"));
        QVERIFY(ui::testing::shownTexts().isEmpty());
    }

    void sqliteFileOfAnotherProgram_isRefusedUntouched() {
        TestEnv env(false);
        const QString file = env.path("Zarvel.mdb");
        QVERIFY(QFile::remove(file));
        {
            auto foreign = db::Database::create(file);
            foreign->execScript("CREATE TABLE Scoli (ScoalaID INTEGER, Denumire TEXT);"
                                "CREATE TABLE Note (Text TEXT); INSERT INTO Note VALUES ('de pastrat');");
        }
        const QByteArray before = digest(file);

        QVERIFY(!start());

        QCOMPARE(endCode, 1);
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        const QString msg = ui::testing::shownTexts().first();
        QVERIFY2(msg.contains(QDir::toNativeSeparators(file)), qPrintable(msg));
        QVERIFY2(msg.contains("3049 Fisierul nu este o baza de date a acestui program: lipsesc tabelele Familii, "), qPrintable(msg));
        BazaDate.reset();
        QCOMPARE(digest(file), before);
        QVERIFY(!QFile::exists(env.path("Zarvel2016.mdb")));
    }
};

ZV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
