#include "refdata/frmAdSate.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

frmAdSate::frmAdSate(IRegisterCaller* caller, QWidget* parent)
    : RegisterEditDialog(caller, parent, QStringLiteral("frmAdSate"),
                         {QStringLiteral("Strazi"), QStringLiteral("StradaID"),
                          {QStringLiteral("Denumire"), QStringLiteral("OfPostal"), QStringLiteral("CodPostal")}}) {
    for (int i = 0; i < 3; ++i) {
        lblLabel[i] = label(i);
        txtText[i] = field(i);
    }
    lblLabel[1]->setText(QStringLiteral("Oficiul Postal"));
    lblLabel[2]->setText(QStringLiteral("Cod Postal"));

    auto* rows = new QGridLayout;
    for (int i = 1; i < 3; ++i) {
        rows->addWidget(lblLabel[i], i - 1, 0);
        rows->addWidget(txtText[i], i - 1, 1);
    }
    finish(rows);
}

void frmAdSate::Form_Load() {
    lblLabel[0]->setText(QStringLiteral("Nume strada / sat"));
    loadRow(QStringLiteral("Adaugare strada / sat"), QStringLiteral("Modificare strada / sat"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea strazii / satului poate fi de maxim 50 de caractere alfanumerice"));
    txtText[0]->setMaxLength(50);
}

bool frmAdSate::ValidateStrada() {
    const QString name = txtText[0]->text().trimmed();
    if (name.isEmpty()) return refuse(QStringLiteral("Nu ati completat denumirea strazii / satului"), txtText[0]);
    if (nameTaken(name)) return refuse(QStringLiteral("Aceasta strada / sat exista deja"), txtText[0]);
    return true;
}
