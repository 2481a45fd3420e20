#pragma once
// The member editor's look-ups by CNP, without widgets: the persons stored under a CNP and
// the requests that list them. The CNP is always a bound value, compared exactly.
#include "db/Db.h"
#include "request/MembruRecord.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// A stored person's own data, as the member editor brings them in (0, "" or an invalid date
// when empty).
struct MembruStocat : PersoanaCitita {
    // Read in the same statement: the person the request's save rewrites under the CNP.
    PersoanaCitita Citita;
};
// The first person stored under `cnp`, if any.
std::optional<MembruStocat> MembruDupaCnp(db::Database& database, const QString& cnp);

// A request that lists a person with this CNP.
struct MembruInCerere {
    int32_t MembruID = 0;
    QString Nume;
    QString Prenume;
    QString NrCerere;       // as the request list writes it
};
// The first request that lists a person stored under `cnp`, if any.
std::optional<MembruInCerere> MembruInCereriDupaCnp(db::Database& database, const QString& cnp);
