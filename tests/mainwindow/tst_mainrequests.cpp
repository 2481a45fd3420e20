// The request commands of the main window that open the request editor: their checks before
// the editor opens, the mode and current request they hand over, and the list after a save.
#include "fixtures/TestMain.h"
#include "fixtures/TreeRows.h"
#include "MainFixture.h"

#include "mainwindow/frmMain.h"
#include "request/frmAddCerere.h"
#include "ui/Seams.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

using fixture::rowOf;
using ui::testing::shownTexts;

namespace {

// What the editor saw of its caller when it was shown.
struct Seen {
    int shown = 0;
    int mode = -1;
    qint64 cerere = -1;
    qint64 familie = -1;
    QString nrCerere;  // the current request's number, as the caller's set holds it
};

}  // namespace

class TestMainRequests : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;
    Seen seen;

    // The editor is answered by `save`: true stands for a completed save of request `savedId`.
    void answerEditor(bool save, qint64 savedId = 0) {
        ui::testing::onModal(QStringLiteral("frmAddCerere"), [this, save, savedId](QDialog* d) {
            auto* editor = static_cast<frmAddCerere*>(d);
            ++seen.shown;
            seen.mode = w->Adaug;
            seen.cerere = w->RecCereri.eof() || w->RecCereri.bof() ? -1 : w->RecCereri.integer("CerereID");
            seen.familie = w->RecFam.eof() || w->RecFam.bof() ? -1 : w->RecFam.integer("FamilieID");
            if (seen.cerere >= 0) seen.nrCerere = w->RecCereri.text("NrCerere");
            if (save) {
                w->RecCereri = BazaDate->openTable("Cereri", "CerereID = ?", {savedId});
                w->ESTE_OK = true;
            } else {
                editor->cmdCancel->click();
            }
            return 0;
        });
    }

private slots:
    void init() {
        env = fixture::startedOffice();
        w = fixture::shownWindow();
        seen = {};
    }
    void cleanup() {
        w.reset();
        env.reset();
    }

    void newDossierOpensTheEditorAndListsTheSavedRequest() {
        answerEditor(true, 7);  // stands for the new dossier's request
        const int before = w->lvwCereri->topLevelItemCount();
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.mode, 1);
        QCOMPARE(w->lvwCereri->topLevelItemCount(), before + 1);
        QTreeWidgetItem* last = w->lvwCereri->topLevelItem(before);
        QCOMPARE(last->text(0), QStringLiteral("7"));
        QCOMPARE(w->lvwCereri->currentItem(), last);
        QVERIFY(last->isSelected());
        QVERIFY(shownTexts().isEmpty());
    }

    void renuntLeavesTheList() {
        answerEditor(false);
        const int before = w->lvwCereri->topLevelItemCount();
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        QCOMPARE(seen.shown, 1);
        QVERIFY(!w->ESTE_OK);
        QCOMPARE(w->lvwCereri->topLevelItemCount(), before);
    }

    void newRequestNeedsACurrentRequest() {
        answerEditor(false);
        QVERIFY(w->cmdAddCerere->isEnabled());
        QTest::mouseClick(w->cmdAddCerere, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Selectati mai intai un rand!"});
        QCOMPARE(seen.shown, 0);

        ui::testing::clearShown();
        QTreeWidgetItem* row = rowOf(w->lvwCereri, "4");
        w->lvwCereri->setCurrentItem(row);
        w->lvwCereri_ItemClick(row);
        // Corrected on another workstation since it was clicked: the new request copies it as
        // stored when the editor opens.
        db::Database::open(BazaDate->path())->exec("UPDATE Cereri SET NrCerere = 11 WHERE CerereID = 4");
        QTest::mouseClick(w->cmdAddCerere, Qt::LeftButton);
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.mode, 3);
        QCOMPARE(seen.cerere, 4);
        QCOMPARE(seen.nrCerere, QStringLiteral("11"));
        QVERIFY(shownTexts().isEmpty());
    }

    // A current request deleted since it was clicked, by the delete command or on another
    // workstation, is no current request: the editor is not opened on it.
    void newRequestAfterTheCurrentRequestWasDeleted_data() {
        QTest::addColumn<bool>("here");
        QTest::newRow("deleted here") << true;
        QTest::newRow("deleted elsewhere") << false;
    }
    void newRequestAfterTheCurrentRequestWasDeleted() {
        QFETCH(bool, here);
        answerEditor(false);
        QTreeWidget* l = w->lvwCereri;
        QTreeWidgetItem* row = rowOf(l, "4");
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(row).center());
        QCOMPARE(w->RecCereri.integer("CerereID"), 4);
        if (here) {
            ui::testing::queueAnswer(ui::Yes);
            QTest::keyClick(l, Qt::Key_Delete);
            QVERIFY(!rowOf(l, "4"));
        } else {
            BazaDate->exec("DELETE FROM Cereri WHERE CerereID = 4");
        }
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM Cereri WHERE CerereID = 4").toInt(), 0);
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdAddCerere, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Selectati mai intai un rand!"});
        QCOMPARE(seen.shown, 0);
    }

    void correctChecksTheSelection() {
        answerEditor(false);
        w->lvwCereri->setCurrentItem(nullptr);
        w->lvwCereri->clearSelection();
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        QCOMPARE(seen.shown, 0);
        QCOMPARE(ui::testing::shown().size(), 1);
        QCOMPARE(ui::testing::shown().first().text, QStringLiteral("Selectati o cerere"));
        QCOMPARE(ui::testing::shown().first().icon, int(ui::Information));

        // Deleted by another workstation after the list was filled.
        ui::testing::clearShown();
        BazaDate->exec("DELETE FROM Cereri WHERE CerereID = 6");
        QVERIFY(fixture::selectRow(w->lvwCereri, "6"));
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Randul curent nu a fost gasit. Dati clic pe Cauta!"});
        QCOMPARE(seen.shown, 0);
    }

    // Enter on the list corrects the selected request: the editor gets mode 2 on that request
    // and its family, and the mode is back to 0 afterwards, saved or not.
    void enterOnTheListCorrectsTheSelectedRequest_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("renunt") << false;
        QTest::newRow("saved") << true;
    }
    void enterOnTheListCorrectsTheSelectedRequest() {
        QFETCH(bool, save);
        answerEditor(save, 2);
        QTreeWidgetItem* row = rowOf(w->lvwCereri, "2");
        const int index = w->lvwCereri->indexOfTopLevelItem(row);
        const int before = w->lvwCereri->topLevelItemCount();
        w->lvwCereri->setCurrentItem(row);
        row->setSelected(true);
        w->lvwCereri->setFocus();
        QTest::keyClick(w->lvwCereri, Qt::Key_Return);
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.mode, 2);
        QCOMPARE(seen.cerere, 2);
        QCOMPARE(seen.familie, 1);
        QCOMPARE(w->Adaug, uint8_t(0));
        QCOMPARE(w->lvwCereri->topLevelItemCount(), before);
        QCOMPARE(w->lvwCereri->indexOfTopLevelItem(w->lvwCereri->currentItem()), index);
        QVERIFY(shownTexts().isEmpty());
    }

    void unreachableDatabaseOpensNothing() {
        answerEditor(false);
        QVERIFY(QFile::rename(env->path("Zarvel.mdb"), env->path("Zarvel.bak")));
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        QCOMPARE(seen.shown, 0);
        QCOMPARE(shownTexts(), QStringList{"Baza de date nu a fost gasita. Probabil nu functioneaza reteaua. Verificati!"});
    }

    // A request the editor cannot read whole is refused by the editor's load, which says why:
    // the editor is not shown, and nothing is saved.
    void unreadableRequestOpensNoEditor_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Corectare cerere") << false;
        QTest::newRow("Enter on the list") << true;
    }
    void unreadableRequestOpensNoEditor() {
        QFETCH(bool, byEnter);
        answerEditor(false);
        // A member whose person row is gone.
        BazaDate->exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (2, 77, 3)");
        QVERIFY(fixture::selectRow(w->lvwCereri, "2"));
        ui::testing::clearShown();
        if (byEnter) {
            w->lvwCereri->setFocus();
            QTest::keyClick(w->lvwCereri, Qt::Key_Return);
        } else {
            QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        }
        QCOMPARE(seen.shown, 0);
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY2(shownTexts().first().startsWith("Cererea nu poate fi deschisa. Datele personale lipsesc din baza de date "
                                                 "pentru membrul cu ID 77 "),
                 qPrintable(shownTexts().first()));
        QVERIFY(!w->ESTE_OK);
    }

    // The real editor, as the clerk reaches it: it loads the request, and OK after its checks
    // says that nothing was saved.
    void realEditorOpensOnTheSelectedRequest() {
        ui::testing::onModal(QStringLiteral("frmAddCerere"), [this](QDialog* d) {
            auto* editor = static_cast<frmAddCerere*>(d);
            ++seen.shown;
            seen.mode = editor->Mod();
            editor->cmdCancel->click();
            return 0;
        });
        QVERIFY(fixture::selectRow(w->lvwCereri, "2"));
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.mode, 2);
        QVERIFY(!w->ESTE_OK);
    }
};

ZV_TEST_MAIN(TestMainRequests)
#include "tst_mainrequests.moc"
