// The hidden document commands of the selected request: the notice, the declaration, the
// agency papers, the calculation sheet and the heating-aid and working-hours dispositions.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "documents/ComenziDocumente.h"
#include "ui/Guard.h"

#include <QDateEdit>
#include <QPushButton>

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

void frmMain::cmdComunicare_Click() { ComandaComunicare(SelectiaListei(lvwCereri)); }

void frmMain::cmdDeclaratie_Click() { ComandaDeclaratie(SelectiaListei(lvwCereri)); }

void frmMain::cmdAJOFM_Click() {
    GenerateActCerere(QStringLiteral("Adeverinta"), QStringLiteral("AdeverintaAJOFM.rtf"), SelectiaListei(lvwCereri));
}

void frmMain::cmdAdeverinta_Click() {
    GenerateActCerere(QStringLiteral("Cererea"), QStringLiteral("CerereAJOFM.rtf"), SelectiaListei(lvwCereri));
}

void frmMain::cmdAdevAJOFMKorvesh_Click() {
    GenerateActCerere(QStringLiteral("AdeverintaKorvesh"), QStringLiteral("AdevAJOFMKorvesh.rtf"),
                      SelectiaListei(lvwCereri));
}

void frmMain::cmdFisa_Click() {
    GenerateActCerere(QStringLiteral("Fisa"), QStringLiteral("Fisa.rtf"), SelectiaListei(lvwCereri), dtpDataFisa->date());
}

void frmMain::cmdDispozOre_Click() { ComandaDispozitieSpeciala(DispozitieSpeciala::Ore, SelectiaListei(lvwCereri)); }

void frmMain::cmdPrintDispIncalz_Click() {
    ComandaDispozitieSpeciala(DispozitieSpeciala::Incalzire, SelectiaListei(lvwCereri));
}

void frmMain::cmdAnchetaU_Click() {
    ui::guarded([&] {
        db::Recordset rs;
        ComandaAnchetaU(SelectiaListei(lvwCereri), rs);
        // Like the row click, the main window's request is an updatable set on that row.
        if (!rs.eof())
            RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"),
                                            {rs.value(QStringLiteral("CerereID"))});
    });
}
