#include "request/frmAddAnchete.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "refdata/Liste.h"
#include "request/CerereLinks.h"
#include "request/DateOptional.h"
#include "request/DateAncheta.h"
#include "request/IncarcaCerere.h"

#include <QComboBox>

#include <algorithm>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// The longest text each box takes, by its index.
constexpr int kMaxLength[19] = {2, 5, 255, 255, 50, 50, 50, 50, 50, 50, 7, 7, 7, 50, 50, 50, 50, 50, 50};
// The boxes that hold a number.
constexpr int kNumbers[5] = {0, 1, 10, 11, 12};

// The row the list's text names, case aside; -1 for a blank text or one that names no row.
int randAles(const QComboBox* cbo) {
    const QString text = cbo->currentText().trimmed();
    if (text.isEmpty()) return -1;
    const int i = cbo->currentIndex();
    if (i >= 0 && cbo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return cbo->findText(text, Qt::MatchFixedString);
}

uint8_t cod(const QComboBox* cbo) {
    const int i = randAles(cbo);
    return i < 0 ? 0 : uint8_t(cbo->itemData(i).toInt());
}

void arataCod(QComboBox* cbo, uint8_t value) {
    const int i = value == 0 ? -1 : cbo->findData(int(value));
    cbo->setCurrentIndex(i);
    if (i < 0) cbo->setEditText(QString());
}

// Fixed notation whatever the size, so that the text reads back as the same number.
QString textNumar(const std::optional<double>& v) {
    return v ? QLocale::c().toString(*v, 'f', QLocale::FloatingPointShortest) : QString();
}

}  // namespace

frmAddAnchete::frmAddAnchete(ICerereCaller* caller, QWidget* parent) : QDialog(parent), f(caller) {
    setObjectName(QStringLiteral("frmAddAnchete"));
    // No caption: the banner names the window.
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    lblTitlu = new QLabel(QStringLiteral("Adaugare Ancheta"), this);
    lblTitlu->setObjectName(QStringLiteral("lblTitlu"));
    lblTitlu->setFont(ui::formFont(12, true));

    const QFont heading = ui::formFont(8.25, true);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    int row = 0;
    // Fields are made in the order the focus moves through them.
    const auto label = [&](const QString& text, QWidget* buddy, int r, int c) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        grid->addWidget(l, r, c);
        return l;
    };
    const auto title = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFont(heading);
        grid->addWidget(l, row++, 0, 1, 4);
    };
    const auto text = [&](int i) {
        txtCerere[i] = new QLineEdit(this);
        txtCerere[i]->setObjectName(QStringLiteral("txtCerere(%1)").arg(i));
        return txtCerere[i];
    };
    const auto list = [&](int i) {
        cboCerere[i] = new QComboBox(this);
        cboCerere[i]->setObjectName(QStringLiteral("cboCerere(%1)").arg(i));
        cboCerere[i]->setEditable(true);
        cboCerere[i]->setInsertPolicy(QComboBox::NoInsert);
        return cboCerere[i];
    };
    // A field across the three columns after its label.
    const auto wide = [&](const QString& caption, QWidget* w) {
        label(caption, w, row, 0);
        grid->addWidget(w, row++, 1, 1, 3);
    };
    // Two fields side by side.
    const auto pair = [&](const QString& c1, QWidget* w1, const QString& c2, QWidget* w2) {
        label(c1, w1, row, 0);
        grid->addWidget(w1, row, 1);
        label(c2, w2, row, 2);
        grid->addWidget(w2, row++, 3);
    };

    QLineEdit* intocmit = text(18);
    dtpData[0] = new DateOptional(this);
    dtpData[0]->setObjectName(QStringLiteral("dtpData(0)"));
    pair(QStringLiteral("Intocmit de:"), intocmit, QStringLiteral("Data"), dtpData[0]);
    title(QStringLiteral("2. Locuinta"));
    QComboBox* tip = list(0);
    pair(QStringLiteral("Tipul locuintei:"), tip, QStringLiteral("Regim juridic:"), list(1));
    QLineEdit* camere = text(0);
    pair(QStringLiteral("Nr camere(*):"), camere, QStringLiteral("Suprafata (mp):"), text(1));
    wide(QStringLiteral("Bunuri folosinta indelungata:"), text(2));
    wide(QStringLiteral("Conditii de igiena:"), text(3));
    wide(QStringLiteral("Incalzire locuinta:"), list(2));
    wide(QStringLiteral("3. Locuieste impreuna cu alte"), list(3));
    wide(QStringLiteral("4. Familia detine in proprietate"), list(4));
    QLineEdit* cladiri = text(4);
    pair(QStringLiteral("Cladiri:"), cladiri, QStringLiteral("Spatii locative:"), text(5));
    wide(QStringLiteral("Alte bunuri:"), text(6));
    title(QStringLiteral("Terenuri"));
    for (int i = 0; i < 3; ++i) {
        QLineEdit* teren = text(7 + i);
        pair(QStringLiteral("Tip teren:"), teren, QStringLiteral("Suprafata:"), text(10 + i));
    }
    wide(QStringLiteral("5.Starea de sanatate a membrilor"), text(13));
    wide(QStringLiteral("6. Nevoi speciale ale membrilor"), text(14));
    wide(QStringLiteral("B. Alte aspecte constatate"), text(15));
    wide(QStringLiteral("C.Se propune acordarea ajutorului"), text(16));
    wide(QStringLiteral("D. Optiunea solicitantului de acordare ajutor:"), list(5));
    wide(QStringLiteral("E. Nu se propune acordarea pentru ca"), text(17));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The short fields keep to the width their text needs; the rest fill their column.
    for (int i : kNumbers) {
        txtCerere[i]->setMaximumWidth(80);
        grid->setAlignment(txtCerere[i], Qt::AlignLeft);
        // Digits and the point only, also through the clipboard.
        ui::acceptOnly(txtCerere[i], QStringLiteral("0123456789."), kMaxLength[i]);
    }
    grid->setAlignment(dtpData[0], Qt::AlignLeft);
    for (QComboBox* cbo : cboCerere) cbo->setMinimumWidth(250);
    txtCerere[2]->setMinimumWidth(520);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK <Alt-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(this);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("picButtons"));
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, panel);
    buttons->setContentsMargins(0, 6, 0, 0);

    auto* top = new QVBoxLayout(this);
    top->addWidget(lblTitlu);
    top->addSpacing(4);
    top->addLayout(grid);
    top->addWidget(panel);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddAnchete::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddAnchete::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    Form_Load();
    setFixedSize(sizeHint());
}

void frmAddAnchete::Form_Load() {
    // The number boxes keep their length in their filter.
    for (int i = 0; i < 19; ++i)
        if (std::find(std::begin(kNumbers), std::end(kNumbers), i) == std::end(kNumbers))
            txtCerere[i]->setMaxLength(kMaxLength[i]);

    std::array<RanduriLista, 6> lists;
    int32_t cerereID = 0;
    std::optional<AnchetaRecord> row;
    QString refuz;
    const bool read = ui::guarded([&] {
        for (int i = 0; i < 6; ++i) lists[size_t(i)] = ListaDateGen(*BazaDate, i + 4);
        cerereID = int32_t(f->RecCereri.integer(QStringLiteral("CerereID")));
        try {
            row = CitesteAncheta(*BazaDate, cerereID);
        } catch (const ValoareNecitita& e) {
            // Shown empty, the value would be saved empty over what is stored.
            refuz = MesajNecitita(QStringLiteral("Ancheta"), e);
        }
    });
    if (!refuz.isEmpty()) ui::MsgBox(refuz);
    // Without its lists, its request or its inquiry the window could store nothing right.
    const bool poateSalva = read && refuz.isEmpty();
    cmdOK->setEnabled(poateSalva);
    if (!poateSalva) return;

    for (int i = 0; i < 6; ++i) {
        QComboBox* cbo = cboCerere[i];
        cbo->clear();
        for (const auto& [id, continut] : lists[size_t(i)]) cbo->addItem(continut.toLower(), id);
        arataCod(cbo, 0);
    }
    cerereID_ = cerereID;
    if (row) ShowAncheta(*row);
}

void frmAddAnchete::ShowAncheta(const AnchetaRecord& a) {
    txtCerere[18]->setText(a.Intocmitor);
    dtpData[0]->setValue(a.DataAncheta);
    arataCod(cboCerere[0], a.TipLocuinta);
    arataCod(cboCerere[1], a.RegimJuridic);
    txtCerere[0]->setText(textNumar(a.NrCamere));
    txtCerere[1]->setText(textNumar(a.SuprUtila));
    txtCerere[2]->setText(a.Bunuri);
    txtCerere[3]->setText(a.Igiena);
    arataCod(cboCerere[2], a.Incalzire);
    arataCod(cboCerere[3], a.TipLocuire);
    arataCod(cboCerere[4], a.TipDetinere);
    txtCerere[4]->setText(a.Cladiri);
    txtCerere[5]->setText(a.Spatii);
    txtCerere[6]->setText(a.AlteBunuri);
    for (int i = 0; i < 3; ++i) {
        txtCerere[7 + i]->setText(a.Teren[size_t(i)]);
        txtCerere[10 + i]->setText(textNumar(a.Supr[size_t(i)]));
    }
    txtCerere[13]->setText(a.StareSanatate);
    txtCerere[14]->setText(a.Nevoi);
    txtCerere[15]->setText(a.Aspecte);
    txtCerere[16]->setText(a.Propunere);
    arataCod(cboCerere[5], a.Optiune);
    txtCerere[17]->setText(a.Neacordare);
    // A long stored text shows from its beginning.
    for (QLineEdit* t : txtCerere) t->setCursorPosition(0);
}

bool frmAddAnchete::ValidateAncheta() {
    const auto refuse = [](const QString& message, QWidget* field) {
        ui::MsgBox(message, ui::OKOnly);
        field->setFocus();
        return false;
    };
    if (txtCerere[18]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Nu puteti salva datele inainte de a introduce Intocmitorul"), txtCerere[18]);
    struct Required {
        QComboBox* cbo;
        QString empty;  // the message for a blank list
        QString name;
    };
    const Required required[3] = {
        {cboCerere[0], QStringLiteral("Nu puteti salva datele inainte de a introduce Tipul locuintei"),
         QStringLiteral("Tipul locuintei")},
        {cboCerere[1], QStringLiteral("Nu puteti salva datele inainte de a introduce Regimul juridic"),
         QStringLiteral("Regimul juridic")},
        {cboCerere[2], QStringLiteral("Nu puteti salva datele inainte de a introduce Incalzire locuinta"),
         QStringLiteral("Incalzire locuinta")},
    };
    for (const Required& r : required) {
        const QString typed = r.cbo->currentText().trimmed();
        if (typed.isEmpty()) return refuse(r.empty, r.cbo);
        // A typed text that names no row would be stored as no value at all.
        if (randAles(r.cbo) < 0)
            return refuse(QStringLiteral("Valoarea \"%1\" de la %2 nu este in lista. Alegeti o valoare din lista!")
                              .arg(typed, r.name),
                          r.cbo);
    }
    return true;
}

AnchetaRecord frmAddAnchete::fromForm() const {
    AnchetaRecord a;
    a.Intocmitor = txtCerere[18]->text().trimmed();
    a.DataAncheta = dtpData[0]->value();
    a.TipLocuinta = cod(cboCerere[0]);
    a.RegimJuridic = cod(cboCerere[1]);
    a.NrCamere = Val(txtCerere[0]->text());
    a.SuprUtila = Val(txtCerere[1]->text());
    a.Bunuri = txtCerere[2]->text().trimmed();
    a.Igiena = txtCerere[3]->text().trimmed();
    a.Incalzire = cod(cboCerere[2]);
    a.TipLocuire = cod(cboCerere[3]);
    a.TipDetinere = cod(cboCerere[4]);
    a.Cladiri = txtCerere[4]->text().trimmed();
    a.Spatii = txtCerere[5]->text().trimmed();
    a.AlteBunuri = txtCerere[6]->text().trimmed();
    for (int i = 0; i < 3; ++i) {
        a.Teren[size_t(i)] = txtCerere[7 + i]->text().trimmed();
        a.Supr[size_t(i)] = Val(txtCerere[10 + i]->text());
    }
    a.StareSanatate = txtCerere[13]->text().trimmed();
    a.Nevoi = txtCerere[14]->text().trimmed();
    a.Aspecte = txtCerere[15]->text().trimmed();
    a.Propunere = txtCerere[16]->text().trimmed();
    a.Optiune = cod(cboCerere[5]);
    a.Neacordare = txtCerere[17]->text().trimmed();
    return a;
}

void frmAddAnchete::cmdOK_Click() {
    if (!ValidateAncheta()) return;
    const AnchetaRecord a = fromForm();
    // A write that failed was shown; the window stays open with what the clerk typed.
    if (!ui::guarded([&] { ScrieAncheta(*BazaDate, cerereID_, a); })) return;
    accept();
}

void frmAddAnchete::cmdCancel_Click() { reject(); }
