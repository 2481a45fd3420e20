#include "mainwindow/CerereStergere.h"

namespace {
// The tables whose rows belong to one request by its CerereID.
const char* const kRanduriCerere[] = {"CereriMembrii", "Venituri",   "Locuinte", "BifeText",
                                      "Adeverinte",    "Dispozitii", "Anchete",  "IstoricOre"};
}  // namespace

qint64 CerereStergere::plati(db::Database& db, qint64 cerereID) {
    return db.scalar(QStringLiteral("SELECT COUNT(CerereID) FROM Plati WHERE CerereID = ?"), {cerereID}).toLongLong();
}

CerereStergere::CerereStergere(db::Database& db, qint64 cerereID) : db_(db), tx_(db), cerereID_(cerereID) {}

bool CerereStergere::run() {
    // Read again under the write lock: what was listed may have been deleted since, and payments
    // recorded since the question name the request.
    cerere_ = db_.openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = ?"), {cerereID_});
    if (cerere_.eof()) return false;
    if (plati(db_, cerereID_) > 0) return false;
    familieID_ = cerere_.integer(QStringLiteral("FamilieID"));
    const QVariant newest = db_.scalar(
        QStringLiteral("SELECT CerereID FROM Cereri WHERE FamilieID = ? AND CerereID <> ? "
                       "ORDER BY readdate(DataStart) DESC, CerereID DESC LIMIT 1"),
        {familieID_, cerereID_});

    // Persons first, while the request's own member rows still say who they are.
    // Titular and partner asked apart: each a search by its own index.
    db_.exec(QStringLiteral("DELETE FROM Membrii WHERE MembruID IN (SELECT MembruID FROM CereriMembrii WHERE CerereID = ?1) "
                            "AND NOT EXISTS (SELECT 1 FROM CereriMembrii o "
                            "WHERE o.MembruID = Membrii.MembruID AND o.CerereID <> ?1) "
                            "AND NOT EXISTS (SELECT 1 FROM Cereri c WHERE c.MembruID1 = Membrii.MembruID AND c.CerereID <> ?1) "
                            "AND NOT EXISTS (SELECT 1 FROM Cereri c WHERE c.MembruID2 = Membrii.MembruID AND c.CerereID <> ?1)"),
             {cerereID_});
    for (const char* table : kRanduriCerere)
        db_.exec(QStringLiteral("DELETE FROM %1 WHERE CerereID = ?").arg(QLatin1String(table)), {cerereID_});
    db_.exec(QStringLiteral("DELETE FROM Cereri WHERE CerereID = ?"), {cerereID_});

    if (newest.isNull()) {
        db_.exec(QStringLiteral("DELETE FROM Familii WHERE FamilieID = ?"), {familieID_});
        familieStearsa_ = true;
    } else {
        db_.exec(QStringLiteral("UPDATE Cereri SET DataStop = NULL WHERE CerereID = ?"), {newest});
    }
    return true;
}
