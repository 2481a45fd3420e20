#include "members/frmAddAct.h"

#include "core/Globals.h"
#include "ui/FocusConvention.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "request/DateOptional.h"
#include "refdata/Liste.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

frmAddAct::frmAddAct(ActCaller caller, QWidget* parent) : QDialog(parent), f(std::move(caller)) {
    setObjectName(QStringLiteral("frmAddAct"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK <Alt-O>"));
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));
    connect(cmdOK, &QPushButton::clicked, this, &frmAddAct::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddAct::cmdCancel_Click);

    // Made before the fields, so that it watches only the two boxes given to it: the dates keep
    // their own look. The kind box selects nothing on focus, the number box its whole text.
    auto* lista = new ui::FocusConvention(this, cmdOK, cmdCancel, {true, false, false});
    auto* text = new ui::FocusConvention(this, cmdOK, cmdCancel);

    cboTipAct = new QComboBox(this);
    cboTipAct->setObjectName(QStringLiteral("cboTipAct"));
    cboTipAct->setEditable(true);
    cboTipAct->setInsertPolicy(QComboBox::NoInsert);
    cboTipAct->setMinimumContentsLength(30);
    lista->watch(cboTipAct);

    txtNrAct = new QLineEdit(this);
    txtNrAct->setObjectName(QStringLiteral("txtNrAct"));
    text->watch(txtNrAct);

    for (int i = 0; i < int(dtpData.size()); ++i) {
        auto* d = new DateOptional(this);
        d->setObjectName(QStringLiteral("dtpData(%1)").arg(i));
        d->setValue(QDate(2015, 1, 1));
        dtpData[size_t(i)] = d;
    }

    const QString texte[5] = {QStringLiteral("Tip Adeverinta:"), QStringLiteral("Nr. Adeverinta:"),
                              QStringLiteral("Data Adeverinta:"), QStringLiteral("Data Depunerii:"),
                              QStringLiteral("Data Expirarii:")};
    QWidget* campuri[5] = {cboTipAct, txtNrAct, dtpData[0], dtpData[1], dtpData[2]};
    auto* grila = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        lblLabels[size_t(i)] = new QLabel(texte[i], this);
        lblLabels[size_t(i)]->setObjectName(QStringLiteral("lblLabels(%1)").arg(i));
        lblLabels[size_t(i)]->setBuddy(campuri[i]);
        grila->addWidget(lblLabels[size_t(i)], i, 0);
        grila->addWidget(campuri[i], i, 1, i == 0 ? Qt::Alignment() : Qt::AlignLeft);
    }

    auto* butoane = ui::okCancelRow(cmdOK, cmdCancel);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grila);
    top->addLayout(butoane);
    top->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* ordine[] = {cboTipAct, txtNrAct, dtpData[0], dtpData[1], dtpData[2], cmdOK, cmdCancel};
    for (size_t i = 1; i < std::size(ordine); ++i) QWidget::setTabOrder(ordine[i - 1], ordine[i]);

    Form_Load();
}

void frmAddAct::Form_Load() {
    mod_ = f.Adaug;
    LoadTipAdeverintaList();
    if (mod_ == 1) setWindowTitle(QStringLiteral("Adaugare act"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a salva datele"));
    cmdCancel->setToolTip(QStringLiteral("Clic aici pentru a renunta"));
}

void frmAddAct::LoadTipAdeverintaList() {
    // Read first: a failed read leaves the box as it was.
    const RanduriLista tipuri = ListaDateGen(*BazaDate, 30);
    cboTipAct->clear();
    for (const auto& [key, continut] : tipuri) cboTipAct->addItem(continut, key);
    cboTipAct->setCurrentIndex(-1);
}

int frmAddAct::tipAles() const {
    return ui::shownRow(cboTipAct);
}

bool frmAddAct::ValidateAdeverinta() {
    if (tipAles() < 0) {
        ui::MsgBox(QStringLiteral("Statut incorect. Selectati din lista un tip de adeverinta corect"));
        cboTipAct->setFocus();
        return false;
    }
    if (txtNrAct->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Nu ati completat numarul adeverintei"));
        txtNrAct->setFocus();
        return false;
    }
    return true;
}

void frmAddAct::AddAdeverintaRow() {
    const int i = tipAles();
    AdeverintaRecord act;
    act.TipAdeverinta = uint8_t(cboTipAct->itemData(i).toInt());
    act.NrAdev = txtNrAct->text();  // as typed, blanks and all
    act.DataAdeverinta = dtpData[0]->value();
    act.DataDepunerii = dtpData[1]->value();
    act.DataExpAdev = dtpData[2]->value();
    f.AddItem(cboTipAct->itemText(i), act);
}

void frmAddAct::cmdOK_Click() {
    if (!ValidateAdeverinta()) return;
    if (mod_ == 1) AddAdeverintaRow();
    f.ESTE_OK = true;
    accept();
}

void frmAddAct::cmdCancel_Click() { reject(); }

void frmAddAct::reject() {
    f.ESTE_OK = false;
    QDialog::reject();
}
