// The goods dialog: quantities typed into the grid, their total, the check list, a short
// goods list and the printout's look.
#include "fixtures/TestMain.h"
#include "request/CerereEditata.h"
#include "request/Seams.h"
#include "request/frmBife.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Column of the quantity cells; the helpers type into and read only this column.
constexpr int kQty = frmBife::ColCantitate;
constexpr int kVaca = 0;  // goods row 1: NrBifa 10, 300 EUR
constexpr int kCal = 5;   // goods row 6: NrBifa 15, 150 EUR
// The largest Currency as text, typed by the range cases with a comma or a point.
const QString kMax = QStringLiteral("922337203685477.5807");

// Parses a literal used in the tests; a literal that does not parse ends the whole run through
// qFatal rather than failing one case.
Currency amount(const QString& text) {
    Currency c;
    if (Currency::parse(text, c) != Currency::Parse::Ok) qFatal("bad amount in test: %s", qPrintable(text));
    return c;
}

// The dialog must be shown and active, because typeQuantity and leaveCell deliver keys to whatever
// widget has the focus.
void showActive(QDialog& dlg) {
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
}

// Types into a quantity cell as the clerk does: the cursor onto it, then the keys, each to
// whatever has the focus (the cell's editor once the first key has opened it).
void typeQuantity(frmBife& dlg, int row, const QString& keys) {
    dlg.Grid->setFocus();
    dlg.Grid->setCurrentCell(row, kQty);
    // Each key goes to QApplication::focusWidget(): the grid for the first key, then the editor
    // that key opened.
    for (QChar ch : keys) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

// Leaves the cell with an arrow key: down, or up from the last row.
void leaveCell(frmBife& dlg) {
    // Down from the last row has nowhere to go, so the last row moves up instead; either move
    // commits the edit.
    const bool last = dlg.Grid->currentRow() == dlg.Grid->rowCount() - 1;
    QTest::keyClick(QApplication::focusWidget(), last ? Qt::Key_Up : Qt::Key_Down);
    // Lets a message raised by the commit be shown before the checks read the collected texts.
    QCoreApplication::processEvents();
    QVERIFY(dlg.Grid->currentRow() >= 0);
}

QString cell(const frmBife& dlg, int row) { return dlg.Grid->item(row, kQty)->text(); }

}  // namespace

class TestFrmBife : public QObject {
    Q_OBJECT

private slots:
    // Definitii is reset to an empty CerereEditata before and after every case.
    void init() { Definitii = CerereEditata{}; }
    void cleanup() { Definitii = CerereEditata{}; }

    // A typed quantity reads exactly, with "," or "." as the decimal separator, into the
    // index of its row; the total is the exact sum; a quantity past the range is refused.
    void typedQuantity_data() {
        // Per case: goods row, keys typed, cell text once left, total in txtVenituri, quantity
        // expected in storage, and the message prefix. Kal's reference value is 150, so 1.5 gives
        // 225. Vaca's is 300, so 0.0001 gives 0.03. Row 74 gives 2400 for 4, so its value is 600.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");    // the cell once left
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("stored");   // empty: OK refuses
        QTest::addColumn<QString>("message");  // the start of the one message shown, if any
        QTest::newRow("comma") << kCal << "1,5" << "1.5" << "225" << "1.5" << "";
        QTest::newRow("point") << kCal << "1.5" << "1.5" << "225" << "1.5" << "";
        QTest::newRow("whole") << kCal << "2" << "2" << "300" << "2" << "";
        QTest::newRow("letters dropped") << kCal << "2a,b5" << "2.5" << "375" << "2.5" << "";
        QTest::newRow("second separator ends it") << kCal << "1,5.3" << "1.5" << "225" << "1.5" << "";
        // 0.00005 is halfway between 0 and 0.0001 and rounds to the even 0.
        QTest::newRow("fifth decimal rounds to even") << kCal << "0.00005" << "0" << "0" << "0" << "";
        QTest::newRow("four decimals exact") << kVaca << "0,0001" << "0.0001" << "0.03" << "0.0001" << "";
        QTest::newRow("first goods row is index 0") << kVaca << "3" << "3" << "900" << "3" << "";
        QTest::newRow("last goods row is index 74") << 74 << "4" << "4" << "2400" << "4" << "";
        // The maximum quantity itself is accepted and stored, but multiplied by 150 the total
        // leaves the range. The total box stays empty and one message is shown, yet OK still
        // stores the quantity.
        QTest::newRow("largest quantity, total past the range")
            << kCal << QString(kMax).replace('.', ',') << kMax << "" << kMax << "Totalul bunurilor depaseste";
        // One raw unit past the range: the cell keeps the typed text, there is no total, and the
        // message names the quantity, the 1-based row and the goods name.
        QTest::newRow("quantity past the range") << kCal << "922337203685477.5808" << "922337203685477.5808" << ""
                                                 << "" << "Cantitatea 922337203685477.5808 de pe randul 6 (Cal)";
    }
    void typedQuantity() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        TestEnv env;
        frmBife dlg;
        showActive(dlg);
        QCOMPARE(dlg.txtVenituri->text(), QStringLiteral("0"));

        typeQuantity(dlg, row, typed);
        leaveCell(dlg);
        QCOMPARE(cell(dlg, row), shown);
        QCOMPARE(dlg.txtVenituri->text(), total);
        // Messages raised by leaving the cell are checked, then cleared, so that the OK step
        // counts only its own.
        const QStringList shownTexts = ui::testing::shownTexts();
        QCOMPARE(shownTexts.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QVERIFY2(shownTexts[0].startsWith(message), qPrintable(shownTexts[0]));
        ui::testing::clearShown();

        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        // Every index stays default except the typed row, so a quantity landing at any other index
        // fails the comparison.
        std::array<Currency, NrBunuri> expected{};
        if (stored.isEmpty()) {
            // Refused: the message again, the cursor on the cell, nothing stored.
            QCOMPARE(ui::testing::shownTexts().size(), 1);
            QVERIFY(ui::testing::shownTexts()[0].startsWith(message));
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.Grid->currentRow(), row);
            QCOMPARE(Definitii, CerereEditata{});
            return;
        }
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        expected[size_t(row)] = amount(stored);
        QCOMPARE(Definitii.CantitatiBunuri, expected);
    }

    // OK right after typing, the cell not left: the typed text is what is stored.
    void okWhileTyping() {
        TestEnv env;
        frmBife dlg;
        showActive(dlg);
        typeQuantity(dlg, kCal, QStringLiteral("1,25"));
        // Alt+O reaches the dialog while the editor still holds uncommitted text; the stored 1.25
        // shows that OK takes the editor's text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        // QTRY_COMPARE waits, since the accept may complete only after further events.
        QTRY_COMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Definitii.CantitatiBunuri[kCal], amount("1.25"));
    }

    void loadShowsTheStateAndItsTotal() {
        TestEnv env;
        Definitii.CantitatiBunuri[kVaca] = amount("2");
        Definitii.CantitatiBunuri[kCal] = amount("0.5");
        Definitii.CantitatiBunuri[74] = amount("1.0001");
        frmBife dlg;
        QCOMPARE(dlg.Grid->rowCount(), NrBunuri);
        QCOMPARE(dlg.Grid->item(kVaca, frmBife::ColDenumire)->text(), QStringLiteral("Vaca"));
        QCOMPARE(cell(dlg, kVaca), QStringLiteral("2"));
        // A quantity never set shows as an empty cell rather than 0.
        QCOMPARE(cell(dlg, 1), QString());
        QCOMPARE(cell(dlg, kCal), QStringLiteral("0.5"));
        QCOMPARE(cell(dlg, 74), QStringLiteral("1.0001"));
        // 600 + 75 + 600.06, exactly.
        QCOMPARE(dlg.txtVenituri->text(), QStringLiteral("1275.06"));
    }

    // BifeCerere: one "0"/"1" per check row, ticked with the space bar on the list.
    void checkList_data() {
        // before is BifeCerere as stored and toggled the list rows ticked with the space bar.
        // after is the saved text, nine characters long: a short or empty text reads its missing
        // positions as unticked, and is written back full length. "101" with row 0 cleared becomes
        // "001000000".
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("toggled");  // list rows, from 0
        QTest::addColumn<QString>("after");
        QTest::newRow("nothing recorded, rows 2 and 9 ticked") << "" << QList<int>{1, 8} << "010000001";
        QTest::newRow("short text, a tick cleared") << "101" << QList<int>{0} << "001000000";
        QTest::newRow("untouched") << "100000001" << QList<int>{} << "100000001";
    }
    void checkList() {
        QFETCH(QString, before);
        QFETCH(QList<int>, toggled);
        QFETCH(QString, after);
        TestEnv env;
        Definitii.BifeCerere = before;
        frmBife dlg;
        QCOMPARE(dlg.lstBife->count(), 9);
        QCOMPARE(dlg.lstBife->item(8)->text(), QStringLiteral("9. - Depozite bancare cu o valoare de peste 3000 lei"));
        for (int k = 0; k < 9; ++k)
            QCOMPARE(dlg.lstBife->item(k)->checkState() == Qt::Checked, before.mid(k, 1) == QLatin1String("1"));
        for (int k : toggled) {
            dlg.lstBife->setCurrentRow(k);
            QTest::keyClick(dlg.lstBife, Qt::Key_Space);
        }
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(Definitii.BifeCerere, after);
    }

    void cancelKeepsTheState() {
        TestEnv env;
        Definitii.BifeCerere = QStringLiteral("1");
        Definitii.CantitatiBunuri[kCal] = amount("3");
        const CerereEditata before = Definitii;
        frmBife dlg;
        showActive(dlg);
        typeQuantity(dlg, kCal, QStringLiteral("7"));
        leaveCell(dlg);
        dlg.lstBife->setCurrentRow(4);
        QTest::keyClick(dlg.lstBife, Qt::Key_Space);
        // A committed quantity and a toggled tick, then Esc on the list: Definitii must equal its
        // state from before the dialog opened.
        QTest::keyClick(dlg.lstBife, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(Definitii, before);
    }

    // A goods list with rows missing shows what it has; what it cannot show is kept.
    void shortListaBife() {
        TestEnv env;
        // Deleting these checks leaves four check rows and four goods rows. The total of 600 comes
        // from the quantity 2 at index 1 alone, because index 40 has no row. After OK, the ticks
        // at positions 5 and 9 and the quantity at index 40, none of which is shown, keep their
        // values.
        BazaDate->exec(QStringLiteral("DELETE FROM ListaBife WHERE NrBifa BETWEEN 5 AND 9 OR NrBifa > 13"));
        Definitii.BifeCerere = QStringLiteral("000010001");
        Definitii.CantitatiBunuri[1] = amount("2");
        Definitii.CantitatiBunuri[40] = amount("7");
        frmBife dlg;
        QCOMPARE(dlg.lstBife->count(), 4);
        QCOMPARE(dlg.Grid->rowCount(), 4);
        QCOMPARE(cell(dlg, 1), QStringLiteral("2"));
        QCOMPARE(dlg.txtVenituri->text(), QStringLiteral("600"));

        dlg.lstBife->setCurrentRow(0);
        QTest::keyClick(dlg.lstBife, Qt::Key_Space);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Definitii.BifeCerere, QStringLiteral("100010001"));
        QCOMPARE(Definitii.CantitatiBunuri[1], amount("2"));
        QCOMPARE(Definitii.CantitatiBunuri[40], amount("7"));
    }

    void unreadableListLeavesOnlyRenunt() {
        TestEnv env;
        // Without ListaBife the dialog shows one message, disables OK and empties the grid; Alt+O
        // then changes nothing, so BifeCerere keeps "1".
        BazaDate->exec(QStringLiteral("DROP TABLE ListaBife"));
        Definitii.BifeCerere = QStringLiteral("1");
        frmBife dlg;
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(!dlg.cmdOK->isEnabled());
        QCOMPARE(dlg.Grid->rowCount(), 0);
        QTest::keyClick(&dlg, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(Definitii.BifeCerere, QStringLiteral("1"));
    }

    // The printout hides the reference values and shows the total line; the screen gets both back.
    void print_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(ui::Yes);
        QTest::newRow("no") << int(ui::No);
    }
    void print() {
        QFETCH(int, answer);
        TestEnv env;
        // Quantity 2 at Kal's 150 gives the 300 checked next.
        Definitii.CantitatiBunuri[kCal] = amount("2");
        frmBife dlg;
        QCOMPARE(dlg.txtVenituri->text(), QStringLiteral("300"));
        QTemporaryDir out;
        int printed = 0;
        // The printer factory is replaced for this case and counts its calls. When it is called,
        // the grid must already be in its print layout: reference values hidden, and the total
        // column shown 200 wide with the net income line.
        auto printer = request::testing::useBunuriPrinter([&]() -> std::unique_ptr<QPrinter> {
            ++printed;
            // The page is drawn from the grid as it looks now.
            [&] {
                QVERIFY(dlg.Grid->isColumnHidden(frmBife::ColValoare));
                QVERIFY(!dlg.Grid->isColumnHidden(frmBife::ColTotal));
                QCOMPARE(dlg.Grid->columnWidth(frmBife::ColTotal), 200);
                QCOMPARE(dlg.Grid->item(frmBife::RandTotal, frmBife::ColTotal)->text(),
                         QStringLiteral("VENITUL NET (EURO)     300.00"));
            }();
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            // PDF output into the temporary directory, so a yes answer leaves a non-empty file to
            // check.
            p->setOutputFileName(out.filePath("bunuri.pdf"));
            return p;
        });
        // The queued answer is what the yes/no question returns when it is shown.
        ui::testing::queueAnswer(answer);
        QTest::mouseClick(dlg.cmdPrint, Qt::LeftButton);

        QCOMPARE(ui::testing::shown().size(), 1);
        QCOMPARE(ui::testing::shown()[0].text, QStringLiteral("Doriti sa tipariti lista de bunuri?"));
        QCOMPARE(ui::testing::shown()[0].buttons, int(ui::YesNo));
        // Printing happens only on yes, and either way the screen layout returns: values visible
        // at width 80, total column hidden, value cells pale yellow.
        QCOMPARE(printed, answer == ui::Yes ? 1 : 0);
        QCOMPARE(QFileInfo(out.filePath("bunuri.pdf")).size() > 0, answer == ui::Yes);
        QVERIFY(!dlg.Grid->isColumnHidden(frmBife::ColValoare));
        QCOMPARE(dlg.Grid->columnWidth(frmBife::ColValoare), 80);
        QVERIFY(dlg.Grid->isColumnHidden(frmBife::ColTotal));
        QCOMPARE(dlg.Grid->item(kVaca, frmBife::ColValoare)->background().color(), QColor(255, 255, 200));
    }
};

ZV_TEST_MAIN(TestFrmBife)
#include "tst_frmBife.moc"
