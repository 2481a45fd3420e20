/*
 * Builds the kindergarten register window by handing RegisterWindow a description of table Scoli
 * keyed by ScoalaID, with its texts and deletion check, and then loading it. Adding or editing
 * goes through frmAddGradinite, shown modally.
 */
#include "refdata/frmGradinite.h"

#include "ui/Ui.h"
#include "refdata/Registru.h"
#include "refdata/frmAddGradinite.h"

namespace {
RegisterWindow::Register gradinite() {
    RegisterWindow::Register r;
    r.objectName = QStringLiteral("frmGradinite");
    r.caption = QStringLiteral("Gradinite");
    r.title = QStringLiteral("Evidenta Gradinite");
    r.table = QStringLiteral("Scoli");
    r.keyColumn = QStringLiteral("ScoalaID");
    r.columns = {QStringLiteral("Denumire"), QStringLiteral("Adresa")};
    // The headers start with the key column's ID, so there is one more header than there are
    // columns; widthsTwips follows the headers, giving the ID column 0 twips.
    r.headers = {QStringLiteral("ID"), QStringLiteral("Denumire Gradinita"), QStringLiteral("Adresa")};
    r.widthsTwips = {0, 4000, 4000};
    r.noSelectionEdit = QStringLiteral("Selectati mai intai o gradinita");
    r.noSelectionDelete = QStringLiteral("Selectati mai intai o gradinita");
    // The deletion check goes by the ScoalaID key alone; the name argument is ignored.
    r.inUse = [](db::Database& d, qint64 key, const QString&) { return GradinitaFolosita(d, key); };
    r.inUsePrefix = QStringLiteral("Gradinita ");
    r.inUseSuffix = QStringLiteral(" nu poate fi stearsa pentru ca face parte din cel putin o cerere");
    r.askPrefix = QStringLiteral("Sigur doriti sa stergeti gradinita ");
    return r;
}
}  // namespace

// Form_Load runs only after the base is built from the description.
frmGradinite::frmGradinite(QWidget* parent) : RegisterWindow(gradinite(), parent) { Form_Load(); }

int frmGradinite::ShowEditDialog() {
    // The dialog lives on the stack, so it is gone once ShowModal returns its result.
    frmAddGradinite dlg(this, this);
    return ui::ShowModal(&dlg);
}
