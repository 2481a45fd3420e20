// The main window's load: active school year, status bar, caption from the town hall's
// data, the lists of the search frame, the request buttons and the one-shot font check.
// What the load reads is in IncarcareMain.
#include "mainwindow/frmMain.h"

#include "core/FontDownload.h"
#include "core/Globals.h"
#include "core/Update.h"
#include "mainwindow/IncarcareMain.h"
#include "mainwindow/Seams.h"
#include "platform/AppEnv.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "refdata/frmDatePrimarie2.h"

#include <QComboBox>
#include "ui/DatePicker.h"
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

QString monthName(int month) {
    return (month >= 1 && month <= NumeLuni.size()) ? NumeLuni.at(month - 1) : QString();
}

using FontCheck = std::function<bool(const QString& family)>;
seam::Slot<FontCheck>& fontCheck() {
    static seam::Slot<FontCheck> check{[](const QString& family) { return IsFontInstalled(family); }};
    return check;
}

}  // namespace

seam::Restore mainwindow::testing::useFontCheck(FontCheck installed) {
    return fontCheck().override(std::move(installed));
}

// The program loads the window before showing it; a window shown without that loads now,
// and there is no start-up around it to report a failure.
void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!loaded_) ui::guarded([this] { Form_Load(); });
}

void frmMain::Form_Load() {
    loaded_ = true;
    if (const std::optional<incarcare::Optiune> an = incarcare::anScolarActiv(*BazaDate)) {
        AnScolarIDActiv = uint8_t(an->id);
        AnScolarActiv = an->text;
    } else {
        ui::MsgBox(QStringLiteral("Nu exista nici un An Scolar in baza de date!"));
    }

    const QDate today = appenv::today();
    Panels[0]->setText(QStringLiteral(" %1 %2 %3 ").arg(today.day()).arg(monthName(today.month())).arg(today.year()));
    ShowLunaActiva();
    ShowVersiune();
    dtpDataFisa->setDate(today);
    dtpDataDeclaratie->setDate(today);
    InitCereriColumns();
    InitIstoricColumns();
    loadStreets();
    loadSchoolYears();
    showTownHall();
    CheckFamiliiFaraCerere();
    loadStates();
    TimerMSG_UPD->start();
}

void frmMain::ShowLunaActiva() {
    Panels[2]->setText(QStringLiteral(" LUNA ACTIVA: ") + monthName(LunaSetata) + QChar(' ') +
                       QString::number(AnSetat) + QChar(' '));
}

void frmMain::ShowAnScolarActiv() {
    Panels[3]->setText(QStringLiteral(" AN SCOLAR ACTIV: ") + QChar(' ') + AnScolarActiv + QChar(' '));
}

void frmMain::ShowVersiune() {
    const QString path = appenv::inProgramFolder(QStringLiteral("version.txt"));
    QString line, why;
    switch (update::ReadVersionLine(path, line, &why)) {
    case regularfile::Read::Absent:
        return;
    case regularfile::Read::Refused:
        ui::MsgBox(regularfile::cannotReadText(path, why), ui::OKOnly, ui::Exclamation);
        return;
    case regularfile::Read::Done:
        break;
    }
    Panels[4]->setVisible(true);
    Panels[4]->setText(QStringLiteral("Versiune: ") + line);
}

void frmMain::IncarcaComboData() {
    ui::guarded([this] { loadSchoolYears(); });
}

void frmMain::loadSchoolYears() {
    const QList<incarcare::Optiune> years = incarcare::aniScolari(*BazaDate);
    cboAn->clear();
    for (const auto& [name, id] : years) cboAn->addItem(name, id);
    cboAn->setCurrentIndex(cboAn->findData(qint64(AnScolarIDActiv)));
}

void frmMain::ShowDenumirePrimarie() {
    ui::guarded([this] { showTownHall(); });
}

void frmMain::showTownHall() {
    if (const std::optional<QString> name = incarcare::denumirePrimarie(*BazaDate)) {
        const qint64 requests = cereri::numarCereri(*BazaDate);
        setWindowTitle(QStringLiteral("Zarvel-Legea 248: ") + *name);
        applyButtonState(true, requests);
        return;
    }
    setWindowTitle(QStringLiteral("Zarvel-Legea 248: Nu exista date!"));
    ui::MsgBox(QStringLiteral("Introduceti datele primariei!"));
    {
        frmDatePrimarie2 dlg(this);
        ui::ShowModal(&dlg);
    }
    setButtonState(incarcare::denumirePrimarie(*BazaDate).has_value());
}

void frmMain::SetInitialButtonState(bool flag) {
    ui::guarded([&] { setButtonState(flag); });
}

void frmMain::setButtonState(bool flag) { applyButtonState(flag, cereri::numarCereri(*BazaDate)); }

void frmMain::applyButtonState(bool flag, qint64 requests) {
    EnableCerereButtons(requests != 0);
    cmdAdd->setEnabled(flag);
}

void frmMain::EnableCerereButtons(bool flag) {
    for (auto* b : {cmdAddCerere, cmdEdit, cmdDelete, cmdAnexa1, cmdComunicare, cmdPrintDisp, cmdPrintAncheta, cmdFisa})
        b->setEnabled(flag);
}

void frmMain::EnableIstoricButtons(bool flag) {
    for (auto* b : {cmdEditCerere, cmdDelCerere, cmdPrintCerere}) b->setEnabled(flag);
}

void frmMain::loadStates() {
    const QList<incarcare::Optiune> states = incarcare::stari(*BazaDate);
    lstStare->clear();
    for (const auto& [text, id] : states) {
        auto* item = new QListWidgetItem(text, lstStare);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Preselected by position, not by code.
    for (int row : {2, 6, 7, 1})
        if (row < lstStare->count()) lstStare->item(row)->setCheckState(Qt::Checked);
}

void frmMain::LoadStrazi() {
    ui::guarded([this] { loadStreets(); });
}

void frmMain::loadStreets() {
    const QList<incarcare::Optiune> streets = incarcare::strazi(*BazaDate);
    cboStrada->clear();
    for (const auto& [name, id] : streets) cboStrada->addItem(name, id);
}

void frmMain::TimerMSG_UPD_Timer() {
    TimerMSG_UPD->stop();
    if (!(*fontCheck())(QStringLiteral("Monotype Corsiva"))) {
        ui::MsgBox(QStringLiteral("Fontul 'Monotype Corsiva' nu este instalat."), ui::OKOnly, ui::Information);
        DownloadFont();
    }
}
