#include "refdata/frmAddGradinite.h"

#include "core/Globals.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/FocusConvention.h"
#include "ui/Widgets.h"
#include "refdata/RefDataLinks.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAddGradinite::frmAddGradinite(IRegisterCaller* caller, QWidget* parent) : QDialog(parent), f(caller) {
    setObjectName(QStringLiteral("frmAddGradinite"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    const QFont fieldFont = ui::formFont(9.75, true);
    const QFont labelFont = ui::formFont(8.25, true);
    for (int i = 0; i < 2; ++i) {
        lblLabel[i] = new QLabel(this);
        lblLabel[i]->setObjectName(QStringLiteral("lblLabel(%1)").arg(i));
        lblLabel[i]->setFont(labelFont);
        txtText[i] = new QLineEdit(this);
        txtText[i]->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        txtText[i]->setFont(fieldFont);
    }
    lblLabel[1]->setText(QStringLiteral("Adresa"));

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdOK->setDefault(true);
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(lblLabel[1]);
    addressRow->addWidget(txtText[1], 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(lblLabel[0]);
    top->addWidget(txtText[0]);
    top->addLayout(addressRow);
    top->addStretch();
    top->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddGradinite::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddGradinite::cmdCancel_Click);

    // No focus colour, no selection; Enter presses OK and Esc Renunt.
    new ui::FocusConvention(this, cmdOK, cmdCancel, {.colourOnFocus = false, .selectAllOnFocus = false, .enterPressesOk = true});
    Form_Load();
    setFixedSize(370, 170);
}

void frmAddGradinite::Form_Load() {
    f->ESTE_OK = false;
    mode_ = f->Adaug;
    lblLabel[0]->setText(QStringLiteral("Nume Gradinita"));
    if (mode_ == 1) {
        setWindowTitle(QStringLiteral("Adauga Gradinita"));
    } else {
        setWindowTitle(QStringLiteral("Modificare Gradinita"));
        ui::guarded([this] {
            const qint64 key = f->Rec.integer(QStringLiteral("ScoalaID"));
            const QString name = f->Rec.text(QStringLiteral("Denumire"));
            const QString address = f->Rec.text(QStringLiteral("Adresa"));
            editedKey_ = key;
            txtText[0]->setText(name);
            txtText[1]->setText(address);
        });
        // A long stored text shows from its beginning.
        for (QLineEdit* t : txtText) t->setCursorPosition(0);
    }
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a salva datele"));
    cmdCancel->setToolTip(QStringLiteral("Clic aici pentru a renunta"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea gradinitei poate fi de maxim 50 de caractere alfanumerice"));
    txtText[0]->setMaxLength(50);
    txtText[1]->setToolTip(QStringLiteral("Adresa poate fi de maxim 100 de caractere alfanumerice"));
    txtText[1]->setMaxLength(100);
}

bool frmAddGradinite::ValidateGradinita() {
    const QString name = txtText[0]->text().trimmed();
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Nu ati completat denumirea gradinitei"), ui::OKOnly);
        txtText[0]->setFocus();
        return false;
    }
    if (txtText[1]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Nu ati completat adresa gradinitei"), ui::OKOnly);
        txtText[1]->setFocus();
        return false;
    }
    // Equality, so the name is never read as a pattern; case-blind for Romanian letters too.
    const QVariant other =
        mode_ == 1
            ? BazaDate->scalar(QStringLiteral("SELECT ScoalaID FROM Scoli WHERE Denumire = ? COLLATE NOCASE_RO"), {name})
            : BazaDate->scalar(
                  QStringLiteral("SELECT ScoalaID FROM Scoli WHERE Denumire = ? COLLATE NOCASE_RO AND ScoalaID <> ?"),
                  {name, editedKey_});
    if (other.isValid() && !other.isNull()) {
        ui::MsgBox(QStringLiteral("Aceasta gradinita exista deja"), ui::OKOnly);
        txtText[0]->setFocus();
        return false;
    }
    return true;
}

void frmAddGradinite::cmdOK_Click() {
    bool valid = false;
    if (!ui::guarded([&] { valid = ValidateGradinita(); }) || !valid) return;
    bool written = false;
    if (!ui::guarded([&] { written = writeRow(); })) {
        ui::guarded([this] { f->RereadRec(editedKey_); });
        return;
    }
    if (!written) return;
    // Only a written row counts as saved.
    f->ESTE_OK = true;
    accept();
}

bool frmAddGradinite::writeRow() {
    db::Recordset& rs = f->Rec;
    db::Transaction tr(*BazaDate);
    if (mode_ == 1) {
        const qint64 key = BazaDate->nextKey(QStringLiteral("Scoli"), QStringLiteral("ScoalaID"));
        // A child's kindergarten is kept in one byte: a key past 255 could never be chosen.
        if (key > 255) {
            ui::MsgBox(QStringLiteral("Gradinita nu a fost salvata: programul poate tine cel mult 255 de gradinite."));
            return false;
        }
        rs.AddNew();
        rs.setValue(QStringLiteral("ScoalaID"), key);
    } else {
        rs.Edit();
    }
    rs.setValue(QStringLiteral("Denumire"), txtText[0]->text().trimmed());
    rs.setValue(QStringLiteral("Adresa"), txtText[1]->text().trimmed());
    rs.Update();
    tr.commit();
    return true;
}

void frmAddGradinite::cmdCancel_Click() { reject(); }

void frmAddGradinite::reject() {
    f->ESTE_OK = false;
    QDialog::reject();
}
