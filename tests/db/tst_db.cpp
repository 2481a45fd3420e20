/*
 * Tests the database layer against a scratch SQLite file. init() re-creates that file from kSchema
 * before each test, and cleanup() closes it, so every test starts with empty tables. The tests
 * cover values written through recordsets and through SQL, date and currency reading, width
 * refusals, nextKey, the LIKE patterns, transactions and savepoints, conflict checks on recordset
 * edits, error numbers, refused opens, case-blind collation and damaged files. Some tests open a
 * second connection on the same file, or work on a copy of ZV_SHIPPED_DB. errorOf turns a thrown
 * DbError into its number, so tests compare plain ints, with 0 meaning no error.
 */
#include "fixtures/PermissionBits.h"
#include "fixtures/TestEnv.h"
#include "fixtures/TestMain.h"
#include "db/Db.h"
#include "db/Seams.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <QTest>

#include <algorithm>
#include <functional>

#include <unistd.h>

using namespace db;

using DbAction = std::function<void(Database&)>;
// Registers DbAction with Qt's type system so errorNumbers_data can store one action per row in a
// QTest data column.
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

// Gives an empty array both for a file that cannot be opened and for an empty file. The tests use
// it only to compare a file's bytes before and after an open that is refused.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only DbError is caught; any other exception goes on to QTest and fails the test. A normal return
// gives 0, so a row that expects success compares against 0.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

// QTest runs the private slots in the order they are declared, and each name_data slot feeds rows
// to the slot of the same name that follows it.
class TestDb : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    // The connection most tests use. cleanup() releases it so the file is closed before the next
    // init() removes it.
    std::unique_ptr<Database> db_;

    // The argument is pasted straight into the SQL, so callers can add a WHERE clause to it, as in
    // count("Tip WHERE ID = 2").
    int count(const QString& table) { return int(db_->scalar("SELECT COUNT(*) FROM " + table).toLongLong()); }
    // quote() returns the stored value as an SQL literal. The test therefore sees the storage
    // class as well as the value: 3.0 against 3, text in quotes, NULL bare.
    QString onDisk(const QString& column, qint64 id) {
        return db_->scalar("SELECT quote(" + column + ") FROM Tip WHERE ID = ?", {id}).toString();
    }

private slots:
    // tmp_ lives as long as the test object, so the previous test's file is removed first and the
    // next file starts empty.
    void init() {
        QVERIFY(tmp_.isValid());
        QFile::remove(tmp_.filePath("t.db"));
        db_ = Database::create(tmp_.filePath("t.db"));
        db_->execScript(kSchema);
    }
    void cleanup() { db_.reset(); }

    void roundTrip_data();
    void roundTrip();
    void readingAccessors();
    void datesInEveryShape_data();
    void datesInEveryShape();
    void currencyRounding_data();
    void currencyRounding();
    void widthRefusals_data();
    void widthRefusals();
    void nextKey_data();
    void nextKey();
    void nextKeyOutsideATransactionHoldsTheLock();
    void nextKeyTwoConnections();
    void jetLike_data();
    void jetLike();
    void failedTransactionLeavesNothing();
    void injectedFailureAtEachWrite();
    void nestedSavepoints();
    void recordsetWriting();
    void errorNumbers_data();
    void errorNumbers();
    void openRefusals_data();
    void openRefusals();
    void addFieldKeepsWidthChecks();
    void textComparesWithoutCaseForEveryLetter_data();
    void textComparesWithoutCaseForEveryLetter();
    void caseBlindOrderAndGroups();
    void stockToolsAcceptTheFile();
    void requeryDropsRowsOfARolledBackSave();
    void writeThatCannotCommitIsReported();
    void editOfARowChangedByAnotherUser_data();
    void editOfARowChangedByAnotherUser();
    void successiveEditsThroughOneSet();
    void openRefusesWhatCannotBeWritten_data();
    void openRefusesWhatCannotBeWritten();
    void damagedFileGivesErrors_data();
    void damagedFileGivesErrors();

private:
    void fillEveryTable(const QString& path);
};

// ---------------------------------------------------------------- values

void TestDb::roundTrip_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("disk");
    // The bool says whether the value is also written through a bound INSERT, row 2, besides the
    // recordset's row 1.
    QTest::addColumn<bool>("viaSqlToo");  // false: only the recordset converts the value to the column's kind

    // Raw amounts are ten-thousandths: the raw value 123456 is written on disk as 12.3456.
    const auto cur = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    QTest::newRow("byte") << "Octet" << QVariant(255) << QVariant(qint64(255)) << "255" << true;
    QTest::newRow("16-bit") << "Scurt" << QVariant(-32768) << QVariant(qint64(-32768)) << "-32768" << true;
    QTest::newRow("32-bit") << "Lung" << QVariant(qint64(2147483647)) << QVariant(qint64(2147483647)) << "2147483647" << true;
    QTest::newRow("double whole") << "Dubla" << QVariant(3.0) << QVariant(3.0) << "3.0" << true;
    QTest::newRow("currency") << "Suma" << cur(123456) << cur(123456) << "12.3456" << true;
    // 0.00015 is 1.5 ten-thousandths. Half-even rounding gives raw 2, that is 0.0002. Only the
    // recordset does this conversion, so the SQL path is skipped.
    QTest::newRow("currency from double") << "Suma" << QVariant(0.00015) << cur(2) << "0.0002" << false;
    // Half-even rounding again: 2.5 written to a byte column is stored as 2.
    QTest::newRow("byte from double") << "Octet" << QVariant(2.5) << QVariant(qint64(2)) << "2" << false;
    // A yes is stored as -1 and a no as 0, and each reads back as a bool.
    QTest::newRow("yes") << "Da" << QVariant(true) << QVariant(true) << "-1" << true;
    QTest::newRow("no") << "Da" << QVariant(false) << QVariant(false) << "0" << true;
    QTest::newRow("date") << "Data" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29)) << "'2024-02-29'" << true;
    // The zero date is stored as the text 1899-12-30 and reads back as that QDate.
    QTest::newRow("zero date") << "Data" << QVariant(zeroDate()) << QVariant(QDate(1899, 12, 30)) << "'1899-12-30'" << true;
    QTest::newRow("null date") << "Data" << QVariant() << QVariant() << "NULL" << true;
    // An invalid QDate is not stored as text: it becomes NULL and reads back as a null QVariant.
    QTest::newRow("invalid date is null") << "Data" << QVariant(QDate()) << QVariant() << "NULL" << true;
    const QDateTime dt(QDate(2024, 2, 29), QTime(13, 45, 10));
    QTest::newRow("date and time") << "Data" << QVariant(dt) << QVariant(dt) << "'2024-02-29 13:45:10'" << true;
    QTest::newRow("text") << "Nume" << QVariant(QString("Șerbă")) << QVariant(QString("Șerbă")) << "'Șerbă'" << true;
    // An empty string stays '' on disk and is not turned into NULL.
    QTest::newRow("empty text is not null") << "Nota" << QVariant(QString("")) << QVariant(QString("")) << "''" << true;
}

// Each value is checked three ways: its literal on disk, its value through a recordset and its
// value through a query. The type ids are compared before the values, so an int where a qint64 is
// expected fails even when the two are equal.
void TestDb::roundTrip() {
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
    if (viaSqlToo) db_->exec("INSERT INTO Tip (ID, " + column + ") VALUES (2, ?)", {input});

    for (qint64 id : {1, 2}) {
        // Row 2 exists only when the bound INSERT ran, so the loop stops after row 1 otherwise.
        if (id == 2 && !viaSqlToo) break;
        QCOMPARE(onDisk(column, id), disk);
        Recordset back = db_->openTable("Tip", "ID = ?", {id});
        QCOMPARE(back.RecordCount(), 1);
        const QVariant got = back.value(column);
        QCOMPARE(got.typeId(), expected.typeId());
        QCOMPARE(got, expected);
        // An expression of the column keeps its declared kind.
        QCOMPARE(db_->query("SELECT " + column + " AS X FROM Tip WHERE ID = ?", {id}).value("x"), expected);
    }
}

void TestDb::datesInEveryShape_data() {
    QTest::addColumn<QString>("stored");   // SQL literal in the date column
    QTest::addColumn<QVariant>("value");   // what the set reads
    QTest::addColumn<QDate>("date");       // what date() gives
    const QDate d(2014, 9, 8);
    const QDateTime t(d, QTime(13, 45, 10));
    QTest::newRow("ISO") << "'2014-09-08'" << QVariant(d) << d;
    QTest::newRow("ISO with its time") << "'2014-09-08 13:45:10'" << QVariant(t) << d;
    QTest::newRow("ISO with a midnight time") << "'2014-09-08 00:00:00'" << QVariant(QDateTime(d, QTime(0, 0))) << d;
    QTest::newRow("ISO with T and minutes only") << "'2014-09-08T13:45'" << QVariant(QDateTime(d, QTime(13, 45))) << d;
    QTest::newRow("dd.mm.yyyy") << "'08.09.2014'" << QVariant(d) << d;
    QTest::newRow("d.m.yyyy with its time") << "'8.9.2014 13:45:10'" << QVariant(t) << d;
    // Day numbers count from the zero date, 1899-12-30: 41890 days after it is 2014-09-08.
    QTest::newRow("day number") << "41890" << QVariant(d) << d;
    QTest::newRow("day number as text") << "CAST('41890' AS TEXT)" << QVariant(d) << d;
    // The fraction is part of a day: .5 adds twelve hours, which gives 12:00.
    QTest::newRow("day number with a time") << "41890.5" << QVariant(QDateTime(d, QTime(12, 0))) << d;
    QTest::newRow("day 0") << "0" << QVariant(zeroDate()) << zeroDate();
    QTest::newRow("blanks around a date") << "'  2014-09-08 '" << QVariant(d) << d;
    // ISO parts apart by any punctuation, and whatever follows them, were read so before.
    QTest::newRow("ISO apart by slashes") << "'2014/09/08'" << QVariant(d) << d;
    QTest::newRow("ISO apart by points") << "'2014.09.08'" << QVariant(d) << d;
    QTest::newRow("ISO apart by other punctuation") << "'2014_09,08'" << QVariant(d) << d;
    QTest::newRow("ISO apart by slashes with its time") << "'2014/09/08 13:45:10'" << QVariant(t) << d;
    // A time that is not a time of day is dropped, so the value reads as a bare QDate.
    QTest::newRow("ISO with a time past the day") << "'2014-09-08 24:00:00'" << QVariant(d) << d;
    // Anything after the ISO date is ignored, so a trailing 1 still gives 2014-09-08.
    QTest::newRow("ISO with more after it") << "'2014-09-081'" << QVariant(d) << d;
    QTest::newRow("a year before Christ with its time")
        << "'-2014-09-08 13:45:10'" << QVariant(QDateTime(QDate(-2014, 9, 8), QTime(13, 45, 10))) << QDate(-2014, 9, 8);
    // A day that does not exist stays the stored text, and date() gives an invalid QDate.
    QTest::newRow("no such day") << "'31.02.2014'" << QVariant(QString("31.02.2014")) << QDate();
    QTest::newRow("no date at all") << "'ieri'" << QVariant(QString("ieri")) << QDate();
    // A plus sign is not accepted as a separator between the ISO parts, unlike the punctuation in
    // the rows above.
    QTest::newRow("ISO apart by a sign") << "'2014+09+08'" << QVariant(QString("2014+09+08")) << QDate();
    // With slashes, the month and day need two digits each; otherwise the text stays as it is.
    QTest::newRow("ISO of one-digit parts by slashes") << "'2014/9/8'" << QVariant(QString("2014/9/8")) << QDate();
    QTest::newRow("empty") << "''" << QVariant(QString("")) << QDate();
    QTest::newRow("blank") << "' '" << QVariant(QString(" ")) << QDate();
    QTest::newRow("null") << "NULL" << QVariant() << QDate();
}

// A date is read in every shape a converted file may hold it; a value that is no date stays
// as stored, and gives no date. A blank text is no date, as Null is, not one that cannot be
// read. Statements read the column the same way (readdate).
void TestDb::datesInEveryShape() {
    QFETCH(QString, stored);
    QFETCH(QVariant, value);
    QFETCH(QDate, date);
    // The literal is pasted unbound, so each row controls the storage class: integer, real or
    // text.
    db_->exec("INSERT INTO Tip (ID, Data) VALUES (1, " + stored + ")");
    const Recordset rs = db_->openTable("Tip");
    QCOMPARE(rs.value("Data"), value);
    QCOMPARE(rs.date("Data"), date);
    // An expression of the column is read the same way.
    QCOMPARE(db_->query("SELECT Data || '' AS X FROM Tip").date("X"), date);
    bool readable = false;
    QCOMPARE(readDate(rs.value("Data"), &readable).isValid(), date.isValid());
    // readable is false only for text that is no date, such as 'ieri'. A valid date, a null and a
    // blank all count as readable.
    QCOMPARE(readable, date.isValid() || value.isNull() || value.toString().trimmed().isEmpty());
    // What SQL compares: the date as read, in the shape the program stores it; Null for none.
    QCOMPARE(db_->scalar("SELECT readdate(Data) FROM Tip"), Database::toStorage(readDate(rs.value("Data"))));
}

void TestDb::readingAccessors() {
    db_->exec("INSERT INTO Tip (ID, Dubla, Suma, Lung, Nume, Data) VALUES (1, 12.5, 12.5, 7, 'Ana', '2024-01-05 08:30:00')");
    db_->exec("INSERT INTO Tip (ID, Dubla, Suma) VALUES (2, 3.0, 0.1)");
    // The arguments are an empty filter, no bound values and the order column ID, so row 1 comes
    // first.
    Recordset rs = db_->openTable("Tip", {}, {}, "ID");
    QCOMPARE(rs.text("Dubla"), QString("12.5"));
    // 12.5 in a currency column reads back as the shortest text, not with four decimals.
    QCOMPARE(rs.text("Suma"), QString("12.5"));
    QCOMPARE(rs.text("Lung"), QString("7"));
    QCOMPARE(rs.number("Suma"), 12.5);
    QCOMPARE(rs.number("Lung"), 7.0);
    QCOMPARE(rs.date("Data"), QDate(2024, 1, 5));
    QCOMPARE(rs.text("Nota"), QString());
    QVERIFY(rs.isNull("Nota"));
    // The number accessors give 0 for a null instead of failing.
    QCOMPARE(rs.integer("Nota"), qint64(0));
    rs.MoveNext();
    QCOMPARE(rs.text("Dubla"), QString("3"));
    // Row 2's Suma is 0.1, which is raw 1000 ten-thousandths.
    QCOMPARE(rs.currency("Suma"), Currency::fromRaw(1000));
    // A null yes/no column reads as false.
    QVERIFY(!rs.yes("Da"));
    // Text compares without regard to case, as the older engine did.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip WHERE Nume = ?", {QString("ANA")}).toLongLong(), 1);
    // A Currency value bound as a parameter compares equal to the integer key 2.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip WHERE ID = ?", {QVariant::fromValue(Currency::fromInt(2))}).toLongLong(), 1);
}

void TestDb::currencyRounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    // 0.00005 is exactly half of one ten-thousandth, so it rounds to the even 0.
    QTest::newRow("half down to even") << 0.00005 << qint64(0) << "0";
    QTest::newRow("half up to even") << 0.00015 << qint64(2) << "0.0002";
    // 2.5 ten-thousandths rounds down to the even 2, not up to 3.
    QTest::newRow("half at 0.00025") << 0.00025 << qint64(2) << "0.0002";
    // 10000.51 ten-thousandths is above the half, so it rounds up to 10001.
    QTest::newRow("above half") << 1.000051 << qint64(10001) << "1.0001";
    QTest::newRow("negative half") << -0.00015 << qint64(-2) << "-0.0002";
    QTest::newRow("plain") << 12.5 << qint64(125000) << "12.5";
    QTest::newRow("whole") << 3.0 << qint64(30000) << "3";
    QTest::newRow("negative fraction") << -0.25 << qint64(-2500) << "-0.25";
    // In double arithmetic 0.1 + 0.2 is slightly above 0.3, but it still gives raw 3000 and the
    // text "0.3".
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << qint64(3000) << "0.3";
    // Times 10000 this is 1234567899876.5, and half-even keeps the even 6, so the text loses its
    // last digit: 123456789.9876.
    QTest::newRow("large") << 123456789.98765 << qint64(1234567899876) << "123456789.9876";
}

// The roundHalfEven checks below do not depend on the row's data; they run again for every row.
void TestDb::currencyRounding() {
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    const Currency c = Currency::fromDouble(value);
    QCOMPARE(c.raw(), raw);
    QCOMPARE(c.toString(), text);

    // Whole-number rounding shares the half rule.
    QCOMPARE(roundHalfEven(2.5), 2.0);
    QCOMPARE(roundHalfEven(3.5), 4.0);
    QCOMPARE(roundHalfEven(-2.5), -2.0);
    QCOMPARE(roundHalfEven(2.4999), 2.0);
    QCOMPARE(roundHalfEven(-3.6), -4.0);
}

// ---------------------------------------------------------------- widths

void TestDb::widthRefusals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("error");

    const QVariant tooLong = QString("abcdef");
    // Five letters that take ten bytes in UTF-8 must fit a five-character column, so the limit
    // counts characters and not bytes.
    const QVariant fits = QString("ăîșțâ");  // five characters, ten bytes
    // Each case runs twice, once through a recordset edit and once through an SQL UPDATE, and both
    // must give the same error number.
    for (const char* path : {"recordset", "sql"}) {
        const QString p = QString::fromLatin1(path);
        QTest::addRow("%s byte 256", path) << p << "Tip" << "Octet" << QVariant(256) << int(ErrOverflow);
        QTest::addRow("%s byte -1", path) << p << "Tip" << "Octet" << QVariant(-1) << int(ErrOverflow);
        QTest::addRow("%s byte 255", path) << p << "Tip" << "Octet" << QVariant(255) << 0;
        QTest::addRow("%s 16-bit 32768", path) << p << "Tip" << "Scurt" << QVariant(32768) << int(ErrOverflow);
        QTest::addRow("%s 16-bit -32768", path) << p << "Tip" << "Scurt" << QVariant(-32768) << 0;
        // 2^31 is one above the top of a 32-bit column.
        QTest::addRow("%s 32-bit 2^31", path) << p << "Tip" << "Lung" << QVariant(qint64(2147483648LL)) << int(ErrOverflow);
        QTest::addRow("%s text too long", path) << p << "Tip" << "Nume" << tooLong << int(ErrFieldTooSmall);
        QTest::addRow("%s text of five characters", path) << p << "Tip" << "Nume" << fits << 0;
    }
    // The recordset checks the width itself, also where the table has no check.
    QTest::newRow("no check byte 256") << "recordset" << "Fara" << "Octet" << QVariant(256) << int(ErrOverflow);
    // 255.5 rounds half-even to 256, which does not fit a byte, so the recordset refuses it.
    QTest::newRow("no check double 255.5") << "recordset" << "Fara" << "Octet" << QVariant(255.5) << int(ErrOverflow);
    QTest::newRow("no check text too long") << "recordset" << "Fara" << "Nume" << tooLong << int(ErrFieldTooSmall);
}

void TestDb::widthRefusals() {
    QFETCH(QString, path);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(int, error);

    // A NULL row is inserted first, so the recordset has a current row to Edit and the UPDATE has
    // a row to change.
    db_->exec("INSERT INTO " + table + " (" + column + ") VALUES (NULL)");
    QString source;
    // The inner catch only records the error's source and rethrows, so errorOf still returns the
    // number.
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
        // After a refusal the column is still NULL, which scalar returns as an invalid QVariant.
        QVERIFY(!stored.isValid());
        // The error's source must name the column that was refused.
        QVERIFY2(source.contains(column), qPrintable(source));
    } else {
        // The values are compared as text, so 255 stored as a qint64 matches the int 255 that was
        // written.
        QCOMPARE(stored.toString(), value.toString());
    }
}

void TestDb::nextKey_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("fresh");       // the file as made now; else as the previous version left it
    QTest::addColumn<QVariant>("before");  // a row of this key, and one of 1, written as that version does
    QTest::addColumn<int>("given");        // keys then given by nextKey to rows, committed
    QTest::addColumn<QVariant>("kept");    // then the rows above it deleted
    QTest::addColumn<QVariant>("after");   // then a row of this key written as that version does
    QTest::addColumn<bool>("rolledBack");  // then a key given to a row in a transaction rolled back
    QTest::addColumn<qint64>("expected");  // -1: overflow
    const QVariant none;
    // Every row gives before, given, kept, after, rolledBack and expected, in the order of the
    // columns declared above.
    QTest::newRow("empty table") << "KS" << false << none << 0 << none << none << false << qint64(1);
    QTest::newRow("16-bit below the top") << "KS" << false << QVariant(32766) << 0 << none << none << false << qint64(32767);
    // 32767 is the top of a SMALLINT, so there is no next key.
    QTest::newRow("16-bit at the top") << "KS" << false << QVariant(32767) << 0 << none << none << false << qint64(-1);
    QTest::newRow("byte below the top") << "KB" << false << QVariant(254) << 0 << none << none << false << qint64(255);
    QTest::newRow("byte at the top") << "KB" << false << QVariant(255) << 0 << none << none << false << qint64(-1);
    // KL is 32-bit, so 32768, past the 16-bit top, is still a valid key.
    QTest::newRow("32-bit beyond 16 bits") << "KL" << false << QVariant(32767) << 0 << none << none << false << qint64(32768);
    QTest::newRow("32-bit at the top") << "KL" << false << QVariant(2147483647) << 0 << none << none << false << qint64(-1);
    // A key freed by a delete is never given again.
    QTest::newRow("fresh file: empty table") << "KS" << true << none << 0 << none << none << false << qint64(1);
    // Keys 1 to 3 are given and the row with 3 is deleted. The next key is 4: 3 is not given
    // again.
    QTest::newRow("fresh file: top row deleted") << "KL" << true << none << 3 << QVariant(2) << none << false << qint64(4);
    QTest::newRow("previous version's file: top row deleted")
        << "KL" << false << none << 3 << QVariant(2) << none << false << qint64(4);
    // With every row gone, the keys given before still count, so the next key is 4 and not 1.
    QTest::newRow("every row deleted") << "KS" << true << none << 3 << QVariant(0) << none << false << qint64(4);
    QTest::newRow("previous version's key above the ones given")
        << "KL" << true << none << 3 << QVariant(2) << QVariant(9) << false << qint64(10);
    QTest::newRow("byte: the top key given, every row deleted")
        << "KB" << true << QVariant(254) << 1 << QVariant(0) << none << false << qint64(-1);
    QTest::newRow("16-bit: the top key given, every row deleted")
        << "KS" << false << QVariant(32766) << 1 << QVariant(0) << none << false << qint64(-1);
    // A key given to a row that was rolled back was given to no row: it is given again.
    QTest::newRow("rolled back") << "KL" << true << none << 2 << none << none << true << qint64(3);
    QTest::newRow("rolled back after the top row was deleted")
        << "KL" << true << none << 3 << QVariant(2) << none << true << qint64(4);
    QTest::newRow("rolled back in a previous version's file") << "KL" << false << none << 0 << none << none << true
                                                               << qint64(1);
}

void TestDb::nextKey() {
    QFETCH(QString, table);
    QFETCH(bool, fresh);
    QFETCH(QVariant, before);
    QFETCH(int, given);
    QFETCH(QVariant, kept);
    QFETCH(QVariant, after);
    QFETCH(bool, rolledBack);
    QFETCH(qint64, expected);
    // For a fresh file the shipped database is copied, and the schema is added on top of its own
    // tables.
    if (fresh) {
        // A new file is a copy of the shipped one.
        db_.reset();
        QFile::remove(tmp_.filePath("t.db"));
        QVERIFY(QFile::copy(ZV_SHIPPED_DB, tmp_.filePath("t.db")));
        // The copy is made readable and writable by its owner, whatever bits the shipped file
        // carries.
        QFile::setPermissions(tmp_.filePath("t.db"), QFile::ReadOwner | QFile::WriteOwner);
        db_ = Database::open(tmp_.filePath("t.db"));
        db_->execScript(kSchema);
    }
    const QString insert = "INSERT INTO " + table + " (Cheie) VALUES (?)";
    // A plain INSERT of before and of 1 does not go through nextKey, so nextKey must also look at
    // what the table holds.
    if (before.isValid()) db_->exec("INSERT INTO " + table + " (Cheie) VALUES (?), (1)", {before});
    {
        Transaction t(*db_);
        // Each given key is written at once, and all of them are committed together.
        for (int i = 0; i < given; ++i) db_->exec(insert, {db_->nextKey(table, "Cheie")});
        t.commit();
    }
    if (kept.isValid()) db_->exec("DELETE FROM " + table + " WHERE Cheie > ?", {kept});
    if (after.isValid()) db_->exec(insert, {after});
    // t is never committed, so leaving the block rolls the insert back. The key given inside must
    // already be the expected one, and the check below expects it again.
    if (rolledBack) {
        Transaction t(*db_);
        const qint64 key = db_->nextKey(table, "Cheie");
        db_->exec(insert, {key});
        QCOMPARE(key, expected);
    }
    if (expected < 0) {
        // The column is named in lower case here, so nextKey must find it regardless of case.
        QCOMPARE(errorOf([&] { db_->nextKey(table, "cheie"); }), int(ErrOverflow));
    } else {
        QCOMPARE(db_->nextKey(table, "cheie"), expected);
    }
    // Checks that the key bookkeeping leaves the file sound.
    QCOMPARE(db_->scalar("PRAGMA integrity_check").toString(), QString("ok"));
}

// Called outside a transaction, nextKey takes the write lock itself: another workstation that
// asks for a key between its read and its write is kept out, never given the same key.
void TestDb::nextKeyOutsideATransactionHoldsTheLock() {
    auto other = Database::open(tmp_.filePath("t.db"));
    bool asked = false;
    int theirs = -1;
    // The hook sees every statement db_ runs. The first write to KeysGiven comes between nextKey's
    // read and its write, and the other connection asks for a key at that moment.
    const auto between = db::testing::onStatement([&](const QString& sql) {
        if (asked || !sql.startsWith("INSERT INTO KeysGiven")) return;
        asked = true;
        // NoLockWait makes the other connection fail at once instead of waiting on the lock that
        // db_ holds.
        NoLockWait noWait(*other);
        theirs = errorOf([&] { other->nextKey("KL", "Cheie"); });
    });
    QCOMPARE(db_->nextKey("KL", "Cheie"), qint64(1));
    // The other connection must be refused with ErrLocked rather than given the same key 1.
    QCOMPARE(theirs, int(ErrLocked));
}

// Two connections on one file, each giving two keys to rows in a transaction of its own, then
// deleting the top row: every key is new, whichever connection gave the ones before.
void TestDb::nextKeyTwoConnections() {
    auto other = Database::open(tmp_.filePath("t.db"));
    QList<qint64> keys;
    for (int i = 0; i < 6; ++i) {
        // Even turns use db_ and odd turns use other, so the connections alternate.
        Database& d = i % 2 ? *other : *db_;
        Transaction t(d);
        for (int k = 0; k < 2; ++k) {
            keys << d.nextKey("KL", "Cheie");
            d.exec("INSERT INTO KL (Cheie) VALUES (?)", {keys.last()});
        }
        t.commit();
        // The top row is deleted after each commit. The expected list shows that no key is given
        // twice, even by the other connection.
        d.exec("DELETE FROM KL WHERE Cheie = ?", {keys.last()});
    }
    QCOMPARE(keys, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// ---------------------------------------------------------------- LIKE

void TestDb::jetLike_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("expected");
    // LIKE yields the integers 1 and 0; a null value yields null, which the last row expects.
    const QVariant yes = qint64(1), no = qint64(0);
    const auto row = [&](const char* name, const QVariant& v, const QString& p, const QVariant& e) {
        QTest::newRow(name) << v << p << e;
    };
    row("star at end", QString("Popescu"), "pop*", yes);
    row("star at start", QString("Popescu"), "*ESCU", yes);
    row("star needs the tail", QString("Popescu"), "*esc", no);
    // The first * must not stop at the first X: it has to reach the second X so that c can end the
    // text.
    row("stars backtrack", QString("aXbXc"), "*X*c", yes);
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
    // [?] is a literal question mark, so "a[?]" matches only "a?" and not "ab".
    row("literal question mark", QString("ab"), "a[?]", no);
    // [#] is a literal hash and the # after it is any digit, so "#1" matches.
    row("literal hash", QString("#1"), "[#]#", yes);
    row("literal bracket", QString("[x"), "[[]x", yes);
    // The empty class matches nothing, so "a[]b" reads as "ab".
    row("empty class stands for nothing", QString("ab"), "a[]b", yes);
    // % is an ordinary character here and not a wildcard.
    row("percent is literal", QString("500"), "50%", no);
    row("percent matches itself", QString("50%"), "50%", yes);
    row("underscore is literal", QString("axb"), "a_b", no);
    row("underscore matches itself", QString("a_b"), "a_b", yes);
    row("diacritics ignore case", QString("ȘTEFĂNESCU"), "ștef*", yes);
    row("quote in value", QString("O'Brien"), "o'b*", yes);
    row("empty against star", QString(""), "*", yes);
    row("empty against question mark", QString(""), "?", no);
    // The double 12.0 is matched as the text "12", without a fraction.
    row("whole double as plain text", 12.0, "12", yes);
    row("null value", QVariant(), "*", QVariant());
}

void TestDb::jetLike() {
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QVariant, expected);
    QCOMPARE(db_->scalar("SELECT ? LIKE ?", {value, pattern}), expected);
    // NOT LIKE of a null is also null, so the complement is checked only for rows that give a
    // number.
    if (expected.isValid())
        QCOMPARE(db_->scalar("SELECT ? NOT LIKE ?", {value, pattern}).toLongLong(), 1 - expected.toLongLong());
}

// ---------------------------------------------------------------- transactions

void TestDb::failedTransactionLeavesNothing() {
    const int got = errorOf([&] {
        Transaction t(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (?)", {1});
        // 256 breaks KB's check, so an error is thrown before commit. The transaction is destroyed
        // uncommitted, and the first insert goes with it.
        db_->exec("INSERT INTO KB (Cheie) VALUES (?)", {256});
        t.commit();
    });
    QCOMPARE(got, int(ErrOverflow));
    QVERIFY(!db_->inTransaction());
    QCOMPARE(count("KB"), 0);
    // The connection is usable again and a committed transaction stays.
    {
        Transaction t(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (1)");
        t.commit();
    }
    QCOMPARE(count("KB"), 1);
}

void TestDb::nestedSavepoints() {
    {
        Transaction outer(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (1)");
        {
            // inner is destroyed without commit, so only the 2 is rolled back while outer stays
            // open.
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
    QCOMPARE(db_->query("SELECT group_concat(Cheie) AS K FROM (SELECT Cheie FROM KB ORDER BY Cheie)").text("K"),
             QString("1,3"));
    {
        Transaction outer(*db_);
        // inner commits, but outer does not. Leaving the block rolls back 4 too.
        Transaction inner(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (4)");
        inner.commit();
    }  // the outer rollback takes the committed savepoint with it
    // Two rows remain: 1 and 3 from the first block.
    QCOMPARE(count("KB"), 2);
    QVERIFY(!db_->inTransaction());
}

// ---------------------------------------------------------------- recordsets

void TestDb::recordsetWriting() {
    db_->exec("INSERT INTO Tip (ID, Nume, Nota) VALUES (1, 'Ana', 'a'), (2, 'Ion', 'b')");
    Recordset rs = db_->openTable("Tip", "ID > ?", {0}, "ID");
    QVERIFY(!rs.bof() && !rs.eof());
    QCOMPARE(rs.text("Nume"), QString("Ana"));
    // Tip declares ten columns, and the row id the set uses is not counted among them.
    QCOMPARE(rs.fieldCount(), 10);  // the row id stays hidden
    QVERIFY(!rs.hasField("__rowid__"));

    // A new row goes to the end; the current row stays.
    rs.AddNew();
    rs.setValue("ID", 3);
    rs.setValue("Nume", "Dan");
    QCOMPARE(rs.text("Nume"), QString("Dan"));  // pending values read back before Update
    rs.Update();
    // After a new row is saved, the position stays at the row that was current before AddNew.
    QCOMPARE(rs.AbsolutePosition(), 0);
    QCOMPARE(rs.text("Nume"), QString("Ana"));
    QCOMPARE(rs.RecordCount(), 3);
    rs.MoveToLastModified();
    QCOMPARE(rs.integer("ID"), qint64(3));
    QVERIFY(rs.isNull("Nota"));

    // A row changed since the set read it, even by a statement of the same connection, is not
    // written over: the edit is cancelled and the other change kept.
    rs.MoveFirst();
    rs.Edit();
    // The row is changed through the same connection between Edit and Update. This still counts as
    // a change by someone else.
    db_->exec("UPDATE Tip SET Nota = 'altul' WHERE ID = 1");
    rs.setValue("Nume", "Anca");
    QCOMPARE(errorOf([&] { rs.Update(); }), int(ErrDataChanged));
    // The failed Update also ended the edit, so a second Update has no edit to save.
    QCOMPARE(errorOf([&] { rs.Update(); }), int(ErrUpdateWithoutEdit));
    QCOMPARE(db_->scalar("SELECT Nume || Nota FROM Tip WHERE ID = 1").toString(), QString("Anaaltul"));
    // Read again, the row takes the edit; the set's own writes do not count as changes.
    rs.Requery();
    QCOMPARE(rs.integer("ID"), qint64(1));
    rs.Edit();
    rs.setValue("Nume", "Anca");
    rs.Update();
    QCOMPARE(rs.text("Nume"), QString("Anca"));
    QCOMPARE(rs.text("Nota"), QString("altul"));
    QCOMPARE(db_->scalar("SELECT Nume || Nota FROM Tip WHERE ID = 1").toString(), QString("Ancaaltul"));

    // Delete: the row stays current but unreadable; moves skip it.
    rs.MoveNext();
    // Row 2 is deleted and stays current, but reading it fails.
    rs.Delete();
    QCOMPARE(errorOf([&] { rs.value("Nume"); }), int(ErrRecordDeleted));
    QCOMPARE(rs.RecordCount(), 2);
    rs.MoveFirst();
    QCOMPARE(rs.integer("ID"), qint64(1));
    rs.MoveNext();
    QCOMPARE(rs.integer("ID"), qint64(3));
    rs.MoveNext();
    QVERIFY(rs.eof());
    QCOMPARE(count("Tip WHERE ID = 2"), 0);

    // A row deleted by someone else cannot be updated.
    rs.MoveFirst();
    rs.Edit();
    // Another statement deletes row 1 while the set is editing it.
    db_->exec("DELETE FROM Tip WHERE ID = 1");
    rs.setValue("Nume", "X");
    QCOMPARE(errorOf([&] { rs.Update(); }), int(ErrRecordDeleted));

    // An empty set: both ends at once; a row added to it is not current.
    Recordset empty = db_->openTable("Tip", "ID > 100");
    QVERIFY(empty.eof() && empty.bof());
    empty.AddNew();
    empty.setValue("ID", 101);
    empty.Update();
    // A row added to an empty set leaves the set at its end; MoveToLastModified reaches the row.
    QVERIFY(empty.eof());
    empty.MoveToLastModified();
    QCOMPARE(empty.integer("ID"), qint64(101));
}

void TestDb::errorNumbers_data() {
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
    QTest::newRow("columns of a missing table") << DbAction([](Database& d) { d.columns("Nimic"); })
                                                << int(ErrNotInCollection);
    QTest::newRow("next key of a missing column") << DbAction([](Database& d) { d.nextKey("KS", "Nimic"); })
                                                  << int(ErrNotInCollection);
    // A name that is not a plain identifier is refused as an unknown table rather than run as SQL.
    QTest::newRow("table name that is no identifier") << DbAction([](Database& d) { d.openTable("Tip; DROP TABLE Tip"); })
                                                      << int(ErrNotInCollection);
    QTest::newRow("deleted row") << DbAction([](Database& d) {
        d.exec("INSERT INTO Tip (ID) VALUES (1)");
        Recordset rs = d.openTable("Tip");
        rs.Delete();
        rs.Edit();
    }) << int(ErrRecordDeleted);
    // A missing table in a statement gives ErrSyntax, while a missing column gives
    // ErrNotInCollection.
    QTest::newRow("missing table") << DbAction([](Database& d) { d.query("SELECT * FROM Nimic"); }) << int(ErrSyntax);
    QTest::newRow("missing table to open") << DbAction([](Database& d) { d.openTable("Nimic"); }) << int(ErrSyntax);
    QTest::newRow("syntax error") << DbAction([](Database& d) { d.exec("SELEKT 1"); }) << int(ErrSyntax);
    QTest::newRow("set without AddNew") << DbAction([](Database& d) { d.openTable("Tip").setValue("ID", 1); })
                                        << int(ErrUpdateWithoutEdit);
    // A set opened from a query is read-only, so AddNew is refused.
    QTest::newRow("read-only set") << DbAction([](Database& d) { d.query("SELECT * FROM Tip").AddNew(); })
                                   << int(ErrReadOnly);
}

void TestDb::errorNumbers() {
    QFETCH(DbAction, action);
    QFETCH(int, error);
    QCOMPARE(errorOf([&] { action(*db_); }), error);
}

// ---------------------------------------------------------------- files

void TestDb::openRefusals_data() {
    QTest::addColumn<QByteArray>("content");  // empty name: no file at all
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("error");
    // A 20-byte header, as the row's name describes it, followed by 4096 filler bytes. It is not
    // an SQLite file, so the open must fail with ErrCannotOpen.
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet += QByteArray(4096, '\x5a');
    QTest::newRow("old Access file") << jet << true << int(ErrCannotOpen);
    // SQLite would take an empty file as a new empty database; the layer must refuse it instead.
    QTest::newRow("empty file") << QByteArray() << true << int(ErrCannotOpen);
    QTest::newRow("missing file") << QByteArray() << false << int(ErrFileNotFound);
}

void TestDb::openRefusals() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(int, error);
    QTemporaryDir dir;
    // A fresh folder per row, so the folder listing below shows any file the open leaves behind.
    const QString path = dir.filePath("Zarvel.mdb");
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString description;
    try {
        Database::open(path);
        QFAIL("opened");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), error);
        description = e.description();
    }
    // The description must name the file's path.
    QVERIFY2(description.contains(path), qPrintable(description));
    if (exists) {
        // A refused open must not change the file or leave extra files beside it.
        QCOMPARE(readFile(path), content);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Zarvel.mdb"});
    } else {
        // A missing file must not be created by the attempt.
        QVERIFY(!QFile::exists(path));
    }
}

void TestDb::addFieldKeepsWidthChecks() {
    // Reading the columns first fills the cache; the count of 4 after the added fields shows that
    // the cache is refreshed.
    QCOMPARE(db_->columns("Fara").size(), 2);  // cached before the column is added
    db_->addField("Fara", "Adresa", ColType::Text, 10, true);
    db_->addField("Fara", "Cod", ColType::Byte, 0, false);
    const QVector<ColumnInfo> cols = db_->columns("Fara");
    QCOMPARE(cols.size(), 4);
    QCOMPARE(int(cols[2].type), int(ColType::Text));
    QCOMPARE(cols[2].textLength, 10);
    QCOMPARE(int(cols[3].type), int(ColType::Byte));

    db_->exec("INSERT INTO Fara (Adresa, Cod) VALUES (?, ?)", {QString("Str. Mare"), 7});
    // The added text column compares without case, as the other text columns do.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Fara WHERE Adresa = 'STR. MARE'").toLongLong(), 1);
    // Eleven characters do not fit the declared length of 10.
    QCOMPARE(errorOf([&] { db_->exec("UPDATE Fara SET Adresa = ?", {QString(11, 'x')}); }), int(ErrFieldTooSmall));
    QCOMPARE(errorOf([&] { db_->exec("UPDATE Fara SET Cod = ?", {256}); }), int(ErrOverflow));
}

void TestDb::textComparesWithoutCaseForEveryLetter_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("equal");  // under NOCASE_RO
    QTest::addColumn<bool>("stock");  // under the column's own collation, SQLite's NOCASE
    QTest::newRow("ascii") << "Scoala" << "SCOALA" << true << true;
    // SQLite's NOCASE folds only ASCII, so Romanian capitals do not match their small letters
    // under it.
    QTest::newRow("comma below") << "Ștefan Țuțea" << "ștefan țuțea" << true << false;
    QTest::newRow("cedilla") << "Şcoala Ţara" << "şcoala ţara" << true << false;
    QTest::newRow("breve and circumflex") << "Mănăstirea până în" << "MĂNĂSTIREA PÂNĂ ÎN" << true << false;
    QTest::newRow("other alphabets") << "École Ωμέγα" << "ÉCOLE ΩΜΈΓΑ" << true << false;
    QTest::newRow("accent is no case") << "Mănăs" << "Manas" << false << false;
    // Comma-below and cedilla are different letters, and neither collation treats them as equal.
    QTest::newRow("comma is no cedilla") << "Școala" << "Şcoala" << false << false;
    QTest::newRow("ascii differs after a romanian letter") << "Ș1a" << "ș1b" << false << false;
    QTest::newRow("longer") << "Ană" << "ANĂl" << false << false;
    QTest::newRow("empty") << "" << "" << true << true;
}

void TestDb::textComparesWithoutCaseForEveryLetter() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, equal);
    QFETCH(bool, stock);
    db_->exec("INSERT INTO Tip (ID, Nota) VALUES (1, ?)", {stored});
    // The index takes the column's own collation, NOCASE, not NOCASE_RO.
    db_->exec("CREATE INDEX IF NOT EXISTS ix_Nota ON Tip (Nota)");
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip WHERE Nota = ? COLLATE NOCASE_RO", {typed}).toLongLong(),
             qint64(equal ? 1 : 0));
    // The filter puts the bound value on the left, so the collation given on the right side must
    // still apply.
    QCOMPARE(db_->openTable("Tip", "? = Nota COLLATE NOCASE_RO", {typed}).RecordCount(), equal ? 1 : 0);
    // The column and its index keep SQLite's own collation, which stock tools share.
    QCOMPARE(db_->scalar("SELECT COUNT(*) FROM Tip INDEXED BY ix_Nota WHERE Nota = ?", {typed}).toLongLong(),
             qint64(stock ? 1 : 0));
}

void TestDb::caseBlindOrderAndGroups() {
    // The ASCII fast path and the folding path give one order: mixed texts sort consistently.
    const QStringList values{"b", "Ăa", "A", "ăb", "Z", "ș", "ĂA", "Ș"};
    for (int i = 0; i < values.size(); ++i) db_->exec("INSERT INTO Tip (ID, Nota) VALUES (?, ?)", {i + 1, values[i]});
    // ASCII letters sort before the others, and ID breaks ties. Ăa (ID 2) and ĂA (ID 7) fold equal
    // and so stay in ID order, as do ș (6) and Ș (8).
    QCOMPARE(db_->scalar("SELECT group_concat(Nota, ' ') FROM (SELECT Nota FROM Tip ORDER BY Nota COLLATE NOCASE_RO, ID)")
                 .toString(),
             QString("A b Z Ăa ĂA ăb ș Ș"));
    // The groups, in order: A, b, Z, {Ăa, ĂA}, ăb, {ș, Ș}. That gives the sizes 1 1 1 2 1 2.
    QCOMPARE(db_->scalar("SELECT group_concat(n, ' ') FROM (SELECT COUNT(*) AS n FROM Tip GROUP BY Nota COLLATE NOCASE_RO "
                         "ORDER BY Nota COLLATE NOCASE_RO)")
                 .toString(),
             QString("1 1 1 2 1 2"));
}

// ---------------------------------------------------------------- the file for stock tools

void TestDb::stockToolsAcceptTheFile() {
    const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
    if (sqlite3.isEmpty()) QSKIP("the sqlite3 command-line tool is not installed");
    // Runs the sqlite3 tool on the file with one SQL text and returns its output and error text
    // together, followed by the exit code when it is not 0. A run still going after 60 seconds
    // counts as a failure.
    const auto stock = [&](const QString& file, const QString& sql) {
        QProcess p;
        p.start(sqlite3, {file, sql});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("sqlite3 did not finish");
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed() +
               (p.exitCode() ? QStringLiteral(" (exit %1)").arg(p.exitCode()) : QString());
    };

    TestEnv env(false);
    const QString file = env.path("Zarvel.mdb");
    // Names whose order differs between ASCII-only and full case folding, in every indexed
    // name column of the reference tables.
    const QStringList names{"școala 1", "Școala 2", "ȘCOALA 3", "Şcoala 4", "scoala 5", "Țara", "ţara", "Ăla",
                            "ăLA", "Îngerașii", "îngerașii", "Âmbră", "Zorile", "ana", "ÉCOLE"};
    const QStringList tables{"Scoli", "Strazi", "Politii", "Motive"};
    {
        auto d = Database::open(file);
        Transaction t(*d);
        for (const QString& table : tables) {
            Recordset rs = d->openTable(table);
            // The first field of each table is taken as its key and filled by nextKey.
            const QString key = rs.fieldName(0);
            for (const QString& name : names) {
                rs.AddNew();
                rs.setValue(key, d->nextKey(table, key));
                rs.setValue("Denumire", name);
                rs.Update();
            }
            // An edit through the layer rewrites index entries as well.
            rs.MoveToLastModified();
            rs.Edit();
            rs.setValue("Denumire", "Școala Veche");
            rs.Update();
        }
        t.commit();
    }
    QCOMPARE(stock(file, "PRAGMA integrity_check"), QString("ok"));
    // Empty output means the stock tool rebuilt every index without complaint.
    QCOMPARE(stock(file, "REINDEX"), QString());
    QCOMPARE(stock(file, "PRAGMA integrity_check"), QString("ok"));

    // After the stock rebuild the program still finds every name whatever its case.
    auto d = Database::open(file);
    QCOMPARE(d->scalar("SELECT COUNT(*) FROM Scoli WHERE Denumire = ? COLLATE NOCASE_RO", {QString("ȘCOALA 1")})
                 .toLongLong(),
             qint64(1));
    QStringList stored = names;
    // The last name was overwritten by the edit above, so that is the value to look for.
    stored.last() = "Școala Veche";
    for (const QString& table : tables)
        for (const QString& name : stored) {
            const QString typed = name.toUpper();
            const auto expected = std::count_if(stored.begin(), stored.end(), [&](const QString& s) {
                // The expected count uses Qt's full case folding. For example, "ŞCOALA 4" matches
                // only "Şcoala 4", because a cedilla letter never folds to a comma-below one.
                return s.toCaseFolded() == typed.toCaseFolded();
            });
            QCOMPARE(d->scalar("SELECT COUNT(*) FROM " + table + " WHERE Denumire = ? COLLATE NOCASE_RO", {typed})
                         .toLongLong(),
                     qint64(expected));
        }
    // The program's connection is closed before the stock tool checks the file once more.
    d.reset();
    QCOMPARE(stock(file, "PRAGMA integrity_check"), QString("ok"));
}

void TestDb::requeryDropsRowsOfARolledBackSave() {
    db_->exec("INSERT INTO KL (Cheie) VALUES (1)");
    Recordset rs = db_->openTable("KL");
    QVERIFY(errorOf([&] {
                Transaction t(*db_);
                rs.AddNew();
                rs.setValue("Cheie", 2);
                rs.Update();
                rs.Edit();
                rs.setValue("Cheie", 3);
                rs.Update();
                // 999 does not fit a byte, so an error is thrown. The uncommitted transaction
                // rolls back both the added row and its edit.
                db_->exec("INSERT INTO KB (Cheie) VALUES (?)", {999});  // fails: the save is rolled back
                t.commit();
            }) == ErrOverflow);
    QCOMPARE(rs.RecordCount(), 2);  // the set still shows what the database refused
    // Requery reads the table again, and only the committed row remains.
    rs.Requery();
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.integer("Cheie"), qint64(1));
    QCOMPARE(count("KL"), 1);
}

void TestDb::writeThatCannotCommitIsReported() {
    // Another workstation reads the file and keeps its lock past our wait.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(tmp_.filePath("t.db").toUtf8().constData(), &other), SQLITE_OK);
    // The other connection's open read transaction keeps its lock until the COMMIT below.
    QCOMPARE(sqlite3_exec(other, "BEGIN; SELECT COUNT(*) FROM KL;", nullptr, nullptr, nullptr), SQLITE_OK);
    // A 50 ms busy timeout makes the blocked write fail quickly instead of waiting.
    sqlite3_busy_timeout(db_->handle(), 50);

    Recordset rs = db_->openTable("KL");
    rs.AddNew();
    rs.setValue("Cheie", 7);
    QCOMPARE(errorOf([&] { rs.Update(); }), int(ErrLocked));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The refused Update left no row behind.
    QCOMPARE(count("KL"), 0);
}

// ---------------------------------------------------------------- two workstations

void TestDb::editOfARowChangedByAnotherUser_data() {
    QTest::addColumn<QString>("other");  // what the other workstation does between our read and our save
    QTest::addColumn<int>("error");
    QTest::newRow("same column") << "UPDATE Tip SET Nume = 'Eva' WHERE ID = 1" << int(ErrDataChanged);
    QTest::newRow("another column") << "UPDATE Tip SET Nota = 'x' WHERE ID = 1" << int(ErrDataChanged);
    // A change in case only still counts, so stored values are compared exactly and not without
    // case.
    QTest::newRow("only the case") << "UPDATE Tip SET Nume = 'ANA' WHERE ID = 1" << int(ErrDataChanged);
    // Null and 0 are different values for the conflict check.
    QTest::newRow("null to zero") << "UPDATE Tip SET Dubla = 0 WHERE ID = 1" << int(ErrDataChanged);
    QTest::newRow("text to null") << "UPDATE Tip SET Nota = NULL WHERE ID = 1" << int(ErrDataChanged);
    QTest::newRow("amount") << "UPDATE Tip SET Suma = 10.0001 WHERE ID = 1" << int(ErrDataChanged);
    QTest::newRow("deleted") << "DELETE FROM Tip WHERE ID = 1" << int(ErrRecordDeleted);
    QTest::newRow("a different row") << "UPDATE Tip SET Nume = 'Eva', Nota = 'x' WHERE ID = 2" << 0;
    // Writing the values the row already holds is not a change, so the edit is saved.
    QTest::newRow("the same values again") << "UPDATE Tip SET Nume = 'Ana', Suma = 10 WHERE ID = 1" << 0;
    QTest::newRow("a new row") << "INSERT INTO Tip (ID, Nume) VALUES (3, 'Dan')" << 0;
}

void TestDb::editOfARowChangedByAnotherUser() {
    QFETCH(QString, other);
    QFETCH(int, error);
    db_->exec("INSERT INTO Tip (ID, Nume, Nota, Suma) VALUES (1, 'Ana', 'a', 10), (2, 'Ion', 'b', 20)");
    const QString row = "SELECT quote(Nume) || quote(Nota) || quote(Dubla) || quote(Suma) FROM Tip WHERE ID = 1";

    Recordset rs = db_->openTable("Tip", {}, {}, "ID");
    // A second connection on the same file plays the other workstation.
    auto workstation2 = Database::open(db_->path());
    workstation2->exec(other);
    // The row as the other workstation left it, before this side's save.
    const QString theirs = db_->scalar(row).toString();

    rs.Edit();
    rs.setValue("Nume", "Dan");
    QCOMPARE(errorOf([&] { rs.Update(); }), error);
    // A refused save leaves no transaction open.
    QVERIFY(!db_->inTransaction());
    if (error == ErrDataChanged) {
        QCOMPARE(db_->scalar(row).toString(), theirs);  // nothing of ours written
        // The edit is cancelled; read again, the row takes it over the other user's change.
        QCOMPARE(errorOf([&] { rs.setValue("Nume", "Dan"); }), int(ErrUpdateWithoutEdit));
        rs.Requery();
        rs.Edit();
        rs.setValue("Nume", "Dan");
        rs.Update();
        // Only the first quoted value, Nume, becomes 'Dan'; the rest of the other user's change is
        // kept.
        QCOMPARE(db_->scalar(row).toString(), QString(theirs).replace(QRegularExpression("^'[^']*'"), "'Dan'"));
    } else if (error == 0) {
        QCOMPARE(rs.text("Nume"), QString("Dan"));
        QCOMPARE(workstation2->scalar("SELECT Nume FROM Tip WHERE ID = 1").toString(), QString("Dan"));
    }
    // The other workstation's change to another row stays as it wrote it.
    QCOMPARE(workstation2->scalar("SELECT COUNT(*) FROM Tip WHERE ID = 2").toLongLong(), qint64(1));
}

void TestDb::successiveEditsThroughOneSet() {
    db_->exec("INSERT INTO Tip (ID, Nume, Data) VALUES (1, 'Ana', '2024-01-05 08:30:00')");
    Recordset rs = db_->openTable("Tip");
    // The set's own writes, an edit of a row it added, and a change of the key are no other user.
    for (const char* name : {"Ion", "Dan", "Eva"}) {
        rs.Edit();
        rs.setValue("Nume", QString::fromLatin1(name));
        // Suma gets the same 1.5 each time, so that column too is rewritten on every pass.
        rs.setValue("Suma", 1.5);
        rs.Update();
    }
    rs.Edit();
    // The key itself changes, and the edit after it must still find the row under its new key.
    rs.setValue("ID", 7);
    rs.Update();
    rs.Edit();
    rs.setValue("Nota", "x");
    rs.Update();
    rs.AddNew();
    rs.setValue("ID", 2);
    rs.setValue("Da", true);
    rs.Update();
    // MoveToLastModified goes to the added row 2, whose edit must not count as a change by someone
    // else.
    rs.MoveToLastModified();
    rs.Edit();
    rs.setValue("Nume", "Nou");
    rs.Update();
    // Inside a save of several steps, a refused edit takes back its own step only.
    rs.MoveFirst();
    {
        Transaction t(*db_);
        db_->exec("INSERT INTO KB (Cheie) VALUES (1)");
        QCOMPARE(errorOf([&] {
                     // Within the open transaction, a statement changes row 7 before the set's
                     // edit. The edit is refused as a changed row.
                     db_->exec("UPDATE Tip SET Nota = 'y' WHERE ID = 7");
                     rs.Edit();
                     rs.setValue("Nume", "Alt");
                     rs.Update();
                 }),
                 int(ErrDataChanged));
        // The refused edit undid only its own step, so the outer transaction is still open and
        // commits the KB insert.
        QVERIFY(db_->inTransaction());
        t.commit();
    }
    QCOMPARE(db_->scalar("SELECT group_concat(ID || Nume || coalesce(Nota, '-'), ' ') FROM (SELECT * FROM Tip ORDER BY ID)")
                 .toString(),
             QString("2Nou- 7Evay"));
    QCOMPARE(count("KB"), 1);
}

// ---------------------------------------------------------------- write access

void TestDb::openRefusesWhatCannotBeWritten_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file") << false << "fisierul este protejat la scriere";
    QTest::newRow("folder") << true << "este protejat la scriere";
}

void TestDb::openRefusesWhatCannotBeWritten() {
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("Zarvel.mdb");
    // The database is created with the schema and closed straight away, since the returned pointer
    // is a temporary.
    Database::create(path)->execScript(kSchema);
    const QByteArray before = readFile(path);
    {
        // The protection lasts until the end of the block; the open after it expects the file
        // writable again.
        WriteProtect protection(folder ? dir.path() : path);
        if (!protection.ok()) QSKIP("cannot write-protect a file here");
        QString description;
        QCOMPARE(errorOf([&] {
                     try {
                         Database::open(path);
                     } catch (const DbError& e) {
                         description = e.description();
                         throw;
                     }
                 }),
                 int(ErrNoWriteAccess));
        QVERIFY2(description.contains(path) && description.contains(reason), qPrintable(description));
        // When the folder is protected, the message must also name the folder.
        if (folder) QVERIFY2(description.contains("folderul '" + dir.path() + "'"), qPrintable(description));
    }
    // A refused open must not change the file or leave extra files in the folder.
    QCOMPARE(readFile(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Zarvel.mdb"});
    // Without the protection the same file opens and takes a write.
    auto d = Database::open(path);
    d->exec("INSERT INTO KB (Cheie) VALUES (1)");
}

// ---------------------------------------------------------------- damage

void TestDb::damagedFileGivesErrors_data() {
    // Four positions times three offsets make twelve rows, each working on a fresh copy of the
    // same sound file.
    QTest::addColumn<double>("where");  // page, as a fraction of the file
    QTest::addColumn<int>("offset");    // first damaged byte within the page
    // From byte 0 the page header and cell pointers are damaged, which SQLite notices; further
    // on, the bytes may be values it cannot tell from sound ones (the file has no checksums).
    for (double where : {0.25, 0.5, 0.75, 0.9})
        for (int offset : {0, 1500, 3800})
            QTest::addRow("page at %.2f, byte %d", where, offset) << where << offset;
}

void TestDb::damagedFileGivesErrors() {
    QFETCH(double, where);
    QFETCH(int, offset);
    const QString sound = tmp_.filePath("sound.mdb");
    // tmp_ is kept across rows, so the filled file is built once and reused by every later row.
    if (!QFile::exists(sound)) fillEveryTable(sound);
    // A failed QVERIFY only returns from fillEveryTable, so the test stops here rather than work
    // on a half-built file.
    if (QTest::currentTestFailed()) return;
    const QString path = tmp_.filePath("damaged.mdb");
    QFile::remove(path);
    QVERIFY(QFile::copy(sound, path));
    QStringList tables;
    int pageSize = 0;
    {
        auto d = Database::open(path);
        const Recordset rs = d->query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        for (Recordset t = rs; !t.eof(); t.MoveNext()) tables << t.text("name");
        pageSize = int(d->scalar("PRAGMA page_size").toLongLong());
    }
    // The shipped file has more than twenty tables, so every row has plenty to read and write.
    QVERIFY(tables.size() > 20);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / pageSize;
        // The page index is at least 1, so the file header on page 0 is never hit. The offset is
        // capped at pageSize - 200, so the 200 bytes stay inside one page: with pages of 1024
        // bytes, an offset of 3800 becomes 824.
        const qint64 at = qMax<qint64>(1, qint64(pages * where)) * pageSize + qMin(offset, pageSize - 200);
        QVERIFY(f.seek(at));
        QByteArray bytes = f.read(200);
        // Every byte is inverted, so each of the 200 bytes surely differs from before.
        for (char& c : bytes) c = char(~c);
        QVERIFY(f.seek(at));
        QCOMPARE(f.write(bytes), qint64(200));
    }

    // Every read and write either works or says what went wrong; nothing ends the program.
    QStringList errors;
    // Records a DbError and goes on; any other exception, or a crash, fails the test.
    const auto attempt = [&](const QString& what, const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            errors << what + ": " + e.text();
        }
    };
    std::unique_ptr<Database> d;
    attempt("open", [&] { d = Database::open(path); });
    if (d) {
        for (const QString& table : tables) {
            attempt(table, [&] {
                for (Recordset rs = d->openTable(table); !rs.eof(); rs.MoveNext())
                    for (int i = 0; i < rs.fieldCount(); ++i) rs.text(rs.fieldName(i));
            });
            attempt(table + " count", [&] { d->scalar("SELECT COUNT(*) FROM " + table); });
            attempt(table + " edit", [&] {
                Recordset rs = d->openTable(table);
                if (rs.eof()) return;
                rs.Edit();
                // The last field gets its own value back, so the write goes through the edit path
                // without meaning to change data.
                rs.setValue(rs.fieldName(rs.fieldCount() - 1), rs.value(rs.fieldName(rs.fieldCount() - 1)));
                rs.Update();
            });
        }
        attempt("check", [&] {
            const QString report = d->scalar("PRAGMA integrity_check").toString();
            if (report != "ok") errors << "check: " + report;
        });
    }
    // Only damage at the page start must be noticed; further in, the changed bytes may read as
    // sound values.
    if (offset == 0) QVERIFY2(!errors.isEmpty(), "a damaged page header went unnoticed");
}

void TestDb::fillEveryTable(const QString& path) {
    // The shipped file is copied, so that every table it declares is filled.
    QVERIFY(QFile::copy(ZV_SHIPPED_DB, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto d = Database::open(path);
    Transaction t(*d);
    const Recordset names = d->query("SELECT name FROM sqlite_master WHERE type = 'table'");
    int total = 0;
    for (Recordset n = names; !n.eof(); n.MoveNext()) {
        const QString table = n.text("name");
        if (table == "KeysGiven") continue;  // nextKey's own, written by it below
        // Finds the table's primary-key column, or an empty name when it has none.
        const Recordset info = d->query("SELECT name FROM pragma_table_info(?) WHERE pk > 0", {table});
        const QString key = info.eof() ? QString() : info.text("name");
        const QVector<ColumnInfo> cols = d->columns(table);
        QStringList marks(cols.size(), "?");
        QStringList list;
        for (const ColumnInfo& c : cols) list << c.name;
        const QString insert = "INSERT INTO " + table + " (" + list.join(", ") + ") VALUES (" + marks.join(", ") + ")";
        // 150 rows per table; the total of more than 3000 checked below needs over twenty tables.
        for (int i = 0; i < 150; ++i, ++total) {
            QVariantList values;
            for (const ColumnInfo& c : cols) {
                if (c.name == key) {
                    values << d->nextKey(table, key);
                    continue;
                }
                switch (c.type) {
                case ColType::Byte:
                case ColType::Integer:
                case ColType::Long: values << i + 1; break;
                case ColType::Double: values << i * 1.25; break;
                case ColType::Currency: values << QVariant::fromValue(Currency::fromDouble(i * 3.5)); break;
                case ColType::YesNo: values << (i % 2 == 0); break;
                case ColType::Date: values << QDate(2016, 9, 15).addDays(i); break;
                default: {
                    const QString text = QString("Ștefan Țăranu %1 din Întorsura Buzăului").arg(i);
                    // Text is cut to the column's declared length so that the width checks accept
                    // it.
                    values << (c.textLength > 0 ? text.left(c.textLength) : text);
                }
                }
            }
            d->exec(insert, values);
        }
    }
    t.commit();
    QVERIFY(total > 3000);
}

// A failure made to happen at each write of a group in turn leaves the file as it was; the
// rollback itself is never stopped by the hook.
void TestDb::injectedFailureAtEachWrite() {
    auto group = [&] {
        Transaction tx(*db_);
        db_->exec("INSERT INTO Tip (ID, Nume) VALUES (1, 'a')");
        Recordset rs = db_->openTable("Tip", "ID = ?", {1});
        rs.Edit();
        rs.setValue("Nume", "b");
        rs.Update();
        db_->exec("INSERT INTO Tip (ID, Nume) VALUES (2, 'c')");
        tx.commit();
    };
    int writes = 0;
    {
        // The first run counts the writes the group makes, leaving out the reads.
        const auto counting = db::testing::onStatement([&](const QString& sql) {
            if (!sql.startsWith("SELECT") && !sql.startsWith("PRAGMA")) ++writes;
        });
        group();
    }
    QVERIFY(writes >= 4);  // BEGIN, two inserts, the update, COMMIT
    // Removes the rows of the counting run, so each failing run starts from an empty Tip.
    db_->exec("DELETE FROM Tip");
    for (int failAt = 1; failAt <= writes; ++failAt) {
        int seen = 0;
        const auto failing = db::testing::onStatement([&](const QString& sql) {
            if (sql.startsWith("SELECT") || sql.startsWith("PRAGMA")) return;
            // The failAt-th write throws, so across the loop every write in the group fails once.
            if (++seen == failAt) throw DbError(3146, "injected");
        });
        // Each failing run must throw out of the group and leave no row behind and no transaction
        // open.
        QVERIFY_THROWS_EXCEPTION(DbError, group());
        QCOMPARE(count("Tip"), 0);
        QVERIFY(!db_->inTransaction());
    }
}

ZV_TEST_MAIN(TestDb)
#include "tst_db.moc"
