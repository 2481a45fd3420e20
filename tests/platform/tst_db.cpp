/*
 * QTest cases for the db layer over SQLite. init builds a new t.db in a temporary folder from
 * kSchema for each slot, and cleanup closes it. Values travel both through a Recordset and through
 * bound SQL parameters. The tests check: what lands on disk, through quote(); what reads back, and
 * of which kind; which widths and lengths are refused, and with which error number; how the LIKE
 * pattern syntax works; how nested Transaction objects roll back; how a Recordset moves, edits and
 * deletes; and how open, addField, Requery and another connection's lock behave.
 */
#include "fixtures/TestMain.h"
#include "platform/Db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <QtTest>

#include <functional>

using namespace db;

using DbAction = std::function<void(Database&)>;
// Lets a DbAction lambda sit in a QTest data column, so errorNumbers runs different code for each
// row.
Q_DECLARE_METATYPE(DbAction)

namespace {

// One column of every declared kind, with the width checks the schema writes.
const char* const kSchema = R"(
BEGIN;
CREATE TABLE Tip (
  ID INTEGER NOT NULL PRIMARY KEY,
  Octet TINYINT CONSTRAINT ovf_Octet CHECK (Octet BETWEEN 0 AND 255),
  Scurt SMALLINT CONSTRAINT ovf_Scurt CHECK (Scurt BETWEEN -32768 AND 32767),
  Lung INTEGER CONSTRAINT ovf_Lung CHECK (Lung BETWEEN -2147483648 AND 2147483647),
  Dubla DOUBLE,
  Suma CURRENCY,
  Da BOOLEAN,
  Data DATETIME,
  Nume VARCHAR(5) COLLATE NOCASE CONSTRAINT len_Nume CHECK (length(Nume) <= 5),
  Nota TEXT COLLATE NOCASE);
CREATE TABLE Fara (Octet TINYINT, Nume VARCHAR(5) COLLATE NOCASE);
CREATE TABLE KS (Cheie SMALLINT CONSTRAINT ovf_Cheie CHECK (Cheie BETWEEN -32768 AND 32767));
CREATE TABLE KB (Cheie TINYINT CONSTRAINT ovf_Cheie CHECK (Cheie BETWEEN 0 AND 255));
CREATE TABLE KL (Cheie INTEGER CONSTRAINT ovf_Cheie CHECK (Cheie BETWEEN -2147483648 AND 2147483647));
COMMIT;
)";

// Returns an empty array both for an empty file and for one that cannot be opened. openRefusals
// only compares it with what it wrote.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only DbError is caught. A return of 0 means f came back normally.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

class TstDb : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    std::unique_ptr<Database> db_;

    // The table text is pasted straight into the SQL, so callers can append a WHERE clause, as
    // "Tip WHERE ID = 2" does.
    int count(const QString& table) { return int(db_->scalar("SELECT COUNT(*) FROM " + table).toLongLong()); }
    // quote() shows what SQLite stored: numbers bare, text in quotes, NULL as the word. So a
    // stored real 3.0 shows as 3.0 and true shows as -1.
    QString onDisk(const QString& column, qint64 id) {
        return db_->scalar("SELECT quote(" + column + ") FROM Tip WHERE ID = ?", {id}).toString();
    }

private slots:
    void init() {
        QVERIFY(tmp_.isValid());
        // tmp_ lasts as long as the test object and still holds the previous slot's file, so
        // removing it lets create start from nothing.
        QFile::remove(tmp_.filePath("t.db"));
        db_ = Database::create(tmp_.filePath("t.db"));
        db_->execScript(kSchema);
    }
    // Closing the database here releases the file before the next init removes it.
    void cleanup() { db_.reset(); }

    void roundTrip_data();
    void roundTrip();
    void readingAccessors();
    void currencyRounding_data();
    void currencyRounding();
    void widthRefusals_data();
    void widthRefusals();
    void nextKey_data();
    void nextKey();
    void jetLike_data();
    void jetLike();
    void failedTransactionLeavesNothing();
    void nestedSavepoints();
    void recordsetWriting();
    void errorNumbers_data();
    void errorNumbers();
    void openRefusals_data();
    void openRefusals();
    void addFieldKeepsWidthChecks();
    void textComparesWithoutCaseForEveryLetter_data();
    void textComparesWithoutCaseForEveryLetter();
    void requeryDropsRowsOfARolledBackSave();
    void writeThatCannotCommitIsReported();
};

// ---------------------------------------------------------------- values

void TstDb::roundTrip_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<bool>("viaSqlToo");  // false: only the recordset converts the value to the column's kind

    const auto cur = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    QTest::newRow("byte") << "Octet" << QVariant(255) << QVariant(qint64(255)) << "255" << true;
    QTest::newRow("16-bit") << "Scurt" << QVariant(-32768) << QVariant(qint64(-32768)) << "-32768" << true;
    QTest::newRow("32-bit") << "Lung" << QVariant(qint64(2147483647)) << QVariant(qint64(2147483647)) << "2147483647" << true;
    QTest::newRow("double whole") << "Dubla" << QVariant(3.0) << QVariant(3.0) << "3.0" << true;
    QTest::newRow("currency") << "Suma" << cur(123456) << cur(123456) << "12.3456" << true;
    // Through the recordset, a double is converted to the column's kind. 0.00015 becomes raw 2
    // (1.5 ten-thousandths to the even 2) and 2.5 becomes byte 2. The viaSqlToo flag is false for
    // these rows, so only ID 1 is checked.
    QTest::newRow("currency from double") << "Suma" << QVariant(0.00015) << cur(2) << "0.0002" << false;
    QTest::newRow("byte from double") << "Octet" << QVariant(2.5) << QVariant(qint64(2)) << "2" << false;
    // True is stored as -1 and false as 0, yet both read back as bool.
    QTest::newRow("yes") << "Da" << QVariant(true) << QVariant(true) << "-1" << true;
    QTest::newRow("no") << "Da" << QVariant(false) << QVariant(false) << "0" << true;
    QTest::newRow("date") << "Data" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29)) << "'2024-02-29'" << true;
    // zeroDate() is stored and read back as 1899-12-30, and an invalid QDate is stored as NULL.
    QTest::newRow("zero date") << "Data" << QVariant(zeroDate()) << QVariant(QDate(1899, 12, 30)) << "'1899-12-30'" << true;
    QTest::newRow("null date") << "Data" << QVariant() << QVariant() << "NULL" << true;
    QTest::newRow("invalid date is null") << "Data" << QVariant(QDate()) << QVariant() << "NULL" << true;
    const QDateTime dt(QDate(2024, 2, 29), QTime(13, 45, 10));
    QTest::newRow("date and time") << "Data" << QVariant(dt) << QVariant(dt) << "'2024-02-29 13:45:10'" << true;
    QTest::newRow("text") << "Nume" << QVariant(QString("Șerbă")) << QVariant(QString("Șerbă")) << "'Șerbă'" << true;
    // The empty string stays distinct from NULL, both on disk and when read.
    QTest::newRow("empty text is not null") << "Nota" << QVariant(QString("")) << QVariant(QString("")) << "''" << true;
}

void TstDb::roundTrip() {
    QFETCH(QString, column);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    QFETCH(QString, disk);
    QFETCH(bool, viaSqlToo);

    Recordset rs = db_->openTable("Tip");
    rs.AddNew();
    rs.setValue("ID", 1);
    rs.setValue(column, input);
    rs.Update();
    // ID 2 gets the same value through a bound parameter, so both paths must store the same text
    // on disk.
    if (viaSqlToo) db_->exec("INSERT INTO Tip (ID, " + column + ") VALUES (2, ?)", {input});

    for (qint64 id : {1, 2}) {
        if (id == 2 && !viaSqlToo) break;
        QCOMPARE(onDisk(column, id), disk);
        Recordset back = db_->openTable("Tip", "ID = ?", {id});
        QCOMPARE(back.RecordCount(), 1);
        const QVariant got = back.value(column);
        // The kind is compared before the value, so a qint64 where Currency or bool is expected
        // fails even if the two would compare equal.
        QCOMPARE(got.typeId(), expected.typeId());
        QCOMPARE(got, expected);
        // An expression of the column keeps its declared kind.
        QCOMPARE(db_->query("SELECT " + column + " AS X FROM Tip WHERE ID = ?", {id}).value("x"), expected);
    }
}

void TstDb::readingAccessors() {
    // Suma receives the literal 12.5 through plain SQL, and the accessors still read it as
    // currency.
    db_->exec("INSERT INTO Tip (ID, Dubla, Suma, Lung, Nume, Data) VALUES (1, 12.5, 12.5, 7, 'Ana', '2024-01-05 08:30:00')");
    db_->exec("INSERT INTO Tip (ID, Dubla, Suma) VALUES (2, 3.0, 0.1)");
    // openTable takes the table, a filter, its parameters and an ordering. Ordering by ID makes
    // row 1 current first.
    Recordset rs = db_->openTable("Tip", {}, {}, "ID");
    QCOMPARE(rs.text("Dubla"), QString("12.5"));
    QCOMPARE(rs.text("Suma"), QString("12.5"));
    QCOMPARE(rs.text("Lung"), QString("7"));
    QCOMPARE(rs.number("Suma"), 12.5);
    QCOMPARE(rs.number("Lung"), 7.0);
    QCOMPARE(rs.date("Data"), QDate(2024, 1, 5));
    // A NULL reads as a null QString from text, 0 from integer and false from yes, with no error.
    QCOMPARE(rs.text("Nota"), QString());
    QVERIFY(rs.isNull("Nota"));
    QCOMPARE(rs.integer("Nota"), qint64(0));
    rs.MoveNext();
    // A whole double reads as 3, without a trailing .0.
    QCOMPARE(rs.text("Dubla"), QString("3"));
    // The 0.1 stored in Suma reads back as exactly raw 1000.
    QCOMPARE(rs.currency("Suma"), Currency::fromRaw(1000));
    QVERIFY(!rs.yes("Da"));
    // Text compares without regard to case, as the older engine did.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip WHERE Nume = ?", {QString("ANA")}).toLongLong(), 1);
    // A Currency parameter of 2 lei matches the integer ID 2.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip WHERE ID = ?", {QVariant::fromValue(Currency::fromInt(2))}).toLongLong(), 1);
}

void TstDb::currencyRounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    // 0.00005 is half a unit and goes to 0, while 0.00015 and 0.00025 both go to 2. toString drops
    // trailing zeros, so raw 30000 reads "3".
    QTest::newRow("half down to even") << 0.00005 << qint64(0) << "0";
    QTest::newRow("half up to even") << 0.00015 << qint64(2) << "0.0002";
    QTest::newRow("half at 0.00025") << 0.00025 << qint64(2) << "0.0002";
    QTest::newRow("above half") << 1.000051 << qint64(10001) << "1.0001";
    QTest::newRow("negative half") << -0.00015 << qint64(-2) << "-0.0002";
    QTest::newRow("plain") << 12.5 << qint64(125000) << "12.5";
    QTest::newRow("whole") << 3.0 << qint64(30000) << "3";
    QTest::newRow("negative fraction") << -0.25 << qint64(-2500) << "-0.25";
    // As a double, 0.1 + 0.2 is a little above 0.3, yet it rounds to raw 3000.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << qint64(3000) << "0.3";
    QTest::newRow("large") << 123456789.98765 << qint64(1234567899876) << "123456789.9876";
}

void TstDb::currencyRounding() {
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    const Currency c = Currency::fromDouble(value);
    QCOMPARE(c.raw(), raw);
    QCOMPARE(c.toString(), text);

    // Whole-number rounding shares the half rule.
    QCOMPARE(roundHalfEven(2.5), 2.0);
    // These checks do not depend on the row's data, and they repeat for every row.
    QCOMPARE(roundHalfEven(3.5), 4.0);
    QCOMPARE(roundHalfEven(-2.5), -2.0);
    QCOMPARE(roundHalfEven(2.4999), 2.0);
    QCOMPARE(roundHalfEven(-3.6), -4.0);
}

// ---------------------------------------------------------------- widths

void TstDb::widthRefusals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("error");

    // One character too many for Nume's VARCHAR(5).
    const QVariant tooLong = QString("abcdef");
    const QVariant fits = QString("ăîșțâ");  // five characters, ten bytes
    // Each row runs twice, once through a recordset Edit and once through an SQL UPDATE, so both
    // paths must report the same error number.
    for (const char* path : {"recordset", "sql"}) {
        const QString p = QString::fromLatin1(path);
        // The limits are those of the schema's checks: Octet 0 to 255, Scurt -32768 to 32767, Lung
        // up to 2^31 - 1.
        QTest::addRow("%s byte 256", path) << p << "Tip" << "Octet" << QVariant(256) << int(ErrOverflow);
        QTest::addRow("%s byte -1", path) << p << "Tip" << "Octet" << QVariant(-1) << int(ErrOverflow);
        QTest::addRow("%s byte 255", path) << p << "Tip" << "Octet" << QVariant(255) << 0;
        QTest::addRow("%s 16-bit 32768", path) << p << "Tip" << "Scurt" << QVariant(32768) << int(ErrOverflow);
        QTest::addRow("%s 16-bit -32768", path) << p << "Tip" << "Scurt" << QVariant(-32768) << 0;
        QTest::addRow("%s 32-bit 2^31", path) << p << "Tip" << "Lung" << QVariant(qint64(2147483648LL)) << int(ErrOverflow);
        QTest::addRow("%s text too long", path) << p << "Tip" << "Nume" << tooLong << int(ErrFieldTooSmall);
        // Length counts characters, not bytes, so five letters taking ten bytes still fit.
        QTest::addRow("%s text of five characters", path) << p << "Tip" << "Nume" << fits << 0;
    }
    // The recordset checks the width itself, also where the table has no check.
    QTest::newRow("no check byte 256") << "recordset" << "Fara" << "Octet" << QVariant(256) << int(ErrOverflow);
    // A double above 255 is refused in a byte column too.
    QTest::newRow("no check double 255.5") << "recordset" << "Fara" << "Octet" << QVariant(255.5) << int(ErrOverflow);
    QTest::newRow("no check text too long") << "recordset" << "Fara" << "Nume" << tooLong << int(ErrFieldTooSmall);
}

void TstDb::widthRefusals() {
    QFETCH(QString, path);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(int, error);

    // Inserts one NULL row for the UPDATE or the Edit to change. After a refusal that row must
    // still be NULL.
    db_->exec("INSERT INTO " + table + " (" + column + ") VALUES (NULL)");
    QString source;
    const int got = errorOf([&] {
        try {
            if (path == "recordset") {
                Recordset rs = db_->openTable(table);
                rs.Edit();
                rs.setValue(column, value);
                rs.Update();
            } else {
                db_->exec("UPDATE " + table + " SET " + column + " = ?", {value});
            }
        } catch (const DbError& e) {
            source = e.source();
            throw;
        }
    });
    QCOMPARE(got, error);
    const QVariant stored = db_->scalar("SELECT " + column + " FROM " + table);
    if (error) {
        QVERIFY(!stored.isValid());
        // The refused column's name must appear in the error's source, on both paths and also
        // where the table has no check.
        QVERIFY2(source.contains(column), qPrintable(source));
    } else {
        // Values are compared as text, since the stored kind may differ from the QVariant's.
        QCOMPARE(stored.toString(), value.toString());
    }
}

void TstDb::nextKey_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariant>("max");
    QTest::addColumn<qint64>("expected");  // -1: overflow
    // An empty table starts at key 1.
    QTest::newRow("empty table") << "KS" << QVariant() << qint64(1);
    QTest::newRow("16-bit below the top") << "KS" << QVariant(32766) << qint64(32767);
    QTest::newRow("16-bit at the top") << "KS" << QVariant(32767) << qint64(-1);
    QTest::newRow("byte below the top") << "KB" << QVariant(254) << qint64(255);
    QTest::newRow("byte at the top") << "KB" << QVariant(255) << qint64(-1);
    QTest::newRow("32-bit beyond 16 bits") << "KL" << QVariant(32767) << qint64(32768);
    QTest::newRow("32-bit at the top") << "KL" << QVariant(2147483647) << qint64(-1);
}

void TstDb::nextKey() {
    QFETCH(QString, table);
    QFETCH(QVariant, max);
    QFETCH(qint64, expected);
    // Inserts two rows, max and 1, so the maximum comes from max. Passing the column name in lower
    // case shows that nextKey finds it without regard to case.
    if (max.isValid()) db_->exec("INSERT INTO " + table + " (Cheie) VALUES (?), (1)", {max});
    // nextKey gives the maximum plus one and refuses with ErrOverflow when that is past the
    // column's declared width. So 32767 is the top for SMALLINT but not for INTEGER.
    if (expected < 0) {
        QCOMPARE(errorOf([&] { db_->nextKey(table, "cheie"); }), int(ErrOverflow));
    } else {
        QCOMPARE(db_->nextKey(table, "cheie"), expected);
    }
}

// ---------------------------------------------------------------- LIKE

void TstDb::jetLike_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("expected");
    // LIKE answers with an integer 1 or 0, and with NULL for a NULL value.
    const QVariant yes = qint64(1), no = qint64(0);
    const auto row = [&](const char* name, const QVariant& v, const QString& p, const QVariant& e) {
        QTest::newRow(name) << v << p << e;
    };
    // The pattern syntax: * matches any run, ? one character, # one digit, [..] a class or range,
    // [!..] its negation. Brackets make *, ? and # literal, and % and _ match only themselves.
    // Matching ignores case, also for Romanian letters.
    row("star at end", QString("Popescu"), "pop*", yes);
    row("star at start", QString("Popescu"), "*ESCU", yes);
    row("star needs the tail", QString("Popescu"), "*esc", no);
    row("stars backtrack", QString("aXbXc"), "*X*c", yes);
    // Every star and letter must find its own place: *a*a* needs two a's, and ab has one.
    row("stars too many", QString("ab"), "*a*a*", no);
    row("question mark", QString("Ion"), "I?n", yes);
    row("question mark needs one", QString("In"), "I?n", no);
    row("hash digit", QString("A12"), "A##", yes);
    row("hash refuses letter", QString("A1B"), "A##", no);
    row("class", QString("b"), "[abc]", yes);
    row("class miss", QString("d"), "[abc]", no);
    row("range", QString("m"), "[a-z]", yes);
    row("range ignores case", QString("M"), "[a-z]", yes);
    row("negated range", QString("5"), "[!a-z]", yes);
    row("negated range miss", QString("x"), "[!a-z]", no);
    row("literal star", QString("a*b"), "a[*]b", yes);
    row("literal star refuses other", QString("axb"), "a[*]b", no);
    // a[?] needs a literal question mark, so ab does not match.
    row("literal question mark", QString("ab"), "a[?]", no);
    row("literal hash", QString("#1"), "[#]#", yes);
    row("literal bracket", QString("[x"), "[[]x", yes);
    // An empty class matches no character, so a[]b matches ab.
    row("empty class stands for nothing", QString("ab"), "a[]b", yes);
    row("percent is literal", QString("500"), "50%", no);
    row("percent matches itself", QString("50%"), "50%", yes);
    row("underscore is literal", QString("axb"), "a_b", no);
    row("underscore matches itself", QString("a_b"), "a_b", yes);
    row("diacritics ignore case", QString("ȘTEFĂNESCU"), "ștef*", yes);
    row("quote in value", QString("O'Brien"), "o'b*", yes);
    row("empty against star", QString(""), "*", yes);
    row("empty against question mark", QString(""), "?", no);
    // A whole double is compared as the text 12, without .0.
    row("whole double as plain text", 12.0, "12", yes);
    // NULL LIKE anything gives NULL, so the NOT LIKE check is skipped for this row.
    row("null value", QVariant(), "*", QVariant());
}

void TstDb::jetLike() {
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QVariant, expected);
    QCOMPARE(db_->scalar("SELECT ? LIKE ?", {value, pattern}), expected);
    // NOT LIKE must be the exact complement of LIKE.
    if (expected.isValid())
        QCOMPARE(db_->scalar("SELECT ? NOT LIKE ?", {value, pattern}).toLongLong(), 1 - expected.toLongLong());
}

// ---------------------------------------------------------------- transactions

void TstDb::failedTransactionLeavesNothing() {
    // The second insert breaks KB's check and throws out of the lambda. The Transaction is then
    // destroyed without commit and must roll back the first insert too.
    const int got = errorOf([&] {
        Transaction t(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (?)", {1});
        db_->exec("INSERT INTO KB (Cheie) VALUES (?)", {256});
        t.commit();
    });
    QCOMPARE(got, int(ErrOverflow));
    QVERIFY(!db_->inTransaction());
    QCOMPARE(count("KB"), 0);
    // The connection is usable again and a committed transaction stays.
    {
        // A second transaction on the same connection commits normally after the failed one.
        Transaction t(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (1)");
        t.commit();
    }
    QCOMPARE(count("KB"), 1);
}

void TstDb::nestedSavepoints() {
    {
        // A Transaction made while another is open nests inside it. Destroyed without commit, it
        // undoes only its own work.
        Transaction outer(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (1)");
        {
            Transaction inner(*db_);
            db_->exec("INSERT INTO KB (Cheie) VALUES (2)");
        }  // rolled back alone
        {
            Transaction inner(*db_);
            db_->exec("INSERT INTO KB (Cheie) VALUES (3)");
            inner.commit();
        }
        QVERIFY(db_->inTransaction());
        outer.commit();
    }
    // The subquery orders the keys so group_concat gives 1,3, which shows that 2 was rolled back
    // and 3 was kept.
    QCOMPARE(db_->query("SELECT group_concat(Cheie) AS K FROM (SELECT Cheie FROM KB ORDER BY Cheie)").text("K"),
             QString("1,3"));
    {
        Transaction outer(*db_);
        // Here inner's commit is undone by outer's rollback, so key 4 is gone and no transaction
        // stays open.
        Transaction inner(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (4)");
        inner.commit();
    }  // the outer rollback takes the committed savepoint with it
    QCOMPARE(count("KB"), 2);
    QVERIFY(!db_->inTransaction());
}

// ---------------------------------------------------------------- recordsets

void TstDb::recordsetWriting() {
    db_->exec("INSERT INTO Tip (ID, Nume, Nota) VALUES (1, 'Ana', 'a'), (2, 'Ion', 'b')");
    Recordset rs = db_->openTable("Tip", "ID > ?", {0}, "ID");
    QVERIFY(!rs.bof() && !rs.eof());
    QCOMPARE(rs.text("Nume"), QString("Ana"));
    QCOMPARE(rs.fieldCount(), 10);  // the row id stays hidden
    QVERIFY(!rs.hasField("__rowid__"));

    // A new row goes to the end; the current row stays.
    rs.AddNew();
    rs.setValue("ID", 3);
    rs.setValue("Nume", "Dan");
    QCOMPARE(rs.text("Nume"), QString("Dan"));  // pending values read back before Update
    rs.Update();
    // After Update the set is still on the row that was current before AddNew, position 0. The new
    // row is reached through MoveToLastModified.
    QCOMPARE(rs.AbsolutePosition(), 0);
    QCOMPARE(rs.text("Nume"), QString("Ana"));
    QCOMPARE(rs.RecordCount(), 3);
    rs.MoveToLastModified();
    QCOMPARE(rs.integer("ID"), qint64(3));
    // Columns not set during AddNew come back NULL.
    QVERIFY(rs.isNull("Nota"));

    // Edit writes only the changed column: another writer's change to Nota survives and is read back.
    rs.MoveFirst();
    rs.Edit();
    // Another write changes Nota between Edit and Update. Update writes only Nume, so Nota keeps
    // altul, and the set shows the row as it stands after the write.
    db_->exec("UPDATE Tip SET Nota = 'altul' WHERE ID = 1");
    rs.setValue("Nume", "Anca");
    rs.Update();
    QCOMPARE(rs.text("Nume"), QString("Anca"));
    QCOMPARE(rs.text("Nota"), QString("altul"));
    QCOMPARE(db_->scalar("SELECT Nume || Nota FROM Tip WHERE ID = 1").toString(), QString("Ancaaltul"));

    // Delete: the row stays current but unreadable; moves skip it.
    rs.MoveNext();
    // Delete removes the row from the table at once and lowers RecordCount, while the position
    // stays on the deleted row until the next move.
    rs.Delete();
    QCOMPARE(errorOf([&] { rs.value("Nume"); }), int(ErrRecordDeleted));
    QCOMPARE(rs.RecordCount(), 2);
    // Moves step over the deleted row: from ID 1, the next row is ID 3.
    rs.MovePrevious();
    QCOMPARE(rs.integer("ID"), qint64(1));
    rs.MoveNext();
    QCOMPARE(rs.integer("ID"), qint64(3));
    rs.MoveNext();
    QVERIFY(rs.eof());
    QCOMPARE(count("Tip WHERE ID = 2"), 0);

    // A row deleted by someone else cannot be updated.
    rs.MoveFirst();
    rs.Edit();
    // The row vanishes between Edit and Update, and Update reports it as deleted.
    db_->exec("DELETE FROM Tip WHERE ID = 1");
    rs.setValue("Nume", "X");
    QCOMPARE(errorOf([&] { rs.Update(); }), int(ErrRecordDeleted));

    // An empty set: both ends at once; a row added to it is not current.
    Recordset empty = db_->openTable("Tip", "ID > 100");
    QVERIFY(empty.eof() && empty.bof());
    empty.AddNew();
    empty.setValue("ID", 101);
    empty.Update();
    // A row added to an empty set leaves the set at eof. Only MoveToLastModified makes that row
    // current.
    QVERIFY(empty.eof());
    empty.MoveToLastModified();
    QCOMPARE(empty.integer("ID"), qint64(101));
}

void TstDb::errorNumbers_data() {
    QTest::addColumn<DbAction>("action");
    QTest::addColumn<int>("error");
    QTest::newRow("read on an empty set") << DbAction([](Database& d) { d.openTable("Tip").value("ID"); })
                                          << int(ErrNoCurrentRecord);
    QTest::newRow("move past the end") << DbAction([](Database& d) {
        Recordset rs = d.openTable("Tip");
        rs.MoveNext();
    }) << int(ErrNoCurrentRecord);
    QTest::newRow("unknown field") << DbAction([](Database& d) {
        d.exec("INSERT INTO Tip (ID) VALUES (1)");
        d.openTable("Tip").value("Nimic");
    }) << int(ErrNotInCollection);
    // columns, nextKey and openTable all answer ErrNotInCollection for a name they cannot find.
    QTest::newRow("columns of a missing table") << DbAction([](Database& d) { d.columns("Nimic"); })
                                                << int(ErrNotInCollection);
    QTest::newRow("next key of a missing column") << DbAction([](Database& d) { d.nextKey("KS", "Nimic"); })
                                                  << int(ErrNotInCollection);
    // A name that is no identifier gives ErrNotInCollection. A well-formed name of a missing table
    // gives ErrSyntax, in openTable as in query.
    QTest::newRow("table name that is no identifier") << DbAction([](Database& d) { d.openTable("Tip; DROP TABLE Tip"); })
                                                      << int(ErrNotInCollection);
    QTest::newRow("deleted row") << DbAction([](Database& d) {
        d.exec("INSERT INTO Tip (ID) VALUES (1)");
        Recordset rs = d.openTable("Tip");
        rs.Delete();
        rs.Edit();
    }) << int(ErrRecordDeleted);
    QTest::newRow("missing table") << DbAction([](Database& d) { d.query("SELECT * FROM Nimic"); }) << int(ErrSyntax);
    QTest::newRow("missing table to open") << DbAction([](Database& d) { d.openTable("Nimic"); }) << int(ErrSyntax);
    QTest::newRow("syntax error") << DbAction([](Database& d) { d.exec("SELEKT 1"); }) << int(ErrSyntax);
    // setValue needs AddNew or Edit first.
    QTest::newRow("set without AddNew") << DbAction([](Database& d) { d.openTable("Tip").setValue("ID", 1); })
                                        << int(ErrUpdateWithoutEdit);
    // A set from query is read-only.
    QTest::newRow("read-only set") << DbAction([](Database& d) { d.query("SELECT * FROM Tip").AddNew(); })
                                   << int(ErrReadOnly);
}

void TstDb::errorNumbers() {
    QFETCH(DbAction, action);
    QFETCH(int, error);
    QCOMPARE(errorOf([&] { action(*db_); }), error);
}

// ---------------------------------------------------------------- files

void TstDb::openRefusals_data() {
    QTest::addColumn<QByteArray>("content");  // empty name: no file at all
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("error");
    // The explicit length of 20 keeps the embedded NUL bytes, where the char-pointer constructor
    // alone would stop at the first one. The 4096 bytes that follow make the file more than a
    // header.
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet += QByteArray(4096, '\x5a');
    // A file with this header and an empty file are refused with ErrCannotOpen, and a missing file
    // with ErrFileNotFound.
    QTest::newRow("old Access file") << jet << true << int(ErrCannotOpen);
    QTest::newRow("empty file") << QByteArray() << true << int(ErrCannotOpen);
    QTest::newRow("missing file") << QByteArray() << false << int(ErrFileNotFound);
}

void TstDb::openRefusals() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("Zarvel.mdb");
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString description;
    try {
        // open must throw. Reaching QFAIL means the file was accepted.
        Database::open(path);
        QFAIL("opened");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), error);
        description = e.description();
    }
    // The description names the path in every case.
    QVERIFY2(description.contains(path), qPrintable(description));
    if (exists) {
        // A refused file stays byte for byte as written, and the folder holds no other file
        // afterwards. A missing file is not created.
        QCOMPARE(readFile(path), content);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Zarvel.mdb"});
    } else {
        QVERIFY(!QFile::exists(path));
    }
}

void TstDb::addFieldKeepsWidthChecks() {
    QVERIFY(!db_->fieldExists("Fara", "Adresa"));
    // fieldExists gives false for a missing table rather than throwing.
    QVERIFY(!db_->fieldExists("Nimic", "Adresa"));
    QCOMPARE(db_->columns("Fara").size(), 2);  // cached before the column is added
    // columns() must show four entries afterwards, so addField has to update the list columns()
    // keeps.
    db_->addField("Fara", "Adresa", ColType::Text, 10, true);
    db_->addField("Fara", "Cod", ColType::Byte, 0, false);
    // Both the table and the field name are matched without regard to case.
    QVERIFY(db_->fieldExists("fara", "ADRESA"));
    const QVector<ColumnInfo> cols = db_->columns("Fara");
    QCOMPARE(cols.size(), 4);
    QCOMPARE(int(cols[2].type), int(ColType::Text));
    // The added Text column keeps its declared length of 10.
    QCOMPARE(cols[2].textLength, 10);
    QCOMPARE(int(cols[3].type), int(ColType::Byte));

    db_->exec("INSERT INTO Fara (Adresa, Cod) VALUES (?, ?)", {QString("Str. Mare"), 7});
    // The added text column compares without case, like the schema's NOCASE columns.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Fara WHERE Adresa = 'STR. MARE'").toLongLong(), 1);
    // The added columns carry width checks on the SQL path too: 11 characters and 256 are refused.
    QCOMPARE(errorOf([&] { db_->exec("UPDATE Fara SET Adresa = ?", {QString(11, 'x')}); }), int(ErrFieldTooSmall));
    QCOMPARE(errorOf([&] { db_->exec("UPDATE Fara SET Cod = ?", {256}); }), int(ErrOverflow));
}

ZV_TEST_MAIN(TstDb)
#include "tst_db.moc"

void TstDb::textComparesWithoutCaseForEveryLetter_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("equal");
    QTest::newRow("ascii") << "Scoala" << "SCOALA" << true;
    QTest::newRow("romanian capitals") << QString::fromUtf8("Ștefan") << QString::fromUtf8("ștefan") << true;
    QTest::newRow("a breve") << QString::fromUtf8("Mănăs") << QString::fromUtf8("MĂNĂS") << true;
    // Case folding keeps diacritics: ă and a stay different.
    QTest::newRow("accent is no case") << QString::fromUtf8("Mănăs") << "Manas" << false;
    QTest::newRow("longer") << "Ana" << "Anal" << false;
}

void TstDb::textComparesWithoutCaseForEveryLetter() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, equal);
    db_->exec("INSERT INTO Tip (ID, Nota) VALUES (1, ?)", {stored});
    // The second query forces the index, so the index must compare text the same way the table
    // scan does.
    db_->exec("CREATE INDEX IF NOT EXISTS ix_Nota ON Tip (Nota)");
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip WHERE Nota = ?", {typed}).toLongLong(), qint64(equal ? 1 : 0));
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip INDEXED BY ix_Nota WHERE Nota = ?", {typed}).toLongLong(),
             qint64(equal ? 1 : 0));
}

void TstDb::requeryDropsRowsOfARolledBackSave() {
    db_->exec("INSERT INTO KL (Cheie) VALUES (1)");
    Recordset rs = db_->openTable("KL");
    QVERIFY(errorOf([&] {
                Transaction t(*db_);
                // AddNew and Update insert Cheie 2. Edit then works on the current row, which is
                // still the first one after AddNew, and sets it to 3.
                rs.AddNew();
                rs.setValue("Cheie", 2);
                rs.Update();
                rs.Edit();
                rs.setValue("Cheie", 3);
                rs.Update();
                db_->exec("INSERT INTO KB (Cheie) VALUES (?)", {999});  // fails: the save is rolled back
                t.commit();
            }) == ErrOverflow);
    QCOMPARE(rs.RecordCount(), 2);  // the set still shows what the database refused
    // Requery reads the table again and shows only what the rollback left: one row with Cheie 1,
    // so the edit was undone too.
    rs.Requery();
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.integer("Cheie"), qint64(1));
    QCOMPARE(count("KL"), 1);
}

void TstDb::writeThatCannotCommitIsReported() {
    // Another workstation reads the file and keeps its lock past our wait.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(tmp_.filePath("t.db").toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN followed by a read keeps the other connection's read lock open until its COMMIT, so
    // this connection's write cannot commit.
    QCOMPARE(sqlite3_exec(other, "BEGIN; SELECT COUNT(*) FROM KL;", nullptr, nullptr, nullptr), SQLITE_OK);
    // A busy timeout of 50 ms on this connection makes the write stop waiting and fail with
    // ErrLocked.
    sqlite3_busy_timeout(db_->handle(), 50);

    Recordset rs = db_->openTable("KL");
    rs.AddNew();
    rs.setValue("Cheie", 7);
    QCOMPARE(errorOf([&] { rs.Update(); }), int(ErrLocked));

    // After the other connection lets go, the table is still empty, so the refused Update left no
    // row.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(count("KL"), 0);
}
