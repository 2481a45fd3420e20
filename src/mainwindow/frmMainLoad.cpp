// The main window's load: active school year, status bar, caption from the town hall's
// data, the lists of the search frame, the request buttons and the one-shot font check.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "platform/AppEnv.h"
#include "platform/IniFileHelper.h"
#include "platform/Ui.h"
#include "refdata/frmDatePrimarie2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

QString monthName(int month) {
    return (month >= 1 && month <= NumeLuni.size()) ? NumeLuni.at(month - 1) : QString();
}

bool fontInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!loaded_) Form_Load();
}

void frmMain::Form_Load() {
    loaded_ = true;
    db::Recordset an = BazaDate->query(QStringLiteral("SELECT * FROM AniScolari WHERE Activ <> 0"));
    if (!an.eof()) {
        AnScolarIDActiv = uint8_t(an.integer(QStringLiteral("AnScolarID")));
        AnScolarActiv = an.text(QStringLiteral("AnScolar"));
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
    LoadStrazi();
    IncarcaComboData();
    ShowDenumirePrimarie();
    CheckFamiliiFaraCerere();
    LoadStari();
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
    if (IniFileHelper().FileStatus(path) != IniFileHelper::Present) return;
    if (!QFileInfo(path).isReadable()) return;
    Panels[4]->setVisible(true);
    Panels[4]->setText(QStringLiteral("Versiune: ") + IniFileHelper().ReadTextFile(path));
}

void frmMain::IncarcaComboData() {
    db::Recordset rs = BazaDate->query(QStringLiteral("SELECT * FROM AniScolari"));
    cboAn->clear();
    for (; !rs.eof(); rs.MoveNext())
        cboAn->addItem(rs.text(QStringLiteral("AnScolar")), rs.integer(QStringLiteral("AnScolarID")));
    cboAn->setCurrentIndex(cboAn->findData(qint64(AnScolarIDActiv)));
}

void frmMain::ShowDenumirePrimarie() {
    const QString sql = QStringLiteral("SELECT Denumire FROM DatePrimarie");
    db::Recordset rs = BazaDate->query(sql);
    bool flag;
    if (!rs.eof()) {
        setWindowTitle(QStringLiteral("Zarvel-Legea 248: ") + rs.text(QStringLiteral("Denumire")));
        flag = true;
    } else {
        setWindowTitle(QStringLiteral("Zarvel-Legea 248: Nu exista date!"));
        ui::MsgBox(QStringLiteral("Introduceti datele primariei!"));
        {
            frmDatePrimarie2 dlg(this);
            ui::ShowModal(&dlg);
        }
        flag = !BazaDate->query(sql).eof();
    }
    SetInitialButtonState(flag);
}

void frmMain::SetInitialButtonState(bool flag) {
    const qint64 total = BazaDate->scalar(QStringLiteral("SELECT COUNT(CerereID) AS NrTot FROM Cereri")).toLongLong();
    EnableCerereButtons(total != 0);
    cmdAdd->setEnabled(flag);
}

void frmMain::EnableCerereButtons(bool flag) {
    for (auto* b : {cmdAddCerere, cmdEdit, cmdDelete, cmdAnexa1, cmdComunicare, cmdPrintDisp, cmdPrintAncheta, cmdFisa})
        b->setEnabled(flag);
}

void frmMain::EnableIstoricButtons(bool flag) {
    for (auto* b : {cmdEditCerere, cmdDelCerere, cmdPrintCerere}) b->setEnabled(flag);
}

void frmMain::LoadStari() {
    db::Recordset rs = BazaDate->query(QStringLiteral("SELECT * FROM DateGen WHERE Tip = 1 ORDER BY Ordine"));
    lstStare->clear();
    for (; !rs.eof(); rs.MoveNext()) {
        auto* item = new QListWidgetItem(rs.text(QStringLiteral("Continut")), lstStare);
        item->setData(Qt::UserRole, rs.integer(QStringLiteral("DataID")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Preselected by position, not by code.
    for (int row : {2, 6, 7, 1})
        if (row < lstStare->count()) lstStare->item(row)->setCheckState(Qt::Checked);
}

void frmMain::LoadStrazi() {
    db::Recordset rs = BazaDate->query(QStringLiteral("SELECT * FROM Strazi"));
    cboStrada->clear();
    for (; !rs.eof(); rs.MoveNext())
        cboStrada->addItem(rs.text(QStringLiteral("Denumire")), rs.integer(QStringLiteral("StradaID")));
}

void frmMain::TimerMSG_UPD_Timer() {
    TimerMSG_UPD->stop();
    if (!fontInstalled(QStringLiteral("Monotype Corsiva"))) {
        ui::MsgBox(QStringLiteral("Fontul 'Monotype Corsiva' nu este instalat."), ui::OKOnly, ui::Information);
        // Fetching the font file belongs to the update channel, which is not part of this build yet.
    }
}
