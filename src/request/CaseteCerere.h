#pragma once
// What the request editor's boxes hold, without widgets: what the editor loads into them from a
// stored family and request row, and what its save writes from them. The editor shows a stored
// request by setting its boxes from CaseteDinFamilie and CaseteDinCerere and saves by reading
// its boxes back into CaseteCerere, so a row passed through both (CerereaScrisa, FamiliaScrisa)
// is what an untouched save writes from it: the save's check compares the row as read and the
// row as stored now through that, and a save elsewhere that changed nothing the clerk sees is no
// change.
#include "db/Db.h"
#include "refdata/Liste.h"
#include "request/CerereEditata.h"
#include "request/CerereSalvare.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>

// The editor's lists that a stored value chooses from: who filed the request (cboCerere(1)),
// how it is paid (cboCerere(2)) and its state (cboCerere(4)), each in list order.
struct ListeCerere {
    RanduriLista ReprLegal, ModPlata, Stare;
};
ListeCerere CitesteListeCerere(db::Database& database);

inline constexpr int NrCasete = 29;  // txtCerere(0) to txtCerere(28)
// The characters a box takes: the width of the column it is saved to, else a line box's own.
int LungimeCaseta(int index);
inline constexpr int LungimeStrada = 50;  // the street list's box (cboCerere(0))

// A number box as loaded: while it shows this text, it stands for the stored value, decimals
// and all, not for what its text reads as.
struct NumarIncarcat {
    QString afisat;
    double valoare = 0;
    bool operator==(const NumarIncarcat&) const = default;
};

struct CaseteCerere {
    std::array<QString, NrCasete> Text;  // txtCerere
    QString Strada, Motiv, StradaR;      // the texts of cboCerere(0), (5) and (6)
    // The rows chosen in the lists (-1: none), as the editor opens: the first who filed it, the
    // third way of payment, no state.
    int ReprLegal = 0, ModPlata = 2, Stare = -1;
    std::array<QDate, 3> Data;           // dtpData; invalid: no date
    bool Ancheta = false, FinAncheta = false;
    QString NrOre;                       // lblNrOre
    QString Plata;                       // lblCuantum
    std::map<int, NumarIncarcat> Numere; // the dossier, request and disposition numbers (0, 1, 20)

    bool operator==(const CaseteCerere&) const = default;
};

// The list rows as the editor opens: each default row only when the list has it.
CaseteCerere CaseteInitiale(const ListeCerere& liste);
// The family's boxes (dossier, domicile, residence, telephones) from its row; the request's
// boxes from its row, a list left at its default row when nothing is stored, and the income per
// member recomputed from the total and the members. Texts are cut to their boxes' lengths.
void CaseteDinFamilie(const db::Recordset& familie, CaseteCerere& k);
void CaseteDinCerere(const db::Recordset& cerere, const ListeCerere& liste, CaseteCerere& k);

// The number a number box stands for: the loaded one while it shows its loaded text, else what
// the text reads as; the dossier and request numbers (`intreg`) are whole.
double NumarDinText(const QString& text, const NumarIncarcat* incarcat, bool intreg);

// What the save writes from the boxes: texts trimmed, numbers read, the list rows' keys, the
// state and amount decided together (a request the amount check rejects is stored rejected).
// `mesaj`: the amount check's message, "" for none.
CampuriCerere CampuriDinCasete(db::Database& database, const CaseteCerere& k, const ListeCerere& liste,
                               QString* mesaj = nullptr);

// A request row as the editor loads it and an untouched save writes it back: its boxes, its
// housing values and its two check lists. What the save writes whatever the row held (the
// school year, the amounts the editor does not carry, the titular and partner from the members,
// a kind of family it keeps) is no part of it.
struct CerereScrisa {
    CampuriCerere Campuri;
    DateLocuintaRecord Locuinta;
    QString Bife, ActeBife;
    bool operator==(const CerereScrisa&) const = default;
};
CerereScrisa CerereaScrisa(db::Database& database, const db::Recordset& cerere, const ListeCerere& liste);
// A family row as the editor loads it and an untouched save writes it back (its state is the
// request's, no part of it).
CampuriCerere FamiliaScrisa(db::Database& database, const db::Recordset& familie);
