#pragma once
// Brings an older database up to date at start: missing columns and rows, and the three
// fixed lookup lists reloaded from their text files in the database folder. Everything is
// read and decided first, then written in one transaction; the messages follow the commit.
#include "platform/Currency.h"
#include "db/Db.h"

#include <QString>
#include <cstdint>

// PRAGMA user_version: 1 once the text indexes are in SQLite's own NOCASE order (files of the
// earlier build have 0, and the upgrade rebuilds their indexes once); 2 once the file holds
// the kinship renumbering's marker row.
constexpr int SchemaVersion = 2;

// The DateGen row that records the one-time kinship renumbering of the maintenance window:
// its Continut is empty until the renumbering has run, then the time it ran. No list uses Tip 0.
inline constexpr int RenumerotareRudenieTip = 0;
inline constexpr int RenumerotareRudenieDataID = 1;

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
// Throws DbError 3049 naming the missing tables when the database lacks one of the tables
// the program works on: the file belongs to another program. Reads only.
void CheckProgramTables(db::Database& database);
// Appends a column to a table of the database; `size` 0 means the type's own size.
void AddField(db::Database& database, const QString& table, const QString& column,
              db::ColType type, int size, bool allowZeroLength);

// Each reloads its list from CaleBD when the list is not in shape. A missing, unreadable or
// short file leaves the list as it was, after a message; the reload itself is all or nothing.
// List files are UTF-8 (with or without its mark), UTF-16 by its mark, else cp1250.
void ImportListaVenituri(db::Database& database);
void ImportListaBife(db::Database& database);
void ImportListaActe(db::Database& database);

// Records in KeysGiven (made when the file lacks it) the highest key of every table whose key
// the program gives: its greatest key, or the highest already recorded when that is higher. In
// one transaction (a savepoint of the caller's).
void RecordKeysGiven(db::Database& database);

// The upgrade's changes could not be written while another connection held the file (after
// the usual wait for its lock); none of them was.
class UpgradeLocked : public db::DbError {
public:
    using db::DbError::DbError;
};

// Refuses a file without the program's tables (CheckProgramTables); then, in one
// transaction, the one-time rebuild of the text indexes of an older file (user_version 0),
// the columns, the DateGen rows, the kind of family of the requests that have none, the
// three lists, and the highest key of every keyed table (RecordKeysGiven) where KeysGiven lacks
// it. Database errors propagate, and leave the file as it was; a lock held elsewhere on that
// transaction as UpgradeLocked. Then the indexes of DateGen by code and order and of the columns
// the checks inside a write search, and the highest keys where KeysGiven holds less than the
// table, in a transaction of their own: while another workstation holds the file they are left
// for a later start, without waiting.
void UpgradeSchema(db::Database& database);
