#pragma once
// The Dispozitii rows without their windows: a request's disposition as its editor shows and
// stores it, and the run that adds one disposition for every request of a kind.
#include "db/Db.h"

#include <QDate>
#include <QString>
#include <QVariant>

// What the editor shows of a request's disposition: the request's first Dispozitii row, or,
// when it has none, the request's amount and titular with the proposed kind (1), residence (1)
// and payment (3).
struct DispozitieAfisata {
    bool stocata = false;   // the request has a row: the number, dates and texts come from it
    QString nrDisp;         // "" for Null
    QDate dataDisp, dinData;
    QVariant actiune, tipDomiciliu, tipPlata;   // list codes; Null selects none
    QString cuantum;        // as the label shows it
    QString beneficiar;     // "Nume Prenume"; "" when no member is stored under the key
    QString motiv, locPlata, perioadaPlata;
    QString adresa;         // the family's "Localitate, Strada, Nr"; "" when it is not stored
};
// Reads the disposition row, then the family, then the beneficiary's name.
DispozitieAfisata CitesteDispozitia(db::Database& d, const QVariant& cerereID, const QVariant& cuantum,
                                    const QVariant& membruID1, const QVariant& familieID);

// The values the editor stores; the request's key, amount and titular go with them.
struct DispozitieValori {
    QVariant cerereID;
    qint64 nrDisp = 0;
    QDate dataDisp, dinData;
    QVariant actiune, cuantum, beneficiarID, tipDomiciliu;
    QString motiv;
    QVariant tipPlata;
    QString locPlata, perioadaPlata;
};
// Writes `v` into the request's first Dispozitii row, or a new row with the next key, in one
// transaction. Throws on a database error, with nothing written.
void SalveazaDispozitia(db::Database& d, const DispozitieValori& v);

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
