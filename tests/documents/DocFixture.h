#pragma once
// Documents' fixture: the shipped templates in the folder "acte" of the database folder, the
// town hall, an active school year and one family per state with its request and children.
//
// request 1 (state 2), family 1: POPESCU ION, a man, two children, three members
// request 2 (state 5), family 2: IONESCU MARIA, a woman, one child, NrMembrii 1, street = locality
// requests 3..8 (states 7, 3, 4, 6, 8, 9), family 3: SERBAN ANA, one child
// request 30 (state 8), family 4: SERBAN ANA again, older requests 31 (150 lei) and 32 (120 lei)
// request 40 (state 7), family 5: the family's only request
//
// fullRequest() is another office, on its own: one request of a family of four with everything its
// documents read: the town hall, the family, the titular and three members, three incomes, the
// working month's payment data, the scale and the field inquiry. Request 1; the titular is a man
// born on 5 March 1980.
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "documents/Sablon.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QVariant>

namespace docfix {

inline void exec(const QString& sql, const QVariantList& params = {}) { BazaDate->exec(sql, params); }

inline void copyTemplates(const TestEnv& env) {
    const QDir src(QStringLiteral(ZV_DATA_DIR "/acte"));
    QDir().mkpath(env.path("acte"));
    for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), env.path("acte/" + f));
}

inline void membru(int id, const QString& nume, const QString& prenume, const QString& cnp) {
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI) VALUES (?, ?, ?, ?, 1, 'ZV', '123456')",
         {id, nume, prenume, cnp});
}

inline void cerere(int id, int familie, int titular, double nr, int stare, double membrii, double copii, double cuantum,
                   const QDate& data = QDate(2016, 9, 1)) {
    exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID1, NrCerere, DataCerere, Stare, DataStare, MotivStare, "
         "NrMembrii, NrLucratori, Cuantum, ModPlata, NrDisp, DataDisp, TipCerere) "
         "VALUES (?, ?, ?, ?, ?, ?, '2016-10-01', 'venit peste prag', ?, ?, ?, 3, ?, '2016-09-20', 1)",
         {id, familie, titular, nr, data, stare, membrii, copii, cuantum, 100 + id});
}

inline void copil(int cerere, int membru) {
    exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare) VALUES (?, ?, 3, 2)", {cerere, membru});
}

inline void office() {
    InitNumeLuni();
    StrSat = QStringLiteral("str.");
    db::Transaction t(*BazaDate);
    exec("INSERT INTO DatePrimarie (Denumire, CodFiscal, CodJudet, Judet, Localitate, Str, Nr, Primar, Secretar, "
         "TipLocalitate) VALUES ('Primaria Zarvel', '4567890', 'CJ', 'CLUJ', 'Zarvel', 'Principala', '1', "
         "'Ion Primarul', 'Ana Secretara', 1)");
    exec("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) VALUES (1, '2015-2016', 500, 50, 0)");
    exec("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) VALUES (2, '2016-2017', 530, 50, -1)");
    exec("INSERT INTO Familii (FamilieID, NrDosar, Localitate, Strada, Nr, Sc, Ap) VALUES (1, 1, 'ZARVEL', 'MARE', '5', NULL, '3')");
    exec("INSERT INTO Familii (FamilieID, NrDosar, Localitate, Strada, Nr) VALUES (2, 2, 'ZARVEL', 'ZARVEL', '9')");
    exec("INSERT INTO Familii (FamilieID, NrDosar, Localitate, Strada, Nr) VALUES (3, 3, 'NOUA', 'MICA', '2')");
    membru(1, "POPESCU", "ION", "1800101123456");
    membru(2, "IONESCU", "MARIA", "2850202123456");
    membru(3, "SERBAN", "ANA", "2900303123456");
    membru(11, "POPESCU", "DAN", "5120101123456");
    membru(12, "POPESCU", "EMA", "6130101123456");
    membru(13, "IONESCU", "RARES", "5140101123456");
    membru(14, "SERBAN", "LUCA", "5150101123456");
    cerere(1, 1, 1, 1, 2, 3, 2, 100);
    copil(1, 11);
    copil(1, 12);
    cerere(2, 2, 2, 2, 5, 1, 1, 0);
    copil(2, 13);
    exec("INSERT INTO Familii (FamilieID, NrDosar, Localitate) VALUES (4, 4, 'NOUA')");
    exec("INSERT INTO Familii (FamilieID, NrDosar, Localitate) VALUES (5, 5, 'NOUA')");
    cerere(30, 4, 3, 30, 8, 2, 1, 90, QDate(2017, 1, 1));
    cerere(31, 4, 3, 31, 2, 2, 1, 150, QDate(2016, 6, 1));
    cerere(32, 4, 3, 32, 2, 2, 1, 120, QDate(2015, 6, 1));
    cerere(40, 5, 3, 40, 7, 2, 1, 60);
    copil(30, 14);
    copil(40, 14);
    const int stari[] = {7, 3, 4, 6, 8, 9};
    for (int i = 0; i < 6; ++i) {
        cerere(3 + i, 3, 3, 3 + i, stari[i], 2, 1, 75);
        copil(3 + i, 14);
    }
    t.commit();
}

inline void fullRequest() {
    db::Transaction t(*BazaDate);
    exec("INSERT INTO DatePrimarie (Denumire, Judet, CodJudet, Localitate, Primar, Secretar, CodFiscal, AsSocial) "
         "VALUES ('Primaria Zarvel', 'Covasna', 'CV', 'Zarvel', 'Ion Primaru', 'Ana Secretara', '4404', 'Maria Social')");
    exec("INSERT INTO Familii (FamilieID, NrDosar, Localitate, Strada, Nr, Bloc, Sc, Ap, Judet) "
         "VALUES (1, 101, 'NOUA', 'MARE', '5', 'B2', NULL, '3', 'Covasna')");
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI) "
         "VALUES (1, 'Popescu', 'Ion', '1800305123456', 1, 'KV', '123456')");
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (2, 'Popescu', 'Maria', '2850202123456')");
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (3, 'Popescu', 'Andrei', '5150101123456')");
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (4, 'Popescu', 'Elena', '6160202123456')");
    exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID1, NrCerere, DataCerere, DataStare, Stare, NrMembrii, "
         "VenitTotal, VenitMinim, Plata, Cuantum, NrLucratori, NrOreTeoretic, ModPlata, MotivStare, NrDisp, DataDisp) "
         "VALUES (1, 1, 1, 20, '2016-03-03', '2016-03-04', 2, 4, 600, 300, 100, 150, 1, 40, 1, 'conform legii', 7, '2016-03-10')");
    // Stored in an order other than the member list's (kinship first).
    const int members[][3] = {{3, 3, 4}, {1, 1, 1}, {4, 3, 4}, {2, 2, 2}};
    for (const auto& m : members)
        exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Venit) VALUES (1, ?, ?, ?, 0)",
             {m[0], m[1], m[2]});
    const double venituri[][2] = {{1, 350.5}, {80, 100}, {77, 149.5}};
    for (const auto& v : venituri) exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, ?, ?)", {v[0], v[1]});
    exec("INSERT INTO StatePlata (StatPlataID, An, Luna, SalarMinim, NumarOre) VALUES (1, 2016, 9, 1250, 168)");
    exec("INSERT INTO Barem (NrPers, Barem, PerPers, BaremPerPers, DataInceput, DataStop) VALUES (4, 0.8, 0, 0.1, '2012-01-01', NULL)");
    exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, TipLocuinta, RegimJuridic, NrCamere, SuprUtila, Bunuri, "
         "Igiena, TipLocuire, Teren1, Teren2, Teren3, Supr1, Supr2, Supr3, Cladiri, Spatii, AlteBunuri, StareSanatate, "
         "Nevoi, Aspecte, Propunere, Optiune, Neacordare) VALUES (1, 1, '2016-03-07', 1, 2, 3, 54.5, 'televizor', "
         "'buna', 3, 'arabil', '', 'pasune', 1.5, 0, 2, 'casa', 'nu', 'nu', 'buna', 'lemne', 'nu', 'acordare', 1, '')");
    t.commit();
    LunaSetata = 9;
    AnSetat = 2016;
    StrSat = QStringLiteral("Str.");
    InitNumeLuni();
    InitNumeLuniMici();
}

inline QString readLatin1(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The placeholders left in a text: "#name#" or "##name##".
inline QStringList placeholdersLeft(const QString& text) {
    QStringList out;
    static const QRegularExpression re(QStringLiteral("#{1,2}[A-Za-z]+[0-9]*#{1,2}"));
    for (auto it = re.globalMatch(text); it.hasNext();) out << it.next().captured();
    return out;
}

}  // namespace docfix
