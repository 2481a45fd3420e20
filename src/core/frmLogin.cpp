#include "core/frmLogin.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Password.h"
#include "ui/FocusConvention.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = new QLabel(QStringLiteral("Introduceti parola:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* lbl = new QLabel(QStringLiteral("&Parola:"), this);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lbl->setBuddy(txtPassword);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Validare"));
    cmdCancel = ui::makeCancelButton(this);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(lbl, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, nullptr, ui::ButtonsAt::Right);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel, {.colourOnFocus = true, .selectAllOnFocus = true, .enterPressesOk = true});
}

void frmLogin::cmdOK_Click() {
    const QString typed = txtPassword->text();
    if (!PasswordMatches(typed, pass)) {
        ui::MsgBox(QStringLiteral("Parola gresita, mai incercati!"), ui::OKOnly, ui::NoIcon, QStringLiteral("Login"));
        txtPassword->setFocus();
        SendKeysToFocus(QStringLiteral("{Home}+{End}"), false);
        txtPassword->selectAll();
        return;
    }
    // A password kept in the clear is replaced by its hashed form as soon as it has been used;
    // when that cannot be stored the clerk is told, and the login still succeeds.
    if (!IsHashedPassword(pass)) StorePassword(typed);
    OK = true;
    accept();
}

void frmLogin::cmdCancel_Click() {
    OK = false;
    reject();
}
