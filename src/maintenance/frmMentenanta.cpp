#include "maintenance/frmMentenanta.h"

#include "core/Globals.h"
#include "maintenance/Conversions.h"
#include "maintenance/DataRepairs.h"
#include "maintenance/RepairRun.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption, int w, int h) {
    QPushButton* b = ui::makeButton(parent, QLatin1String(name), QString::fromLatin1(caption));
    b->setMinimumSize(std::max(ui::tw(w), b->sizeHint().width()), ui::tw(h));
    return b;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

}  // namespace

frmMentenanta::frmMentenanta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMentenanta"));
    setWindowTitle(QStringLiteral("Mentenanta"));
    if (parent) setWindowIcon(parent->window()->windowIcon());

    opt[0] = button(this, "opt(0)", "Recalculari", 1365, 345);
    opt[0]->setCheckable(true);
    opt[0]->setChecked(true);
    opt[1] = button(this, "opt(1)", "Dispozitii", 1365, 345);
    opt[1]->setCheckable(true);
    opt[1]->setVisible(false);
    cmdExit = button(this, "cmdExit", "I&esire", 1665, 375);

    for (int i = 0; i < 2; ++i) {
        pic[i] = new QFrame(this);
        pic[i]->setObjectName(QStringLiteral("pic(%1)").arg(i));
        pic[i]->setFrameShape(QFrame::StyledPanel);
    }
    pic[1]->setVisible(false);
    QWidget* p = pic[0];
    p->setMinimumSize(ui::tw(8325), ui::tw(5565));

    chkVeche = check(p, "chkVeche", "Pastreaza data veche");
    cmdCereri = button(p, "cmdCereri", "Generare cereri 1 iulie 2014", 2445, 795);
    cmdEliminare = button(p, "cmdEliminare", "Eliminare Tarnok Acte orfane", 2895, 1065);
    cmdNrOre = button(p, "cmdNrOre", "Scimbare NrOre 1 iulie 2015", 1305, 795);
    cmdCopyCuant = button(p, "cmdCopyCuant", "Copiere Cuantum peste Plata", 2445, 1005);
    cmdCopyCuant->setVisible(false);
    cmdRecalculRudenie = button(p, "cmdRecalculRudenie", "Modifica Rudenie=4 (elev vechi) la Rudenie=3 (in rpg nou)", 2895, 1065);
    Label2 = new QLabel(QStringLiteral("Atentie! In aceata fereastra lucreaza doar personalul Brindova"), p);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setFont(ui::formFont(18, true));
    Label2->setStyleSheet(QStringLiteral("color: #ff0000;"));
    Label2->setMinimumSize(ui::tw(5625), ui::tw(1755));
    chkSuprascrieDataStare = check(p, "chkSuprascrieDataStare", "Suprascrie DataStare <> 0");
    cmdRecalculare = button(p, "cmdRecalculare", "DataStare=DataCerere pt cele din luna curenta, aprobate (noi)", 2445, 1005);
    cmdDataStart = button(p, "cmdDataStart", "DataStart <-- DataStare", 2475, 375);
    cmdNrDosar = button(p, "cmdNrDosar", "NrDosar=NrCerere", 1755, 405);
    cmdStare = button(p, "cmdStare", "Modifica Fara disp la Aprobate", 2445, 495);
    Command1 = button(p, "Command1", "Ore lucrate = 0 ==> Suspendate", 2475, 405);
    cmdDataNastFromCNP = button(p, "cmdDataNastFromCNP", "Membrii::DataNast <-- CNP", 2175, 375);
    Command2 = button(p, "Command2", "Suspendate ==> Ore lucrate=0", 2475, 405);
    cmdNrMembrii = button(p, "cmdNrMembrii", "NrMembrii <--Nr membrilor", 2475, 375);

    // Three columns, top to bottom, as the controls stand on the panel.
    auto* g = new QGridLayout(p);
    g->addWidget(chkVeche, 0, 0);
    g->addWidget(cmdCereri, 1, 0);
    g->addWidget(cmdCopyCuant, 2, 0);
    g->addWidget(cmdEliminare, 0, 1, 2, 1);
    g->addWidget(cmdNrOre, 0, 2, 2, 1);
    g->addWidget(cmdRecalculRudenie, 2, 1);
    g->addWidget(Label2, 3, 0, 2, 2);
    g->addWidget(chkSuprascrieDataStare, 3, 2);
    g->addWidget(cmdRecalculare, 4, 2);
    g->addWidget(cmdDataStart, 5, 0);
    g->addWidget(cmdNrDosar, 5, 1);
    g->addWidget(Command1, 6, 0);
    g->addWidget(cmdDataNastFromCNP, 6, 1);
    g->addWidget(cmdStare, 6, 2);
    g->addWidget(Command2, 7, 0);
    g->addWidget(cmdNrMembrii, 7, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(opt[0]);
    top->addWidget(opt[1]);
    top->addStretch();
    top->addWidget(cmdExit);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(pic[0]);
    all->addWidget(pic[1]);
    resize(sizeHint().expandedTo(QSize(ui::tw(8640), ui::tw(6255))));

    connect(cmdEliminare, &QPushButton::clicked, this, &frmMentenanta::cmdEliminare_Click);
    connect(cmdRecalculRudenie, &QPushButton::clicked, this, &frmMentenanta::cmdRecalculRudenie_Click);
    connect(cmdRecalculare, &QPushButton::clicked, this, &frmMentenanta::cmdRecalculare_Click);
    connect(cmdDataStart, &QPushButton::clicked, this, &frmMentenanta::cmdDataStart_Click);
    connect(cmdNrDosar, &QPushButton::clicked, this, &frmMentenanta::cmdNrDosar_Click);
    connect(cmdStare, &QPushButton::clicked, this, &frmMentenanta::cmdStare_Click);
    connect(cmdDataNastFromCNP, &QPushButton::clicked, this, &frmMentenanta::cmdDataNastFromCNP_Click);
    connect(cmdNrMembrii, &QPushButton::clicked, this, &frmMentenanta::cmdNrMembrii_Click);
    connect(cmdCopyCuant, &QPushButton::clicked, this, &frmMentenanta::cmdCopyCuant_Click);
    connect(cmdNrOre, &QPushButton::clicked, this, &frmMentenanta::cmdNrOre_Click);
    connect(cmdCereri, &QPushButton::clicked, this, &frmMentenanta::cmdCereri_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMentenanta::cmdExit_Click);
    // The page button stays pressed: there is no other page to show.
    connect(opt[0], &QPushButton::toggled, opt[0], [b = opt[0]] { b->setChecked(true); });
}

void frmMentenanta::cmdEliminare_Click() { maintenance::RunRepair([] { maintenance::EliminareActeOrfane(*BazaDate); }); }
void frmMentenanta::cmdRecalculRudenie_Click() { RenumberRudenie(); }
void frmMentenanta::cmdRecalculare_Click() { SetDataStareFromDataCerere(); }
void frmMentenanta::cmdDataStart_Click() { maintenance::RunRepair([] { maintenance::DataStartDinDataStare(*BazaDate); }); }
void frmMentenanta::cmdNrDosar_Click() { maintenance::RunRepair([] { maintenance::NrDosarDinNrCerere(*BazaDate); }); }
void frmMentenanta::cmdStare_Click() { maintenance::RunRepair([] { maintenance::StareFaraDispLaAprobate(*BazaDate); }); }
void frmMentenanta::cmdDataNastFromCNP_Click() { maintenance::RunRepair([] { maintenance::DataNastDinCNP(*BazaDate); }); }
void frmMentenanta::cmdNrMembrii_Click() { maintenance::RunRepair([] { maintenance::NrMembriiRecalcul(*BazaDate); }); }
void frmMentenanta::cmdCopyCuant_Click() { maintenance::RunRepair([] { maintenance::CopiereCuantumPestePlata(*BazaDate); }); }
void frmMentenanta::cmdNrOre_Click() { maintenance::RunRepair([] { maintenance::SchimbareNrOre(*BazaDate); }); }

void frmMentenanta::cmdCereri_Click() {
    const bool veche = chkVeche->isChecked();
    maintenance::RunRepair([veche] { maintenance::GenerareCereri(*BazaDate, veche, LunaSetata, AnSetat); });
}

void frmMentenanta::cmdExit_Click() { reject(); }

void frmMentenanta::SetDataStareFromDataCerere() {
    const bool suprascrie = chkSuprascrieDataStare->isChecked();
    maintenance::RunRepair(
        [suprascrie] { maintenance::SetDataStareFromDataCerere(*BazaDate, suprascrie, LunaSetata, AnSetat); });
}

void frmMentenanta::RenumberRudenie() { maintenance::RunRepair([] { maintenance::RenumberRudenie(*BazaDate); }); }
