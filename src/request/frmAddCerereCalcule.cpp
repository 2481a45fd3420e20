// The totals on screen: income per member on every change of a box, the counts and the amount
// on the events that change them, each message shown once.
#include "request/frmAddCerere.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/CalculCerere.h"
#include "request/CerereEditata.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
// A count box: whole members, 0 when it holds no count.
int numarDinCaseta(const QLineEdit* t) { return int(ValInRange(t->text(), 0, 255)); }
}  // namespace

void frmAddCerere::RecalculeazaVenitPeMembru() {
    const int membri = numarDinCaseta(txtCerere[15]);
    if (const auto v = VenitPeMembru(SumaDinCaseta(txtCerere[12]->text()), membri)) SetText(13, TextCaseta(*v));
}

Currency frmAddCerere::ComputeCuantum() {
    IntrariCuantum in;
    in.NrMembrii = numarDinCaseta(txtCerere[15]);
    in.VenitPeMembru = SumaDinCaseta(txtCerere[13]->text());
    in.NrCopii = numarDinCaseta(txtCerere[16]);
    in.Stare = ValoareLista(4);
    const RezultatCuantum r = ::ComputeCuantum(*BazaDate, in);
    if (!r.Mesaj.isEmpty()) ui::MsgBox(r.Mesaj);
    // Its own change recounts, and then finds the state rejected: no second message.
    if (r.Respinsa) AlegeDupaValoare(4, StareRespinsa);
    return r.Cuantum;
}

void frmAddCerere::Calcule() {
    const RezultatCalcule r =
        ::Calcule(*BazaDate, Definitii, lvw->topLevelItemCount(), SumaDinCaseta(txtCerere[12]->text()), ValoareLista(4));
    for (const QString& m : r.Mesaje) ui::MsgBox(m);
    SetText(15, QString::number(r.NrMembrii));
    SetText(16, QString::number(r.NrCopii));
    SetText(14, TextCaseta(r.Cuantum.Cuantum));
    if (r.Cuantum.Respinsa) AlegeDupaValoare(4, StareRespinsa);
}

void frmAddCerere::txtCerere_Change(int index) {
    // The display sets its boxes itself; nothing is recomputed while the window loads.
    if (!loaded_) return;
    ui::guarded([&] {
        RecalculeazaVenitPeMembru();
        if (index == 12) {
            const Currency cuantum = ComputeCuantum();
            SetText(14, TextCaseta(cuantum));
            lblCuantum->setText(TextCaseta(Plata));
        }
    });
}

void frmAddCerere::txtCerere_LostFocus(int index) {
    switch (index) {
    case 0: ui::guarded([this] { CheckNrDosarUnique(2); }); break;
    case 1: ui::guarded([this] { CheckNrCerereUnique(2); }); break;
    case 12: ui::guarded([this] { SetText(14, TextCaseta(ComputeCuantum())); }); break;
    default: break;
    }
}

void frmAddCerere::cboCerere_Change(int index) {
    if (index == 2) {
        picPlata->setVisible(ValoareLista(2) == 2);
        return;
    }
    if ((index == 3 || index == 4) && loaded_) ui::guarded([this] { Calcule(); });
}

void frmAddCerere::cboCerere_LostFocus(int index) {
    if (index == 0) {
        QComboBox* c = cboCerere[0];
        if (!c->currentText().isEmpty()) c->setEditText(CapitalizeFirst(c->currentText()));
        return;
    }
    ui::guarded([this] { SetText(14, TextCaseta(ComputeCuantum())); });
}

void frmAddCerere::dtpData_Change() {
    if (loaded_) ui::guarded([this] { Calcule(); });
}
