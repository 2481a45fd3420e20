#pragma once
// The request editor's checks that read the database, without the window: a new start date
// must come strictly after the start of the request before it.
#include "db/Db.h"

#include <QDate>
#include <QVariant>
#include <cstdint>

enum class DataStartVerificata {
    Buna,          // after the earlier request, or nothing to compare with
    PreaDevreme,   // on or before the earlier request's start
    FaraParinte,   // the request the new one follows is not there
};

// A corrected request of family `familieID`: `start` against the family's second newest start.
DataStartVerificata VerificaStartCorectare(db::Database& database, const QDate& start, const QVariant& familieID);

// A request that follows request `cerereIDParinte` of family `familieIDParinte`: `start` against
// the parent's start.
DataStartVerificata VerificaStartUrmare(db::Database& database, const QDate& start, int32_t cerereIDParinte,
                                        int familieIDParinte);
