// OK and Renunt: the checks before a member is stored, the age notice, the store of the form
// into the request being edited, and the display of a member being changed.
#include "members/frmAddMembru.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "request/CalculCerere.h"
#include "request/CampuriMembru.h"
#include "request/CerereEditata.h"
#include "request/CerereSalvare.h"
#include "request/IncarcaCerere.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/DateOptional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <type_traits>

namespace {

// Stops the checks: the message, the focus where the clerk corrects, nothing stored.
bool refuza(const QString& mesaj, QWidget* unde) {
    ui::MsgBox(mesaj);
    if (unde->isVisibleTo(unde->window()) && unde->isEnabled()) unde->setFocus();
    return false;
}

QString text(const QLineEdit* t) { return t->text().trimmed(); }
QString text(const QComboBox* c) { return c->currentText().trimmed(); }

// The amount a text begins with, read with a decimal point; 0 when it begins with none.
Currency sumaLaInceput(const QString& s) {
    static const QRegularExpression numar(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = numar.match(s);
    return m.hasMatch() ? SumaDinCaseta(m.captured(0)) : Currency();
}

// A field taken from what the clerk left when its box reads otherwise than it showed, or was
// chosen in (`ales`).
template <class T>
void dinCaseta(MembruRecord& m, const MembruRecord& aratat, const MembruRecord& lasat, T MembruRecord::*camp,
               bool ales = false) {
    if (ales || aratat.*camp != lasat.*camp) m.*camp = lasat.*camp;
}

// Fields no box shows, which follow another's box: the birth date follows the CNP, a child's
// state his kindergarten.
template <class T>
bool urmeazaAltaCaseta(T MembruRecord::*camp) {
    if constexpr (std::is_same_v<T, QDate>) return camp == &MembruRecord::DataNast;
    else if constexpr (std::is_same_v<T, uint8_t>) return camp == &MembruRecord::Stare;
    else return false;
}

}  // namespace

MembruRecord CuCeSaTastat(MembruRecord m, const MembruRecord& aratat, const MembruRecord& lasat,
                          const QStringList& alese) {
    const auto ales = [&](const char* coloana) { return alese.contains(QLatin1String(coloana)); };
    const auto dinCasete = [&](const char* coloana, auto camp) {
        if (!urmeazaAltaCaseta(camp)) dinCaseta(m, aratat, lasat, camp, ales(coloana));
    };
    PentruCampuriPersoana([&](const char* coloana, auto camp, auto) { dinCasete(coloana, camp); });
    PentruCampuriMembruCerere([&](const char* coloana, auto camp) { dinCasete(coloana, camp); });
    dinCaseta(m, aratat, lasat, &MembruRecord::Adeverinte);
    // What follows a box changes with it: the birth date and its words with the CNP typed; the
    // kindergarten's key, name and the child's state with the kindergarten chosen or typed.
    if (aratat.CNP != lasat.CNP) {
        m.DataNast = lasat.DataNast;
        m.DataNastText = lasat.DataNastText;
    }
    if (ales("GradinitaID") || aratat.GradinitaID != lasat.GradinitaID || aratat.Gradinita != lasat.Gradinita) {
        m.GradinitaID = lasat.GradinitaID;
        m.Gradinita = lasat.Gradinita;
        m.Stare = lasat.Stare;
    }
    // The kinship and occupation texts are only the request's list's, never stored: as the
    // window's lists name the codes.
    m.Rudenie = lasat.Rudenie;
    m.Ocupatie = lasat.Ocupatie;
    return m;
}

bool frmAddMembru::ValidateMembru() {
    const QString cnp = text(cboCNP);
    if (cnp.isEmpty()) return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce CNP-ul"), cboCNP);
    if (cnp.size() != 13) return refuza(QStringLiteral("CNP incorect"), cboCNP);
    for (int r = 0; r < f.lvw->topLevelItemCount(); ++r) {
        if (mod_ == 2 && r == index_) continue;
        if (f.lvw->topLevelItem(r)->text(MembruCaller::kColCnp) == cnp)
            return refuza(QStringLiteral("CNP-ul acestei persoane se gaseste deja in lista "), cboCNP);
    }
    if (text(txtMembru[0]).isEmpty())
        return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce Numele"), txtMembru[0]);
    if (text(txtMembru[1]).isEmpty())
        return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce Prenumele"), txtMembru[1]);
    if (Valoare(0) == 0)
        return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce Gradul de rudenie"), cboMembru[0]);
    return true;
}

void frmAddMembru::cmdOK_Click() {
    // A click takes the focus onto OK, and so leaves the CNP box; Alt-O does not, so it leaves
    // the box here: the person is brought in and the birth date read before anything is stored.
    if (cboCNP->hasFocus()) cmdOK->setFocus(Qt::OtherFocusReason);
    if (!ValidateMembru()) return;

    QString varstaText = lblVarsta->text();
    varstaText = varstaText.remove(QStringLiteral("Varsta:")).trimmed();
    bool esteNumar = false;
    const int varsta = varstaText.toInt(&esteNumar);
    const QString gradinita = GradinitaEfectiva();
    // Told once per opening; the next OK stores whatever the age.
    if (!gradinita.isEmpty() && esteNumar && (varsta < 3 || varsta > 6) && !varstaAnuntata_) {
        varstaAnuntata_ = true;
        ui::MsgBox(QStringLiteral("Este posibil ca varsta membrului\nsa fie prea ") +
                       (varsta > 6 ? QStringLiteral("mare") : QStringLiteral("mica")) +
                       QStringLiteral("\npentru a fi inscris la gradinita."),
                   ui::OKOnly, ui::Information, QStringLiteral("Atentionare Varsta"));
        return;
    }

    const int count = CountArrayItems(Definitii.MatriceMembrii);
    const uint8_t index = mod_ == 1 ? uint8_t(count) : index_;
    // A child for whom the voucher is asked is one with a kindergarten.
    AlegeDupaCheie(8, gradinita.isEmpty() ? 4 : 2);
    // The person's key is read from the database; a failed read stores nothing.
    if (!ui::guarded([&] { StoreMembru(index); })) return;
    f.ElemMat = index;
    f.ESTE_OK = true;
    stored_ = true;
    varstaAnuntata_ = false;
    accept();
}

MembruRecord frmAddMembru::DinCasete() const {
    MembruRecord m;
    const bool adult = EsteAdult();
    m.Nume = text(txtMembru[0]);
    m.Prenume = text(txtMembru[1]);
    m.CNP = text(cboCNP);
    m.RudenieID = uint8_t(Valoare(0));
    m.Rudenie = text(cboMembru[0]);
    m.TipAct = uint8_t(Valoare(1));
    m.SerieBI = text(txtMembru[2]);
    m.NrBI = text(txtMembru[3]);
    m.Eliberat = text(cboMembru[9]);
    m.DataElib = dtpData[0]->value();
    m.CetatenieID = uint8_t(Valoare(2));
    m.TaraCetatenie = text(txtMembru[5]);
    m.ResedintaID = uint8_t(Valoare(3));
    m.LocResedinta = text(txtMembru[6]);
    m.TaraResedinta = text(txtMembru[7]);
    m.StCivila = uint8_t(Valoare(4));
    // Adults and children have their own education lists, stored in one column.
    m.Studii = uint8_t(adult ? Valoare(5) : Valoare(12));
    m.OcupatieID = uint8_t(Valoare(6));
    m.Ocupatie = text(cboMembru[6]);
    m.DrAsSociala = uint8_t(Valoare(7));
    m.Stare = GradinitaEfectiva().isEmpty() ? 4 : 2;
    m.MotivStare = text(cboMembru[11]);
    m.DataStare = dtpData[1]->value();
    m.DataNast = dataNast_;
    m.DataNastText = lblDataNast->text().trimmed();
    m.Lucrator = chkMembru[3]->isChecked();
    m.Scutit = chkMembru[2]->isChecked();
    m.LocuitAfara = chkMembru[4]->isChecked();
    m.Perioada11 = text(txtMembru[10]);
    m.TaraAfara11 = text(txtMembru[12]);
    m.Perioada22 = text(txtMembru[11]);
    m.TaraAfara22 = text(txtMembru[13]);
    m.LucreazaAfara = chkMembru[0]->isChecked();
    m.Perioada1 = text(txtMembru[17]);
    m.TaraAfara1 = text(txtMembru[14]);
    m.Perioada2 = text(txtMembru[16]);
    m.TaraAfara2 = text(txtMembru[15]);
    // An adult's hidden kindergarten box is not the adult's: an adult is never a child asked for.
    m.Gradinita = GradinitaEfectiva();
    if (!m.Gradinita.isEmpty()) {
        const int key = Valoare(10);
        // A key past a byte cannot be stored: the name stands for it and the save finds it.
        if (key > 0 && key <= 255) m.GradinitaID = uint8_t(key);
        if (key > 0) m.Gradinita = cboMembru[10]->itemText(cboMembru[10]->findData(key));
    }
    m.VMG = chkMembru[6]->isChecked() ? 1 : 0;
    m.Alocatie = chkMembru[7]->isChecked() ? 1 : 0;
    m.Incalzire = chkMembru[8]->isChecked() ? 1 : 0;
    m.TipIncalzTrecut = uint8_t(Valoare(14));
    m.Venit = sumaLaInceput(txtMembru[18]->text());
    m.Dizabilitate = chkMembru[5]->isChecked() ? 1 : 0;
    m.Adeverinte = AdeverinteDinGrid();
    return m;
}

QStringList frmAddMembru::ListeAlese() const {
    // The column each list is stored to; the two education lists share one, whichever the kinship shows.
    static const std::pair<int, const char*> coloane[] = {
        {0, "RudenieID"},  {1, "TipAct"},      {2, "CetatenieID"}, {3, "ResedintaID"},
        {4, "StCivila"},   {6, "OcupatieID"},  {7, "DrAsSociala"}, {9, "Eliberat"},
        {10, "GradinitaID"}, {11, "MotivStare"}, {14, "TipIncalzTrecut"}};
    QStringList alese;
    for (const auto& [caseta, coloana] : coloane)
        if (alese_[size_t(caseta)]) alese << QLatin1String(coloana);
    if (alese_[EsteAdult() ? 5 : 12]) alese << QStringLiteral("Studii");
    return alese;
}

void frmAddMembru::StoreMembru(uint8_t index) {
    QVector<MembruRecord>& membri = Definitii.MatriceMembrii;
    const bool nou = mod_ == 1 || index >= membri.size();
    // The member as this opening showed him, with only what the clerk changed in its boxes on
    // top: a value he left alone is stored as it was read, however the box shows it.
    const MembruRecord lasat = DinCasete();
    MembruRecord m = CuCeSaTastat(baza_, aratat_, lasat, ListeAlese());
    m.AnScolar = AnScolarIDActiv;
    // A member keeping his CNP stays his person (another family's may hold the CNP as well); a
    // CNP typed here is the person stored under it.
    const bool cnpNou = nou || m.CNP != cnpInainte_;
    if (cnpNou) m.MembruID = ValoareCnp();
    // What the save compares the stored person with: what this opening took in under the
    // code; else what the member was read with (brought up to the person as stored now when
    // this opening found him changed); else the person as stored now.
    if (luata_ && luata_->Cheie == m.CNP) m.Citita = luata_;
    else if (cnpNou) m.Citita = CitestePersoana(*BazaDate, m.CNP);
    // No stored person to keep: the save writes him anew, as the boxes show him with the clerk's
    // typing on top (a document kind never stored is the one the box shows, not code 0). The
    // save refuses should a person appear under the code meanwhile.
    if (m.Citita && !m.Citita->Exista) {
        PentruCampuriPersoana([&](const char*, auto camp, auto) { m.*camp = lasat.*camp; });
        // The values shown were a stored person's: the save refuses should he no longer read so.
        if (baza_.Citita && baza_.Citita->Exista) m.Sursa = baza_.Citita;
    } else {
        m.Sursa.reset();
    }

    if (nou && index >= membri.size()) membri.resize(index + 1);
    membri[index] = m;
}

void frmAddMembru::ShowMembru() {
    const MembruRecord& m = baza_;
    txtMembru[0]->setText(m.Nume);
    txtMembru[1]->setText(m.Prenume);
    cboCNP->setEditText(m.CNP);
    AlegeDupaCheie(0, m.RudenieID);
    AlegeDupaCheie(1, m.TipAct);
    txtMembru[2]->setText(m.SerieBI);
    txtMembru[3]->setText(m.NrBI);
    cboMembru[9]->setEditText(m.Eliberat);
    dtpData[0]->setValue(m.DataElib);
    AlegeDupaCheie(2, m.CetatenieID);
    txtMembru[5]->setText(m.TaraCetatenie);
    AlegeDupaCheie(3, m.ResedintaID);
    txtMembru[6]->setText(m.LocResedinta);
    txtMembru[7]->setText(m.TaraResedinta);
    AlegeDupaCheie(4, m.StCivila);
    AlegeDupaCheie(5, m.Studii);
    AlegeDupaCheie(12, m.Studii);
    AlegeDupaCheie(6, m.OcupatieID);
    AlegeDupaCheie(7, m.DrAsSociala);
    AlegeDupaCheie(8, m.Stare);
    cboMembru[11]->setEditText(m.MotivStare);
    dtpData[1]->setValue(m.DataStare);
    dataNast_ = m.DataNast;
    lblDataNast->setText(m.DataNastText);
    chkMembru[3]->setChecked(m.Lucrator);
    chkMembru[2]->setChecked(m.Scutit);
    chkMembru[4]->setChecked(m.LocuitAfara);
    txtMembru[10]->setText(m.Perioada11);
    txtMembru[12]->setText(m.TaraAfara11);
    txtMembru[11]->setText(m.Perioada22);
    txtMembru[13]->setText(m.TaraAfara22);
    chkMembru[0]->setChecked(m.LucreazaAfara);
    txtMembru[17]->setText(m.Perioada1);
    txtMembru[14]->setText(m.TaraAfara1);
    txtMembru[16]->setText(m.Perioada2);
    txtMembru[15]->setText(m.TaraAfara2);
    // A kindergarten typed and not saved yet has no key: its name goes back into the box.
    AlegeDupaCheie(10, m.GradinitaID);
    if (Valoare(10) == 0 && !m.Gradinita.isEmpty()) cboMembru[10]->setEditText(m.Gradinita);
    cboMembru[13]->setEditText(QString::number(m.AnScolar));
    chkMembru[6]->setChecked(m.VMG == 1);
    chkMembru[7]->setChecked(m.Alocatie == 1);
    chkMembru[8]->setChecked(m.Incalzire == 1);
    AlegeDupaCheie(14, m.TipIncalzTrecut);
    txtMembru[18]->setText(m.Venit.toString());
    chkMembru[5]->setChecked(m.Dizabilitate != 0);
    for (QLineEdit* t : txtMembru) t->setCursorPosition(0);
}
