#pragma once
// The main window's commands of the further documents of the selected request. They see the
// request list only through what it shows of its current row.
#include "db/Db.h"

#include <QDate>
#include <QString>

class QTreeWidget;

struct CerereSelectata {
    int randuri = 0;        // rows of the request list
    bool selectat = false;  // its current row is selected
    QString cheie;          // that row's key text (CerereID)
};

// What the main window's request list shows of its current row.
CerereSelectata SelectiaListei(const QTreeWidget* lvwCereri);
// The `Cereri` row of the list's current row, read anew; an empty set, after its message, when
// the row is not selected or no longer stored.
db::Recordset CerereDinLista(const CerereSelectata& lista,
                             const QString& selectati = QStringLiteral("Selecati mai intai o cerere!"));

// The notice and the income declaration (Comunic.rtf, Declar.rtf).
void ComandaComunicare(const CerereSelectata& lista);
void ComandaDeclaratie(const CerereSelectata& lista);
// The agency papers and the calculation sheet, written under the template's own name;
// `kind` is "Cererea", "Adeverinta", "AdeverintaKorvesh" or "Fisa".
void GenerateActCerere(const QString& kind, const QString& sablon, const CerereSelectata& lista,
                       const QDate& dataFisa = {});
// The heating-aid (DispCald.rtf) and the working-hours (DispOre.rtf) dispositions.
enum class DispozitieSpeciala { Incalzire, Ore };
void ComandaDispozitieSpeciala(DispozitieSpeciala tip, const CerereSelectata& lista);
// Reads the selected request into `recCereri` and does nothing more; false when it stopped.
bool ComandaAnchetaU(const CerereSelectata& lista, db::Recordset& recCereri);
