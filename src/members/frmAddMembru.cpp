// The member editor's controls, layout, keyboard and load sequence, its lookup lists and the
// panels that follow the kinship and the other choices.
#include "members/frmAddMembru.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "members/MembruListaCnp.h"
#include "members/MembruPersoana.h"
#include "platform/AppEnv.h"
#include "ui/FocusConvention.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "request/CerereEditata.h"
#include "request/CerereSalvare.h"
#include "request/DateOptional.h"
#include "refdata/Liste.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString arrayName(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

template <class W> W* hidden(W* w) {
    w->setVisible(false);
    return w;
}

// A panel that a choice shows or hides keeps its place, so the window need not grow for it.
void keepPlace(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// Seria: small letters the clerk types become capitals, digits are refused; every other
// character passes. A series set by code, a stored one, is shown as it is, and what the clerk
// adds around it leaves it so.
class SerieValidator : public ui::ArrivalFilter {
public:
    using ui::ArrivalFilter::ArrivalFilter;

protected:
    bool admit(QString& input, int&) const override {
        const auto [head, tail] = ui::textChange(before_, input);
        for (qsizetype i = head; i < input.size() - tail; ++i) {
            QChar& c = input[i];
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return false;
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
        }
        return true;
    }
};

// The rows of one lookup list, read before any box changes.
using Randuri = RanduriLista;

// The member editor shows the general lists in small letters.
Randuri dateGen(int tip) {
    Randuri rows = ListaDateGen(*BazaDate, tip);
    for (auto& row : rows) row.second = row.second.toLower();
    return rows;
}

bool esteAdult(int rudenie) { return rudenie == 1 || rudenie == 2 || rudenie == 4 || rudenie == 5; }

}  // namespace

frmAddMembru::frmAddMembru(const MembruCaller& caller, QWidget* parent) : QDialog(parent), f(caller) {
    setObjectName(QStringLiteral("frmAddMembru"));
    setWindowTitle(QStringLiteral("Adaugare membru nou"));
    // A fixed border and no title-bar buttons: the window ends by OK or Renunt only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    buildLayout();
    buildTabOrder();
    new ui::FocusConvention(this, cmdOK, cmdCancel);
    Form_Load();
    // A fixed border: the size the window opens with is the size it keeps.
    setFixedSize(sizeHint());
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    cboCNP->setFocus();
}

frmAddMembru::~frmAddMembru() = default;

void frmAddMembru::buildControls() {
    lblInfo = new QLabel(QStringLiteral("Adaugare membru nou"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont titlu(QStringLiteral("Times New Roman"), 18);
    titlu.setBold(true);
    lblInfo->setFont(titlu);

    cboCNP = casetaCnp_ = new CasetaCnp(this);
    cboCNP->setObjectName(QStringLiteral("cboCNP"));
    // One width, whatever the rows listed.
    cboCNP->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboCNP->setMinimumContentsLength(15);
    cboCNP->installEventFilter(this);

    lblDataNast = new QLabel(this);
    lblDataNast->setObjectName(QStringLiteral("lblDataNast"));
    lblDataNast->setFrameShape(QFrame::Box);
    lblDataNast->setFrameShadow(QFrame::Plain);
    lblVarsta = new QLabel(QStringLiteral("Varsta:"), this);
    lblVarsta->setObjectName(QStringLiteral("lblVarsta"));

    for (int i = 0; i < int(txtMembru.size()); ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(arrayName("txtMembru", i));
        txtMembru[size_t(i)] = t;
    }
    txtMembru[0]->installEventFilter(this);
    txtMembru[1]->installEventFilter(this);
    txtMembru[2]->setValidator(new SerieValidator(txtMembru[2]));
    ui::acceptOnly(txtMembru[3], QStringLiteral("0123456789."), 9);

    for (int i = 0; i < int(cboMembru.size()); ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(arrayName("cboMembru", i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // The code lists are short and fixed: each box fits its longest text. The offices,
        // kindergartens and reasons are the office's own names, of any length: their boxes
        // keep one width and their drop-down lists show the names whole.
        const bool numeLibere = i == 9 || i == 10 || i == 11;
        c->setSizeAdjustPolicy(numeLibere ? QComboBox::AdjustToMinimumContentsLengthWithIcon
                                          : QComboBox::AdjustToContents);
        c->setMinimumContentsLength(numeLibere ? 40 : 12);
        // A long kinship or kindergarten shows whole in the drop-down list.
        c->view()->setTextElideMode(Qt::ElideNone);
        cboMembru[size_t(i)] = c;
        connect(c, &QComboBox::currentTextChanged, this, [this, i] { cboMembru_Change(i); });
        // From the list, by the arrow keys or the wheel, or by typing: never a text set by code.
        connect(c, &QComboBox::activated, this, [this, i] { alese_[size_t(i)] = true; });
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, i] { alese_[size_t(i)] = true; });
    }

    const char* const checks[9] = {"Daca a lucrat in afara tarii in ultimii 2 ani",
                                   "Realizeaza venituri din munca",
                                   "Scutit de munca",
                                   "Lucrator",
                                   "Daca a locuit in afara tarii in ultimii 2 ani",
                                   "Grad de dizabilitate",
                                   "Ajutor social",
                                   "Alocatie sustinere",
                                   "Incalzire in sezonul anterior"};
    for (int i = 0; i < int(chkMembru.size()); ++i) {
        auto* k = new QCheckBox(QLatin1String(checks[i]), this);
        k->setObjectName(arrayName("chkMembru", i));
        chkMembru[size_t(i)] = k;
        connect(k, &QCheckBox::toggled, this, [this, i] { chkMembru_Click(i); });
    }

    for (int i = 0; i < int(dtpData.size()); ++i) {
        auto* d = new DateOptional(this);
        d->setObjectName(arrayName("dtpData", i));
        dtpData[size_t(i)] = d;
    }

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    cmdAddRand = ui::makeButton(this, QStringLiteral("cmdAddRand"), QStringLiteral("Adauga act"));
    cmdDelRand = ui::makeButton(this, QStringLiteral("cmdDelRand"), QStringLiteral("Sterge rand"));
    connect(cmdAddRand, &QPushButton::clicked, this, &frmAddMembru::cmdAddRand_Click);
    connect(cmdDelRand, &QPushButton::clicked, this, &frmAddMembru::cmdDelRand_Click);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"),
                           QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(this);
    // Closing without a member is no reason to judge the CNP typed so far: a click on Renunt
    // does not take the focus out of the CNP box.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddMembru::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddMembru::cmdCancel_Click);
}

void frmAddMembru::buildLayout() {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto label = [](const QString& text, QWidget* parent) { return new QLabel(text, parent); };
    // The first column of labels runs down through the panels, so their fields line up.
    const int latimeEticheta = fontMetrics().horizontalAdvance(QStringLiteral("Alte dr de As Sociala")) + 6;
    auto eticheta = [&](const QString& text, QWidget* parent) {
        QLabel* l = label(text, parent);
        l->setFixedWidth(latimeEticheta);
        return l;
    };

    // The header strip.
    auto* antet = new QFrame(this);
    antet->setObjectName(QStringLiteral("picAntet"));
    antet->setAutoFillBackground(true);
    antet->setBackgroundRole(QPalette::Window);
    antet->setFrameShape(QFrame::StyledPanel);
    auto* a = new QHBoxLayout(antet);
    auto* poza = new QLabel(antet);
    poza->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    a->addWidget(poza);
    lblInfo->setParent(antet);
    a->addWidget(lblInfo);
    a->addStretch();
    top->addWidget(antet);

    // The fields.
    fraMembru = new QGroupBox(QStringLiteral("Date referitoare la membrii familiei"), this);
    fraMembru->setObjectName(QStringLiteral("fraMembru"));
    auto* mijloc = new QVBoxLayout;
    mijloc->setContentsMargins(8, 8, 8, 8);
    mijloc->addWidget(fraMembru);
    top->addLayout(mijloc);

    auto* g = new QGridLayout(fraMembru);
    auto adopt = [this](QWidget* w) { w->setParent(fraMembru); return w; };
    g->addWidget(eticheta(QStringLiteral("CNP:"), fraMembru), 0, 0);
    g->addWidget(adopt(cboCNP), 0, 1);
    g->addWidget(label(QStringLiteral("Data nasterii:"), fraMembru), 0, 2);
    auto* nastere = new QHBoxLayout;
    // The birth date and the age change as codes are read: their boxes are as wide as their
    // longest texts, so the window keeps its size and shows them whole.
    auto latimeMaxima = [](QLabel* l, const QStringList& texte) {
        const QString inainte = l->text();
        int latime = 0;
        for (const QString& t : texte) {
            l->setText(t);
            latime = qMax(latime, l->sizeHint().width());
        }
        l->setText(inainte);
        l->setFixedWidth(latime);
    };
    QStringList date{QStringLiteral("Luna incorecta"), QStringLiteral("Zi incorecta"), QStringLiteral("An necunoscut")};
    for (const QString& luna : std::as_const(NumeLuni)) date << QStringLiteral("30 ") + luna + QStringLiteral(" 2000");
    latimeMaxima(lblDataNast, date);
    latimeMaxima(lblVarsta, {QStringLiteral("Varsta: 888")});
    nastere->addWidget(adopt(lblDataNast));
    nastere->addSpacing(12);
    nastere->addWidget(adopt(lblVarsta));
    nastere->addStretch();
    g->addLayout(nastere, 0, 3);

    g->addWidget(eticheta(QStringLiteral("Nume:"), fraMembru), 1, 0);
    g->addWidget(adopt(txtMembru[0]), 1, 1);
    g->addWidget(label(QStringLiteral("Prenume:"), fraMembru), 1, 2);
    g->addWidget(adopt(txtMembru[1]), 1, 3);

    g->addWidget(eticheta(QStringLiteral("Rudenie:"), fraMembru), 2, 0);
    g->addWidget(adopt(cboMembru[0]), 2, 1, 1, 3);

    g->addWidget(eticheta(QStringLiteral("Tip act:"), fraMembru), 3, 0);
    auto* act = new QHBoxLayout;
    act->addWidget(adopt(cboMembru[1]));
    act->addSpacing(12);
    act->addWidget(label(QStringLiteral("Seria:"), fraMembru));
    txtMembru[2]->setFixedWidth(50);
    act->addWidget(adopt(txtMembru[2]));
    act->addSpacing(12);
    act->addWidget(label(QStringLiteral("Nr:"), fraMembru));
    txtMembru[3]->setFixedWidth(100);
    act->addWidget(adopt(txtMembru[3]));
    act->addStretch();
    g->addLayout(act, 3, 1);
    g->addWidget(eticheta(QStringLiteral("Eliberat:"), fraMembru), 4, 0);
    g->addWidget(adopt(cboMembru[9]), 4, 1);
    g->addWidget(label(QStringLiteral("Data"), fraMembru), 4, 2);
    dtpData[0]->setFixedWidth(100);
    g->addWidget(adopt(dtpData[0]), 4, 3, Qt::AlignLeft);

    // Adults and children share one place.
    picTitular = new QFrame(fraMembru);
    picTitular->setObjectName(QStringLiteral("picTitular"));
    auto* t = new QGridLayout(picTitular);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(eticheta(QStringLiteral("Cetatenie:"), picTitular), 0, 0);
    cboMembru[2]->setParent(picTitular);
    t->addWidget(cboMembru[2], 0, 1);
    picCetatenie = new QFrame(picTitular);
    picCetatenie->setObjectName(QStringLiteral("picCetatenie"));
    auto* cet = new QHBoxLayout(picCetatenie);
    cet->setContentsMargins(0, 0, 0, 0);
    cet->addWidget(label(QStringLiteral("Tara:"), picCetatenie));
    txtMembru[5]->setParent(picCetatenie);
    cet->addWidget(txtMembru[5]);
    keepPlace(picCetatenie);
    t->addWidget(picCetatenie, 0, 2, 1, 2);
    // The residence: its box and its panel's contents are never shown.
    hidden(label(QStringLiteral("Resedinta:"), picTitular));
    cboMembru[3]->setParent(picTitular);
    hidden(cboMembru[3]);
    picResedinta = new QFrame(picTitular);
    picResedinta->setObjectName(QStringLiteral("picResedinta"));
    for (int i : {6, 7}) {
        txtMembru[size_t(i)]->setParent(picResedinta);
        hidden(txtMembru[size_t(i)]);
    }
    hidden(label(QStringLiteral("Localitate:"), picResedinta));
    hidden(label(QStringLiteral("Tara:"), picResedinta));
    t->addWidget(picResedinta, 0, 4);

    t->addWidget(eticheta(QStringLiteral("Stare civila:"), picTitular), 1, 0);
    auto* sc = new QHBoxLayout;
    sc->addWidget(cboMembru[4]);
    sc->addSpacing(12);
    sc->addWidget(label(QStringLiteral("Studii:"), picTitular));
    sc->addWidget(cboMembru[5]);
    sc->addSpacing(12);
    sc->addWidget(label(QStringLiteral("Profesie:"), picTitular));
    sc->addWidget(cboMembru[6]);
    sc->addStretch();
    for (int i : {4, 5, 6}) cboMembru[size_t(i)]->setParent(picTitular);
    t->addLayout(sc, 1, 1, 1, 4);

    // Abroad: their check boxes are never shown; a stored member's ticks show the periods.
    auto perioade = [&](const char* name, QCheckBox* chk, std::array<int, 4> boxes) {
        chk->setParent(picTitular);
        hidden(chk);
        auto* p = new QFrame(picTitular);
        p->setObjectName(QLatin1String(name));
        auto* pg = new QGridLayout(p);
        pg->setContentsMargins(0, 0, 0, 0);
        for (int r = 0; r < 2; ++r) {
            pg->addWidget(eticheta(QStringLiteral("Perioada"), p), r, 0);
            txtMembru[size_t(boxes[size_t(2 * r)])]->setParent(p);
            pg->addWidget(txtMembru[size_t(boxes[size_t(2 * r)])], r, 1);
            pg->addWidget(label(QStringLiteral("Tara"), p), r, 2);
            txtMembru[size_t(boxes[size_t(2 * r + 1)])]->setParent(p);
            pg->addWidget(txtMembru[size_t(boxes[size_t(2 * r + 1)])], r, 3);
        }
        return hidden(p);
    };
    picLocuieste = perioade("picLocuieste", chkMembru[4], {10, 12, 11, 13});
    picLucreaza = perioade("picLucreaza", chkMembru[0], {17, 14, 16, 15});
    t->addWidget(picLocuieste, 2, 0, 1, 5);
    t->addWidget(picLucreaza, 3, 0, 1, 5);
    t->setColumnStretch(3, 1);

    picElev = new QFrame(fraMembru);
    picElev->setObjectName(QStringLiteral("picElev"));
    auto* e = new QGridLayout(picElev);
    e->setContentsMargins(0, 0, 0, 0);
    e->addWidget(eticheta(QStringLiteral("Gradinita:"), picElev), 0, 0);
    cboMembru[10]->setParent(picElev);
    e->addWidget(cboMembru[10], 0, 1);
    e->setColumnStretch(2, 1);
    e->setRowStretch(1, 1);
    // Carried, never shown.
    hidden(label(QStringLiteral("Situatie scolara:"), picElev));
    hidden(label(QStringLiteral("An Scolar:"), picElev));
    hidden(label(QStringLiteral("Clasa:"), picElev));
    for (QWidget* w : std::initializer_list<QWidget*>{cboMembru[12], cboMembru[13], txtMembru[8], txtMembru[9],
                                                      chkMembru[1]}) {
        w->setParent(picElev);
        hidden(w);
    }
    hidden(picElev);

    auto* panouri = new QGridLayout;
    panouri->addWidget(picTitular, 0, 0);
    panouri->addWidget(picElev, 0, 0);
    g->addLayout(panouri, 5, 0, 1, 4);

    g->addWidget(eticheta(QStringLiteral("Alte dr de As Sociala"), fraMembru), 6, 0);
    g->addWidget(adopt(cboMembru[7]), 6, 1);
    picDrepturi = new QFrame(fraMembru);
    picDrepturi->setObjectName(QStringLiteral("picDrepturi"));
    auto* dr = new QHBoxLayout(picDrepturi);
    dr->setContentsMargins(0, 0, 0, 0);
    for (int i : {6, 7}) {
        chkMembru[size_t(i)]->setParent(picDrepturi);
        dr->addWidget(chkMembru[size_t(i)]);
    }
    chkMembru[8]->setParent(picDrepturi);
    hidden(chkMembru[8]);
    cboMembru[14]->setParent(picDrepturi);
    dr->addWidget(hidden(cboMembru[14]));
    dr->addStretch();
    keepPlace(picDrepturi);
    g->addWidget(hidden(picDrepturi), 6, 2, 1, 2);
    g->setColumnStretch(3, 1);

    // Never shown: their values only pass through the window.
    for (int i : {4, 18}) hidden(adopt(txtMembru[size_t(i)]));
    hidden(label(QStringLiteral("Venituri din luna anterioara:"), fraMembru));
    hidden(label(QStringLiteral("lei"), fraMembru));
    for (int i : {2, 3, 5}) hidden(adopt(chkMembru[size_t(i)]));
    hidden(label(QStringLiteral("Statut membru:"), fraMembru));
    hidden(label(QStringLiteral("Motiv:"), fraMembru));
    for (int i : {8, 11}) hidden(adopt(cboMembru[size_t(i)]));
    hidden(adopt(dtpData[1]));
    for (QWidget* w : std::initializer_list<QWidget*>{Grid, cmdAddRand, cmdDelRand}) hidden(adopt(w));

    // Panels that carry nothing are kept out of the size: the window stays the same size
    // whichever panel the kinship shows.
    const QSize adult = picTitular->sizeHint(), copil = picElev->sizeHint();
    picTitular->setMinimumSize(qMax(adult.width(), copil.width()), qMax(adult.height(), copil.height()));
    picElev->setMinimumSize(picTitular->minimumSize());

    // The button strip.
    auto* jos = new QFrame(this);
    jos->setObjectName(QStringLiteral("picJos"));
    jos->setFrameShape(QFrame::StyledPanel);
    cmdOK->setParent(jos);
    cmdCancel->setParent(jos);
    for (QPushButton* btn : {cmdOK, cmdCancel}) btn->setMinimumWidth(110);
    ui::okCancelRow(cmdOK, cmdCancel, jos);
    top->addWidget(jos);
}

void frmAddMembru::buildTabOrder() {
    QList<QWidget*> order{cboCNP, txtMembru[0], txtMembru[1], cboMembru[0], cboMembru[1], txtMembru[2], txtMembru[3],
                          cboMembru[9], dtpData[0], cboMembru[2], txtMembru[5], cboMembru[3], txtMembru[6],
                          txtMembru[7], cboMembru[4], cboMembru[5], cboMembru[10], txtMembru[9], chkMembru[1],
                          chkMembru[2], chkMembru[3], cboMembru[8], dtpData[1], cboMembru[11], cmdAddRand, cmdDelRand,
                          cmdOK, cmdCancel, txtMembru[4], txtMembru[8], Grid, txtMembru[10], txtMembru[11],
                          txtMembru[12], txtMembru[13], chkMembru[4], cboMembru[6], chkMembru[0], txtMembru[15],
                          txtMembru[14], txtMembru[16], txtMembru[17], cboMembru[12], cboMembru[13], chkMembru[5],
                          chkMembru[7], chkMembru[8], chkMembru[6], txtMembru[18], cboMembru[14], cboMembru[7]};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------- load

void frmAddMembru::Form_Load() {
    mod_ = f.Adaug;
    index_ = f.ElemMat;
    // Until OK stores the member, nothing was stored.
    f.ESTE_OK = false;
    SetupAdeverinteGrid();
    SetMembruMaxLengths();
    LoadCnpList();
    LoadMembruCombos();
    QList<ValoareInlocuita> inlocuite;
    const bool membruAles = mod_ == 2 && index_ < Definitii.MatriceMembrii.size();
    if (mod_ == 1) {
        dtpData[0]->setValue(appenv::today());
    } else if (membruAles) {
        baza_ = Definitii.MatriceMembrii[index_];
        // Changed on another workstation since the request editor read him (or the person a
        // member written anew took his values from): shown as stored now, with what the clerk
        // changed for him here on top.
        if (baza_.Citita && baza_.Citita->Cheie == baza_.CNP) {
            const PersoanaCitita acum = PersoanaMembrului(*BazaDate, baza_);
            if (!(acum == *baza_.Citita)) baza_ = CuPersoanaDeAcum(baza_, acum, &inlocuite);
        }
        if (baza_.Sursa) {
            const PersoanaCitita acum = PersoanaSursei(*BazaDate, baza_);
            if (!(acum == *baza_.Sursa)) baza_ = CuSursaDeAcum(baza_, acum, &inlocuite);
        }
        ShowMembru();
    }
    aratat_ = DinCasete();
    // A new member is what the boxes show as they open.
    if (!membruAles) baza_ = aratat_;
    cnpInainte_ = baza_.CNP;
    if (!inlocuite.isEmpty()) SpuneInlocuite(inlocuite);
}

void frmAddMembru::SpuneInlocuite(const QList<ValoareInlocuita>& inlocuite) {
    const std::pair<const char*, const char*> etichete[] = {
        {"Nume", "Nume"},   {"Prenume", "Prenume"},   {"CNP", "CNP"},           {"DataNast", "Data nasterii"},
        {"TipAct", "Tip act"}, {"SerieBI", "Seria"},  {"NrBI", "Nr"},           {"Eliberat", "Eliberat"},
        {"DataElib", "Data eliberarii"}, {"Dizabilitate", "Dizabilitate"}};
    QStringList randuri;
    for (const ValoareInlocuita& v : inlocuite) {
        QString eticheta = v.Coloana;
        for (const auto& [coloana, text] : etichete)
            if (v.Coloana == QLatin1String(coloana)) eticheta = QLatin1String(text);
        const auto afisat = [&](const QString& valoare) {
            // A document type is shown by its name in the list.
            if (v.Coloana == QLatin1String("TipAct")) {
                const int r = cboMembru[1]->findData(valoare.toInt());
                if (r >= 0) return cboMembru[1]->itemText(r);
            }
            return valoare.isEmpty() ? QStringLiteral("(gol)") : valoare;
        };
        randuri << eticheta + QStringLiteral(": ") + afisat(v.Alta) + QStringLiteral(" -> ") + afisat(v.Aici);
    }
    ui::MsgBox(QStringLiteral("Alt utilizator a modificat datele persoanei ") +
               (baza_.Nume.trimmed() + QChar(' ') + baza_.Prenume.trimmed()).trimmed() +
               QStringLiteral(" si in casetele pe care le-ati modificat aici. Raman valorile introduse aici, care "
                              "vor inlocui la salvare valorile salvate de celalalt utilizator:\n") +
               randuri.join(QChar('\n')));
}

void frmAddMembru::SetMembruMaxLengths() {
    // The widths of the columns the member is saved to.
    txtMembru[0]->setMaxLength(20);
    txtMembru[1]->setMaxLength(30);
    cboCNP->lineEdit()->setMaxLength(13);
    txtMembru[2]->setMaxLength(3);
    for (int i : {4, 5, 6, 7}) txtMembru[size_t(i)]->setMaxLength(50);
    txtMembru[9]->setMaxLength(15);
    // A kindergarten typed here becomes a Scoli name.
    cboMembru[10]->lineEdit()->setMaxLength(50);
}

void frmAddMembru::LoadCnpList() {
    // The stored codes are read as the clerk types (CasetaCnp).
    casetaCnp_->Goleste();
}

void frmAddMembru::LoadMembruCombos() {
    // Everything is read before a box changes.
    const Randuri motive = ListaMotive(*BazaDate);
    const Randuri scoli = ListaScoli(*BazaDate);
    const Randuri politii = ListaPolitii(*BazaDate);
    const Randuri acte = dateGen(28), cetatenie = dateGen(25), resedinta = dateGen(11), stCivila = dateGen(21),
                  studii = dateGen(22), ocupatii = dateGen(3), drepturi = dateGen(24), statut = dateGen(1),
                  studiiElev = dateGen(33), incalzire = dateGen(6);
    const Randuri ani = ListaAniScolari(*BazaDate);
    // The first member of a new request is the titular, and only the titular.
    const bool doarTitular = mod_ == 1 && f.lvw->topLevelItemCount() == 0;
    const Randuri rudenie = doarTitular ? Randuri{{1, QStringLiteral("TITULARUL")}} : dateGen(2);

    auto umple = [this](int index, const Randuri& rows, int implicit) {
        QComboBox* c = cboMembru[size_t(index)];
        {
            const QSignalBlocker block(c);
            c->clear();
            for (const auto& [key, text] : rows) c->addItem(text, key);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
        valori_[size_t(index)] = 0;
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + c->view()->verticalScrollBar()->sizeHint().width());
        // The default is chosen as the clerk would choose it, so its panel rule runs.
        if (implicit >= 0 && implicit < c->count()) c->setCurrentIndex(implicit);
    };
    umple(11, motive, -1);
    umple(10, scoli, -1);
    umple(9, politii, -1);
    umple(1, acte, 1);
    umple(2, cetatenie, 0);
    umple(3, resedinta, 0);
    umple(4, stCivila, -1);
    umple(5, studii, -1);
    umple(6, ocupatii, -1);
    umple(7, drepturi, -1);
    umple(8, statut, 1);
    umple(12, studiiElev, -1);
    umple(13, ani, -1);
    umple(14, incalzire, -1);
    umple(0, rudenie, doarTitular ? 0 : -1);
}

// ---------------------------------------------------------------- lists and panels

int frmAddMembru::Valoare(int index) const {
    const QComboBox* c = cboMembru[size_t(index)];
    const int r = ui::shownRow(c);
    return r < 0 ? 0 : c->itemData(r).toInt();
}

int32_t frmAddMembru::ValoareCnp() const {
    if (const int32_t ales = casetaCnp_->IdAles()) return ales;
    const QString cod = cboCNP->currentText().trimmed();
    if (cod.isEmpty()) return 0;
    const std::optional<MembruStocat> p = MembruDupaCnp(*BazaDate, cod);
    return p ? p->MembruID : 0;
}

void frmAddMembru::AlegeDupaCheie(int index, int key) {
    // A code of 0 leaves the box as the load left it.
    if (key == 0) return;
    QComboBox* c = cboMembru[size_t(index)];
    const int r = c->findData(key);
    if (r >= 0) c->setCurrentIndex(r);
}

bool frmAddMembru::EsteAdult() const { return esteAdult(Valoare(0)); }

QString frmAddMembru::GradinitaEfectiva() const {
    if (EsteAdult()) return QString();
    return cboMembru[10]->currentText().trimmed();
}

void frmAddMembru::cboMembru_Change(int index) {
    const int v = Valoare(index);
    if (v == valori_[size_t(index)]) return;
    valori_[size_t(index)] = v;
    switch (index) {
    case 0: {
        const bool adult = esteAdult(v);
        picTitular->setVisible(adult);
        picElev->setVisible(!adult);
        break;
    }
    case 2: picCetatenie->setVisible(v != 1); break;
    case 3: picResedinta->setVisible(v != 1); break;
    case 7: picDrepturi->setVisible(v != 1 && v != 3); break;
    default: break;
    }
}

void frmAddMembru::chkMembru_Click(int index) {
    const bool bifat = chkMembru[size_t(index)]->isChecked();
    switch (index) {
    case 0: picLucreaza->setVisible(bifat); break;
    case 4: picLocuieste->setVisible(bifat); break;
    case 8: cboMembru[14]->setVisible(bifat); break;
    default: break;
    }
}

void frmAddMembru::txtMembru_LostFocus(int index) {
    QLineEdit* t = txtMembru[size_t(index)];
    if (!t->text().isEmpty()) t->setText(CapitalizeFirst(t->text()));
}

bool frmAddMembru::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
    // A message box or a list's drop-down taking the focus is not the clerk leaving the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    if (watched == cboCNP) cboCNP_LostFocus();
    else if (watched == txtMembru[0]) txtMembru_LostFocus(0);
    else if (watched == txtMembru[1]) txtMembru_LostFocus(1);
    return false;
}

void frmAddMembru::cmdCancel_Click() {
    f.ESTE_OK = false;
    reject();
}

void frmAddMembru::done(int r) {
    if (!stored_) f.ESTE_OK = false;
    QDialog::done(r);
}
