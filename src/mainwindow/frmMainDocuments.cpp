// The hidden document commands of the selected request: the notice, the declaration, the
// agency papers, the calculation sheet and the heating-aid and working-hours dispositions.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "documents/ComenziDocumente.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include "ui/DatePicker.h"
#include <QPushButton>
#include <QTreeWidget>

namespace {
// The agency papers and the calculation sheet spell it so.
const QString kSelectati = QStringLiteral("Selectati mai intai o cerere!");
}  // namespace

std::optional<qint64> frmMain::CheieSelectata(VerificareBD bd, const QString& selectati) {
    if (bd == VerificareBD::Intai && !CheckCaleBD()) return std::nullopt;
    if (lvwCereri->topLevelItemCount() == 0) return std::nullopt;
    if (bd == VerificareBD::DupaLista && !CheckCaleBD()) return std::nullopt;
    const QTreeWidgetItem* item = lvwCereri->currentItem();
    if (!item || !item->isSelected()) {
        ui::MsgBox(selectati);
        return std::nullopt;
    }
    return qint64(Val(item->text(0)));
}

void frmMain::connectDocumentCommands() {
    connect(cmdComunicare, &QPushButton::clicked, this, &frmMain::cmdComunicare_Click);
    connect(cmdDeclaratie, &QPushButton::clicked, this, &frmMain::cmdDeclaratie_Click);
    connect(cmdAJOFM, &QPushButton::clicked, this, &frmMain::cmdAJOFM_Click);
    connect(cmdAdeverinta, &QPushButton::clicked, this, &frmMain::cmdAdeverinta_Click);
    connect(cmdAdevAJOFMKorvesh, &QPushButton::clicked, this, &frmMain::cmdAdevAJOFMKorvesh_Click);
    connect(cmdFisa, &QPushButton::clicked, this, &frmMain::cmdFisa_Click);
    connect(cmdDispozOre, &QPushButton::clicked, this, &frmMain::cmdDispozOre_Click);
    connect(cmdPrintDispIncalz, &QPushButton::clicked, this, &frmMain::cmdPrintDispIncalz_Click);
    connect(cmdAnchetaU, &QPushButton::clicked, this, &frmMain::cmdAnchetaU_Click);
}

// The notice, the declaration and the agency papers look at the list before the database.
void frmMain::cmdComunicare_Click() {
    if (const auto id = CheieSelectata(VerificareBD::DupaLista)) ComandaComunicare(*BazaDate, *id);
}

void frmMain::cmdDeclaratie_Click() {
    if (const auto id = CheieSelectata(VerificareBD::DupaLista)) ComandaDeclaratie(*BazaDate, *id);
}

void frmMain::cmdAJOFM_Click() {
    if (const auto id = CheieSelectata(VerificareBD::DupaLista, kSelectati))
        GenerateActCerere(*BazaDate, QStringLiteral("Adeverinta"), QStringLiteral("AdeverintaAJOFM.rtf"), *id);
}

void frmMain::cmdAdeverinta_Click() {
    if (const auto id = CheieSelectata(VerificareBD::DupaLista, kSelectati))
        GenerateActCerere(*BazaDate, QStringLiteral("Cererea"), QStringLiteral("CerereAJOFM.rtf"), *id);
}

void frmMain::cmdAdevAJOFMKorvesh_Click() {
    if (const auto id = CheieSelectata(VerificareBD::DupaLista, kSelectati))
        GenerateActCerere(*BazaDate, QStringLiteral("AdeverintaKorvesh"), QStringLiteral("AdevAJOFMKorvesh.rtf"), *id);
}

void frmMain::cmdFisa_Click() {
    if (const auto id = CheieSelectata(VerificareBD::DupaLista, kSelectati))
        GenerateActCerere(*BazaDate, QStringLiteral("Fisa"), QStringLiteral("Fisa.rtf"), *id, dtpDataFisa->date());
}

// The two special dispositions and the inquiry look at the database before the list.
void frmMain::cmdDispozOre_Click() {
    if (const auto id = CheieSelectata(VerificareBD::Intai))
        ComandaDispozitieSpeciala(*BazaDate, DispozitieSpeciala::Ore, *id);
}

void frmMain::cmdPrintDispIncalz_Click() {
    if (const auto id = CheieSelectata(VerificareBD::Intai))
        ComandaDispozitieSpeciala(*BazaDate, DispozitieSpeciala::Incalzire, *id);
}

void frmMain::cmdAnchetaU_Click() {
    const auto id = CheieSelectata(VerificareBD::Intai);
    if (!id) return;
    ui::guarded([&] {
        db::Recordset rs;
        ComandaAnchetaU(*BazaDate, *id, rs);
        // Like the row click, the main window's request is an updatable set on that row.
        if (!rs.eof())
            RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"),
                                            {rs.value(QStringLiteral("CerereID"))});
    });
}
