#pragma once
// Rows for the maintenance repairs and a way to read a table back as text.
#include "fixtures/TestEnv.h"

#include "core/Globals.h"
#include "platform/Currency.h"

#include <QStringList>
#include <QVariant>

namespace fixture {

inline void exec(const QString& sql, const QVariantList& params = {}) { BazaDate->exec(sql, params); }

// A value as the checks write it: null, dates in ISO form, amounts as plain numbers.
inline QString show(const QVariant& v) {
    if (!v.isValid()) return QStringLiteral("null");
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().toString();
    if (v.userType() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// Every row of a query, its fields joined by "|".
inline QStringList dump(const QString& sql) {
    QStringList out;
    for (db::Recordset rs = BazaDate->query(sql); !rs.eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i) fields << show(rs.value(rs.fieldName(i)));
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// Everything the repairs touch, as text.
inline QStringList dumpAll() {
    return dump("SELECT CerereID, FamilieID, Stare, DataCerere, DataStare, DataStart, NrMembrii, Cuantum, Plata FROM Cereri ORDER BY CerereID") +
           dump("SELECT FamilieID, NrDosar FROM Familii ORDER BY FamilieID") +
           dump("SELECT CerereID, MembruID, RudenieID FROM CereriMembrii ORDER BY rowid") +
           dump("SELECT AdevID, CerereID FROM Adeverinte ORDER BY rowid") +
           dump("SELECT CerereID, Cod FROM Locuinte ORDER BY rowid") +
           dump("SELECT MembruID, CNP, DataNast FROM Membrii ORDER BY MembruID") +
           dump("SELECT Tip, DataID, Continut FROM DateGen WHERE Tip = 0");
}

// Requests 1 to 5 of families 1 and 2 (5 names a family that is not stored, 4 none), their
// members, certificates and housing rows, some of them orphans; members with CNPs good and bad.
inline void repairs() {
    db::Transaction t(*BazaDate);
    const char* cereri =
        "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, DataCerere, DataStare, DataStart, NrMembrii, Cuantum, Plata) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    exec(cereri, {1, 1, 11, 1, "2016-09-05", {}, {}, 3, 100, 50});
    exec(cereri, {2, 1, 12, 2, "2016-09-10", {}, "1899-12-30", 5, 80, 80});
    exec(cereri, {3, 2, 21, 2, "2016-09-20", "2016-09-25", "2016-09-25", {}, {}, {}});
    exec(cereri, {4, {}, 31, 1, "2016-08-01", "2016-08-02", {}, 1, {}, {}});
    exec(cereri, {5, 9, 41, 5, "2016-09-01", "2016-09-01", "2016-09-01", 0, {}, {}});
    exec("INSERT INTO Familii (FamilieID, NrDosar) VALUES (1, 1), (2, 21), (3, 5)");
    exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1), (1, 2, 3), (1, 3, 4), (2, 1, 1), "
         "(2, 4, 6), (3, 5, 5), (99, 1, 2), (3, 6, 7)");
    exec("INSERT INTO Adeverinte (AdevID, CerereID) VALUES (1, 1), (2, 99), (3, NULL), (4, 77)");
    exec("INSERT INTO Locuinte (CerereID, Cod) VALUES (1, 1), (88, 2), (NULL, 3)");
    const char* membri = "INSERT INTO Membrii (MembruID, CNP, DataNast) VALUES (?, ?, ?)";
    exec(membri, {1, "1800101123456", {}});
    exec(membri, {2, "2851301123456", "1985-01-01"});  // month 13
    exec(membri, {3, "5100232123456", {}});            // day 32
    exec(membri, {4, {}, "1970-07-07"});
    exec(membri, {5, "1900229123456", {}});            // 29 February of a common year
    exec(membri, {6, "6050505123456", "2005-05-05"});  // already right
    exec(membri, {7, "9010101123456", {}});            // no century
    exec(membri, {8, "", {}});
    t.commit();
    LunaSetata = 9;
    AnSetat = 2016;
}

}  // namespace fixture
