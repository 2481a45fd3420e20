// The menu bar, the commands of the menu and of the buttons, the status-bar double click
// and the exit question.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/frmAbout.h"
#include "core/frmOptiuni.h"
#include "core/frmParola.h"
#include "core/frmUpdateLog.h"
#include "documents/ComenziDocumente.h"
#include "documents/DispozitieCommands.h"
#include "documents/frmAnexa2.h"
#include "maintenance/frmMentenanta.h"
#include "members/frmCautareCNP.h"
#include "platform/AppEnv.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "printform/PageDrivers.h"
#include "printform/frmPrint.h"
#include "refdata/frmBaremBun.h"
#include "refdata/frmChLunaAn.h"
#include "refdata/frmDatePrimarie2.h"
#include "refdata/frmGradinite.h"
#include "refdata/frmSate.h"
#include "reports/frmRapoarte.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace {

QAction* item(QMenu* menu, const char* name, const QString& caption, bool shown = true) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setVisible(shown);
    return a;
}

QMenu* menu(QMenuBar* bar, const char* name, const QString& caption, bool shown = true) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    m->menuAction()->setVisible(shown);
    return m;
}

}  // namespace

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();

    mnuDataGen = menu(bar, "mnuDataGen", QStringLiteral("Date generale"));
    mnuDatePrimarie = item(mnuDataGen, "mnuDatePrimarie", QStringLiteral("Datele primariei..."));
    mnuBarem = item(mnuDataGen, "mnuBarem", QStringLiteral("Ani scolari..."));
    mnuSetLunaCurenta = item(mnuDataGen, "mnuSetLunaCurenta", QStringLiteral("Setare luna curenta..."));
    mnuJudete = item(mnuDataGen, "mnuJudete", QStringLiteral("Judete..."), false);
    mnuGradinite = item(mnuDataGen, "mnuGradinite", QStringLiteral("Gradinite..."));
    mnuSate = item(mnuDataGen, "mnuSate", QStringLiteral("Sate/Strazi..."));
    mnuExpExcel = item(mnuDataGen, "mnuExpExcel", QStringLiteral("Exp Excel"), false);
    mnuDataGen->addSeparator();
    mnuExit = item(mnuDataGen, "mnuExit", QStringLiteral("Iesire"));

    mnuActe = menu(bar, "mnuActe", QStringLiteral("Acte"));
    mnuCerereGoala = item(mnuActe, "mnuCerereGoala", QStringLiteral("Listare Cerere goala ..."));
    mnuAnchetaGoala = item(mnuActe, "mnuAnchetaGoala", QStringLiteral("Listare Ancheta goala ..."));
    mnuCerereSelectata = item(mnuActe, "mnuCerereSelectata", QStringLiteral("Listare Cerere selectata ..."));
    mnuAnchetaUGoala = item(mnuActe, "mnuAnchetaUGoala", QStringLiteral("Listare Ancheta Urgenta goala..."));
    mnuToateDisp = item(mnuActe, "mnuToateDisp", QStringLiteral("Generare dispozitii ..."));
    mnuPontaje = item(mnuActe, "mnuPontaje", QStringLiteral("Introducere Pontaje (Ore Munca)"), false);
    mnuEditActe = mnuActe->addMenu(QStringLiteral("Editare Acte"));
    mnuEditActe->setObjectName(QStringLiteral("mnuEditActe"));
    mnuEditActe->menuAction()->setObjectName(QStringLiteral("mnuEditActe"));
    const char* acte[] = {"Dispozitie de Acordare ...", "Dispozitie de Modificare ...",
                          "Dispozitie de Respingere ...", "Dispozitie de Incetare ...",
                          "Dispozitie de Suspendare ...", "Dispozitie de Repunere ...", "Comunicare ...",
                          "Declaratie ...", "Fisa de calcul ..."};
    for (int i = 0; i < int(mnuEditAct.size()); ++i) {
        mnuEditAct[i] = mnuEditActe->addAction(QString::fromLatin1(acte[i]));
        mnuEditAct[i]->setObjectName(QStringLiteral("mnuEditAct(%1)").arg(i));
    }
    mnuEditAct[8]->setVisible(false);

    mnuRapoarte = menu(bar, "mnuRapoarte", QStringLiteral("Rapoarte"));
    mnuBorderouri = item(mnuRapoarte, "mnuBorderouri", QStringLiteral("Borderouri ..."));

    mnuIntretinere = menu(bar, "mnuIntretinere", QStringLiteral("Intretinere"));
    mnuPassword = item(mnuIntretinere, "mnuPassword", QStringLiteral("Parola..."));
    mnuMentenanta = item(mnuIntretinere, "mnuMentenanta", QStringLiteral("Mentenanta..."));
    mnuIntretinere->addSeparator();
    mnuOptiuni = item(mnuIntretinere, "mnuOptiuni", QStringLiteral("Optiuni..."));

    mnuAjutor = menu(bar, "mnuAjutor", QStringLiteral("Ajutor"), false);
    mnuContinut = item(mnuAjutor, "mnuContinut", QStringLiteral("Continut"), false);
    mnuIndex = item(mnuAjutor, "mnuIndex", QStringLiteral("Index"), false);
    mnuAjutor->addSeparator()->setVisible(false);
    mnuAbout = item(mnuAjutor, "mnuAbout", QStringLiteral("Despre program ..."), false);

    mnuExit2 = bar->addAction(QStringLiteral("Iesire"));
    mnuExit2->setObjectName(QStringLiteral("mnuExit2"));
    mnuExit2->setVisible(false);

    connect(mnuDatePrimarie, &QAction::triggered, this, &frmMain::mnuDatePrimarie_Click);
    connect(mnuBarem, &QAction::triggered, this, &frmMain::mnuBarem_Click);
    connect(mnuSetLunaCurenta, &QAction::triggered, this, &frmMain::mnuSetLunaCurenta_Click);
    connect(mnuGradinite, &QAction::triggered, this, &frmMain::mnuGradinite_Click);
    connect(mnuSate, &QAction::triggered, this, &frmMain::mnuSate_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit2_Click);
    connect(mnuCerereGoala, &QAction::triggered, this, &frmMain::mnuCerereGoala_Click);
    connect(mnuAnchetaGoala, &QAction::triggered, this, &frmMain::mnuAnchetaGoala_Click);
    connect(mnuToateDisp, &QAction::triggered, this, &frmMain::mnuToateDisp_Click);
    connect(mnuBorderouri, &QAction::triggered, this, &frmMain::mnuBorderouri_Click);
    connect(mnuPassword, &QAction::triggered, this, &frmMain::mnuPassword_Click);
    connect(mnuMentenanta, &QAction::triggered, this, &frmMain::mnuMentenanta_Click);
    connect(mnuOptiuni, &QAction::triggered, this, &frmMain::mnuOptiuni_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuExit2, &QAction::triggered, this, &frmMain::mnuExit2_Click);
}

// ---- Reference data and settings ----

void frmMain::mnuDatePrimarie_Click() {
    {
        frmDatePrimarie2 dlg(this);
        ui::ShowModal(&dlg);
    }
    ShowDenumirePrimarie();
}

void frmMain::mnuBarem_Click() {
    {
        frmBaremBun dlg(this, this);
        ui::ShowModal(&dlg);
    }
    ShowAnScolarActiv();
}

void frmMain::mnuSetLunaCurenta_Click() {
    {
        frmChLunaAn dlg(this);
        ui::ShowModal(&dlg);
    }
    ShowLunaActiva();
}

void frmMain::mnuGradinite_Click() {
    frmGradinite dlg(this);
    ui::ShowModal(&dlg);
}

void frmMain::mnuSate_Click() {
    frmSate dlg(this);
    ui::ShowModal(&dlg);
}

void frmMain::mnuPassword_Click() {
    frmParola dlg(this);
    ui::ShowModal(&dlg);
}

void frmMain::mnuOptiuni_Click() {
    frmOptiuni dlg(this);
    ui::ShowModal(&dlg);
}

void frmMain::mnuMentenanta_Click() {
    {
        frmMentenanta dlg(this);
        ui::ShowModal(&dlg);
    }
    // Its tools write over any request: what the window shows is read again.
    RecitesteDupaMentenanta();
}

// Its menu is hidden, so only a direct trigger reaches it.
void frmMain::mnuAbout_Click() {
    frmAbout dlg(this);
    ui::ShowModal(&dlg);
}

// ---- Status bar and exit ----

void frmMain::sbrMain_PanelDblClick(int panel) {
    if (panel == 3) mnuSetLunaCurenta_Click();
    if (panel == 5) {
        frmUpdateLog log(this);
        log.Form_Load();
        ui::ShowModal(&log);
    }
}

void frmMain::mnuExit2_Click() {
    if (ui::MsgBox(QStringLiteral("Sigur vreti sa parasiti programul?"), ui::YesNo, ui::Question) == ui::Yes)
        appenv::endProgram();
}

// ---- Printing the selected request ----

bool frmMain::ReopenSelectedForPrint() {
    const auto id = CheieSelectata(VerificareBD::Intai);
    if (!id) return false;
    bool found = false;
    ui::guarded([&] {
        const db::Recordset c = CitesteCerere(*BazaDate, *id);
        if (c.eof()) return;
        RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"),
                                        {c.value(QStringLiteral("CerereID"))});
        found = !RecCereri.eof();
    });
    return found;
}

void frmMain::ShowPrintPreview(uint8_t tip) {
    const int32_t cerereId = printform::IsFilled(tip) ? int32_t(RecCereri.integer(QStringLiteral("CerereID"))) : 0;
    printform::SetCerereTiparita(*BazaDate, cerereId);
    printform::frmPrint dlg(tip, this);
    ui::ShowModal(&dlg);
}

void frmMain::cmdAnexa1_Click() {
    if (ReopenSelectedForPrint()) ShowPrintPreview(1);
}
void frmMain::cmdPrintAncheta_Click() {
    if (ReopenSelectedForPrint()) ShowPrintPreview(2);
}
void frmMain::mnuCerereGoala_Click() { ShowPrintPreview(3); }
void frmMain::mnuAnchetaGoala_Click() { ShowPrintPreview(4); }

// ---- Dispositions ----

void frmMain::cmdPrintDisp_Click() {
    if (const auto id = CheieSelectata(VerificareBD::Intai))
        TiparesteDispozitia(*BazaDate, *id);
}

void frmMain::mnuToateDisp_Click() {
    TiparesteDispozitiile(*BazaDate, this, mnuToateDisp, Anexa2Link{ESTE_OK, ModTiparAnexa2, NrActMin, NrActMax});
}

void frmMain::cmdCautareCNP_Click() {
    frmCautareCNP dlg(this);
    ui::ShowModal(&dlg);
}

// ---- Reports ----

void frmMain::mnuBorderouri_Click() {
    ui::guarded([this] {
        frmRapoarte dlg(this);
        ui::ShowModal(&dlg);
    });
}
