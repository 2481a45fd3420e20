#pragma once
// The placeholders of the six disposition templates (granting, refusal, change, suspension,
// ending, resumption), filled from the town hall, the request, its family, its titular, the
// children asked for and the active school year. Reads only, from the database it is given.
#include "db/Db.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

// Fills `body`; true when every step ran. Notices (no disposition number or date, children
// not matching their count, no child) are shown and the fill goes on. A titular with no
// document kind is said, with where to choose it, and gives false. A missing row or a Null
// where a value is needed throws (3021, 94); `body` is then not to be used.
// `stare` decides "#sumav#" only (states 7 and 8).
bool FillDispozitie(db::Database& d, int32_t CerereID, QString& body, uint8_t stare);
