#pragma once
// What a test may replace in the database layer. Each replacement lasts until the returned
// object goes.
#include "platform/Seam.h"

#include <QString>
#include <functional>

namespace db::testing {
// `hook` sees the SQL of every statement before it runs, on every connection; a test throws
// from it to make that statement fail (a failure at each step of a save in turn, say).
[[nodiscard]] seam::Restore onStatement(std::function<void(const QString& sql)> hook);
}  // namespace db::testing
