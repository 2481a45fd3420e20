// The housing dialog: the seven housing kinds and the twelve housing and insurance values of
// the request being edited, shown and stored back; dates left empty stay empty.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "request/CerereEditata.h"
#include "request/DateOptional.h"
#include "request/frmAddLocuinta.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Registering the record as a metatype is what lets it be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(DateLocuintaRecord)

namespace {

using Kinds = QList<bool>;

// A click on the box itself, wherever its text ends.
void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Ctrl+A selects the whole content and Backspace deletes it, so the field ends up holding exactly
// the text given; an empty text leaves the field empty.
void retype(QWidget* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Only as many entries as the list holds are written; a shorter list, even an empty one, leaves
// the rest as init left them.
void setKinds(const Kinds& kinds) {
    for (int i = 0; i < kinds.size(); ++i) Definitii.LocuinteCerere[size_t(i)].Bifat = kinds[i];
}

// What OK leaves: the state given, with the codes of the seven kinds the dialog shows.
std::array<LocuintaRecord, NrCoduriLocuinta> afterOk(const Kinds& kinds) {
    // Codes 1 to 7 go to the first seven entries and 0 to every later one; kinds.value(i) gives
    // false past the list's end. For example, Kinds{false, true} gives {1,false}, {2,true},
    // {3,false} and so on, and an eighth tick survives with code 0.
    std::array<LocuintaRecord, NrCoduriLocuinta> r{};
    for (int i = 0; i < NrCoduriLocuinta; ++i) r[size_t(i)] = {i < 7 ? i + 1 : 0, kinds.value(i)};
    return r;
}

// A record with every field set and both policy dates valid; the rows below derive their variants
// from it by clearing single fields.
const DateLocuintaRecord kFull{12,   2,    2,   7, 5, 2, true, QStringLiteral("Asirom"), QStringLiteral("P-1"),
                               QDate(2016, 1, 1), QDate(2016, 12, 31), true};

}  // namespace

class TestFrmAddLocuinta : public QObject {
    Q_OBJECT

private slots:
    // Definitii is global state, so every test and every data row starts from an empty request and
    // leaves none behind.
    void init() { Definitii = CerereEditata{}; }
    void cleanup() { Definitii = CerereEditata{}; }

    // Opened and closed with OK untouched, every value comes back as it was.
    void roundTrip_data() {
        QTest::addColumn<Kinds>("kinds");  // LocuinteCerere 0 to 7
        QTest::addColumn<DateLocuintaRecord>("values");
        // The expected visibility of the policy frame, which follows the Polita flag of the
        // record.
        QTest::addColumn<bool>("frameShown");
        DateLocuintaRecord policyCleared = kFull;
        policyCleared.Polita = false;
        DateLocuintaRecord noEnd = kFull;
        noEnd.DataStopPolita = QDate();
        DateLocuintaRecord zeroDate = kFull;
        zeroDate.DataStartPolita = QDate();
        zeroDate.DataStopPolita = QDate();
        QTest::newRow("every value, every kind") << Kinds(8, true) << kFull << true;
        QTest::newRow("nothing recorded") << Kinds(8, false) << DateLocuintaRecord{} << false;
        QTest::newRow("some kinds, eighth kept") << Kinds{true, false, true, false, false, true, false, true} << kFull
                                                 << true;
        // With Polita false the frame is hidden, yet the insurer, number and dates must still
        // round-trip unchanged.
        QTest::newRow("policy cleared, its details kept") << Kinds{false, true} << policyCleared << false;
        QTest::newRow("no end date") << Kinds{} << noEnd << true;
        QTest::newRow("no dates") << Kinds{} << zeroDate << true;
    }
    void roundTrip() {
        QFETCH(Kinds, kinds);
        QFETCH(DateLocuintaRecord, values);
        QFETCH(bool, frameShown);
        TestEnv env;
        // The state is set before the dialog is built because the dialog reads it when it is
        // constructed.
        setKinds(kinds);
        Definitii.DateLocuintaCerere = values;
        frmAddLocuinta dlg;
        // isVisibleTo is used because the dialog itself is never shown here, so isVisible would be
        // false for every child.
        QCOMPARE(dlg.fraPolita->isVisibleTo(&dlg), frameShown);
        // Only seven boxes exist; the eighth kind has none, and afterOk expects its tick to be
        // kept.
        for (int i = 0; i < 7; ++i) QCOMPARE(dlg.chkLocuinta[i]->isChecked(), kinds.value(i));
        // A room count of zero is shown as an empty field, not as "0".
        QCOMPARE(dlg.txtNrCamere->text(), values.NrCamere ? QString::number(values.NrCamere) : QString());
        QCOMPARE(dlg.dtpData[1]->value(), values.DataStopPolita);
        // An invalid date must show as a blank editor rather than as some default day.
        QCOMPARE(dlg.dtpData[1]->text().trimmed().isEmpty(), !values.DataStopPolita.isValid());

        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Definitii.LocuinteCerere, afterOk(kinds));
        QCOMPARE(Definitii.DateLocuintaCerere, values);
        QVERIFY(Definitii.DateLocuintaCerere.DataStopPolita.isValid() == values.DataStopPolita.isValid());
    }

    // What the clerk types, clicks and picks is what OK stores.
    void typedValues() {
        TestEnv env;
        // These values are preset so that the initial text of the heating list can be checked and
        // the typed blank stop date can be seen to replace a real one.
        Definitii.DateLocuintaCerere.TipIncalzire = 3;
        Definitii.DateLocuintaCerere.DataStopPolita = QDate(2017, 6, 30);
        frmAddLocuinta dlg;
        QCOMPARE(dlg.cboLocuinta[4]->currentText(), QStringLiteral("LEMNE, CARBUNI, COMBUSTIBILI PETROLIERI"));
        // A value of 0 shows no row at all.
        QCOMPARE(dlg.cboLocuinta[2]->currentText(), QString());

        for (int i : {0, 6}) tick(dlg.chkLocuinta[i]);
        // Typing picks a row case-insensitively.
        QTest::keyClicks(dlg.cboLocuinta[2], QStringLiteral("separat"));  // any case
        QTest::keyClicks(dlg.cboLocuinta[1], QStringLiteral("COMODAT"));
        QTest::keyClicks(dlg.cboLocuinta[0], QStringLiteral("VANZARE"));  // no such row
        QTest::keyClicks(dlg.cboLocuinta[3], QStringLiteral("TIP B"));
        retype(dlg.cboLocuinta[4], QString());  // emptied
        // A trailing point is accepted and read as 2, the first value expected below.
        QTest::keyClicks(dlg.txtNrCamere, QStringLiteral("2."));

        QVERIFY(!dlg.fraPolita->isVisibleTo(&dlg));
        tick(dlg.chkPolita[0]);
        QVERIFY(dlg.fraPolita->isVisibleTo(&dlg));
        // Leading and trailing spaces are trimmed on OK, giving "Groupama" and "77".
        QTest::keyClicks(dlg.txtLocuinta[0], QStringLiteral("  Groupama  "));
        QTest::keyClicks(dlg.txtLocuinta[1], QStringLiteral(" 77 "));
        // The dates edited as the clerk edits them, in the dialog in front of them.
        dlg.show();
        // The date editors take typed keystrokes only while the window is shown and active, so the
        // test waits for activation before editing them.
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // The digits are read day first, giving 1 March 2016.
        tasteaza(dlg.dtpData[0], QStringLiteral("01032016"), false);
        // Emptying the stop date must store an invalid date, not keep 30 June 2017.
        golesteCaseta(dlg.dtpData[1]);
        tick(dlg.chkPolita[1]);

        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        // Boxes 0 and 6 were ticked; value(7) is false, so the eighth entry's tick is expected
        // false.
        QCOMPARE(Definitii.LocuinteCerere, afterOk(Kinds{true, false, false, false, false, false, true}));
        const DateLocuintaRecord expected{2, 1, 0, 4, 0, 2, true, QStringLiteral("Groupama"), QStringLiteral("77"),
                                          QDate(2016, 3, 1), QDate(), true};
        QCOMPARE(Definitii.DateLocuintaCerere, expected);
    }

    // Digits and the point only, two characters, read as a number rounded half to even.
    void roomCount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("trailing point") << "2." << "2." << 2;
        // 0.5 rounds half to even, which gives 0, not 1.
        QTest::newRow("half rounds to even") << ".5" << ".5" << 0;
        // The comma and the letter are refused as they are typed, so only "15" remains.
        QTest::newRow("letters and comma dropped") << "1,a5" << "15" << 15;
        QTest::newRow("empty") << "" << "" << 0;
    }
    void roomCount() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        TestEnv env;
        // The preset 4 makes the empty row prove that clearing stores 0 rather than keeping the
        // old count.
        Definitii.DateLocuintaCerere.NrCamere = 4;
        frmAddLocuinta dlg;
        retype(dlg.txtNrCamere, typed);
        QCOMPARE(dlg.txtNrCamere->text(), shown);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(int(Definitii.DateLocuintaCerere.NrCamere), stored);
    }

    // The policy frame shows exactly while its box is ticked; hiding it empties nothing.
    void policyFrameFollowsItsBox() {
        TestEnv env;
        Definitii.DateLocuintaCerere = kFull;
        frmAddLocuinta dlg;
        QVERIFY(dlg.fraPolita->isVisibleTo(&dlg));
        tick(dlg.chkPolita[0]);
        QVERIFY(!dlg.fraPolita->isVisibleTo(&dlg));
        // Hiding the frame keeps what its fields hold.
        QCOMPARE(dlg.txtLocuinta[0]->text(), QStringLiteral("Asirom"));
        tick(dlg.chkPolita[0]);
        QVERIFY(dlg.fraPolita->isVisibleTo(&dlg));
    }

    void cancelKeepsTheState() {
        TestEnv env;
        Definitii.DateLocuintaCerere = kFull;
        // A full copy lets the whole request be compared, so any stray write is caught.
        const CerereEditata before = Definitii;
        frmAddLocuinta dlg;
        tick(dlg.chkLocuinta[3]);
        QTest::keyClick(dlg.dtpData[0], Qt::Key_Delete);
        retype(dlg.txtLocuinta[1], QStringLiteral("X"));
        // Escape rejects the dialog, so none of the edits above may reach the state.
        QTest::keyClick(dlg.txtLocuinta[1], Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(Definitii, before);
    }

    void unreadableListsLeaveOnlyRenunt_data() {
        QTest::addColumn<QString>("defect");
        QTest::addColumn<QString>("shown");  // how the message starts
        // An empty start matches any text, so this row checks only that exactly one message
        // appears.
        QTest::newRow("no list table") << "DROP TABLE DateGen" << "";
        // Written past the schema's check, as another tool could: the code is refused, not cut to a byte.
        QTest::newRow("a code no byte holds")
            << "PRAGMA ignore_check_constraints = ON; UPDATE DateGen SET DataID = 300 WHERE Tip = 26 AND DataID = 2; "
               "PRAGMA ignore_check_constraints = OFF"
            << "6 Overflow";
    }
    void unreadableListsLeaveOnlyRenunt() {
        QFETCH(QString, defect);
        QFETCH(QString, shown);
        TestEnv env;
        // The defect is written before the dialog is built, because the lists are read when it
        // opens.
        BazaDate->execScript(defect);
        Definitii.DateLocuintaCerere = kFull;
        const CerereEditata before = Definitii;
        frmAddLocuinta dlg;
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY2(ui::testing::shownTexts().first().startsWith(shown), qPrintable(ui::testing::shownTexts().first()));
        // With a list unreadable, OK is disabled, leaving only the way out without saving.
        QVERIFY(!dlg.cmdOK->isEnabled());
        // The unreadable list is left with no rows at all, not partly filled.
        QCOMPARE(dlg.cboLocuinta[2]->count(), 0);
        // A keyboard attempt with Alt+O must not store anything either.
        QTest::keyClick(dlg.txtLocuinta[0], Qt::Key_O, Qt::AltModifier);
        QCOMPARE(Definitii, before);
    }
};

ZV_TEST_MAIN(TestFrmAddLocuinta)
#include "tst_frmAddLocuinta.moc"
