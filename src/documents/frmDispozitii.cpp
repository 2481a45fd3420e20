/*
 * Builds the layout of the dispositions dialog: a request-data frame on top, a tree list that
 * takes the spare height, and a strip of buttons at the bottom. Each button is made on the bottom
 * frame with its object name, caption and tooltip. No signal is connected here, so the buttons do
 * nothing until code outside this constructor connects them.
 */
#include "documents/frmDispozitii.h"

#include "ui/Widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmDispozitii::frmDispozitii(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDispozitii"));
    setWindowTitle(QStringLiteral("Dispozitii de modificare"));
    fraCerere = new QGroupBox(QStringLiteral("Datele cererii"), this);
    fraCerere->setObjectName(QStringLiteral("fraCerere"));
    fraCerere->setMinimumSize(ui::tw(9735), ui::tw(3225));
    lvw = new QTreeWidget(this);
    lvw->setObjectName(QStringLiteral("lvw"));
    lvw->setMinimumHeight(ui::tw(1905));
    auto* picJos = new QFrame(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    cmdAdd = ui::makeButton(picJos, QStringLiteral("cmdAdd"), QStringLiteral("&Adaugare"), QStringLiteral("ALT-A: Adaugare"));
    cmdEdit = ui::makeButton(picJos, QStringLiteral("cmdEdit"), QStringLiteral("&Modificare"), QStringLiteral("ALT-M: Modificare"));
    cmdDelete = ui::makeButton(picJos, QStringLiteral("cmdDelete"), QStringLiteral("&Stergere"), QStringLiteral("ALT-S: Stergere"));
    cmdPrint = ui::makeButton(picJos, QStringLiteral("cmdPrint"), QStringLiteral("Ti&parire"), QStringLiteral("ALT-P: Tiparire"));
    cmdClose = ui::makeButton(picJos, QStringLiteral("cmdClose"), QStringLiteral("&Iesire <Alt-I>"),
                              QStringLiteral("ALT-I: Inchide fereastra"));
    auto* buttons = new QHBoxLayout(picJos);
    // The four command buttons sit on the left, and the stretch pushes the close button to the far
    // right.
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdPrint}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraCerere);
    all->addWidget(lvw, 1);
    all->addWidget(picJos);
    // The window starts at the given size, but never smaller than what its layout asks for.
    resize(QSize(ui::tw(9780), ui::tw(5835)).expandedTo(sizeHint()));
}
