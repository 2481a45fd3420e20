#pragma once
// The Dispozitii rows without their windows: a request's disposition as its editor shows and
// stores it, and the run that adds one disposition for every request of a kind.
#include "db/Db.h"
#include "refdata/Liste.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

// The lists the editor chooses its codes from, in its lists' order: kind (DateGen 10),
// residence (31) and payment (12).
using ListeDispozitie = std::array<RanduriLista, 3>;
ListeDispozitie CitesteListeDispozitie(db::Database& d);

// The request's first Dispozitii row, in a set that stands on it (at its end when the request
// has none): the row the editor shows, and the one its save writes over.
db::Recordset DeschideDispozitia(db::Database& d, const QVariant& cerereID);

// What the editor shows of a request's disposition: the row `rand` stands on, or, when it
// stands on none, the request's amount and titular with the proposed kind (1), residence (1)
// and payment (3).
struct DispozitieAfisata {
    bool stocata = false;   // the request has a row: the number, dates and texts come from it
    QString nrDisp;         // "" for Null
    QDate dataDisp, dinData;
    QVariant actiune, tipDomiciliu, tipPlata;   // list codes; Null selects none
    QString cuantum;        // as the label shows it
    QVariant beneficiarID;  // whose name the label shows
    QString beneficiar;     // "Nume Prenume"; "" when no member is stored under the key
    QString motiv, locPlata, perioadaPlata;
    QString adresa;         // the family's "Localitate, Strada, Nr"; "" when it is not stored
};
// The row's own part of it, the names aside.
DispozitieAfisata DispozitiaDinRand(const db::Recordset& rand);
// All of it: the row, then the family, then the beneficiary's name.
DispozitieAfisata CitesteDispozitia(db::Database& d, const db::Recordset& rand, const QVariant& cuantum,
                                    const QVariant& membruID1, const QVariant& familieID);

// The characters each box of the editor takes: the number, the reason, the place of payment,
// the period (the widths of their columns).
inline constexpr std::array<int, 4> LungimiDispozitie{8, 255, 50, 5};

// The editor's boxes, as it fills them and its save reads them back: the number, the two dates
// (invalid: none), the code each list shows (Null: none), the three texts.
struct CaseteDispozitie {
    QString nrDisp;
    QDate dataDisp, dinData;
    std::array<QVariant, 3> coduri;   // kind, residence, payment
    QString motiv, locPlata, perioadaPlata;
};
// The boxes showing `v`: a list shows a code only when it holds it, a picker no date up to
// 30.12.1899; a request without a row has `azi` in both dates.
CaseteDispozitie CaseteDinAfisata(const DispozitieAfisata& v, const ListeDispozitie& liste, const QDate& azi);

// The values the editor stores; the request's key, amount and titular go with them, and the
// family the request was read with, by which the save knows the request is still the one read.
struct DispozitieValori {
    QVariant cerereID, familieID;
    qint64 nrDisp = 0;
    QDate dataDisp, dinData;
    QVariant actiune, cuantum, beneficiarID, tipDomiciliu;
    QString motiv;
    QVariant tipPlata;
    QString locPlata, perioadaPlata;
    bool operator==(const DispozitieValori&) const = default;
};
// What the save writes from the boxes, the request's key, amount and titular aside.
DispozitieValori ValoriDinCasete(const CaseteDispozitie& k);

// Writes `v` over the row `rand` stands on, as the editor read it, or, when it stood on none,
// into a new row with the next key; in one transaction. A row that no longer reads as it was
// read, compared as the editor shows it and its save writes it back (a save elsewhere that
// changed nothing is no change), gives error 3197, a row another user changed; so does a row
// the request gained meanwhile, and a titular no longer stored whom the request no longer names.
// A request deleted meanwhile, or whose key names another family's request now, gives
// CerereStearsa; a titular the request still names and no person is stored under, TitularLipsa.
// Throws on a database error, with nothing written.
void SalveazaDispozitia(db::Database& d, db::Recordset& rand, const DispozitieValori& v);

// The request's titular key names no stored person (converted data): no disposition can name
// him, whatever the clerk does in this window. Mesaj() says so, and how the request is mended.
class TitularLipsa : public db::DbError {
public:
    TitularLipsa();
    static QString Mesaj();
};

// What a run of GenereazaDispozitii added: the rows, and the first and last request numbers.
struct DispozitiiGenerate {
    qint64 adaugate = 0;
    QVariant primaNrCerere, ultimaNrCerere;
};
// Adds a Dispozitii row (action 1, the request's amount, `an` and `luna`) for every request of
// kind `tipCerere`, in the order of their numbers, numbered on from `start`. Keys and rows in
// one transaction: another workstation cannot take the same keys, and a failure half-way
// leaves no part of the run (it is thrown on).
DispozitiiGenerate GenereazaDispozitii(db::Database& d, int tipCerere, qint64 start, const QDate& dataDisp,
                                       const QDate& dinData, int an, int luna);
