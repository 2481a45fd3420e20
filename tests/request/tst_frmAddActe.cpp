/*
 * Tests the acts dialog's checklist, whose ticks are kept as one character per row in
 * Definitii.ActeBifeCerere, where '1' ticks row k and anything else leaves it clear. Opening reads
 * that text into the list's rows. OK writes back exactly one '0' or '1' per row shown, while
 * Cancel writes nothing. Each test builds its own TestEnv database, and Definitii is cleared
 * around every test.
 */
#include "fixtures/TestMain.h"
#include "request/CerereEditata.h"
#include "request/frmAddActe.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The rows ticked, from 0.
QList<int> bifate(const frmAddActe& dlg) {
    QList<int> r;
    for (int k = 0; k < dlg.lstBife->count(); ++k)
        if (dlg.lstBife->item(k)->checkState() == Qt::Checked) r << k;
    return r;
}

// Ticks or unticks a row from the keyboard, as a clerk does.
void comuta(frmAddActe& dlg, int rand) {
    dlg.lstBife->setCurrentRow(rand);
    // Space toggles the check state of the current row, so ticked rows become unticked.
    QTest::keyClick(dlg.lstBife, Qt::Key_Space);
}

QString zerouri(int n) { return QString(n, QLatin1Char('0')); }

}  // namespace

class TestFrmAddActe : public QObject {
    Q_OBJECT

private slots:
    // Clearing Definitii before and after each test keeps ticks from one data row out of the next.
    void init() { Definitii.Goleste(); }
    void cleanup() { Definitii.Goleste(); }

    void ticksReadAndWritten_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QList<int>>("bifateLaDeschidere");
        QTest::addColumn<QList<int>>("comutate");
        QTest::addColumn<QString>("dupaOK");
        // An empty text opens with nothing ticked, and OK writes 28 zeros, one per row.
        QTest::newRow("new dossier, nothing ticked") << "" << QList<int>{} << QList<int>{} << zerouri(28);
        QTest::newRow("shorter text") << "101" << QList<int>{0, 2} << QList<int>{} << "101" + zerouri(25);
        // In "1x 01" only the '1' characters tick, giving rows 0 and 4; the 'x' and the blank are
        // written back as '0'.
        QTest::newRow("other characters are not ticks") << "1x 01" << QList<int>{0, 4} << QList<int>{} << "10001" + zerouri(23);
        // "11" ticks rows 0 and 1. Toggling row 0 unticks it and toggling row 27 ticks it past the
        // text, giving "01" + 25 zeros + "1".
        QTest::newRow("tick past the text, untick in it")
            << "11" << QList<int>{0, 1} << QList<int>{0, 27} << "01" + zerouri(25) + "1";
        // Of 29 characters, the last has no row, so only row 27 is ticked and OK writes 28
        // characters.
        QTest::newRow("longer than the list") << zerouri(27) + "11" << QList<int>{27} << QList<int>{} << zerouri(27) + "1";
    }
    void ticksReadAndWritten() {
        QFETCH(QString, initial);
        QFETCH(QList<int>, bifateLaDeschidere);
        QFETCH(QList<int>, comutate);
        QFETCH(QString, dupaOK);
        TestEnv env;
        Definitii.ActeBifeCerere = initial;
        frmAddActe dlg;
        QCOMPARE(dlg.lstBife->count(), 28);
        QCOMPARE(bifate(dlg), bifateLaDeschidere);
        for (int k : comutate) comuta(dlg, k);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Definitii.ActeBifeCerere, dupaOK);
    }

    void cancelKeepsTheTicks() {
        TestEnv env;
        Definitii.ActeBifeCerere = QStringLiteral("0101");
        {
            frmAddActe dlg;
            comuta(dlg, 0);
            comuta(dlg, 1);
            QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
        }
        QCOMPARE(Definitii.ActeBifeCerere, QStringLiteral("0101"));
        frmAddActe again;
        QCOMPARE(bifate(again), (QList<int>{1, 3}));
    }

    // Character k belongs to the k-th row shown, whatever the document's number.
    void rowsFollowTheListOrder() {
        TestEnv env;
        // With document 2 gone, character 1 belongs to document 3's row.
        BazaDate->exec(QStringLiteral("DELETE FROM ListaActe WHERE NrAct = 2"));
        BazaDate->exec(QStringLiteral("UPDATE ListaActe SET Denumire = NULL WHERE NrAct = 5"));
        Definitii.ActeBifeCerere = QStringLiteral("01");
        frmAddActe dlg;
        QCOMPARE(dlg.lstBife->count(), 27);
        QCOMPARE(dlg.lstBife->item(0)->text(), QStringLiteral("1. - Cerere - declaratie pe propria raspundere"));
        QVERIFY(dlg.lstBife->item(1)->text().startsWith(QStringLiteral("3. - ")));
        // A Null name shows only the number and separator.
        QCOMPARE(dlg.lstBife->item(3)->text(), QStringLiteral("5. - "));
        QCOMPARE(bifate(dlg), QList<int>{1});
    }

    void unreadableListKeepsTheTicks() {
        TestEnv env;
        // With the list table unreadable, one message is shown, the list stays empty and OK leaves
        // the stored text unchanged.
        BazaDate->exec(QStringLiteral("ALTER TABLE ListaActe RENAME TO Altceva"));
        Definitii.ActeBifeCerere = QStringLiteral("11");
        frmAddActe dlg;
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QCOMPARE(dlg.lstBife->count(), 0);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        QCOMPARE(Definitii.ActeBifeCerere, QStringLiteral("11"));
    }
};

ZV_TEST_MAIN(TestFrmAddActe)
#include "tst_frmAddActe.moc"
