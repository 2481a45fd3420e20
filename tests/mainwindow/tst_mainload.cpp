// The main window's load, its first run on the shipped database, the menu and status-bar
// commands and the exit question, driven through the real windows.
#include "fixtures/TestMain.h"
#include "MainFixture.h"

#include "core/frmOptiuni.h"
#include "mainwindow/Seams.h"
#include "mainwindow/frmMain.h"
#include "refdata/frmBaremBun.h"
#include "refdata/frmChLunaAn.h"
#include "refdata/frmDatePrimarie2.h"
#include "ui/Seams.h"

#include <QAction>
#include <QComboBox>
#include "ui/DatePicker.h"
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using ui::testing::modalShown;
using ui::testing::onModal;
using ui::testing::shownTexts;

namespace {

// Returns the eight request-level buttons that are checked as one group; cmdAdd is not among them
// and is checked on its own wherever it matters.
QList<QPushButton*> requestButtons(frmMain& w) {
    return {w.cmdAddCerere, w.cmdEdit, w.cmdDelete, w.cmdAnexa1, w.cmdComunicare, w.cmdPrintDisp,
            w.cmdPrintAncheta, w.cmdFisa};
}

// Walks lstStare in display order and collects the text of each checked item, so the result
// follows the list's row order and an unchecked list gives an empty list.
QStringList tickedStates(const frmMain& w) {
    QStringList out;
    for (int i = 0; i < w.lstStare->count(); ++i)
        if (w.lstStare->item(i)->checkState() == Qt::Checked) out << w.lstStare->item(i)->text();
    return out;
}

}  // namespace

// Each test gets its own TestEnv, built in init and dropped in cleanup, and builds its own frmMain
// on the stack after arranging the database through the fixture calls.
class TestMainLoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // The environment is created before fixture::startedUp runs, and the fixture calls in each
    // test then add rows on top of that start-up state.
    void init() {
        env = std::make_unique<TestEnv>();
        fixture::startedUp();
    }
    void cleanup() { env.reset(); }

    void loadEffects_data();
    void loadEffects();
    void loadFillsStatusBarAndLists();
    void fontsFollowTheApplicationFont();
    void listCaptionsAreNotCut();
    void firstRunThroughTheRealWindows();
    void menuCommandsOpenTheirWindows_data();
    void menuCommandsOpenTheirWindows();
    void workingMonthPanelFollowsTheDialog();
    void exitQuestion_data();
    void exitQuestion();
    void fontCheckRunsOnce_data();
    void fontCheckRunsOnce();
    void loadLetsADatabaseErrorThrough();
    void refreshKeepsTheWindowOnADatabaseError_data();
    void refreshKeepsTheWindowOnADatabaseError();
};

// The setup string picks the fixture calls in loadEffects; "empty" matches none of them, so the
// shipped database is loaded untouched. The messages column is compared as a whole ordered list,
// so an extra, missing or reordered message fails the row.
void TestMainLoad::loadEffects_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("requestButtonsEnabled");
    QTest::addColumn<QString>("result");

    // Only this row expects the town-hall dialog, because loadEffects checks for frmDatePrimarie2
    // exactly when setup is "empty".
    QTest::newRow("shipped empty database")
        << "empty"
        << QStringList{"Nu exista nici un An Scolar in baza de date!", "Introduceti datele primariei!"}
        << "Zarvel-Legea 248: Nu exista date!" << false << false << " Nu exista nici o cerere";
    QTest::newRow("town hall and years, no request")
        << "years" << QStringList{} << "Zarvel-Legea 248: Primaria Zarvel" << true << false
        << " Nu exista nici o cerere";
    // The office data yields two families without an active request, each reported once during the
    // load, while the list still counts five requests.
    QTest::newRow("office with requests")
        << "office" << QStringList{"Familia 5 cu Nr Dosar 105 nu are nicio cerere activa!",
                                   "Familia 7 cu Nr Dosar 107 nu are nicio cerere activa!"}
        << "Zarvel-Legea 248: Primaria Zarvel" << true << true << "5 cereri\n";
    // Requests exist but none is current: enabled by the button state, then disabled by the empty list.
    QTest::newRow("requests, none current")
        << "closed" << QStringList{"Familia 1 cu Nr Dosar 101 nu are nicio cerere activa!"}
        << "Zarvel-Legea 248: Primaria Zarvel" << true << false << " Nu exista nici o cerere";
}

// Builds the database for the row, shows the window once, then checks the messages, the dialog,
// the caption, the add button, every request button and the result label.
void TestMainLoad::loadEffects() {
    QFETCH(QString, setup);
    QFETCH(QStringList, messages);
    QFETCH(QString, caption);
    QFETCH(bool, addEnabled);
    QFETCH(bool, requestButtonsEnabled);
    QFETCH(QString, result);

    // "years" and "office" each map to a single fixture call; "closed" builds its data by hand
    // below.
    if (setup == "years") fixture::townHallAndYears();
    if (setup == "office") fixture::office();
    // One member, one family with case number 101 and one request, which the load does not treat
    // as current, as the row's single message shows.
    if (setup == "closed") {
        fixture::townHallAndYears();
        fixture::membru(1, "POPESCU", "ION", "1800101123456");
        fixture::familie(1, 101, "Zarvel", QVariant(), QVariant());
        fixture::cerere({1, 1, 1, 5, QDate(2015, 3, 3), QDate(2015, 3, 3), QDate(2016, 1, 1), 2, 2, 1.0, 1.0, 1.0,
                         50.0, QVariant()});
    }

    frmMain w;
    w.show();

    QCOMPARE(shownTexts(), messages);
    // The dialog must appear for the empty database and must not appear for any other setup.
    QCOMPARE(modalShown().contains("frmDatePrimarie2"), setup == "empty");
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.cmdAdd->isEnabled(), addEnabled);
    // Each button is checked separately and named by objectName, so a failure points at the exact
    // button.
    for (auto* b : requestButtons(w)) QVERIFY2(b->isEnabled() == requestButtonsEnabled, qPrintable(b->objectName()));
    QCOMPARE(w.lblRezul->text(), result);
    // No request is current after start-up, even with a filled list.
    QVERIFY(w.RecCereri.eof());
}

// LunaSetata and AnSetat are set before the window is built so the load reads them; month 11 of
// 2016 appears on panel index 2 as "Noiembrie 2016".
void TestMainLoad::loadFillsStatusBarAndLists() {
    fixture::office();
    LunaSetata = 11;
    AnSetat = 2016;
    frmMain w;
    w.show();

    QCOMPARE(w.Panels[0]->text(), QString(" 15 Septembrie 2016 "));
    QCOMPARE(w.Panels[2]->text(), QString(" LUNA ACTIVA: Noiembrie 2016 "));
    QCOMPARE(w.Panels[3]->text(), QString());
    // The version panel must equal the file's raw bytes after the prefix, so a trailing newline in
    // the file must also be in the panel.
    QFile version(env->path("version.txt"));
    QVERIFY(version.open(QIODevice::ReadOnly));
    QCOMPARE(w.Panels[4]->text(), "Versiune: " + QString::fromUtf8(version.readAll()));
    QVERIFY(w.Panels[4]->isVisibleTo(&w));

    // The active school year is the one with ID 2; the combo holds two years and keeps the ID as
    // item data.
    QCOMPARE(AnScolarIDActiv, uint8_t(2));
    QCOMPARE(AnScolarActiv, QString("2016-2017"));
    QCOMPARE(w.cboAn->count(), 2);
    QCOMPARE(w.cboAn->currentText(), QString("2016-2017"));
    QCOMPARE(w.cboAn->currentData().toLongLong(), 2);
    // Ticked by position (2nd, 3rd, 7th, 8th line in Ordine order), not by code.
    QCOMPARE(tickedStates(w), (QStringList{"APROBATA", "REPUSA IN PLATA", "MODIFICARE CUANTUM", "SCHIMBARE TITULAR"}));
    QCOMPARE(w.lstStare->count(), 9);
    QCOMPARE(w.dtpDataFisa->date(), QDate(2016, 9, 15));
    QCOMPARE(w.dtpDataDeclaratie->date(), QDate(2016, 9, 15));
}

// Sets an unusual family and a fractional size, then requires every widget, the window itself and
// both list headers to carry exactly that family and size.
void TestMainLoad::fontsFollowTheApplicationFont() {
    // Whatever font the program sets, the window's own fonts (bold captions included) are copies of it.
    const QFont before = QApplication::font();
    // The Restore object runs its lambda when it leaves scope, so the application font is put back
    // even when a QVERIFY fails and returns early.
    const seam::Restore restoreFont([before] { QApplication::setFont(before); });
    QFont odd("Liberation Serif");
    // A fractional size such as 13.5 fails the comparison for any widget whose font was rounded or
    // left at a default size.
    odd.setPointSizeF(13.5);
    QApplication::setFont(odd);
    fixture::office();
    frmMain w;
    w.show();
    QList<QWidget*> widgets = w.findChildren<QWidget*>();
    widgets << &w << w.lvwCereri->header() << w.lvw[0]->header();
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName() + " " + widget->metaObject()->className();
        QVERIFY2(widget->font().family() == odd.family(), qPrintable(name));
        QVERIFY2(widget->font().pointSizeF() == odd.pointSizeF(), qPrintable(name));
    }
    // Copies of the application font may still change weight: cmdAdd and fraCaut are bold, while
    // the search field txtCauta[0] is not.
    QVERIFY(w.cmdAdd->font().bold());
    QVERIFY(w.fraCaut->font().bold());
    QVERIFY(!w.txtCauta[0]->font().bold());
}

// Widths are given in twips and turned into pixels by dividing by 15 with integer division; for
// example, 1800 twips gives 120 px.
void TestMainLoad::listCaptionsAreNotCut() {
    fixture::office();
    frmMain w;
    w.show();
    const QList<std::pair<QTreeWidget*, QList<int>>> lists = {
        {w.lvwCereri, {0, 700, 1800, 2000, 1700, 1700, 1000, 1000, 1000, 1000, 1000, 1000}},
        {w.lvw[0], {0, 800, 1200, 1800, 1800, 2000, 800, 1800, 800, 800}}};
    for (const auto& [list, twips] : lists) {
        QHeaderView* h = list->header();
        QCOMPARE(h->count(), twips.size());
        // The first column has zero width in both lists.
        QCOMPARE(h->sectionSize(0), 0);   // the key column stays hidden
        // The last column takes what is left of the list's width.
        for (int c = 1; c < h->count() - 1; ++c) {
            const QString where = list->objectName() + " " + list->headerItem()->text(c);
            QVERIFY2(h->sectionSize(c) >= twips[c] / 15, qPrintable(where));
            QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c), qPrintable(where));
            // Together with the two checks above, this forces each width to be the larger of
            // twips/15 and the size hint; for example, 700 twips gives 46 px, and a hint of 60
            // must give exactly 60.
            QVERIFY2(h->sectionSize(c) == twips[c] / 15 || h->sectionSize(c) == h->sectionSizeHint(c),
                     qPrintable(where));
        }
    }
}

// Starts from the shipped empty database, then fills the town hall and one school year through the
// real dialogs, checking the window after each step.
void TestMainLoad::firstRunThroughTheRealWindows() {
    // The handler returns 0 as the dialog's result without touching any field, so nothing is saved
    // and the window stays in its no-data state.
    onModal("frmDatePrimarie2", [](QDialog*) { return 0; });  // the clerk closes it at first
    frmMain w;
    w.show();
    QCOMPARE(shownTexts(), (QStringList{"Nu exista nici un An Scolar in baza de date!", "Introduceti datele primariei!"}));
    QCOMPARE(modalShown(), QStringList{"frmDatePrimarie2"});
    QCOMPARE(w.windowTitle(), QString("Zarvel-Legea 248: Nu exista date!"));
    QVERIFY(!w.cmdAdd->isEnabled());
    QCOMPARE(w.cboAn->count(), 0);

    // Fills the twelve text fields in index order, picks the BIHOR county and the first cbo entry,
    // clicks OK and hands back the dialog's own result.
    onModal("frmDatePrimarie2", [](QDialog* d) {
        auto* dlg = static_cast<frmDatePrimarie2*>(d);
        const char* values[] = {"Primaria Zarvel", "123", "05", "Zarvel", "Principala", "1", "Ion Primar",
                                "Ana Secretar", "Maria Social", "2800101123456", "Zarvel", "417000"};
        for (int i = 0; i < 12; ++i) dlg->txtText[i]->setText(QString::fromLatin1(values[i]));
        dlg->cboJudet->setCurrentIndex(dlg->cboJudet->findText("BIHOR"));
        dlg->cbo->setCurrentIndex(0);
        dlg->cmdOK->click();
        return dlg->result();
    });
    // Clearing the shown messages here means the next comparison sees only what the menu command
    // produced.
    ui::testing::clearShown();
    w.mnuDatePrimarie->trigger();
    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(w.windowTitle(), QString("Zarvel-Legea 248: Primaria Zarvel"));
    QVERIFY(w.cmdAdd->isEnabled());

    // Enters three values into the school-year dialog and clicks OK; after this the combo and
    // panel index 3 show the 2016-2017 year.
    onModal("frmBaremBun", [](QDialog* d) {
        auto* dlg = static_cast<frmBaremBun*>(d);
        dlg->Txt[0]->setText("530");
        dlg->Txt[1]->setText("50");
        dlg->Txt[2]->setText("2016");
        dlg->cmdOK->click();
        return dlg->result();
    });
    w.mnuBarem->trigger();
    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(w.Panels[3]->text(), QString(" AN SCOLAR ACTIV:  2016-2017 "));
    QCOMPARE(w.cboAn->count(), 1);
    QCOMPARE(w.cboAn->currentText(), QString("2016-2017"));
    // modalShown is not reset by clearShown, so it lists every dialog opened since the test began:
    // the first closed town-hall dialog, the saved one, then the school-year dialog.
    QCOMPARE(modalShown(), (QStringList{"frmDatePrimarie2", "frmDatePrimarie2", "frmBaremBun"}));
}

// Rows named "panel N" use panel numbers counted from 1 and are double-clicked instead of
// triggered; an empty window name means no dialog may open.
void TestMainLoad::menuCommandsOpenTheirWindows_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::newRow("town hall") << "mnuDatePrimarie" << "frmDatePrimarie2";
    QTest::newRow("school years") << "mnuBarem" << "frmBaremBun";
    QTest::newRow("working month") << "mnuSetLunaCurenta" << "frmChLunaAn";
    QTest::newRow("kindergartens") << "mnuGradinite" << "frmGradinite";
    QTest::newRow("villages and streets") << "mnuSate" << "frmSate";
    QTest::newRow("reports") << "mnuBorderouri" << "frmRapoarte";
    QTest::newRow("password") << "mnuPassword" << "frmParola";
    QTest::newRow("options") << "mnuOptiuni" << "frmOptiuni";
    QTest::newRow("month from the status bar") << "panel 3" << "frmChLunaAn";
    QTest::newRow("update log from the status bar") << "panel 5" << "frmUpdateLog";
    QTest::newRow("panel 1 opens nothing") << "panel 1" << "";
    QTest::newRow("panel 4 opens nothing") << "panel 4" << "";
}

void TestMainLoad::menuCommandsOpenTheirWindows() {
    QFETCH(QString, action);
    QFETCH(QString, window);
    fixture::office();
    frmMain w;
    w.show();
    // This snapshot lets the comparison count only the dialogs opened by this one action and
    // ignore those from the load.
    const QStringList before = modalShown();

    if (action.startsWith("panel")) {
        // The last character gives the panel number; for example, "panel 3" becomes Panels[2].
        // This works only for single-digit panel numbers.
        QTest::mouseDClick(w.Panels[action.right(1).toInt() - 1], Qt::LeftButton);
    } else {
        auto* a = w.findChild<QAction*>(action);
        QVERIFY(a);
        // Each menu action must be visible as well as present for its row to pass.
        QVERIFY(a->isVisible());
        a->trigger();
    }
    const QStringList opened = modalShown().mid(before.size());
    QCOMPARE(opened, window.isEmpty() ? QStringList{} : QStringList{window});
    // Closing a dialog without saving leaves the caption as it was.
    QCOMPARE(w.windowTitle(), QString("Zarvel-Legea 248: Primaria Zarvel"));
}

// Chooses April 2017 in the working-month dialog opened from the panel, then checks both the panel
// text and the AnSetat value saved in the "Setari" settings group.
void TestMainLoad::workingMonthPanelFollowsTheDialog() {
    fixture::office();
    frmMain w;
    w.show();
    onModal("frmChLunaAn", [](QDialog* d) {
        auto* dlg = static_cast<frmChLunaAn*>(d);
        dlg->cboLuna->setCurrentIndex(dlg->cboLuna->findText("Aprilie"));
        dlg->txtAn->setText("2017");
        dlg->cmdOK->click();
        return dlg->result();
    });
    QTest::mouseDClick(w.Panels[2], Qt::LeftButton);
    QCOMPARE(w.Panels[2]->text(), QString(" LUNA ACTIVA: Aprilie 2017 "));
    QCOMPARE(env->readSettings("Setari", "AnSetat"), QString("2017"));

    // The school-year dialog closed without saving still rewrites its panel.
    w.mnuBarem->trigger();
    // No handler is registered for frmBaremBun in this test.
    QCOMPARE(w.Panels[3]->text(), QString(" AN SCOLAR ACTIV:  2016-2017 "));
}

// The answer column holds ui::Yes or ui::No as an int, queued as the reply to the exit question.
void TestMainLoad::exitQuestion_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("menu, yes") << "mnuExit" << int(ui::Yes) << true;
    QTest::newRow("menu, no") << "mnuExit" << int(ui::No) << false;
    QTest::newRow("hidden exit item, yes") << "mnuExit2" << int(ui::Yes) << true;
}

// The program's end surfaces as an appenv::ProgramEnded exception, which is caught here so the
// test can go on to check the question that was asked.
void TestMainLoad::exitQuestion() {
    QFETCH(QString, trigger);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    fixture::office();
    frmMain w;
    w.show();
    ui::testing::clearShown();
    // The answer is queued before the trigger so the question box consumes it instead of waiting.
    ui::testing::queueAnswer(answer);
    bool ended = false;
    try {
        w.findChild<QAction*>(trigger)->trigger();
    } catch (const appenv::ProgramEnded&) {
        ended = true;
    }
    QCOMPARE(ended, ends);
    // Whatever the answer, exactly one message box is shown, with the same text, Yes/No buttons
    // and question icon.
    QCOMPARE(ui::testing::shown().size(), 1);
    QCOMPARE(ui::testing::shown().first().text, QString("Sigur vreti sa parasiti programul?"));
    QCOMPARE(ui::testing::shown().first().buttons, int(ui::YesNo));
    QCOMPARE(ui::testing::shown().first().icon, int(ui::Question));
}

void TestMainLoad::fontCheckRunsOnce_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("font installed") << true;
    QTest::newRow("font missing") << false;
}

// The lambda replaces the font lookup, records every family it is asked about and reports the
// row's installed value; the returned object is held in a local for the whole test.
void TestMainLoad::fontCheckRunsOnce() {
    QFETCH(bool, installed);
    QStringList asked;
    const auto fonts = mainwindow::testing::useFontCheck([&](const QString& family) {
        asked << family;
        return installed;
    });
    fixture::office();
    frmMain w;
    w.show();
    ui::testing::clearShown();
    // Not while the window loads: a moment after it is up, once.
    QVERIFY(asked.isEmpty());
    // QTRY_COMPARE runs the event loop until the check fires or the timeout ends, so the check
    // must come from an event after show.
    QTRY_COMPARE(asked, QStringList{"Monotype Corsiva"});
    // Once the check has run, TimerMSG_UPD is stopped, and the repeated comparison confirms that
    // no second call followed.
    QVERIFY(!w.TimerMSG_UPD->isActive());
    QCOMPARE(asked, QStringList{"Monotype Corsiva"});
    QCOMPARE(shownTexts(), installed ? QStringList{} : QStringList{"Fontul 'Monotype Corsiva' nu este instalat."});
    if (!installed) QCOMPARE(ui::testing::shown().first().icon, int(ui::Information));
}

// Renaming AniScolari makes the load's school-year query fail.
void TestMainLoad::loadLetsADatabaseErrorThrough() {
    fixture::office();
    fixture::exec("ALTER TABLE AniScolari RENAME TO AniScolari_gone");
    {
        // As the program loads it: start-up hears of the failure and reports it.
        frmMain w;
        // Calling Form_Load directly lets the db::DbError escape to the caller.
        QVERIFY_THROWS_EXCEPTION(db::DbError, w.Form_Load());
    }
    // A window shown without that load reports the failure itself.
    frmMain w;
    w.show();
    QCOMPARE(shownTexts().size(), 1);
    // The report starts with the engine's error number and ends with " DAO", matching the format
    // checked in the refresh rows.
    QVERIFY2(shownTexts().first().startsWith("3078 ") && shownTexts().first().endsWith(" DAO"),
             qPrintable(shownTexts().first()));
}

// %1 in gone and noTable is replaced with a table name; noField has no placeholder because the
// failure happens while reading rows.
void TestMainLoad::refreshKeepsTheWindowOnADatabaseError_data() {
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QString>("breakIt");   // run just before the refresh reads the database
    QTest::addColumn<QString>("shown");     // the message begins with it and ends with " DAO"
    const QString gone = "ALTER TABLE %1 RENAME TO %1_gone";
    const QString noTable = "3078 The database engine cannot find the input table or query '%1'.";
    // A column missing fails while the rows are read, after the query itself has run.
    const QString noField = "3265 Item not found in this collection.";
    QTest::newRow("school years, table gone") << "years" << gone.arg("AniScolari") << noTable.arg("AniScolari");
    QTest::newRow("school years, column gone")
        << "years" << "ALTER TABLE AniScolari RENAME COLUMN AnScolar TO Eticheta" << noField;
    QTest::newRow("town hall, after its dialog") << "town hall" << gone.arg("DatePrimarie")
                                                 << noTable.arg("DatePrimarie");
    QTest::newRow("request count, after the town hall's dialog") << "town hall" << gone.arg("Cereri")
                                                                 << noTable.arg("Cereri");
    QTest::newRow("request count, button state") << "buttons" << gone.arg("Cereri") << noTable.arg("Cereri");
    QTest::newRow("streets on focus, column gone")
        << "streets" << "ALTER TABLE Strazi RENAME COLUMN Denumire TO Nume" << noField;
}

// After the window loads with working data, the test breaks the database, runs one refresh path,
// and checks that one message is shown while the caption, buttons, combos and request list keep
// their earlier state.
void TestMainLoad::refreshKeepsTheWindowOnADatabaseError() {
    QFETCH(QString, refresh);
    QFETCH(QString, breakIt);
    QFETCH(QString, shown);
    fixture::office();
    // Adds one street so cboStrada has exactly one entry that a failed reload must keep.
    fixture::exec("INSERT INTO Strazi (StradaID, Denumire) VALUES (1, 'Florilor')");
    frmMain w;
    w.show();
    ui::testing::clearShown();
    const QString caption = w.windowTitle();
    QCOMPARE(caption, QString("Zarvel-Legea 248: Primaria Zarvel"));
    QCOMPARE(w.cboStrada->count(), 1);
    QVERIFY(w.cmdAdd->isEnabled());
    QVERIFY(w.cmdEdit->isEnabled());

    if (refresh == "years") {
        fixture::exec(breakIt);
        // The reload is called through the ISchoolYearList reference.
        static_cast<ISchoolYearList&>(w).IncarcaComboData();
    } else if (refresh == "town hall") {
        // The clerk renames the town hall in the dialog; the database fails after it closes.
        onModal("frmDatePrimarie2", [&](QDialog*) {
            fixture::exec("UPDATE DatePrimarie SET Denumire = 'Primaria Noua'");
            fixture::exec(breakIt);
            return 1;
        });
        w.mnuDatePrimarie->trigger();
    } else if (refresh == "buttons") {
        fixture::exec(breakIt);
        // The button-state refresh counts requests, so renaming Cereri makes it fail.
        w.SetInitialButtonState(false);
    } else {
        fixture::exec(breakIt);
        // A FocusIn event sent straight to cboStrada starts the street reload without moving real
        // focus.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(w.cboStrada, &focus);
    }

    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith(shown) && shownTexts().first().endsWith(" DAO"),
             qPrintable(shownTexts().first()));
    // In the town-hall rows, the caption keeps the old name even though the database row was
    // renamed before the failure.
    QCOMPARE(w.windowTitle(), caption);
    QVERIFY(w.cmdAdd->isEnabled());
    for (auto* b : requestButtons(w)) QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(w.cboAn->count(), 2);
    QCOMPARE(w.cboAn->currentText(), QString("2016-2017"));
    QCOMPARE(w.cboStrada->count(), 1);
    // The request list still holds its five loaded rows after the failed refresh.
    QCOMPARE(w.lvwCereri->topLevelItemCount(), 5);
}

ZV_TEST_MAIN(TestMainLoad)
#include "tst_mainload.moc"
