#include "core/SchemaUpgrade.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/Codepage.h"
#include "platform/IniFileHelper.h"
#include "platform/RegularFile.h"
#include "ui/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <optional>
#include <vector>

namespace {

constexpr int kVenituriRows = 79;
constexpr int kBifeFileLines = 85;  // a header line, then 84 items
constexpr int kActeRows = 28;
constexpr qint64 kListCap = 1 << 20;

// The tables the program works on; a file that lacks one belongs to another program.
const char* const kProgramTables[] = {
    "Familii", "Cereri", "Membrii", "CereriMembrii", "Venituri", "Locuinte", "BifeText",
    "Adeverinte", "Dispozitii", "Anchete", "Plati", "IstoricOre", "AniScolari", "DatePrimarie",
    "Judete", "Localitati", "Scoli", "Strazi", "Politii", "Motive", "DateGen", "ListaVenituri",
    "ListaBife", "ListaActe", "Barem", "StatePlata"};

// Every table whose key the program gives (Database::nextKey), with its key column: the tables
// of one integer key, but the three fixed lists, whose keys are their files' line numbers.
struct KeyedTable {
    const char* table;
    const char* key;
};
const KeyedTable kKeyedTables[] = {
    {"Familii", "FamilieID"},  {"Cereri", "CerereID"},       {"Membrii", "MembruID"}, {"Dispozitii", "DispozitieID"},
    {"Anchete", "AnchetaID"},  {"AniScolari", "AnScolarID"}, {"Judete", "JudetID"},   {"Localitati", "LocalitateID"},
    {"Scoli", "ScoalaID"},     {"Strazi", "StradaID"},       {"Politii", "PolitiaID"}, {"Motive", "MotivID"},
    {"StatePlata", "StatPlataID"}};

// The indexes the checks inside a write search by (who still names a person, a kindergarten, a
// street), and the lists' index by code and order. As data/schema.sql makes them.
const char* const kIndexes[][2] = {
    {"idx_DateGen_Tip_DataID_Ordine", "DateGen (Tip, DataID, Ordine)"},
    {"idx_Cereri_MembruID1", "Cereri (MembruID1)"},
    {"idx_Cereri_MembruID2", "Cereri (MembruID2)"},
    {"idx_CereriMembrii_GradinitaID", "CereriMembrii (GradinitaID)"},
    {"idx_Familii_Strada", "Familii (Strada)"},
    {"idx_IstoricOre_CerereID", "IstoricOre (CerereID)"}};

// Blanks only, unlike QString::trimmed: a tab at either end of a list line's field stays part of its text.
QString trimSpaces(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// One list to write: its rows are the file's lines, read in full before anything is written.
struct ListReload {
    QString table;
    QString keyColumn;  // empty for ListaBife, whose lines are parsed
    QStringList lines;
};

// What the upgrade will change, decided from reads alone, and the messages for the clerk,
// shown once the changes are committed so that no write lock waits on a message box.
struct UpgradePlan {
    bool reindex = false;
    bool addAdresa = false;
    bool addGradinitaID = false;
    bool addRudenie = false;
    bool addRenumerotare = false;
    bool fillTipCerere = false;
    bool addIndexes = false;
    bool setVersion = false;
    bool recordKeys = false;   // KeysGiven, or a keyed table's row of it, missing
    bool refreshKeys = false;  // a row below its table's greatest key (given by the version before)
    std::vector<ListReload> lists;
    QStringList messages;

    // What the program needs; the indexes and keys behind their tables are written apart.
    bool writes() const {
        return reindex || addAdresa || addGradinitaID || addRudenie || addRenumerotare || fillTipCerere ||
               setVersion || recordKeys || !lists.empty();
    }
};

// The list file in CaleBD, its name matched without regard to letter case; empty when absent.
QString findListFile(const QString& fileName) {
    const QString exact = CaleBD + "/" + fileName;
    if (IniFileHelper().FileStatus(exact) == IniFileHelper::Present) return exact;
    const QDir dir(CaleBD);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return QString();
}

// Lines end at "\n" (a "\r" before it is dropped). The files come from several editors:
// UTF-8 with or without its mark, UTF-16 by its mark, else the Windows code page cp1250.
QStringList splitLines(const QByteArray& bytes) {
    QStringList lines = codepage::decodeText(bytes).split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();  // the break that ends the last line
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

// The file's lines, or nothing after a message (kept in `messages`) when it is missing, cannot
// be read or has fewer than `needed` lines: the old list then stays as it is.
std::optional<QStringList> readListFile(const QString& fileName, int needed, QStringList& messages) {
    const QString path = findListFile(fileName);
    if (path.isEmpty()) {
        messages << QStringLiteral("Fisierul ") + fileName + QStringLiteral(" nu exista in ") + CaleBD;
        return std::nullopt;
    }
    const QString name = QFileInfo(path).fileName();
    // A named pipe there is never opened: it would keep the start waiting for ever. A list is
    // a few KB; one past its cap is refused, not read whole.
    QByteArray bytes;
    QString why;
    if (QFileInfo(path).isDir()) why = QStringLiteral("este un folder");
    else regularfile::readWhole(path, kListCap, bytes, &why);  // `why` stays empty once it is read
    if (!why.isEmpty()) {
        messages << QStringLiteral("Fisierul %1 din %2 nu poate fi citit: %3. Lista nu a fost reincarcata.")
                        .arg(name, CaleBD, why);
        return std::nullopt;
    }
    const QStringList lines = splitLines(bytes);
    if (lines.size() < needed) {
        messages << QStringLiteral("Fisierul %1 din %2 are doar %3 randuri; sunt necesare %4. Lista nu a fost reincarcata.")
                        .arg(name, CaleBD)
                        .arg(lines.size())
                        .arg(needed);
        return std::nullopt;
    }
    return lines;
}

qint64 countRows(db::Database& database, const QString& sql) {
    return database.scalar(sql).toLongLong();
}

QString countMessage(const QString& caption, qint64 count) {
    return QStringLiteral("In tabela ") + caption + QStringLiteral(" exista ") + QString::number(count) +
           QStringLiteral(" randuri");
}

void planVenituri(db::Database& database, UpgradePlan& plan) {
    const qint64 count = countRows(database, QStringLiteral("SELECT COUNT(CodVenit) AS NrRanduri FROM ListaVenituri"));
    if (count == kVenituriRows) return;
    plan.messages << countMessage(QStringLiteral("ListaVenituri"), count);
    if (auto lines = readListFile(QStringLiteral("Venituri.txt"), kVenituriRows, plan.messages))
        plan.lists.push_back({QStringLiteral("ListaVenituri"), QStringLiteral("CodVenit"), lines->mid(0, kVenituriRows)});
}

void planBife(db::Database& database, UpgradePlan& plan) {
    // A list whose first row has a code is current, whatever its length; an empty one is not.
    db::Recordset first = database.query(QStringLiteral("SELECT Cod FROM ListaBife ORDER BY NrBifa"));
    if (!first.eof() && !first.isNull(QStringLiteral("Cod"))) return;
    plan.messages << countMessage(QStringLiteral("ListaBife"),
                                  countRows(database, QStringLiteral("SELECT COUNT(NrBifa) AS NrRanduri FROM ListaBife")));
    if (auto lines = readListFile(QStringLiteral("bife.txt"), kBifeFileLines, plan.messages))
        plan.lists.push_back({QStringLiteral("ListaBife"), QString(), lines->mid(0, kBifeFileLines)});
}

void planActe(db::Database& database, UpgradePlan& plan) {
    const qint64 count = countRows(database, QStringLiteral("SELECT COUNT(NrAct) AS NrRanduri FROM ListaActe"));
    if (count == kActeRows) return;
    plan.messages << countMessage(QStringLiteral("Acte"), count);
    if (auto lines = readListFile(QStringLiteral("acte.txt"), kActeRows, plan.messages))
        plan.lists.push_back({QStringLiteral("ListaActe"), QStringLiteral("NrAct"), lines->mid(0, kActeRows)});
}

void writeList(db::Database& database, const ListReload& list) {
    database.exec(QStringLiteral("DELETE FROM ") + list.table);
    if (list.keyColumn.isEmpty()) {
        // bife.txt: the first line is a header.
        for (int i = 1; i < list.lines.size(); ++i) {
            const BifaLine item = ParseBifaLine(list.lines.at(i));
            database.exec(QStringLiteral("INSERT INTO ListaBife (NrBifa, Tip, Cod, Denumire, Valoare) VALUES (?, ?, ?, ?, ?)"),
                           {i, item.Tip, int(item.Cod), item.Denumire, item.Valoare.toDouble()});
        }
        return;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, Denumire) VALUES (?, ?)").arg(list.table, list.keyColumn);
    for (int i = 0; i < list.lines.size(); ++i) database.exec(insert, {i + 1, list.lines.at(i)});
}

// Read from the file itself, not from the connection's cache of table definitions: another
// workstation may have added the column since the plan was made.
bool columnInFile(db::Database& database, const QString& table, const QString& column) {
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                            {table, column})
               .toLongLong() > 0;
}

bool rudenieRowMissing(db::Database& database) {
    return database.query(QStringLiteral("SELECT * FROM DateGen WHERE Tip=2 AND DataID=11")).eof();
}

// Requests saved before the save wrote their kind of family have none, and the batch of
// dispositions, which selects by it, never reaches them.
bool tipCerereMissing(db::Database& database) {
    return !database.query(QStringLiteral("SELECT CerereID FROM Cereri WHERE TipCerere IS NULL LIMIT 1")).eof();
}

bool indexMissing(db::Database& database) {
    for (const auto& index : kIndexes)
        if (database.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                            {QString::fromLatin1(index[0])})
                .eof())
            return true;
    return false;
}

// A table's name is the same in any letter case.
bool keysGivenInFile(db::Database& database) {
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                          "AND name = 'KeysGiven' COLLATE NOCASE"))
               .toLongLong() > 0;
}

// Whether KeysGiven lacks a keyed table's row (or is missing), and whether it holds one below a
// key the table holds (given by the version before, which keeps no such row).
void planKeys(db::Database& database, UpgradePlan& plan) {
    if (!keysGivenInFile(database)) {
        plan.recordKeys = true;
        return;
    }
    for (const KeyedTable& t : kKeyedTables) {
        const QVariant given = database.scalar(QStringLiteral("SELECT LastKey FROM KeysGiven WHERE TableName = ?"),
                                               {QString::fromLatin1(t.table)});
        if (!given.isValid()) {
            // Every table's row is written with the upgrade.
            plan.recordKeys = true;
            plan.refreshKeys = false;
            return;
        }
        const QVariant max = database.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(t.key), QLatin1String(t.table)));
        if (max.isValid() && max.toLongLong() > given.toLongLong()) plan.refreshKeys = true;
    }
}

bool renumerotareRowMissing(db::Database& database) {
    return database.query(QStringLiteral("SELECT * FROM DateGen WHERE Tip=? AND DataID=?"),
                           {RenumerotareRudenieTip, RenumerotareRudenieDataID})
        .eof();
}

// The indexes speed up reads and nothing needs them; keys the version before gave since the last
// start stand in their tables, where nextKey finds them too, and recording them only keeps one
// it deletes later from being given again. So a file that another workstation is writing or
// reading (a long save, a report) is not waited for, and gets both at a later start, when it is
// free.
void addWithoutWaiting(db::Database& database, const UpgradePlan& plan) {
    try {
        const db::NoLockWait atOnce(database);
        db::Transaction tx(database);
        if (plan.addIndexes)
            for (const auto& index : kIndexes)
                database.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2")
                                  .arg(QLatin1String(index[0]), QLatin1String(index[1])));
        if (plan.refreshKeys) RecordKeysGiven(database);
        tx.commit();
    } catch (const db::DbError& e) {
        if (e.number() != db::ErrLocked) throw;
    }
}

// The plan's changes, all or none.
void writePlan(db::Database& database, const UpgradePlan& plan) {
    try {
        db::Transaction tx(database);
        if (plan.reindex) database.exec(QStringLiteral("REINDEX NOCASE"));
        if (plan.addAdresa && !columnInFile(database, QStringLiteral("Scoli"), QStringLiteral("Adresa")))
            AddField(database, QStringLiteral("Scoli"), QStringLiteral("Adresa"), db::ColType::Text, 100, true);
        if (plan.addGradinitaID && !columnInFile(database, QStringLiteral("CereriMembrii"), QStringLiteral("GradinitaID")))
            AddField(database, QStringLiteral("CereriMembrii"), QStringLiteral("GradinitaID"), db::ColType::Byte, 0, false);
        if (plan.addRudenie && rudenieRowMissing(database))
            database.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, ?, ?)"),
                           {QStringLiteral("RUDENIE"), 2, 11,
                            QStringLiteral("COPIL IN INTRETINERE CU PARINTI PLECATI LA MUNCA IN STRAINATATE"), 12});
        // A file that holds no marker yet has never been renumbered by this program.
        if (plan.addRenumerotare && renumerotareRowMissing(database))
            database.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, NULL, 0)"),
                           {QStringLiteral("RENUMEROTARE RUDENIE"), RenumerotareRudenieTip, RenumerotareRudenieDataID});
        // As the save gives it: 1 with a partner, 2 a single parent. A kind stored already stays.
        if (plan.fillTipCerere)
            database.exec(QStringLiteral("UPDATE Cereri SET TipCerere = CASE WHEN IFNULL(MembruID2, 0) <> 0 THEN 1 "
                                          "ELSE 2 END WHERE TipCerere IS NULL"));
        for (const ListReload& list : plan.lists) writeList(database, list);
        if (plan.recordKeys) RecordKeysGiven(database);
        if (plan.setVersion) database.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
        tx.commit();
    } catch (const db::DbError& e) {
        if (e.number() != db::ErrLocked) throw;
        throw UpgradeLocked(e.number(), e.description(), e.source());
    }
}

// All of the plan's changes or none of them, then what can wait; the messages follow the commit.
void carryOut(db::Database& database, const UpgradePlan& plan) {
    if (plan.writes()) writePlan(database, plan);
    if (plan.addIndexes || plan.refreshKeys) addWithoutWaiting(database, plan);
    for (const QString& message : plan.messages) ui::MsgBox(message);
}

}  // namespace

BifaLine ParseBifaLine(const QString& line) {
    QString fields[4];
    int filled = 0;
    int start = 0;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('$')) continue;
        // A fifth separated field has no place and is dropped.
        if (filled < 4) fields[filled++] = trimSpaces(line.mid(start, i - start));
        start = i + 1;
    }
    fields[3] = trimSpaces(line.mid(start));

    BifaLine out;
    out.Tip = fields[0];
    // A code outside 16 bits reads as 0, like a code with no number.
    out.Cod = int16_t(ValInRange(fields[1], -32768, 32767));
    out.Denumire = fields[2];
    out.Valoare = Currency::fromDouble(Val(fields[3]));
    return out;
}

bool FieldExists(db::Database& database, const QString& table, const QString& column) {
    try {
        const QVector<db::ColumnInfo> cols = database.columns(table);
        for (const db::ColumnInfo& c : cols)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
        return false;
    } catch (const db::DbError& e) {
        if (e.number() != db::ErrNotInCollection)
            ui::MsgBox(QString::number(e.number()) + e.description() + e.source());
        return false;
    }
}

void CheckProgramTables(db::Database& database) {
    QSet<QString> present;
    for (db::Recordset rs = database.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
         !rs.eof(); rs.MoveNext())
        present.insert(rs.text(QStringLiteral("name")).toLower());
    QStringList missing;
    for (const char* table : kProgramTables)
        if (!present.contains(QString::fromLatin1(table).toLower())) missing << QString::fromLatin1(table);
    if (missing.isEmpty()) return;
    constexpr int kNamed = 5;
    QString names = QStringList(missing.mid(0, kNamed)).join(QStringLiteral(", "));
    if (missing.size() > kNamed) names += QStringLiteral(" si altele (%1 in total)").arg(missing.size());
    throw db::DbError(db::ErrCannotOpen,
                      QStringLiteral("Fisierul nu este o baza de date a acestui program: lipsesc tabelele ") + names + QChar('.'),
                      QStringLiteral("CheckProgramTables"));
}

void RecordKeysGiven(db::Database& database) {
    db::Transaction tx(database);
    if (!keysGivenInFile(database)) database.exec(db::keysGivenTable());
    for (const KeyedTable& t : kKeyedTables)
        database.exec(QStringLiteral("INSERT INTO KeysGiven (TableName, LastKey) SELECT ?, IFNULL(MAX(%1), 0) FROM %2 "
                                     "WHERE true ON CONFLICT (TableName) DO UPDATE SET LastKey = MAX(LastKey, excluded.LastKey)")
                          .arg(QLatin1String(t.key), QLatin1String(t.table)),
                      {QString::fromLatin1(t.table)});
    tx.commit();
}

void AddField(db::Database& database, const QString& table, const QString& column,
              db::ColType type, int size, bool allowZeroLength) {
    database.addField(table, column, type, size, allowZeroLength);
}

void ImportListaVenituri(db::Database& database) {
    UpgradePlan plan;
    planVenituri(database, plan);
    carryOut(database, plan);
}

void ImportListaBife(db::Database& database) {
    UpgradePlan plan;
    planBife(database, plan);
    carryOut(database, plan);
}

void ImportListaActe(db::Database& database) {
    UpgradePlan plan;
    planActe(database, plan);
    carryOut(database, plan);
}

void UpgradeSchema(db::Database& database) {
    CheckProgramTables(database);

    UpgradePlan plan;
    const qint64 version = database.scalar(QStringLiteral("PRAGMA user_version")).toLongLong();
    plan.reindex = version < 1;
    plan.setVersion = version < SchemaVersion;
    plan.addAdresa = !FieldExists(database, QStringLiteral("Scoli"), QStringLiteral("Adresa"));
    plan.addGradinitaID = !FieldExists(database, QStringLiteral("CereriMembrii"), QStringLiteral("GradinitaID"));
    plan.addRudenie = rudenieRowMissing(database);
    plan.addRenumerotare = renumerotareRowMissing(database);
    plan.fillTipCerere = tipCerereMissing(database);
    plan.addIndexes = indexMissing(database);
    planKeys(database, plan);
    planVenituri(database, plan);
    planBife(database, plan);
    planActe(database, plan);
    carryOut(database, plan);
}
