#pragma once
// What a test may replace in the documents. Each replacement lasts until the returned object goes.
#include "documents/WordOpener.h"
#include "platform/Seam.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace documents::testing {
// Test double of the word processor: until the returned object goes, a program counts as
// installed only when its name is in `installed`, and starting it records it in `launched`
// instead of running anything; a program whose name is a key of `failing` then fails with that
// reason.
[[nodiscard]] seam::Restore useWordOpenerDouble(QList<WordOpener::Launch>* launched,
                                                const QStringList& installed = {QStringLiteral("xdg-open"),
                                                                                QStringLiteral("soffice")},
                                                const QHash<QString, QString>& failing = {});
}  // namespace documents::testing
