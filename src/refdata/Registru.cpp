#include "refdata/Registru.h"

db::Recordset DeschideRegistru(db::Database& database, const QString& table, const QString& key) {
    return database.openTable(table, {}, {}, key);
}

bool NumeExistent(db::Database& database, const RegistruTabel& tabel, const QString& name,
                  std::optional<qint64> exceptKey) {
    // Equality, so the name is never read as a pattern.
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE_RO")
                               .arg(tabel.key, tabel.name, tabel.columns[0]);
    const QVariant other = !exceptKey ? database.scalar(select, {name})
                                      : database.scalar(select + QStringLiteral(" AND %1 <> ?").arg(tabel.key),
                                                        {name, *exceptKey});
    return other.isValid() && !other.isNull();
}

bool SalveazaRandRegistru(db::Database& database, db::Recordset& rs, const RegistruTabel& tabel, bool adding,
                          const QStringList& texts, const std::function<bool(qint64)>& keyAllowed) {
    db::Transaction tr(database);
    if (adding) {
        const qint64 key = database.nextKey(tabel.name, tabel.key);
        if (!keyAllowed(key)) return false;
        rs.AddNew();
        rs.setValue(tabel.key, key);
    } else {
        rs.Edit();
    }
    for (int i = 0; i < texts.size(); ++i) rs.setValue(tabel.columns[i], texts[i]);
    rs.Update();
    tr.commit();
    return true;
}

bool GradinitaFolosita(db::Database& database, qint64 scoalaID) {
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM CereriMembrii WHERE GradinitaID = ?"), {scoalaID})
               .toLongLong() > 0;
}

bool StradaFolosita(db::Database& database, const QString& denumire) {
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM Familii WHERE Strada = ? COLLATE NOCASE_RO"), {denumire})
               .toLongLong() > 0;
}
