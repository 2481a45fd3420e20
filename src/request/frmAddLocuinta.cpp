#include "request/frmAddLocuinta.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Widgets.h"
#include "refdata/Liste.h"
#include "request/CerereEditata.h"
#include "request/DateOptional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const char* const kKinds[7] = {"Casa cu curte",          "Casa fara curte",        "Apartament la bloc",
                               "Locuinta sociala",       "Locuinta de serviciu",   "Locuinta de necesitate",
                               "Institutionalizat/Nu are locuinta"};
// By list index: its DateGen Tip and its label.
constexpr int kTip[5] = {32, 5, 26, 29, 6};
const char* const kListLabels[5] = {"Mod Dobandire", "Regim juridic", "Locuieste", "Tip Locuinta", "Tip Incalzire"};
// The lists top to bottom.
constexpr int kListOrder[5] = {2, 1, 0, 3, 4};

void setListValue(QComboBox* cbo, uint8_t value) {
    const int i = value == 0 ? -1 : cbo->findData(int(value));
    cbo->setCurrentIndex(i);
    if (i < 0) cbo->setEditText(QString());
}

// The code of the row whose text the list shows; 0 for a blank or a text that is no row.
uint8_t listValue(const QComboBox* cbo) {
    const int i = ui::shownRow(cbo);
    return i < 0 ? 0 : uint8_t(cbo->itemData(i).toInt());
}

}  // namespace

frmAddLocuinta::frmAddLocuinta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddLocuinta"));
    setWindowTitle(QStringLiteral("Adaugare date locuinta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    // Created in the order the focus moves through them.
    auto* kinds = new QVBoxLayout;
    for (int i = 0; i < 7; ++i) {
        chkLocuinta[i] = new QCheckBox(QString::fromLatin1(kKinds[i]), this);
        chkLocuinta[i]->setObjectName(QStringLiteral("chkLocuinta(%1)").arg(i));
        chkLocuinta[i]->installEventFilter(this);
        kinds->addWidget(chkLocuinta[i]);
    }
    kinds->addStretch();

    auto* lists = new QGridLayout;
    int row = 0;
    for (int i : kListOrder) {
        lblLocuinta[i] = new QLabel(QString::fromLatin1(kListLabels[i]), this);
        lblLocuinta[i]->setObjectName(QStringLiteral("lblLocuinta(%1)").arg(i));
        cboLocuinta[i] = new QComboBox(this);
        cboLocuinta[i]->setObjectName(QStringLiteral("cboLocuinta(%1)").arg(i));
        cboLocuinta[i]->setEditable(true);
        cboLocuinta[i]->setInsertPolicy(QComboBox::NoInsert);
        lblLocuinta[i]->setBuddy(cboLocuinta[i]);
        lists->addWidget(lblLocuinta[i], row, 0);
        lists->addWidget(cboLocuinta[i], row, 1);
        ++row;
    }
    lblNrCamere = new QLabel(QStringLiteral("Nr. Camere"), this);
    lblNrCamere->setObjectName(QStringLiteral("lblNrCamere"));
    txtNrCamere = new QLineEdit(this);
    txtNrCamere->setObjectName(QStringLiteral("txtNrCamere"));
    txtNrCamere->setFixedWidth(40);
    // Digits and the point only, also through the clipboard.
    ui::acceptOnly(txtNrCamere, QStringLiteral("0123456789."), 2);
    lists->addWidget(lblNrCamere, row, 0);
    lists->addWidget(txtNrCamere, row, 1, Qt::AlignLeft);
    lists->setRowStretch(row + 1, 1);

    chkPolita[0] = new QCheckBox(QStringLiteral("Are incheiata polita de asigurare"), this);
    chkPolita[0]->setObjectName(QStringLiteral("chkPolita(0)"));

    fraPolita = new QGroupBox(QStringLiteral("Date despre polita de asigurare a locuintei"), this);
    fraPolita->setObjectName(QStringLiteral("fraPolita"));
    const char* const textLabels[2] = {"De la societatea", "Nr polita"};
    const int textLengths[2] = {50, 15};
    const char* const dateLabels[2] = {"Valabila de la data", "pana la data"};
    auto* policy = new QGridLayout(fraPolita);
    for (int i = 0; i < 2; ++i) {
        txtLocuinta[i] = new QLineEdit(fraPolita);
        txtLocuinta[i]->setObjectName(QStringLiteral("txtLocuinta(%1)").arg(i));
        txtLocuinta[i]->setMaxLength(textLengths[i]);
        auto* label = new QLabel(QString::fromLatin1(textLabels[i]), fraPolita);
        label->setBuddy(txtLocuinta[i]);
        policy->addWidget(label, 0, 2 * i);
        policy->addWidget(txtLocuinta[i], 0, 2 * i + 1);
    }
    for (int i = 0; i < 2; ++i) {
        dtpData[i] = new DateOptional(fraPolita);
        dtpData[i]->setObjectName(QStringLiteral("dtpData(%1)").arg(i));
        auto* label = new QLabel(QString::fromLatin1(dateLabels[i]), fraPolita);
        label->setBuddy(dtpData[i]);
        policy->addWidget(label, 1, 2 * i);
        policy->addWidget(dtpData[i], 1, 2 * i + 1, Qt::AlignLeft);
    }
    chkPolita[1] = new QCheckBox(QStringLiteral("Polita acopera riscurile obligatorii"), fraPolita);
    chkPolita[1]->setObjectName(QStringLiteral("chkPolita(1)"));
    policy->addWidget(chkPolita[1], 2, 0, 1, 4);
    policy->setColumnStretch(1, 3);
    policy->setColumnStretch(3, 1);
    // The hidden frame keeps its place, so nothing moves when the box is ticked.
    QSizePolicy keep = fraPolita->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    fraPolita->setSizePolicy(keep);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(this);

    auto* upper = new QHBoxLayout;
    upper->addLayout(kinds);
    upper->addSpacing(16);
    upper->addLayout(lists, 1);
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(upper);
    top->addSpacing(6);
    top->addWidget(chkPolita[0]);
    top->addWidget(fraPolita);
    top->addStretch();
    top->addLayout(buttons);

    connect(chkPolita[0], &QCheckBox::toggled, fraPolita, &QGroupBox::setVisible);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddLocuinta::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddLocuinta::cmdCancel_Click);

    auto* convention = new ui::FocusConvention(this, cmdOK, cmdCancel);
    // The date pickers take no focus colour and Enter does not leave them.
    for (DateOptional* d : dtpData) d->removeEventFilter(convention);

    fraPolita->setVisible(false);
    Form_Load();

    // Every list as wide as its longest row, so no row shows cut off.
    int listWidth = 260;
    for (QComboBox* cbo : cboLocuinta)
        for (int k = 0; k < cbo->count(); ++k)
            listWidth = std::max(listWidth, cbo->fontMetrics().horizontalAdvance(cbo->itemText(k)) + 48);
    for (QComboBox* cbo : cboLocuinta) cbo->setMinimumWidth(listWidth);
    setFixedSize(sizeHint());
}

void frmAddLocuinta::Form_Load() {
    // What could not be shown must not be stored: without the lists only Renunt is left.
    cmdOK->setEnabled(LoadLocuintaCombos());
    ShowLocuinta();
}

bool frmAddLocuinta::LoadLocuintaCombos() {
    std::array<RanduriLista, 5> read;
    // Every list is read before one changes, so a failure leaves them all as they were.
    const bool ok = ui::guarded([&] {
        for (int i = 0; i < 5; ++i) read[i] = ListaDateGen(*BazaDate, kTip[i]);
    });
    if (!ok) return false;
    for (int i = 0; i < 5; ++i) {
        QComboBox* cbo = cboLocuinta[i];
        cbo->clear();
        for (const auto& [id, text] : read[i]) cbo->addItem(text, id);
        setListValue(cbo, 0);
    }
    return true;
}

void frmAddLocuinta::ShowLocuinta() {
    const CerereEditata& c = Definitii;
    const DateLocuintaRecord& d = c.DateLocuintaCerere;
    for (int i = 0; i < 7; ++i) chkLocuinta[i]->setChecked(c.LocuinteCerere[size_t(i)].Bifat);
    if (d.NrCamere != 0) txtNrCamere->setText(QString::number(d.NrCamere));
    const uint8_t values[5] = {d.TipDobandire, d.RegimJuridLoc, d.GospodLoc, d.TipLocuinta, d.TipIncalzire};
    for (int i = 0; i < 5; ++i)
        if (values[i] != 0) setListValue(cboLocuinta[i], values[i]);
    chkPolita[0]->setChecked(d.Polita);
    if (!d.SocietatePolita.trimmed().isEmpty()) txtLocuinta[0]->setText(d.SocietatePolita);
    if (!d.NrPolita.trimmed().isEmpty()) txtLocuinta[1]->setText(d.NrPolita);
    // A date the request does not have leaves its picker blank.
    dtpData[0]->setValue(d.DataStartPolita);
    dtpData[1]->setValue(d.DataStopPolita);
    chkPolita[1]->setChecked(d.AcoperaRiscuri);
}

void frmAddLocuinta::cmdOK_Click() {
    CerereEditata& c = Definitii;
    for (int i = 0; i < 7; ++i) {
        c.LocuinteCerere[size_t(i)].Cod = i + 1;
        c.LocuinteCerere[size_t(i)].Bifat = chkLocuinta[i]->isChecked();
    }
    DateLocuintaRecord& d = c.DateLocuintaCerere;
    d.NrCamere = uint8_t(ValInRange(txtNrCamere->text(), 0, 255));
    d.GospodLoc = listValue(cboLocuinta[2]);
    d.RegimJuridLoc = listValue(cboLocuinta[1]);
    d.TipDobandire = listValue(cboLocuinta[0]);
    d.TipLocuinta = listValue(cboLocuinta[3]);
    d.TipIncalzire = listValue(cboLocuinta[4]);
    d.Polita = chkPolita[0]->isChecked();
    // Kept whether or not the policy box is ticked.
    d.SocietatePolita = txtLocuinta[0]->text().trimmed();
    d.NrPolita = txtLocuinta[1]->text().trimmed();
    d.DataStartPolita = dtpData[0]->value();
    d.DataStopPolita = dtpData[1]->value();
    d.AcoperaRiscuri = chkPolita[1]->isChecked();
    accept();
}

void frmAddLocuinta::cmdCancel_Click() { reject(); }

bool frmAddLocuinta::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a housing kind moves to the next field, as in the other fields.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
