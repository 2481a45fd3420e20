#pragma once
// A small office: two school years, the town hall, six families with their requests.
//
// family 1  POPESCU ION (CNP 18...)   requests 3 (oldest, 5), 1 (4), 2 (current, 2 granted)
// family 2  popescu maria (28...)     request 4 (current, 5 rejected, no children)
// family 3  O'BRIEN ANA (29...)       request 5 (current, 1, school year 1, no date)
// family 4  VASILE GHEORGHE (17...)   request 6 (current, state 12 which the state list lacks)
// family 5  IONESCU DAN               request 7 (closed: no current request)
// family 6  titular 99 not stored     request 8 (current, 6 resumed)
// family 7  no request at all
// Suites of other windows use it too; MainFixture.h adds the main window.
#include "fixtures/TestEnv.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QDate>
#include <QVariant>

#include <memory>

namespace fixture {

inline void exec(const QString& sql, const QVariantList& params = {}) { BazaDate->exec(sql, params); }

inline void membru(int id, const QString& nume, const QString& prenume, const QString& cnp) {
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)", {id, nume, prenume, cnp});
}

inline void familie(int id, double nrDosar, const QVariant& loc, const QVariant& str, const QVariant& nr,
                    const QVariant& sc = {}, const QVariant& ap = {}, const QVariant& bloc = {}) {
    exec("INSERT INTO Familii (FamilieID, NrDosar, Localitate, Strada, Nr, Sc, Ap, Bloc) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
         {id, nrDosar, loc, str, nr, sc, ap, bloc});
}

struct Cerere {
    int id, familie, titular;
    double nr;
    QVariant dataCerere, dataStart, dataStop;
    int stare, anScolar;
    QVariant venit, membrii, copii, cuantum, motiv;
};

inline void cerere(const Cerere& c) {
    exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID1, NrCerere, DataCerere, DataStart, DataStop, Stare, "
         "AnScolar, VenitPeMembru, NrMembrii, NrLucratori, Cuantum, MotivStare) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {c.id, c.familie, c.titular, c.nr, c.dataCerere, c.dataStart, c.dataStop, c.stare, c.anScolar, c.venit,
          c.membrii, c.copii, c.cuantum, c.motiv});
}

inline void townHallAndYears() {
    exec("INSERT INTO DatePrimarie (Denumire) VALUES ('Primaria Zarvel')");
    exec("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) VALUES (1, '2015-2016', 500, 50, 0)");
    exec("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) VALUES (2, '2016-2017', 530, 50, -1)");
}

inline void office() {
    db::Transaction t(*BazaDate);  // one commit: much faster than one per row
    townHallAndYears();
    membru(1, "POPESCU", "ION", "1800101123456");
    membru(2, "popescu", "maria", "2850202123456");
    membru(3, "O'BRIEN", "ANA", "2900303123456");
    membru(4, "VASILE", "GHEORGHE", "1700505123456");
    membru(5, "IONESCU", "DAN", "1750404123456");
    familie(1, 101, "Zarvel", "Florilor", "12", "A", "3", "B1");
    familie(2, 102, "Zarvel", QVariant(), "7");
    familie(3, 103, QVariant(), "Mare", QVariant());
    familie(4, 104, "Zarvel", QVariant(), QVariant());
    familie(5, 105, "Zarvel", QVariant(), QVariant());
    familie(6, 106, "Zarvel", "", "12");
    familie(7, 107, "Zarvel", QVariant(), QVariant());
    const QDate d1(2014, 9, 1), d2(2015, 3, 3), d3(2016, 3, 3);
    cerere({3, 1, 1, 1, d1, d1, QDate(2015, 3, 2), 5, 1, 600.0, 3.0, 1.0, 0.0, "venit mare"});
    cerere({1, 1, 1, 5, d2, d2, QDate(2016, 2, 29), 4, 1, 200.0, 3.0, 0.0, 0.0, QVariant()});
    cerere({2, 1, 1, 20, d3, d3, QVariant(), 2, 2, 210.25, 4.0, 2.0, 100.0, QVariant()});
    cerere({4, 2, 2, 10, d3, d3, QVariant(), 5, 2, 700.0, 2.0, 0.0, 0.0, QVariant()});
    cerere({5, 3, 3, 3, QVariant(), d3, QVariant(), 1, 1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    cerere({6, 4, 4, 30, d3, d3, QVariant(), 12, 2, 150.5, 2.0, 2.0, 222.5, QVariant()});
    cerere({7, 5, 5, 50, d2, d2, QDate(2016, 1, 1), 4, 1, 100.0, 2.0, 1.0, 0.0, QVariant()});
    cerere({8, 6, 99, 40, d3, d3, QVariant(), 6, 2, 90.0, 3.0, 1.0, 50.0, QVariant()});
    t.commit();
}

// What start-up has done by the time the main window loads.
inline void startedUp() {
    InitNumeLuni();
    AfisCereri = 1;
    StrSat = QStringLiteral("str.");
}

// A fresh environment, start-up done and the small office stored.
inline std::unique_ptr<TestEnv> startedOffice() {
    auto env = std::make_unique<TestEnv>();
    startedUp();
    office();
    return env;
}

}  // namespace fixture
