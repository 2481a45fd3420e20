#pragma once
// Reading a stored request into the request being edited, without widgets: its detail rows,
// the housing values of its row, and its members with their lookup texts and certificates.
// Each function reads everything it needs before it hands anything back, so a failure
// leaves its part of the request as it was. An empty column reads as 0, "" or no date.
#include "db/Db.h"
#include "request/CerereEditata.h"

#include <QStringList>
#include <array>
#include <cstdint>

// A stored value that cannot be read as the editors read it: a date in no shape a date is
// stored in, a member whose person row is gone. What reads it refuses rather than show it
// empty and save the empty value over it; the description names the column and the value, or
// the member.
class ValoareNecitita : public AppError {
public:
    // The older runtime's "Type mismatch", from the program.
    explicit ValoareNecitita(const QString& descriere);
};

// What an editor says as it refuses a stored row it cannot read: what it would open (`ce`,
// "Cererea", "Ancheta") "nu poate fi deschisa.", then what cannot be read.
QString MesajNecitita(const QString& ce, const ValoareNecitita& e);

// A date column, in whatever shape it is stored (db::readDate): Null, a blank text, and the zero
// date (30.12.1899) that stands for "none" in older rows, are no date; a value that is no date is
// refused (ValoareNecitita) under the name `coloana` (the field's own when empty).
QDate DataDinColoana(const db::Recordset& rs, const QString& field, const QString& coloana = {});
// A byte column; a value past 0..255 is error 6 "Overflow".
uint8_t OctetDinColoana(const db::Recordset& rs, const QString& column);

// The goods quantities: BifeText rows NrBifa 9 to 83 into entries 0 to 74. Of several rows
// for one code the first is taken.
std::array<Currency, NrBunuri> IncarcaCantitatiBunuri(db::Database& database, int32_t cerereID);
// The housing kinds ticked: Locuinte rows Cod 1 to 8 into entries 0 to 7.
std::array<bool, NrCoduriLocuinta> IncarcaLocuinte(db::Database& database, int32_t cerereID);
// The incomes: Venituri rows CodVenit 1 to 83 into entries 0 to 82.
std::array<Currency, NrCoduriVenit> IncarcaVenituri(db::Database& database, int32_t cerereID);

// A household code (Cereri.GospodLoc) as the editor reads it: the older list had a third
// choice that is now the second.
inline qint64 GospodarieCitita(qint64 cod) { return cod == 3 ? 2 : cod; }

// The housing and insurance values and the two check lists of the request row `cerere`
// into `stare`; a check list whose column is Null keeps its value.
void IncarcaDinRandCerere(const db::Recordset& cerere, CerereEditata& stare);

// The person the save rewrites for a member, as stored now: under `cnp`, the first with it by
// key; with `dupaCheie`, or for a member without a code, the person of key `membruID` (none for
// 0), never one found by an empty code.
PersoanaCitita CitestePersoana(db::Database& database, const QString& cnp, int32_t membruID = 0,
                               bool dupaCheie = false);
// A person's columns, read one way wherever they are read: the SQL that selects them from the
// Membrii row aliased `alias`, each named after its column with `prefix` before it (PNume), so
// that one statement can read two persons; and the key of the person the save rewrites under
// the code `cnpSql` (an SQL expression), for reading that person in the statement that reads
// what is shown of him or her.
QString ColoanePersoana(const QString& alias, const QString& prefix = QStringLiteral("P"));
QString PersoanaDupaCnpSql(const QString& cnpSql);
// The person those columns hold in the current row; none when they are Null (no such person).
PersoanaCitita PersoanaDinRand(const db::Recordset& rs, const QString& cheie,
                               const QString& prefix = QStringLiteral("P"));

struct MembriiCerere {
    QVector<MembruRecord> Membri;  // by kinship code, titular first
    QStringList Mesaje;            // the notices on stored CNPs, in member order
};
// The members of a stored request, each with its kinship, occupation and kindergarten texts,
// its certificates (newest hand-in first) and its own person as read (Citita, by key): the
// person the save writes it into. A member row whose person row is gone is refused
// (ValoareNecitita, naming the member by his key and kinship): left out, a save would drop him.
// `deCopiat`: read for a new request, which copies the rows: each member notes his list codes
// and texts stored Null (MembruRecord::Nule).
MembriiCerere IncarcaMembriiCerere(db::Database& database, int32_t cerereID, bool deCopiat = false);

// The goods quantities, the housing kinds ticked and the incomes of a stored request, into `c`.
void IncarcaRanduriCerere(db::Database& database, int32_t cerereID, CerereEditata& c);
// The rows of a stored request beside its own row, read as the editor reads them: those of
// IncarcaRanduriCerere and the members.
CerereEditata IncarcaDetaliiCerere(db::Database& database, int32_t cerereID);
