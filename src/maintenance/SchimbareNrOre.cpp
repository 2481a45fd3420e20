// The July 2015 hours conversion.
#include "maintenance/Conversions.h"

#include "db/Db.h"
#include "maintenance/RepairRun.h"
#include "maintenance/RowChanges.h"
#include "request/CerereExista.h"
#include "ui/Ui.h"

namespace maintenance {
namespace {

// Requests in payment in a month: granted, resumed or modified, their state dating from before
// the next month and not stopped before the month's last day (`ultimaZi`).
QString inPlata(const QString& alias = QString()) {
    const QString a = alias.isEmpty() ? QString() : alias + QChar('.');
    return QStringLiteral("%1Stare IN (2, 6, 7, 8) AND date(readdate(%1DataStare)) < ? AND (%1DataStop IS NULL "
                          "OR date(readdate(%1DataStop)) = ? OR date(readdate(%1DataStop)) >= ?)")
        .arg(a);
}

QVariantList bounds(const QDate& urmatoarea, const QDate& ultimaZi) {
    return {urmatoarea.toString(Qt::ISODate), db::Database::toStorage(db::zeroDate()), ultimaZi.toString(Qt::ISODate)};
}

bool filled(const db::Recordset& rs, const QString& c) { return !rs.isNull(c); }


}  // namespace

void SchimbareNrOre(db::Database& db) {
    const QVariantList iunie = bounds(QDate(2015, 7, 1), QDate(2015, 6, 30));
    const QVariantList iulie = bounds(QDate(2015, 8, 1), QDate(2015, 7, 31));

    // 1. Check the June requests.
    qint64 parcurse = 0;
    for (db::Recordset c = db.query(QStringLiteral("SELECT c.*, m.Nume AS TNume, m.Prenume AS TPrenume FROM Cereri c "
                                                          "LEFT JOIN Membrii m ON m.MembruID = c.MembruID1 WHERE ") +
                                               inPlata(QStringLiteral("c")) + QStringLiteral(" ORDER BY c.CerereID"),
                                           iunie);
         !c.eof(); c.MoveNext()) {
        const QString cap = QStringLiteral("ID: ") + c.text(QStringLiteral("CerereID")) + QStringLiteral(", ") +
                            c.text(QStringLiteral("TNume")) + QChar(' ') + c.text(QStringLiteral("TPrenume"));
        if (filled(c, QStringLiteral("NrOreLucrate")) && filled(c, QStringLiteral("NrOreTeoretic")) &&
            c.number(QStringLiteral("NrOreLucrate")) != c.number(QStringLiteral("NrOreTeoretic")))
            ui::MsgBox(cap + QStringLiteral(" are Nr Ore lucrate diferit de Nr Ore teoretice"));
        if (filled(c, QStringLiteral("DePlata")) && filled(c, QStringLiteral("Cuantum")) &&
            c.number(QStringLiteral("DePlata")) != c.currency(QStringLiteral("Cuantum")).toDouble())
            ui::MsgBox(cap + QStringLiteral(" are Cuantumul diferit de DePlata"));
        ++parcurse;
    }
    ui::MsgBox(QStringLiteral("Pt luna Iunie au fost parcurse ") + n(parcurse) + QStringLiteral(" cereri!"));
    if (!Confirm(QStringLiteral("Continuati?"))) return;

    // 2. The June hours to archive: one row per request with its family and titular.
    const qint64 deArhivat = db.scalar(QStringLiteral("SELECT COUNT(CerereID) FROM Cereri WHERE ") + inPlata() +
                                                  QStringLiteral(" AND DePlata > 0"),
                                              iunie)
                                 .toLongLong();
    struct DeArhivat {
        qint64 cerere;
        QVariant familie, ore;
    };
    QVector<DeArhivat> arhiva;
    for (db::Recordset c = db.query(QStringLiteral("SELECT c.CerereID, c.FamilieID, c.NrOreTeoretic FROM Cereri c "
                                                          "JOIN Familii f ON f.FamilieID = c.FamilieID "
                                                          "JOIN Membrii m ON m.MembruID = c.MembruID1 WHERE ") +
                                               inPlata(QStringLiteral("c")) +
                                               QStringLiteral(" AND c.DePlata > 0 ORDER BY c.CerereID"),
                                           iunie);
         !c.eof(); c.MoveNext())
        arhiva.append({c.integer(QStringLiteral("CerereID")), c.value(QStringLiteral("FamilieID")),
                       c.value(QStringLiteral("NrOreTeoretic"))});
    if (!Confirm(n(arhiva.size()) + QStringLiteral(": ") + n(deArhivat) + QStringLiteral("\nContinuati?"))) return;

    // 3. The July hours, from the month's minimum wage and working hours.
    Currency salarMinim = Currency::fromInt(1050);
    double numarOre = 168.667;
    db::Recordset sp = db.query(QStringLiteral("SELECT SalarMinim, NumarOre FROM StatePlata WHERE Luna = 7 AND An = 2015"));
    if (sp.eof()) {
        ui::MsgBox(QStringLiteral("Luna sau an setate incorect. Sunati la Brindova: 0700-000000"));
    } else {
        salarMinim = sp.currency(QStringLiteral("SalarMinim"));
        numarOre = sp.number(QStringLiteral("NumarOre"));
    }
    if (salarMinim == Currency())
        throw AppError(11, QStringLiteral("Salarul minim din iulie 2015 este 0 sau nu este completat (StatePlata)."),
                       QStringLiteral("SchimbareNrOre"));
    RowChanges iul{db.openTable(QStringLiteral("Cereri"), inPlata() + QStringLiteral(" AND DePlata > 0"), iulie,
                                       QStringLiteral("CerereID")),
                   {}, {}};
    qint64 modificate = 0;
    for (; !iul.rows.eof(); iul.rows.MoveNext()) {
        if (iul.rows.number(QStringLiteral("NrOreTeoretic")) > 0) {
            const double ore = roundHalfEven(iul.rows.currency(QStringLiteral("Cuantum")).toDouble() * numarOre /
                                             salarMinim.toDouble());
            iul.set({{QStringLiteral("NrOreTeoretic"), ore}, {QStringLiteral("NrOreLucrate"), ore}});
            ++modificate;
        } else {
            iul.set({{QStringLiteral("NrOreLucrate"), 0.0}});
        }
    }
    // No here keeps the archive and leaves the July hours alone.
    const bool recalcul =
        iul.count() == 0 ||
        Confirm(WithContinue(QStringLiteral("Vor fi introduse in tabela IstoricOre ") + n(arhiva.size()) +
                             QStringLiteral(" randuri. Se va modifica NrOre la ") + n(iul.count()) +
                             QStringLiteral(" cereri in plata in iulie 2015 (recalculat la ") + n(modificate) +
                             QStringLiteral(", NrOreLucrate = 0 la celelalte).")));
    {
        db::Transaction tx(db);
        for (const auto& [id, familie, ore] : arhiva) {
            // Listed before the questions: a request deleted since on another workstation fails
            // the run, as a row changed meanwhile does; so does its key given since to another
            // family's request (by a workstation still on the version before).
            VerificaCerereaExista(db, id, familie);
            db.exec(QStringLiteral("INSERT INTO IstoricOre (CerereID, An, Luna, NrOre) VALUES (?, 2015, 6, ?)"), {id, ore});
        }
        if (recalcul) iul.apply();
        tx.commit();
    }
    ui::MsgBox(QStringLiteral("Au fost introduse in tabela IstoricCereri ") + n(arhiva.size()) + QStringLiteral(" randuri."));
    if (!recalcul) return;
    ui::MsgBox(QStringLiteral("Au fost parcurse pt modificare NrOre ") + n(iul.count()) + QStringLiteral(" cereri pt iulie 2015"));
    ui::MsgBox(QStringLiteral("A fost modificat NrOre la ") + n(modificate) + QStringLiteral(" cereri pt de 1 iulie 2015"));
}

}  // namespace maintenance
