// The font of the printed forms and the update log, fetched over the update channel: whether
// the font is installed, the font's check, signature and download, nothing made when there is
// nothing to download, and the limits a slow or oversized answer meets.
#include "fixtures/FileBytes.h"
#include "fixtures/HttpTestServer.h"
#include "fixtures/PermissionBits.h"
#include "fixtures/ReleaseKeys.h"
#include "core/Seams.h"
#include "ui/Seams.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "UpdateFixture.h"

#include "core/FontDownload.h"
#include "core/frmUpdateLog.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestFontDownload : public QObject {
    Q_OBJECT

private slots:
    void isFontInstalled_data();
    void isFontInstalled();
    void downloadFont_data();
    void downloadFont();
    void nothingToDownload_nothingMade_data();
    void nothingToDownload_nothingMade();
    void slowOrOversizedLogAndFont_data();
    void slowOrOversizedLogAndFont();
};

// Each row names a font family and whether IsFontInstalled should find it on the machine running
// the tests. The rows show that the match ignores case and must cover the whole family name, so a
// leading part of an installed name fails. An empty name also fails. A family that is listed more
// than once still counts as installed.
void TestFontDownload::isFontInstalled_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("installed") << "Liberation Sans" << true;
    QTest::newRow("small letters") << "liberation serif" << true;
    QTest::newRow("capitals") << "LIBERATION MONO" << true;
    QTest::newRow("installed from two foundries") << "Z003" << true;
    QTest::newRow("missing") << "Monotype Corsiva" << false;
    QTest::newRow("missing in small letters") << "monotype corsiva" << false;
    QTest::newRow("start of an installed name") << "Liberation" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFontDownload::isFontInstalled() {
    QFETCH(QString, name);
    QFETCH(bool, expected);
    // The rows expect the named families to be installed on the test machine, and the missing one
    // to be absent.
    QCOMPARE(IsFontInstalled(name), expected);
}

// Each row sets the local copy in Acte before the run, what the server answers, and what must
// follow. "asked" is a count, 0, 1 or 2, that picks a prefix of the request list built in
// downloadFont. For example, "error page 404" stops after the font request (1), and "already
// downloaded and signed" asks nothing (0) yet installs from the local copy. "already downloaded,
// unsigned" downloads again (2) and installs.
void TestFontDownload::downloadFont_data() {
    QTest::addColumn<QByteArray>("before");  // Acte/MTCORSVA.TTF before, "-" for none
    QTest::addColumn<bool>("beforeSigned");  // with its right signature beside it
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");     // "font" for a real font
    QTest::addColumn<bool>("contentLength");
    QTest::addColumn<Sig>("sig");             // served as MTCORSVA.TTF.sig
    QTest::addColumn<int>("asked");           // requests: none, the font, the font and its signature
    QTest::addColumn<bool>("installs");

    // "page" stands for a server error page. The marker "font" is swapped for real font bytes by
    // real() in downloadFont, and "-" means no local file.
    const QByteArray page = "<html><body>Eroare</body></html>", font = "font", none = "-";
    QTest::newRow("a signed font") << none << false << 200 << font << true << Sig::Good << 2 << true;
    QTest::newRow("unsigned font") << none << false << 200 << font << true << Sig::Missing << 2 << false;
    QTest::newRow("signature of other bytes") << none << false << 200 << font << true << Sig::OtherData << 2 << false;
    QTest::newRow("signed with another key") << none << false << 200 << font << true << Sig::OtherKey << 2 << false;
    // This row and the next sign the same served bytes with the other signing functions of the
    // same keys. Both are refused, so only the signFont form is accepted.
    QTest::newRow("a release's signature over the font")
        << none << false << 200 << font << true << Sig::OlderRelease << 2 << false;
    QTest::newRow("a signature over the bytes alone") << none << false << 200 << font << true << Sig::ProgramOnly << 2
                                                      << false;
    // With this row the keys are never installed into the environment (see downloadFont). A
    // signFont signature from them therefore does not check.
    QTest::newRow("no key shipped") << none << false << 200 << font << true << Sig::NoKeyShipped << 2 << false;
    QTest::newRow("error page 404") << none << false << 404 << page << true << Sig::Good << 1 << false;
    // The body is correctly signed with signFont but is not a font, and the row still expects no
    // install.
    QTest::newRow("signed error page with 200") << none << false << 200 << page << true << Sig::Good << 2 << false;
    // Without a Content-Length the font is refused before its signature is asked for.
    QTest::newRow("font without Content-Length") << none << false << 200 << font << false << Sig::Good << 1 << false;
    QTest::newRow("already downloaded and signed") << font << true << 404 << page << true << Sig::Good << 0 << true;
    QTest::newRow("already downloaded, unsigned") << font << false << 200 << font << true << Sig::Good << 2 << true;
    // If the server fails, the earlier unsigned copy stays in Acte and is not installed.
    QTest::newRow("already downloaded, unsigned, server down") << font << false << 404 << page << true << Sig::Good << 1
                                                               << false;
    // A fresh download that fails its check removes the earlier unsigned copy as well (see the
    // asked == 2 branch in downloadFont).
    QTest::newRow("already downloaded, unsigned, served wrongly signed") << font << false << 200 << font << true
                                                                        << Sig::OtherData << 2 << false;
    // A page left from an earlier run, with no signature, is replaced by a good download.
    QTest::newRow("an error page downloaded earlier") << page << false << 200 << font << true << Sig::Good << 2 << true;
}

void TestFontDownload::downloadFont() {
    QFETCH(QByteArray, before);
    QFETCH(bool, beforeSigned);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, contentLength);
    QFETCH(Sig, sig);
    QFETCH(int, asked);
    QFETCH(bool, installs);

    TestEnv env(false);
    QTemporaryDir userFonts;
    // Holding the returned object keeps font installs going to the temporary folder for the whole
    // test.
    const auto folder = core::testing::useUserFontFolder(userFonts.path());
    // A real TrueType file is read from the system, so a checked download is a genuine font. The
    // next line fails the test if the file is absent.
    const QByteArray font = readAll("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf");
    QVERIFY(!font.isEmpty());
    // Only the marker "font" is replaced, so "-" and the error page pass through unchanged.
    auto real = [&](const QByteArray& b) { return b == "font" ? font : b; };
    ReleaseKeys keys;
    // The NoKeyShipped row leaves the keys out of the environment, so the program has no key to
    // check against.
    if (sig != Sig::NoKeyShipped) QVERIFY(keys.install(env.dir()));
    const QString local = env.path("Acte/MTCORSVA.TTF");
    if (before != "-") {
        QDir().mkpath(env.path("Acte"));
        writeAll(local, real(before));
        // The earlier copy's signature is made the same way as a good served one, so "already
        // downloaded and signed" needs no request.
        if (beforeSigned) writeAll(local + ".sig", keys.signFont(real(before)));
    }
    HttpTestServer server;
    const QByteArray served = real(body);
    // Every row serves the font at this path. The third field turns the Content-Length header on
    // or off.
    server.serve("/update-morvik/MTCORSVA.TTF", {status, served, contentLength});
    // Missing, Good and NoKeyShipped all fall through to a correct signFont signature. For Missing
    // that signature is never served. OtherKey signs with a freshly made ReleaseKeys instead of
    // the installed one.
    const QByteArray signature = sig == Sig::OtherData      ? keys.signFont("other bytes")
                                 : sig == Sig::OtherKey     ? ReleaseKeys().signFont(served)
                                 : sig == Sig::OlderRelease ? keys.signRelease("2.0.0", served)
                                 : sig == Sig::ProgramOnly  ? keys.sign(served)
                                                            : keys.signFont(served);
    if (sig != Sig::Missing) server.serve("/update-morvik/MTCORSVA.TTF.sig", {200, signature});
    // Pointing ServerActualizare at the test server is what lets DownloadFont reach it.
    ServerActualizare = server.address();

    DownloadFont();

    const QStringList all = {"POST /update-morvik/MTCORSVA.TTF", "POST /update-morvik/MTCORSVA.TTF.sig"};
    // all.mid(0, asked) gives an empty list for 0, the font request alone for 1, and both requests
    // in order for 2.
    QCOMPARE(server.requests, all.mid(0, asked));
    const QString installed = userFonts.filePath("MTCORSVA.TTF");
    QCOMPARE(QFile::exists(installed), installs);
    // Hidden files are listed too, so anything beside the font in Acte, hidden or not, is caught.
    const QStringList acte = QDir(env.path("Acte")).entryList({"MTCORSVA*"}, QDir::Files | QDir::Hidden);
    if (installs) {
        // On install, the installed file, the Acte copy and its stored signature all match the
        // real font. This holds even in rows whose earlier copy was an error page.
        QCOMPARE(readAll(installed), font);
        QCOMPARE(readAll(local), font);
        QCOMPARE(readAll(local + ".sig"), keys.signFont(font));
    } else if (asked == 2) {
        // A whole download that does not check is not kept.
        QCOMPARE(acte, QStringList());
    } else {
        // With fewer requests and no install, Acte keeps exactly what it held before. That is the
        // unsigned copy in one row and nothing in the rest.
        QCOMPARE(readAll(local), before == "-" ? QByteArray() : real(before));
        QCOMPARE(acte, before == "-" ? QStringList() : QStringList{"MTCORSVA.TTF"});
    }
    // No row shows any message.
    QVERIFY(ui::testing::shownTexts().isEmpty());
}

// With no update server nothing can be downloaded: the font step makes nothing, not even the
// Acte folder or a part beside the font, and says nothing of writing, whether the folder is
// missing or write-protected (an office's shared folder). A signed font there is still installed.
void TestFontDownload::nothingToDownload_nothingMade_data() {
    // The third row checks that a signed font already in Acte is installed without any server.
    QTest::addColumn<QString>("acte");  // "missing", "write-protected", or "signed font"
    QTest::newRow("Acte missing") << "missing";
    QTest::newRow("Acte write-protected") << "write-protected";
    QTest::newRow("a signed font in Acte") << "signed font";
}

void TestFontDownload::nothingToDownload_nothingMade() {
    QFETCH(QString, acte);
    TestEnv env(false);
    // The test environment starts with no update server set, which is the premise of this test.
    QVERIFY(ServerActualizare.isEmpty());
    QTemporaryDir userFonts;
    const auto folder = core::testing::useUserFontFolder(userFonts.path());
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    const QByteArray font = readAll("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf");
    const QString folderPath = env.path("Acte");
    if (acte != "missing") QVERIFY(QDir().mkdir(folderPath));
    if (acte == "signed font") {
        writeAll(folderPath + "/MTCORSVA.TTF", font);
        writeAll(folderPath + "/MTCORSVA.TTF.sig", keys.signFont(font));
    }
    {
        // The protection lives in this block, so it ends at the closing brace, before the checks
        // read the folder.
        std::optional<WriteProtect> protect;
        if (acte == "write-protected") {
            protect.emplace(folderPath);
            // The row fails here if the folder could not be write-protected.
            QVERIFY(protect->ok());
        }
        DownloadFont();
    }
    // On failure this prints the texts that were shown.
    QVERIFY2(ui::testing::shownTexts().isEmpty(), qPrintable(ui::testing::shownTexts().join('\n')));
    QCOMPARE(QDir(folderPath).exists(), acte != "missing");
    // Any file or folder counts, hidden ones too. Only the signed-font row may hold anything, and
    // that is exactly its two files.
    QCOMPARE(QDir(folderPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             acte == "signed font" ? QStringList({"MTCORSVA.TTF", "MTCORSVA.TTF.sig"}) : QStringList());
    // An absent install reads back as empty here, so this one check covers both outcomes.
    QCOMPARE(readAll(userFonts.filePath("MTCORSVA.TTF")), acte == "signed font" ? font : QByteArray());
}

// For the log rows, "size" pads the body and a body exactly at textCap is still kept. For the font
// rows, "size" only chooses the cap below (nonzero: one byte short).
void TestFontDownload::slowOrOversizedLogAndFont_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("trickle");
    QTest::addColumn<qint64>("size");  // the body padded to this many bytes (0: as it is)
    QTest::addColumn<bool>("kept");    // the log shown, the font saved and installed

    // The font cap taken here only fills the row; slowOrOversizedLogAndFont sets the real font cap
    // from the font's size.
    const qint64 text = update::DownloadLimits().textCap, file = testLimits().fontCap;
    QTest::newRow("log trickles") << "update-log.txt" << true << 0LL << false;
    QTest::newRow("log over the cap") << "update-log.txt" << false << text + 1 << false;
    QTest::newRow("log at the cap") << "update-log.txt" << false << text << true;
    QTest::newRow("font trickles") << "MTCORSVA.TTF" << true << 0LL << false;
    QTest::newRow("font over the cap") << "MTCORSVA.TTF" << false << file + 1 << false;
    QTest::newRow("font under the cap") << "MTCORSVA.TTF" << false << 0LL << true;
}

void TestFontDownload::slowOrOversizedLogAndFont() {
    QFETCH(QString, file);
    QFETCH(bool, trickle);
    QFETCH(qint64, size);
    QFETCH(bool, kept);

    TestEnv env(false);
    // Trickle rows start from trickleLimits for text and the others from testLimits. The font rows
    // then overwrite fontCap on the next lines.
    auto limits = trickle ? trickleLimits(update::Download::Text) : testLimits();
    // The font is larger than the test's cap: the cap is set just above it, or just below it.
    const QByteArray font = readAll("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf");
    QVERIFY(font.size() > 1000);
    // For a font of N bytes, a nonzero size gives a cap of N - 1, so the font is one byte over.
    // Otherwise the cap is N, so it fits exactly. The "font trickles" row also gets N, so only the
    // slow answer can refuse it.
    if (file == "MTCORSVA.TTF") limits.fontCap = size ? font.size() - 1 : font.size();
    // Keeping the returned object keeps these limits in force for the rest of the test.
    const auto limitsSet = core::testing::useDownloadLimits(limits);
    QTemporaryDir userFonts;
    const auto folder = core::testing::useUserFontFolder(userFonts.path());

    QByteArray body = file == "MTCORSVA.TTF" ? font : QByteArray("2.0.0: facturi corectate\n");
    // The short log line is padded with dots up to the row's size, for example to textCap + 1
    // bytes.
    if (file != "MTCORSVA.TTF" && size) body = body.leftJustified(size, '.');
    HttpTestServer server;
    // The font is fetched from /update-morvik/ and the log from the channel path kChannel.
    const QString path = file == "MTCORSVA.TTF" ? "/update-morvik/" + file : kChannel + file;
    // The fourth field sends the body slowly, paced by kTrickleMs, in trickle rows only.
    server.serve(path, {200, body, true, trickle ? kTrickleMs : 0});
    ReleaseKeys keys;
    QVERIFY(keys.install(env.dir()));
    // A signature is served beside both files, but the log rows expect only the log itself to be
    // requested.
    server.serve(path + ".sig", {200, keys.signFont(font)});
    ServerActualizare = server.address();

    QStringList asked{"POST " + path};
    if (file == "MTCORSVA.TTF") {
        DownloadFont();
        // The signature is asked for only once the font came whole.
        if (kept) asked << "POST " + path + ".sig";
        QCOMPARE(QDir(env.path("Acte")).entryList({"MTCORSVA*"}, QDir::Files | QDir::Hidden),
                 kept ? QStringList({"MTCORSVA.TTF", "MTCORSVA.TTF.sig"}) : QStringList());
        QCOMPARE(QFile::exists(userFonts.filePath("MTCORSVA.TTF")), kept);
    } else {
        frmUpdateLog log;
        // Form_Load fetches the log, and a refused log leaves the text box empty.
        log.Form_Load();
        QCOMPARE(log.Txt->toPlainText(), kept ? QString::fromUtf8(body) : QString());
    }
    // The actual requests and the trickle flag are passed to expectedRequests along with the
    // expected list.
    QCOMPARE(server.requests, expectedRequests(server.requests, asked, trickle));
    QVERIFY(ui::testing::shownTexts().isEmpty());
}

ZV_TEST_MAIN(TestFontDownload)
#include "tst_fontdownload.moc"
