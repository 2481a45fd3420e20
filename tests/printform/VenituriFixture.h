#pragma once
// Requests with incomes for the printed pages 3 to 5, and how a test reads what a page drew.
#include "fixtures/TestEnv.h"

#include "core/Globals.h"
#include "printform/PageDrivers.h"
#include "printform/RecordingSurface.h"

#include <QVariant>
#include <cmath>

namespace venituri {

inline void exec(const QString& sql, const QVariantList& params = {}) { BazaDate->exec(sql, params); }

inline void membru(int id, const QString& nume, const QString& prenume) {
    exec("INSERT INTO Membrii (MembruID, Nume, Prenume) VALUES (?, ?, ?)", {id, nume, prenume});
}
inline void familie(int id) { exec("INSERT INTO Familii (FamilieID, NrDosar) VALUES (?, ?)", {id, 100 + id}); }
inline void cerere(int id, int familie, int titular) {
    exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID1, NrCerere) VALUES (?, ?, ?, ?)",
         {id, familie, titular, id});
}
inline void inCerere(int cerere, int membru) {
    exec("INSERT INTO CereriMembrii (CerereID, MembruID) VALUES (?, ?)", {cerere, membru});
}
inline void venit(int cerere, int cod, const QVariant& valoare) {
    exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, ?)", {cerere, cod, valoare});
}

// Draws one page (3, 4 or 5) of the form of kind `tip` for the request `cerere`.
inline printform::RecordingSurface draw(int page, uint8_t tip, int cerere = 0, bool preview = false) {
    printform::SetCerereTiparita(*BazaDate, cerere);
    printform::RecordingSurface s(preview);
    if (page == 3) printform::DrawCererePage3(s, tip);
    if (page == 4) printform::DrawCererePage4(s, tip);
    if (page == 5) printform::DrawCererePage5(s, tip);
    return s;
}

inline bool near(double a, double b) { return std::abs(a - b) < 1e-4; }

// The characters printed in one colour on the line at y, left to right, joined.
inline QString charsAt(const printform::RecordingSurface& s, double y, unsigned color) {
    QList<printform::DrawCall> cs;
    for (const auto& c : s.texts())
        if (c.color == color && near(c.y1, y)) cs.append(c);
    std::sort(cs.begin(), cs.end(), [](const auto& a, const auto& b) { return a.x1 < b.x1; });
    QString out;
    for (const auto& c : cs) out += c.text;
    return out;
}

}  // namespace venituri
