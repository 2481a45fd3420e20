// The delete of the selected request, and the request list and history after it.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "mainwindow/CerereStergere.h"
#include "mainwindow/IstoricFamilie.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QLabel>
#include <QTreeWidget>

#include <algorithm>

void frmMain::cmdDelete_Click() {
    if (lvwCereri->topLevelItemCount() == 0) return;
    ui::guarded([this] {
        if (!CheckCaleBD()) return;
        QTreeWidgetItem* selected = lvwCereri->currentItem();
        if (!selected || !selected->isSelected()) {
            ui::MsgBox(QStringLiteral("Selectati o cerere"));
            return;
        }
        try {
            deleteSelected(selected);
        } catch (const AppError& e) {
            ui::MsgBox(QStringLiteral("Eroare Brindova din \"Delete Cereri\" ") + QString::number(e.number()) +
                       QChar(' ') + e.description());
        }
    });
}

bool frmMain::historyShows(const QString& cerereID) const {
    for (int i = 0; i < lvw[0]->topLevelItemCount(); ++i)
        if (lvw[0]->topLevelItem(i)->text(0) == cerereID) return true;
    return false;
}

void frmMain::deleteSelected(QTreeWidgetItem* selected) {
    const QString nrCerere = selected->text(cereri::colNr);
    const qint64 cerereID = qint64(Val(selected->text(cereri::colID)));
    RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"), {cerereID});
    if (RecCereri.eof()) {
        ui::MsgBox(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!"));
        return;
    }
    const QString cuPlati = QStringLiteral("Nu puteti sterge cererea pentru ca are date in Plati!");
    if (CerereStergere::plati(*BazaDate, cerereID) > 0) {
        ui::MsgBox(cuPlati);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Sigur doriti sa stergeti cererea ") + nrCerere + QStringLiteral(" ?"),
                   ui::YesNo | ui::DefaultButton2, ui::Question) != ui::Yes)
        return;

    // Everything is read and written before a control changes: a failure leaves the window.
    const int index = lvwCereri->indexOfTopLevelItem(selected);
    const bool refreshHistory = historyShows(selected->text(cereri::colID));
    db::Recordset history;
    bool familyGone = false;
    bool stearsa = false;
    bool lipsa = false;
    {
        CerereStergere stergere(*BazaDate, cerereID);
        stearsa = stergere.run();
        lipsa = !stearsa && stergere.cerere().eof();
        if (lipsa) RecCereri = std::move(stergere.cerere());
        if (stearsa) {
            familyGone = stergere.familieStearsa();
            if (refreshHistory && !familyGone) history = istoric::citeste(*BazaDate, int32_t(stergere.familieID()));
            stergere.commit();
        }
    }
    // Told once the write has ended.
    if (lipsa) {
        ui::MsgBox(QStringLiteral("Cererea ") + nrCerere +
                   QStringLiteral(" nu mai exista: a fost stearsa intre timp de pe alt calculator. "
                                  "Nu s-a sters nimic. Dati clic pe Cauta!"));
        return;
    }
    if (!stearsa) {
        ui::MsgBox(cuPlati);
        return;
    }

    delete lvwCereri->takeTopLevelItem(index);
    const int rows = lvwCereri->topLevelItemCount();
    if (rows > 0) {
        // The row that took the deleted one's place, or the new last row.
        QTreeWidgetItem* next = lvwCereri->topLevelItem(std::min(index, rows - 1));
        lvwCereri->scrollToItem(next);
        lvwCereri->setCurrentItem(next);
        next->setSelected(true);
    } else {
        EnableCerereButtons(false);
    }
    lvwCereri->setFocus();
    lblRezul->setText(QString::number(rows) + QStringLiteral(" cereri"));
    // The family's history no longer lists the deleted request and shows the reopened one current.
    if (refreshHistory && familyGone) {
        lvw[0]->clear();
        EnableIstoricButtons(false);
    } else if (refreshHistory) {
        showIstoric(history);
    }
}
