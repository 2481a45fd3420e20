#include "members/frmAddMembrii2.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "members/Persoane.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "refdata/RefDataLinks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Box { boxNume, boxPrenume, boxCNP, boxSerie, boxNr, boxEliberat };

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

frmAddMembrii2::frmAddMembrii2(IRegisterCaller* caller, QWidget* parent) : QDialog(parent), f(caller) {
    setObjectName(QStringLiteral("frmAddMembrii2"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Adaugare date persoana"));

    fraMembru = new QGroupBox(QStringLiteral("Date referitoare la membrii familiei"), this);
    fraMembru->setObjectName(QStringLiteral("fraMembru"));
    const QString labels[6] = {QStringLiteral("Nume:"),  QStringLiteral("Prenume:"), QStringLiteral("CNP:"),
                               QStringLiteral("Seria:"), QStringLiteral("Nr:"),      QStringLiteral("Eliberat de :")};
    const int widths[6] = {3000, 4200, 2400, 900, 1800, 4200};
    auto* grid = new QGridLayout(fraMembru);
    for (int i = 0; i < 6; ++i) {
        lblMembru[i] = new QLabel(labels[i], fraMembru);
        lblMembru[i]->setObjectName(QStringLiteral("lblMembru(%1)").arg(i));
        txtMembru[i] = new QLineEdit(fraMembru);
        txtMembru[i]->setObjectName(QStringLiteral("txtMembru(%1)").arg(i));
        txtMembru[i]->setFixedWidth(ui::tw(widths[i]));
        lblMembru[i]->setBuddy(txtMembru[i]);
        grid->addWidget(lblMembru[i], i, 0);
        grid->addWidget(txtMembru[i], i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);

    const QString hints[3] = {
        QStringLiteral("Utilizati tasta ENTER sau TAB pentru a trece dintr-un camp in altul!"),
        QStringLiteral("Pentru a renunta puteti folosi si tasta ESC sau combinatia de taste: Alt-R"),
        QStringLiteral("Pentru a salva puteti folosi si combinatia de taste: Alt-S")};
    for (int i = 0; i < 3; ++i) {
        lblHint[i] = new QLabel(hints[i], this);
        lblHint[i]->setObjectName(QStringLiteral("lblHint(%1)").arg(i));
    }

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    cmdOK = ui::makeButton(picJos, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"),
                           QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(picJos);
    ui::okCancelRow(cmdOK, cmdCancel, picJos);

    auto* top = new QVBoxLayout(this);
    top->addWidget(fraMembru);
    for (QLabel* h : lblHint) top->addWidget(h);
    top->addWidget(picJos);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddMembrii2::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddMembrii2::cmdCancel_Click);

    // The convention's filter, installed last, sees each event first: the box is coloured back
    // before leaving it can return the focus to it. Colour and whole text selected on focus,
    // Enter to the next box, Alt-O, Esc and Alt-R.
    for (QLineEdit* t : txtMembru) t->installEventFilter(this);
    new ui::FocusConvention(this, cmdOK, cmdCancel);
    Form_Load();
}

void frmAddMembrii2::Form_Load() {
    f->ESTE_OK = false;
    mode_ = f->Adaug;
    SetPersoanaMaxLengths();
    if (mode_ == 2) {
        ui::guarded([this] { LoadPersoana(); });
        setWindowTitle(QStringLiteral("Modificare date persoana"));
    }
}

void frmAddMembrii2::SetPersoanaMaxLengths() {
    const auto& fields = persoane::fields();
    for (int i = 0; i < 6; ++i)
        if (fields[size_t(i)].maxLength > 0) txtMembru[i]->setMaxLength(fields[size_t(i)].maxLength);
}

void frmAddMembrii2::LoadPersoana() {
    const db::Recordset& rs = f->Rec;
    const qint64 key = rs.integer(QStringLiteral("MembruID"));
    QString texts[6];
    for (int i = 0; i < 6; ++i) texts[i] = rs.text(QString::fromLatin1(persoane::fields()[size_t(i)].column));
    editedKey_ = key;
    for (int i = 0; i < 6; ++i) {
        txtMembru[i]->setText(texts[i]);
        txtMembru[i]->setCursorPosition(0);
        aratat_[i] = txtMembru[i]->text();
    }
}

bool frmAddMembrii2::typedIn(int index) const { return txtMembru[index]->text() != aratat_[index]; }

bool frmAddMembrii2::cnpTaken(const QString& cnp) {
    const auto other = persoane::firstWithCnp(*BazaDate, cnp);
    if (!other || (mode_ == 2 && other->membruID == editedKey_)) return false;
    ui::MsgBox(QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la ") + other->nume + QChar(' ') +
                   other->prenume,
               ui::OKOnly);
    return true;
}

bool frmAddMembrii2::ValidatePersoana() {
    auto refuse = [this](const QString& message, int box) {
        ui::MsgBox(message, ui::OKOnly);
        txtMembru[box]->setFocus();
        return false;
    };
    const QString prefix = QStringLiteral("Nu puteti salva datele inainte de a introduce ");
    if (txtMembru[boxNume]->text().trimmed().isEmpty()) return refuse(prefix + QStringLiteral("Numele"), boxNume);
    if (txtMembru[boxPrenume]->text().trimmed().isEmpty())
        return refuse(prefix + QStringLiteral("Prenumele"), boxPrenume);
    const QString cnp = txtMembru[boxCNP]->text().trimmed();
    if (cnp.isEmpty()) return refuse(prefix + QStringLiteral("CNP-ul"), boxCNP);
    if (cnpTaken(cnp)) {
        txtMembru[boxCNP]->setFocus();
        return false;
    }
    // A pasted text can bring in more than digits.
    if (cnp.size() != 13 || !std::all_of(cnp.begin(), cnp.end(), isDigit))
        return refuse(QStringLiteral("CNP incorect"), boxCNP);
    if (txtMembru[boxSerie]->text().trimmed().isEmpty())
        return refuse(prefix + QStringLiteral("Seria actului de identitate"), boxSerie);
    if (txtMembru[boxNr]->text().trimmed().isEmpty())
        return refuse(prefix + QStringLiteral("Numarul actului de identitate"), boxNr);
    return true;
}

void frmAddMembrii2::cmdOK_Click() {
    bool valid = false;
    if (!ui::guarded([&] { valid = ValidatePersoana(); }) || !valid) return;
    if (!ui::guarded([this] { writeRow(); })) {
        // Show what the table holds now; the working set stays on the person, if still there.
        ui::guarded([this] { f->RereadRec(editedKey_); });
        return;
    }
    // Only a written row counts as saved.
    f->ESTE_OK = true;
    accept();
}

void frmAddMembrii2::writeRow() {
    // Stored trimmed, as every other window stores its texts. A correction writes only the boxes
    // the clerk changed: one left as shown keeps its column as stored, blanks and Null alike.
    persoane::Texts texts;
    for (int i = 0; i < 6; ++i)
        if (mode_ != 2 || typedIn(i)) texts[size_t(i)] = txtMembru[i]->text().trimmed();
    persoane::writePerson(*BazaDate, f->Rec, mode_ == 2, texts);
}

void frmAddMembrii2::cmdCancel_Click() { reject(); }

void frmAddMembrii2::reject() {
    f->ESTE_OK = false;
    QDialog::reject();
}

void frmAddMembrii2::txtMembru_LostFocus(int index) {
    QLineEdit* t = txtMembru[index];
    if (index == boxNume || index == boxPrenume || index == boxEliberat) {
        // A box only passed through keeps what it showed, capital or not.
        if (!t->text().isEmpty() && typedIn(index)) t->setText(CapitalizeFirst(t->text()));
        return;
    }
    // An empty box is refused on OK; persons stored without a code are not its owners.
    if (index != boxCNP || t->text().trimmed().isEmpty()) return;
    bool taken = false;
    ui::guarded([&] { taken = cnpTaken(t->text().trimmed()); });
    if (taken) t->setFocus();
}

bool frmAddMembrii2::eventFilter(QObject* watched, QEvent* event) {
    int index = -1;
    for (int i = 0; i < 6; ++i)
        if (watched == txtMembru[i]) index = i;
    if (index < 0) return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::FocusOut) {
        // A message box taking the focus is not the clerk leaving the box, nor is going to Renunt.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (QApplication::focusWidget() == cmdCancel) return false;
        txtMembru_LostFocus(index);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // The hint line promises Alt-S for saving, beside Alt-O.
    if (k->key() == Qt::Key_S && (k->modifiers() & Qt::AltModifier)) {
        cmdOK->click();
        return true;
    }
    const QString typed = k->text();
    if (typed.size() != 1 || !typed[0].isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = typed[0];
    if (index == boxCNP || index == boxNr) return !isDigit(c);
    if (index == boxSerie) {
        if (isDigit(c)) return true;
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            txtMembru[index]->insert(QString(c.toUpper()));
            return true;
        }
    }
    return false;
}
