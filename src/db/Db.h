#pragma once
// The program's database: SQLite behind a small recordset API in the manner of the
// office's older engine (error numbers, Yes/No as -1/0, Null distinct from the zero date,
// case-insensitive text, Jet LIKE patterns). Statements take bound parameters only.
//
// Comparing text. The file must stay valid for stock SQLite tools (`PRAGMA integrity_check`
// passes, a stock `REINDEX` loses nothing), so no built-in collation is ever redefined: the
// schema's `COLLATE NOCASE` columns and their indexes are SQLite's own NOCASE, blind to the
// case of ASCII letters only. Every connection also gets the collation `NOCASE_RO`, blind to
// the case of every letter (Ă/ă, Â/â, Î/î, Ș/ș, Ş/ş, Ț/ț, Ţ/ţ and all others, by Unicode case
// folding). It is for query expressions only, never for the schema or an index (a stock tool
// does not know it and could not check or rebuild such an index):
//     SELECT ... FROM Scoli WHERE Denumire = ? COLLATE NOCASE_RO
//     ... ORDER BY Denumire COLLATE NOCASE_RO
// Such a comparison does not use the column's index. Jet LIKE patterns are case-blind for
// every letter without it.
#include "platform/Currency.h"
#include "platform/Error.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Error numbers that windows test or show.
enum ErrorNumber {
    ErrOverflow = 6,
    ErrNoCurrentRecord = 3021,
    ErrCannotOpen = 3049,       // not a database file / corrupt
    ErrFileNotFound = 3024,
    ErrNoWriteAccess = 3051,    // the file or its folder cannot be written
    ErrSyntax = 3078,           // the table or query does not exist
    ErrFieldTooSmall = 3163,    // text longer than its column
    ErrRecordDeleted = 3167,
    ErrLocked = 3260,
    ErrNotInCollection = 3265,
    ErrUpdateWithoutEdit = 3020,
    ErrReadOnly = 3027,         // a read-only set refuses AddNew/Edit/Delete
    ErrGeneric = 3146,
    ErrDataChanged = 3197,      // Edit/Update of a row another user changed since it was read
};

class DbError : public AppError {
public:
    DbError(int number, const QString& description, const QString& source = QStringLiteral("DAO"))
        : AppError(number, description, source) {}
};

// The error of a known number as the database layer raises it, with the older engine's own
// description (3197: a row another user changed since it was read).
DbError engineError(int number);

// Declared column kinds of the schema (see data/schema.sql).
enum class ColType { Unknown, Byte, Integer, Long, Double, Currency, YesNo, Date, Text };

struct ColumnInfo {
    QString name;
    ColType type = ColType::Unknown;
    int textLength = 0;  // 0: no limit
};

// True when the file begins as an SQLite database does; otherwise `reason` says why not.
// Reads the first bytes only and writes nothing; anything but a regular file is not opened.
bool looksLikeDatabase(const QString& path, QString* reason = nullptr);

// True when nothing is at the database's rollback journal (`databasePath` + "-journal"), or a
// regular file is; otherwise `reason` names the journal and says what is wrong. Nothing is
// opened, nor a link followed: SQLite would wait for ever on a named pipe there, and write the
// journal through a link.
bool journalUsable(const QString& databasePath, QString* reason = nullptr);

// The zero date of the older engine (30.12.1899), written where "no date" is stored as a date.
QDate zeroDate();

// The statement that makes the table KeysGiven, the highest key each table has given, one row
// per table (see Database::nextKey); as data/schema.sql makes it.
QString keysGivenTable();

// A date as a column may hold it, read one way wherever a date is read, blanks around it
// ignored: an ISO date with or without its time ("2014-09-08", "2014-9-8", "2014-09-08
// 00:00:00", a 'T' before the time), its parts also apart by any other punctuation
// ("2015/09/08", whatever follows), "dd.mm.yyyy" with or without its time, and the older
// engine's day number counted from 30.12.1899, its fraction the time of day. A date alone gives
// a QDate, one with a time a QDateTime. Null, a blank text, and a value in none of these shapes
// give an invalid QVariant; `readable` is false for the last alone.
//
// Statements read a date column the same way through the SQL function readdate(value),
// registered on every connection: the date as the program stores it ("yyyy-MM-dd", with
// " HH:mm:ss" when a time is kept), Null for no date or none readable. A value already in that
// shape comes back as it is, so comparing readdate(...) compares the stored texts as before:
//     ... WHERE readdate(DataStare) < ? ...    ... ORDER BY readdate(DataStart) DESC
QVariant readDate(const QVariant& stored, bool* readable = nullptr);

// A text as the searches by name compare it, Jet LIKE included: without regard to case, and
// with the cedilla forms of ş and ţ (the only ones the older code pages had, still in data
// converted from them) the same letters as the comma-below ș and ț a Romanian keyboard types.
// What is stored is never changed.
char32_t searchFolded(char32_t c);
QString searchFolded(const QString& text);

class Recordset;

// For the check of an Edit's Update: whether the row as stored now (`now`) still reads as the
// set read it (`read`), each a read-only set standing on that one row. Without one, the values
// are compared as stored.
using SameRow = std::function<bool(const Recordset& read, const Recordset& now)>;

class Database;
namespace testing {
void markOtherWorkstation(Database& db);
}

class Database {
public:
    // Opens an existing file for reading and writing; refuses a file that is not an SQLite
    // database (ErrCannotOpen), a missing file (ErrFileNotFound), and a file that could only be
    // read (ErrNoWriteAccess): the file or its folder, where the rollback journal is made, is
    // write-protected. Never falls back to read-only. Nothing is written to a refused file.
    static std::unique_ptr<Database> open(const QString& path);
    // Creates a new empty database file (used only by the build of the shipped database and tests).
    static std::unique_ptr<Database> create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }

    // Runs one statement with positional (?) parameters; returns the number of changed rows.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a script of several statements without parameters (schema, seed data).
    void execScript(const QString& sql);
    // A read-only set of the rows of one query.
    Recordset query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or Null.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // An updatable set over one table: rows matching `where` (SQL with ? parameters, may be empty),
    // in `orderBy` order (may be empty).
    Recordset openTable(const QString& table, const QString& where = {}, const QVariantList& params = {},
                        const QString& orderBy = {});

    // A key no row of `table` has had: one above both the greatest key it holds and the
    // highest key it was given (1 at first), refused with ErrOverflow when that does not fit the
    // key column's width (a 16-bit key above 32767, a byte key above 255). The highest key given
    // is kept in the file (table KeysGiven, filled by the schema upgrade at start with every keyed
    // table's highest key; made here in a file that never had it) and written in the caller's
    // transaction: call it inside the transaction that writes the row, so that a key given to a
    // row that is not written after all (rolled back) counts as never given. A key freed by a
    // delete is never given again; so a key an editor or a save holds names its own row or none.
    // Inside a Transaction the stored highest key is read once per table and the highest key
    // given is written once, just before the outermost Transaction commits.
    qint64 nextKey(const QString& table, const QString& keyColumn);

    // Column definitions of a table; throws ErrNotInCollection when the table does not exist.
    QVector<ColumnInfo> columns(const QString& table);
    // Appends a column (Text of `size` characters, or Byte), with its width check.
    void addField(const QString& table, const QString& column, ColType type, int size, bool allowZeroLength);

    // Writes the whole database into the file `path` (made when missing, its contents
    // replaced) through SQLite's backup, as one read from first page to last: another
    // connection's commit waits for the copy or the copy for the commit, so the copy holds the
    // database as it stood between two commits. The file is complete only when this returns.
    void backupTo(const QString& path);

    bool inTransaction() const;
    sqlite3* handle() const { return db_; }

    // Converts a value for binding: bool -> -1/0, QDate -> "yyyy-MM-dd",
    // QDateTime -> "yyyy-MM-dd HH:mm:ss", Currency -> double rounded to four decimals.
    static QVariant toStorage(const QVariant& v);

private:
    Database(sqlite3* db, QString path);
    friend class Recordset;
    friend class Transaction;
    friend class NoLockWait;
    friend void testing::markOtherWorkstation(Database& db);
    friend bool anyConnectionInTransaction();
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
    // A statement of exec, query or scalar: a prepared one of the same text taken back when
    // there is one, else prepared; then handed back by `release`, reset, for the next use.
    sqlite3_stmt* acquire(const QString& sql, const QVariantList& params);
    void release(const QString& sql, sqlite3_stmt* st);
    friend struct HeldStatement;
    [[noreturn]] void fail(int rc, const QString& context = {});
    QVector<ColumnInfo> cachedColumns(const QString& table);
    // A statement of the program's own, prepared once per connection and reset for each use.
    sqlite3_stmt* cachedStatement(const QString& sql);
    qint64 stepInteger(sqlite3_stmt* st, const QString& sql, bool* found);
    // The keys given inside the outermost Transaction, written into KeysGiven before it commits.
    void writeKeysGiven();
    void endKeys() { pendingKeys_.clear(); }

    sqlite3* db_ = nullptr;
    QString path_;
    int txDepth_ = 0;
    int savepointSeq_ = 0;
    QHash<QString, QVector<ColumnInfo>> columnCache_;
    QHash<QString, sqlite3_stmt*> statements_;
    QHash<QString, sqlite3_stmt*> reusable_;
    // The last table nextKey gave a key of, as it found it: a batch of keys looks it up once.
    struct KeyTable {
        QString table, column, lower, maxSql;
        qint64 limit = 0;
        int schema = -1;
    } lastKeyTable_;
    int schemaGeneration_ = 0;
    void forgetSchema() {
        columnCache_.clear();
        ++schemaGeneration_;
    }
    bool keysGivenExists_ = false;  // seen in this file; it is never dropped
    // Per table (lower case): its name as given and the highest key given in the transaction.
    QHash<QString, std::pair<QString, qint64>> pendingKeys_;
    bool otherWorkstation_ = false;
};

// Whether any of the program's connections holds a transaction: the write lock on the shared
// file (or a read that keeps the other workstations' commits waiting). Nothing may wait for the
// clerk meanwhile: a message or a modal window shown then stops every save elsewhere.
bool anyConnectionInTransaction();

// While it lives, a statement of `db` that finds the file locked by another connection fails at
// once with ErrLocked instead of waiting for the lock.
class NoLockWait {
public:
    explicit NoLockWait(Database& db);
    ~NoLockWait();
    NoLockWait(const NoLockWait&) = delete;
    NoLockWait& operator=(const NoLockWait&) = delete;

private:
    Database& db_;
};

// Rolls back unless committed. Nests through savepoints.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    QString savepoint_;
    bool done_ = false;
};

// Rows of one query held in memory with a current row. Reading a field with no current row
// throws ErrNoCurrentRecord; an unknown field ErrNotInCollection; a deleted row ErrRecordDeleted.
class Recordset {
public:
    Recordset() = default;

    bool eof() const;    // no current row: past the last one, or no rows
    bool bof() const;    // before the first row, or no rows
    int RecordCount() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    int AbsolutePosition() const { return pos_; }
    void setAbsolutePosition(int pos);

    int fieldCount() const { return int(names_.size()); }
    QString fieldName(int i) const { return names_.value(i); }
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }

    // The value of a field of the current row (Null as an invalid QVariant). Types follow the
    // column: integers as qint64, Double as double, Currency as Currency, Yes/No as bool,
    // Date as QDate (QDateTime when a time is kept), Text as QString.
    QVariant value(const QString& name) const;
    QVariant operator[](const QString& name) const { return value(name); }
    bool isNull(const QString& name) const;
    QString text(const QString& name) const;        // Null -> ""
    qint64 integer(const QString& name) const;      // Null -> 0
    double number(const QString& name) const;       // Null -> 0
    Currency currency(const QString& name) const;   // Null -> 0
    bool yes(const QString& name) const;            // Null -> false
    QDate date(const QString& name) const;          // Null, or no date (readDate) -> invalid date

    // Updatable sets (Database::openTable) only.
    void AddNew();
    void Edit();
    void setValue(const QString& name, const QVariant& v);
    // Writes the pending AddNew/Edit; the new row becomes the last one. An Edit is written only
    // when the row still holds what the set read (or wrote) last, checked and written in one
    // transaction: a row changed meanwhile by another connection, or by a statement that did
    // not go through this set, gives ErrDataChanged, writes nothing and cancels the edit (call
    // Requery to see the row as it is now); a row deleted meanwhile gives ErrRecordDeleted.
    // `same`: the check compares the row as read and as stored now through it, for this write only.
    void Update(const SameRow& same = {});
    // The same check without a write: ErrDataChanged unless the current row still holds what
    // the set read (through `same`), ErrRecordDeleted when it is gone.
    void CheckUnchanged(const SameRow& same = {}) const;
    void CancelUpdate();
    void Delete();           // deletes the current row; it stays current, reading it gives ErrRecordDeleted
    void MoveToLastModified();
    // Reads the rows of the same query again, as the database holds them now (pending
    // changes are dropped); an updatable set stays on the same row when it still exists.
    void Requery();
    bool updatable() const { return !table_.isEmpty(); }
    // For the check of Update: a Null and an empty text in a text column are the same value,
    // as the windows read both. Kept by Requery.
    void setBlankTextIsNull(bool on) { blankTextIsNull_ = on; }

private:
    friend class Database;
    int indexOf(const QString& name) const;
    void takeRowids(const QString& table);
    const QVariant& cell(const QString& name) const;
    // The current row as stored now; none when it is gone.
    QVector<QVariant> storedNow(qint64 rowid) const;
    bool sameRow(const QVector<QVariant>& now, const QVector<QVariant>& read, const SameRow& same) const;
    // A read-only set of this set's columns standing on `row`.
    Recordset oneRow(const QVector<QVariant>& row) const;
    enum class EditMode { None, Add, Edit };

    Database* db_ = nullptr;
    QString table_;
    QStringList names_;
    QVector<ColumnInfo> info_;
    QVector<QVector<QVariant>> rows_;
    QVector<qint64> rowids_;
    QString sql_;
    QVariantList params_;
    QVector<bool> deleted_;
    int pos_ = -1;  // -1 BOF, rows_.size() EOF
    EditMode mode_ = EditMode::None;
    QVector<QVariant> buffer_;
    QVector<bool> dirty_;
    int lastModified_ = -1;
    bool blankTextIsNull_ = false;
};

}  // namespace db
