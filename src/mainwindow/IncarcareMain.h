#pragma once
// What the main window's load reads, without its widgets: the active school year, the town
// hall's name and the lists of the search frame. The window shows them.
#include "db/Db.h"

#include <QList>
#include <QString>
#include <optional>

namespace incarcare {

// One entry of a list: the text shown and the key kept.
struct Optiune {
    QString text;
    qint64 id = 0;
};

// The first school year marked active; none when no year is.
std::optional<Optiune> anScolarActiv(db::Database& db);
// Every school year, in the table's order.
QList<Optiune> aniScolari(db::Database& db);
// The town hall's name; none while its data has not been entered.
std::optional<QString> denumirePrimarie(db::Database& db);
// The request states, in their own order.
QList<Optiune> stari(db::Database& db);
// Every street and village, in the table's order.
QList<Optiune> strazi(db::Database& db);

}  // namespace incarcare
