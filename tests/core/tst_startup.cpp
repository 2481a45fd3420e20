// The start-up sequence, from the database file test to the main window.
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "core/Password.h"
#include "core/Startup.h"
#include "core/frmGeneral.h"
#include "core/frmLogin.h"
#include "platform/IniFileHelper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

namespace {
QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
    bool mainShown = false;

    // Runs start-up; true when it reached the main window, false when it ended the program.
    bool start() {
        mainShown = false;
        try {
            Main({}, [this] { mainShown = true; });
        } catch (const appenv::ProgramEnded&) {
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
        QVERIFY(ui::testing::modalShown().isEmpty());   // no password, no login
        QCOMPARE(NumeLuni.value(0), QString("Ianuarie"));
        QCOMPARE(NumeLuni.value(11), QString("Decembrie"));
        QCOMPARE(NumeLuniMici.value(0), QString());
        QCOMPARE(NumeLuniMici.value(12), QString("decembrie"));
        QCOMPARE(LunaSetata, uint8_t(4));
        QCOMPARE(AnSetat, int16_t(2016));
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

    void unreachableFolder_endsWithTheNetworkMessage() {
        TestEnv env(false);
        env.writeSettings("Generale", "CaleBD", env.path("share/gone"));
        QVERIFY(!start());
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Reteaua nu functioneaza sau locatia catre baza de date nu e corecta. Verificati!"});
        QVERIFY(!BazaDate);
    }

    void firstRunCopy_madeOnceAndNeverReplaced() {
        TestEnv env(false);
        QVERIFY(!QFile::exists(env.path("Zarvel2016.mdb")));
        QVERIFY(start());
        QCOMPARE(digest(env.path("Zarvel2016.mdb")), digest(QStringLiteral(ZV_SHIPPED_DB)));

        // Later starts find the copy and leave it alone, even when the database changed.
        BazaDate->exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'test')");
        BazaDate.reset();
        const QByteArray before = digest(env.path("Zarvel2016.mdb"));
        TestEnv::resetGlobals();
        QVERIFY(start());
        QCOMPARE(digest(env.path("Zarvel2016.mdb")), before);
        QVERIFY(digest(env.path("Zarvel.mdb")) != before);
    }

    void databaseFromAnotherProgram_isRefusedAndLeftAlone() {
        TestEnv env(false);
        QFile f(env.path("Zarvel.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\x5a'));
        f.close();
        const QByteArray before = digest(env.path("Zarvel.mdb"));
        QVERIFY(!start());
        const QString msg = ui::testing::shownTexts().value(0);
        QVERIFY2(msg.contains(QDir::toNativeSeparators(env.path("Zarvel.mdb"))), qPrintable(msg));
        QVERIFY2(msg.contains("Access (Jet)"), qPrintable(msg));
        QCOMPARE(digest(env.path("Zarvel.mdb")), before);
        QVERIFY(!QFile::exists(env.path("Zarvel2016.mdb")));
        QVERIFY(!QFile::exists(env.path("Zarvel.mdb-journal")));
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
        const QString binary = QStringLiteral(ZV_APP_BINARY);
        const auto folder = appenv::testing::useProgramFolder(QFileInfo(binary).absolutePath());
        // Held by this test, or by a program a developer left running there: either way the
        // program started below is the second instance.
        appenv::acquireSingleInstance();
        QProcess second;
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(pe);
        second.start(binary, {});
        QVERIFY(second.waitForStarted());
        const bool ended = second.waitForFinished(10000);
        if (!ended) second.kill();
        QVERIFY2(ended, "the second instance kept running");
        QCOMPARE(second.exitCode(), 0);
    }
};

ZV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
