#pragma once
// One member of the request being edited, as the member editor, the member list, the totals
// and the save share it: the person's own data (Membrii), the member's data in this request
// (CereriMembrii), two display texts and the certificates (Adeverinte).
// Codes are the DataID of a DateGen list, 0 when nothing was chosen; a date that was not
// given is an invalid QDate, never the zero date of the older engine.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <optional>

// One certificate a member presented.
struct AdeverintaRecord {
    int32_t AdevID = 0;          // nothing assigns it; written as 0
    uint8_t TipAdeverinta = 0;   // DateGen Tip 30
    QString NrAdev;
    QDate DataAdeverinta;
    QDate DataDepunerii;
    QDate DataExpAdev;

    bool operator==(const AdeverintaRecord&) const = default;
};

// The person the save rewrites for a member, as the editor read it: the columns the save
// writes. The save refuses to write over a row that no longer reads so.
struct PersoanaCitita {
    QString Cheie;               // the CNP it was read under
    // Read by its key: the person a member was loaded with (or one without a CNP). Otherwise
    // the first Membrii row under the CNP, which the save re-uses for a CNP typed in the editor.
    bool DupaCheie = false;
    bool Exista = false;         // false: no person had the CNP then
    int32_t MembruID = 0;
    QString Nume;
    QString Prenume;
    QString CNP;
    QDate DataNast;
    uint8_t TipAct = 0;
    QString SerieBI;
    QString NrBI;
    QString Eliberat;
    QDate DataElib;
    uint8_t Dizabilitate = 0;

    bool operator==(const PersoanaCitita&) const = default;
};

struct MembruRecord {
    int32_t MembruID = 0;        // the stored person's key; 0 for a CNP typed and not matched
    QString Nume;                // Membrii: at most 20 characters
    QString Prenume;             // 30
    QString CNP;                 // 13
    uint8_t RudenieID = 0;       // DateGen Tip 2: 1 titular, 2 partner, 3 and 6 to 11 children, 4 and 5 others
    QString Rudenie;             // kinship text, for the member list only
    uint8_t TipAct = 0;          // DateGen Tip 28
    QString SerieBI;             // 3
    QString NrBI;                // 9
    QString Eliberat;            // a Politii name or a new one
    QDate DataElib;
    uint8_t CetatenieID = 0;     // DateGen Tip 25
    QString TaraCetatenie;       // 50
    uint8_t ResedintaID = 0;     // DateGen Tip 11
    QString LocResedinta;        // 50
    QString TaraResedinta;       // 50
    uint8_t StCivila = 0;        // DateGen Tip 21
    uint8_t Studii = 0;          // Tip 22 for kinship 1, 2, 4, 5; Tip 33 for the others
    uint8_t OcupatieID = 0;      // DateGen Tip 3
    QString Ocupatie;            // occupation text, for the member list only
    uint8_t DrAsSociala = 0;     // DateGen Tip 24
    QDate DataExp;               // nothing assigns it
    uint8_t Stare = 0;           // 2 a child for whom the voucher is asked, 4 anyone else
    QString MotivStare;          // a Motive name or a new one
    QDate DataStare;
    QDate DataNast;              // from the CNP
    QString DataNastText;        // the birth date as the editor words it; "GRESIT" for a bad CNP
    bool Lucrator = false;
    bool Scutit = false;
    bool LocuitAfara = false;
    QString Perioada11;
    QString TaraAfara11;
    QString Perioada22;
    QString TaraAfara22;
    bool LucreazaAfara = false;
    QString Perioada1;
    QString TaraAfara1;
    QString Perioada2;
    QString TaraAfara2;
    uint8_t GradinitaID = 0;     // Scoli key; 0 with a name: a kindergarten the save adds
    QString Gradinita;
    uint8_t AnScolar = 0;        // not saved: the save stamps the active school year
    uint8_t VMG = 0;             // 1 yes, 0 no
    uint8_t Alocatie = 0;        // 1 yes, 0 no
    uint8_t Incalzire = 0;       // 1 yes, 0 no
    uint8_t TipIncalzTrecut = 0; // DateGen Tip 6
    Currency Venit;
    uint8_t Dizabilitate = 0;    // 1 yes, 0 no
    QVector<AdeverintaRecord> Adeverinte;
    // Read with the request, or when the member editor took the person in by CNP; none for a
    // member made otherwise, which the save writes without the comparison.
    std::optional<PersoanaCitita> Citita;
    // A member whose CNP was corrected to a code no person holds is written as a new person with
    // the values of the stored person he was shown with: that person as read, which the save
    // compares as it compares Citita.
    std::optional<PersoanaCitita> Sursa;
    // Read to be copied into a new request: his row's list codes and texts stored Null (read as
    // 0 and ""), by column, which the copy keeps Null while they still read so.
    QStringList Nule;

    bool operator==(const MembruRecord&) const = default;
};
