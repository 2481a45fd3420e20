#pragma once
// The main window's commands of the further documents of the request selected in its list.
// The window checks its list (and says when no row is selected) and hands down the key and
// the database.
#include "db/Db.h"

#include <QDate>
#include <QString>

// The `Cereri` row of request `cerereId`, read anew; an empty set, after its message, when the
// row is no longer stored.
db::Recordset CitesteCerere(db::Database& d, qint64 cerereId);

// The notice and the income declaration (Comunic.rtf, Declar.rtf).
void ComandaComunicare(db::Database& d, qint64 cerereId);
void ComandaDeclaratie(db::Database& d, qint64 cerereId);
// The agency papers and the calculation sheet, written under the template's own name;
// `kind` is "Cererea", "Adeverinta", "AdeverintaKorvesh" or "Fisa".
void GenerateActCerere(db::Database& d, const QString& kind, const QString& sablon, qint64 cerereId,
                       const QDate& dataFisa = {});
// The heating-aid (DispCald.rtf) and the working-hours (DispOre.rtf) dispositions.
enum class DispozitieSpeciala { Incalzire, Ore };
void ComandaDispozitieSpeciala(db::Database& d, DispozitieSpeciala tip, qint64 cerereId);
// Reads the request into `recCereri` and does nothing more; false when it stopped.
bool ComandaAnchetaU(db::Database& d, qint64 cerereId, db::Recordset& recCereri);
