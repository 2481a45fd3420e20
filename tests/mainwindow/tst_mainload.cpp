// The main window's load, its first run on the shipped database, the menu and status-bar
// commands and the exit question, driven through the real windows.
#include "fixtures/TestMain.h"
#include "MainFixture.h"

#include "core/frmOptiuni.h"
#include "mainwindow/frmMain.h"
#include "refdata/frmBaremBun.h"
#include "refdata/frmChLunaAn.h"
#include "refdata/frmDatePrimarie2.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using ui::testing::modalShown;
using ui::testing::onModal;
using ui::testing::shownTexts;

namespace {

QList<QPushButton*> requestButtons(frmMain& w) {
    return {w.cmdAddCerere, w.cmdEdit, w.cmdDelete, w.cmdAnexa1, w.cmdComunicare, w.cmdPrintDisp,
            w.cmdPrintAncheta, w.cmdFisa};
}

QStringList tickedStates(const frmMain& w) {
    QStringList out;
    for (int i = 0; i < w.lstStare->count(); ++i)
        if (w.lstStare->item(i)->checkState() == Qt::Checked) out << w.lstStare->item(i)->text();
    return out;
}

}  // namespace

class TestMainLoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        fixture::startedUp();
    }
    void cleanup() { env.reset(); }

    void loadEffects_data();
    void loadEffects();
    void loadFillsStatusBarAndLists();
    void firstRunThroughTheRealWindows();
    void menuCommandsOpenTheirWindows_data();
    void menuCommandsOpenTheirWindows();
    void workingMonthPanelFollowsTheDialog();
    void exitQuestion_data();
    void exitQuestion();
    void fontCheckRunsOnce();
};

void TestMainLoad::loadEffects_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("requestButtonsEnabled");
    QTest::addColumn<QString>("result");

    QTest::newRow("shipped empty database")
        << "empty"
        << QStringList{"Nu exista nici un An Scolar in baza de date!", "Introduceti datele primariei!"}
        << "Zarvel-Legea 248: Nu exista date!" << false << false << " Nu exista nici o cerere";
    QTest::newRow("town hall and years, no request")
        << "years" << QStringList{} << "Zarvel-Legea 248: Primaria Zarvel" << true << false
        << " Nu exista nici o cerere";
    QTest::newRow("office with requests")
        << "office" << QStringList{"Familia 5 cu Nr Dosar 105 nu are nicio cerere activa!",
                                   "Familia 7 cu Nr Dosar 107 nu are nicio cerere activa!"}
        << "Zarvel-Legea 248: Primaria Zarvel" << true << true << "5 cereri\n";
    // Requests exist but none is current: enabled by the button state, then disabled by the empty list.
    QTest::newRow("requests, none current")
        << "closed" << QStringList{"Familia 1 cu Nr Dosar 101 nu are nicio cerere activa!"}
        << "Zarvel-Legea 248: Primaria Zarvel" << true << false << " Nu exista nici o cerere";
}

void TestMainLoad::loadEffects() {
    QFETCH(QString, setup);
    QFETCH(QStringList, messages);
    QFETCH(QString, caption);
    QFETCH(bool, addEnabled);
    QFETCH(bool, requestButtonsEnabled);
    QFETCH(QString, result);

    if (setup == "years") fixture::townHallAndYears();
    if (setup == "office") fixture::office();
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
    QCOMPARE(modalShown().contains("frmDatePrimarie2"), setup == "empty");
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.cmdAdd->isEnabled(), addEnabled);
    for (auto* b : requestButtons(w)) QVERIFY2(b->isEnabled() == requestButtonsEnabled, qPrintable(b->objectName()));
    QCOMPARE(w.lblRezul->text(), result);
    // No request is current after start-up, even with a filled list.
    QVERIFY(w.RecCereri.eof());
}

void TestMainLoad::loadFillsStatusBarAndLists() {
    fixture::office();
    LunaSetata = 11;
    AnSetat = 2016;
    frmMain w;
    w.show();

    QCOMPARE(w.Panels[0]->text(), QString(" 15 Septembrie 2016 "));
    QCOMPARE(w.Panels[2]->text(), QString(" LUNA ACTIVA: Noiembrie 2016 "));
    QCOMPARE(w.Panels[3]->text(), QString());
    QFile version(env->path("version.txt"));
    QVERIFY(version.open(QIODevice::ReadOnly));
    QCOMPARE(w.Panels[4]->text(), "Versiune: " + QString::fromUtf8(version.readAll()));
    QVERIFY(w.Panels[4]->isVisibleTo(&w));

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
    QVERIFY(w.TimerMSG_UPD->isActive());
    QCOMPARE(w.TimerMSG_UPD->interval(), 1567);
}

void TestMainLoad::firstRunThroughTheRealWindows() {
    onModal("frmDatePrimarie2", [](QDialog*) { return 0; });  // the clerk closes it at first
    frmMain w;
    w.show();
    QCOMPARE(shownTexts(), (QStringList{"Nu exista nici un An Scolar in baza de date!", "Introduceti datele primariei!"}));
    QCOMPARE(modalShown(), QStringList{"frmDatePrimarie2"});
    QCOMPARE(w.windowTitle(), QString("Zarvel-Legea 248: Nu exista date!"));
    QVERIFY(!w.cmdAdd->isEnabled());
    QCOMPARE(w.cboAn->count(), 0);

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
    ui::testing::clearShown();
    w.mnuDatePrimarie->trigger();
    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(w.windowTitle(), QString("Zarvel-Legea 248: Primaria Zarvel"));
    QVERIFY(w.cmdAdd->isEnabled());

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
    QCOMPARE(modalShown(), (QStringList{"frmDatePrimarie2", "frmDatePrimarie2", "frmBaremBun"}));
}

void TestMainLoad::menuCommandsOpenTheirWindows_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::newRow("town hall") << "mnuDatePrimarie" << "frmDatePrimarie2";
    QTest::newRow("school years") << "mnuBarem" << "frmBaremBun";
    QTest::newRow("working month") << "mnuSetLunaCurenta" << "frmChLunaAn";
    QTest::newRow("kindergartens") << "mnuGradinite" << "frmGradinite";
    QTest::newRow("villages and streets") << "mnuSate" << "frmSate";
    QTest::newRow("password") << "mnuPassword" << "frmParola";
    QTest::newRow("options") << "mnuOptiuni" << "frmOptiuni";
    QTest::newRow("month from the status bar") << "panel 3" << "frmChLunaAn";
    QTest::newRow("panel 1 opens nothing") << "panel 1" << "";
    QTest::newRow("panel 4 opens nothing") << "panel 4" << "";
}

void TestMainLoad::menuCommandsOpenTheirWindows() {
    QFETCH(QString, action);
    QFETCH(QString, window);
    fixture::office();
    frmMain w;
    w.show();
    const QStringList before = modalShown();

    if (action.startsWith("panel")) {
        QTest::mouseDClick(w.Panels[action.right(1).toInt() - 1], Qt::LeftButton);
    } else {
        auto* a = w.findChild<QAction*>(action);
        QVERIFY(a);
        QVERIFY(a->isVisible());
        a->trigger();
    }
    const QStringList opened = modalShown().mid(before.size());
    QCOMPARE(opened, window.isEmpty() ? QStringList{} : QStringList{window});
    // Closing a dialog without saving leaves the caption as it was.
    QCOMPARE(w.windowTitle(), QString("Zarvel-Legea 248: Primaria Zarvel"));
}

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
    QCOMPARE(w.Panels[3]->text(), QString(" AN SCOLAR ACTIV:  2016-2017 "));
}

void TestMainLoad::exitQuestion_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("menu, yes") << "mnuExit" << int(ui::Yes) << true;
    QTest::newRow("menu, no") << "mnuExit" << int(ui::No) << false;
    QTest::newRow("hidden exit item, yes") << "mnuExit2" << int(ui::Yes) << true;
}

void TestMainLoad::exitQuestion() {
    QFETCH(QString, trigger);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    fixture::office();
    frmMain w;
    w.show();
    ui::testing::clearShown();
    ui::testing::queueAnswer(answer);
    bool ended = false;
    try {
        w.findChild<QAction*>(trigger)->trigger();
    } catch (const appenv::ProgramEnded&) {
        ended = true;
    }
    QCOMPARE(ended, ends);
    QCOMPARE(ui::testing::shown().size(), 1);
    QCOMPARE(ui::testing::shown().first().text, QString("Sigur vreti sa parasiti programul?"));
    QCOMPARE(ui::testing::shown().first().buttons, int(ui::YesNo));
    QCOMPARE(ui::testing::shown().first().icon, int(ui::Question));
}

void TestMainLoad::fontCheckRunsOnce() {
    fixture::office();
    frmMain w;
    w.show();
    ui::testing::clearShown();
    const bool installed = QFontDatabase::families().contains("Monotype Corsiva", Qt::CaseInsensitive);
    w.TimerMSG_UPD_Timer();
    QVERIFY(!w.TimerMSG_UPD->isActive());
    QCOMPARE(shownTexts(), installed ? QStringList{} : QStringList{"Fontul 'Monotype Corsiva' nu este instalat."});
    if (!installed) QCOMPARE(ui::testing::shown().first().icon, int(ui::Information));
}

ZV_TEST_MAIN(TestMainLoad)
#include "tst_mainload.moc"
