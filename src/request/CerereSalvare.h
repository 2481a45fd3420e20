#pragma once
// The save of a whole request, without widgets: the learnt reference names, the family and
// request rows, the members with their certificates, the detail rows and the closing of the
// request before it, all in one transaction. The editor hands over what its boxes hold and a
// copy of the request being edited; a failure throws after the rollback and leaves the
// editor's own request and the caller's sets as they were, so OK can be pressed again.
#include "db/Db.h"
#include "request/CerereEditata.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// A number box as the rows store it: blanks anywhere are ignored, then the number the text
// begins with (a comma ends it); 0 when it begins with none. "2 5" is 25, "12abc" is 12.
double NumarCaseta(const QString& text);

// What the editor's boxes hold, converted for the Familii and Cereri columns: texts trimmed,
// lists as the DataID chosen (0 for none), dates invalid when empty (stored as Null).
struct CampuriCerere {
    // Familii
    double NrDosar = 0;
    QString Judet, Localitate, Strada, Nr, Bloc, Sc, Ap, Telefon, Mobil;
    QString JudetR, LocalitateR, StradaR, NrR, BlocR, ScR, ApR;
    // Cereri. Stare and Cuantum are decided together before anything is written: a request
    // that the amount check rejects is stored rejected, with amount 0.
    double NrCerere = 0;
    QDate DataCerere;
    uint8_t Stare = 0;
    QString MotivStare;
    QDate DataStart;  // also DataStare
    double VenitTotal = 0, VenitPeMembru = 0, NrMembrii = 0, NrLucratori = 0;
    Currency Cuantum;
    double NrOreTeoretic = 0, NrOreLucrate = 0, DePlata = 0;
    uint8_t ReprLegal = 0, ModPlata = 0;
    QString NumeTitularCont, Cont, Banca;
    double NrDisp = 0;
    QDate DataDisp;
    double Incalzire = 0, LuniRetro = 0;
    bool Ancheta = false, FinAncheta = false;

    bool operator==(const CampuriCerere&) const = default;
};

// Cereri.TipCerere, the kind of family: with a partner, or a single parent.
inline constexpr uint8_t TipCuPartener = 1;
inline constexpr uint8_t TipMonoparental = 2;

struct SalvareCerere {
    uint8_t Mod = 0;  // 1 new dossier, 2 correction, 3 new request of the family
    CampuriCerere Campuri;
    // A copy of the request being edited; the save writes learnt kindergarten keys into it.
    CerereEditata Cerere;
    // Mode 3: the request the new one follows.
    int32_t CerereIDParinte = 0;
    int16_t FamilieIDParinte = 0;
    uint8_t AnScolar = 0;  // the active school year, stamped on the request and its members
    // The street and the reason were typed: the box reads otherwise than the editor showed it.
    bool StradaTastata = true, MotivTastat = true;
    // Modes 2 and 3: the keys of the family's requests when the editor opened (CereriFamiliei).
    QList<qint64> CereriFamilie;
    // Modes 2 and 3: the members, certificates, incomes, housing kinds and goods of the request
    // the editor read (the corrected one, or the one the new request is made from), before the
    // clerk changed anything.
    std::optional<CerereEditata> Citita;
    // Copies of the sets the rows are written through: the caller's request set, and its
    // family set in mode 1 or the editor's in modes 2 and 3. After a save they stand on the
    // saved rows; the editor hands them back only once the save has committed.
    db::Recordset Cereri;
    db::Recordset Familie;
};

struct RezultatSalvare {
    int32_t CerereID = 0;
    QStringList Mesaje;  // notices met on the way, to be shown once the save has committed
};

// The whole save in one transaction, in its order. Throws on any failure, after the rollback.
RezultatSalvare SalveazaCerere(db::Database& d, SalvareCerere& s);

// The keys of the family's requests, ascending: what the editor saw of the family when it
// opened, for the save to tell a request another workstation added since.
QList<qint64> CereriFamiliei(db::Database& d, qint64 familieID);

// Its steps; each runs inside the caller's transaction.
// Before anything is written: the request the save will close is still there and the
// family's current one (mode 3), the corrected request is (mode 2, when it closes the one
// before it), and the family has gained no request since the editor opened. Otherwise error
// 3197, as for a row another user changed; CerereStearsa when the request the editor was opened
// on or from is gone, or its key names another family's request now.
void VerificaCerereaCurenta(db::Database& d, const SalvareCerere& s);
// The rows the editor read (Citita) still read so, each compared as the editor loads it and an
// untouched save writes it back (DetaliiScrise); otherwise error 3197. Mode 2: the members,
// certificates, incomes, housing kinds and goods the save deletes and writes anew. Mode 3: the
// request row (AceeasiCerere) and those rows of the request the new one was copied from.
void VerificaRandurileCitite(db::Database& d, const SalvareCerere& s);
// The rows of a request beside its own row as the save writes them and the loader reads them
// back: only amounts above 0 are rows; a housing kind is its place in the list; a member is his
// row in the request and his certificates, without the texts looked up elsewhere, the school year
// every save stamps anew and his person, which is compared on its own (VerificaPersoanele).
CerereEditata DetaliiScrise(CerereEditata c);
// The check before the family or the request row is written over: the row as read and the row
// as stored now are equal when the editor loads and an untouched save writes them alike
// (FamiliaScrisa, CerereaScrisa): what a save writes whatever the row held, and what it rewrites
// from other values, differs in neither; what the clerk sees and changes is compared.
db::SameRow AceeasiFamilie(db::Database& d);
db::SameRow AceeasiCerere(db::Database& d);
// The person the save compares a member's person with and writes him into, as stored now: a
// member loaded with his person, his CNP as loaded, is that person, as is one without a CNP; a
// CNP typed in this editor (a new member, a changed CNP) is the first person stored under it.
PersoanaCitita PersoanaMembrului(db::Database& d, const MembruRecord& m);
// The person of a member as the clerk left him, brought up to the person as stored now
// (`acum`): each value the clerk did not change in this editor (it still reads as `m.Citita`)
// takes the stored one, the CNP as well, and `acum` becomes what was read. A value the clerk
// changed that was changed there too stays the clerk's, and is listed in `inlocuite`. A member
// read with no person stays as he is; one whose person is gone keeps his values, which the save
// then stores as a new person.
struct ValoareInlocuita {
    QString Coloana;  // the Membrii column
    QString Alta;     // what the other workstation stored
    QString Aici;     // what the clerk typed here, which stays
};
MembruRecord CuPersoanaDeAcum(MembruRecord m, const PersoanaCitita& acum, QList<ValoareInlocuita>* inlocuite = nullptr);
// The same for the person a member written anew took his values from (MembruRecord::Sursa),
// read as stored now, as it was read (PersoanaSursei): `acum` becomes what was read; a person
// gone since leaves the member's values as they are.
PersoanaCitita PersoanaSursei(db::Database& d, const MembruRecord& m);
MembruRecord CuSursaDeAcum(MembruRecord m, const PersoanaCitita& acum, QList<ValoareInlocuita>* inlocuite = nullptr);
// The request being corrected, or the one a new request is made from, deleted on another
// workstation since the editor opened: the engine's "record is deleted" (3167).
class CerereStearsa : public db::DbError {
public:
    CerereStearsa();
};
// Error 3197 for a person another workstation changed since the editor read it: the engine's
// own error, and the person as the request's list names him.
class PersoanaModificata : public db::DbError {
public:
    explicit PersoanaModificata(const MembruRecord& m);
    // Named by `cnp`: the code he is stored under, where it is not the member's.
    PersoanaModificata(const MembruRecord& m, const QString& cnp);
    // "The person ... was changed by another user", naming him.
    const QString& Mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};
// The persons of the members as stored now (PersoanaMembrului), each read once and compared
// with what the member's record read (Citita), and the person a member written anew took his
// values from (Sursa), before anything is written; a difference is PersoanaModificata.
using PersoaneGasite = QHash<QString, PersoanaCitita>;
PersoaneGasite VerificaPersoanele(db::Database& d, const SalvareCerere& s);
// The street, issuers, kindergartens and reasons the clerk typed that their tables lack are
// added; each member with a kindergarten name and no key, a key whose row is gone, or a key
// chosen in this editor whose row bears another name now, gets the key of that name, found or
// new. A kindergarten that would be added past the keys a child's row holds is
// GradinitaRefuzata.
void InvataNume(db::Database& d, SalvareCerere& s);
// A kindergarten the save would add under a key past a byte: the kindergartens window's own
// refusal, which the editor shows once the write has ended.
class GradinitaRefuzata : public db::DbError {
public:
    explicit GradinitaRefuzata(const QString& mesaj);
    const QString& Mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};
// The family row (mode 3: only its state); returns the request's family key.
int16_t ScrieFamilia(db::Database& d, SalvareCerere& s);
// The request row, with no titular and partner yet; returns its key.
int32_t ScrieCererea(db::Database& d, SalvareCerere& s, int16_t familieID);
// The persons (`persoane` as VerificaPersoanele found them; a person whose values the member
// leaves as they are is not written), the request's member rows and certificates (each
// certificate of a person once, however many members stand for him), then the titular and
// partner into the request row, and its kind of family when it has none.
void ScrieMembrii(db::Database& d, SalvareCerere& s, int32_t cerereID, PersoaneGasite persoane);
// Incomes, housing kinds and goods, each written anew.
void ScrieDetalii(db::Database& d, const CerereEditata& c, int32_t cerereID);
// Gives the request before the saved one the day before its start as its last day; returns
// the notice to show when that request cannot be found.
QStringList InchideCerereaAnterioara(db::Database& d, const SalvareCerere& s, int32_t cerereID);
