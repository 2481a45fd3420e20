/*
 * Dialog that records the disposition of the request that the caller's RecCereri currently stands
 * on. The constructor builds the layout and copies four IDs from that recordset, then `Form_Load`
 * fills the combos from the reference lists, limits field lengths, defaults both dates to today,
 * and shows the stored disposition. On OK the fields are checked, packed into a CaseteDispozitie,
 * converted by ValoriDinCasete and saved over the row kept in `rand_`. A failed save keeps the
 * dialog open, except when the request has been deleted, which closes it.
 */
#include "documents/frmAddDispozitie.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/AppEnv.h"
#include "platform/Error.h"
#include "refdata/Liste.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "request/CerereExista.h"
#include "request/CerereLinks.h"
#include "request/CerereSalvare.h"
#include "request/DateOptional.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Every caption uses the form font at 8.25 points, bold unless `bold` is false. The three value
// labels are created empty through this helper and filled by LoadDispozitie.
QLabel* caption(QWidget* parent, const char* name, const QString& text, bool bold = true) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(ui::formFont(8.25, bold));
    return l;
}

// A null or invalid value clears the selection to -1. Otherwise the item whose data equals the
// integer code is selected. When no item carries that code, findData also gives -1, so the box is
// left empty and ValidateDispozitie will refuse it.
void selectValue(QComboBox* c, const QVariant& v) {
    c->setCurrentIndex(v.isNull() || !v.isValid() ? -1 : c->findData(v.toInt()));
}

}  // namespace

frmAddDispozitie::frmAddDispozitie(ICerereCaller* f, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddDispozitie"));
    setWindowTitle(QStringLiteral("Adaugare dispozitii"));
    // With CustomizeWindowHint and only the title hint, the title bar shows no close, minimize or
    // maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* picture1 = new QFrame(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFixedHeight(ui::tw(855));
    imgInfo = new QLabel(picture1);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    Label1 = new QLabel(QStringLiteral("Adaugare Dispozitie"), picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(24);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    auto* band = new QHBoxLayout(picture1);
    band->addWidget(imgInfo);
    band->addWidget(Label1, 1);

    // The four edits follow the order noted in the header. Entries 0, 1 and 3 are sized below, and
    // entry 2 takes the remaining width of its row.
    for (int i = 0; i < 4; ++i) {
        txtDispoz[i] = new QLineEdit(this);
        txtDispoz[i]->setObjectName(QStringLiteral("txtDispoz(%1)").arg(i));
        txtDispoz[i]->setFont(ui::formFont(8.25, true));
    }
    txtDispoz[0]->setFixedWidth(ui::tw(1095));
    txtDispoz[3]->setFixedWidth(ui::tw(1785));
    txtDispoz[1]->setMinimumSize(ui::tw(7545), ui::tw(825));
    dtpDispozitie = new DateOptional(this);
    dtpDispozitie->setObjectName(QStringLiteral("dtpDispozitie"));
    dtpDispoz2 = new DateOptional(this);
    dtpDispoz2->setObjectName(QStringLiteral("dtpDispoz2"));
    // The payment combo (index 2) gets a smaller minimum width than the other two combos.
    for (int i = 0; i < 3; ++i) {
        cboDispoz[i] = new QComboBox(this);
        cboDispoz[i]->setObjectName(QStringLiteral("cboDispoz(%1)").arg(i));
        cboDispoz[i]->setMinimumWidth(ui::tw(i == 2 ? 2415 : 2835));
    }
    lblCuantum = caption(this, "lblCuantum", QString());
    lblBeneficiar = caption(this, "lblBeneficiar", QString());
    lblAdresa = caption(this, "lblAdresa", QString());

    auto* grid = new QGridLayout;
    auto* r0 = new QHBoxLayout;
    r0->addWidget(caption(this, "Label22", QStringLiteral("Nr dispozitie:")));
    r0->addWidget(txtDispoz[0]);
    r0->addSpacing(20);
    r0->addWidget(caption(this, "Label27", QStringLiteral("Data dispozitie:")));
    r0->addWidget(dtpDispozitie);
    r0->addStretch();
    auto* r1 = new QHBoxLayout;
    r1->addWidget(caption(this, "Label2", QStringLiteral("Incepand cu data de :")));
    r1->addWidget(dtpDispoz2);
    r1->addWidget(cboDispoz[0]);
    r1->addStretch();
    auto* r2 = new QHBoxLayout;
    r2->addWidget(caption(this, "Label3", QStringLiteral("ajutorul social in cuantum de")));
    r2->addWidget(lblCuantum, 1);
    auto* r3 = new QHBoxLayout;
    r3->addWidget(caption(this, "Label5", QStringLiteral("pentru familia")));
    r3->addWidget(lblBeneficiar, 1);
    auto* r4 = new QHBoxLayout;
    r4->addWidget(cboDispoz[1]);
    r4->addWidget(lblAdresa, 1);
    auto* r5 = new QHBoxLayout;
    r5->addWidget(caption(this, "Label8", QStringLiteral("din urmatorul motiv")));
    r5->addWidget(txtDispoz[1], 1);
    auto* r6 = new QHBoxLayout;
    r6->addWidget(caption(this, "Label21", QStringLiteral("Plata se efectueaza prin")));
    r6->addWidget(cboDispoz[2]);
    r6->addWidget(txtDispoz[2], 1);
    auto* r7 = new QHBoxLayout;
    r7->addWidget(caption(this, "Label23", QStringLiteral("in perioada")));
    r7->addWidget(txtDispoz[3]);
    r7->addWidget(caption(this, "Label9", QStringLiteral("ale lunii"), false));
    r7->addStretch();
    int row = 0;
    // The eight rows are stacked in column 0 of the grid in the order r0 to r7, each row its own
    // horizontal layout.
    for (QLayout* l : std::initializer_list<QLayout*>{r0, r1, r2, r3, r4, r5, r6, r7}) grid->addLayout(l, row++, 0);

    auto* picButtons = new QFrame(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setFixedHeight(ui::tw(630));
    cmdOK = ui::makeButton(picButtons, QStringLiteral("cmdOK"), QStringLiteral("OK <Alt-O>"),
                           QStringLiteral("Alt-O: Salvare date"));
    cmdOK->setFixedSize(ui::tw(1755), ui::tw(495));
    cmdCancel = ui::makeCancelButton(picButtons);
    cmdCancel->setFixedSize(ui::tw(1665), ui::tw(495));
    ui::okCancelRow(cmdOK, cmdCancel, picButtons);

    auto* all = new QVBoxLayout(this);
    all->addWidget(picture1);
    all->addLayout(grid, 1);
    all->addWidget(picButtons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddDispozitie::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddDispozitie::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    // The request's row as the main window has it now.
    try {
        // If reading the recordset or Form_Load throws, the error is shown and OK is disabled, but
        // the dialog still opens, so it can only be cancelled.
        const db::Recordset& r = f->RecCereri;
        cerereID_ = r.value("CerereID");
        cuantum_ = r.value("Cuantum");
        membruID1_ = r.value("MembruID1");
        familieID_ = r.value("FamilieID");
        // Form_Load must follow the four assignments above, because LoadDispozitie reads
        // cerereID_, cuantum_, membruID1_ and familieID_.
        Form_Load();
    } catch (...) {
        ui::showException(std::current_exception());
        cmdOK->setEnabled(false);   // nothing to store without the request
    }
    // The dialog starts at its designed size but never smaller than the layout needs.
    resize(QSize(ui::tw(10095), ui::tw(6150)).expandedTo(sizeHint()));
}

// The order matters. The combos must be filled before LoadDispozitie selects codes in them, and
// LoadDispozitie sets both dates again after the today defaults.
void frmAddDispozitie::Form_Load() {
    LoadDispozitieCombos();
    SetDispozitieMaxLengths();
    InitDispozitieDates();
    LoadDispozitie();
}

void frmAddDispozitie::LoadDispozitieCombos() {
    // The lists are kept in liste_ because LoadDispozitie hands them to CaseteDinAfisata. Each
    // item is shown in lower case but keeps its id as data, so selecting and saving work by id.
    liste_ = CitesteListeDispozitie(*BazaDate);
    for (int i = 0; i < 3; ++i) {
        cboDispoz[i]->clear();
        for (const auto& [id, continut] : liste_[size_t(i)]) cboDispoz[i]->addItem(continut.toLower(), id);
        // Each combo is left unselected, so a kind with no stored code must be chosen before
        // saving.
        cboDispoz[i]->setCurrentIndex(-1);
    }
}

void frmAddDispozitie::SetDispozitieMaxLengths() {
    // The number takes whole numbers only (the column keeps no fraction), its length in its filter.
    ui::acceptOnly(txtDispoz[0], QStringLiteral("0123456789"), LungimiDispozitie[0]);
    // Fields 1 to 3 take plain length limits from entries 1 to 3 of LungimiDispozitie; entry 0
    // goes to the digit filter above.
    for (int i = 1; i < 4; ++i) txtDispoz[i]->setMaxLength(LungimiDispozitie[size_t(i)]);
}

void frmAddDispozitie::InitDispozitieDates() {
    dtpDispozitie->setValue(appenv::today());
    dtpDispoz2->setValue(appenv::today());
}

void frmAddDispozitie::LoadDispozitie() {
    db::Recordset rand = DeschideDispozitia(*BazaDate, cerereID_);
    const DispozitieAfisata v = CitesteDispozitia(*BazaDate, rand, cuantum_, membruID1_, familieID_);
    // The boxes as the save's check reads the row back.
    const CaseteDispozitie k = CaseteDinAfisata(v, liste_, appenv::today());
    txtDispoz[0]->setText(k.nrDisp);
    dtpDispozitie->setValue(k.dataDisp);
    dtpDispoz2->setValue(k.dinData);
    txtDispoz[1]->setText(k.motiv);
    txtDispoz[2]->setText(k.locPlata);
    txtDispoz[3]->setText(k.perioadaPlata);
    for (int i = 0; i < 3; ++i) selectValue(cboDispoz[i], k.coduri[size_t(i)]);
    lblCuantum->setText(v.cuantum);
    lblBeneficiar->setText(v.beneficiar);
    lblAdresa->setText(v.adresa);
    // The row is stored in rand_ only after every read and fill has succeeded. If anything above
    // throws, rand_ keeps its earlier value.
    rand_ = std::move(rand);
}

bool frmAddDispozitie::ValidateDispozitie() {
    auto refuse = [](const QString& text, QWidget* field) {
        ui::MsgBox(text);
        field->setFocus();
        return false;
    };
    try {
        const QString nr = txtDispoz[0]->text().trimmed();
        if (nr.isEmpty())
            return refuse(QStringLiteral("Nu puteti salva datele inainte de a introduce Numarul dispozitiei"), txtDispoz[0]);
        // One to eight digits after trimming. For example, " 12345678 " passes, while "123456789"
        // and "12a" get the whole-number message.
        static const QRegularExpression kWhole(QStringLiteral("^\\d{1,8}$"));
        if (!kWhole.match(nr).hasMatch())
            return refuse(QStringLiteral("Numarul dispozitiei trebuie sa fie un numar intreg!"), txtDispoz[0]);
        if (dtpDispozitie->isEmpty())
            return refuse(QStringLiteral("Nu puteti salva datele inainte de a Data dispozitia"), dtpDispozitie);
        if (dtpDispoz2->isEmpty())
            return refuse(QStringLiteral("Nu puteti salva datele inainte de a preciza data de la care se acorda dispozitia"),
                          dtpDispoz2);
        const char* const kMsg[] = {"Tip Dispozitie incorect. Selectati din lista un tip corect",
                                    "Tip Domiciliu incorect. Selectati din lista un tip corect",
                                    "Tip Plata incorect. Selectati din lista un tip corect"};
        // The combos are checked in index order and the first empty one takes focus. With a kind
        // chosen but no residence, the "Tip Domiciliu" message shows and cboDispoz[1] gets focus.
        for (int i = 0; i < 3; ++i)
            if (cboDispoz[i]->currentIndex() < 0) return refuse(QLatin1String(kMsg[i]), cboDispoz[i]);
        return true;
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Err in Verifica Controale: ") + QString::number(e.number()) + QLatin1Char(' ') +
                   e.description());
        return false;
    }
}

// The request's IDs come from the constructor's copies, not from the form. The form's values
// travel as a CaseteDispozitie, the same shape LoadDispozitie filled the boxes from, and
// ValoriDinCasete turns them into the stored values.
void frmAddDispozitie::store() {
    CaseteDispozitie k;
    k.nrDisp = txtDispoz[0]->text();
    k.dataDisp = dtpDispozitie->value();
    k.dinData = dtpDispoz2->value();
    for (int i = 0; i < 3; ++i) k.coduri[size_t(i)] = cboDispoz[i]->currentData();
    k.motiv = txtDispoz[1]->text();
    k.locPlata = txtDispoz[2]->text();
    k.perioadaPlata = txtDispoz[3]->text();
    DispozitieValori v = ValoriDinCasete(k);
    v.cerereID = cerereID_;
    v.familieID = familieID_;
    v.cuantum = cuantum_;
    v.beneficiarID = membruID1_;
    SalveazaDispozitia(*BazaDate, rand_, v);
}

void frmAddDispozitie::cmdOK_Click() {
    // When the database path check or validation fails, the method returns with nothing written
    // and the dialog open.
    if (!CheckCaleBD()) return;
    if (!ValidateDispozitie()) return;
    try {
        store();
    } catch (const CerereStearsa&) {
        // Told once the save's transaction has ended; nothing here can be saved any more.
        ui::MsgBox(MesajCerereStearsa());
        reject();
        return;
    } catch (const TitularLipsa&) {
        // Nothing written; the window stays as it was.
        ui::MsgBox(TitularLipsa::Mesaj());
        return;
    } catch (...) {
        ui::showException(std::current_exception());   // nothing stored; the dialog stays open
        return;
    }
    // The dialog is accepted only after store returned without throwing.
    accept();
}

void frmAddDispozitie::cmdCancel_Click() { reject(); }
