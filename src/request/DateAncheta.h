#pragma once
// The field inquiry of one request (its one row of Anchete), read and written without widgets
// for the inquiry editor.
#include "db/Db.h"

#include <QDate>
#include <QString>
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

// The inquiry of the request, or none when the request has no inquiry yet. A date that cannot be
// read is refused (ValoareNecitita).
std::optional<AnchetaRecord> CitesteAncheta(db::Database& database, int32_t cerereID);

// Rewrites the request's inquiry, or adds it under the greatest AnchetaID plus one; all or
// nothing.
void ScrieAncheta(db::Database& database, int32_t cerereID, const AnchetaRecord& a);
