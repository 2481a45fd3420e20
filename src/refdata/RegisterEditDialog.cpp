#include "refdata/RegisterEditDialog.h"

#include "core/Globals.h"
#include "refdata/RefDataLinks.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

RegisterEditDialog::RegisterEditDialog(IRegisterCaller* caller, QWidget* parent, const QString& objectName, Table table)
    : QDialog(parent), f(caller), table_(std::move(table)) {
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    const QFont fieldFont = ui::formFont(9.75, true);
    const QFont labelFont = ui::formFont(8.25, true);
    for (int i = 0; i < table_.columns.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblLabel(%1)").arg(i));
        l->setFont(labelFont);
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        t->setFont(fieldFont);
        labels_ << l;
        fields_ << t;
    }

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdOK->setDefault(true);
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));
}

void RegisterEditDialog::finish(QLayout* rows) {
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(labels_[0]);
    top->addWidget(fields_[0]);
    top->addLayout(rows);
    top->addStretch();
    top->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &RegisterEditDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &RegisterEditDialog::cmdCancel_Click);

    // No focus colour, no selection; Enter presses OK and Esc Renunt.
    new ui::FocusConvention(this, cmdOK, cmdCancel, {.colourOnFocus = false, .selectAllOnFocus = false, .enterPressesOk = true});
    Form_Load();
    setFixedSize(370, 170);
}

void RegisterEditDialog::loadRow(const QString& addTitle, const QString& editTitle) {
    f->ESTE_OK = false;
    mode_ = f->Adaug;
    if (mode_ == 1) {
        setWindowTitle(addTitle);
    } else {
        setWindowTitle(editTitle);
        ui::guarded([this] {
            const qint64 key = f->Rec.integer(table_.key);
            QStringList texts;
            for (const QString& c : table_.columns) texts << f->Rec.text(c);
            editedKey_ = key;
            for (int i = 0; i < fields_.size(); ++i) fields_[i]->setText(texts[i]);
        });
        // A long stored text shows from its beginning.
        for (QLineEdit* t : fields_) t->setCursorPosition(0);
    }
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a salva datele"));
    cmdCancel->setToolTip(QStringLiteral("Clic aici pentru a renunta"));
}

bool RegisterEditDialog::refuse(const QString& message, QLineEdit* field) {
    ui::MsgBox(message, ui::OKOnly);
    field->setFocus();
    return false;
}

bool RegisterEditDialog::nameTaken(const QString& name) const {
    return NumeExistent(*BazaDate, table_, name, mode_ == 1 ? std::nullopt : std::optional<qint64>(editedKey_));
}

void RegisterEditDialog::cmdOK_Click() {
    bool valid = false;
    if (!ui::guarded([&] { valid = validate(); }) || !valid) return;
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

bool RegisterEditDialog::writeRow() {
    QStringList texts;
    for (QLineEdit* t : fields_) texts << t->text().trimmed();
    QString refusal;
    const bool written = SalveazaRandRegistru(*BazaDate, f->Rec, table_, mode_ == 1, texts, [&](qint64 key) {
        refusal = keyRefusal(key);
        return refusal.isEmpty();
    });
    if (!refusal.isEmpty()) ui::MsgBox(refusal);
    return written;
}

void RegisterEditDialog::cmdCancel_Click() { reject(); }

void RegisterEditDialog::reject() {
    f->ESTE_OK = false;
    QDialog::reject();
}
