#pragma once
// One request of a family of four, with everything its documents read: the town hall, the
// family, the titular and three members, three incomes, the working month's payment data,
// the scale and the field inquiry. Request 1; the titular is a man born on 5 March 1980.
#include "fixtures/TestEnv.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "documents/Sablon.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace docfixture {

inline void exec(const QString& sql, const QVariantList& params = {}) { BazaDate->exec(sql, params); }

inline void request() {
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

// The shipped templates in the database folder's "acte".
inline void shippedTemplates() {
    QDir().mkpath(CaleBD + "/acte");
    const QDir src(QStringLiteral(ZV_DATA_DIR "/acte"));
    for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), CaleBD + "/acte/" + f);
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

}  // namespace docfixture
