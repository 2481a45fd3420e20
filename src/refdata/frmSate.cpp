/*
 * Builds the village and street register window by handing RegisterWindow a description of table
 * Strazi keyed by StradaID, and then loading it. Adding or editing goes through frmAdSate, shown
 * modally.
 */
#include "refdata/frmSate.h"

#include "ui/Ui.h"
#include "refdata/Registru.h"
#include "refdata/frmAdSate.h"

namespace {
RegisterWindow::Register sate() {
    RegisterWindow::Register r;
    r.objectName = QStringLiteral("frmSate");
    r.caption = QStringLiteral("Sate / strazi");
    r.title = QStringLiteral("Evidenta sate si strazi");
    r.table = QStringLiteral("Strazi");
    r.keyColumn = QStringLiteral("StradaID");
    r.columns = {QStringLiteral("Denumire"), QStringLiteral("OfPostal"), QStringLiteral("CodPostal")};
    // Four headers for three columns: the first, ID, is the StradaID key column, and it pairs with
    // the first entry of widthsTwips.
    r.headers = {QStringLiteral("ID"), QStringLiteral("Denumire sat /strada"), QStringLiteral("Of Postal"),
                 QStringLiteral("Cod Postal")};
    r.widthsTwips = {0, 2000, 2000, 2000};
    r.noSelectionEdit = QStringLiteral("Selectati mai intai un sat / strada /");
    r.noSelectionDelete = QStringLiteral("Selectati mai intai un sat /strada");
    // The deletion check goes by the displayed name, not the key, so any request that names this
    // street or village blocks the deletion.
    r.inUse = [](db::Database& d, qint64, const QString& name) { return StradaFolosita(d, name); };
    r.inUsePrefix = QStringLiteral("Strada / satul ");
    r.inUseSuffix = QStringLiteral(" nu poate fi sters pentru ca face parte din cel putin o cerere");
    r.askPrefix = QStringLiteral("Sigur doriti sa stergeti datele satului/strazii ");
    return r;
}
}  // namespace

// Form_Load runs only after the base is built from the description.
frmSate::frmSate(QWidget* parent) : RegisterWindow(sate(), parent) { Form_Load(); }

int frmSate::ShowEditDialog() {
    // The dialog lives on the stack and is gone once ShowModal returns.
    frmAdSate dlg(this, this);
    return ui::ShowModal(&dlg);
}
