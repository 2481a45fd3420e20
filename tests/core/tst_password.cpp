// The password dialog and the database folder chooser.
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "core/BrowseForFolder.h"
#include "core/Password.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/frmGeneral.h"
#include "core/frmLogin.h"
#include "core/frmParola.h"
#include "platform/Codepage.h"
#include "platform/IniFileHelper.h"
#include "ui/Seams.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <sodium.h>

// Drives the password dialog, the login dialog and the database-folder form through their buttons,
// and checks three things: the messages captured by ui::testing, what is written to the settings
// file, and the password held in pass. Each test builds its own TestEnv and sets up the stored
// password or settings. It then clicks a button or calls a handler, and compares the captured
// messages with the settings read back. init() lowers the hash cost to libsodium's minimum before
// every test and cleanup() restores it, so only storedAtTheProgramsCost, which restores it first,
// hashes at full cost. Write failures come from a folder named setari248.ini made in the test
// folder.
class TestPassword : public QObject {
    Q_OBJECT
    // No row but the one about it is about what a hash costs: the rest hash at the least cost.
    seam::Restore cheap;

private slots:
    // Before every test the hash cost drops to libsodium's minimum; the Restore kept in cheap puts
    // the program's own cost back when reset in cleanup().
    void init() { cheap = core::testing::usePasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN); }
    void cleanup() { cheap.reset(); }

    // A password is stored at the cost libsodium gives for an interactive login.
    void storedAtTheProgramsCost() {
        // Restored first so that StorePassword hashes at the program's own cost, the one this test
        // checks.
        cheap.reset();
        TestEnv env(false);
        QVERIFY(StorePassword("veche"));
        const QString stored = env.readSettings("Generale", "pass");
        // Argon2id writes m in KiB, so the byte limit is divided by 1024: libsodium's interactive
        // limits of 67108864 bytes and 2 passes give m=65536,t=2.
        const QString cost = QString("$argon2id$v=19$m=%1,t=%2,p=1$")
                                 .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
                                 .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE);
        QVERIFY2(stored.startsWith(cost), qPrintable(stored));
        QVERIFY(PasswordMatches("veche", stored));
    }

    // Rows worked: in the first, the new box has blanks around "noua 1" and the repeat box has
    // none, yet the change is accepted with "noua 1" in force, so both boxes are trimmed before
    // comparing; in "spaces only" the trimmed text is empty and is refused; with no password set,
    // only an empty old box passes.
    void changePassword_data() {
        QTest::addColumn<QString>("current");  // password in force, "" for none
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("renewText");
        QTest::addColumn<QString>("message");  // "" when accepted
        QTest::addColumn<QString>("inForce");  // password valid afterwards
        QTest::newRow("none set, empty old box") << "" << "" << "  noua 1  " << "noua 1" << "" << "noua 1";
        QTest::newRow("change") << "veche" << "veche" << "noua" << "noua" << "" << "noua";
        QTest::newRow("wrong old") << "veche" << "Veche" << "noua" << "noua" << "Parola veche este incorecta!" << "veche";
        QTest::newRow("none set, old box filled") << "" << "x" << "noua" << "noua" << "Parola veche este incorecta!" << "";
        QTest::newRow("spaces only") << "veche" << "veche" << "   " << "   " << "Parola noua inexistenta!" << "veche";
        QTest::newRow("boxes differ") << "veche" << "veche" << "noua" << "nouA"
                                      << "Parola noua trebuie sa fie la fel in cele doua casute de text!" << "veche";
    }
    void changePassword() {
        QFETCH(QString, current);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, renewText);
        QFETCH(QString, message);
        QFETCH(QString, inForce);
        TestEnv env(false);
        // StorePassword sets both the settings value and pass, which the checks below compare.
        if (!current.isEmpty()) StorePassword(current);
        // Kept to show that a refused change writes nothing to the settings file.
        const QString storedBefore = env.readSettings("Generale", "pass");

        frmParola dlg;
        dlg.txtPassOld->setText(oldText);
        dlg.txtPassNew->setText(newText);
        dlg.txtPassRenew->setText(renewText);
        // The handler is called directly, without showing the dialog.
        dlg.cmdOK_Click();

        if (message.isEmpty()) {
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            const QString stored = env.readSettings("Generale", "pass");
            QVERIFY2(stored.startsWith("$argon2id$"), qPrintable(stored));  // never the password itself
            // After an accepted change the setting and pass hold the same hash.
            QCOMPARE(stored, pass);
        } else {
            QCOMPARE(ui::testing::shownTexts(), QStringList{message});
            QCOMPARE(ui::testing::shown().first().title, ui::programTitle());
            QCOMPARE(env.readSettings("Generale", "pass"), storedBefore);
        }
        // Whatever the outcome, pass matches exactly the expected password; a leading blank makes
        // a different password, so matching does not trim, and the blank check is skipped when no
        // password is in force.
        QVERIFY(PasswordMatches(inForce, pass));
        if (!inForce.isEmpty()) QVERIFY(!PasswordMatches(" " + inForce, pass));
    }

    // A wrong old password refuses removal and keeps pass; the right one then empties both pass
    // and the stored setting.
    void removePassword() {
        TestEnv env(false);
        StorePassword("veche");
        frmParola dlg;
        dlg.txtPassOld->setText("gresit");
        dlg.cmdReset_Click();
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Parola veche este incorecta! Pentru a putea sterge parola trebuie sa o scrieti pe ce veche mai intai"});
        QVERIFY(PasswordMatches("veche", pass));

        dlg.txtPassOld->setText("veche");
        dlg.cmdReset_Click();
        QCOMPARE(pass, QString());
        QCOMPARE(env.readSettings("Generale", "pass"), QString());
    }

    // Settings and pass both hold plain text, as they would from before hashing; the dialog
    // accepts it as the old password and writes a hash in its place.
    void olderPlainTextPasswordStillChanges() {
        TestEnv env(false);
        env.writeSettings("Generale", "pass", "simplu");
        pass = "simplu";
        frmParola dlg;
        dlg.txtPassOld->setText("simplu");
        dlg.txtPassNew->setText("nou");
        dlg.txtPassRenew->setText("nou");
        dlg.cmdOK_Click();
        QVERIFY(env.readSettings("Generale", "pass").startsWith("$argon2id$"));
        QVERIFY(PasswordMatches("nou", pass));
    }

    // The settings file cannot take the new value: the dialog says so and stays open, and the
    // password in force stays as it was.
    void passwordNotStoredKeepsTheDialogOpen_data() {
        QTest::addColumn<bool>("remove");
        QTest::newRow("change") << false;
        QTest::newRow("remove") << true;
    }
    void passwordNotStoredKeepsTheDialogOpen() {
        QFETCH(bool, remove);
        TestEnv env(false);
        pass = HashPassword("veche");
        const QString before = pass;
        QVERIFY(QDir(env.dir()).mkdir("setari248.ini"));  // a settings "file" nothing can be written into
        frmParola dlg;
        // Shown, and clicked through its button, so that isVisible() can prove the dialog stays
        // open after the failed write.
        dlg.show();
        dlg.txtPassOld->setText("veche");
        dlg.txtPassNew->setText("noua");
        dlg.txtPassRenew->setText("noua");
        (remove ? dlg.cmdReset : dlg.cmdOK)->click();

        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Setarea Generale.pass nu a fost salvata in fisierul "
                             + QDir::toNativeSeparators(env.settingsFile()) + ": fisierul nu poate fi citit."});
        QVERIFY(dlg.isVisible());
        // The failed write leaves pass as it was, for a change and for a removal alike.
        QCOMPARE(pass, before);
    }

    // An older installation kept the password in the clear, in its cp1250 settings file, as
    // its text box had encoded what was typed. The login compares it so and then stores the hash.
    void olderPlainTextPasswordInItsCodePage_data() {
        // The stored bytes are written to the file raw, so only the program's cp1250 reading turns
        // them into text; typed is what the login box receives.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("a with breve") << QByteArray("parol\xE3") << QString("parol\u0103") << true;
        QTest::newRow("s with comma typed, with cedilla stored") << QByteArray("\xBA" "coal\xE3") << QString("\u0219coal\u0103") << true;
        QTest::newRow("T with comma typed, with cedilla stored") << QByteArray("\xDE" "ara") << QString("\u021Aara") << true;
        QTest::newRow("a with tilde is another letter") << QByteArray("parol\xE3") << QString("parol\u00E3") << false;
        QTest::newRow("letter case counts") << QByteArray("parol\xE3") << QString("Parol\u0103") << false;
    }
    void olderPlainTextPasswordInItsCodePage() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        TestEnv env(false);
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written by hand so that the test's own settings writer does not re-encode the bytes.
        f.write("[Generale]\r\npass=" + stored + "\r\n");
        f.close();
        IniFileHelper ini;
        // Reads Generale.pass into the program before the login compares.
        LoadSetting(ini, "Generale", "pass");

        frmLogin dlg;
        dlg.txtPassword->setText(typed);
        dlg.cmdOK->click();
        QCOMPARE(dlg.OK, matches);
        const QString after = env.readSettings("Generale", "pass");
        if (matches) {
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QVERIFY2(after.startsWith("$argon2id$"), qPrintable(after));
            QVERIFY(PasswordMatches(typed, after));
        } else {
            QCOMPARE(ui::testing::shownTexts(), QStringList{"Parola gresita, mai incercati!"});
            // A failed login leaves the plain text in the file unchanged.
            QCOMPARE(after, codepage::fromCp1250(stored));
        }
    }

    // The right plain-text password lets the clerk in even when its hash cannot be stored.
    void loginRehashNotStored() {
        TestEnv env(false);
        // pass holds plain text, and the settings file cannot be written.
        pass = "vechi";
        QVERIFY(QDir(env.dir()).mkdir("setari248.ini"));
        frmLogin dlg;
        dlg.txtPassword->setText("vechi");
        dlg.cmdOK->click();
        QVERIFY(dlg.OK);
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Setarea Generale.pass nu a fost salvata in fisierul "
                             + QDir::toNativeSeparators(env.settingsFile()) + ": fisierul nu poate fi citit."});
        // pass is not replaced by a hash that was never stored.
        QCOMPARE(pass, QString("vechi"));
    }

    void folderChooser_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("browsed");  // "" cancels the browser
        QTest::addColumn<QString>("stored");   // "" when nothing is written
        // Typed text is stored trimmed, a blank one writes no CaleBD at all, and a cancelled
        // browser leaves the typed text in the box.
        QTest::newRow("typed with blanks") << "  /srv/date  " << "" << "/srv/date";
        QTest::newRow("blank writes nothing") << "   " << "" << "";
        QTest::newRow("browsed folder replaces the text") << "/vechi" << "/srv/nou" << "/srv/nou";
    }
    void folderChooser() {
        QFETCH(QString, typed);
        QFETCH(QString, browsed);
        QFETCH(QString, stored);
        TestEnv env(false);
        QString browserTitle, browserStart;
        // For the length of the test the browser is replaced by one that records its title and
        // starting folder and returns browsed.
        const auto browser = core::testing::useFolderBrowser([&](QWidget*, const QString& title, const QString& start) {
            browserTitle = title;
            browserStart = start;
            return browsed;
        });
        frmGeneral dlg;
        // Tip 2 puts frmGeneral in its database-folder mode, whose label the last test checks.
        dlg.Tip = 2;
        dlg.Form_Load();
        dlg.txt->setText(typed);
        dlg.BrowseCaleBD();
        QCOMPARE(browserTitle, QString("Selectati Folderul/directorul in care este baza de date..."));
        // The browser always starts in the home folder, not in the folder already typed, as the
        // "/vechi" row shows.
        QCOMPARE(browserStart, QDir::homePath());
        QCOMPARE(dlg.txt->text(), browsed.isEmpty() ? typed : browsed);
        // OK ends the program by throwing ProgramEnded after the restart message, and CaleBD is
        // already in the settings when it does.
        QVERIFY_THROWS_EXCEPTION(appenv::ProgramEnded, dlg.cmdOK_Click());
        QCOMPARE(ui::testing::shownTexts(), QStringList{"Programul se va inchide. Dati clic pe OK si reporniti-l din nou"});
        QCOMPARE(env.readSettings("Generale", "CaleBD"), stored);
    }

    void folderChooser_showsTheStoredFolder() {
        TestEnv env(false);
        // Loading the form fills the box from the stored CaleBD.
        env.writeSettings("Generale", "CaleBD", "/date/comune");
        frmGeneral dlg;
        dlg.Tip = 2;
        dlg.Form_Load();
        QCOMPARE(dlg.txt->text(), QString("/date/comune"));
        QCOMPARE(dlg.lbl->text(), QString("Selectati locatia Bazei de Date"));
    }
};

ZV_TEST_MAIN(TestPassword)
#include "tst_password.moc"
