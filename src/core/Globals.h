#pragma once
// The program's shared state: the one open database, where it lives, the month names, the
// active school year and one variable per settings key (named like the key without its section).
#include "db/Db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// The database.
inline std::unique_ptr<db::Database> BazaDate;
inline QString CaleBD;                       // folder of the database file, no trailing "/"
inline QString NumeBD = QStringLiteral("Zarvel.mdb");

// Month names: NumeLuni "Ianuarie".."Decembrie" at 0..11 (slot 12 empty),
// NumeLuniMici "" at 0 and "ianuarie".."decembrie" at 1..12.
inline QStringList NumeLuni;
inline QStringList NumeLuniMici;

// The active school year (the AniScolari row whose Activ is set).
inline uint8_t AnScolarIDActiv = 0;
inline QString AnScolarActiv;

// Settings (setari248.ini): one variable per key. Their sections, types and defaults are in
// the table of settings::keys() (core/Settings.cpp); LoadSettings fills them at start.
inline uint8_t OpresteActualizareAutomata = 0;
inline QString ServerActualizare;           // the update server's address; empty: no update channel
inline QString pass;
inline QString NrCerereAnexa3;
inline uint8_t FontSize[1] = {0};
inline QString FontName[1];
inline uint8_t FontB[1] = {0};
inline uint8_t FontI[1] = {0};
inline uint8_t FontU[1] = {0};
inline uint8_t AfisCereri = 0;
inline QString Anexa3;
inline QString Anexa4;
inline QString StatPlata;
inline uint8_t Anexa2ExportWord = 0;
inline QString StrSat;
inline uint8_t AfisSerieStatPlata = 0;
inline uint8_t PermiteCerere = 0;
inline uint8_t ReteaSetat = 0;
inline uint8_t StPlTabelat = 0;
inline uint8_t HeightRowStPlata = 0;
inline uint8_t StPlColNrC = 0;
inline uint8_t SanatZecimale = 0;
inline uint8_t SanatShowSuspend = 0;
inline QString SanatCateg;
inline uint8_t SanatShowAsigurati = 0;
inline uint8_t Sanat18Ani = 0;
inline uint8_t SanatParinti = 0;
inline uint8_t SanatAnexa3Sume = 0;
inline uint8_t SanatReprLegal = 0;
inline uint8_t AppWord = 0;
inline uint8_t TotiLucratorii = 0;
inline uint8_t ShowRepusiAnexa14 = 0;
inline uint8_t LunaSetata = 0;
inline int16_t AnSetat = 0;
inline uint8_t DataCerereTiparita = 0;
inline uint8_t NrCerereTiparita = 0;
inline uint8_t Cerere13Pag = 0;
inline uint8_t Ancheta14Pag = 0;
inline QString CuloareVenit;
inline int32_t CuloareCerere = 0;
inline uint8_t Afis1Luna = 0;
