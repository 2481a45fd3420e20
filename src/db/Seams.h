#pragma once
// What a test may replace in the database layer. Each replacement lasts until the returned
// object goes.
#include "platform/Seam.h"

#include <QString>
#include <functional>

namespace db {
class Database;
}

namespace db::testing {
// `hook` sees the SQL of every statement before it runs, on every connection; a test throws
// from it to make that statement fail (a failure at each step of a save in turn, say).
[[nodiscard]] seam::Restore onStatement(std::function<void(const QString& sql)> hook);
// `wait` stands in for the wait of a statement that finds the file locked by another connection,
// on every connection opened while it lasts: it is called each time the lock is refused, with
// the number of calls before for that statement, and says whether to try again (else the
// statement fails with ErrLocked). A connection that waits for no lock (NoLockWait) never calls it.
[[nodiscard]] seam::Restore onLockWait(std::function<bool(int tries)> wait);
// Marks `db`, a connection a test opened to stand for another workstation, as none of the
// program's: a transaction it holds does not count for anyConnectionInTransaction. Lasts as long
// as the connection.
void markOtherWorkstation(Database& db);
}  // namespace db::testing
