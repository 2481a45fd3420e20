// The main window's ends of the update channel: the update log behind the version panel, the
// signed font fetched and installed when the font check finds it missing, and a version text
// that cannot be read, said once at the start.
#include "fixtures/HttpTestServer.h"
#include "fixtures/ReleaseKeys.h"
#include "core/Seams.h"
#include "ui/Seams.h"
#include "fixtures/TestMain.h"
#include "MainFixture.h"

#include "core/FontDownload.h"
#include "core/Startup.h"
#include "core/frmUpdate.h"
#include "core/frmUpdateLog.h"
#include "mainwindow/Seams.h"
#include "mainwindow/frmMain.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each test function gets a new TestEnv, made in init before the two fixture calls and released in
// cleanup, so no row sees the files or settings of another.
class TestMainUpdate : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        fixture::startedUp();
        fixture::office();
    }
    void cleanup() { env.reset(); }

    void updateLogFromTheVersionPanel_data();
    void updateLogFromTheVersionPanel();
    void missingFontIsFetchedAndInstalled();
    void unreadableVersion_saidOnceByTheStatusBar();
};

// The rows trace the log through the dialog: "1.0.1 corectii\r\n1.0.0 prima versiune\r\n" is shown
// with "\n" line ends; a 500 status still shows its body "Eroare"; with no server set the dialog
// opens with empty text.
void TestMainUpdate::updateLogFromTheVersionPanel_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the log") << true << 200 << QByteArray("1.0.1 corectii\r\n1.0.0 prima versiune\r\n")
                             << "1.0.1 corectii\n1.0.0 prima versiune\n";
    QTest::newRow("whatever the status") << true << 500 << QByteArray("Eroare") << "Eroare";
    QTest::newRow("no server set") << false << 200 << QByteArray("1.0.0") << "";
}

void TestMainUpdate::updateLogFromTheVersionPanel() {
    QFETCH(bool, server);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    HttpTestServer http;
    http.serve("/update-morvik/Tichete248/update-log.txt", {status, body});
    // ServerActualizare is set only for rows with a server, so the last row checks that no request
    // goes out without one.
    if (server) ServerActualizare = http.address();
    frmMain w;
    w.show();
    QString text, caption;
    bool readOnly = false;
    // The hook records the dialog's caption, text and read-only state when it is shown, and
    // returns 0 as its result.
    ui::testing::onModal("frmUpdateLog", [&](QDialog* d) {
        caption = d->windowTitle();
        text = static_cast<frmUpdateLog*>(d)->Txt->toPlainText();
        readOnly = static_cast<frmUpdateLog*>(d)->Txt->isReadOnly();
        return 0;
    });
    // A double click on the version panel, Panels[4], is what opens the update log.
    QTest::mouseDClick(w.Panels[4], Qt::LeftButton);
    QCOMPARE(ui::testing::modalShown(), QStringList{"frmUpdateLog"});
    QCOMPARE(caption, QString("Istoric actualizari"));
    QCOMPARE(text, shown);
    QVERIFY(readOnly);
    // Exactly one request is made with a server set, and none without.
    QCOMPARE(http.requests.size(), server ? 1 : 0);
}

void TestMainUpdate::missingFontIsFetchedAndInstalled() {
    QTemporaryDir userFonts;
    const auto folder = core::testing::useUserFontFolder(userFonts.path());
    // The check answering false for every font makes the font look missing; both guards are held
    // to the end of the test.
    const auto missing = mainwindow::testing::useFontCheck([](const QString&) { return false; });
    QFile f("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray font = f.readAll();
    ReleaseKeys keys;
    // The keys are put in the program folder before the download, so the signature served beside
    // the font can be checked.
    QVERIFY(keys.install(env->dir()));
    HttpTestServer http;
    http.serve("/update-morvik/MTCORSVA.TTF", {200, font});
    http.serve("/update-morvik/MTCORSVA.TTF.sig", {200, keys.signFont(font)});
    ServerActualizare = http.address();

    frmMain w;
    w.show();
    // The messages from the window's start are cleared, so only what the timer says is compared.
    ui::testing::clearShown();
    // Calling the timer handler directly runs the font check: one message, then the font and its
    // signature fetched in that order, a copy kept under Acte and the same bytes in the user font
    // folder.
    w.TimerMSG_UPD_Timer();
    QCOMPARE(ui::testing::shownTexts(), QStringList{"Fontul 'Monotype Corsiva' nu este instalat."});
    QCOMPARE(http.requests, QStringList({"POST /update-morvik/MTCORSVA.TTF", "POST /update-morvik/MTCORSVA.TTF.sig"}));
    QVERIFY(QFile::exists(env->path("Acte/MTCORSVA.TTF")));
    QFile installed(userFonts.filePath("MTCORSVA.TTF"));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), font);
}

// A version.txt that cannot be read is said once at the start, by the status bar, which shows no
// version; with an update server set, the update check looks for nothing and says nothing.
void TestMainUpdate::unreadableVersion_saidOnceByTheStatusBar() {
    const QString version = env->path("version.txt");
    QVERIFY(QFile::remove(version));
    // A folder in place of version.txt makes the version text there but unreadable.
    QVERIFY(QDir().mkdir(version));
    HttpTestServer http;
    http.serve("/update-morvik/Tichete248/version.txt", {200, "2.0.0"});
    // The server is set in the settings file, not the global, since Main runs the start from them.
    env->writeSettings("Generale", "ServerActualizare", http.address());
    ui::testing::onModal("frmUpdate", [](QDialog* d) {
        static_cast<frmUpdate*>(d)->Timer_Timer();
        return 0;
    });
    // versionShown starts true, so a callback that never ran fails the last checks, as reached
    // does.
    bool versionShown = true, reached = false;
    Main({}, [&] {
        frmMain w;
        w.show();
        reached = true;
        versionShown = w.Panels[4]->isVisible();
    });
    QVERIFY(reached);
    QCOMPARE(ui::testing::modalShown(), QStringList{"frmUpdate"});
    // Filtering by the path counts only the messages that name version.txt; exactly one is
    // expected.
    const QStringList said = ui::testing::shownTexts().filter(version);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.at(0).startsWith("Fisierul " + version + " nu poate fi citit: "), qPrintable(said.at(0)));
    QVERIFY(!versionShown);
    QVERIFY(http.requests.isEmpty());
}

ZV_TEST_MAIN(TestMainUpdate)
#include "tst_mainupdate.moc"
