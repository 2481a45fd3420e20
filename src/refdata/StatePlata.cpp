#include "refdata/StatePlata.h"

QString SalveazaLuna(db::Database& database, db::Recordset& rs, bool adding, int an, int luna,
                     const QString& numeLuna, Currency salarMinim, double numarOre) {
    // The check and the write share the lock: no other workstation adds the month between them.
    db::Transaction tr(database);
    if (adding) {
        const QVariant other =
            database.scalar(QStringLiteral("SELECT StatPlataID FROM StatePlata WHERE An = ? AND Luna = ?"), {an, luna});
        if (!other.isNull()) return QStringLiteral("Anul %1, luna %2 exista!").arg(an).arg(numeLuna);
        const qint64 key = database.nextKey(QStringLiteral("StatePlata"), QStringLiteral("StatPlataID"));
        rs.AddNew();
        rs.setValue(QStringLiteral("StatPlataID"), key);
    } else {
        const qint64 current = rs.integer(QStringLiteral("StatPlataID"));
        const QVariant other = database.scalar(
            QStringLiteral("SELECT StatPlataID FROM StatePlata WHERE An = ? AND Luna = ? AND StatPlataID <> ?"),
            {an, luna, current});
        if (!other.isNull())
            return QStringLiteral("Pentru anul %1 si luna %2 exista deja pe un alt rand. Corectati!!").arg(an).arg(numeLuna);
        rs.Edit();
    }
    rs.setValue(QStringLiteral("An"), an);
    rs.setValue(QStringLiteral("Luna"), luna);
    rs.setValue(QStringLiteral("SalarMinim"), QVariant::fromValue(salarMinim));
    rs.setValue(QStringLiteral("NumarOre"), numarOre);
    rs.Update();
    tr.commit();
    return QString();
}
