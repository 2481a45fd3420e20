#include "refdata/frmAdSate.h"

#include "core/Globals.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/FocusConvention.h"
#include "ui/Widgets.h"
#include "refdata/RefDataLinks.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAdSate::frmAdSate(IRegisterCaller* caller, QWidget* parent) : QDialog(parent), f(caller) {
    setObjectName(QStringLiteral("frmAdSate"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    const QFont fieldFont = ui::formFont(9.75, true);
    const QFont labelFont = ui::formFont(8.25, true);
    for (int i = 0; i < 3; ++i) {
        lblLabel[i] = new QLabel(this);
        lblLabel[i]->setObjectName(QStringLiteral("lblLabel(%1)").arg(i));
        lblLabel[i]->setFont(labelFont);
        txtText[i] = new QLineEdit(this);
        txtText[i]->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        txtText[i]->setFont(fieldFont);
    }
    lblLabel[1]->setText(QStringLiteral("Oficiul Postal"));
    lblLabel[2]->setText(QStringLiteral("Cod Postal"));

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdOK->setDefault(true);
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));

    auto* rows = new QGridLayout;
    for (int i = 1; i < 3; ++i) {
        rows->addWidget(lblLabel[i], i - 1, 0);
        rows->addWidget(txtText[i], i - 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(lblLabel[0]);
    top->addWidget(txtText[0]);
    top->addLayout(rows);
    top->addStretch();
    top->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAdSate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdSate::cmdCancel_Click);

    // No focus colour, no selection; Enter presses OK and Esc Renunt.
    new ui::FocusConvention(this, cmdOK, cmdCancel, {.colourOnFocus = false, .selectAllOnFocus = false, .enterPressesOk = true});
    Form_Load();
    setFixedSize(370, 170);
}

void frmAdSate::Form_Load() {
    f->ESTE_OK = false;
    mode_ = f->Adaug;
    lblLabel[0]->setText(QStringLiteral("Nume strada / sat"));
    if (mode_ == 1) {
        setWindowTitle(QStringLiteral("Adaugare strada / sat"));
    } else {
        setWindowTitle(QStringLiteral("Modificare strada / sat"));
        ui::guarded([this] {
            const qint64 key = f->Rec.integer(QStringLiteral("StradaID"));
            const QString name = f->Rec.text(QStringLiteral("Denumire"));
            const QString office = f->Rec.text(QStringLiteral("OfPostal"));
            const QString code = f->Rec.text(QStringLiteral("CodPostal"));
            editedKey_ = key;
            txtText[0]->setText(name);
            txtText[1]->setText(office);
            txtText[2]->setText(code);
        });
        // A long stored text shows from its beginning.
        for (QLineEdit* t : txtText) t->setCursorPosition(0);
    }
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a salva datele"));
    cmdCancel->setToolTip(QStringLiteral("Clic aici pentru a renunta"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea strazii / satului poate fi de maxim 50 de caractere alfanumerice"));
    txtText[0]->setMaxLength(50);
}

bool frmAdSate::ValidateStrada() {
    const QString name = txtText[0]->text().trimmed();
    QString refusal;
    if (name.isEmpty()) {
        refusal = QStringLiteral("Nu ati completat denumirea strazii / satului");
    } else {
        // Equality, so the name is never read as a pattern; case-blind for Romanian letters too.
        const QVariant other =
            mode_ == 1
                ? BazaDate->scalar(QStringLiteral("SELECT StradaID FROM Strazi WHERE Denumire = ? COLLATE NOCASE_RO"),
                                   {name})
                : BazaDate->scalar(
                      QStringLiteral("SELECT StradaID FROM Strazi WHERE Denumire = ? COLLATE NOCASE_RO AND StradaID <> ?"),
                      {name, editedKey_});
        if (other.isValid() && !other.isNull()) refusal = QStringLiteral("Aceasta strada / sat exista deja");
    }
    if (refusal.isEmpty()) return true;
    ui::MsgBox(refusal, ui::OKOnly);
    txtText[0]->setFocus();
    return false;
}

void frmAdSate::cmdOK_Click() {
    bool valid = false;
    if (!ui::guarded([&] { valid = ValidateStrada(); }) || !valid) return;
    if (!ui::guarded([this] { writeRow(); })) {
        ui::guarded([this] { f->RereadRec(editedKey_); });
        return;
    }
    // Only a written row counts as saved.
    f->ESTE_OK = true;
    accept();
}

void frmAdSate::writeRow() {
    db::Recordset& rs = f->Rec;
    db::Transaction tr(*BazaDate);
    if (mode_ == 1) {
        const qint64 key = BazaDate->nextKey(QStringLiteral("Strazi"), QStringLiteral("StradaID"));
        rs.AddNew();
        rs.setValue(QStringLiteral("StradaID"), key);
    } else {
        rs.Edit();
    }
    rs.setValue(QStringLiteral("Denumire"), txtText[0]->text().trimmed());
    rs.setValue(QStringLiteral("OfPostal"), txtText[1]->text().trimmed());
    rs.setValue(QStringLiteral("CodPostal"), txtText[2]->text().trimmed());
    rs.Update();
    tr.commit();
}

void frmAdSate::cmdCancel_Click() { reject(); }

void frmAdSate::reject() {
    f->ESTE_OK = false;
    QDialog::reject();
}
