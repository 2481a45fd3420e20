#pragma once
// Requests around March 2017 (active school year 2): the town hall, two kindergartens and
// one child per request unless said otherwise. `copil` names the child; the titular of
// request n is member 100 + n.
//
//   IN_MONTH     state from 10.03, open              listed by every report
//   NEXT_MONTH   state from 01.04                    by none
//   LAST_DAY     state from 31.03                    by every report
//   REPLACED     stopped 28.02, closed by NEW_REQ    by none (the child would show twice)
//   NEW_REQ      same family and child, from 01.03   by every report
//   STOP_FIRST   stopped 01.03                       by Anexa 4, A.J.P.I.S, Anexa 5; not Anexa 2
//   STOP_LAST    stopped 31.03                       by every report
//   SUSPENDED    state 3; CEASED state 4             by none
//   OTHER_YEAR   school year 1                       by none
//   RESUMED 6, MODIFIED 7, MODIFIED2 8              by every report
//   NOT_ASKED    member state 4                      by none
//   KG_TWO       at kindergarten 2                   by every report but Anexa 2 of kindergarten 1
//   OLD_MID      stopped 14.03, closed by NEW_MID    by none (the family counts once)
//   NEW_MID      same family and child, from 15.03   by every report
// A request starts (DataStart) on its state date.
#include "core/Globals.h"
#include "db/Db.h"
#include "platform/Currency.h"
#include "reports/ParametriRaport.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QVariant>

namespace rfix {

// The fixture's active school year.
inline constexpr uint8_t kAnScolarActiv = 2;

// The reports' parameters for the fixture's month: March 2017, a voucher of 50.
inline reports::ParametriRaport martie2017() {
    reports::ParametriRaport p;
    p.Luna = 3;
    p.An = 2017;
    p.AnScolarID = kAnScolarActiv;
    p.AnText = "2017";
    p.ValoareTichet = Currency::fromInt(50);
    return p;
}

inline void exec(const QString& sql, const QVariantList& params = {}) { BazaDate->exec(sql, params); }

inline void townHall() {
    exec("INSERT INTO DatePrimarie (Denumire, Localitate, Judet, Str, Nr, CodFiscal) "
         "VALUES ('Primaria Zarvel', 'Zarvel', 'Neamt', 'Mare', '12', '123456')");
}

struct Req {
    int id;
    QString copil;
    QVariant dataStare, dataStop;
    int stare = 2, anScolar = 2, stareMembru = 2, gradinita = 1;
    int familie = 0;   // 0: its own
    int membruCopil = 0;  // 0: its own
};

// The fixture's name of each request (REPLACED and NEW_REQ share their child).
inline QMap<qint64, QString>& labels() {
    static QMap<qint64, QString> m;
    return m;
}

inline void request(const Req& r) {
    labels()[r.id] = r.copil;
    const int fam = r.familie ? r.familie : r.id;
    const int copil = r.membruCopil ? r.membruCopil : 200 + r.id;
    const int titular = 100 + r.id;
    exec("INSERT OR IGNORE INTO Familii (FamilieID, Localitate, Strada, Nr) VALUES (?, 'ZARVEL', 'Florilor', ?)",
         {fam, QString::number(fam)});
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)",
         {titular, "PARINTE" + QString::number(r.id), "Ion", QString("18001011%1").arg(r.id, 5, 10, QChar('0'))});
    exec("INSERT OR IGNORE INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)",
         {copil, r.copil, "Copil", QString("51501011%1").arg(r.id, 5, 10, QChar('0'))});
    exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID1, NrCerere, DataCerere, DataStare, DataStop, Stare, AnScolar, "
         "NrDisp, DataDisp, DataStart) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {r.id, fam, titular, r.id * 10, QDate(2016, 9, 1), r.dataStare, r.dataStop, r.stare, r.anScolar, r.id,
          QDate(2016, 9, 5), r.dataStare});
    exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare) VALUES (?, ?, 1, 4)", {r.id, titular});
    exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare, GradinitaID) VALUES (?, ?, 3, ?, ?)",
         {r.id, copil, r.stareMembru, r.gradinita});
}

inline void office() {
    db::Transaction t(*BazaDate);
    townHall();
    exec("INSERT INTO AniScolari (AnScolarID, AnScolar, ValoareTichet, Activ) VALUES (1, '2015-2016', 50, 0)");
    exec("INSERT INTO AniScolari (AnScolarID, AnScolar, ValoareTichet, Activ) VALUES (2, '2016-2017', 50, -1)");
    exec("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (1, 'Gradinita Nr. 1')");
    exec("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (2, 'Gradinita Veseliei')");
    const QDate before(2016, 10, 1);
    request({1, "IN_MONTH", QDate(2017, 3, 10), {}});
    request({2, "NEXT_MONTH", QDate(2017, 4, 1), {}});
    request({3, "LAST_DAY", QDate(2017, 3, 31), {}});
    request({4, "REPLACED", before, QDate(2017, 2, 28)});
    request({5, "NEW_REQ", QDate(2017, 3, 1), {}, 2, 2, 2, 1, 4, 204});
    request({6, "STOP_FIRST", before, QDate(2017, 3, 1)});
    request({7, "STOP_LAST", before, QDate(2017, 3, 31)});
    request({8, "SUSPENDED", before, {}, 3});
    request({9, "CEASED", before, {}, 4});
    request({10, "OTHER_YEAR", before, {}, 2, 1});
    request({11, "RESUMED", before, {}, 6});
    request({12, "MODIFIED", before, {}, 7});
    request({13, "MODIFIED2", before, {}, 8});
    request({14, "NOT_ASKED", before, {}, 2, 2, 4});
    request({15, "KG_TWO", before, {}, 2, 2, 2, 2});
    request({16, "OLD_MID", before, QDate(2017, 3, 14)});
    request({17, "NEW_MID", QDate(2017, 3, 15), {}, 2, 2, 2, 1, 16, 216});
    t.commit();
    AnScolarIDActiv = kAnScolarActiv;
}

inline const QStringList& monthly() {
    static const QStringList names = {"IN_MONTH", "LAST_DAY", "NEW_REQ", "STOP_FIRST", "STOP_LAST",
                                      "RESUMED", "MODIFIED", "MODIFIED2", "KG_TWO", "NEW_MID"};
    return names;
}

inline const QStringList& anexa2Kg1() {
    static const QStringList names = {"IN_MONTH", "LAST_DAY", "NEW_REQ", "STOP_LAST", "RESUMED", "MODIFIED", "MODIFIED2",
                                           "NEW_MID"};
    return names;
}

}  // namespace rfix
