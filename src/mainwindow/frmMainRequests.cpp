// The request commands that open the request editor: new dossier, new request of the
// family, correction of the selected request.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "request/frmAddCerere.h"

#include <QTreeWidget>

bool frmMain::ShowCerereEditor(uint8_t mode) {
    Adaug = mode;
    // An editor that ends without saying (its load failed) must not read as saved.
    ESTE_OK = false;
    frmAddCerere editor(this, this);
    // A request it cannot read whole is refused by its load, which said why.
    if (editor.Refuzata()) return false;
    ui::ShowModal(&editor);
    return ESTE_OK;
}

void frmMain::ListSavedCerere() {
    AddCerereRow(RecCereri);
    EnableCerereButtons(true);
    const int last = lvwCereri->topLevelItemCount() - 1;
    if (last < 0) return;
    QTreeWidgetItem* row = lvwCereri->topLevelItem(last);
    lvwCereri->scrollToItem(row);
    lvwCereri->setCurrentItem(row);
    row->setSelected(true);
    lvwCereri->setFocus();
}

void frmMain::cmdAdd_Click() {
    ui::guarded([this] {
        if (!CheckCaleBD()) return;
        if (ShowCerereEditor(1)) ListSavedCerere();
    });
}

void frmMain::cmdAddCerere_Click() {
    ui::guarded([this] {
        if (!CheckCaleBD()) return;
        // No current request: start-up leaves the set at its end until a row is clicked. A
        // current request deleted since (here or on another workstation) counts as none: the
        // editor could not load it.
        if (RecCereri.eof() || RecCereri.bof() ||
            !cereri::exista(*BazaDate, RecCereri.value(QStringLiteral("CerereID")))) {
            ui::MsgBox(QStringLiteral("Selectati mai intai un rand!"));
            return;
        }
        // The new request copies the current one as stored now, not as this window read it.
        if (!RecitesteCerereaCurenta()) {
            ui::MsgBox(QStringLiteral("Selectati mai intai un rand!"));
            return;
        }
        if (ShowCerereEditor(3)) ListSavedCerere();
    });
}

void frmMain::cmdEdit_Click() {
    if (lvwCereri->topLevelItemCount() == 0) return;
    ui::guarded([this] {
        if (!CheckCaleBD()) return;
        QTreeWidgetItem* selected = lvwCereri->currentItem();
        if (!selected || !selected->isSelected()) {
            ui::MsgBox(QStringLiteral("Selectati o cerere"), ui::OKOnly, ui::Information);
            return;
        }
        const int index = lvwCereri->indexOfTopLevelItem(selected);
        // Read both before either replaces the current ones: a failed read changes nothing.
        db::Recordset cerere = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"),
                                                   {qint64(Val(selected->text(0)))});
        if (cerere.eof()) {
            ui::MsgBox(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!"));
            return;
        }
        db::Recordset familie = BazaDate->openTable(QStringLiteral("Familii"), QStringLiteral("FamilieID = ?"),
                                                    {cerere.value(QStringLiteral("FamilieID"))});
        RecCereri = std::move(cerere);
        RecFam = std::move(familie);
        struct ResetMode {
            uint8_t& adaug;
            ~ResetMode() { adaug = 0; }
        } reset{Adaug};
        if (!ShowCerereEditor(2)) return;
        AddCerereRow(RecCereri);
        lvwCereri->setFocus();
        if (QTreeWidgetItem* row = lvwCereri->topLevelItem(index)) {
            lvwCereri->scrollToItem(row);
            lvwCereri->setCurrentItem(row);
            row->setSelected(true);
        }
    });
}
