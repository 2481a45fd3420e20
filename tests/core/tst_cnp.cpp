/*
 * Exercises the personal numeric code routines through table-driven Qt tests: ValidateCNP's
 * verdict and the single message it may show, the sex and birth date read from a code, and the age
 * ComputeVarsta gives for a reference date and a birth date. Messages are read back from
 * ui::testing's record of what would have been shown, not from a window.
 */
#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "core/Cnp.h"
#include "ui/Seams.h"

#include <QTest>

class TestCnp : public QObject {
    Q_OBJECT
private slots:
    void validate_data();
    void validate();
    void sexAndBirthDate_data();
    void sexAndBirthDate();
    void varsta_data();
    void varsta();
    void varstaWithoutBirthDate_data();
    void varstaWithoutBirthDate();
};

// Each row pairs a code with the reason text ValidateCNP's message must carry, an empty reason
// meaning valid. The rows also fix the order of checks: a letter is reported as not a number even
// where month 00 is wrong too, and a wrong control digit is reported with the county text.
void TestCnp::validate_data() {
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("reason");  // empty: valid

    const QString length = QStringLiteral("Nr caractere insuficiente");
    const QString notNumber = QStringLiteral("Codul numeric personal nu este un numar");
    const QString month = QStringLiteral("LUNA nasterii din CNP nu este una valida.");
    const QString day = QStringLiteral("ZIUA nasterii din CNP nu este una valida.");
    const QString county = QStringLiteral("CNP-ul e posibil sa aiba codul judetului incorect.");

    // County 47, 51, 52 and 99 pass while 00, 48, 50 and 53 fail, so the accepted county codes are
    // not one plain range.
    QTest::newRow("county 47") << "1850101470018" << "";
    QTest::newRow("county 51") << "1850101510019" << "";
    QTest::newRow("county 52") << "1850101520016" << "";
    QTest::newRow("county 99") << "1850101990015" << "";
    QTest::newRow("county 00") << "1850101000019" << county;
    QTest::newRow("county 48") << "1850101480015" << county;
    QTest::newRow("county 50") << "1850101500011" << county;
    QTest::newRow("county 53") << "1850101530013" << county;
    QTest::newRow("14 characters") << "18501014700180" << length;
    QTest::newRow("12 characters") << "185010147001" << length;
    QTest::newRow("empty") << "" << length;
    QTest::newRow("letter at 13, month 00") << "185000147001A" << notNumber;
    QTest::newRow("sign at 1") << "-850101470018" << notNumber;
    QTest::newRow("month 00") << "1850001470014" << month;
    QTest::newRow("month 13") << "1851301470016" << month;
    // Validation accepts 29 February even in the common year 1985; GetBirthDateFromCNP turns such
    // a day into 1 March, as the second table shows.
    QTest::newRow("29 Feb of a common year") << "1850229470014" << "";
    QTest::newRow("30 Feb") << "1850230470015" << day;
    QTest::newRow("31 Apr") << "1850431470015" << day;
    QTest::newRow("31 May") << "1850531470019" << "";
    QTest::newRow("day 00") << "1850500470011" << day;
    // When the control sum leaves remainder 10 the control digit must be 1; the same code ending
    // in 0 fails with the county text.
    QTest::newRow("remainder 10, control 1") << "1850101400051" << "";
    QTest::newRow("remainder 10, control 0") << "1850101400050" << county;
    QTest::newRow("wrong control digit") << "1850101470017" << county;
    // A leading 9 passes validation, so the first digit is not checked here.
    QTest::newRow("first digit not examined") << "9850101470012" << "";
}

void TestCnp::validate() {
    QFETCH(QString, cnp);
    QFETCH(QString, reason);
    TestEnv env(false);

    // With messages on, a valid code shows nothing and an invalid one exactly one OK-only message
    // titled CNP, whose text is the fixed heading, a line break and the row's reason.
    QCOMPARE(ValidateCNP(cnp, true), reason.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY(ui::testing::shown().isEmpty());
    } else {
        QCOMPARE(ui::testing::shown().size(), 1);
        const auto& m = ui::testing::shown().first();
        QCOMPARE(m.text, QStringLiteral("CNP invalid.") + "\n" + reason);
        QCOMPARE(m.title, QStringLiteral("CNP"));
        QCOMPARE(m.buttons, int(ui::OKOnly));
    }

    // Cleared so that the check below judges only what the silent call shows, not the message left
    // by the first call.
    ui::testing::clearShown();
    QCOMPARE(ValidateCNP(cnp, false), reason.isEmpty());
    QVERIFY(ui::testing::shown().isEmpty());
}

void TestCnp::sexAndBirthDate_data() {
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QDate>("birth");

    // The first digit decides both: 1 and 5 give m, 2 and 6 give f, 3, 4, 7 and 9 give n; 1, 2, 7
    // and 9 put the year in the 1900s, 3 and 4 in the 1800s, 5 and 6 in the 2000s. A 29 February
    // the year lacks becomes 1 March (1900 has none, 2000 has).
    QTest::newRow("1: man, 1900s") << "1850101470018" << "m" << QDate(1985, 1, 1);
    QTest::newRow("2: woman, 1900s") << "2991225470015" << "f" << QDate(1999, 12, 25);
    QTest::newRow("5: man, 2000s") << "5051231470015" << "m" << QDate(2005, 12, 31);
    QTest::newRow("6: 29 Feb of a common year") << "6050229470012" << "f" << QDate(2005, 3, 1);
    QTest::newRow("6: 29 Feb of 2000") << "6000229470011" << "f" << QDate(2000, 2, 29);
    QTest::newRow("1: 29 Feb of 1900") << "1000229470012" << "m" << QDate(1900, 3, 1);
    QTest::newRow("3: 1800s") << "3050229470017" << "n" << QDate(1805, 3, 1);
    QTest::newRow("4: 1800s") << "4001231470012" << "n" << QDate(1800, 12, 31);
    QTest::newRow("7: no century, 1900s") << "7050229470014" << "n" << QDate(1905, 3, 1);
    QTest::newRow("9: no century, 1900s") << "9850101470012" << "n" << QDate(1985, 1, 1);
}

void TestCnp::sexAndBirthDate() {
    QFETCH(QString, cnp);
    QFETCH(QString, sex);
    QFETCH(QDate, birth);
    QCOMPARE(GetSexFromCNP(cnp), sex);
    QCOMPARE(GetBirthDateFromCNP(cnp), birth);
    // An empty code gives n, as the digits that name no sex do.
    QCOMPARE(GetSexFromCNP(QString()), QStringLiteral("n"));
}

void TestCnp::varsta_data() {
    QTest::addColumn<QDate>("ref");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("age");

    // Only the month decides whether the birthday is reached: on 2016-03-01 someone born
    // 2010-03-31 is already 6, while 2016-02-29 against 2010-03-01 gives 5. A reference before the
    // birth gives 0, and 316 years is held at 255.
    QTest::newRow("birth month, earlier day") << QDate(2016, 3, 1) << QDate(2010, 3, 31) << 6;
    QTest::newRow("month before birth month") << QDate(2016, 2, 29) << QDate(2010, 3, 1) << 5;
    QTest::newRow("month after birth month") << QDate(2016, 4, 1) << QDate(2010, 3, 31) << 6;
    QTest::newRow("same year, before birth") << QDate(2010, 1, 1) << QDate(2010, 3, 15) << 0;
    QTest::newRow("before the birth year") << QDate(2008, 12, 1) << QDate(2010, 3, 15) << 0;
    QTest::newRow("beyond a byte") << QDate(2016, 5, 1) << QDate(1700, 1, 1) << 255;
}

void TestCnp::varsta() {
    QFETCH(QDate, ref);
    QFETCH(QDate, birth);
    QFETCH(int, age);
    TestEnv env(false);
    QCOMPARE(int(ComputeVarsta(ref, birth, QString())), age);
    QVERIFY(ui::testing::shown().isEmpty());
}

void TestCnp::varstaWithoutBirthDate_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no code") << "" << "Nu s-a transmis Data Nasterii";
    QTest::newRow("a code") << "1850101470018" << "Partea asta nu e facuta inca!";
}

void TestCnp::varstaWithoutBirthDate() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    TestEnv env(false);
    // Without a birth date the age is 0 and one message appears under the program title; its text
    // differs for an empty code and a given one.
    QCOMPARE(int(ComputeVarsta(QDate(2016, 4, 1), QDate(), code)), 0);
    QCOMPARE(ui::testing::shownTexts(), QStringList{message});
    QCOMPARE(ui::testing::shown().first().title, ui::programTitle());
}

ZV_TEST_MAIN(TestCnp)
#include "tst_cnp.moc"
