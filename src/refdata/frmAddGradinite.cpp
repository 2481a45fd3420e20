#include "refdata/frmAddGradinite.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

frmAddGradinite::frmAddGradinite(IRegisterCaller* caller, QWidget* parent)
    : RegisterEditDialog(caller, parent, QStringLiteral("frmAddGradinite"),
                         {QStringLiteral("Scoli"), QStringLiteral("ScoalaID"),
                          {QStringLiteral("Denumire"), QStringLiteral("Adresa")}}) {
    for (int i = 0; i < 2; ++i) {
        lblLabel[i] = label(i);
        txtText[i] = field(i);
    }
    lblLabel[1]->setText(QStringLiteral("Adresa"));

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(lblLabel[1]);
    addressRow->addWidget(txtText[1], 1);
    finish(addressRow);
}

void frmAddGradinite::Form_Load() {
    lblLabel[0]->setText(QStringLiteral("Nume Gradinita"));
    loadRow(QStringLiteral("Adauga Gradinita"), QStringLiteral("Modificare Gradinita"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea gradinitei poate fi de maxim 50 de caractere alfanumerice"));
    txtText[0]->setMaxLength(50);
    txtText[1]->setToolTip(QStringLiteral("Adresa poate fi de maxim 100 de caractere alfanumerice"));
    txtText[1]->setMaxLength(100);
}

bool frmAddGradinite::ValidateGradinita() {
    const QString name = txtText[0]->text().trimmed();
    if (name.isEmpty()) return refuse(QStringLiteral("Nu ati completat denumirea gradinitei"), txtText[0]);
    if (txtText[1]->text().trimmed().isEmpty()) return refuse(QStringLiteral("Nu ati completat adresa gradinitei"), txtText[1]);
    if (nameTaken(name)) return refuse(QStringLiteral("Aceasta gradinita exista deja"), txtText[0]);
    return true;
}

QString RefuzCheieGradinita(qint64 key) {
    // A key past 255 could never be chosen.
    if (key <= 255) return {};
    return QStringLiteral("Gradinita nu a fost salvata: programul poate tine cel mult 255 de gradinite.");
}

QString frmAddGradinite::keyRefusal(qint64 key) const { return RefuzCheieGradinita(key); }
