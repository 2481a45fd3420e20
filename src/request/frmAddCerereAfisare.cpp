// The display of a stored request: its request and family rows into the controls (through
// CaseteCerere, as the save reads them back), its detail rows into the request being edited.
#include "request/frmAddCerere.h"

#include "core/Globals.h"
#include "platform/Error.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/CalculCerere.h"
#include "request/DateOptional.h"
#include "request/CerereEditata.h"
#include "request/IncarcaCerere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void frmAddCerere::Afiseaza(const CaseteCerere& k) {
    for (int i = 0; i < NrCasete; ++i) SetText(i, k.Text[size_t(i)]);
    cboCerere[0]->setEditText(k.Strada);
    cboCerere[5]->setEditText(k.Motiv);
    cboCerere[6]->setEditText(k.StradaR);
    cboCerere[1]->setCurrentIndex(k.ReprLegal);
    cboCerere[2]->setCurrentIndex(k.ModPlata);
    cboCerere[4]->setCurrentIndex(k.Stare);
    for (int i = 0; i < int(dtpData.size()); ++i) dtpData[size_t(i)]->setValue(k.Data[size_t(i)]);
    chkAncheta->setChecked(k.Ancheta);
    chkFinAncheta->setChecked(k.FinAncheta);
    lblNrOre->setText(k.NrOre);
    lblCuantum->setText(k.Plata);
    numereIncarcate_ = k.Numere;
    afisate_ = k;
}

CaseteCerere frmAddCerere::CaseteDinFereastra() const {
    CaseteCerere k;
    for (int i = 0; i < NrCasete; ++i) k.Text[size_t(i)] = txtCerere[size_t(i)]->text();
    k.Strada = cboCerere[0]->currentText();
    k.Motiv = cboCerere[5]->currentText();
    k.StradaR = cboCerere[6]->currentText();
    k.ReprLegal = cboCerere[1]->currentIndex();
    k.ModPlata = cboCerere[2]->currentIndex();
    k.Stare = cboCerere[4]->currentIndex();
    for (int i = 0; i < int(dtpData.size()); ++i) k.Data[size_t(i)] = dtpData[size_t(i)]->value();
    k.Ancheta = chkAncheta->isChecked();
    k.FinAncheta = chkFinAncheta->isChecked();
    k.NrOre = lblNrOre->text();
    k.Plata = lblCuantum->text();
    k.Numere = numereIncarcate_;
    return k;
}

bool frmAddCerere::AfisDate(const db::Recordset& rec) {
    // Everything is read before anything is shown: a failure leaves the boxes as they were.
    try {
        // As the save's check reads a row (CerereaScrisa, FamiliaScrisa): from the lists as they open.
        CaseteCerere k = CaseteInitiale(liste_);
        CaseteDinFamilie(*recFam_, k);
        CaseteDinCerere(*BazaDate, rec, liste_, k);
        const auto cerereID = int32_t(rec.integer(T("CerereID")));
        CerereEditata e = Definitii;
        IncarcaDinRandCerere(rec, e);
        IncarcaRanduriCerere(*BazaDate, cerereID, e);
        Afiseaza(k);
        Definitii = e;
    } catch (const ValoareNecitita&) {
        throw;
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Eroare in AfisDate: ") + QString::number(e.number()) + QChar(' ') + e.description());
        return false;
    } catch (...) {
        ui::showException(std::current_exception());
        return false;
    }
    return true;
}
