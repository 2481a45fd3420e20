#pragma once
// What a window writes beside a request outside its editor's save (the disposition, the field
// inquiry) names the request by its key: the request must still be there when the write commits.
#include "db/Db.h"

#include <QString>
#include <QVariant>

// Inside the caller's write transaction: throws CerereStearsa (CerereSalvare.h) when no request
// has the key, deleted on another workstation since the window read it, or when the key names
// another family's request (a key freed by a delete and given again by a workstation on the
// version before): the request the window read is gone either way.
void VerificaCerereaExista(db::Database& d, const QVariant& cerereID, const QVariant& familieID);

// What the clerk is told when the request his window works on was deleted on another
// workstation; the window then closes.
QString MesajCerereStearsa();
