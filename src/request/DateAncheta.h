#pragma once
// The field inquiry of one request (its one row of Anchete) without widgets: read, shown in the
// inquiry editor's boxes, read back from them and written. The editor shows a stored inquiry by
// setting its boxes from CaseteDinAncheta and saves what AnchetaDinCasete reads back from them,
// a box left as it showed standing for the value it was loaded from. The save's check compares
// the row as read and the row as stored now through both, so a save elsewhere that changed
// nothing the editor shows is no change.
#include "db/Db.h"
#include "refdata/Liste.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

struct AnchetaRecord {
    QString Intocmitor;
    QDate DataAncheta;  // invalid: none, stored as Null
    // DateGen codes; 0 is no choice, stored as Null.
    uint8_t TipLocuinta = 0;
    uint8_t RegimJuridic = 0;
    uint8_t Incalzire = 0;
    uint8_t TipLocuire = 0;
    uint8_t TipDetinere = 0;
    uint8_t Optiune = 0;
    // Numbers; read from a Null column they have no value, so the form shows them blank.
    std::optional<double> NrCamere;
    std::optional<double> SuprUtila;
    std::array<std::optional<double>, 3> Supr;  // Supr1 to Supr3
    QString Bunuri;
    QString Igiena;
    QString Cladiri;
    QString Spatii;
    QString AlteBunuri;
    std::array<QString, 3> Teren;  // Teren1 to Teren3
    QString StareSanatate;
    QString Nevoi;
    QString Aspecte;
    QString Propunere;
    QString Neacordare;
};

// The lists the inquiry's codes are chosen from: DateGen 4 to 9, for cboCerere(0) to (5).
using ListeAncheta = std::array<RanduriLista, 6>;
ListeAncheta CitesteListeAncheta(db::Database& database);

// The request's inquiry, in a set that stands on it (at its end when the request has none):
// the row the editor shows and the one its save writes over.
db::Recordset DeschideAncheta(db::Database& database, int32_t cerereID);
// The inquiry the set stands on; a date in no shape a date is stored in is refused
// (ValoareNecitita).
AnchetaRecord AnchetaDinRand(const db::Recordset& rs);

inline constexpr int NrCaseteAncheta = 19;  // txtCerere(0) to txtCerere(18)
// The characters each box takes, by its index.
inline constexpr std::array<int, NrCaseteAncheta> LungimiCaseteAncheta{2,  5,  255, 255, 50, 50, 50, 50, 50, 50,
                                                                       7,  7,  7,   50,  50, 50, 50, 50, 50};
// The boxes that hold a number.
inline constexpr std::array<int, 5> CaseteNumarAncheta{0, 1, 10, 11, 12};

// What a list box holds: the row chosen (-1: none) and the text it shows.
struct ListaAncheta {
    int Rand = -1;
    QString Text;
    bool operator==(const ListaAncheta&) const = default;
};

// What the editor's boxes hold.
struct CaseteAncheta {
    std::array<QString, NrCaseteAncheta> Text;  // txtCerere
    std::array<ListaAncheta, 6> Liste;          // cboCerere, each showing its DateGen texts in lower case
    QDate Data;                                 // dtpData(0); invalid: none
    bool operator==(const CaseteAncheta&) const = default;
};

// The row of `lista` a list box names: the one chosen while its text is that row's, else the
// first the text names, case and the blanks around it aside; -1 for a blank text or one that
// names no row.
int RandulAles(const RanduriLista& lista, const ListaAncheta& caseta);

// The boxes showing `a`: numbers in fixed notation, texts cut to their boxes, a code of 0 or
// one its list lacks as an empty list, no date up to 30.12.1899.
CaseteAncheta CaseteDinAncheta(const AnchetaRecord& a, const ListeAncheta& liste);

// An inquiry as it was loaded, and the boxes as they showed it.
struct AnchetaIncarcata {
    AnchetaRecord Citita;
    CaseteAncheta Afisata;
};
// What the save writes from the boxes. A box the clerk left as it showed stands for the value it
// was loaded from, whatever the box could show of it; one he changed gives its text trimmed, its
// number, the code of the row its text names (0 for none), its date.
AnchetaRecord AnchetaDinCasete(const CaseteAncheta& k, const ListeAncheta& liste, const AnchetaIncarcata& incarcata);

// Writes `a` over the inquiry `rand` stands on, as the editor read it, or, when it stood on
// none, adds it under the greatest AnchetaID plus one; all or nothing. A row that no longer
// reads as it was read, compared as the editor shows it and its save writes it back, gives
// error 3197, a row another user changed, with nothing written; so does an inquiry the request
// gained meanwhile. A request deleted meanwhile, or whose key names a request of another family
// than `familieID` (the one it was read with), gives CerereStearsa, with nothing written.
void ScrieAncheta(db::Database& database, db::Recordset& rand, int32_t cerereID, const QVariant& familieID,
                  const AnchetaRecord& a);
