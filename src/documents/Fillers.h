#pragma once
// The fillers of the request's further documents. Each replaces the placeholders of its
// template's body with the request's data and returns true, or shows its message and returns
// false (nothing is then written). A missing row or a Null where a value must be is thrown
// to the calling command. Each reads the database it is given.
#include "db/Db.h"

#include <QDate>
#include <QString>
#include <cstdint>

// The notice (comunicare.rtf).
bool FillComunicare(db::Database& d, int32_t cerereId, QString& body);
// The income declaration (declaratie.rtf).
bool FillDeclaratie(db::Database& d, int32_t cerereId, QString& body);
// The employment agency's request and the two certificates.
bool FillAdeverintaAJOFM(db::Database& d, int32_t cerereId, QString& body);
// The calculation sheet (Fisa.rtf, "##name##" placeholders); `dataFisa` is the date the
// main window keeps for it (an invalid date means today).
bool FillFisaCalcul(db::Database& d, int32_t cerereId, QString& body, const QDate& dataFisa);
// The heating-aid disposition (caldura.rtf) and the working-hours one (DispOreM.rtf).
bool FillDispozitieIncalzire(db::Database& d, int32_t cerereId, QString& body);
bool FillDispozitieOre(db::Database& d, int32_t cerereId, QString& body);
// The social inquiry (ancheta.rtf).
bool FillAncheta(db::Database& d, int32_t cerereId, QString& body);
