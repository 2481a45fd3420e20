#include "core/SchemaUpgrade.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/IniFileHelper.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace {

constexpr int kVenituriRows = 79;
constexpr int kBifeFileLines = 85;  // a header line, then 84 items
constexpr int kActeRows = 28;

// VB's Trim: spaces only.
QString trimSpaces(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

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

// Lines end at "\n" (a "\r" before it is dropped); the text is UTF-8 unless its bytes are not
// valid UTF-8, in which case it is taken as Latin-1 (files saved by older Windows editors).
QStringList splitLines(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();  // the break that ends the last line
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

// The file's lines, or nothing after a message when it is missing or has fewer than `needed`
// lines: the file is read in full before the list is touched, so the old list stays intact.
std::optional<QStringList> readListFile(const QString& fileName, int needed) {
    const QString path = findListFile(fileName);
    if (path.isEmpty()) {
        ui::MsgBox(QStringLiteral("Fisierul ") + fileName + QStringLiteral(" nu exista in ") + CaleBD);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(75, QStringLiteral("Path/File access error: ") + path, QStringLiteral("UpgradeSchema"));
    const QStringList lines = splitLines(file.readAll());
    if (lines.size() < needed) {
        ui::MsgBox(QStringLiteral("Fisierul %1 din %2 are doar %3 randuri; sunt necesare %4. Lista nu a fost reincarcata.")
                       .arg(fileName, CaleBD)
                       .arg(lines.size())
                       .arg(needed));
        return std::nullopt;
    }
    return lines;
}

qint64 countRows(const QString& sql) {
    return BazaDate->scalar(sql).toLongLong();
}

void showCount(const QString& caption, qint64 count) {
    ui::MsgBox(QStringLiteral("In tabela ") + caption + QStringLiteral(" exista ") + QString::number(count) +
               QStringLiteral(" randuri"));
}

// Replaces a two-column list (key 1..n, Denumire = line as read) in one transaction.
void replaceNumberedList(const QString& table, const QString& keyColumn, const QStringList& lines, int rows) {
    db::Transaction tx(*BazaDate);
    BazaDate->exec(QStringLiteral("DELETE FROM ") + table);
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2, Denumire) VALUES (?, ?)").arg(table, keyColumn);
    for (int i = 0; i < rows; ++i) BazaDate->exec(insert, {i + 1, lines.at(i)});
    tx.commit();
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

void AddField(const QString& table, const QString& column, db::ColType type, int size, bool allowZeroLength) {
    BazaDate->addField(table, column, type, size, allowZeroLength);
}

void ImportListaVenituri() {
    const qint64 count = countRows(QStringLiteral("SELECT COUNT(CodVenit) AS NrRanduri FROM ListaVenituri"));
    if (count == kVenituriRows) return;
    showCount(QStringLiteral("ListaVenituri"), count);
    const auto lines = readListFile(QStringLiteral("Venituri.txt"), kVenituriRows);
    if (!lines) return;
    replaceNumberedList(QStringLiteral("ListaVenituri"), QStringLiteral("CodVenit"), *lines, kVenituriRows);
}

void ImportListaBife() {
    // A list whose first row has a code is current, whatever its length; an empty one is not.
    db::Recordset first = BazaDate->query(QStringLiteral("SELECT Cod FROM ListaBife ORDER BY NrBifa"));
    if (!first.eof() && !first.isNull(QStringLiteral("Cod"))) return;
    showCount(QStringLiteral("ListaBife"), countRows(QStringLiteral("SELECT COUNT(NrBifa) AS NrRanduri FROM ListaBife")));
    const auto lines = readListFile(QStringLiteral("bife.txt"), kBifeFileLines);
    if (!lines) return;

    db::Transaction tx(*BazaDate);
    BazaDate->exec(QStringLiteral("DELETE FROM ListaBife"));
    // The first line is a header.
    for (int i = 1; i < kBifeFileLines; ++i) {
        const BifaLine item = ParseBifaLine(lines->at(i));
        BazaDate->exec(QStringLiteral("INSERT INTO ListaBife (NrBifa, Tip, Cod, Denumire, Valoare) VALUES (?, ?, ?, ?, ?)"),
                       {i, item.Tip, int(item.Cod), item.Denumire, item.Valoare.toDouble()});
    }
    tx.commit();
}

void ImportListaActe() {
    const qint64 count = countRows(QStringLiteral("SELECT COUNT(NrAct) AS NrRanduri FROM ListaActe"));
    if (count == kActeRows) return;
    showCount(QStringLiteral("Acte"), count);
    const auto lines = readListFile(QStringLiteral("acte.txt"), kActeRows);
    if (!lines) return;
    replaceNumberedList(QStringLiteral("ListaActe"), QStringLiteral("NrAct"), *lines, kActeRows);
}

void UpgradeSchema() {
    if (!FieldExists(*BazaDate, QStringLiteral("Scoli"), QStringLiteral("Adresa")))
        AddField(QStringLiteral("Scoli"), QStringLiteral("Adresa"), db::ColType::Text, 100, true);
    if (!FieldExists(*BazaDate, QStringLiteral("CereriMembrii"), QStringLiteral("GradinitaID")))
        AddField(QStringLiteral("CereriMembrii"), QStringLiteral("GradinitaID"), db::ColType::Byte, 0, false);

    if (BazaDate->query(QStringLiteral("SELECT * FROM DateGen WHERE Tip=2 AND DataID=11")).eof())
        BazaDate->exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, ?, ?)"),
                       {QStringLiteral("RUDENIE"), 2, 11,
                        QStringLiteral("COPIL IN INTRETINERE CU PARINTI PLECATI LA MUNCA IN STRAINATATE"), 12});

    ImportListaVenituri();
    ImportListaBife();
    ImportListaActe();
}
