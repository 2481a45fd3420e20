#pragma once
// The small registers (kindergartens, streets) without their windows: the working set, the
// name check, the write of one row and what keeps a row from being deleted.
#include "db/Db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A register's table, its key and the text columns its dialog shows, the name first.
struct RegistruTabel {
    QString name;
    QString key;
    QStringList columns;
};

// The whole table, ascending keys: a row added later joins the end, as the list expects.
db::Recordset DeschideRegistru(db::Database& database, const QString& table, const QString& key);

// Another row of the register already has `name` (case-blind, Romanian letters too); when
// editing, the row `exceptKey` itself does not count.
bool NumeExistent(db::Database& database, const RegistruTabel& tabel, const QString& name,
                  std::optional<qint64> exceptKey);

// Writes `texts` (one per column) through `rs`, the caller's working set, in one transaction:
// a new row with the next key when `adding`, else the row `rs` is positioned on. A new key
// that `keyAllowed` refuses leaves everything unwritten and returns false; `keyAllowed` runs under
// the write lock, so it shows nothing.
bool SalveazaRandRegistru(db::Database& database, db::Recordset& rs, const RegistruTabel& tabel, bool adding,
                          const QStringList& texts, const std::function<bool(qint64)>& keyAllowed);

// A kindergarten that a request's child attends.
bool GradinitaFolosita(db::Database& database, qint64 scoalaID);
// A street that a family names as its domicile, by text, in any letter case.
bool StradaFolosita(db::Database& database, const QString& denumire);
