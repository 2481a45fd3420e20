// The main window's disposition commands, reached through the real button and menu item:
// the template by state, Disp.rtf written and opened, the batch of granting dispositions and
// the failures each reports.
#include "fixtures/TestMain.h"
#include "documents/Seams.h"
#include "fixtures/Typing.h"
#include "documents/DocFixture.h"
#include "MainFixture.h"

#include "db/Seams.h"
#include "documents/WordOpener.h"
#include "documents/frmAnexa2.h"
#include "mainwindow/frmMain.h"
#include "ui/Seams.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using ui::testing::shownTexts;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, so a missing Disp.rtf fails the
    // startsWith and contains checks instead of stopping the run.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestMainDispozitii : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Reset first in cleanup, so the window goes away while the opener double and the
    // environment's files still exist.
    std::unique_ptr<frmMain> w;
    // Filled by the opener double with one entry per program start, holding its program and
    // arguments; init clears it.
    QList<WordOpener::Launch> launched;
    // Holds the seam that puts the opener double in place; resetting it puts the previous opener
    // back.
    seam::Restore opener;

    // Finds the row whose column 0 text is the request number and selects it through alegeRand.
    void select(int cerere) {
        for (int i = 0; i < w->lvwCereri->topLevelItemCount(); ++i)
            if (w->lvwCereri->topLevelItem(i)->text(0) == QString::number(cerere)) {
                alegeRand(w->lvwCereri, i);
                return;
            }
        // QFAIL returns only from this helper, so the calling test goes on with nothing selected
        // once the failure is recorded.
        QFAIL("request not listed");
    }
    // Disp.rtf in the environment folder, the one output that both the print button and the batch
    // write.
    QString disp() const { return env->path("Disp.rtf"); }

    // The dialog is answered with option `option` and the range typed, then OK (or Renunt).
    void answerAnexa2(int option, const QString& from = {}, const QString& to = {}, bool ok = true) {
        // The lambda captures by value, so option, range and the ok flag outlive this helper until
        // the dialog opens during the later trigger.
        ui::testing::onModal(QStringLiteral("frmAnexa2"), [=](QDialog* d) {
            auto* a = static_cast<frmAnexa2*>(d);
            // Shown first so the mouse clicks reach visible widgets.
            a->show();
            // opt is indexed by the option number; only option 1 takes a typed range of request
            // numbers.
            QTest::mouseClick(a->opt[option], Qt::LeftButton);
            if (option == 1) {
                tasteaza(a->txtCerereMin, from);
                tasteaza(a->txtCerereMax, to);
            }
            QTest::mouseClick(ok ? a->cmdOK : a->cmdCancel, Qt::LeftButton);
            // The dialog's own result is handed back as the outcome of the modal call, so Renunt
            // and OK give different outcomes.
            return a->result();
        });
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        // Templates are copied before the window exists, because both commands read them from the
        // environment's acte folder.
        docfix::copyTemplates(*env);
        docfix::office();
        // AfisCereri and AppWord are globals the window reads; AppWord 1 gives the
        // /usr/bin/xdg-open launch the template test expects.
        AfisCereri = 1;
        AppWord = 1;
        launched.clear();
        // Installed before the window is built, so every launch the window makes goes into
        // launched.
        opener = documents::testing::useWordOpenerDouble(&launched);
        w = std::make_unique<frmMain>();
        w->show();
        // Drops texts shown while the window started, so each test sees only the messages of its
        // own clicks.
        ui::testing::clearShown();
    }
    void cleanup() {
        w.reset();
        opener.reset();
        env.reset();
    }

    // Row names give the request's state, and the data pairs a request number with the title
    // phrase of that state's template; states 8 and 9 reuse the change and suspension titles.
    void templateByState_data() {
        QTest::addColumn<int>("cerere");
        QTest::addColumn<QString>("title");
        QTest::newRow("2 granting") << 1 << "privind acordarea";
        QTest::newRow("5 refusal") << 2 << "privind respingerea";
        QTest::newRow("7 change") << 3 << "privind modificarea";
        QTest::newRow("3 suspension") << 4 << "privind suspendarea";
        QTest::newRow("4 ending") << 5 << "privind incetarea";
        QTest::newRow("6 resumption") << 6 << "privind repunerea";
        QTest::newRow("8 change") << 30 << "privind modificarea";
        QTest::newRow("9 suspension") << 8 << "privind suspendarea";
    }
    // Prints one request alone and expects an RTF in code page 1250 with the state's title and the
    // disposition number, no page break, and one launch whose only argument is the file path.
    void templateByState() {
        QFETCH(int, cerere);
        QFETCH(QString, title);
        select(cerere);
        QTest::mouseClick(w->cmdPrintDisp, Qt::LeftButton);
        QVERIFY2(shownTexts().isEmpty(), qPrintable(shownTexts().join('|')));
        const QByteArray doc = readBytes(disp());
        QVERIFY(doc.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        QVERIFY(doc.contains(title.toLatin1()));
        // In this office a request's disposition number is 100 plus its request number: request 4
        // must show "DISPOZITIA nr. 104".
        QVERIFY(doc.contains("DISPOZITIA nr. " + QByteArray::number(100 + cerere)));
        // A single disposition has no page break; only the batch joins pages with \page.
        QVERIFY(!doc.contains("\\page"));
        // The closing bytes, with their CRLF, show the whole document was written and not cut
        // short.
        QVERIFY(doc.endsWith("\\par }\r\n}"));
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched[0].program, QStringLiteral("/usr/bin/xdg-open"));
        QCOMPARE(launched[0].arguments, QStringList{disp()});
    }

    // Each row makes the print command stop; an empty message means it stops without saying
    // anything, as for states 12 and Null.
    void noDocument_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("state 1") << "UPDATE Cereri SET Stare = 1 WHERE CerereID = 1" << true << "Aceasta cerere nu are dispozitie!";
        QTest::newRow("state 12") << "UPDATE Cereri SET Stare = 12 WHERE CerereID = 1" << true << "";
        QTest::newRow("state Null") << "UPDATE Cereri SET Stare = NULL WHERE CerereID = 1" << true << "";
        QTest::newRow("deleted meanwhile") << "DELETE FROM Cereri WHERE CerereID = 1" << true << "Randul curent nu a fost gasit. Dati clic pe Cauta!";
        QTest::newRow("nothing selected") << "" << false << "Selecati mai intai o cerere!";
        // In noDocument this row also removes the template, and the %1 becomes the environment
        // folder.
        QTest::newRow("template missing") << "" << true << "Fisierul %1/acte/acordare.rtf nu exita";
        // A titular without a document series is reported as the error's number and text.
        QTest::newRow("titular without document series") << "UPDATE Membrii SET SerieBI = NULL WHERE MembruID = 1" << true << "94 Invalid use of Null";
        QTest::newRow("titular without document kind")
            << "UPDATE Membrii SET TipAct = NULL WHERE MembruID = 1" << true
            << "Membrul POPESCU ION (CNP 1800101123456) nu are ales tipul actului de identitate. Alegeti-l in "
               "Corectare cerere, Modificare membru, apoi salvati cererea.";
        // Converted names hold blanks around them, doubled, and line breaks.
        QTest::newRow("titular without document kind, his name stored with blanks and a line break")
            << "UPDATE Membrii SET TipAct = NULL, Nume = ' POPESCU  ', Prenume = 'ION' || char(13, 10) || "
               "' VASILE  ' WHERE MembruID = 1"
            << true
            << "Membrul POPESCU ION VASILE (CNP 1800101123456) nu are ales tipul actului de identitate. Alegeti-l in "
               "Corectare cerere, Modificare membru, apoi salvati cererea.";
    }
    // The row is selected before the SQL runs, so it stays listed while the database changes under
    // it, as when a request is deleted meanwhile.
    void noDocument() {
        QFETCH(QString, sql);
        QFETCH(bool, selected);
        QFETCH(QString, message);
        select(1);
        // Only the selection is cleared; the row stays listed for the "nothing selected" case.
        if (!selected) w->lvwCereri->clearSelection();
        if (!sql.isEmpty()) docfix::exec(sql);
        // The template row is recognised by its message prefix: its file is removed and the folder
        // is put into the expected text.
        if (message.startsWith("Fisierul")) {
            QFile::remove(env->path("acte/acordare.rtf"));
            message = message.arg(env->dir());
        }
        QTest::mouseClick(w->cmdPrintDisp, Qt::LeftButton);
        // Either no message or exactly this one, and in every row no Disp.rtf and no launch.
        QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!QFile::exists(disp()));
        QVERIFY(launched.isEmpty());
    }

    // A lock file next to Disp.rtf stops the print with a message; once it is removed, the same
    // click writes and opens the document.
    void stillOpenThenClosed() {
        select(1);
        QFile lock(env->path(".~lock.Disp.rtf#"));
        // Created and closed at once, so the lock file exists but is empty and holds no lock line.
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QTest::mouseClick(w->cmdPrintDisp, Qt::LeftButton);
        // An empty lock file cannot be read: the message names it.
        QCOMPARE(shownTexts(), QStringList{"Inchideti dispozitia deschisa anterior!\r\nFisierul de blocare " +
                                           lock.fileName() +
                                           " nu poate fi citit; stergeti-l daca documentul nu mai este deschis."});
        QVERIFY(!QFile::exists(disp()));
        QVERIFY(launched.isEmpty());
        lock.remove();
        // The blocked try's message is dropped, so the second check sees only the new click's
        // texts.
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdPrintDisp, Qt::LeftButton);
        QVERIFY(shownTexts().isEmpty());
        QVERIFY(QFile::exists(disp()));
        QCOMPARE(launched.size(), 1);
    }

    // Dispositions exist for requests 5, 1 and 2; the range 1 to 8 also covers requests without
    // one, each reported in number order before the total.
    void batch() {
        for (int id : {5, 1, 2})
            docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp) VALUES (?, ?, 1)", {id, id});
        // Request 1 gets a second disposition row yet still makes one page: 3 documents joined by
        // 2 page breaks.
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp) VALUES (9, 1, 2)");   // a second row: one page
        answerAnexa2(1, "1", "8");
        // The caption before the first run; after it the item reads as the printing command
        // checked below.
        QCOMPARE(w->mnuToateDisp->text(), QStringLiteral("Generare dispozitii ..."));
        w->mnuToateDisp->trigger();
        QCOMPARE(shownTexts(), QStringList({"Cererea nr 3 nu are dispozitie!", "Cererea nr 4 nu are dispozitie!",
                                            "Cererea nr 6 nu are dispozitie!", "Cererea nr 7 nu are dispozitie!",
                                            "Cererea nr 8 nu are dispozitie!", "Au fost generate 3 dispozitii!"}));
        // The dialog's answer stays on the window: option 1 is kept as mode 2 and the typed range
        // as NrActMin and NrActMax.
        QCOMPARE(w->ModTiparAnexa2, 2);
        QCOMPARE(int(w->NrActMin), 1);
        QCOMPARE(int(w->NrActMax), 8);
        const QByteArray doc = readBytes(disp());
        QCOMPARE(doc.count("\\page"), 2);
        // Every request gets the granting template, its pages in request-number order.
        QCOMPARE(doc.count("privind acordarea"), 3);
        const qsizetype p1 = doc.indexOf("DISPOZITIA nr. 101"), p2 = doc.indexOf("DISPOZITIA nr. 102"),
                        p5 = doc.indexOf("DISPOZITIA nr. 105");
        // p1 > 0 also shows the first page comes after the RTF header, and the order follows
        // request numbers 1, 2, 5.
        QVERIFY(p1 > 0 && p1 < p2 && p2 < p5);
        // Pages are joined as the end of a paragraph, CRLF, \page, CRLF and a new \pard.
        QVERIFY(doc.contains("\\par }\r\n\\page\r\n\\pard"));
        QVERIFY(doc.endsWith("\\par }\r\n}"));
        QCOMPARE(w->mnuToateDisp->text(), QStringLiteral("Tiparire toate dispozitiile (Anexele 2) ..."));
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched[0].arguments, QStringList{disp()});
        // A second run goes exactly as the first.
        ui::testing::clearShown();
        // A second run must count the same 3, so nothing left by the first run changes the result.
        w->mnuToateDisp->trigger();
        QCOMPARE(shownTexts().last(), QStringLiteral("Au fost generate 3 dispozitii!"));
    }

    // Range 2 to 2 with one disposition: the total reads "1 dispozitii" and the file has no page
    // break.
    void batchOfOne() {
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (1, 2)");
        answerAnexa2(1, "2", "2");
        w->mnuToateDisp->trigger();
        QCOMPARE(shownTexts(), QStringList{"Au fost generate 1 dispozitii!"});
        QVERIFY(!readBytes(disp()).contains("\\page"));
    }

    // Options 0 and 2 are refused as not yet made and leave the caption as it was; a reversed
    // range and option 3 get past the dialog and change the caption, though nothing is written.
    void batchEndsEarly_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("caption");
        const QString before = "Generare dispozitii ...", after = "Tiparire toate dispozitiile (Anexele 2) ...";
        // Renunt shows nothing and keeps the caption.
        QTest::newRow("Renunt") << 1 << "1" << "8" << false << QStringList() << before;
        QTest::newRow("a month") << 0 << "" << "" << true << QStringList{"Aceasta facilitate nu e realizata inca!"} << before;
        QTest::newRow("disposition numbers") << 2 << "" << "" << true << QStringList{"Aceasta facilitate nu e realizata inca!"} << before;
        // From 5 to 3 selects no request, so nothing is printed.
        QTest::newRow("range 5 to 3") << 1 << "5" << "3" << true
                                      << QStringList{"Nu exista nici o dispozitie de tiparit. Faceti o alta selectie!"} << after;
        QTest::newRow("the list") << 3 << "" << "" << true << QStringList{"Au fost generate 0 dispozitii!"} << after;
    }
    void batchEndsEarly() {
        QFETCH(int, option);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(QString, caption);
        // One disposition exists for request 1, so every empty outcome comes from the choice in
        // the dialog and not from an empty table.
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (1, 1)");
        answerAnexa2(option, from, to, ok);
        w->mnuToateDisp->trigger();
        QCOMPARE(shownTexts(), messages);
        QCOMPARE(w->mnuToateDisp->text(), caption);
        QVERIFY(!QFile::exists(disp()));
        QVERIFY(launched.isEmpty());
    }

    // Errors of the run are reported; the caption and the cursor come back and no file is written.
    void batchFailures_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("still open")
            << "lock"
            << "Inchideti dispozitia deschisa anterior!\r\nFisierul de blocare %1/.~lock.Disp.rtf# "
               "nu poate fi citit; stergeti-l daca documentul nu mai este deschis.";
        QTest::newRow("database") << "db" << "3260 Couldn't update; currently locked.";
        QTest::newRow("template missing") << "template" << "Fisierul %1/acte/acordare.rtf nu exita";
    }
    void batchFailures() {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (1, 1)");
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (2, 2)");
        // Declared before the branches, so a hook set in the db case stays in force through the
        // trigger; it is reset right after.
        seam::Restore hook;
        if (failure == "lock") {
            QFile lock(env->path(".~lock.Disp.rtf#"));
            // The QFile closes at the end of this block, leaving an empty lock file on disk, which
            // is what stops the batch.
            QVERIFY(lock.open(QIODevice::WriteOnly));
            message = message.arg(env->dir());
        } else if (failure == "db") {
            // reads is captured by value into a mutable lambda, so the count lives in the hook:
            // the first statement from Dispozitii passes and the second throws.
            int reads = 0;
            hook = db::testing::onStatement([reads](const QString& sql) mutable {
                if (sql.contains("FROM Dispozitii") && ++reads == 2)
                    throw db::DbError(db::ErrLocked, "Couldn't update; currently locked.");
            });
        } else {
            QFile::remove(env->path("acte/acordare.rtf"));
            message = message.arg(env->dir());
        }
        answerAnexa2(1, "1", "2");
        w->mnuToateDisp->trigger();
        // The hook is removed before the checks, so no later statement can throw.
        hook.reset();
        QCOMPARE(shownTexts().last(), message);
        QCOMPARE(w->mnuToateDisp->text(), QStringLiteral("Tiparire toate dispozitiile (Anexele 2) ..."));
        // No override cursor remains: the busy cursor of the run is taken back even when the run
        // fails.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!QFile::exists(disp()));
        QVERIFY(launched.isEmpty());
    }

    // Request numbers beyond 16 bits, typed into the dialog's boxes.
    void batchOfHighRequestNumbers() {
        for (int i = 0; i <= 11; ++i) {
            const int id = 50 + i;
            // The fourth argument is the request number, 39999 + i, so i = 0 falls just below the
            // typed range.
            docfix::cerere(id, 1, 1, 39999 + i, 2, 3, 1, 100);
            docfix::copil(id, 11);
            docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (?, ?)", {id, id});
        }
        answerAnexa2(1, "40000", "40010");
        w->mnuToateDisp->trigger();
        QCOMPARE(shownTexts(), QStringList{"Au fost generate 11 dispozitii!"});
        // The bounds are compared as doubles and keep values past 32767 whole.
        QCOMPARE(w->NrActMin, 40000.0);
        QCOMPARE(w->NrActMax, 40010.0);
        const QByteArray doc = readBytes(disp());
        QCOMPARE(doc.count("\\page"), 10);
        QVERIFY(!doc.contains("DISPOZITIA nr. 150"));   // request 39999 is left out
        // Disposition numbers are 100 plus CerereID: 151 for request 40000 comes before 161 for
        // request 40010.
        QVERIFY(doc.indexOf("DISPOZITIA nr. 151") < doc.indexOf("DISPOZITIA nr. 161"));
    }

    // A request whose editor left the disposition's number and date empty (0 and the zero
    // date): both notices, and the document says so instead of "nr. 0".
    void withoutDispositionNumber_data() {
        QTest::addColumn<bool>("batch");
        QTest::newRow("the selected request") << false;
        QTest::newRow("a batch") << true;
    }
    // Both the single print and a batch of one show the two notices first; mid(0, 2) leaves out
    // the batch's closing count.
    void withoutDispositionNumber() {
        QFETCH(bool, batch);
        // NrDisp 0 and the date 1899-12-30 are the empty number and the zero date.
        docfix::exec("UPDATE Cereri SET NrDisp = 0, DataDisp = '1899-12-30' WHERE CerereID = 1");
        if (batch) {
            docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (1, 1)");
            answerAnexa2(1, "1", "1");
            w->mnuToateDisp->trigger();
        } else {
            select(1);
            QTest::mouseClick(w->cmdPrintDisp, Qt::LeftButton);
        }
        QCOMPARE(shownTexts().mid(0, 2),
                 QStringList({"Aceasta cerere nu are Nr de dispozitie!", "Aceasta cerere nu are Data dispozitiei!"}));
        const QByteArray doc = readBytes(disp());
        QVERIFY(doc.contains("DISPOZITIA nr. fara numar"));
        QVERIFY(doc.contains("din fara data"));
        // The zero date never reaches the document.
        QVERIFY(!doc.contains("1899"));
    }

    // The busy cursor while the batch reads and fills; the usual one again after.
    void batchShowsTheBusyCursor() {
        for (int id : {1, 2}) docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (?, ?)", {id, id});
        answerAnexa2(1, "1", "2");
        QList<int> seen;
        // seen records the override cursor's shape at each Dispozitii statement, or -1 when there
        // is none; hook is declared after seen, so it is destroyed first.
        auto hook = db::testing::onStatement([&seen](const QString& sql) {
            if (!sql.contains("FROM Dispozitii")) return;
            const QCursor* c = QApplication::overrideCursor();
            seen << (c ? int(c->shape()) : -1);
        });
        QVERIFY(!QApplication::overrideCursor());
        w->mnuToateDisp->trigger();
        // Exactly two Dispozitii statements, both run under the wait cursor.
        QCOMPARE(seen, QList<int>(2, Qt::WaitCursor));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(launched.size(), 1);
    }

    // AppWord 3 still writes the file and reports the count, then says the variant is unfinished
    // and starts nothing.
    void batchWithWordPadIsNotOpened() {
        docfix::exec("INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (1, 1)");
        AppWord = 3;
        answerAnexa2(1, "1", "1");
        w->mnuToateDisp->trigger();
        QCOMPARE(shownTexts(), QStringList({"Au fost generate 1 dispozitii!", "Aceasta varianta nu e finalizata!"}));
        QVERIFY(QFile::exists(disp()));
        QVERIFY(launched.isEmpty());
    }
};

ZV_TEST_MAIN(TestMainDispozitii)
#include "tst_maindispozitii.moc"
