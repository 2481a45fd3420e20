#include "refdata/frmChLunaAn.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Settings.h"
#include "platform/AppEnv.h"
#include "ui/FocusConvention.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

frmChLunaAn::frmChLunaAn(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChLunaAn"));
    setWindowTitle(QStringLiteral("Schimbare Luna si An curent"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    lblInfo = new QLabel(QStringLiteral("Schimbare luna si an curent"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont banner = lblInfo->font();
    banner.setBold(true);
    banner.setPointSizeF(12);
    lblInfo->setFont(banner);

    cboLuna = new QComboBox(this);
    cboLuna->setObjectName(QStringLiteral("cboLuna"));
    cboLuna->setEditable(true);
    cboLuna->setInsertPolicy(QComboBox::NoInsert);
    txtAn = new QLineEdit(this);
    txtAn->setObjectName(QStringLiteral("txtAn"));

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <Alt-O>"));
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));

    auto* head = new QHBoxLayout;
    head->addWidget(imgInfo);
    head->addWidget(lblInfo, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Luna"), cboLuna);
    form->addRow(QStringLiteral("Anul"), txtAn);
    auto* bottom = ui::okCancelRow(cmdOK, cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addLayout(form);
    top->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, &frmChLunaAn::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChLunaAn::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    Form_Load();
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

void frmChLunaAn::Form_Load() {
    FillLunaCombo();
    const int row = cboLuna->findData(int(LunaSetata));
    cboLuna->setCurrentIndex(row);
    if (row < 0) cboLuna->setEditText(QString());
    txtAn->setText(QString::number(AnSetat));
    SetChLunaAnTooltips();
    SetAnMaxLength();
    LoadCalendarPicture();
}

void frmChLunaAn::FillLunaCombo() {
    cboLuna->clear();
    for (int i = 1; i <= 12; ++i) cboLuna->addItem(NumeLuni.value(i - 1), i);
}

void frmChLunaAn::SetChLunaAnTooltips() {
    cmdOK->setToolTip(QStringLiteral("Setare luna si an"));
    cmdCancel->setToolTip(QStringLiteral("Renuntare"));
}

void frmChLunaAn::SetAnMaxLength() { ui::acceptOnly(txtAn, QStringLiteral("0123456789"), 4); }

void frmChLunaAn::LoadCalendarPicture() {
    const QString file = appenv::inProgramFolder(QStringLiteral("img/calendar.gif"));
    // Anything there but a picture in a regular file is taken as missing; a named pipe is never opened.
    const QImage image = ui::picture(file);
    if (!image.isNull()) imgInfo->setPixmap(QPixmap::fromImage(image));
}

void frmChLunaAn::cmdOK_Click() {
    // A month counts as chosen only when the edit part names one of the rows.
    const int row = ui::shownRow(cboLuna);
    if (row < 0) {
        ui::MsgBox(QStringLiteral("Luna incorecta!"), ui::OKOnly);
        cboLuna->setFocus();
        return;
    }
    const double an = Val(txtAn->text());
    if (an < 2015 || an > 2500) {
        ui::MsgBox(QStringLiteral("An incorect!"), ui::OKOnly);
        txtAn->setFocus();
        return;
    }
    // Each variable takes its value once its key is stored; a key not stored is told to the
    // clerk and the dialog stays open.
    if (!StoreSetting("Setari", "LunaSetata", QString::number(cboLuna->itemData(row).toInt()))) return;
    if (!StoreSetting("Setari", "AnSetat", QString::number(int(an)))) return;
    accept();
}

void frmChLunaAn::cmdCancel_Click() { reject(); }
