// The clerk's main road through the real windows on an empty office: a new dossier typed in
// the request editor with its incomes, documents and four members from the member editor, a
// new request of that family, a correction, and the delete of the newest request.
#include "fixtures/TestMain.h"
#include "fixtures/CnpTest.h"
#include "fixtures/Randuri.h"
#include "fixtures/Typing.h"
#include "MainFixture.h"

#include "core/Cnp.h"
#include "mainwindow/frmMain.h"
#include "members/MembruInstall.h"
#include "members/frmAddMembru.h"
#include "request/CerereEditata.h"
#include "request/DateOptional.h"
#include "request/frmAddActe.h"
#include "request/frmAddCerere.h"
#include "request/frmAddVenituri.h"
#include "ui/Seams.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using ui::testing::shownTexts;

namespace {

// One family: titular, partner and two children. drumulPrincipal first checks with ValidateCNP
// that each one is accepted.
const QString kTitular = cnp("185050522001");
const QString kPartener = cnp("287070722002");
const QString kCopil1 = cnp("512030322003");  // 4 years old
const QString kCopil2 = cnp("613010522004");  // 3 years old

// findData returns -1 when no item carries the key, and setCurrentIndex(-1) then leaves the combo
// with no entry.
void alege(QComboBox* c, int key) {
    focalizeaza(c);
    c->setCurrentIndex(c->findData(key));
}

// The modal handlers below return 0 without typing anything when the window does not become
// active.
bool activ(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// A real click at the row's centre goes through the list's own click handling, which is not the
// same as setting the current item.
void clic(QTreeWidget* l, int row) {
    const QRect r = l->visualItemRect(l->topLevelItem(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

// A member as the clerk types it: CNP, names, kinship, income, kindergarten by its key.
struct Membru {
    QString cnp, nume, prenume;
    int rudenie;
    QString venit;
    int gradinita;
};

// The CNP is typed and left with Tab, and processEvents lets the handlers reacting to it finish
// before the names are typed. Income is typed only when given and the kindergarten chosen only for
// a key above 0, so adults skip the kindergarten and children skip the income.
void completeaza(frmAddMembru* w, const Membru& m) {
    focalizeaza(w->cboCNP);
    w->cboCNP->lineEdit()->clear();
    QTest::keyClicks(w->cboCNP, m.cnp);
    QTest::keyClick(w->cboCNP, Qt::Key_Tab);
    QCoreApplication::processEvents();
    tasteaza(w->txtMembru[0], m.nume);
    tasteaza(w->txtMembru[1], m.prenume);
    alege(w->cboMembru[0], m.rudenie);
    if (!m.venit.isEmpty()) tasteaza(w->txtMembru[18], m.venit);
    if (m.gradinita > 0) alege(w->cboMembru[10], m.gradinita);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // A child's age notice stops the first OK.
    if (w->isVisible()) QTest::mouseClick(w->cmdOK, Qt::LeftButton);
}

// An amount typed into a cell of the incomes grid.
void suma(QTableWidget* g, int row, const QString& text) {
    // F2 opens the cell editor, Ctrl+A selects its old text so the new amount replaces it, and
    // Return commits it; with no editor found nothing is typed.
    g->setCurrentCell(row, frmAddVenituri::ColSuma);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F2);
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    if (!editor) return;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The closed cell editor goes now, so that the next amount finds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Space toggles the check of the current row, just as the clerk does it.
void bifeaza(QListWidget* l, int row) {
    l->setFocus();
    l->setCurrentRow(row);
    QTest::keyClick(l, Qt::Key_Space);
}

qint64 numar(const QString& query, const QVariantList& params = {}) {
    return BazaDate->scalar(query, params).toLongLong();
}

// Gives the texts of column c in list order, so tests can compare the order of rows as well as
// their ids.
QStringList coloana(QTreeWidget* l, int c) {
    QStringList out;
    for (int i = 0; i < l->topLevelItemCount(); ++i) out << l->topLevelItem(i)->text(c);
    return out;
}

}  // namespace

// A single test walks the whole road; init prepares an office with the town hall, the years and
// two kindergartens.
class TestMainRoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Every row that belongs to a request, Cereri included.
    static qint64 randurileCererii(qint64 id) {
        // After a delete the sum must be 0 across all six tables, not just in Cereri.
        qint64 n = 0;
        for (const char* t : {"Cereri", "CereriMembrii", "Venituri", "Adeverinte", "Locuinte", "BifeText"})
            n += numar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CerereID = ?").arg(QLatin1String(t)), {id});
        return n;
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        fixture::startedUp();
        fixture::townHallAndYears();
        // Keys 1 and 2 are the gradinita values given to the two children below and read back as
        // GradinitaID.
        fixture::exec("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (1, 'Gradinita Nr. 1'), (2, 'Gradinita Nr. 2')");
        // A networked office: every save asks first.
        ReteaSetat = 1;
    }
    void cleanup() {
        // Resets the handlers, Definitii and ReteaSetat, which init and the test set for the whole
        // process.
        ui::testing::clearModalHandlers();
        Definitii.Goleste();
        ReteaSetat = 0;
        env.reset();
    }

    void drumulPrincipal();
};

void TestMainRoad::drumulPrincipal() {
    for (const QString& c : {kTitular, kPartener, kCopil1, kCopil2}) QVERIFY(ValidateCNP(c, false));
    // Kept in scope until drumulPrincipal ends.
    const auto membri = members::InstallEditor();
    frmMain w;
    QVERIFY(activ(&w));
    QTreeWidget* lista = w.lvwCereri;
    QCOMPARE(lista->topLevelItemCount(), 0);

    // 1. A new dossier through the request editor and its dialogs.
    std::function<void(frmAddMembru*)> membru;
    // One handler serves all four member dialogs; membru is reassigned before each cmdAdd click,
    // so each dialog types its own member.
    ui::testing::onModal(QStringLiteral("frmAddMembru"), [&](QDialog* d) {
        auto* m = qobject_cast<frmAddMembru*>(d);
        if (!activ(m)) return 0;
        membru(m);
        return m->result();
    });
    ui::testing::onModal(QStringLiteral("frmAddVenituri"), [](QDialog* d) {
        auto* v = static_cast<frmAddVenituri*>(d);
        if (!activ(v)) return 0;
        // Grid row 3 is stored as CodVenit 4 and row 45 as CodVenit 46. "300,5" is typed with a
        // comma and read back as 300.5, so the total is 1200 + 300.5 = 1500.5.
        suma(v->Grid, 3, "1200");
        suma(v->Grid, 45, "300,5");
        QTest::mouseClick(v->cmdOK, Qt::LeftButton);
        return v->result();
    });
    ui::testing::onModal(QStringLiteral("frmAddActe"), [](QDialog* d) {
        auto* a = static_cast<frmAddActe*>(d);
        if (!activ(a)) return 0;
        // Rows 0 and 2 are checked, which gives the 1 in the first and third places of ActeBife
        // read back later.
        bifeaza(a->lstBife, 0);
        bifeaza(a->lstBife, 2);
        QTest::mouseClick(a->cmdOK, Qt::LeftButton);
        return a->result();
    });
    std::function<void(frmAddCerere*)> editor;
    QStringList vazute;
    // vazute keeps only the messages shown while the editor was open. With ReteaSetat at 1, each
    // save is expected to show just "Salvati?".
    ui::testing::onModal(QStringLiteral("frmAddCerere"), [&](QDialog* d) {
        auto* e = static_cast<frmAddCerere*>(d);
        if (!activ(e)) return 0;
        ui::testing::clearShown();
        editor(e);
        vazute = shownTexts();
        return e->result();
    });
    // The Yes is queued before OK so that it answers the save question asked on a networked
    // office.
    auto ok = [](frmAddCerere* e) {
        ui::testing::clearShown();
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
    };

    editor = [&](frmAddCerere* e) {
        tasteaza(e->txtCerere[0], "301");
        tasteaza(e->txtCerere[1], "401");
        tasteazaData(e->dtpData[0], "14092016");
        tasteaza(e->cboCerere[0]->lineEdit(), "Livezii");
        tasteaza(e->txtCerere[2], "5");
        tasteaza(e->txtCerere[19], "B2");
        tasteaza(e->txtCerere[3], "A");
        tasteaza(e->txtCerere[4], "12");
        tasteaza(e->txtCerere[5], "Zarvel");
        tasteaza(e->txtCerere[6], "IASI");
        tasteaza(e->txtCerere[7], "0232000111");
        QTest::mouseClick(e->cmdVenit, Qt::LeftButton);
        QCOMPARE(e->txtCerere[12]->text(), QStringLiteral("1500.5"));
        QTest::mouseClick(e->cmdActe, Qt::LeftButton);
        // Kinship 1 for the titular, 2 for the partner and 3 for each child; only the adults have
        // income, and only the children have a kindergarten.
        const Membru toti[] = {{kTitular, "IONESCU", "VASILE", 1, "1200", 0},
                               {kPartener, "IONESCU", "ANA", 2, "300.5", 0},
                               {kCopil1, "IONESCU", "MIHAI", 3, "", 1},
                               {kCopil2, "IONESCU", "IOANA", 3, "", 2}};
        for (const Membru& m : toti) {
            membru = [m](frmAddMembru* f) { completeaza(f, m); };
            QTest::mouseClick(e->cmdAdd, Qt::LeftButton);
        }
        QCOMPARE(e->lvw->topLevelItemCount(), 4);
        // The state last: with the titular alone the average income was over the limit and
        // the editor had already refused the request.
        QVERIFY(activ(e));
        focalizeaza(e->cboCerere[4]);
        QTest::keyClicks(e->cboCerere[4], "APR");
        tasteazaData(e->dtpData[1], "01102016");
        // The first and last fields match NrMembrii=4 and Cuantum=100 as they are later read back
        // from Cereri.
        QCOMPARE(e->txtCerere[15]->text() + " " + e->txtCerere[16]->text() + " " + e->txtCerere[14]->text(),
                 QStringLiteral("4 2 100"));
        ok(e);
    };
    // This one click drives all the handlers above; modalShown then lists every dialog in the
    // order it opened.
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    QCOMPARE(vazute, QStringList{"Salvati?"});
    QCOMPARE(ui::testing::modalShown(),
             (QStringList{"frmAddCerere", "frmAddVenituri", "frmAddActe", "frmAddMembru", "frmAddMembru",
                          "frmAddMembru", "frmAddMembru"}));

    // 2. Listed last and selected; every row read back as typed.
    QCOMPARE(lista->topLevelItemCount(), 1);
    QCOMPARE(lista->currentItem(), lista->topLevelItem(0));
    QVERIFY(lista->currentItem()->isSelected());
    const qint64 prima = lista->topLevelItem(0)->text(0).toLongLong();
    QCOMPARE(numar("SELECT COUNT(*) FROM Cereri"), 1);
    // VenitPeMembru is 1500.5 / 4 = 375.125.
    QCOMPARE(randul("SELECT CerereID, NrCerere, DataCerere, Stare, VenitTotal, VenitPeMembru, NrMembrii, Cuantum, "
                    "ActeBife, DataStart, DataStop, AnScolar FROM Cereri"),
             QStringLiteral("CerereID=%1; NrCerere=401; DataCerere=2016-09-14; Stare=2; VenitTotal=1500.5; "
                            "VenitPeMembru=375.125; NrMembrii=4; Cuantum=100; "
                            "ActeBife=1010000000000000000000000000; DataStart=2016-10-01; DataStop=NULL; AnScolar=2")
                 .arg(prima));
    QCOMPARE(randul("SELECT f.NrDosar, f.Judet, f.Localitate, f.Strada, f.Nr, f.Bloc, f.Sc, f.Ap, f.Telefon "
                    "FROM Familii f JOIN Cereri c ON c.FamilieID = f.FamilieID"),
             QStringLiteral("NrDosar=301; Judet=IASI; Localitate=Zarvel; Strada=Livezii; Nr=5; Bloc=B2; Sc=A; Ap=12; "
                            "Telefon=0232000111"));
    const QString membriiCererii =
        QStringLiteral("SELECT m.CNP, m.Nume, m.Prenume, cm.RudenieID, cm.GradinitaID, cm.Venit, cm.Stare "
                       "FROM CereriMembrii cm JOIN Membrii m ON m.MembruID = cm.MembruID WHERE cm.CerereID = ? "
                       "ORDER BY cm.rowid");
    // Reused for the second request to show its members were copied, and after the delete to show
    // the first request kept its own.
    const QStringList membriTastati{
        "CNP=" + kTitular + "; Nume=IONESCU; Prenume=VASILE; RudenieID=1; GradinitaID=0; Venit=1200; Stare=4",
        "CNP=" + kPartener + "; Nume=IONESCU; Prenume=ANA; RudenieID=2; GradinitaID=0; Venit=300.5; Stare=4",
        "CNP=" + kCopil1 + "; Nume=IONESCU; Prenume=MIHAI; RudenieID=3; GradinitaID=1; Venit=0; Stare=2",
        "CNP=" + kCopil2 + "; Nume=IONESCU; Prenume=IOANA; RudenieID=3; GradinitaID=2; Venit=0; Stare=2"};
    QCOMPARE(randuri(membriiCererii, {prima}), membriTastati);
    QCOMPARE(randul("SELECT m.CNP FROM Cereri c JOIN Membrii m ON m.MembruID = c.MembruID1"), "CNP=" + kTitular);
    QCOMPARE(randul("SELECT m.CNP FROM Cereri c JOIN Membrii m ON m.MembruID = c.MembruID2"), "CNP=" + kPartener);
    QCOMPARE(randuri("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? ORDER BY rowid", {prima}),
             (QStringList{"CodVenit=4; Valoare=1200", "CodVenit=46; Valoare=300.5"}));
    // The member editor keeps its certificates grid hidden: the clerk cannot add any.
    QCOMPARE(numar("SELECT COUNT(*) FROM Adeverinte"), 0);

    // 3. A new request of the family: the one before ends the day before.
    clic(lista, 0);
    // Only the number and the start date change; the first request's DataStop becomes 2017-01-31,
    // the day before 2017-02-01.
    editor = [&](frmAddCerere* e) {
        tasteaza(e->txtCerere[1], "402");
        tasteazaData(e->dtpData[1], "01022017");
        ok(e);
    };
    QTest::mouseClick(w.cmdAddCerere, Qt::LeftButton);
    QCOMPARE(vazute, QStringList{"Salvati?"});
    QCOMPARE(lista->topLevelItemCount(), 2);
    // Found by its number because the list gives no id for the new request here.
    const qint64 aDoua = numar("SELECT CerereID FROM Cereri WHERE NrCerere = 402");
    QVERIFY(aDoua != prima);
    QCOMPARE(coloana(lista, 0), (QStringList{QString::number(prima), QString::number(aDoua)}));
    QCOMPARE(randuri("SELECT NrCerere, DataStart, DataStop FROM Cereri ORDER BY DataStart"),
             (QStringList{"NrCerere=401; DataStart=2016-10-01; DataStop=2017-01-31",
                          "NrCerere=402; DataStart=2017-02-01; DataStop=NULL"}));
    QCOMPARE(randuri(membriiCererii, {aDoua}), membriTastati);

    // 4. Enter on the list corrects the newest request; its row is rewritten in place.
    clic(lista, 1);
    // Checks that the editor loaded request 402 before the family's phone is changed; Familii has
    // a single row, so the check at 810 reads that one.
    editor = [&](frmAddCerere* e) {
        QCOMPARE(e->txtCerere[1]->text(), QStringLiteral("402"));
        tasteaza(e->txtCerere[7], "0232999888");
        ok(e);
    };
    focalizeaza(lista);
    QTest::keyClick(lista, Qt::Key_Return);
    QCOMPARE(vazute, QStringList{"Salvati?"});
    QCOMPARE(randul("SELECT Telefon FROM Familii"), QStringLiteral("Telefon=0232999888"));
    QCOMPARE(coloana(lista, 0), (QStringList{QString::number(prima), QString::number(aDoua)}));
    QCOMPARE(lista->currentItem(), lista->topLevelItem(1));
    QCOMPARE(numar("SELECT COUNT(*) FROM Cereri"), 2);

    // 5. Delete the newest request: its rows go, the one before is current again.
    QVERIFY(randurileCererii(aDoua) > 1);
    clic(lista, 1);
    ui::testing::clearShown();
    ui::testing::queueAnswer(ui::Yes);
    focalizeaza(lista);
    QTest::keyClick(lista, Qt::Key_Delete);
    QCOMPARE(randurileCererii(aDoua), 0);
    // With the newer request gone, the first request's DataStop is NULL again.
    QCOMPARE(randul("SELECT CerereID, DataStop FROM Cereri"), QStringLiteral("CerereID=%1; DataStop=NULL").arg(prima));
    QCOMPARE(randuri(membriiCererii, {prima}), membriTastati);
    QCOMPARE(coloana(lista, 0), QStringList{QString::number(prima)});
}

ZV_TEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
