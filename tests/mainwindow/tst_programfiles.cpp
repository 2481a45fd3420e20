// The files the program opens, each with something else in its place: a named pipe, a folder, a
// link to a device, a link to a file outside the program folder. The start, the main window and
// the font's download run through; nothing waits on a pipe, nothing downloaded is written
// through a link, and what is refused is said by its path.
#include "fixtures/FileBytes.h"
#include "fixtures/HttpTestServer.h"
#include "fixtures/ReleaseKeys.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "core/FontDownload.h"
#include "core/Seams.h"
#include "core/Startup.h"
#include "core/frmUpdate.h"
#include "mainwindow/Seams.h"
#include "mainwindow/frmMain.h"
#include "platform/Seams.h"
#include "ui/Seams.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {
enum class Planted { Pipe, Folder, DeviceLink, OutsideLink };

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

const QString kDb = QStringLiteral("Zarvel.mdb"), kIni = QStringLiteral("setari248.ini"),
              kVersion = QStringLiteral("version.txt"), kKey = QStringLiteral("update.pub"),
              kFont = QStringLiteral("Acte/MTCORSVA.TTF"), kSignature = QStringLiteral("Acte/MTCORSVA.TTF.sig"),
              kLock = QStringLiteral("Tichete248.lock");
}  // namespace
Q_DECLARE_METATYPE(Planted)

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void somethingElseInPlace_data();
    void somethingElseInPlace();
};

void TestProgramFiles::somethingElseInPlace_data() {
    QTest::addColumn<QString>("file");  // in the program folder
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<bool>("reaches");   // the main window
    QTest::addColumn<bool>("said");      // a message names the file
    QTest::addColumn<bool>("installs");  // the font, for the user

    const struct {
        Planted planted;
        const char* name;
    } kinds[] = {{Planted::Pipe, "a named pipe"},
                 {Planted::Folder, "a folder"},
                 {Planted::DeviceLink, "a link to a device"},
                 {Planted::OutsideLink, "a link to a file outside"}};
    for (const QString& file : {kDb, kIni, kVersion, kKey, kFont, kSignature, kLock}) {
        for (const auto& k : kinds) {
            const bool outside = k.planted == Planted::OutsideLink;
            // The database and the settings file may be links an office set up; what the program
            // only reads may be reached through a link too; the lock never is.
            bool said = !outside || file == kLock;
            // Without the database there is no main window, without the settings no server, and
            // without the key nothing checks.
            bool installs = true;
            if (file == kDb || file == kIni || file == kKey) installs = outside;
            // The font and its signature are the download's own: what is in their place is
            // replaced, and only what cannot be read or replaced is said.
            if (file == kFont) said = !outside;
            if (file == kSignature) said = k.planted == Planted::Folder;
            if (file == kFont || file == kSignature) installs = k.planted != Planted::Folder;
            QTest::newRow(qPrintable(file + ", " + k.name))
                << file << k.planted << (file != kDb || outside) << said << installs;
        }
    }
}

void TestProgramFiles::somethingElseInPlace() {
    QFETCH(QString, file);
    QFETCH(Planted, planted);
    QFETCH(bool, reaches);
    QFETCH(bool, said);
    QFETCH(bool, installs);

    TestEnv env(false);
    const auto lock = appenv::testing::useSingleInstanceLock(env.path(kLock));
    const auto fontCheck = mainwindow::testing::useFontCheck([](const QString&) { return true; });
    QTemporaryDir userFonts, elsewhere;
    const auto fonts = core::testing::useUserFontFolder(userFonts.path());
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    const QByteArray fontBytes = readAll("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf");
    QVERIFY(!fontBytes.isEmpty());
    HttpTestServer server;
    server.serve("/update-morvik/Tichete248/version.txt", {200, readAll(env.path("version.txt"))});
    server.serve("/update-morvik/MTCORSVA.TTF", {200, fontBytes});
    server.serve("/update-morvik/MTCORSVA.TTF.sig", {200, keys.signFont(fontBytes)});
    env.writeSettings("Generale", "ServerActualizare", server.address());
    QVERIFY(QDir().mkpath(env.path("Acte")));

    // What is planted in the file's place; a file that is there goes outside, where a link
    // finds it.
    const QString path = env.path(file), outside = elsewhere.filePath("outside");
    if (QFile::exists(path)) {
        QVERIFY(QFile::rename(path, outside));
    } else {
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("outside\n");
    }
    const QByteArray outsideBefore = readAll(outside);
    const QByteArray name = QFile::encodeName(path);
    switch (planted) {
    case Planted::Pipe: QCOMPARE(::mkfifo(name.constData(), 0600), 0); break;
    case Planted::Folder: QVERIFY(QDir().mkdir(path)); break;
    case Planted::DeviceLink: QCOMPARE(::symlink("/dev/zero", name.constData()), 0); break;
    case Planted::OutsideLink: QCOMPARE(::symlink(QFile::encodeName(outside).constData(), name.constData()), 0); break;
    }

    ui::testing::onModal("frmUpdate", [](QDialog* d) {
        static_cast<frmUpdate*>(d)->Timer_Timer();
        return 0;
    });
    bool shown = false;
    try {
        Main({}, [&] {
            frmMain w;
            w.show();
            shown = true;
            DownloadFont();
        });
    } catch (const appenv::ProgramEnded&) {
    }
    QCOMPARE(shown, reaches);
    const QStringList texts = ui::testing::shownTexts();
    const bool named = std::any_of(texts.cbegin(), texts.cend(),
                                   [&](const QString& t) { return t.contains(QDir::toNativeSeparators(path)); });
    QVERIFY2(named == said, qPrintable(texts.join("\n")));
    QCOMPARE(readAll(userFonts.filePath("MTCORSVA.TTF")) == fontBytes, installs);

    // Nothing was written through a link: what is outside is as it was, but where the office
    // links its settings file or database on purpose.
    if (file == kDb || file == kIni) {
        QVERIFY(planted != Planted::OutsideLink || isLink(path));
    } else {
        QCOMPARE(readAll(outside), outsideBefore);
    }
    // The download's own files, written, are files of their own in the folder.
    if (installs && (file == kFont || file == kSignature)) {
        QVERIFY(!isLink(path));
        QCOMPARE(readAll(env.path("Acte/MTCORSVA.TTF")), fontBytes);
    }
}

ZV_TEST_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
