// The dialogs the request editor opens over the request being edited, and what follows them.
#include "request/frmAddCerere.h"

#include "platform/Guard.h"
#include "platform/Ui.h"
#include "request/CalculCerere.h"
#include "request/CerereEditata.h"

#include <QLineEdit>
#include <QPushButton>

#if __has_include("request/frmAddVenituri.h")
#include "request/frmAddVenituri.h"
#endif
#if __has_include("request/frmAddActe.h")
#include "request/frmAddActe.h"
#endif
#if __has_include("request/frmBife.h")
#include "request/frmBife.h"
#endif
#if __has_include("request/frmAddLocuinta.h")
#include "request/frmAddLocuinta.h"
#endif

void frmAddCerere::cmdVenit_Click() {
    ui::guarded([this] {
        Adaug = mod_;
#if __has_include("request/frmAddVenituri.h")
        frmAddVenituri dlg(this);
        ui::ShowModal(&dlg);
#endif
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
#if __has_include("request/frmAddActe.h")
    ui::guarded([this] {
        frmAddActe dlg(this);
        ui::ShowModal(&dlg);
    });
#endif
}

void frmAddCerere::cmdBife_Click() {
    ui::guarded([this] {
#if __has_include("request/frmBife.h")
        frmBife dlg(this);
        ui::ShowModal(&dlg);
#endif
        // The goods dialog leaves the flag as the last member editor set it.
        if (ESTE_OK) Calcule();
    });
}

void frmAddCerere::cmdLocuinta_Click() {
#if __has_include("request/frmAddLocuinta.h")
    ui::guarded([this] {
        Adaug = mod_;
        frmAddLocuinta dlg(this);
        ui::ShowModal(&dlg);
    });
#endif
}
