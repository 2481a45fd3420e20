/*
 * Tests UpgradeSchema, the pass run at start that brings an existing database file up to date,
 * together with ParseBifaLine and FieldExists. Each test opens a fresh TestEnv whose BazaDate is
 * the shipped database and writes complete list files with writeListFiles(). It then damages or
 * ages the database with SQL, runs UpgradeSchema, and compares three things: the messages captured
 * by ui::testing, the rows read back through rows(), and SHA-256 digests of the file. An unchanged
 * digest shows that a run with nothing due writes nothing, and that a failed run leaves the file
 * as it was. Several tests reopen BazaDate so the upgrade works on a new connection to the altered
 * file.
 */
#include "fixtures/PermissionBits.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "core/SchemaUpgrade.h"
#include "platform/Codepage.h"
#include "ui/Seams.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <optional>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Overwrites the file with bytes, dropping any earlier content, and fails the running test when
// the file cannot be opened.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Ends every line with CRLF, the last included, so {"a", "b"} gives "a\r\nb\r\n".
QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += l.toUtf8() + "\r\n";
    return out;
}

// numbered("Actul ", 3) gives Actul 1, Actul 2, Actul 3; counting from 1 matches the list keys.
QStringList numbered(const QString& prefix, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << prefix + QString::number(i);
    return out;
}

// bife.txt: a header line, then one item per line.
QStringList bifeLines(int items) {
    // Item 2 reads T$2$Bun 2$2.25: Tip T, Cod and name from i, Valoare i.25; the header makes the
    // file one line longer than its item count.
    QStringList out{QStringLiteral("Tip$Cod$Denumire$Valoare")};
    for (int i = 1; i <= items; ++i) out << QStringLiteral("T$%1$Bun %1$%1.25").arg(i);
    return out;
}

// The three list files with contents the test can recognise.
void writeListFiles(const TestEnv& env) {
    // Each file is as long as a complete list: 79 categories, a header plus 84 items, and 28 acts,
    // the lengths shortFileKeepsList names as needed.
    writeFile(env.path("Venituri.txt"), crlfLines(numbered("Categoria ", 79)));
    writeFile(env.path("bife.txt"), crlfLines(bifeLines(84)));
    writeFile(env.path("acte.txt"), crlfLines(numbered("Actul ", 28)));
}

// SHA-256 of the whole file, used to show that a run left the file byte for byte as it was; a
// failed open reads nothing and gives the digest of empty input.
QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// PRAGMA integrity_check as stock SQLite runs it, with its own NOCASE.
QString stockIntegrity(const QString& path) {
    // Opened read-only with no collation registered, so an index on a NOCASE column is checked
    // against SQLite's built-in NOCASE. Result rows are concatenated, so a sound file gives
    // exactly "ok", and a statement that cannot be prepared gives an empty string.
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

// A NOCASE that orders backwards, standing in for the collation the earlier build put in
// place of SQLite's own.
int backwardsNoCase(void*, int n1, const void* p1, int n2, const void* p2) {
    // Compares b with a instead of a with b, reversing every order: for "a" and "B" it returns a
    // positive value, so "B" sorts first.
    const QByteArrayView a(static_cast<const char*>(p1), n1), b(static_cast<const char*>(p2), n2);
    return b.compare(a, Qt::CaseInsensitive);
}

QString key(const QString& table) {
    // The key column each list is ordered by; any other name gets ListaActe's NrAct.
    if (table == "ListaVenituri") return "CodVenit";
    if (table == "ListaBife") return "NrBifa";
    return "NrAct";
}

// Every row of a list, its fields joined by "|", in key order.
QStringList rows(const QString& table) {
    // Table and key names are pasted into the SQL. Currency values go through Currency::toString,
    // so a Valoare of 1.25 reads as 1.25 in the joined row.
    db::Recordset rs = BazaDate->query("SELECT * FROM " + table + " ORDER BY " + key(table));
    QStringList out;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(rs.fieldName(i));
            fields << (v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toString() : v.toString());
        }
        out << fields.join('|');
    }
    return out;
}

// The rows a reload from writeListFiles() gives.
QStringList reloadedRows(const QString& table) {
    QStringList out;
    // Mirrors writeListFiles() field by field: a ListaBife row is NrBifa|Tip|Cod|Denumire|Valoare,
    // so item 3 gives 3|T|3|Bun 3|3.25, numbered from 1 in file order with the header skipped.
    if (table == "ListaVenituri")
        for (int i = 1; i <= 79; ++i) out << QStringLiteral("%1|Categoria %1").arg(i);
    else if (table == "ListaBife")
        for (int i = 1; i <= 84; ++i) out << QStringLiteral("%1|T|%1|Bun %1|%1.25").arg(i);
    else
        for (int i = 1; i <= 28; ++i) out << QStringLiteral("%1|Actul %1").arg(i);
    return out;
}

}  // namespace

class TestSchemaUpgrade : public QObject {
    Q_OBJECT
private slots:
    void upToDate();
    void reloadDecision_data();
    void reloadDecision();
    void shortFileKeepsList_data();
    void shortFileKeepsList();
    void missingFileGoesOn();
    void unreadableFileGoesOn_data();
    void unreadableFileGoesOn();
    void fileNameCase();
    void lineDecoding_data();
    void lineDecoding();
    void missingColumnsAdded();
    void dateGenRow();
    void dateGenIndexAdded();
    void keysRecorded_data();
    void keysRecorded();
    void renumberingMarkerAdded();
    void requestKindGivenOnce();
    void failurePartWayChangesNothing();
    void olderFileIndexesRebuiltOnce();
    void parseBifaLine_data();
    void parseBifaLine();
};

// With the shipped file and complete list files, the upgrade must show nothing and write nothing,
// and every list and DateGen must stay as they were; the digest taken before covers all steps at
// once.
void TestSchemaUpgrade::upToDate() {
    TestEnv env;
    writeListFiles(env);
    const QStringList lists = {"ListaVenituri", "ListaBife", "ListaActe"};
    QList<QStringList> before;
    for (const QString& t : lists) before << rows(t);
    const qint64 dateGen = BazaDate->scalar("SELECT COUNT(*) FROM DateGen").toLongLong();
    const QByteArray file = digest(env.path("Zarvel.mdb"));

    UpgradeSchema(*BazaDate);

    QVERIFY(ui::testing::shown().isEmpty());
    QCOMPARE(digest(env.path("Zarvel.mdb")), file);
    // The shipped file holds the highest key of every keyed table already.
    QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM KeysGiven").toInt(), 13);
    for (int i = 0; i < lists.size(); ++i) QCOMPARE(rows(lists[i]), before[i]);
    QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM DateGen").toLongLong(), dateGen);
}

// Rows worked: ListaVenituri is reloaded when it holds other than 79 rows (78 here), and ListaActe
// when it holds other than 28 (29 here), while 28 acts with other texts stay. ListaBife is
// reloaded when its first row has a Null Cod or the table is empty, whatever the count: 84 rows
// with a Null first Cod are reloaded, while 50 rows whose first has a Cod stay.
void TestSchemaUpgrade::reloadDecision_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");  // empty: none, and the list stays as it was

    QTest::newRow("ListaVenituri 78 rows") << "DELETE FROM ListaVenituri WHERE CodVenit=79" << "ListaVenituri"
                                           << "In tabela ListaVenituri exista 78 randuri";
    QTest::newRow("ListaActe 29 rows") << "INSERT INTO ListaActe (NrAct, Denumire) VALUES (29, 'x')" << "ListaActe"
                                       << "In tabela Acte exista 29 randuri";
    QTest::newRow("ListaActe 28 rows, other texts") << "UPDATE ListaActe SET Denumire='altceva'" << "ListaActe" << "";
    QTest::newRow("ListaBife first Cod Null") << "UPDATE ListaBife SET Cod=NULL WHERE NrBifa=1" << "ListaBife"
                                              << "In tabela ListaBife exista 84 randuri";
    QTest::newRow("ListaBife fewer rows, first has a Cod") << "DELETE FROM ListaBife WHERE NrBifa>50" << "ListaBife"
                                                           << "";
    QTest::newRow("ListaBife empty") << "DELETE FROM ListaBife" << "ListaBife"
                                     << "In tabela ListaBife exista 0 randuri";
}

void TestSchemaUpgrade::reloadDecision() {
    QFETCH(QString, setup);
    QFETCH(QString, table);
    QFETCH(QString, message);
    TestEnv env;
    writeListFiles(env);
    BazaDate->exec(setup);
    const QStringList before = rows(table);

    UpgradeSchema(*BazaDate);

    // A reload shows one OK-only message titled with the program's name and replaces the rows with
    // the file's; with no message the rows stay untouched.
    QCOMPARE(ui::testing::shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rows(table), message.isEmpty() ? before : reloadedRows(table));
    if (!message.isEmpty()) {
        QCOMPARE(ui::testing::shown().first().buttons, int(ui::OKOnly));
        QCOMPARE(ui::testing::shown().first().title, ui::programTitle());
    }
}

// needed is a complete file's line count and found is the lines read: bife.txt needs 85, a header
// plus 84 items, and 83 items give 84 lines, one short. Each setup first makes its list due, so
// the count message comes before the short-file one.
void TestSchemaUpgrade::shortFileKeepsList_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("countMessage");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("needed");

    QTest::newRow("Venituri.txt 50 lines")
        << "DELETE FROM ListaVenituri WHERE CodVenit>70" << "ListaVenituri" << "Venituri.txt"
        << crlfLines(numbered("Categoria ", 50)) << "In tabela ListaVenituri exista 70 randuri" << 50 << 79;
    QTest::newRow("bife.txt one line short")
        << "UPDATE ListaBife SET Cod=NULL" << "ListaBife" << "bife.txt" << crlfLines(bifeLines(83))
        << "In tabela ListaBife exista 84 randuri" << 84 << 85;
    QTest::newRow("acte.txt empty") << "DELETE FROM ListaActe WHERE NrAct=1" << "ListaActe" << "acte.txt"
                                    << QByteArray() << "In tabela Acte exista 27 randuri" << 0 << 28;
}

void TestSchemaUpgrade::shortFileKeepsList() {
    QFETCH(QString, setup);
    QFETCH(QString, table);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, countMessage);
    QFETCH(int, found);
    QFETCH(int, needed);
    TestEnv env;
    writeListFiles(env);
    writeFile(env.path(file), content);
    BazaDate->exec(setup);
    const QStringList before = rows(table);

    UpgradeSchema(*BazaDate);

    // The message names the file and folder, then the lines found and needed; e.g. Venituri.txt
    // with 50 lines where 79 are needed.
    const QString shortMessage =
        QStringLiteral("Fisierul %1 din %2 are doar %3 randuri; sunt necesare %4. Lista nu a fost reincarcata.")
            .arg(file, env.dir())
            .arg(found)
            .arg(needed);
    QCOMPARE(ui::testing::shownTexts(), (QStringList{countMessage, shortMessage}));
    // A short file cancels that list's reload, so e.g. ListaVenituri keeps its 70 rows instead of
    // taking 50.
    QCOMPARE(rows(table), before);
}

// Venituri.txt is gone while ListaVenituri and ListaActe are both due. The missing file skips only
// its own list, so Acte is still reloaded after it, and the messages come in list order.
void TestSchemaUpgrade::missingFileGoesOn() {
    TestEnv env;
    writeListFiles(env);
    QVERIFY(QFile::remove(env.path("Venituri.txt")));
    BazaDate->exec("DELETE FROM ListaVenituri WHERE CodVenit=79");
    BazaDate->exec("DELETE FROM ListaActe WHERE NrAct=28");
    const QStringList venituri = rows("ListaVenituri");

    UpgradeSchema(*BazaDate);

    QCOMPARE(ui::testing::shownTexts(), (QStringList{"In tabela ListaVenituri exista 78 randuri",
                                                     "Fisierul Venituri.txt nu exista in " + env.dir(),
                                                     "In tabela Acte exista 27 randuri"}));
    QCOMPARE(rows("ListaVenituri"), venituri);
    QCOMPARE(rows("ListaActe"), reloadedRows("ListaActe"));
}

// The file is found under other letter case, on a file system that tells the cases apart, and the
// whole list loads from it.
void TestSchemaUpgrade::fileNameCase() {
    TestEnv env;
    writeListFiles(env);
    QVERIFY(QFile::rename(env.path("Venituri.txt"), env.path("VENITURI.TXT")));
    BazaDate->exec("DELETE FROM ListaVenituri");

    UpgradeSchema(*BazaDate);

    QCOMPARE(ui::testing::shownTexts(), QStringList{"In tabela ListaVenituri exista 0 randuri"});
    QCOMPARE(rows("ListaVenituri"), reloadedRows("ListaVenituri"));
}

// Each row writes Venituri.txt with its own first line, line ending and encoding. The cp1250 rows
// use only letters that cp1250 holds, because toCp1250 must succeed. The blanks and apostrophe
// rows must reach Denumire unchanged.
void TestSchemaUpgrade::lineDecoding_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QByteArray>("eol");
    QTest::addColumn<bool>("finalBreak");

    const QString romanian = QString::fromUtf16(u"Aloca\u021Bie de \u0219omaj, \u0103 \u00EE \u00E2 \u0102 \u00CE \u00C2");
    const QString cedilla = QString::fromUtf16(u"Aloca\u0163ie de \u015Fomaj, \u0103 \u00EE \u00E2 \u015E \u0162");
    QTest::newRow("UTF-8") << "UTF-8" << romanian << QByteArray("\r\n") << true;
    QTest::newRow("UTF-8 with its mark") << "UTF-8 BOM" << romanian << QByteArray("\r\n") << true;
    QTest::newRow("UTF-16LE with its mark") << "UTF-16LE" << romanian << QByteArray("\r\n") << true;
    QTest::newRow("UTF-16BE with its mark") << "UTF-16BE" << romanian << QByteArray("\r\n") << true;
    QTest::newRow("cp1250") << "cp1250" << cedilla << QByteArray("\r\n") << true;
    QTest::newRow("cp1250, a letter Latin-1 shares") << "cp1250" << QString::fromUtf16(u"Pensie \u00E9tranger")
                                                    << QByteArray("\r\n") << true;
    QTest::newRow("LF only, no final break") << "UTF-8" << "Salariu" << QByteArray("\n") << false;
    QTest::newRow("apostrophe") << "UTF-8" << "Venit d'ale casei" << QByteArray("\r\n") << true;
    QTest::newRow("blanks kept") << "UTF-8" << "  Bursa  " << QByteArray("\r\n") << true;
}

void TestSchemaUpgrade::lineDecoding() {
    QFETCH(QString, encoding);
    QFETCH(QString, firstLine);
    QFETCH(QByteArray, eol);
    QFETCH(bool, finalBreak);
    TestEnv env;
    writeListFiles(env);
    // The first line takes the place of Categoria 1, so the file keeps 79 lines; e.g. the blanks
    // row gives "  Bursa  ", then Categoria 2 up to Categoria 79.
    QString text = (QStringList{firstLine} + numbered("Categoria ", 79).mid(1)).join(QString::fromLatin1(eol));
    if (finalBreak) text += QString::fromLatin1(eol);
    QByteArray bytes;
    if (encoding == "cp1250") {
        QVERIFY(codepage::toCp1250(text, bytes));
    } else if (encoding.startsWith("UTF-16")) {
        QStringEncoder encoder(encoding == "UTF-16LE" ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                               QStringEncoder::Flag::WriteBom);
        bytes = encoder(text);
    } else {
        // UTF-8 with or without its byte order mark; the UTF-16 encoders above write theirs
        // through WriteBom.
        bytes = (encoding == "UTF-8 BOM" ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    }
    writeFile(env.path("Venituri.txt"), bytes);
    BazaDate->exec("DELETE FROM ListaVenituri WHERE CodVenit=79");

    UpgradeSchema(*BazaDate);

    QCOMPARE(ui::testing::shownTexts(), QStringList{"In tabela ListaVenituri exista 78 randuri"});
    // 79 rows shows that a final break adds no empty row, and that a file without one still gives
    // its last line; CodVenit 79 holding Categoria 79 shows that the last line is read whole.
    QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM ListaVenituri").toLongLong(), 79);
    QCOMPARE(BazaDate->scalar("SELECT Denumire FROM ListaVenituri WHERE CodVenit=1").toString(), firstLine);
    QCOMPARE(BazaDate->scalar("SELECT Denumire FROM ListaVenituri WHERE CodVenit=79").toString(),
             QStringLiteral("Categoria 79"));
}

// Each kind puts something at Venituri.txt that exists but cannot be read as a list. Where reason
// is set it must be the exact text after "nu poate fi citit: "; otherwise the test checks only
// that some reason is given.
void TestSchemaUpgrade::unreadableFileGoesOn_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");  // empty: the system's own words
    QTest::newRow("a folder of that name") << "folder" << "este un folder";
    QTest::newRow("a socket of that name") << "socket" << "";
    // Opened, it would keep the start waiting for a writer for ever.
    QTest::newRow("a named pipe of that name") << "pipe" << "nu este un fisier obisnuit";
    QTest::newRow("no read permission") << "permission" << "";
    // A list is a few KB: one of many MB is not read whole.
    QTest::newRow("past its cap") << "large" << "are peste 1048576 de octeti";
}

void TestSchemaUpgrade::unreadableFileGoesOn() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestEnv env;
    writeListFiles(env);
    const QString file = env.path("Venituri.txt");
    // The permission and large cases change the written file itself; the others remove it so
    // something else can take its name.
    if (kind != "permission" && kind != "large") QVERIFY(QFile::remove(file));
    if (kind == "large") {
        QFile f(file);
        // 2 << 20 is 2097152 bytes, twice the 1048576-byte cap named in the reason.
        QVERIFY(f.resize(2 << 20));  // the list, then a hole
    } else if (kind == "folder") {
        QVERIFY(QDir(env.dir()).mkdir("Venituri.txt"));
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == "socket") {
        // Binding a Unix socket to the path leaves a socket entry in the folder after the
        // descriptor is closed. The name must be shorter than sun_path so the zeroed address still
        // ends it with a zero byte.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(file);
        QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        QVERIFY(bound);
    } else if (kind == "permission") {
        // Only the owner's write bit is left, so the owner has no read permission.
        QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
    }
    BazaDate->exec("DELETE FROM ListaVenituri WHERE CodVenit=79");
    BazaDate->exec("DELETE FROM ListaActe WHERE NrAct=28");
    const QStringList venituri = rows("ListaVenituri");

    {
        // For the permission case a PermissionBitsBindRoot is made and must report ok(); held in
        // the optional, it ends with this block, before the messages are checked.
        std::optional<PermissionBitsBindRoot> asOwner;
        if (kind == "permission") {
            asOwner.emplace();
            QVERIFY2(asOwner->ok(), "cannot lay down root's read override here");
        }
        // A process running as root reads a file whatever its permission bits, so the test makes
        // sure the open really fails before relying on it.
        if (kind == "permission") QVERIFY2(!QFile(file).open(QIODevice::ReadOnly), "the file is still readable");
        UpgradeSchema(*BazaDate);
    }

    const QStringList shown = ui::testing::shownTexts();
    // Three messages in order: the Venituri count, the unreadable file, then the Acte count. This
    // shows that the failure stops only its own list.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0], QStringLiteral("In tabela ListaVenituri exista 78 randuri"));
    const QString head = "Fisierul Venituri.txt din " + env.dir() + " nu poate fi citit: ";
    QVERIFY2(shown[1].startsWith(head) && shown[1].endsWith(". Lista nu a fost reincarcata."), qPrintable(shown[1]));
    // The reason is whatever lies between the fixed head and the fixed tail; e.g. the folder case
    // gives head + "este un folder" + tail.
    const QString why = shown[1].mid(head.size()).chopped(QStringLiteral(". Lista nu a fost reincarcata.").size());
    if (!reason.isEmpty()) QCOMPARE(why, reason);
    else QVERIFY2(!why.trimmed().isEmpty(), qPrintable(shown[1]));
    QCOMPARE(shown[2], QStringLiteral("In tabela Acte exista 27 randuri"));
    QCOMPARE(rows("ListaVenituri"), venituri);
    QCOMPARE(rows("ListaActe"), reloadedRows("ListaActe"));
}

// The columns a file made before them lacks are dropped. The index on GradinitaID goes first,
// because SQLite refuses to drop an indexed column.
void TestSchemaUpgrade::missingColumnsAdded() {
    TestEnv env;
    writeListFiles(env);
    BazaDate->exec("ALTER TABLE Scoli DROP COLUMN Adresa");
    BazaDate->exec("DROP INDEX idx_CereriMembrii_GradinitaID");  // a file made before both
    BazaDate->exec("ALTER TABLE CereriMembrii DROP COLUMN GradinitaID");
    // Reopened so that FieldExists and the upgrade work on a new connection to the altered file.
    BazaDate = db::Database::open(env.path("Zarvel.mdb"));
    QVERIFY(!FieldExists(*BazaDate, "Scoli", "Adresa"));
    QVERIFY(!FieldExists(*BazaDate, "CereriMembrii", "GradinitaID"));
    // A table that does not exist reports no column rather than failing.
    QVERIFY(!FieldExists(*BazaDate, "NuExista", "Adresa"));

    UpgradeSchema(*BazaDate);

    QVERIFY(ui::testing::shown().isEmpty());
    // SQLite adds a new column at the end of its table, so the last column is the one the upgrade
    // added.
    const auto last = [](const QString& table) { return BazaDate->columns(table).last(); };
    QCOMPARE(last("Scoli").name, QStringLiteral("Adresa"));
    QCOMPARE(last("Scoli").type, db::ColType::Text);
    QCOMPARE(last("Scoli").textLength, 100);
    QCOMPARE(last("CereriMembrii").name, QStringLiteral("GradinitaID"));
    QCOMPARE(last("CereriMembrii").type, db::ColType::Byte);
    // The empty string is accepted; a byte above 255 is not.
    BazaDate->exec("INSERT INTO Scoli (ScoalaID, Denumire, Adresa) VALUES (?, ?, ?)", {200, "Gradinita 7", ""});
    // 256 is one more than a byte holds, so the Byte column must refuse it with DbError.
    QVERIFY_THROWS_EXCEPTION(db::DbError, BazaDate->exec("INSERT INTO CereriMembrii (CerereID, MembruID, GradinitaID) "
                                                         "VALUES (?, ?, ?)", {1, 1, 256}));
}

// The row Tip=2, DataID=11 is deleted and the upgrade is run twice. The row comes back once, with
// the shipped texts and Ordine 12, and the second run adds no copy.
void TestSchemaUpgrade::dateGenRow() {
    TestEnv env;
    writeListFiles(env);
    BazaDate->exec("DELETE FROM DateGen WHERE Tip=2 AND DataID=11");

    UpgradeSchema(*BazaDate);
    UpgradeSchema(*BazaDate);

    db::Recordset rs = BazaDate->query("SELECT * FROM DateGen WHERE Tip=2 AND DataID=11");
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.text("Denumire"), QStringLiteral("RUDENIE"));
    QCOMPARE(rs.text("Continut"), QStringLiteral("COPIL IN INTRETINERE CU PARINTI PLECATI LA MUNCA IN STRAINATATE"));
    QCOMPARE(rs.integer("Ordine"), 12);
    QVERIFY(ui::testing::shown().isEmpty());
}

// A file of an earlier build, with DateGen indexed by code alone, gets the index by code and
// order that a code's text is read by, once.
void TestSchemaUpgrade::dateGenIndexAdded() {
    TestEnv env;
    writeListFiles(env);
    BazaDate->exec("DROP INDEX idx_DateGen_Tip_DataID_Ordine");
    BazaDate->exec("CREATE INDEX idx_DateGen_Tip_DataID ON DateGen (Tip, DataID)");

    UpgradeSchema(*BazaDate);

    QStringList columns;
    for (db::Recordset rs = BazaDate->query("SELECT name FROM pragma_index_info('idx_DateGen_Tip_DataID_Ordine') "
                                            "ORDER BY seqno");
         !rs.eof(); rs.MoveNext())
        columns << rs.text("name");
    QCOMPARE(columns, QStringList({"Tip", "DataID", "Ordine"}));
    QVERIFY(ui::testing::shown().isEmpty());
    const QByteArray after = digest(env.path("Zarvel.mdb"));
    // A second run over the upgraded file must leave its digest unchanged: the index is added only
    // when it is missing.
    UpgradeSchema(*BazaDate);
    QCOMPARE(digest(env.path("Zarvel.mdb")), after);
}

// A file of the previous version keeps no highest key given, or not for every table: the start
// records each keyed table's, so that a key freed by a delete after it is never given again. A
// KeysGiven in other letters is that table.
void TestSchemaUpgrade::keysRecorded_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("keysGiven");  // SQL making KeysGiven as the file holds it
    QTest::newRow("kindergarten, no KeysGiven") << "Scoli" << "ScoalaID" << "DROP TABLE KeysGiven";
    QTest::newRow("request, no row for its table") << "Cereri" << "CerereID" << "DELETE FROM KeysGiven WHERE TableName = 'Cereri'";
    QTest::newRow("kindergarten, KEYSGIVEN without its row")
        << "Scoli" << "ScoalaID"
        << "DROP TABLE KeysGiven; CREATE TABLE KEYSGIVEN (TableName TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
           "LastKey INTEGER NOT NULL); INSERT INTO KEYSGIVEN VALUES ('Membrii', 0)";
    QTest::newRow("request, its row below the table's top")
        << "Cereri" << "CerereID" << "UPDATE KeysGiven SET LastKey = 1 WHERE TableName = 'Cereri'";
}

void TestSchemaUpgrade::keysRecorded() {
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, keysGiven);
    TestEnv env;
    writeListFiles(env);
    // Rows keyed 1, 2 and 3 give every case the top key 3 that the upgrade must record; the last
    // case starts with LastKey 1, below it.
    BazaDate->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (1), (2), (3)").arg(table, key));
    // execScript runs several statements at once, which the KEYSGIVEN case needs.
    BazaDate->execScript(keysGiven);
    BazaDate = db::Database::open(env.path("Zarvel.mdb"));

    UpgradeSchema(*BazaDate);

    // The top row deleted on a workstation of the previous version, then a row added here.
    db::Database::open(env.path("Zarvel.mdb"))->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 3").arg(table, key));
    // nextKey and the insert run in one transaction, committed before the checks.
    db::Transaction t(*BazaDate);
    const qint64 next = BazaDate->nextKey(table, key);
    BazaDate->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, key), {next});
    t.commit();
    QCOMPARE(next, qint64(4));
    // Exactly one table answers to KeysGiven in any letter case, so in the KEYSGIVEN case the
    // existing table was used and no second one was added.
    QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'KeysGiven' COLLATE NOCASE").toInt(), 1);
    QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM KeysGiven").toInt(), 13);  // every keyed table
    QVERIFY(ui::testing::shown().isEmpty());
}

// A file of the previous version gets the kinship renumbering's marker, not yet run, once.
void TestSchemaUpgrade::renumberingMarkerAdded() {
    TestEnv env;
    writeListFiles(env);
    // The row Tip=0, DataID=1 is the renumbering's marker.
    const QString marker = "SELECT * FROM DateGen WHERE Tip=0 AND DataID=1";
    QCOMPARE(BazaDate->query(marker).RecordCount(), 1);  // the shipped file has it
    BazaDate->exec("DELETE FROM DateGen WHERE Tip=0 AND DataID=1");
    // user_version 1 marks a file of the previous version; the upgrade must raise it to
    // SchemaVersion.
    BazaDate->exec("PRAGMA user_version = 1");

    UpgradeSchema(*BazaDate);
    UpgradeSchema(*BazaDate);

    db::Recordset rs = BazaDate->query(marker);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.text("Denumire"), QStringLiteral("RENUMEROTARE RUDENIE"));
    // A Null Continut is the marker's not-yet-run state, and the second run still leaves a single
    // row.
    QVERIFY(rs.isNull("Continut"));
    QCOMPARE(BazaDate->scalar("PRAGMA user_version").toInt(), SchemaVersion);
    QVERIFY(ui::testing::shown().isEmpty());
}

// Requests stored without a kind of family get the one the save gives them: 1 with a partner,
// else 2. A stored kind stays, and the next start changes nothing.
void TestSchemaUpgrade::requestKindGivenOnce() {
    TestEnv env;
    writeListFiles(env);
    BazaDate->execScript("INSERT INTO Cereri (CerereID, FamilieID, MembruID2, TipCerere) VALUES"
                         " (1, 1, 11, NULL), (2, 1, 0, NULL), (3, 2, NULL, NULL), (4, 3, 12, 2), (5, 4, 0, 1);");
    const auto kinds = [] {
        QStringList out;
        for (db::Recordset rs = BazaDate->query("SELECT CerereID, TipCerere FROM Cereri ORDER BY CerereID"); !rs.eof();
             rs.MoveNext())
            out << rs.text("CerereID") + " " + rs.text("TipCerere");
        return out;
    };

    UpgradeSchema(*BazaDate);

    // Worked: request 1 has partner 11 and gets 1; requests 2 and 3 have partner 0 or Null and get
    // 2; requests 4 and 5 keep their stored 2 and 1, although 4 has a partner and 5 has none.
    QCOMPARE(kinds(), (QStringList{"1 1", "2 2", "3 2", "4 2", "5 1"}));
    QVERIFY(ui::testing::shown().isEmpty());
    // The connection is closed around each digest, so both digests are taken of the file with no
    // connection open.
    BazaDate.reset();
    const QByteArray after = digest(env.path("Zarvel.mdb"));
    BazaDate = db::Database::open(env.path("Zarvel.mdb"));
    UpgradeSchema(*BazaDate);
    BazaDate.reset();
    QCOMPARE(digest(env.path("Zarvel.mdb")), after);
}

// Every step the upgrade can take is made due, and a trigger aborts any insert into ListaActe, so
// reloading that list throws DbError. The unchanged digest and the absence of an open transaction
// show that the earlier steps were rolled back with it.
void TestSchemaUpgrade::failurePartWayChangesNothing() {
    TestEnv env;
    writeListFiles(env);
    // Everything to do, and the last step bound to fail.
    BazaDate->exec("ALTER TABLE Scoli DROP COLUMN Adresa");
    BazaDate->exec("DROP INDEX idx_CereriMembrii_GradinitaID");  // a file made before both
    BazaDate->exec("ALTER TABLE CereriMembrii DROP COLUMN GradinitaID");
    BazaDate->exec("DELETE FROM DateGen WHERE Tip=2 AND DataID=11");
    BazaDate->exec("DELETE FROM ListaVenituri WHERE CodVenit=79");
    BazaDate->exec("UPDATE ListaBife SET Cod=NULL");
    BazaDate->exec("DELETE FROM ListaActe WHERE NrAct=28");
    BazaDate->exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID2) VALUES (1, 1, 11), (2, 2, 0)");
    // user_version 0 also makes every versioned step due.
    BazaDate->exec("PRAGMA user_version = 0");
    BazaDate->exec("CREATE TRIGGER refuz BEFORE INSERT ON ListaActe BEGIN SELECT RAISE(ABORT, 'disc plin'); END");
    BazaDate = db::Database::open(env.path("Zarvel.mdb"));
    const QByteArray before = digest(env.path("Zarvel.mdb"));

    QVERIFY_THROWS_EXCEPTION(db::DbError, UpgradeSchema(*BazaDate));

    QCOMPARE(digest(env.path("Zarvel.mdb")), before);
    QVERIFY(!BazaDate->inTransaction());
    // Nothing was committed, so nothing is reported as done.
    QVERIFY(ui::testing::shown().isEmpty());
}

void TestSchemaUpgrade::olderFileIndexesRebuiltOnce() {
    TestEnv env(false);
    const QString file = env.path("Zarvel.mdb");
    {
        // The earlier build's file: a text index ordered by a NOCASE of its own, user_version 0.
        sqlite3* h = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Overrides NOCASE on this connection only, so the index built below is sorted backwards
        // while the file keeps just the name NOCASE.
        sqlite3_create_collation_v2(h, "NOCASE", SQLITE_UTF8, nullptr, backwardsNoCase, nullptr);
        const char* sql =
            "DROP INDEX idx_Strazi_Denumire;"
            "CREATE INDEX idx_Strazi_Denumire ON Strazi (Denumire);"
            "INSERT INTO Strazi (StradaID, Denumire) VALUES (901, 'Avram Iancu'), (902, 'bradului'), (903, 'Crinului'),"
            " (904, 'dealului'), (905, 'Eroilor'), (906, 'florilor');"
            "PRAGMA user_version = 0;";
        QCOMPARE(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    // Stock SQLite checks that index against its own NOCASE and finds the order wrong, so the file
    // starts out failing integrity_check.
    QVERIFY(stockIntegrity(file) != "ok");
    BazaDate = db::Database::open(file);

    UpgradeSchema(*BazaDate);

    // The upgrade must rebuild the index and raise user_version. Integrity is checked on the
    // program's connection here, and with stock SQLite once that connection is closed.
    QCOMPARE(BazaDate->scalar("PRAGMA user_version").toInt(), SchemaVersion);
    QCOMPARE(BazaDate->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    // An upper-case lookup still finds Crinului, street 903.
    QCOMPARE(BazaDate->scalar("SELECT StradaID FROM Strazi WHERE Denumire = 'CRINULUI'").toInt(), 903);
    QVERIFY(ui::testing::shown().isEmpty());
    BazaDate.reset();
    QCOMPARE(stockIntegrity(file), QStringLiteral("ok"));

    // Once: the next start finds nothing to do.
    const QByteArray after = digest(file);
    BazaDate = db::Database::open(file);
    UpgradeSchema(*BazaDate);
    BazaDate.reset();
    QCOMPARE(digest(file), after);
}

// Rows worked: the code rounds half to even, 2.5 to 2 and 3.5 to 4, while "cod7" and 40000 (over
// 32767) become 0. Tip is the first field and Valoare always the last, so "a$1$b$2$3" gives 3 and
// "15" has only a value. Valoare keeps four decimals, 1.23456 becoming 1.2346.
void TestSchemaUpgrade::parseBifaLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("cod");
    QTest::addColumn<QString>("denumire");
    QTest::addColumn<QString>("valoare");

    QTest::newRow("four fields") << "a$2.5$b$1.25" << "a" << 2 << "b" << "1.25";
    QTest::newRow("code half up to even") << "E$3.5$Teren$0" << "E" << 4 << "Teren" << "0";
    QTest::newRow("code starts with letters") << "E$cod7$Teren$10" << "E" << 0 << "Teren" << "10";
    QTest::newRow("fields trimmed") << " E $ 12 $ Autoturism $ 3000 " << "E" << 12 << "Autoturism" << "3000";
    QTest::newRow("single separator") << "a$7" << "a" << 0 << "" << "7";
    QTest::newRow("no separator") << "15" << "" << 0 << "" << "15";
    QTest::newRow("four separators: last text wins") << "a$1$b$2$3" << "a" << 1 << "b" << "3";
    QTest::newRow("five separators: fifth field dropped") << "a$1$b$2$x$4" << "a" << 1 << "b" << "4";
    QTest::newRow("value to four decimals") << "a$1$b$1.23456" << "a" << 1 << "b" << "1.2346";
    QTest::newRow("code outside 16 bits") << "a$40000$b$1" << "a" << 0 << "b" << "1";
}

void TestSchemaUpgrade::parseBifaLine() {
    QFETCH(QString, line);
    QFETCH(QString, tip);
    QFETCH(int, cod);
    QFETCH(QString, denumire);
    QFETCH(QString, valoare);
    const BifaLine b = ParseBifaLine(line);
    QCOMPARE(b.Tip, tip);
    // Cod is cast to int to match the column's type.
    QCOMPARE(int(b.Cod), cod);
    QCOMPARE(b.Denumire, denumire);
    // Valoare is compared as text, so whole values such as 0 and 3000 show with no decimals.
    QCOMPARE(b.Valoare.toString(), valoare);
}

ZV_TEST_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
