// The CNP box: when the clerk leaves it, the check of the code and the notice about stored
// requests, the birth date and age it gives, the refusal of a CNP already in the request's
// list, and the stored person it brings in.
#include "members/frmAddMembru.h"

#include "core/Cnp.h"
#include "core/Globals.h"
#include "members/CnpData.h"
#include "members/MembruPersoana.h"
#include "request/CampuriMembru.h"
#include "request/CerereEditata.h"
#include "request/IncarcaCerere.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/DateOptional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
const QString kExista = QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la ");
const QString kInLista = QStringLiteral("CNP-ul acestei persoane se gaseste deja in lista ");
}  // namespace

void frmAddMembru::cboCNP_LostFocus() {
    luata_.reset();
    const QString cod = cboCNP->currentText().trimmed();
    const bool valid = ValidateCNP(cod, true);
    std::optional<MembruInCerere> inCereri;
    std::optional<MembruStocat> persoana;
    PersoanaCitita citita;
    // Read before anything changes: a failure leaves the window as it was.
    const bool citit = ui::guarded([&] {
        if (valid) inCereri = MembruInCereriDupaCnp(*BazaDate, cod);
        if (cod.size() == 13) {
            persoana = MembruDupaCnp(*BazaDate, cod);
            citita = persoana ? persoana->Citita : CitestePersoana(*BazaDate, cod);
        }
    });
    if (!citit) return;
    if (inCereri) CheckMembruCnp(*inCereri);
    if (cod.size() != 13) return;

    ShowDataNasteriiFromCnp(cod);

    // A person stands once in a request; the member being changed does not count.
    for (int r = 0; r < f.lvw->topLevelItemCount(); ++r) {
        if (mod_ == 2 && r == index_) continue;
        if (f.lvw->topLevelItem(r)->text(MembruCaller::kColCnp) == cod) {
            ui::MsgBox(kInLista);
            cboCNP->setFocus();
            return;
        }
    }

    if (!persoana) {
        // A new person: the save must find none under the code either.
        luata_ = citita;
        return;
    }
    if (mod_ == 2) {
        // Correcting the same person keeps what the window shows, and what was read with it; so
        // does the member's own CNP, which another family's person may hold as well.
        const QTreeWidgetItem* editat = f.lvw->topLevelItem(index_);
        if (editat && editat->text(0) == QString::number(persoana->MembruID)) return;
        if (index_ < Definitii.MatriceMembrii.size() && Definitii.MatriceMembrii[index_].CNP == cod) return;
        LoadMembruFromRecordset(*persoana);
        luata_ = citita;
    } else if (mod_ == 1) {
        LoadMembruFromRecordset(*persoana);
        luata_ = citita;
    }
}

void frmAddMembru::CheckMembruCnp(const MembruInCerere& gasit) {
    if (mod_ == 1) {
        ui::MsgBox(kExista + gasit.Nume + QChar(' ') + gasit.Prenume + QStringLiteral(", cererea nr: ") + gasit.NrCerere);
    } else if (mod_ == 2) {
        // Silent for the member being changed; another person's CNP is worth a word.
        const QTreeWidgetItem* editat = f.lvw->topLevelItem(index_);
        if (!editat || editat->text(0) != QString::number(gasit.MembruID))
            ui::MsgBox(kExista + gasit.Nume + QChar(' ') + gasit.Prenume);
    }
}

void frmAddMembru::ShowDataNasteriiFromCnp(const QString& cnp) {
    // No birth date is better than a wrong one: where the CNP gives none, neither date nor age.
    const CnpData d = DataNasteriiDinCnp(cnp);
    dataNast_ = d.DataNast;
    lblDataNast->setText(d.Text);
    lblVarsta->setText(d.DataNast.isValid() ? QStringLiteral("Varsta: ") + QString::number(VarstaLaLunaDeLucru(d.DataNast))
                                            : QStringLiteral("Varsta:"));
}

void frmAddMembru::LoadMembruFromRecordset(const MembruStocat& p) {
    txtMembru[0]->setText(p.Nume);
    txtMembru[1]->setText(p.Prenume);
    AlegeDupaCheie(1, p.TipAct == 0 ? 2 : p.TipAct);
    txtMembru[2]->setText(p.SerieBI);
    txtMembru[3]->setText(p.NrBI);
    cboMembru[9]->setEditText(p.Eliberat);
    dtpData[0]->setValue(p.DataElib);
    chkMembru[5]->setChecked(p.Dizabilitate == 1);
    for (int i : {0, 1, 2, 3}) txtMembru[size_t(i)]->setCursorPosition(0);
    // The person's boxes now stand for the person: what the clerk types in them from here on
    // goes on top of him, and what he leaves is stored as the person holds it. The CNP and the
    // birth date it gives are the clerk's typing.
    const MembruRecord arata = DinCasete();
    PentruCampuriPersoana([&](const char* coloana, auto camp, auto stocat) {
        if (qstrcmp(coloana, "CNP") == 0 || qstrcmp(coloana, "DataNast") == 0) return;
        baza_.*camp = p.*stocat;
        aratat_.*camp = arata.*camp;
    });
    // A kind or issuer chosen before stood for someone else.
    alese_[1] = alese_[9] = false;
}
