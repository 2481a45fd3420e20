// The certificate dialog of the member editor: its list of kinds, its two refusals in order,
// the row OK appends to the editor's grid and that the editor's OK stores, Renunt appending
// nothing, and a list that cannot be read opening no dialog.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "TestEnv.h"

#include "core/Settings.h"
#include "members/frmAddAct.h"
#include "members/frmAddMembru.h"
#include "request/CerereEditata.h"
#include "request/DateOptional.h"
#include "ui/Seams.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using ui::testing::shownTexts;

namespace {

void sql(const char* script) { BazaDate->execScript(QString::fromUtf8(script)); }

// The CNP stored for member 10 in init, bound as a parameter there and typed into the member
// editor before its OK stores the certificates.
const QString kIon = QStringLiteral("1800101220011");
// Both refusal texts are compared whole against what was shown, so any change to the dialog's
// wording must be made here too.
const QString kStatut = QStringLiteral("Statut incorect. Selectati din lista un tip de adeverinta corect");
const QString kNumar = QStringLiteral("Nu ati completat numarul adeverintei");

// The request editor's side of a first member being added.
struct Editor {
    QTreeWidget lvw;
    uint8_t adaug = 1;
    uint8_t elemMat = 0;
    bool esteOk = false;
    std::unique_ptr<frmAddMembru> w;

    // Returns false when the window never becomes active, so each test can QVERIFY the opening
    // before typing into it.
    bool deschide() {
        lvw.setColumnCount(13);
        w = std::make_unique<frmAddMembru>(MembruCaller{adaug, elemMat, esteOk, &lvw});
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get());
    }
};

// Clicks the hidden "Adauga act" with `fn` acting on the dialog once it is shown.
void adaugaAct(frmAddMembru* w, const std::function<void(frmAddAct*)>& fn) {
    // The handler stands in for the modal run of the dialog named frmAddAct: it returns -1 if the
    // dialog never becomes active, otherwise the result the dialog was left with after fn.
    ui::testing::onModal(QStringLiteral("frmAddAct"), [fn](QDialog* d) {
        d->show();
        d->activateWindow();
        // Active as a modal dialog is: its own keys, not the editor's, take Alt-O.
        if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; })) return -1;
        fn(qobject_cast<frmAddAct*>(d));
        return d->result();
    });
    // click() acts on the button even though it is hidden, and the registered handler takes the
    // dialog it opens.
    w->cmdAddRand->click();
    // Cleared so a later dialog in the same test is not handled by a stale fn.
    ui::testing::clearModalHandlers();
}

// An unknown key gives findData -1, which leaves the list with no current kind.
void alegeTip(frmAddAct* a, int key) { a->cboTipAct->setCurrentIndex(a->cboTipAct->findData(key)); }

// A cell with no item reads as an empty string, so unset cells compare equal to QString().
QString celula(const QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }

}  // namespace

class TestFrmAddAct : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Each test gets a fresh environment, so the DateGen row and the table rename in
    // listaNecititaNuDeschideFereastra last only for that test.
    void init() {
        env = std::make_unique<TestEnv>();
        InitNumeLuni();
        LunaSetata = 4;
        AnSetat = 2016;
        AnScolarIDActiv = 2;
        sql("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) "
            "VALUES (2, '2016-2017', 530, 50, -1);"
            "INSERT INTO Scoli (ScoalaID, Denumire) VALUES (1, 'Gradinita Nr. 1');"
            // Listed first by its order, though its key is the greatest.
            "INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPACT', 30, 9, 'Alta', 0);");
        // The CNP goes in as a bound value rather than inside the SQL text.
        BazaDate->exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (10, 'POPESCU', 'ION', ?)"),
                       {kIon});
    }
    void cleanup() {
        Definitii.Goleste();
        env.reset();
    }

    void listaTipurilor();
    void refuzuri_data();
    void refuzuri();
    void okAdaugaRandulSiMembrulIlStocheaza();
    void renuntNuAdaugaNimic_data();
    void renuntNuAdaugaNimic();
    void listaNecititaNuDeschideFereastra();
};

// Six kinds are the inserted Alta (key 9, first by its Ordine 0) and five more, the last being
// Pensie with key 5. No kind is chosen, and every date starts at 1 January 2015, shown as
// dd.MM.yyyy.
void TestFrmAddAct::listaTipurilor() {
    Editor e;
    QVERIFY(e.deschide());
    bool vazut = false;
    adaugaAct(e.w.get(), [&](frmAddAct* a) {
        vazut = true;
        QCOMPARE(a->windowTitle(), QStringLiteral("Adaugare act"));
        QCOMPARE(a->cboTipAct->count(), 6);
        QCOMPARE(a->cboTipAct->itemText(0), QStringLiteral("Alta"));
        QCOMPARE(a->cboTipAct->itemData(0).toInt(), 9);
        QCOMPARE(a->cboTipAct->itemText(5), QStringLiteral("Pensie"));
        QCOMPARE(a->cboTipAct->itemData(5).toInt(), 5);
        QCOMPARE(a->cboTipAct->currentIndex(), -1);
        for (DateOptional* d : a->dtpData) QCOMPARE(d->value(), QDate(2015, 1, 1));
        QCOMPARE(a->dtpData[0]->text(), QStringLiteral("01.01.2015"));
        QCOMPARE(a->cmdOK->toolTip(), QStringLiteral("Clic aici pentru a salva datele"));
        QCOMPARE(a->cmdCancel->toolTip(), QStringLiteral("Clic aici pentru a renunta"));
    });
    QVERIFY(vazut);
    // Opening the certificate dialog leaves the editor in add mode.
    QCOMPARE(int(e.w->Adaug), 1);
}

// The kind is checked before the number. A typed kind passes only when it matches a listed name,
// as Finante does (key 2), and a number of blanks counts as none.
void TestFrmAddAct::refuzuri_data() {
    QTest::addColumn<int>("tip");          // key chosen from the list, 0 for none
    QTest::addColumn<QString>("tastat");   // kind typed instead
    QTest::addColumn<QString>("numar");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<bool>("peTip");       // the focus goes back to the kind, else to the number

    QTest::newRow("no kind") << 0 << QString() << "12" << kStatut << true;
    QTest::newRow("kind typed, not in list") << 0 << "Finantele" << "12" << kStatut << true;
    QTest::newRow("no kind, no number: the kind first") << 0 << QString() << "" << kStatut << true;
    QTest::newRow("number of blanks") << 2 << QString() << "   " << kNumar << false;
    QTest::newRow("kind typed as listed, no number") << 0 << "Finante" << "" << kNumar << false;
}

// After a refusal the dialog stays open, focus returns to the field at fault, and no row reaches
// the editor's grid.
void TestFrmAddAct::refuzuri() {
    QFETCH(int, tip);
    QFETCH(QString, tastat);
    QFETCH(QString, numar);
    QFETCH(QString, mesaj);
    QFETCH(bool, peTip);
    Editor e;
    QVERIFY(e.deschide());
    e.w->ESTE_OK = true;
    adaugaAct(e.w.get(), [&](frmAddAct* a) {
        if (tip) alegeTip(a, tip);
        if (!tastat.isEmpty()) QTest::keyClicks(a->cboTipAct, tastat);
        QTest::keyClicks(a->txtNrAct, numar);
        QTest::mouseClick(a->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{mesaj});
        QVERIFY(a->isVisible());
        QCOMPARE(a->focusWidget(), peTip ? static_cast<QWidget*>(a->cboTipAct) : static_cast<QWidget*>(a->txtNrAct));
    });
    QCOMPARE(e.w->Grid->rowCount(), 0);
}

// The first row is added with the mouse, the second by Alt-O from the number box after typing the
// kind, which shows that the dialog's own shortcut takes the key.
void TestFrmAddAct::okAdaugaRandulSiMembrulIlStocheaza() {
    Editor e;
    QVERIFY(e.deschide());
    adaugaAct(e.w.get(), [](frmAddAct* a) {
        alegeTip(a, 2);
        QTest::keyClicks(a->txtNrAct, QStringLiteral(" 12 A "));
        a->dtpData[1]->setValue(QDate(2016, 3, 4));
        golesteCaseta(a->dtpData[2]);
        QTest::mouseClick(a->cmdOK, Qt::LeftButton);
        QVERIFY(a->dtpData[2]->isEmpty());
    });
    // A complete row is added without any message, and ESTE_OK is set.
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(e.w->ESTE_OK);
    adaugaAct(e.w.get(), [](frmAddAct* a) {
        QTest::keyClicks(a->cboTipAct, QStringLiteral("Alta"));
        QTest::keyClicks(a->txtNrAct, QStringLiteral("7"));
        QTest::keyClick(a->txtNrAct, Qt::Key_O, Qt::AltModifier);
    });

    const QTableWidget* g = e.w->Grid;
    QCOMPARE(g->rowCount(), 2);
    // The grid writes dates as dd-MM-yyyy and keeps the number untrimmed. The kind's key is held
    // as text under UserRole on column 2, and an emptied date leaves its cell blank.
    QCOMPARE(celula(g, 0, 1), QString());  // no key: nothing stored it yet
    QCOMPARE(celula(g, 0, 2), QStringLiteral("Finante"));
    QCOMPARE(g->item(0, 2)->data(Qt::UserRole).toString(), QStringLiteral("2"));
    QCOMPARE(celula(g, 0, 3), QStringLiteral(" 12 A "));
    QCOMPARE(celula(g, 0, 4), QStringLiteral("01-01-2015"));
    QCOMPARE(celula(g, 0, 5), QStringLiteral("03-04-2016"));
    QCOMPARE(celula(g, 0, 6), QString());
    QCOMPARE(celula(g, 1, 2), QStringLiteral("Alta"));
    QCOMPARE(g->item(1, 2)->data(Qt::UserRole).toString(), QStringLiteral("9"));

    // The member's own OK stores the rows into the record.
    e.w->cboCNP->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(e.w->cboCNP, kIon);
    QTest::keyClick(e.w->cboCNP, Qt::Key_Tab);
    QCoreApplication::processEvents();
    e.w->txtMembru[0]->setText(QStringLiteral("POPESCU"));
    e.w->txtMembru[1]->setText(QStringLiteral("ION"));
    e.w->cboMembru[0]->setCurrentIndex(e.w->cboMembru[0]->findData(1));
    e.w->cboMembru[10]->setCurrentIndex(e.w->cboMembru[10]->findData(1));
    QTest::mouseClick(e.w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(e.esteOk);
    QCOMPARE(Definitii.MatriceMembrii.size(), 1);
    // Each record holds the kind key, the number as typed and three dates. The emptied date
    // becomes an invalid QDate, and untouched dates keep 1 January 2015.
    const QVector<AdeverintaRecord> asteptat = {
        {0, 2, QStringLiteral(" 12 A "), QDate(2015, 1, 1), QDate(2016, 3, 4), QDate()},
        {0, 9, QStringLiteral("7"), QDate(2015, 1, 1), QDate(2015, 1, 1), QDate(2015, 1, 1)}};
    QCOMPARE(Definitii.MatriceMembrii.at(0).Adeverinte, asteptat);
}

void TestFrmAddAct::renuntNuAdaugaNimic_data() {
    QTest::addColumn<bool>("tasta");
    QTest::newRow("Renunt clicked") << false;
    QTest::newRow("Esc") << true;
}

// Renunt and Esc both clear ESTE_OK, add no row and show no message.
void TestFrmAddAct::renuntNuAdaugaNimic() {
    QFETCH(bool, tasta);
    Editor e;
    QVERIFY(e.deschide());
    e.w->ESTE_OK = true;
    adaugaAct(e.w.get(), [&](frmAddAct* a) {
        alegeTip(a, 1);
        QTest::keyClicks(a->txtNrAct, QStringLiteral("12"));
        if (tasta) QTest::keyClick(a->txtNrAct, Qt::Key_Escape);
        else QTest::mouseClick(a->cmdCancel, Qt::LeftButton);
    });
    QVERIFY(!e.w->ESTE_OK);
    QCOMPARE(e.w->Grid->rowCount(), 0);
    QCOMPARE(shownTexts(), QStringList());
}

void TestFrmAddAct::listaNecititaNuDeschideFereastra() {
    Editor e;
    QVERIFY(e.deschide());
    // With DateGen renamed, the kind list cannot be read, so the click shows one message and opens
    // no dialog.
    sql("ALTER TABLE DateGen RENAME TO DateGenVechi;");
    e.w->cmdAddRand->click();
    QCOMPARE(ui::testing::modalShown(), QStringList());
    QCOMPARE(shownTexts().size(), 1);
    QCOMPARE(e.w->Grid->rowCount(), 0);
}

ZV_TEST_MAIN(TestFrmAddAct)
#include "tst_frmAddAct.moc"
