// The dialogs the request editor opens over the request being edited, and what follows them.
#include "request/frmAddCerere.h"

#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/CalculCerere.h"
#include "request/CerereEditata.h"
#include "request/frmAddActe.h"
#include "request/frmAddLocuinta.h"
#include "request/frmAddVenituri.h"
#include "request/frmBife.h"

#include <QLineEdit>
#include <QPushButton>

void frmAddCerere::cmdVenit_Click() {
    ui::guarded([this] {
        Adaug = mod_;
        frmAddVenituri dlg(this);
        dlg.f = this;
        ui::ShowModal(&dlg);
        // Whichever way the dialog closed, the total is the sum of the incomes as they are now.
        const TotalVenituri total = SumVenituri(Definitii.VenituriCerere);
        if (total.Refuzat) {
            ui::MsgBox(total.Mesaj);
            return;
        }
        SetText(12, TextCaseta(total.Total));
        if (cmdOK->isEnabled()) cmdOK->setFocus();
    });
}

void frmAddCerere::cmdActe_Click() {
    ui::guarded([this] {
        frmAddActe dlg(this);
        ui::ShowModal(&dlg);
    });
}

void frmAddCerere::cmdBife_Click() {
    ui::guarded([this] {
        frmBife dlg(this);
        ui::ShowModal(&dlg);
        // The goods dialog leaves the flag as the last member editor set it.
        if (ESTE_OK) Calcule();
    });
}

void frmAddCerere::cmdLocuinta_Click() {
    ui::guarded([this] {
        Adaug = mod_;
        frmAddLocuinta dlg(this);
        dlg.f = this;
        ui::ShowModal(&dlg);
    });
}
