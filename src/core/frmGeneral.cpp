#include "core/frmGeneral.h"

#include "core/BrowseForFolder.h"
#include "core/Helpers.h"
#include "core/Settings.h"
#include "platform/AppEnv.h"
#include "ui/FocusConvention.h"
#include "platform/IniFileHelper.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmGeneral::frmGeneral(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGeneral"));
    lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lbl"));
    txt = new QLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setMinimumWidth(360);
    cmdBrowse = ui::makeButton(this, QStringLiteral("cmdBrowse"), QStringLiteral("Rasfoire ..."));
    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(this);

    auto* row = new QHBoxLayout;
    row->addWidget(lbl);
    row->addWidget(txt, 1);
    row->addWidget(cmdBrowse);
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, nullptr, ui::ButtonsAt::Right);
    auto* top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addLayout(buttons);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmGeneral::BrowseCaleBD);
    connect(cmdOK, &QPushButton::clicked, this, &frmGeneral::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGeneral::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);
}

void frmGeneral::showEvent(QShowEvent* e) {
    if (!loaded_) Form_Load();
    QDialog::showEvent(e);
}

void frmGeneral::Form_Load() {
    loaded_ = true;
    if (Tip == 2) {
        setWindowTitle(QStringLiteral("Selectati locatia Bazei de Date"));
        lbl->setText(QStringLiteral("Selectati locatia Bazei de Date"));
        txt->setText(settings::key("Generale", "CaleBD").read(IniFileHelper()));
    }
}

void frmGeneral::BrowseCaleBD() {
    const QString chosen = BrowseForFolder(this, QStringLiteral("Selectati Folderul/directorul in care este baza de date..."),
                                           QDir::homePath());
    if (!chosen.isEmpty()) txt->setText(QDir::toNativeSeparators(chosen));
}

void frmGeneral::cmdOK_Click() {
    const QString folder = txt->text().trimmed();
    if (Tip == 2 && !folder.isEmpty()) {
        if (!StoreSetting("Generale", "CaleBD", folder)) return;
    }
    ui::MsgBox(QStringLiteral("Programul se va inchide. Dati clic pe OK si reporniti-l din nou"));
    appenv::endProgram(0);
}

void frmGeneral::cmdCancel_Click() { reject(); }
