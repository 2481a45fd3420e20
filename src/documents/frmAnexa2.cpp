/*
 * Dialog with two halves. The left half chooses how dispositions are printed: one of four options,
 * with the month combo or the matching pair of number boxes enabled, and OK writes the choice into
 * the caller's Anexa2Link and the global LunaSetata. The right half generates dispositions in
 * bulk: validGenerate checks the request kind, start month, year and first number, then
 * GenereazaDispozitii runs under a wait cursor and the counts are reported in two messages. Cancel
 * only clears ESTE_OK and rejects.
 */
#include "documents/DocText.h"
#include "documents/frmAnexa2.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "documents/Dispozitii.h"
#include "documents/FillDispozitie.h"
#include "platform/AppEnv.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/DatePicker.h"
#include "ui/Widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <limits>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, bool bold = true) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(ui::formFont(8.25, bold));
    return l;
}

// The combo gets a minimum width, so it may grow; box() below fixes its edit's width instead.
QComboBox* combo(QWidget* parent, const QString& name, int twipsWidth) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(ui::tw(twipsWidth));
    return c;
}

// Only the two generation boxes on the right ask for a bold font.
QLineEdit* box(QWidget* parent, const QString& name, int twipsWidth, bool bold = false) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setFixedWidth(ui::tw(twipsWidth));
    if (bold) t->setFont(ui::formFont(8.25, true));
    return t;
}

}  // namespace

frmAnexa2::frmAnexa2(const Anexa2Link& f, QWidget* parent) : QDialog(parent), f_(f) {
    setObjectName(QStringLiteral("frmAnexa2"));
    setWindowTitle(QStringLiteral("Selectati modul de tiparire a dispozitiilor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"),
                           QStringLiteral("Alt-O: Selecteaza modul de tiparire"));
    cmdCancel = ui::makeCancelButton(this);

    // The four range boxes follow the dialogs' focus convention; the other fields do not.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtCerereMin = box(Frame1, QStringLiteral("txtCerereMin"), 1125);
    txtCerereMax = box(Frame1, QStringLiteral("txtCerereMax"), 1215);
    txtDispozitieMin = box(Frame1, QStringLiteral("txtDispozitieMin"), 1125);
    txtDispozitieMax = box(Frame1, QStringLiteral("txtDispozitieMax"), 1215);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    cboTipIncalzire = combo(this, QStringLiteral("cboTipIncalzire"), 2700);
    cboAn = combo(this, QStringLiteral("cboAn"), 1440);
    // The option texts are in the order of ids 0 to 3 in the button group, which opt_Click and
    // cmdOK_Click use as indices.
    static const char* const kOpt[] = {"Toate cererile din luna:", "Cererile de la Nr Cerere:",
                                       "Cererile de la Nr Dispozitie:", "Cererile afisate in lista"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        opt[i] = new QRadioButton(QLatin1String(kOpt[i]), Frame1);
        opt[i]->setObjectName(QStringLiteral("opt(%1)").arg(i));
        opt[i]->setFont(ui::formFont(8.25, true));
        // The id is the array index, so idClicked hands opt_Click the option's position.
        group->addButton(opt[i], i);
    }
    cboLuna = combo(Frame1, QStringLiteral("cboLuna"), 1710);
    cboOrder = combo(this, QStringLiteral("cboOrder"), 2000);
    cboCuantum = combo(this, QStringLiteral("cboCuantum"), 2970);
    cboTipCerere = combo(this, QStringLiteral("cboTipCerere"), 3180);
    dtpData[0] = new ui::DatePicker(this);
    dtpData[0]->setObjectName(QStringLiteral("dtpData(0)"));
    cboDispoz[1] = combo(this, QStringLiteral("cboDispoz(1)"), 1875);
    // txtDispoz[1] holds the year and txtDispoz[0] the first disposition number, as validGenerate
    // reads them.
    txtDispoz[1] = box(this, QStringLiteral("txtDispoz(1)"), 1095, true);
    txtDispoz[0] = box(this, QStringLiteral("txtDispoz(0)"), 1095, true);
    cmdGenerate = ui::makeButton(this, QStringLiteral("cmdGenerate"), QStringLiteral("Genereaza"));
    cmdGenerate->setMinimumSize(ui::tw(2505), ui::tw(525));

    // Left half.
    auto* frame = new QGridLayout(Frame1);
    frame->addWidget(opt[0], 0, 0);
    frame->addWidget(cboLuna, 0, 1, 1, 3, Qt::AlignLeft);
    frame->addWidget(opt[1], 1, 0);
    frame->addWidget(txtCerereMin, 1, 1);
    frame->addWidget(label(Frame1, "Label1", QStringLiteral("la Nr Cerere:")), 1, 2);
    frame->addWidget(txtCerereMax, 1, 3);
    frame->addWidget(opt[2], 2, 0);
    frame->addWidget(txtDispozitieMin, 2, 1);
    frame->addWidget(label(Frame1, "Label2", QStringLiteral("la Nr Dispozitie:")), 2, 2);
    frame->addWidget(txtDispozitieMax, 2, 3);
    frame->addWidget(opt[3], 3, 0);
    auto* top = new QGridLayout;
    top->addWidget(label(this, "Label3", QStringLiteral("Cererile cu:")), 0, 0);
    top->addWidget(cboTipIncalzire, 0, 1, Qt::AlignLeft);
    top->addWidget(label(this, "Label4", QStringLiteral("Perioada:")), 1, 0);
    top->addWidget(cboAn, 1, 1, Qt::AlignLeft);
    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    auto* orderRow = new QHBoxLayout;
    QLabel* label5 = label(this, "Label5", QStringLiteral("Ordonate dupa:"));
    // The order label and cboOrder are hidden, and this file never fills or reads cboOrder.
    label5->setVisible(false);
    cboOrder->setVisible(false);
    orderRow->addWidget(label5);
    orderRow->addWidget(cboOrder);
    auto* cuantumRow = new QHBoxLayout;
    cuantumRow->addWidget(label(this, "Label6", QStringLiteral("Cereri cu cuantum:")));
    cuantumRow->addWidget(cboCuantum);
    cuantumRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(line1);
    left->addWidget(Frame1);
    left->addLayout(orderRow);
    left->addLayout(cuantumRow);
    left->addStretch();

    // Right half.
    auto* right = new QGridLayout;
    right->addWidget(label(this, "Label11", QStringLiteral("Generare automata dispozitii"), false), 0, 0, 1, 2, Qt::AlignCenter);
    right->addWidget(label(this, "Label7", QStringLiteral("Tip Cerere:")), 1, 0, 1, 2);
    right->addWidget(cboTipCerere, 2, 0, 1, 2);
    right->addWidget(label(this, "Label8", QStringLiteral("Data Cerere:")), 3, 0);
    right->addWidget(dtpData[0], 3, 1);
    right->addWidget(label(this, "Label9", QStringLiteral("Incepand cu luna:")), 4, 0);
    right->addWidget(cboDispoz[1], 4, 1);
    right->addWidget(label(this, "Label10", QStringLiteral("anul:")), 5, 0, Qt::AlignRight);
    right->addWidget(txtDispoz[1], 5, 1);
    right->addWidget(label(this, "Label12", QStringLiteral("Incepand cu nr dispozitie:")), 6, 0);
    right->addWidget(txtDispoz[0], 6, 1);
    right->addWidget(cmdGenerate, 7, 0, 1, 2, Qt::AlignCenter);
    right->setRowStretch(8, 1);

    auto* line3 = new QFrame(this);
    line3->setObjectName(QStringLiteral("Line3"));
    line3->setFrameShape(QFrame::VLine);
    auto* halves = new QHBoxLayout;
    halves->addLayout(left, 1);
    halves->addWidget(line3);
    halves->addLayout(right);

    auto* picButtons = new QFrame(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setFixedHeight(ui::tw(630));
    cmdOK->setFixedSize(ui::tw(1665), ui::tw(495));
    cmdCancel->setFixedSize(ui::tw(1845), ui::tw(495));
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, picButtons);
    // Both buttons stand at the left, a fixed gap between them.
    delete buttons->takeAt(1);
    buttons->insertSpacing(1, 150);
    buttons->addStretch();

    auto* all = new QVBoxLayout(this);
    all->addLayout(halves, 1);
    all->addWidget(picButtons);

    connect(group, &QButtonGroup::idClicked, this, &frmAnexa2::opt_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAnexa2::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAnexa2::cmdCancel_Click);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmAnexa2::cmdGenerate_Click);

    // Form_Load runs after the connections. Its setChecked(true) does not emit idClicked, which
    // only follows a click, so Form_Load enables cboLuna itself.
    Form_Load();
    resize(QSize(ui::tw(11265), ui::tw(4380)).expandedTo(sizeHint()));
}

void frmAnexa2::Form_Load() {
    LoadLunaAnCombos();
    LoadCuantumTipCerereCombos();
    LoadLunaDispozCombo();
    dtpData[0]->setDate(appenv::today());
    opt[0]->setChecked(true);
    DisableAnexa2Inputs();
    cboLuna->setEnabled(true);
}

void frmAnexa2::LoadLunaAnCombos() {
    cboLuna->clear();
    for (int i = 1; i <= 12; ++i) cboLuna->addItem(NumeLuni.value(i - 1), i);
    // Months carry 1 to 12 as data, and the current index is today's month minus one, so March
    // selects index 2. cboAn is cleared and left empty.
    cboLuna->setCurrentIndex(appenv::today().month() - 1);
    cboAn->clear();
}

void frmAnexa2::LoadCuantumTipCerereCombos() {
    cboCuantum->clear();
    // The two amount choices carry no data and start unselected; nothing in this file reads them.
    cboCuantum->addItem(QStringLiteral("NEACORDARE - egal cu 0"));
    cboCuantum->addItem(QStringLiteral("ACORDARE - diferit de 0"));
    cboCuantum->setCurrentIndex(-1);
    cboTipCerere->clear();
    // The request kinds carry 1 and 2, which cmdGenerate_Click hands to GenereazaDispozitii as
    // `kind`.
    cboTipCerere->addItem(QStringLiteral("cu sot/sotie/etc"), 1);
    cboTipCerere->addItem(QStringLiteral("monoparental"), 2);
    cboTipCerere->setCurrentIndex(-1);
}

void frmAnexa2::LoadLunaDispozCombo() {
    cboDispoz[1]->clear();
    for (int i = 1; i <= 12; ++i) cboDispoz[1]->addItem(NumeLuni.value(i - 1), i);
    cboDispoz[1]->setCurrentIndex(-1);
}

// opt_Click calls this first, so only the inputs of the chosen option end up enabled.
void frmAnexa2::DisableAnexa2Inputs() {
    for (QWidget* w : {static_cast<QWidget*>(cboLuna), static_cast<QWidget*>(txtCerereMin),
                       static_cast<QWidget*>(txtCerereMax), static_cast<QWidget*>(txtDispozitieMin),
                       static_cast<QWidget*>(txtDispozitieMax)})
        w->setEnabled(false);
}

void frmAnexa2::opt_Click(int index) {
    DisableAnexa2Inputs();
    switch (index) {
    case 0:
        cboLuna->setEnabled(true);
        cboLuna->setFocus();
        break;
    case 1:
        txtCerereMin->setEnabled(true);
        txtCerereMax->setEnabled(true);
        txtCerereMin->setFocus();
        break;
    case 2:
        txtDispozitieMin->setEnabled(true);
        txtDispozitieMax->setEnabled(true);
        txtDispozitieMin->setFocus();
        break;
    // The last option (requests shown in the list) has no inputs, so all five stay disabled.
    default:
        break;
    }
}

void frmAnexa2::cmdOK_Click() {
    int i = 0;
    while (i < 3 && !opt[i]->isChecked()) ++i;
    // i stops at the first checked option among the first three, else stays 3. So opt[2] checked
    // gives ModTiparAnexa2 3, and opt[3] gives 4.
    f_.ModTiparAnexa2 = i + 1;
    // The number the box begins with, as typed: any request number the table holds can bound
    // the range; a box that holds no number hands over 0.
    auto number = [](const QLineEdit* t) { return Val(t->text()); };
    // LunaSetata changes only for the month option with a month chosen; the other options leave
    // its earlier value.
    if (i == 0 && cboLuna->currentIndex() >= 0) LunaSetata = uint8_t(cboLuna->currentData().toInt());
    // For the month option and the list option, NrActMin and NrActMax keep whatever the caller
    // held.
    if (i == 1) {
        f_.NrActMin = number(txtCerereMin);
        f_.NrActMax = number(txtCerereMax);
    } else if (i == 2) {
        f_.NrActMin = number(txtDispozitieMin);
        f_.NrActMax = number(txtDispozitieMax);
    }
    // ESTE_OK true tells the caller a print mode was chosen; Cancel sets it false.
    f_.ESTE_OK = true;
    accept();
}

void frmAnexa2::cmdCancel_Click() {
    f_.ESTE_OK = false;
    reject();
}

// The out parameters are written only after every check has passed, so on refusal the caller's
// values stay as they were.
bool frmAnexa2::validGenerate(int& kind, int& month, int& year, qint64& start) {
    auto refuse = [](const QString& text, QWidget* field) {
        ui::MsgBox(text, ui::OKOnly, ui::Exclamation);
        field->setFocus();
        return false;
    };
    if (cboTipCerere->currentIndex() < 0) return refuse(QStringLiteral("Selectati tipul cererii!"), cboTipCerere);
    if (cboDispoz[1]->currentIndex() < 0)
        return refuse(QStringLiteral("Selectati luna de la care se aplica dispozitiile!"), cboDispoz[1]);
    static const QRegularExpression kYear(QStringLiteral("^\\d{4}$"));
    const QString an = txtDispoz[1]->text().trimmed();
    // The year must be exactly four digits between 2000 and 2100, so "1999" and "20245" are
    // refused.
    if (!kYear.match(an).hasMatch() || an.toInt() < 2000 || an.toInt() > 2100)
        return refuse(QStringLiteral("Anul de la care se aplica dispozitiile este incorect!"), txtDispoz[1]);
    static const QRegularExpression kWhole(QStringLiteral("^\\d{1,10}$"));
    const QString nr = txtDispoz[0]->text().trimmed();
    // Up to ten digits, but no more than 2147483647, so "2147483648" matches the pattern and is
    // still refused.
    if (!kWhole.match(nr).hasMatch() || nr.toLongLong() > std::numeric_limits<int32_t>::max())
        return refuse(QStringLiteral("Numarul de inceput al dispozitiilor este incorect!"), txtDispoz[0]);
    kind = cboTipCerere->currentData().toInt();
    month = cboDispoz[1]->currentData().toInt();
    year = an.toInt();
    start = nr.toLongLong();
    return true;
}

void frmAnexa2::cmdGenerate_Click() {
    int kind = 0, month = 0, year = 0;
    qint64 start = 0;
    if (!validGenerate(kind, month, year, start)) return;
    const QDate dataDisp = dtpData[0]->date();
    // Dispositions apply from the first day of the chosen month and year, while the disposition
    // date comes from the picker as shown.
    const QDate dinData(year, month, 1);
    DispozitiiGenerate g;
    // The wait cursor lives only inside the lambda, so it is gone before any message appears. When
    // guarded reports failure, nothing more is shown.
    const bool done = ui::guarded([&] {
        ui::WaitCursor wait;
        g = GenereazaDispozitii(*BazaDate, kind, start, dataDisp, dinData, year, month);
    });
    if (!done) return;
    const qint64 added = g.adaugate;
    // A count of zero means no request of that kind was found, and the range message is skipped.
    if (added == 0) {
        ui::MsgBox(QStringLiteral("Nu exista cereri de acest tip. Nu a fost generata nici o dispozitie."));
        return;
    }
    // The last number is start + added - 1. For example, start 100 with 25 added reads "de la nr
    // 100 la nr 124".
    ui::MsgBox(QStringLiteral("Au fost generate : ") + QString::number(added) + QStringLiteral(" dispozitii, de la nr ") +
               QString::number(start) + QStringLiteral(" la nr ") + QString::number(start + added - 1));
    // A second message gives the first and last request numbers the generation went through, as
    // returned in g.
    ui::MsgBox(QStringLiteral("A pornit de la NrCerere: ") + doctext::numberText(g.primaNrCerere) +
               QStringLiteral(" pana la NrCerere: ") + doctext::numberText(g.ultimaNrCerere));
}
