#pragma once
// Brings an older database up to date at start: missing columns and rows, and the three
// fixed lookup lists reloaded from their text files in the database folder.
#include "platform/Currency.h"
#include "platform/Db.h"

#include <QString>
#include <cstdint>

// One item line of bife.txt: up to four fields separated by "$".
struct BifaLine {
    QString Tip;
    int16_t Cod = 0;
    QString Denumire;
    Currency Valoare;
};
BifaLine ParseBifaLine(const QString& line);

// True when the table has the column; a missing table or column gives False silently,
// any other error shows its number, description and source run together and gives False.
bool FieldExists(db::Database& database, const QString& table, const QString& column);
// Appends a column to a table of BazaDate; `size` 0 means the type's own size.
void AddField(const QString& table, const QString& column, db::ColType type, int size, bool allowZeroLength);

// Each reloads its list from CaleBD when the list is not in shape. A missing or short file
// leaves the list as it was, after a message; the reload itself is all or nothing.
void ImportListaVenituri();
void ImportListaBife();
void ImportListaActe();

// Columns, the DateGen row and the three lists, in that order. Database errors propagate.
void UpgradeSchema();
