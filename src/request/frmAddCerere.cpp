// The request editor's controls, layout, keyboard and load sequence, its lists and defaults.
#include "request/frmAddCerere.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/AppEnv.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "request/DateOptional.h"
#include "request/CerereEditata.h"
#include "request/CerereLinks.h"
#include "request/CerereSalvare.h"
#include "request/IncarcaCerere.h"
#include "refdata/DatePrimarie.h"
#include "refdata/Liste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString arrayName(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A control that is never shown but still carries its stored value through a correction.
template <class W> W* hidden(W* w) {
    w->setVisible(false);
    return w;
}

}  // namespace

frmAddCerere::frmAddCerere(ICerereCaller* caller, QWidget* parent) : QDialog(parent), f(caller) {
    setObjectName(QStringLiteral("frmAddCerere"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Adaugare Dosar"));
    buildControls();
    buildLayout();
    buildTabOrder();
    auto* convention = new ui::FocusConvention(this, cmdOK, cmdCancel);
    // Enter on the address option moves on as in the boxes.
    for (QRadioButton* o : opt) convention->watch(o);
    Form_Load();
    adjustSize();
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

frmAddCerere::~frmAddCerere() {
    // Nothing of this request may be left for the next editor.
    Definitii.Goleste();
}

void frmAddCerere::buildControls() {
    for (int i = 0; i < int(txtCerere.size()); ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(arrayName("txtCerere", i));
        txtCerere[size_t(i)] = t;
        connect(t, &QLineEdit::textChanged, this, [this, i] { txtCerere_Change(i); });
    }
    for (int i : {12, 13, 14, 15, 16}) txtCerere[size_t(i)]->setReadOnly(true);
    // Dossier and request numbers take digits and the point from the clerk, the disposition
    // number only digits, nine characters each; a stored number is shown as it is.
    for (int i : {0, 1}) ui::acceptOnly(txtCerere[size_t(i)], QStringLiteral("0123456789."), 9);
    ui::acceptOnly(txtCerere[20], QStringLiteral("0123456789"), 9);
    for (int i : {0, 1, 12}) txtCerere[size_t(i)]->installEventFilter(this);

    for (int i = 0; i < int(cboCerere.size()); ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(arrayName("cboCerere", i));
        // Street, reason and the residence street take typed names, completed from their
        // lists as in the other windows' boxes; the others are chosen only.
        c->setEditable(i == 0 || i == 5 || i == 6);
        c->setInsertPolicy(QComboBox::NoInsert);
        cboCerere[size_t(i)] = c;
        connect(c, &QComboBox::currentIndexChanged, this, [this, i] { cboCerere_Change(i); });
    }
    cboCerere[4]->setMaxVisibleItems(9);
    for (int i : {0, 3, 4}) cboCerere[size_t(i)]->installEventFilter(this);

    for (int i = 0; i < int(dtpData.size()); ++i) {
        auto* d = new DateOptional(this);
        d->setObjectName(arrayName("dtpData", i));
        dtpData[size_t(i)] = d;
        connect(d, &ui::DatePicker::dateChanged, this, [this] { dtpData_Change(); });
    }

    opt[0] = new QRadioButton(QStringLiteral("domiciliu"), this);
    opt[1] = hidden(new QRadioButton(QStringLiteral("resedinta"), this));
    for (int i = 0; i < 2; ++i) {
        opt[size_t(i)]->setObjectName(arrayName("opt", i));
        connect(opt[size_t(i)], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
    }
    opt[0]->setChecked(true);

    lblBeneficiar[0] = hidden(label(QStringLiteral("Beneficiar"), this));
    lblBeneficiar[1] = hidden(label(QStringLiteral("Solicitant"), this));
    chkAncheta = hidden(new QCheckBox(QStringLiteral("Ancheta"), this));
    chkAncheta->setObjectName(QStringLiteral("chkAncheta"));
    chkFinAncheta = hidden(new QCheckBox(QStringLiteral("Finalizat Ancheta"), this));
    chkFinAncheta->setObjectName(QStringLiteral("chkFinAncheta"));
    lblCuantum = hidden(label(QString(), this));
    lblCuantum->setObjectName(QStringLiteral("lblCuantum"));
    lblNrOre = hidden(label(QString(), this));
    lblNrOre->setObjectName(QStringLiteral("lblNrOre"));
    txtCerere[22]->setText(QStringLiteral("0"));

    cmdVenit = ui::makeButton(this, QStringLiteral("cmdVenit"), QStringLiteral("&Venituri"),
                              QStringLiteral("ALT-V: Adaugare venituri"));
    cmdActe = ui::makeButton(this, QStringLiteral("cmdActe"), QStringLiteral("&Acte"));
    cmdBife = hidden(ui::makeButton(this, QStringLiteral("cmdBife"), QStringLiteral("&Bunuri")));
    cmdLocuinta = hidden(ui::makeButton(this, QStringLiteral("cmdLocuinta"), QStringLiteral("&Locuinta")));
    cmdAdd = ui::makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Adaugare membru"),
                            QStringLiteral("ALT-A: Adaugare"));
    cmdEdit = ui::makeButton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Modificare membru"),
                             QStringLiteral("ALT-M: Modificare"));
    cmdDelete = ui::makeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Stergere membru"),
                               QStringLiteral("ALT-S: Stergere"));
    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(this);
    connect(cmdVenit, &QPushButton::clicked, this, &frmAddCerere::cmdVenit_Click);
    connect(cmdActe, &QPushButton::clicked, this, &frmAddCerere::cmdActe_Click);
    connect(cmdBife, &QPushButton::clicked, this, &frmAddCerere::cmdBife_Click);
    connect(cmdLocuinta, &QPushButton::clicked, this, &frmAddCerere::cmdLocuinta_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAddCerere::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddCerere::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddCerere::cmdCancel_Click);

    lvw = new QTreeWidget(this);
    lvw->setObjectName(QStringLiteral("lvw"));
    lvw->setRootIsDecorated(false);
    lvw->setUniformRowHeights(true);
    lvw->setAllColumnsShowFocus(true);
    lvw->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row r is member r - 1: the list is never sorted.
    lvw->setSortingEnabled(false);
    lvw->header()->setSectionsClickable(false);
    ConecteazaComenziMembri();
}

void frmAddCerere::buildLayout() {
    auto* top = new QVBoxLayout(this);
    // The window grows when the bank-account panel is shown; the clerk does not resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto width = [](QWidget* w, int twips) { w->setFixedWidth(ui::tw(twips)); };

    // The request header.
    auto* header = new QHBoxLayout;
    header->addWidget(label(QStringLiteral("Nr dosar:"), this));
    header->addWidget(txtCerere[0]);
    header->addSpacing(ui::tw(150));
    header->addWidget(label(QStringLiteral("Nr cerere:"), this));
    header->addWidget(txtCerere[1]);
    header->addSpacing(ui::tw(150));
    header->addWidget(label(QStringLiteral("Data"), this));
    header->addWidget(dtpData[0]);
    header->addSpacing(ui::tw(150));
    header->addWidget(label(QStringLiteral("Nr Dispozitie:"), this));
    header->addWidget(txtCerere[20]);
    header->addSpacing(ui::tw(150));
    header->addWidget(label(QStringLiteral("Data Dispozitie"), this));
    header->addWidget(dtpData[2]);
    header->addStretch();
    width(txtCerere[0], 1200);
    width(txtCerere[1], 1200);
    txtCerere[20]->setFixedWidth(1000 / 15);  // 1000 twips, cut down to whole pixels
    for (DateOptional* d : dtpData) width(d, 1500);
    top->addLayout(header);

    // The address: domicile and residence panels in one place, one shown at a time.
    auto* adresa = new QHBoxLayout;
    adresa->addWidget(label(QStringLiteral("Adresa"), this));
    adresa->addWidget(opt[0]);
    adresa->addStretch();
    top->addLayout(adresa);
    auto panel = [&](const char* name, QComboBox* strada, std::array<int, 6> boxes) {
        auto* p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        auto* g = new QGridLayout(p);
        g->setContentsMargins(0, 0, 0, 0);
        strada->setParent(p);
        g->addWidget(label(QStringLiteral("Sat/Str:"), p), 0, 0);
        g->addWidget(strada, 0, 1, 1, 3);
        const char* captions[] = {"Nr", "Bloc", "Sc", "Ap"};
        auto* numbers = new QHBoxLayout;
        for (int k = 0; k < 4; ++k) {
            QLineEdit* t = txtCerere[size_t(boxes[size_t(k)])];
            t->setParent(p);
            t->setFixedWidth(ui::tw(900));
            numbers->addWidget(label(QLatin1String(captions[k]), p));
            numbers->addWidget(t);
        }
        numbers->addStretch();
        g->addLayout(numbers, 0, 4);
        g->addWidget(label(QStringLiteral("Localitatea(*):"), p), 1, 0);
        txtCerere[size_t(boxes[4])]->setParent(p);
        g->addWidget(txtCerere[size_t(boxes[4])], 1, 1);
        g->addWidget(label(QStringLiteral("Judetul(*):"), p), 1, 2);
        txtCerere[size_t(boxes[5])]->setParent(p);
        g->addWidget(txtCerere[size_t(boxes[5])], 1, 3);
        g->setColumnMinimumWidth(1, ui::tw(2700));
        g->setColumnMinimumWidth(3, ui::tw(2700));
        g->setColumnStretch(4, 1);
        return p;
    };
    Picture1 = panel("Picture1", cboCerere[0], {2, 19, 3, 4, 5, 6});
    Picture3 = hidden(panel("Picture3", cboCerere[6], {25, 23, 24, 26, 27, 28}));
    auto* adrese = new QGridLayout;
    adrese->addWidget(Picture1, 0, 0);
    adrese->addWidget(Picture3, 0, 0);
    top->addLayout(adrese);

    // The totals and the dialogs beside them.
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    auto* totals = new QHBoxLayout(Picture2);
    totals->addWidget(label(QStringLiteral("Total venituri"), Picture2));
    totals->addWidget(txtCerere[12]);
    totals->addWidget(label(QStringLiteral("Venit/membru"), Picture2));
    totals->addWidget(txtCerere[13]);
    totals->addWidget(label(QStringLiteral("Cuantum:"), Picture2));
    totals->addWidget(txtCerere[14]);
    totals->addWidget(label(QStringLiteral("lei"), Picture2));
    for (int i : {12, 13, 14}) {
        txtCerere[size_t(i)]->setParent(Picture2);
        width(txtCerere[size_t(i)], 1400);
    }
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(Picture2);
    totalsRow->addWidget(cmdVenit);
    totalsRow->addWidget(cmdActe);
    totalsRow->addStretch();
    top->addLayout(totalsRow);

    // Telephones, who filed the request, the bank account, the state.
    auto* g = new QGridLayout;
    g->addWidget(label(QStringLiteral("Telefon:"), this), 0, 0);
    g->addWidget(txtCerere[7], 0, 1);
    g->addWidget(label(QStringLiteral("Mobil:"), this), 0, 2);
    g->addWidget(txtCerere[8], 0, 3);
    g->addWidget(label(QStringLiteral("Cerere depusa de:"), this), 1, 0);
    g->addWidget(cboCerere[1], 1, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Statut cerere:"), this), 0, 4);
    auto* stare = new QHBoxLayout;
    stare->addWidget(cboCerere[4], 1);
    stare->addWidget(dtpData[1]);
    g->addLayout(stare, 0, 5);
    g->addWidget(label(QStringLiteral("Motiv"), this), 1, 4);
    g->addWidget(cboCerere[5], 1, 5);
    g->setColumnMinimumWidth(1, ui::tw(1800));
    g->setColumnMinimumWidth(3, ui::tw(1800));
    g->setColumnMinimumWidth(5, ui::tw(4200));
    g->setColumnStretch(5, 1);
    top->addLayout(g);

    picPlata = hidden(new QFrame(this));
    picPlata->setObjectName(QStringLiteral("picPlata"));
    auto* plata = new QHBoxLayout(picPlata);
    plata->setContentsMargins(0, 0, 0, 0);
    const char* plataCaptions[] = {"Nume titular cont", "Numar cont bancar", "Deschis la banca"};
    for (int k = 0; k < 3; ++k) {
        plata->addWidget(label(QLatin1String(plataCaptions[k]), picPlata));
        txtCerere[size_t(9 + k)]->setParent(picPlata);
        plata->addWidget(txtCerere[size_t(9 + k)], 1);
    }
    top->addWidget(picPlata);

    // The members.
    fraMembrii = new QGroupBox(QStringLiteral("Lista membrilor: "), this);
    fraMembrii->setObjectName(QStringLiteral("fraMembrii"));
    auto* m = new QVBoxLayout(fraMembrii);
    lvw->setParent(fraMembrii);
    lvw->setMinimumWidth(ui::tw(11700));
    lvw->setFixedHeight(ui::tw(2400));
    m->addWidget(lvw);
    auto* mb = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete}) {
        b->setParent(fraMembrii);
        mb->addWidget(b);
    }
    mb->addStretch();
    for (int i : {15, 16}) {
        txtCerere[size_t(i)]->setParent(fraMembrii);
        width(txtCerere[size_t(i)], 700);
    }
    mb->addWidget(label(QStringLiteral("Nr membrii"), fraMembrii));
    mb->addWidget(txtCerere[15]);
    mb->addWidget(label(QStringLiteral("Nr Copii"), fraMembrii));
    mb->addWidget(txtCerere[16]);
    m->addLayout(mb);
    top->addWidget(fraMembrii);

    auto* bottom = ui::okCancelRow(cmdOK, cmdCancel);
    for (QPushButton* b : {cmdOK, cmdCancel}) b->setMinimumWidth(ui::tw(1500));
    top->addLayout(bottom);

    // Never shown: their values only travel from the stored request to its save.
    hidden(label(QStringLiteral("De plata:"), this));
    hidden(label(QStringLiteral("Nr ore lucrate:"), this));
    hidden(label(QStringLiteral("Luna incalzire:"), this));
    hidden(label(QStringLiteral("Nr luni retroactiv:"), this));
    hidden(label(QStringLiteral("Cuantum fara 15%:"), this));
    hidden(label(QStringLiteral("Nr ore calculate:"), this));
    hidden(label(QStringLiteral("Modalitati de plata:"), this));
    hidden(label(QStringLiteral("pt acordarea:"), this));
    for (int i : {17, 18, 21, 22}) hidden(txtCerere[size_t(i)]);
    hidden(cboCerere[2]);
    hidden(cboCerere[3]);
}

void frmAddCerere::buildTabOrder() {
    QList<QWidget*> order{txtCerere[0], txtCerere[1], dtpData[0], txtCerere[20], dtpData[2], opt[0], cboCerere[0]};
    for (int i : {2, 19, 3, 4, 5, 6, 12, 13, 14}) order << txtCerere[size_t(i)];
    order << cmdVenit << cmdActe << txtCerere[7] << txtCerere[8] << cboCerere[1] << txtCerere[9] << txtCerere[10]
          << txtCerere[11] << cboCerere[4] << dtpData[1] << cboCerere[5] << lvw << cmdAdd << cmdEdit << cmdDelete
          << txtCerere[15] << txtCerere[16] << cmdOK << cmdCancel;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------- load

void frmAddCerere::Form_Load() {
    loaded_ = false;
    mod_ = f->Adaug;
    SetCerereMaxLengths();
    // A list that cannot be read is reported; the clerk may still close the window.
    if (!ui::guarded([this] { LoadStraziMotiveCombos(); })) incarcareCompleta_ = false;
    if (!ui::guarded([this] { LoadDateGenCombos(); })) incarcareCompleta_ = false;
    AddMembriiColumns();

    if (mod_ == 1) {
        recFam_ = &f->RecFam;
        if (!ui::guarded([this] { LoadDatePrimarieDefaults(); })) incarcareCompleta_ = false;
    } else if (mod_ == 2 || mod_ == 3) {
        setWindowTitle(mod_ == 2 ? QStringLiteral("Modificare cerere") : QStringLiteral("Cerere noua"));
        recFam_ = &famOwn_;
        try {
            IncarcaCererea();
        } catch (const ValoareNecitita& e) {
            // Shown empty, the value would be saved empty over what is stored.
            ui::MsgBox(MesajNecitita(QStringLiteral("Cererea"), e));
            refuzata_ = true;
            incarcareCompleta_ = false;
            Definitii.Goleste();
            return;
        }
        if (mod_ == 3) {
            // The dossier, the domicile and the telephones stay the family's own.
            for (int i : {0, 2, 3, 4, 19, 5, 6, 7, 8}) txtCerere[size_t(i)]->setEnabled(false);
            cboCerere[0]->setEnabled(false);
        }
    }
    loaded_ = true;
}

void frmAddCerere::IncarcaCererea() {
    // Each step shows its own failure and the editor opens unable to save; a value the editor
    // cannot read goes on to the caller, which refuses the request.
    const auto pas = [](const std::function<void()>& fn) {
        std::exception_ptr necitita;
        const bool bun = ui::guarded([&] {
            try {
                fn();
            } catch (const ValoareNecitita&) {
                necitita = std::current_exception();
            }
        });
        if (necitita) std::rethrow_exception(necitita);
        return bun;
    };
    int32_t cerereID = 0;
    const bool citit = pas([&] {
        const db::Recordset& rec = f->RecCereri;
        cerereID = int32_t(rec.integer(QStringLiteral("CerereID")));
        const qint64 familie = rec.integer(QStringLiteral("FamilieID"));
        if (mod_ == 3) {
            cerereIDParinte_ = cerereID;
            familieIDParinte_ = int16_t(familie);
        }
        famOwn_ = BazaDate->openTable(QStringLiteral("Familii"), QStringLiteral("FamilieID = ?"), {familie});
        cereriFamilie_ = CereriFamiliei(*BazaDate, familie);
    });
    if (!citit || !AfisDate(f->RecCereri)) incarcareCompleta_ = false;
    if (citit && !pas([&] { LoadMembriiCerere(cerereID); })) incarcareCompleta_ = false;
    // What the save of a correction writes over, or a new request copies, as read before the
    // clerk changes anything.
    citita_ = Definitii;
}

void frmAddCerere::SetCerereMaxLengths() {
    // The widths of the columns the boxes are saved to, so that a save never fails on a length.
    // The number boxes' nine characters go with their filter (buildControls).
    for (int i = 0; i < NrCasete; ++i) txtCerere[size_t(i)]->setMaxLength(LungimeCaseta(i));
    cboCerere[0]->lineEdit()->setMaxLength(LungimeStrada);
}

void frmAddCerere::LoadStraziMotiveCombos() {
    const RanduriLista strazi = ListaStrazi(*BazaDate);
    const RanduriLista motive = ListaMotive(*BazaDate);
    auto fill = [](QComboBox* c, const RanduriLista& rows) {
        c->clear();
        for (const auto& [key, text] : rows) c->addItem(text, key);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    };
    fill(cboCerere[0], strazi);
    fill(cboCerere[5], motive);
}

void frmAddCerere::LoadDateGenCombos() {
    liste_ = CitesteListeCerere(*BazaDate);
    const CaseteCerere initiale = CaseteInitiale(liste_);
    auto fill = [](QComboBox* c, const RanduriLista& rows, int selected) {
        c->clear();
        for (const auto& [key, text] : rows) c->addItem(text, key);
        c->setCurrentIndex(selected);
    };
    fill(cboCerere[1], liste_.ReprLegal, initiale.ReprLegal);
    fill(cboCerere[2], liste_.ModPlata, initiale.ModPlata);
    fill(cboCerere[4], liste_.Stare, initiale.Stare);
}

void frmAddCerere::LoadDatePrimarieDefaults() {
    const std::optional<LocalitatePrimarie> primarie = CitesteLocalitatePrimarie(*BazaDate);
    const QDate azi = appenv::today();
    if (primarie) {
        SetText(6, primarie->judet);
        SetText(5, primarie->localitate);
    }
    for (DateOptional* d : dtpData) d->setValue(azi);
    Definitii.BifeCerere.clear();
    Definitii.ActeBifeCerere.clear();
}

// ---------------------------------------------------------------- closing and small handlers

void frmAddCerere::done(int r) {
    // Only the save's own close reports a saved request.
    if (r != QDialog::Accepted) f->ESTE_OK = false;
    Definitii.Goleste();
    QDialog::done(r);
}

void frmAddCerere::cmdCancel_Click() {
    f->ESTE_OK = false;
    reject();
}

void frmAddCerere::opt_Click(int) {
    if (opt[0]->isChecked()) {
        Picture1->setVisible(true);
        Picture3->setVisible(false);
    } else if (opt[1]->isChecked()) {
        Picture3->setVisible(true);
        Picture1->setVisible(false);
    }
}

bool frmAddCerere::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
    // A message box or a list's drop-down taking the focus is not the clerk leaving the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    for (int i : {0, 1, 12})
        if (watched == txtCerere[size_t(i)]) txtCerere_LostFocus(i);
    for (int i : {0, 3, 4})
        if (watched == cboCerere[size_t(i)]) cboCerere_LostFocus(i);
    return false;
}

void frmAddCerere::SetText(int index, const QString& text) {
    QLineEdit* t = txtCerere[size_t(index)];
    if (t->text() == text) return;
    t->setText(text);
    // A long text shows from its beginning.
    t->setCursorPosition(0);
}

int frmAddCerere::ValoareLista(int index) const {
    const QComboBox* c = cboCerere[size_t(index)];
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void frmAddCerere::AlegeDupaValoare(int index, const QVariant& value) {
    QComboBox* c = cboCerere[size_t(index)];
    c->setCurrentIndex(c->findData(int(value.toLongLong())));
}
