#include "members/MembruListaCnp.h"

#include "core/Globals.h"

void MembruListaCnp::Incarca() {
    db::Recordset rs = BazaDate->query(QStringLiteral("SELECT MembruID, CNP FROM Membrii ORDER BY rowid"));
    QVector<int32_t> ids;
    QStringList cnps;
    QHash<QString, int> first;
    const int n = rs.RecordCount();
    ids.reserve(n);
    cnps.reserve(n);
    first.reserve(n);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString cnp = rs.text(QStringLiteral("CNP"));
        // A CNP stored twice chooses its first row, as typing it would.
        if (!first.contains(cnp)) first.insert(cnp, int(ids.size()));
        ids.append(int32_t(rs.integer(QStringLiteral("MembruID"))));
        cnps.append(cnp);
    }
    beginResetModel();
    ids_ = std::move(ids);
    cnps_ = std::move(cnps);
    first_ = std::move(first);
    endResetModel();
}

int MembruListaCnp::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ids_.size()); }

QVariant MembruListaCnp::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= ids_.size()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cnps_[index.row()];
    case Qt::UserRole: return ids_[index.row()];
    default: return {};
    }
}
