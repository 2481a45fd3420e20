#include "request/frmAddAnchete.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "refdata/Liste.h"
#include "request/CerereExista.h"
#include "request/CerereLinks.h"
#include "request/CerereSalvare.h"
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
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

ListaAncheta listaAratata(const QComboBox* cbo) { return {cbo->currentIndex(), cbo->currentText()}; }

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
    for (int i : CaseteNumarAncheta) {
        txtCerere[i]->setMaximumWidth(80);
        grid->setAlignment(txtCerere[i], Qt::AlignLeft);
        // Digits and the point only, also through the clipboard.
        ui::acceptOnly(txtCerere[i], QStringLiteral("0123456789."), LungimiCaseteAncheta[size_t(i)]);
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
    for (int i = 0; i < NrCaseteAncheta; ++i)
        if (std::find(CaseteNumarAncheta.begin(), CaseteNumarAncheta.end(), i) == CaseteNumarAncheta.end())
            txtCerere[i]->setMaxLength(LungimiCaseteAncheta[size_t(i)]);

    ListeAncheta lists;
    int32_t cerereID = 0;
    QVariant familieID;
    db::Recordset rand;
    AnchetaRecord row;
    QString refuz;
    const bool read = ui::guarded([&] {
        lists = CitesteListeAncheta(*BazaDate);
        cerereID = int32_t(f->RecCereri.integer(QStringLiteral("CerereID")));
        familieID = f->RecCereri.value(QStringLiteral("FamilieID"));
        rand = DeschideAncheta(*BazaDate, cerereID);
        try {
            if (!rand.eof()) row = AnchetaDinRand(rand);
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
    }
    cerereID_ = cerereID;
    familieID_ = familieID;
    liste_ = lists;
    rand_ = std::move(rand);
    ShowAncheta(CaseteDinAncheta(row, liste_));
    // An untouched box is told by what it shows now.
    incarcata_ = {row, CaseteDinFereastra()};
}

void frmAddAnchete::ShowAncheta(const CaseteAncheta& k) {
    for (int i = 0; i < NrCaseteAncheta; ++i) txtCerere[i]->setText(k.Text[size_t(i)]);
    for (int i = 0; i < 6; ++i) {
        const ListaAncheta& lista = k.Liste[size_t(i)];
        cboCerere[i]->setCurrentIndex(lista.Rand);
        if (lista.Rand < 0) cboCerere[i]->setEditText(lista.Text);
    }
    dtpData[0]->setValue(k.Data);
    // A long stored text shows from its beginning.
    for (QLineEdit* t : txtCerere) t->setCursorPosition(0);
}

CaseteAncheta frmAddAnchete::CaseteDinFereastra() const {
    CaseteAncheta k;
    for (int i = 0; i < NrCaseteAncheta; ++i) k.Text[size_t(i)] = txtCerere[i]->text();
    for (int i = 0; i < 6; ++i) k.Liste[size_t(i)] = listaAratata(cboCerere[i]);
    k.Data = dtpData[0]->value();
    return k;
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
    for (int i = 0; i < 3; ++i) {
        const Required& r = required[i];
        const QString typed = r.cbo->currentText().trimmed();
        if (typed.isEmpty()) return refuse(r.empty, r.cbo);
        // A typed text that names no row would be stored as no value at all.
        if (RandulAles(liste_[size_t(i)], listaAratata(r.cbo)) < 0)
            return refuse(QStringLiteral("Valoarea \"%1\" de la %2 nu este in lista. Alegeti o valoare din lista!")
                              .arg(typed, r.name),
                          r.cbo);
    }
    return true;
}

void frmAddAnchete::cmdOK_Click() {
    if (!ValidateAncheta()) return;
    const AnchetaRecord a = AnchetaDinCasete(CaseteDinFereastra(), liste_, incarcata_);
    bool stearsa = false;
    const bool scrisa = ui::guarded([&] {
        try {
            ScrieAncheta(*BazaDate, rand_, cerereID_, familieID_, a);
        } catch (const CerereStearsa&) {
            stearsa = true;
        }
    });
    // Told once the write has ended; nothing here can be saved any more.
    if (stearsa) {
        ui::MsgBox(MesajCerereStearsa());
        reject();
        return;
    }
    // A write that failed was shown; the window stays open with what the clerk typed.
    if (!scrisa) return;
    accept();
}

void frmAddAnchete::cmdCancel_Click() { reject(); }
