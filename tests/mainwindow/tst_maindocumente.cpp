// The main window's further document commands, through their (hidden) buttons: each writes
// its document into the program folder and hands it to the word processor; the list, the
// database and a document still open stop them with their messages.
#include "fixtures/FileBytes.h"
#include "fixtures/TestMain.h"
#include "MainFixture.h"
#include "documents/DocFixture.h"

#include "documents/Seams.h"
#include "documents/WordOpener.h"
#include "mainwindow/frmMain.h"
#include "ui/Seams.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <unistd.h>

using ui::testing::shownTexts;

// Presses the main window's hidden document buttons by object name and checks what each writes
// into the environment folder and hands to the opener double. init builds an office with one
// school year and one full request tied to it, copies the templates, sets AppWord to 2 and
// installs the double before the window is shown, so every launch lands in launched. Tests read
// back the output file, the texts shown and the recorded launches; where a command must stop, they
// also check that nothing was written, opened or added. cleanup destroys the window first, then
// the opener double, then the environment.
class TestMainDocumente : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Destroyed first in cleanup, while the opener double and the environment still exist.
    std::unique_ptr<frmMain> w;
    // One entry per program start recorded by the opener double; cleared in init.
    QList<WordOpener::Launch> launched;
    seam::Restore opener;

    // findChild looks the button up by object name, so buttons that are hidden can still be
    // reached; it gives null when no child has that name.
    QPushButton* button(const QString& name) { return w->findChild<QPushButton*>(name); }
    // Makes the first listed row both current and selected, because the commands take the selected
    // request.
    void selectRequest() {
        QTreeWidgetItem* row = w->lvwCereri->topLevelItem(0);
        // QVERIFY returns only from this helper; the caller goes on with no row selected.
        QVERIFY(row);
        w->lvwCereri->setCurrentItem(row);
        row->setSelected(true);
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        fixture::startedUp();
        fixture::exec("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) "
                      "VALUES (1, '2015-2016', 500, 50, -1)");
        docfix::fullRequest();
        // Every request is tied to school year 1, the one inserted above.
        fixture::exec("UPDATE Cereri SET AnScolar = 1, DataStart = '2016-03-03'");
        docfix::copyTemplates(*env);
        // AppWord 2 for every test except those that set their own value.
        AppWord = 2;
        launched.clear();
        opener = documents::testing::useWordOpenerDouble(&launched);
        w = fixture::shownWindow();
    }
    void cleanup() {
        w.reset();
        // Assigning an empty Restore ends the double before the environment is removed.
        opener = {};
        env.reset();
    }

    void writesAndOpens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("linked");  // a link at the document's name to a file outside
        QTest::newRow("notice") << "cmdComunicare" << "Comunic.rtf" << false;
        QTest::newRow("declaration") << "cmdDeclaratie" << "Declar.rtf" << false;
        QTest::newRow("agency certificate") << "cmdAJOFM" << "AdeverintaAJOFM.rtf" << false;
        QTest::newRow("agency request") << "cmdAdeverinta" << "CerereAJOFM.rtf" << false;
        QTest::newRow("agency certificate 2") << "cmdAdevAJOFMKorvesh" << "AdevAJOFMKorvesh.rtf" << false;
        QTest::newRow("calculation sheet") << "cmdFisa" << "Fisa.rtf" << false;
        QTest::newRow("heating aid") << "cmdPrintDispIncalz" << "DispCald.rtf" << false;
        QTest::newRow("working hours") << "cmdDispozOre" << "DispOre.rtf" << false;
        // The link is replaced by the document; what it led to is never written.
        QTest::newRow("notice over a link") << "cmdComunicare" << "Comunic.rtf" << true;
    }
    // Each button writes its RTF into the environment folder with no placeholders left and starts
    // one launch with the file; the optional link row also checks that the file the link pointed
    // to is untouched.
    void writesAndOpens() {
        QFETCH(QString, name);
        QFETCH(QString, output);
        QFETCH(bool, linked);
        // A file outside the environment is the link's target; its content is compared at the end
        // to prove the command did not write through the link.
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath("Zarvel.mdb");
        writeAll(outside, "the clerk's data");
        if (linked)
            QCOMPARE(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(env->path(output)).constData()), 0);
        selectRequest();
        QPushButton* b = button(name);
        QVERIFY(b);
        // The button is hidden, yet click() still runs its handler.
        QVERIFY(!b->isVisible());
        b->click();
        const QString doc = docfix::readLatin1(env->path(output));
        // On failure the shown texts are printed, which tells why no RTF was written.
        QVERIFY2(doc.startsWith("{\\rtf1"), qPrintable(shownTexts().join('|')));
        QVERIFY(doc.endsWith("}"));
        // No template placeholder is left unfilled.
        QCOMPARE(docfix::placeholdersLeft(doc), QStringList());
        QCOMPARE(launched.size(), 1);
        // The opener's last argument is the output as a file URL, not a plain path.
        QCOMPARE(launched.first().arguments.last(), QUrl::fromLocalFile(env->path(output)).toString());
        // The link was replaced by a regular file.
        QVERIFY(!QFileInfo(env->path(output)).isSymLink());
        QCOMPARE(readAll(outside), QByteArray("the clerk's data"));
    }

    // Two spellings of the no-selection message are in use; each button is paired with the one it
    // shows.
    void stops_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("selectati");
        for (const char* n : {"cmdComunicare", "cmdDeclaratie", "cmdPrintDispIncalz", "cmdDispozOre"})
            QTest::newRow(n) << n << "Selecati mai intai o cerere!";
        for (const char* n : {"cmdAJOFM", "cmdFisa"}) QTest::newRow(n) << n << "Selectati mai intai o cerere!";
    }
    // Three clicks: with no selection, with a selected row whose request was deleted, and with an
    // empty list; only the first two show a message and none starts a launch.
    void stops() {
        QFETCH(QString, name);
        QFETCH(QString, selectati);
        w->lvwCereri->clearSelection();
        button(name)->click();
        selectRequest();
        // Deleting every request leaves the row listed, so the click finds no record behind it.
        fixture::exec("DELETE FROM Cereri");
        button(name)->click();
        QCOMPARE(shownTexts(), (QStringList{selectati, "Randul curent nu a fost gasit. Dati clic pe Cauta!"}));
        // An empty list: nothing at all.
        w->lvwCereri->clear();
        button(name)->click();
        // Still two messages: the empty list adds none.
        QCOMPARE(shownTexts().size(), 2);
        QVERIFY(launched.isEmpty());
    }

    // A document the word processor still holds keeps its earlier content. Here its lock file
    // holds no lock line, so the message names it as one that cannot be read.
    void stillOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        QTest::newRow("notice") << "cmdComunicare" << "Comunic.rtf" << "Inchideti comunicarea deschisa anterior!";
        QTest::newRow("agency") << "cmdAdevAJOFMKorvesh" << "AdevAJOFMKorvesh.rtf"
                                << "Inchideti AdeverintaKorvesh deschisa anterior!";
        QTest::newRow("heating aid") << "cmdPrintDispIncalz" << "DispCald.rtf" << "Inchideti dispozitia deschisa anterior!";
    }
    void stillOpen() {
        QFETCH(QString, name);
        QFETCH(QString, output);
        QFETCH(QString, message);
        // Both the output and its lock file hold "earlier"; that text is no lock line, so the
        // message calls the lock file unreadable.
        for (const QString& f : {output, ".~lock." + output + "#"}) {
            QFile file(env->path(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier");
        }
        selectRequest();
        button(name)->click();
        const QString lock = env->path(".~lock." + output + "#");
        QCOMPARE(shownTexts(), QStringList{message + "\r\nFisierul de blocare " + lock +
                                           " nu poate fi citit; stergeti-l daca documentul nu mai este deschis."});
        // The earlier document is not overwritten and the lock file stays.
        QCOMPARE(docfix::readLatin1(env->path(output)), QStringLiteral("earlier"));
        QVERIFY(QFile::exists(lock));
        QVERIFY(launched.isEmpty());
    }

    // A numbered disposition without its date (Null, or the zero date of an empty box) is said
    // and not written.
    void specialDispositionWithoutDate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QVariant>("dataDisp");
        QTest::newRow("heating aid, Null") << "cmdPrintDispIncalz" << "DispCald.rtf" << QVariant();
        QTest::newRow("heating aid, zero date") << "cmdPrintDispIncalz" << "DispCald.rtf" << QVariant("1899-12-30");
        QTest::newRow("working hours, Null") << "cmdDispozOre" << "DispOre.rtf" << QVariant();
        QTest::newRow("working hours, zero date") << "cmdDispozOre" << "DispOre.rtf" << QVariant("1899-12-30");
    }
    // A disposition with number 7 but no date stops the special print with one notice, writes no
    // file and adds no Dispozitii row.
    void specialDispositionWithoutDate() {
        QFETCH(QString, name);
        QFETCH(QString, output);
        QFETCH(QVariant, dataDisp);
        // A null QVariant binds as NULL, the other rows bind the zero date as text.
        fixture::exec("UPDATE Cereri SET NrDisp = 7, DataDisp = ?", {dataDisp});
        // Counted before the click, so the check after shows no Dispozitii row was added.
        const QVariant dispozitii = BazaDate->scalar("SELECT COUNT(*) FROM Dispozitii");
        selectRequest();
        button(name)->click();
        QCOMPARE(shownTexts(), QStringList{"Aceasta cerere nu are Data dispozitiei!"});
        QVERIFY(!QFile::exists(env->path(output)));
        QVERIFY(launched.isEmpty());
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM Dispozitii"), dispozitii);
    }

    // AppWord 3 writes DispOre.rtf but opens nothing and shows the unfinished-variant notice.
    void wordPadVariantIsNotFinished() {
        AppWord = 3;
        selectRequest();
        button("cmdDispozOre")->click();
        QCOMPARE(shownTexts(), QStringList{"Aceasta varianta nu e finalizata!"});
        QVERIFY(QFile::exists(env->path("DispOre.rtf")));
        QVERIFY(launched.isEmpty());
    }

    // The heating-aid and working-hours dispositions open in Word (the desktop's program) or
    // Writer only: the Kingsoft writers (4 and 5) get nothing, even when installed.
    void specialDispositionsByAppWord_data() {
        // For each special command, AppWord 1 and 2 map to the two program paths and 4, 5 and 6
        // start nothing.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("appWord");
        QTest::addColumn<QString>("program");   // empty: nothing started
        const struct {
            const char* name;
            const char* output;
        } commands[] = {{"cmdPrintDispIncalz", "DispCald.rtf"}, {"cmdDispozOre", "DispOre.rtf"}};
        for (const auto& c : commands) {
            const QString row = QString::fromLatin1(c.name) + ", AppWord ";
            QTest::newRow(qPrintable(row + "1")) << c.name << c.output << 1 << "/usr/bin/xdg-open";
            QTest::newRow(qPrintable(row + "2")) << c.name << c.output << 2 << "/usr/bin/soffice";
            QTest::newRow(qPrintable(row + "4")) << c.name << c.output << 4 << "";
            QTest::newRow(qPrintable(row + "5")) << c.name << c.output << 5 << "";
            QTest::newRow(qPrintable(row + "6")) << c.name << c.output << 6 << "";
        }
    }
    // Every AppWord value writes the file without a message; only the launches differ.
    void specialDispositionsByAppWord() {
        QFETCH(QString, name);
        QFETCH(QString, output);
        QFETCH(int, appWord);
        QFETCH(QString, program);
        // The first double is released before the second is installed; the second treats the
        // listed programs as installed, so a missing program cannot explain an empty launch list.
        opener = {};
        opener = documents::testing::useWordOpenerDouble(&launched, {"xdg-open", "soffice", "wps"});
        // AppWord holds a byte, hence the cast.
        AppWord = uint8_t(appWord);
        selectRequest();
        button(name)->click();
        QCOMPARE(shownTexts(), QStringList());
        QVERIFY(QFile::exists(env->path(output)));
        if (program.isEmpty()) {
            QVERIFY(launched.isEmpty());
        } else {
            QCOMPARE(launched.size(), 1);
            QCOMPARE(launched[0].program, program);
        }
    }

    // With no family rows the fill fails with a numbered database error and leaves no Declar.rtf.
    void failedFillWritesNothing() {
        fixture::exec("DELETE FROM Familii");
        selectRequest();
        button("cmdDeclaratie")->click();
        QCOMPARE(shownTexts().size(), 1);
        // Only the error number prefix is checked.
        QVERIFY(shownTexts().first().startsWith("3021 "));
        QVERIFY(!QFile::exists(env->path("Declar.rtf")));
    }

    // RecCereri is emptied first, so a CerereID of 1 afterwards shows the click read the selected
    // request, while nothing is shown or launched.
    void urgentInquiryOnlyReadsTheRequest() {
        w->RecCereri = db::Recordset();
        selectRequest();
        button("cmdAnchetaU")->click();
        QCOMPARE(shownTexts(), QStringList());
        QCOMPARE(w->RecCereri.integer("CerereID"), 1);
        QVERIFY(launched.isEmpty());
    }
};

ZV_TEST_MAIN(TestMainDocumente)
#include "tst_maindocumente.moc"
