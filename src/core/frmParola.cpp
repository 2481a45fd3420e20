/*
 * A password dialog with three masked boxes. OK and Reset each first require the old box to match
 * the current password held in `pass`. OK then stores a new password and Reset stores an empty
 * one. If the store fails the dialog stays open, and if it succeeds the dialog closes with accept.
 */
#include "core/frmParola.h"

#include "core/Globals.h"
#include "core/Password.h"
#include "ui/FocusConvention.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return e;
}
}  // namespace

frmParola::frmParola(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmParola"));
    setWindowTitle(QStringLiteral("Setare parola"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    // All three boxes share one setup: masked echo and an object name matching the member they
    // fill.
    txtPassOld = passwordBox(this, "txtPassOld");
    txtPassNew = passwordBox(this, "txtPassNew");
    txtPassRenew = passwordBox(this, "txtPassRenew");
    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdReset = ui::makeButton(this, QStringLiteral("cmdReset"), QStringLiteral("&Sterge parola"), QStringLiteral("ALT-S: Sterge parola"));
    cmdCancel = ui::makeCancelButton(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Parola veche:"), txtPassOld);
    form->addRow(QStringLiteral("Parola noua:"), txtPassNew);
    form->addRow(QStringLiteral("Rescriere parola noua:"), txtPassRenew);
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, nullptr, ui::ButtonsAt::Right);
    // Reset goes first in the button row, ahead of OK and Cancel.
    buttons->insertWidget(0, cmdReset);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);
    // The width is at least 380 while the height follows the layout. The size is fixed, so the
    // dialog cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    connect(cmdOK, &QPushButton::clicked, this, &frmParola::cmdOK_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmParola::cmdReset_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmParola::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);
}

void frmParola::cmdOK_Click() {
    // The old password is compared exactly as typed. The new one is trimmed before it is checked
    // and stored: typing " abc " stores "abc".
    if (!PasswordMatches(txtPassOld->text(), pass)) {
        ui::MsgBox(QStringLiteral("Parola veche este incorecta!"));
        return;
    }
    const QString fresh = txtPassNew->text().trimmed();
    if (fresh.isEmpty()) {
        ui::MsgBox(QStringLiteral("Parola noua inexistenta!"));
        return;
    }
    // The retyped copy is trimmed as well, so "abc" and "abc " count as the same.
    if (fresh != txtPassRenew->text().trimmed()) {
        ui::MsgBox(QStringLiteral("Parola noua trebuie sa fie la fel in cele doua casute de text!"));
        return;
    }
    if (!StorePassword(fresh)) return;  // the clerk was told; the old password stays
    accept();
}

void frmParola::cmdReset_Click() {
    if (!PasswordMatches(txtPassOld->text(), pass)) {
        ui::MsgBox(QStringLiteral(
            "Parola veche este incorecta! Pentru a putea sterge parola trebuie sa o scrieti pe ce veche mai intai"));
        return;
    }
    // Storing an empty string removes the password. On failure the dialog stays open, as it does
    // for OK.
    if (!StorePassword(QString())) return;
    accept();
}

// Nothing is stored on Cancel.
void frmParola::cmdCancel_Click() { reject(); }
