#pragma once
// The request being edited, beside the editor window's own fields: members, incomes by
// category, housing kinds and values, the two check lists and the goods quantities.
// There is exactly one, `Definitii`; the editor fills it when it opens on a stored request,
// its dialogs and the member editor change it on their OK, the save reads it, and the
// editor's close empties it, so it is empty whenever no editor is open.
#include "request/MembruRecord.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

// A column name as the database layer takes it.
inline QString T(const char* column) { return QString::fromLatin1(column); }

// Fixed sizes: every loop over these arrays runs over exactly these indexes.
inline constexpr int NrCoduriVenit = 83;     // index i is CodVenit i + 1
inline constexpr int NrCoduriLocuinta = 8;   // index i is Locuinte.Cod i + 1
inline constexpr int NrBunuri = 75;          // index i is goods row i + 1 (stored as NrBifa i + 9)

struct LocuintaRecord {
    int32_t Cod = 0;      // set by the housing dialog; the save takes the code from the index
    bool Bifat = false;

    bool operator==(const LocuintaRecord&) const = default;
};

// The housing and insurance values, each named as the Cereri column it is saved to.
struct DateLocuintaRecord {
    uint8_t NrCamere = 0;
    uint8_t GospodLoc = 0;       // DateGen Tip 26
    uint8_t TipDobandire = 0;    // Tip 32
    uint8_t RegimJuridLoc = 0;   // Tip 5
    uint8_t TipIncalzire = 0;    // Tip 6
    uint8_t TipLocuinta = 0;     // Tip 29
    bool Polita = false;
    QString SocietatePolita;     // at most 50 characters
    QString NrPolita;            // at most 15
    QDate DataStartPolita;       // invalid: no date
    QDate DataStopPolita;
    bool AcoperaRiscuri = false;

    bool operator==(const DateLocuintaRecord&) const = default;
};

struct CerereEditata {
    // Element i is row i + 1 of the editor's member list.
    QVector<MembruRecord> MatriceMembrii;
    std::array<Currency, NrCoduriVenit> VenituriCerere{};
    std::array<LocuintaRecord, NrCoduriLocuinta> LocuinteCerere{};
    DateLocuintaRecord DateLocuintaCerere;
    // "0"/"1" per row of the exclusion check list (Cereri.Bife, 9) and of the documents
    // presented (Cereri.ActeBife, 28); a missing character counts as "0".
    QString BifeCerere;
    QString ActeBifeCerere;
    std::array<Currency, NrBunuri> CantitatiBunuri{};

    // What the editor's close does, in its order; nothing of the request is left.
    void Goleste();

    bool operator==(const CerereEditata&) const = default;
};

// The one request being edited.
inline CerereEditata Definitii;
