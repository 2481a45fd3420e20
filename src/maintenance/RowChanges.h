#pragma once
// The rows a repair will change, read before the question and written after it: an
// updatable set and, per row to change, its new values (none: the row is deleted).
#include "db/Db.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace maintenance {

struct RowChanges {
    using Values = QList<QPair<QString, QVariant>>;

    db::Recordset rows;
    QString column;  // the column that add() sets
    std::vector<std::pair<int, Values>> changes;

    qint64 count() const { return qint64(changes.size()); }
    // For the current row of `rows`.
    void add(const QVariant& value) { changes.emplace_back(rows.AbsolutePosition(), Values{{column, value}}); }
    void set(const Values& values) { changes.emplace_back(rows.AbsolutePosition(), values); }
    void remove() { changes.emplace_back(rows.AbsolutePosition(), Values{}); }

    // Row by row, each checked against what was read: a row changed or deleted meanwhile
    // fails the run (and the caller's transaction rolls back).
    void apply() {
        for (const auto& [pos, values] : changes) {
            rows.setAbsolutePosition(pos);
            if (values.isEmpty()) {
                rows.Delete();
                continue;
            }
            rows.Edit();
            for (const auto& [name, value] : values) rows.setValue(name, value);
            rows.Update();
        }
    }
};

// Null and the zero date both mean "no date".
inline bool EmptyDate(const db::Recordset& rs, const QString& column) {
    return rs.isNull(column) || rs.date(column) == db::zeroDate();
}

}  // namespace maintenance
