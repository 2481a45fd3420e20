#include "refdata/frmAddLuna.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "refdata/StatePlata.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The number a field begins with. The clerk types the decimals after a comma as often as
// after a point, so either separates them.
QString leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[0-9]*(?:[.,][0-9]*)?"));
    return number.match(text).captured(0);
}

Currency salar(const QString& text) {
    Currency c;
    return Currency::parse(leadingNumber(text), c) == Currency::Parse::Ok ? c : Currency();
}

double ore(const QString& text) { return Val(leadingNumber(text).replace(QLatin1Char(','), QLatin1Char('.'))); }

}  // namespace

frmAddLuna::frmAddLuna(ILunaCaller* caller, QWidget* parent) : QDialog(parent), f(caller) {
    setObjectName(QStringLiteral("frmAddLuna"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    fraAddLuna = new QGroupBox(this);
    fraAddLuna->setObjectName(QStringLiteral("fraAddLuna"));
    const char* const captions[4] = {"Anul", "Luna", "Salar minim", "Nr. ore munca"};
    for (int i = 0; i < 4; ++i) {
        lblAddLuna[i] = new QLabel(QString::fromLatin1(captions[i]), fraAddLuna);
        lblAddLuna[i]->setObjectName(QStringLiteral("lblAddLuna(%1)").arg(i));
    }
    // Made in the order the focus moves through them.
    const auto field = [this](int i) {
        txtAddLuna[i] = new QLineEdit(fraAddLuna);
        txtAddLuna[i]->setObjectName(QStringLiteral("txtAddLuna(%1)").arg(i));
        // Also what is pasted: the year takes digits, the amounts digits, comma and point.
        if (i == 0) ui::acceptOnly(txtAddLuna[i], QStringLiteral("0123456789"), 4);
        else ui::acceptAmount(txtAddLuna[i], 7);
        return txtAddLuna[i];
    };
    field(0);
    cboLuna = new QComboBox(fraAddLuna);
    cboLuna->setObjectName(QStringLiteral("cboLuna"));
    field(1);
    field(2);

    auto* form = new QFormLayout(fraAddLuna);
    form->addRow(lblAddLuna[0], txtAddLuna[0]);
    form->addRow(lblAddLuna[1], cboLuna);
    form->addRow(lblAddLuna[2], txtAddLuna[1]);
    form->addRow(lblAddLuna[3], txtAddLuna[2]);
    for (int i = 0; i < 4; ++i) lblAddLuna[i]->setBuddy(form->itemAt(i, QFormLayout::FieldRole)->widget());

    picButtons = new QFrame(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setBackgroundRole(QPalette::Window);
    picButtons->setAutoFillBackground(true);
    cmdOK = ui::makeButton(picButtons, QStringLiteral("cmdOK"), QStringLiteral("&OK <Alt-O>"),
                           QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(picButtons);
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, picButtons);
    buttons->setContentsMargins(0, 0, 0, 0);

    auto* top = new QVBoxLayout(this);
    top->addWidget(fraAddLuna);
    top->addStretch();
    top->addWidget(picButtons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddLuna::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddLuna::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    Form_Load();
    // 3780 by 2940 twips.
    setFixedSize(252, 196);
}

void frmAddLuna::Form_Load() {
    f->ESTE_OK = false;
    mode_ = f->Add;
    FillLunaList();
    cboLuna->setCurrentIndex(-1);
    if (mode_ == 1) {
        setWindowTitle(QStringLiteral("Adaugare luna "));
    } else if (mode_ == 2) {
        setWindowTitle(QStringLiteral("Modificare luna "));
        QString an, salarMinim, numarOre;
        int luna = 0;
        const bool read = ui::guarded([&] {
            const db::Recordset& rs = f->RecLuni;
            if (!rs.isNull(QStringLiteral("An"))) an = QString::number(rs.integer(QStringLiteral("An")));
            luna = int(rs.integer(QStringLiteral("Luna")));
            if (!rs.isNull(QStringLiteral("SalarMinim"))) salarMinim = rs.currency(QStringLiteral("SalarMinim")).toString();
            if (!rs.isNull(QStringLiteral("NumarOre")))
                numarOre = QLocale::c().toString(rs.number(QStringLiteral("NumarOre")), 'f', QLocale::FloatingPointShortest);
        });
        // A row that could not be read is not written over.
        cmdOK->setEnabled(read);
        if (!read) return;
        txtAddLuna[0]->setText(an);
        cboLuna->setCurrentIndex(cboLuna->findData(luna));
        txtAddLuna[1]->setText(salarMinim);
        txtAddLuna[2]->setText(numarOre);
    } else {
        ui::MsgBox(QStringLiteral("Add transmis incorect!"), ui::OKOnly);
    }
}

void frmAddLuna::FillLunaList() {
    cboLuna->clear();
    for (int i = 1; i <= 12; ++i) cboLuna->addItem(NumeLuni.value(i - 1), i);
}

bool frmAddLuna::ValidateStatePlata() {
    const auto refuse = [](const QString& message, QWidget* field) {
        ui::MsgBox(message, ui::OKOnly);
        field->setFocus();
        return false;
    };
    if (Val(txtAddLuna[0]->text()) <= 2010)
        return refuse(QStringLiteral("Introduceti un an mai mare decat 2010!"), txtAddLuna[0]);
    if (cboLuna->currentIndex() < 0)
        return refuse(QStringLiteral("Selectati luna pe care doriti sa o adaugati!"), cboLuna);
    if (salar(txtAddLuna[1]->text()) == Currency())
        return refuse(QStringLiteral("Introduceti o valoare valida pentru salariul minim!"), txtAddLuna[1]);
    if (ore(txtAddLuna[2]->text()) == 0)
        return refuse(QStringLiteral("Introduceti numarul de ore de munca!"), txtAddLuna[2]);
    return true;
}

void frmAddLuna::cmdOK_Click() {
    if (!CheckCaleBD() || !ValidateStatePlata()) return;
    if (mode_ != 1 && mode_ != 2) {
        ui::MsgBox(QStringLiteral("Cod transmis incorect!"), ui::OKOnly);
        return;
    }
    QString refusal;
    if (!ui::guarded([&] { refusal = writeRow(); })) return;
    // Told once the write lock is given back, so no other workstation waits on the clerk.
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::OKOnly);
        return;
    }
    f->ESTE_OK = true;
    accept();
}

QString frmAddLuna::writeRow() {
    const int an = int(Val(txtAddLuna[0]->text()));
    const int luna = cboLuna->currentData().toInt();
    const QString numeLuna = NumeLuni.value(luna - 1);
    db::Recordset rs = f->RecLuni;
    const QString refusal = SalveazaLuna(*BazaDate, rs, mode_ == 1, an, luna, numeLuna, salar(txtAddLuna[1]->text()),
                                         ore(txtAddLuna[2]->text()));
    if (!refusal.isEmpty()) return refusal;
    f->RecLuni = std::move(rs);
    return QString();
}

void frmAddLuna::cmdCancel_Click() { reject(); }

void frmAddLuna::reject() {
    f->ESTE_OK = false;
    QDialog::reject();
}
