/*
 * Drives the income dialog through its grid the way a clerk would, typing amounts into the amount
 * column. Each case then checks the total label, the messages collected by ui::testing, the
 * dialog's result and what reaches Definitii.VenituriCerere. Grid row r holds income code r, and
 * its amount is stored at index r-1. Amounts are Currency values whose raw integer carries four
 * decimals: 6.25 is stored as 62500. Each case builds its own TestEnv and dialog.
 */
#include "fixtures/TestMain.h"
#include "request/CerereEditata.h"
#include "request/frmAddVenituri.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <limits>

namespace {

// Column index of the amount cell; the helpers below type into and read only this column.
constexpr int kSuma = frmAddVenituri::ColSuma;
// The largest Currency, raw INT64_MAX, which the first data row types as 922337203685477.5807; the
// accepted case checks that the stored amounts sum to it exactly.
const Currency kMaxim = Currency::fromRaw(std::numeric_limits<int64_t>::max());

// Returns the first visible line editor in the grid's viewport, which is the cell editor a
// keystroke has opened. Hidden editors left by earlier edits are skipped, and null means no cell
// is being edited, so callers fall back to the grid.
QLineEdit* editorDeschis(QTableWidget* g) {
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) return e;
    return nullptr;
}

// Types into the amount cell of grid row `rand` (the income code) as a clerk does: each key
// goes to the cell's editor once the first one has opened it, then Enter.
void tasteaza(frmAddVenituri& dlg, int rand, const QString& text) {
    // Grid rows count from 0 and income codes from 1, hence rand - 1.
    dlg.Grid->setCurrentCell(rand - 1, kSuma);
    // One key at a time: the first goes to the grid and opens the editor, and each later key is
    // sent to that editor rather than to the grid.
    for (QChar c : text) {
        QLineEdit* e = editorDeschis(dlg.Grid);
        QTest::keyClicks(e ? static_cast<QWidget*>(e) : dlg.Grid, QString(c));
    }
    QLineEdit* e = editorDeschis(dlg.Grid);
    // Enter commits the edit; the checks that follow read the committed cell, the total label and
    // any message.
    QTest::keyClick(e ? static_cast<QWidget*>(e) : dlg.Grid, Qt::Key_Return);
    // A refused amount is reported once the move that committed it has finished.
    QCoreApplication::processEvents();
}

// Text of the amount cell for income code rand; it relies on the dialog having created an item
// there.
QString celula(const frmAddVenituri& dlg, int rand) { return dlg.Grid->item(rand - 1, kSuma)->text(); }

}  // namespace

class TestFrmAddVenituri : public QObject {
    Q_OBJECT

private slots:
    // Definitii is global state the dialog reads and writes, so it is emptied before and after
    // every case.
    void init() { Definitii.Goleste(); }
    void cleanup() { Definitii.Goleste(); }

    // Each entry is "code=text"; randRefuzat is the code whose amount must be refused and eticheta
    // the total label after all entries. The first row splits the maximum in two halves, one typed
    // with a comma, one with a point: 461168601842738.7903 + 461168601842738.7904 =
    // 922337203685477.5807.
    void totalNearTheLimit_data() {
        QTest::addColumn<QStringList>("celule");  // "row=text"
        QTest::addColumn<int>("randRefuzat");     // 0: accepted
        QTest::addColumn<QString>("eticheta");
        QTest::newRow("exactly the greatest amount")
            << QStringList{"1=461168601842738.7903", "2=461168601842738,7904"} << 0
            << "Total venituri: 922337203685477.5807 lei";
        QTest::newRow("one ten-thousandth past it")
            << QStringList{"1=922337203685477.5807", "5=0.0001"} << 5 << "Total venituri: peste suma maxima admisa";
        QTest::newRow("one amount past the range")
            << QStringList{"3=922337203685477.5808"} << 3 << "Total venituri: nu se poate calcula (randul 3)";
        QTest::newRow("two separators") << QStringList{"7=12,5.3"} << 7 << "Total venituri: nu se poate calcula (randul 7)";
        QTest::newRow("a separator alone") << QStringList{"9=,"} << 9 << "Total venituri: nu se poate calcula (randul 9)";
    }
    void totalNearTheLimit() {
        QFETCH(QStringList, celule);
        QFETCH(int, randRefuzat);
        QFETCH(QString, eticheta);
        TestEnv env;
        frmAddVenituri dlg;
        // Splits each entry at '=' into the income code and the text to type.
        for (const QString& c : celule) tasteaza(dlg, c.section('=', 0, 0).toInt(), c.section('=', 1));

        QCOMPARE(dlg.lblTotalVenituri->text(), eticheta);
        if (randRefuzat == 0) {
            // Accepted case: no message, OK accepts, and the only typed codes are 1 and 2, so
            // indexes 0 and 1 must add up to the maximum raw value.
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(Definitii.VenituriCerere[0].raw() + Definitii.VenituriCerere[1].raw(), kMaxim.raw());
            return;
        }
        // Refused as soon as the cell is left, then again on OK, which stores nothing.
        const QString randul = QStringLiteral("randul %1 ").arg(randRefuzat);
        // The refusal is shown once, when Enter moved off the cell. The trailing blank in "randul
        // N " keeps "randul 1 " from matching inside "randul 10".
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY2(ui::testing::shownTexts().first().contains(randul), qPrintable(ui::testing::shownTexts().first()));
        // OK repeats the same refusal instead of accepting, puts the cursor back on the refused
        // row, and leaves Definitii equal to an empty CerereEditata.
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().size(), 2);
        QVERIFY(ui::testing::shownTexts().last().contains(randul));
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(dlg.Grid->currentRow(), randRefuzat - 1);
        QVERIFY(Definitii == CerereEditata{});

        // Once corrected, OK stores every amount.
        tasteaza(dlg, randRefuzat, QStringLiteral("0"));
        // With 0 typed over the refused amount, OK adds no message (the count stays 2) and
        // accepts.
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(ui::testing::shownTexts().size(), 2);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Each entry except the refused one is stored as Currency::parse reads its text; the
        // refused code, retyped as 0, must equal a default-constructed Currency.
        for (const QString& c : celule) {
            const int rand = c.section('=', 0, 0).toInt();
            Currency asteptat;
            if (rand != randRefuzat) QVERIFY(Currency::parse(c.section('=', 1), asteptat) == Currency::Parse::Ok);
            QCOMPARE(Definitii.VenituriCerere[size_t(rand - 1)], asteptat);
        }
    }

    // Typed text, the raw value expected at index 3 (code 4), and the cell text once left. The
    // cell keeps the digits and separators as typed, while the stored value is rounded half to
    // even at four decimals. 12.34565 lies halfway between 123456 and 123457 and goes to the even
    // 123456; 0,00015 goes to 2. In "-1a2 3,5x" the minus, letters and blank are dropped, leaving
    // 123,5, raw 1235000.
    void storedAmountsRoundToFourDecimals_data() {
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("inCelula");
        QTest::newRow("half to even, down") << "12.34565" << qint64(123456) << "12.34565";
        QTest::newRow("half to even, up, comma") << "0,00015" << qint64(2) << "0,00015";
        QTest::newRow("below half") << "7.123449" << qint64(71234) << "7.123449";
        QTest::newRow("other keys are dropped") << "-1a2 3,5x" << qint64(1235000) << "123,5";
    }
    void storedAmountsRoundToFourDecimals() {
        QFETCH(QString, tastat);
        QFETCH(qint64, raw);
        QFETCH(QString, inCelula);
        TestEnv env;
        frmAddVenituri dlg;
        tasteaza(dlg, 4, tastat);
        QCOMPARE(celula(dlg, 4), inCelula);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QVERIFY(ui::testing::shownTexts().isEmpty());
        QCOMPARE(Definitii.VenituriCerere[3].raw(), raw);
    }

    void cancelLeavesTheIncomes_data() {
        QTest::addColumn<bool>("cuEsc");
        QTest::newRow("Renunt button") << false;
        QTest::newRow("Esc in a cell") << true;
    }
    // Two committed edits and a third still open in its editor must all be dropped, whether the
    // dialog closes by Renunt or by Esc inside the editor.
    void cancelLeavesTheIncomes() {
        QFETCH(bool, cuEsc);
        TestEnv env;
        // Raw 12345000 is 1234.5, which the cell shows without trailing zeros.
        Definitii.VenituriCerere[0] = Currency::fromRaw(12345000);
        Definitii.VenituriCerere[40] = Currency::fromInt(7);
        const CerereEditata inainte = Definitii;
        frmAddVenituri dlg;
        QCOMPARE(celula(dlg, 1), QStringLiteral("1234.5"));
        tasteaza(dlg, 1, QStringLiteral("99"));
        tasteaza(dlg, 41, QStringLiteral("0"));
        // No Enter here, so the cancel happens while this edit is still uncommitted.
        dlg.Grid->setCurrentCell(2, kSuma);
        QTest::keyClicks(dlg.Grid, QStringLiteral("5"));
        QVERIFY(editorDeschis(dlg.Grid));
        if (cuEsc) QTest::keyClick(editorDeschis(dlg.Grid), Qt::Key_Escape);
        else QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton);

        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(Definitii == inainte);
    }

    // Only codes 1 to 79 are listed. Indexes 79 and up are filled with their own index, to check
    // that the dialog neither adds them to the total nor overwrites them on OK.
    void codesPast79AreNeitherShownNorChanged() {
        TestEnv env;
        Definitii.VenituriCerere[78] = Currency::fromInt(5);
        for (size_t i = 79; i < NrCoduriVenit; ++i) Definitii.VenituriCerere[i] = Currency::fromInt(int64_t(i));
        frmAddVenituri dlg;
        QCOMPARE(dlg.Grid->rowCount(), 79);
        QCOMPARE(celula(dlg, 1), QStringLiteral("0"));
        QCOMPARE(celula(dlg, 79), QStringLiteral("5"));
        // A total of 5 shows that the amounts past index 78 are not counted.
        QCOMPARE(dlg.lblTotalVenituri->text(), QStringLiteral("Total venituri: 5 lei"));

        tasteaza(dlg, 79, QStringLiteral("6.25"));
        QCOMPARE(dlg.lblTotalVenituri->text(), QStringLiteral("Total venituri: 6.25 lei"));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(Definitii.VenituriCerere[78], Currency::fromRaw(62500));
        for (size_t i = 79; i < NrCoduriVenit; ++i) QCOMPARE(Definitii.VenituriCerere[i], Currency::fromInt(int64_t(i)));
    }

    // CuloareVenit is the highlight of the current amount cell, written as a decimal number; empty
    // or non-numeric text leaves the cell white.
    void currentRowTakesTheIncomeColour_data() {
        QTest::addColumn<QString>("culoare");
        QTest::addColumn<QColor>("asteptat");
        QTest::newRow("none") << "" << QColor(Qt::white);
        QTest::newRow("red, kept as &HBBGGRR") << "255" << QColor(255, 0, 0);
        QTest::newRow("light cyan") << "16777152" << QColor(192, 255, 255);
        QTest::newRow("not a colour number") << "galben" << QColor(Qt::white);
    }
    void currentRowTakesTheIncomeColour() {
        QFETCH(QString, culoare);
        QFETCH(QColor, asteptat);
        TestEnv env;
        CuloareVenit = culoare;
        frmAddVenituri dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto fond = [&](int rand) { return dlg.Grid->item(rand - 1, kSuma)->background().color(); };
        QCOMPARE(fond(1), asteptat);

        // Moving down turns row 1 back to white and gives row 2 the highlight.
        QTest::keyClick(dlg.Grid, Qt::Key_Down);
        QCOMPARE(fond(1), QColor(Qt::white));
        QCOMPARE(fond(2), asteptat);

        // A click on a category's name makes that row's amount current.
        const QRect nume = dlg.Grid->visualItemRect(dlg.Grid->item(2, frmAddVenituri::ColDenumire));
        QTest::mouseClick(dlg.Grid->viewport(), Qt::LeftButton, {}, nume.center());
        QCOMPARE(dlg.Grid->currentColumn(), kSuma);
        QCOMPARE(dlg.Grid->currentRow(), 2);
        QCOMPARE(fond(2), QColor(Qt::white));
        QCOMPARE(fond(3), asteptat);
        QCOMPARE(dlg.Grid->item(2, frmAddVenituri::ColDenumire)->background().color(), QColor(255, 255, 200));
    }

    // With ListaVenituri renamed, loading fails: one message, an empty grid, and OK leaves the
    // stored income of code 1 at 3.
    void unreadableListLeavesTheIncomes() {
        TestEnv env;
        BazaDate->exec(QStringLiteral("ALTER TABLE ListaVenituri RENAME TO Altceva"));
        Definitii.VenituriCerere[0] = Currency::fromInt(3);
        frmAddVenituri dlg;
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QCOMPARE(dlg.Grid->rowCount(), 0);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(Definitii.VenituriCerere[0], Currency::fromInt(3));
    }
};

ZV_TEST_MAIN(TestFrmAddVenituri)
#include "tst_frmAddVenituri.moc"
