// The request editor driven through its widgets: the display of a stored request in modes 2
// and 3, a new dossier, the member list, the totals and their messages, the checks before a
// save in their order, and the closes that leave nothing of the request behind.
#include "fixtures/EditorCerere.h"
#include "fixtures/Familie.h"
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "TestEnv.h"

#include "request/CalculCerere.h"
#include "request/DateOptional.h"
#include "request/CerereEditata.h"
#include "request/CerereLinks.h"
#include "request/Seams.h"
#include "request/frmAddCerere.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using ui::testing::shownTexts;

namespace {

void sql(const char* script) { BazaDate->execScript(QString::fromUtf8(script)); }

// A request 3 of the family whose every column that may be empty is empty, with one member
// whose columns are empty as well.
void cerereGoala() {
    sql("INSERT INTO Cereri (CerereID, FamilieID) VALUES (3, 1);"
        "INSERT INTO Membrii (MembruID) VALUES (14);"
        "INSERT INTO CereriMembrii (CerereID, MembruID) VALUES (3, 14);"
        "INSERT INTO Venituri (CerereID, CodVenit) VALUES (3, 4);"
        "INSERT INTO Adeverinte (CerereID, MembruID) VALUES (3, 14);");
}

// Sends Alt+O to the widget that holds the focus, so the save runs from the field the clerk was
// in; verificari compares the focus before and after this call.
void apasaAltO() {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
}

// The window's OK, found by its caption as the clerk finds it.
QPushButton* okButton(QWidget& w) {
    // Keeps the last visible button captioned OK, or null when there is none, which the callers
    // turn into a failure with QVERIFY before they click.
    QPushButton* ok = nullptr;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("OK") && b->isVisible()) ok = b;
    return ok;
}

// Reads a control as it looks on screen, so one expected list in afisareCerere can mix pickers,
// boxes, lists, check boxes and labels. The picker branch comes first, so an empty picker reads as
// "-". A check box reads as "bifat" or "nebifat", and any other kind of widget gives "?", which
// matches no expected value.
QString afisat(QWidget* w) {
    if (auto* d = qobject_cast<DateOptional*>(w)) return !d->isEmpty() ? d->text() : QStringLiteral("-");
    if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* k = qobject_cast<QCheckBox*>(w)) return k->isChecked() ? QStringLiteral("bifat") : QStringLiteral("nebifat");
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return QStringLiteral("?");
}

// Collects one column's text from every top-level row, top to bottom, so a whole column of the
// member list can be compared as one list.
QStringList coloana(const QTreeWidget* l, int col) {
    QStringList out;
    for (int i = 0; i < l->topLevelItemCount(); ++i) out << l->topLevelItem(i)->text(col);
    return out;
}

// Reads the single value a query returns as a whole number. It is used for row counts and for
// NrCerere, compared before and after an action to show what was or was not written.
qint64 numar(const char* query) { return BazaDate->scalar(QString::fromUtf8(query)).toLongLong(); }

// The rejection expected in mesajEligibilitateOData: 3000 lei over 4 members is 750 a member,
// above the 530 named in the text.
const QString kRespinsa = QStringLiteral("Cererea nu se incadreaza pentru ca Venitul mediu este mai mare de 530 lei");
// Every check passed: the save asks first in network mode, and the clerk answers No.
const QString kSalvati = QStringLiteral("Salvati?");

using Pregatire = std::function<void(frmAddCerere&)>;

}  // namespace

// Registering the callback type lets QTest::addColumn<Pregatire> and QFETCH carry a clerk's
// actions as row data in verificari.
Q_DECLARE_METATYPE(Pregatire)

class TestFrmAddCerere : public QObject {
    Q_OBJECT
    MediuCuFamilia mediu;

private slots:
    // QtTest runs init before and cleanup after each test function, so every test starts from the
    // same planted family and database that mediu sets up.
    void init() { mediu.init(); }
    void cleanup() { mediu.cleanup(); }

    void afisareCerere_data();
    void afisareCerere();
    void dosarNou();
    void listaMembrilor_data();
    void listaMembrilor();
    void cnpGresitLaIncarcare();
    void coloaneGoale();
    void dataGoalaSiTastatura();
    void afisareEsuataRefuzaSalvarea_data();
    void afisareEsuataRefuzaSalvarea();
    void stergereMembru_data();
    void stergereMembru();
    void mesajEligibilitateOData_data();
    void mesajEligibilitateOData();
    void caseteSumeIndiferentDeLocale();
    void tastaturaSiLimite_data();
    void tastaturaSiLimite();
    void verificari_data();
    void verificari();
    void numarOcupatLaParasireaCasetei();
    void cerereStearsaDeAltUtilizator();
    void renunt_data();
    void renunt();
    void dateTastateCuPuncte_data();
    void dateTastateCuPuncte();
    void enterTreceLaUrmatorul_data();
    void enterTreceLaUrmatorul();
    void numereIntregi_data();
    void numereIntregi();
    void numereLipite_data();
    void numereLipite();
    void nrDispNeatins_data();
    void nrDispNeatins();
    void dataTastataSalvata();
    void stradaCompletata_data();
    void stradaCompletata();
    void rudeniaLaFelDupaRedeschidere();
};

void TestFrmAddCerere::afisareCerere_data() {
    // Modes 2 and 3 both display stored request 2. This table checks that they show the same
    // values and differ only in the caption and in which controls are locked.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::newRow("correct the request") << 2 << "Modificare cerere";
    QTest::newRow("new request of the family") << 3 << "Cerere noua";
}

void TestFrmAddCerere::afisareCerere() {
    QFETCH(int, mode);
    QFETCH(QString, caption);
    // A stored income per member that the display must not show, and the policy's end.
    sql("UPDATE Cereri SET VenitPeMembru = 999, DataStopPolita = '2016-12-31' WHERE CerereID = 2;");
    // The caller is passed to the editor; other tests read its ESTE_OK after a save or a close.
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QCOMPARE(w->windowTitle(), caption);
    // Loading the stored request must raise no message at all.
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(w->IncarcareCompleta());

    // Every column shown, as the controls hold it.
    const QList<std::pair<QString, QString>> expected{
        {"txtCerere(0)", "101"}, {"txtCerere(1)", "20"}, {"dtpData(0)", "01.09.2016"}, {"dtpData(2)", "12.09.2016"},
        {"txtCerere(20)", "77"}, {"cboCerere(0)", "Florilor"}, {"txtCerere(2)", "12"}, {"txtCerere(19)", "B1"},
        {"txtCerere(3)", "A"}, {"txtCerere(4)", "3"}, {"txtCerere(5)", "Zarvel"}, {"txtCerere(6)", "IASI"},
        {"cboCerere(6)", "Garii"}, {"txtCerere(25)", "5"}, {"txtCerere(23)", "C2"}, {"txtCerere(24)", "B"},
        {"txtCerere(26)", "7"}, {"txtCerere(27)", "Falticeni"}, {"txtCerere(28)", "SUCEAVA"},
        {"txtCerere(7)", "0232111222"}, {"txtCerere(8)", "0722333444"},
        {"cboCerere(1)", "REPREZENTANT LEGAL AL PARINTELUI MINOR"}, {"cboCerere(2)", "CONT BANCAR"},
        {"txtCerere(9)", "POPESCU ION"}, {"txtCerere(10)", "RO49AAAA1B31007593840000"}, {"txtCerere(11)", "BCR"},
        // The income per member is the total divided by the members, not the stored 999.
        {"txtCerere(12)", "1000.5"}, {"txtCerere(13)", "250.125"}, {"txtCerere(14)", "100"},
        {"txtCerere(15)", "4"}, {"txtCerere(16)", "2"}, {"txtCerere(18)", "10"}, {"txtCerere(17)", "7.5"},
        {"lblCuantum", "100"}, {"lblNrOre", "12"}, {"cboCerere(4)", "APROBATA"}, {"dtpData(1)", "10.09.2016"},
        {"cboCerere(5)", "dosar complet"}, {"txtCerere(21)", "10"}, {"chkAncheta", "bifat"},
        {"chkFinAncheta", "nebifat"}, {"txtCerere(22)", "2"}};
    // Each value is compared as "name=value", so a failure names the control whose text is wrong
    // instead of only two bare values.
    for (const auto& [name, value] : expected) {
        auto* control = w->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(name + "=" + afisat(control), name + "=" + value);
    }
    // The payment mode 2 shows the bank account.
    QVERIFY(w->picPlata->isVisibleTo(w.get()));

    // The request's own state.
    const CerereEditata& d = Definitii;
    // Currency's raw form has four decimals, as the comments in caseteSumeIndiferentDeLocale show:
    // 4005000 is 400.5, and 15000 below is 1.5.
    QCOMPARE(d.VenituriCerere[3], Currency::fromInt(600));
    QCOMPARE(d.VenituriCerere[45], Currency::fromRaw(4005000));
    QCOMPARE(d.CantitatiBunuri[0], Currency::fromRaw(15000));
    QCOMPARE(d.CantitatiBunuri[74], Currency::fromInt(2));
    QVERIFY(d.LocuinteCerere[0].Bifat && d.LocuinteCerere[7].Bifat && !d.LocuinteCerere[1].Bifat);
    QCOMPARE(d.DateLocuintaCerere.GospodLoc, uint8_t(2));  // the older third choice
    QCOMPARE(d.DateLocuintaCerere.NrCamere, uint8_t(3));
    QCOMPARE(d.DateLocuintaCerere.RegimJuridLoc, uint8_t(2));
    QCOMPARE(d.DateLocuintaCerere.TipIncalzire, uint8_t(3));
    QVERIFY(d.DateLocuintaCerere.Polita && d.DateLocuintaCerere.AcoperaRiscuri);
    QCOMPARE(d.DateLocuintaCerere.NrPolita, QStringLiteral("P-123"));
    QCOMPARE(d.DateLocuintaCerere.DataStopPolita, QDate(2016, 12, 31));
    // Both flag strings are compared character by character as stored. Each character is a
    // separate "0" or "1" choice.
    QCOMPARE(d.BifeCerere, QStringLiteral("010000000"));
    QCOMPARE(d.ActeBifeCerere, QStringLiteral("1101000000000000000000000001"));
    // Four members are loaded, the same count that txtCerere(15) shows and that divides 1000.5
    // into 250.125.
    QCOMPARE(d.MatriceMembrii.size(), 4);

    // A new request keeps the family's dossier, domicile and telephones.
    QStringList disabled;
    // The regular expression picks every box whose object name starts with txtCerere; disabled
    // ones are added to the list.
    for (auto* t : w->findChildren<QLineEdit*>(QRegularExpression("^txtCerere")))
        if (!t->isEnabled()) disabled << t->objectName();
    // The street list is checked apart from the others because it is a combo box, not a line edit.
    if (!w->cboCerere[0]->isEnabled()) disabled << "cboCerere(0)";
    // Sorting makes the comparison independent of the order in which findChildren returns the
    // boxes. The expected list below is written in that same sorted order, which is why
    // "txtCerere(19)" comes before "txtCerere(2)".
    disabled.sort();
    // Mode 3 locks the dossier number, the whole domicile and both telephones, ten controls in
    // all; mode 2 locks none.
    QCOMPARE(disabled, mode == 3 ? QStringList({"cboCerere(0)", "txtCerere(0)", "txtCerere(19)", "txtCerere(2)",
                                                "txtCerere(3)", "txtCerere(4)", "txtCerere(5)", "txtCerere(6)",
                                                "txtCerere(7)", "txtCerere(8)"})
                                 : QStringList());
}

void TestFrmAddCerere::dosarNou() {
    // Mode 1 opens a blank dossier of the planted family, not a stored request.
    CerereCaller c;
    auto w = deschideEditorul(c, 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Adaugare Dosar"));
    // Every picker starts at the date the test environment gives as today; dataGoalaSiTastatura
    // expects the same date from an arrow key.
    for (DateOptional* d : w->dtpData) QCOMPARE(d->text(), QStringLiteral("15.09.2016"));
    QCOMPARE(w->txtCerere[6]->text(), QStringLiteral("IASI"));
    QCOMPARE(w->txtCerere[5]->text(), QStringLiteral("Zarvel"));
    QCOMPARE(w->cboCerere[1]->currentIndex(), 0);
    QCOMPARE(w->cboCerere[2]->currentIndex(), 2);
    QCOMPARE(w->cboCerere[4]->currentIndex(), -1);
    // The street list holds the two stored streets, Florilor and Garii, which stradaCompletata
    // completes from, and starts with no text.
    QCOMPARE(w->cboCerere[0]->count(), 2);
    QCOMPARE(w->cboCerere[0]->currentText(), QString());
    // The income box, the income per member and the counts start empty, not at "0" as an empty
    // stored request shows them.
    for (int i : {12, 13, 14, 15, 16}) QCOMPARE(w->txtCerere[size_t(i)]->text(), QString());
    QCOMPARE(w->lvw->topLevelItemCount(), 0);
    QVERIFY(!w->picPlata->isVisibleTo(w.get()));
    // No member editor yet: adding and changing a member are off, and so is removing with no member.
    QVERIFY(!w->cmdAdd->isEnabled() && !w->cmdEdit->isEnabled() && !w->cmdDelete->isEnabled());
    QCOMPARE(shownTexts(), QStringList());
}

void TestFrmAddCerere::listaMembrilor_data() {
    // The first row plants nothing, because an empty string skips the exec in listaMembrilor.
    QTest::addColumn<QString>("stored");  // planted before the editor opens
    QTest::newRow("dates as the program stores them") << "";
    // As text "01.09.2016" sorts before A1's "2016-08-01".
    QTest::newRow("a hand-in date as dd.mm.yyyy")
        << "UPDATE Adeverinte SET DataDepunerii = '01.09.2016' WHERE NrAdev = 'A2'";
}

void TestFrmAddCerere::listaMembrilor() {
    QFETCH(QString, stored);
    // The row's SQL runs before the editor opens, so it changes what is loaded.
    if (!stored.isEmpty()) BazaDate->exec(stored);
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QTreeWidget* l = w->lvw;
    // Column 0 is hidden and holds the member IDs 10 to 13, which the other tests use in their SQL
    // updates.
    QCOMPARE(l->columnCount(), 13);
    QVERIFY(l->isColumnHidden(0));
    QCOMPARE(l->headerItem()->text(9), QStringLiteral("Motivul Expirarii"));
    // Titular, partner, then the children in the order they were stored.
    QCOMPARE(coloana(l, 0), QStringList({"10", "11", "12", "13"}));
    QCOMPARE(coloana(l, 2), QStringList({"ION", "MARIA", "ANDREI", "ELENA"}));
    QCOMPARE(coloana(l, 3), QStringList({"1800101123456", "2850202123456", "5120303123456", "6130404123456"}));
    QCOMPARE(coloana(l, 4), QStringList({"SALARIAT", "SOMER", "PRESCOLAR", ""}));
    QCOMPARE(coloana(l, 5), QStringList({"TITULARUL", "SOT/SOTIE", "COPIL NATURAL", "COPIL NATURAL"}));
    QCOMPARE(coloana(l, 11), QStringList({"MX", "MZ", "", ""}));
    QCOMPARE(coloana(l, 12), QStringList({"123456", "654321", "111", "222"}));
    // With this data, columns 6 to 10 are blank for all four members; column 10 is where
    // cnpGresitLaIncarcare expects "GRESIT".
    for (int col : {6, 7, 8, 9, 10}) QCOMPARE(coloana(l, col), QStringList({"", "", "", ""}));

    const auto& m = Definitii.MatriceMembrii;
    QCOMPARE(m[2].Gradinita, QStringLiteral("Gradinita Nr. 1"));
    QCOMPARE(m[3].GradinitaID, uint8_t(2));
    QCOMPARE(m[3].Gradinita, QStringLiteral("Gradinita Nr. 2"));
    QCOMPARE(m[0].Gradinita, QString());
    QCOMPARE(m[1].Venit, Currency::fromRaw(4005000));
    QVERIFY(m[0].Lucrator && !m[1].Lucrator);
    QCOMPARE(m[0].DataElib, QDate(2010, 5, 5));
    QVERIFY(!m[1].DataElib.isValid());
    // Certificates: the newest hand-in first.
    QCOMPARE(m[0].Adeverinte.size(), 2);
    // A2 comes first in both rows, even when its date is stored as dd.mm.yyyy text, so the
    // certificates are ordered by the date's value and not by the raw column text.
    QCOMPARE(m[0].Adeverinte[0].NrAdev, QStringLiteral("A2"));
    QCOMPARE(m[0].Adeverinte[0].DataExpAdev, QDate(2017, 8, 30));
    QCOMPARE(m[0].Adeverinte[1].NrAdev, QStringLiteral("A1"));
    QVERIFY(m[1].Adeverinte.isEmpty());

    // Removing needs no member editor; adding and changing do, and stay off with the list's keys.
    QVERIFY(w->cmdDelete->isEnabled());
    QVERIFY(!w->cmdAdd->isEnabled() && !w->cmdEdit->isEnabled());
    QVERIFY(arataActiva(w.get()));
    // A double click on a row and Return in the list would normally open the member editor. Here
    // nothing may open, because the list shows no modal and no message.
    alegeRand(l, 1);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(1)).center());
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(ui::testing::modalShown().isEmpty());
    QCOMPARE(shownTexts(), QStringList());
}

void TestFrmAddCerere::cnpGresitLaIncarcare() {
    // Only MARIA's CNP should be flagged below: the 12-character one and the one with month 00
    // load unmarked, and the NULL one loads as an empty cell.
    sql("UPDATE Membrii SET CNP = '180010112345' WHERE MembruID = 10;"   // 12 characters
        "UPDATE Membrii SET CNP = '2851302123456' WHERE MembruID = 11;"  // month 13
        "UPDATE Membrii SET CNP = '5120003123456' WHERE MembruID = 12;"  // month 00 passes
        "UPDATE Membrii SET CNP = NULL WHERE MembruID = 13;");
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    // The load raises these two messages in this order and nothing else.
    QCOMPARE(shownTexts(), QStringList({"CNP gresit!", "CNP este gresit. Va rog sa corectati!"}));
    QCOMPARE(coloana(w->lvw, 10), QStringList({"", "GRESIT", "", ""}));
    QCOMPARE(coloana(w->lvw, 3), QStringList({"180010112345", "2851302123456", "5120003123456", ""}));
    // A flagged CNP does not stop the load: it still completes, so the request can still be saved.
    QVERIFY(w->IncarcareCompleta());
}

void TestFrmAddCerere::coloaneGoale() {
    cerereGoala();
    CerereCaller c;
    // The editor is opened on request 3, the one cerereGoala has just planted.
    auto w = deschideEditorul(c, 2, 3);
    // An empty column reads as 0, "" or no date, and stops nothing; a count not stored is the
    // members' (one), over which the income per member is worked out.
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(w->IncarcareCompleta());
    QCOMPARE(w->txtCerere[12]->text(), QStringLiteral("0"));
    QCOMPARE(w->txtCerere[13]->text(), QStringLiteral("0"));
    QCOMPARE(w->txtCerere[14]->text(), QStringLiteral("0"));
    // The member count reads 1, the number of loaded members, and the other numbers read 0, even
    // though none of these values is stored.
    QCOMPARE(w->txtCerere[15]->text(), QStringLiteral("1"));
    QCOMPARE(w->txtCerere[16]->text(), QStringLiteral("0"));
    QCOMPARE(w->lblCuantum->text(), QStringLiteral("0"));
    QCOMPARE(w->lblNrOre->text(), QStringLiteral("0"));
    QCOMPARE(w->txtCerere[22]->text(), QStringLiteral("0"));
    QCOMPARE(w->cboCerere[1]->currentIndex(), 0);  // the default stays
    QCOMPARE(w->cboCerere[4]->currentIndex(), -1);
    QCOMPARE(Definitii.VenituriCerere[3], Currency());
    QCOMPARE(Definitii.BifeCerere, QString());
    // Exactly one member is loaded, with every code at 0 and every flag cleared, as the checks
    // that follow show.
    QCOMPARE(w->lvw->topLevelItemCount(), 1);
    const MembruRecord& m = Definitii.MatriceMembrii.at(0);
    QCOMPARE(m.RudenieID, uint8_t(0));
    QCOMPARE(m.OcupatieID, uint8_t(0));
    QVERIFY(!m.Lucrator && !m.Scutit && !m.LocuitAfara && !m.LucreazaAfara);
    QCOMPARE(m.Adeverinte.size(), 1);
    QCOMPARE(m.Adeverinte[0].NrAdev, QString());

    // Empty dates stay empty: in the pickers, the housing values and the member.
    for (DateOptional* d : w->dtpData) {
        QVERIFY2(d->isEmpty(), qPrintable(d->objectName()));
        QVERIFY(!d->value().isValid());
        QCOMPARE(d->text().trimmed(), QString());
    }
    QVERIFY(!Definitii.DateLocuintaCerere.DataStartPolita.isValid());
    QVERIFY(!m.DataNast.isValid());
    QVERIFY(!m.Adeverinte[0].DataDepunerii.isValid());
}

void TestFrmAddCerere::dataGoalaSiTastatura() {
    // The zero date an older save wrote for "no date" is no date as well.
    sql("UPDATE Cereri SET DataDisp = '1899-12-30', DataStartPolita = '1899-12-30' WHERE CerereID = 2;");
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(w->dtpData[2]->isEmpty());
    QVERIFY(!Definitii.DateLocuintaCerere.DataStartPolita.isValid());
    QVERIFY(!Definitii.MatriceMembrii[3].DataNast.isValid());  // ELENA, stored without one

    QVERIFY(arataActiva(w.get()));
    // A date whose text is taken away is empty once the clerk leaves it; an arrow key on an
    // empty picker gives today.
    focalizeaza(w->dtpData[0]);
    // Select all and Delete empty the picker's text; the Tab that follows is the leaving that
    // makes the picker empty.
    QTest::keyClick(w->dtpData[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->dtpData[0], Qt::Key_Delete);
    QTest::keyClick(w->dtpData[0], Qt::Key_Tab);
    QVERIFY(w->dtpData[0]->isEmpty());
    focalizeaza(w->dtpData[2]);
    // Up on the empty disposition picker fills in 15.09.2016, the same today that dosarNou's
    // pickers show.
    QTest::keyClick(w->dtpData[2], Qt::Key_Up);
    QCOMPARE(w->dtpData[2]->value(), QDate(2016, 9, 15));
}

void TestFrmAddCerere::afisareEsuataRefuzaSalvarea_data() {
    QTest::addColumn<QString>("defect");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("members");
    // 1e300 cannot be held as Currency. In the display row, the request's total fails in AfisDate
    // and the members still load. In the members row, a member's income fails, so no member is
    // loaded.
    QTest::newRow("display") << "UPDATE Cereri SET VenitTotal = 1e300 WHERE CerereID = 2"
                             << "Eroare in AfisDate: 6 Overflow" << 4;
    QTest::newRow("members") << "UPDATE CereriMembrii SET Venit = 1e300 WHERE MembruID = 11"
                             << "6 Overflow Currency" << 0;
}

void TestFrmAddCerere::afisareEsuataRefuzaSalvarea() {
    QFETCH(QString, defect);
    QFETCH(QString, message);
    QFETCH(int, members);
    // The broken value is written before the editor opens, so the failure happens while loading.
    BazaDate->exec(defect);
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QCOMPARE(shownTexts(), QStringList{message});
    // A failed load leaves IncarcareCompleta false, and that flag is what the later OK click
    // checks.
    QVERIFY(!w->IncarcareCompleta());
    // The members still load after a failed display; what came after the failure stays empty.
    QCOMPARE(w->lvw->topLevelItemCount(), members);
    QCOMPARE(Definitii.MatriceMembrii.size(), members);
    // In the display row the incomes, which are read after the failing total, stay at their empty
    // default.
    if (members) QCOMPARE(Definitii.VenituriCerere[3], Currency());

    QVERIFY(arataActiva(w.get()));
    // Clearing the load message leaves only what the OK click shows to compare.
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList{"Cererea nu poate fi salvata: datele nu au fost citite complet din baza de "
                                       "date la deschiderea ferestrei. Inchideti fereastra si deschideti-o din nou."});
    // After the refusal the window stays open, so the clerk can close it as the message asks.
    QVERIFY(w->isVisible());
}

void TestFrmAddCerere::stergereMembru_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("counts");
    // Removing MARIA: 3 members, the second count stays 2, the income per member becomes 1000.5 /
    // 3 = 333.5, and txtCerere(14) stays 100. Removing ELENA gives 3 1 333.5 50. Answering No
    // keeps the loaded 4 2 250.125 100.
    QTest::newRow("partner: the next takes her place") << 1 << int(ui::Yes) << QStringList{"ION", "ANDREI", "ELENA"}
                                                      << 1 << "3 2 333.5 100";
    QTest::newRow("last child: the one before") << 3 << int(ui::Yes) << QStringList{"ION", "MARIA", "ANDREI"} << 2
                                               << "3 1 333.5 50";
    QTest::newRow("answered no") << 1 << int(ui::No) << QStringList{"ION", "MARIA", "ANDREI", "ELENA"} << 1
                                 << "4 2 250.125 100";
}

void TestFrmAddCerere::stergereMembru() {
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    QFETCH(int, selected);
    QFETCH(QString, counts);
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));

    // Nothing chosen yet.
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    // With no row chosen, Delete asks nothing and only shows this warning.
    QCOMPARE(shownTexts(), QStringList{"Selectati o cerere"});
    ui::testing::clearShown();

    alegeRand(w->lvw, row);
    // The queued answer is returned by the confirmation that the next click raises.
    ui::testing::queueAnswer(answer);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    const QString name = QStringList{"ION", "MARIA", "ANDREI", "ELENA"}.at(row);
    QCOMPARE(shownTexts(), QStringList{"Sigur doriti sa eliminati datele persoanei POPESCU " + name + " din aceasta cerere?"});
    // The confirmation is a Yes/No question naming the member's full name.
    QCOMPARE(ui::testing::shown().first().buttons, int(ui::YesNo));

    QCOMPARE(coloana(w->lvw, 2), left);
    QStringList inState;
    // The request's own member list must match the list on screen, row by row.
    for (const MembruRecord& m : Definitii.MatriceMembrii) inState << m.Prenume;
    QCOMPARE(inState, left);
    // After a removal the row that took the removed one's place is selected, or the one before it
    // when the last row went. After a No the chosen row stays selected.
    QCOMPARE(w->lvw->indexOfTopLevelItem(w->lvw->currentItem()), selected);
    QCOMPARE(w->txtCerere[15]->text() + " " + w->txtCerere[16]->text() + " " + w->txtCerere[13]->text() + " " +
                 w->txtCerere[14]->text(),
             counts);
}

void TestFrmAddCerere::mesajEligibilitateOData_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("incomes") << "venituri";
    QTest::newRow("state chosen") << "stare";
    QTest::newRow("start date changed") << "data";
}

void TestFrmAddCerere::mesajEligibilitateOData() {
    QFETCH(QString, trigger);
    // 3000 lei for 4 members is 750 a member, over the threshold of 530.
    if (trigger != "venituri") sql("UPDATE Cereri SET VenitTotal = 3000 WHERE CerereID = 2;");
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    QCOMPARE(shownTexts(), QStringList());

    if (trigger == "venituri") {
        // What the incomes dialog's OK leaves behind.
        Definitii.VenituriCerere[3] = Currency::fromInt(2000);
        Definitii.VenituriCerere[45] = Currency::fromInt(1000);
        // The button recomputes from the incomes already set, and no dialog is shown here.
        QTest::mouseClick(w->cmdVenit, Qt::LeftButton);
        QCOMPARE(w->txtCerere[12]->text(), QStringLiteral("3000"));
        // After the incomes are taken over, the focus goes to OK.
        QVERIFY(w->cmdOK->hasFocus());
    } else if (trigger == "stare") {
        focalizeaza(w->cboCerere[4]);
        QTest::keyClick(w->cboCerere[4], Qt::Key_Up);  // FARA DISPOZITIE
        QTest::keyClick(w->cboCerere[4], Qt::Key_Tab);
    } else {
        focalizeaza(w->dtpData[1]);
        // One step up on the state date is enough to change it and rerun the computation.
        QTest::keyClick(w->dtpData[1], Qt::Key_Up);
        QTest::keyClick(w->dtpData[1], Qt::Key_Tab);
    }
    // Whatever triggers it, the rejection is shown exactly once, and the state switches to
    // RESPINSA by itself.
    QCOMPARE(shownTexts(), QStringList{kRespinsa});
    QCOMPARE(w->cboCerere[4]->currentText(), QStringLiteral("RESPINSA"));
    QCOMPARE(w->txtCerere[13]->text(), QStringLiteral("750"));
    QCOMPARE(w->txtCerere[14]->text(), QStringLiteral("0"));

    // Rejected, the later computations give 0 without a message.
    ui::testing::clearShown();
    // Leaving the income box reruns the computation; since the state is now RESPINSA, the amount
    // stays 0 and no message repeats.
    focalizeaza(w->txtCerere[12]);
    QTest::keyClick(w->txtCerere[12], Qt::Key_Tab);
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(w->txtCerere[14]->text(), QStringLiteral("0"));
}

void TestFrmAddCerere::caseteSumeIndiferentDeLocale() {
    // The office's locale writes 1234,56; the boxes must read back what they show.
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    QCOMPARE(w->txtCerere[12]->text(), QStringLiteral("1000.5"));
    Definitii.VenituriCerere[3] = Currency::fromRaw(8002500);  // 800.25
    Definitii.VenituriCerere[45] = Currency::fromRaw(4003500);  // 400.35
    QTest::mouseClick(w->cmdVenit, Qt::LeftButton);
    // 800.25 + 400.35 = 1200.60, shown without the trailing zero. Divided by 4 members it gives
    // 300.15, which SumaDinCaseta reads back as raw 3001500.
    QCOMPARE(w->txtCerere[12]->text(), QStringLiteral("1200.6"));
    QCOMPARE(w->txtCerere[13]->text(), QStringLiteral("300.15"));
    QCOMPARE(SumaDinCaseta(w->txtCerere[13]->text()), Currency::fromRaw(3001500));
    // txtCerere(14) stays 100 with the new total.
    QCOMPARE(w->txtCerere[14]->text(), QStringLiteral("100"));
    QCOMPARE(shownTexts(), QStringList());
}

void TestFrmAddCerere::tastaturaSiLimite_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // 60 characters is longer than every limit in the table, so each box's cut-off shows in the
    // kept text.
    const QString lung = QString(60, QChar('x'));
    // Letters and blanks are refused as they are typed; only digits and the point get through, so
    // "1a2.b3 " keeps "12.3".
    QTest::newRow("dossier number: digits and point") << "txtCerere(0)" << "1a2.b3 " << "12.3";
    QTest::newRow("request number: nine characters") << "txtCerere(1)" << "12345678901" << "123456789";
    QTest::newRow("street number") << "txtCerere(2)" << lung << QString(10, QChar('x'));
    QTest::newRow("staircase") << "txtCerere(3)" << lung << QString(10, QChar('x'));
    QTest::newRow("flat") << "txtCerere(4)" << lung << QString(10, QChar('x'));
    QTest::newRow("locality") << "txtCerere(5)" << lung << QString(50, QChar('x'));
    QTest::newRow("county") << "txtCerere(6)" << lung << QString(50, QChar('x'));
    QTest::newRow("account holder") << "txtCerere(9)" << lung << QString(50, QChar('x'));
    QTest::newRow("account") << "txtCerere(10)" << lung << QString(35, QChar('x'));
    QTest::newRow("street") << "cboCerere(0)" << lung << QString(50, QChar('x'));
    QTest::newRow("building: no limit") << "txtCerere(19)" << lung << lung;
}

void TestFrmAddCerere::tastaturaSiLimite() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    auto* t = w->findChild<QLineEdit*>(box);
    // The street is a combo box, so its line edit gets the typing.
    if (!t) t = w->findChild<QComboBox*>(box)->lineEdit();
    QVERIFY(t);
    tasteaza(t, typed, false);
    QCOMPARE(t->text(), kept);
    // Enter moves on, without pressing anything.
    QWidget* before = QApplication::focusWidget();
    // Return on a box moves the focus on and must not close the window through a default button.
    QTest::keyClick(before, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != before);
    QVERIFY(w->isVisible());
}

void TestFrmAddCerere::verificari_data() {
    QTest::addColumn<int>("mode");
    // Each row's SQL changes the stored data. The callback then acts as the clerk, Alt-O saves,
    // and the one expected message and the focus after it are compared.
    QTest::addColumn<QString>("setup");  // SQL run before the editor opens
    QTest::addColumn<Pregatire>("edit");  // what the clerk does before Alt-O
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");  // "" for the field the clerk was in

    // "none" leaves the loaded data untouched, so the planted SQL alone decides which check fails.
    auto none = Pregatire([](frmAddCerere&) {});
    auto type = [](int box, const QString& text) {
        return Pregatire([=](frmAddCerere& w) { tasteaza(w.txtCerere[size_t(box)], text, false); });
    };
    auto clear = [](int box) { return Pregatire([=](frmAddCerere& w) { golesteCaseta(w.txtCerere[size_t(box)]); }); };
    // The picker is emptied but not left, so the empty date is first seen by the save's check.
    auto noDate = [](int picker) {
        return Pregatire([=](frmAddCerere& w) {
            focalizeaza(w.dtpData[size_t(picker)]);
            QTest::keyClick(w.dtpData[size_t(picker)], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.dtpData[size_t(picker)], Qt::Key_Delete);
        });
    };
    // Digits typed into the state date picker, dtpData(1), the date that check 13 compares with
    // the previous request's.
    auto start = [](const QString& digits) {
        return Pregatire([=](frmAddCerere& w) { tasteazaData(w.dtpData[1], digits, false); });
    };
    const QString prevDate =
        QStringLiteral("Data Aprobarii/Repunerii/etc trebuie sa fie mai mare decat data din cererea anterioara");

    // Each row name begins with the number of the check it reaches. Each row breaks only that
    // check, so every check before it passes.
    QTest::newRow("2 dossier number") << 2 << "" << clear(0)
                                      << "Nu puteti salva datele inainte de a introduce Numarul Dosarului"
                                      << "txtCerere(0)";
    QTest::newRow("3 request number") << 2 << "" << clear(1)
                                      << "Nu puteti salva datele inainte de a introduce Numarul Cererii"
                                      << "txtCerere(1)";
    // Family 2 is given dossier 202, so typing 202 into family 1's dossier collides with it.
    QTest::newRow("4 another family's dossier")
        << 2 << "INSERT INTO Familii (FamilieID, NrDosar) VALUES (2, 202)" << type(0, "202")
        << "Numarul 202 a fost alocat altui dosar" << "txtCerere(0)";
    // A request number is typed first so check 3 passes. "0101" is compared as the number 101,
    // family 1's own dossier, which is taken for a new dossier.
    QTest::newRow("4 new dossier: typed with leading zeros")
        << 1 << "" << Pregatire([](frmAddCerere& w) {
               tasteaza(w.txtCerere[1], "999", false);
               tasteaza(w.txtCerere[0], "0101", false);
           })
        << "Numarul 0101 a fost alocat altui dosar" << "txtCerere(0)";
    // "101.7" also collides with 101, since only the part before the point counts; the message
    // repeats the text as typed.
    QTest::newRow("4 new dossier: what follows the point is not part of the number")
        << 1 << "" << Pregatire([](frmAddCerere& w) {
               tasteaza(w.txtCerere[1], "999", false);
               tasteaza(w.txtCerere[0], "101.7", false);
           })
        << "Numarul 101.7 a fost alocat altui dosar" << "txtCerere(0)";
    QTest::newRow("5 another request's number") << 2 << "" << type(1, "5")
                                                << "Numarul 5 a fost alocat altei cereri" << "txtCerere(1)";
    QTest::newRow("6 request date") << 2 << "" << noDate(0) << "Nu puteti salva datele inainte de a Data cererea"
                                    << "dtpData(0)";
    QTest::newRow("7 locality") << 2 << "" << clear(5) << "Nu puteti salva datele inainte de a introduce Localitatea"
                                << "txtCerere(5)";
    QTest::newRow("8 county") << 2 << "" << clear(6) << "Nu puteti salva datele inainte de a introduce Judetul"
                              << "txtCerere(6)";
    QTest::newRow("9 representative not in the list")
        << 2 << "UPDATE Cereri SET ReprLegal = 9 WHERE CerereID = 2" << none
        << "Selectati din lista: Reprezentant legal!" << "cboCerere(1)";
    // The payment list is hidden: the focus stays where the clerk was.
    QTest::newRow("10 payment mode not in the list")
        << 2 << "UPDATE Cereri SET ModPlata = 9 WHERE CerereID = 2" << none
        << "Selectati din lista: Modalitati de plata!" << "";
    QTest::newRow("11 no state") << 2 << "UPDATE Cereri SET Stare = NULL WHERE CerereID = 2" << none
                                 << "Statut incorect. Selectati din lista un statut corect" << "cboCerere(4)";
    QTest::newRow("12 start date") << 2 << "" << noDate(1)
                                   << "Nu puteti salva datele inainte de a scrie Data Aprobarii/Repunerii/etc"
                                   << "dtpData(1)";
    // The previous request's start date is 10.09.2015. Typing the same date is refused, and
    // 11.09.2015, one day later, gets through to the save question.
    QTest::newRow("13 start equal to the previous request's") << 2 << "" << start("10092015") << prevDate
                                                              << "dtpData(1)";
    QTest::newRow("13 a day later passes") << 2 << "" << start("11092015") << kSalvati << "dtpData(1)";
    // In mode 3 the shown request 2 is the previous one. Its start date of 10.09.2016 is kept
    // unchanged, so the same check refuses it; 11.09.2016 passes.
    QTest::newRow("13 new request: the selected one is the previous; numbers kept")
        << 3 << "" << none << prevDate << "dtpData(1)";
    QTest::newRow("13 new request a day later") << 3 << "" << start("11092016") << kSalvati << "dtpData(1)";
    // With every member row deleted, no titular is loaded, and the focus goes to the member list.
    QTest::newRow("14 no member") << 2 << "DELETE FROM CereriMembrii" << none
                                  << "Este obligatorie adaugarea titularului cererii" << "lvw";
    QTest::newRow("15 two titulars") << 2 << "UPDATE CereriMembrii SET RudenieID = 1 WHERE MembruID = 11" << none
                                     << "Cererea trebuie sa aiba exact un titular. Corectati" << "lvw";
    QTest::newRow("16 two partners") << 2 << "UPDATE CereriMembrii SET RudenieID = 2 WHERE MembruID = 12" << none
                                     << "Cererea nu poate sa aiba mai mult de un partener. Corectati" << "lvw";
    // Kinship code 12 is outside the known codes. The message reports that the count in the member
    // list and the count on screen disagree.
    QTest::newRow("17 a kinship outside the codes")
        << 2 << "UPDATE CereriMembrii SET RudenieID = 12 WHERE MembruID = 13" << none
        << "Exceptie Brindova: Nr de persoane din matrice nu corespunde cu numarul de persoane din lista" << "lvw";
    QTest::newRow("all pass: the save asks") << 2 << "" << none << kSalvati << "";
    // A new dossier leaves several required fields empty, yet only the first check's message
    // appears.
    QTest::newRow("checks stop at the first") << 1 << "" << none
                                              << "Nu puteti salva datele inainte de a introduce Numarul Dosarului"
                                              << "txtCerere(0)";
}

void TestFrmAddCerere::verificari() {
    QFETCH(int, mode);
    QFETCH(QString, setup);
    QFETCH(Pregatire, edit);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    if (!setup.isEmpty()) BazaDate->exec(setup);
    // The number of requests is counted before opening, to show that a refused save writes no row.
    const qint64 requests = numar("SELECT COUNT(*) FROM Cereri");
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    QCOMPARE(shownTexts(), QStringList());
    edit(*w);
    // Messages raised while the clerk acted are cleared, so only the save's single message is
    // compared.
    ui::testing::clearShown();
    // With ReteaSetat at 1, a save that passes every check asks "Salvati?" first. The queued No
    // turns it down, so no row takes writes nothing.
    ReteaSetat = 1;
    ui::testing::queueAnswer(ui::No);
    // An empty focus column in the table means the focus stays on this widget.
    QWidget* was = QApplication::focusWidget();
    apasaAltO();
    QCOMPARE(shownTexts(), QStringList{message});
    QWidget* now = QApplication::focusWidget();
    // Where the focus lands after the message shows which field the clerk is sent to correct.
    QCOMPARE(now ? now->objectName() : QString(), focus.isEmpty() ? was->objectName() : focus);
    // The editor stays open for the correction, and nothing is written.
    QVERIFY(w->isVisible());
    QCOMPARE(numar("SELECT COUNT(*) FROM Cereri"), requests);
}

void TestFrmAddCerere::numarOcupatLaParasireaCasetei() {
    CerereCaller c;
    auto w = deschideEditorul(c, 1);
    QVERIFY(arataActiva(w.get()));
    tasteaza(w->txtCerere[0], "101", false);
    // Leaving the dossier box already checks the number. Focus still moves on to the request
    // number, so the clerk is not held in the box.
    QTest::keyClick(w->txtCerere[0], Qt::Key_Tab);
    QCOMPARE(shownTexts(), QStringList{"Numarul 101 a fost alocat altui dosar"});
    QCOMPARE(QApplication::focusWidget(), w->txtCerere[1]);
}

void TestFrmAddCerere::cerereStearsaDeAltUtilizator() {
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    c.ESTE_OK = true;  // the close must set it back
    // The request is removed behind the open editor, so the save finds no row to update.
    sql("DELETE FROM Cereri WHERE CerereID = 2;");
    apasaAltO();
    QCOMPARE(shownTexts(), QStringList{"Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                       "avea loc. Aceasta fereastra se va inchide!"});
    // The editor closes itself. The request's state is reset to a fresh CerereEditata, so nothing
    // is carried into the next editor.
    QVERIFY(!w->isVisible());
    QVERIFY(!c.ESTE_OK);
    QCOMPARE(Definitii, CerereEditata());
    QCOMPARE(numar("SELECT COUNT(*) FROM Cereri WHERE CerereID = 2"), 0);
}

void TestFrmAddCerere::renunt_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("how");
    QTest::newRow("Renunt after a change") << 2 << "button";
    QTest::newRow("Esc") << 3 << "esc";
    QTest::newRow("Alt-R on a new dossier") << 1 << "alt-r";
}

void TestFrmAddCerere::renunt() {
    QFETCH(int, mode);
    QFETCH(QString, how);
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    c.ESTE_OK = true;  // the close must set it back
    // A change is typed before the close, so a close that wrote it back would show up in the final
    // NrCerere check.
    tasteaza(w->txtCerere[1], "33", false);
    if (how == "button") QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    else if (how == "esc") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    // QTRY_VERIFY polls until its timeout, so a close that happens after the key or click is
    // handled still passes.
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(!c.ESTE_OK);
    // Nothing of the request is left for the next editor, and the database is as it was.
    QCOMPARE(Definitii, CerereEditata());
    // NrCerere is still the stored 20, not the 33 that was typed.
    QCOMPARE(numar("SELECT NrCerere FROM Cereri WHERE CerereID = 2"), 20);
}

void TestFrmAddCerere::dateTastateCuPuncte_data() {
    QTest::addColumn<int>("picker");
    QTest::addColumn<QString>("inainte");  // the control the clerk comes from
    QTest::addColumn<int>("cheie");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    // Each picker is reached from the control before it in the tab order, the way the clerk
    // arrives.
    const struct {
        int picker;
        const char* inainte;
    } pickers[] = {{0, "txtCerere(1)"}, {2, "txtCerere(20)"}, {1, "cboCerere(4)"}};
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"10.11.2026", QDate(2026, 11, 10)},
                 {"11.06.2021", QDate(2021, 6, 11)},
                 {"01.02.2019", QDate(2019, 2, 1)},
                 {"1.2.2019", QDate(2019, 2, 1)},
                 {"10112026", QDate(2026, 11, 10)}};
    // 3 pickers x 2 keys x 5 texts gives 30 rows, each named e.g. "dtpData(1), Enter, 1.2.2019".
    for (const auto& p : pickers)
        for (int cheie : {int(Qt::Key_Tab), int(Qt::Key_Return)})
            for (const auto& c : cases)
                QTest::addRow("dtpData(%d), %s, %s", p.picker, cheie == Qt::Key_Tab ? "Tab" : "Enter", c.typed)
                    << p.picker << QString(p.inainte) << cheie << QString(c.typed) << c.date;
}

void TestFrmAddCerere::dateTastateCuPuncte() {
    QFETCH(int, picker);
    QFETCH(QString, inainte);
    QFETCH(int, cheie);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    CerereCaller c;
    auto w = deschideEditorul(c, 1);
    QVERIFY(arataActiva(w.get()));
    DateOptional* d = w->dtpData[size_t(picker)];
    // The typing starts in the preceding control and enters the picker by the row's key, Tab or
    // Enter.
    tasteazaDataDupa(w->findChild<QWidget*>(inainte), d, typed, Qt::Key(cheie));
    // The date is checked only after the picker is left, where a typed text is turned into a date.
    QTest::keyClick(d, Qt::Key_Tab);
    QCOMPARE(d->value(), date);
    // Whichever way it was typed (dotted, with single digits, or plain digits), the date is shown
    // back as dd.MM.yyyy.
    QCOMPARE(d->text(), date.toString("dd.MM.yyyy"));
}

void TestFrmAddCerere::enterTreceLaUrmatorul_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("urmator");
    QTest::newRow("request date") << "dtpData(0)" << "txtCerere(20)";
    QTest::newRow("disposition date") << "dtpData(2)" << "opt(0)";
    QTest::newRow("state date") << "dtpData(1)" << "cboCerere(5)";
    QTest::newRow("domicile option") << "opt(0)" << "cboCerere(0)";
}

void TestFrmAddCerere::enterTreceLaUrmatorul() {
    QFETCH(QString, control);
    QFETCH(QString, urmator);
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    auto* from = w->findChild<QWidget*>(control);
    focalizeaza(from);
    // In a picker the cursor stands in the month: Enter leaves all the same.
    if (auto* d = qobject_cast<DateOptional*>(from)) d->setCursorPosition(4);
    QTest::keyClick(from, Qt::Key_Return);
    QVERIFY2(w->findChild<QWidget*>(urmator)->hasFocus(),
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()));
    // Enter on the domicile option moves on without changing which option is chosen.
    QVERIFY(w->opt[0]->isChecked());
    QCOMPARE(shownTexts(), QStringList());
}

void TestFrmAddCerere::numereIntregi_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    // Typed into both the dossier and the request number: the comma is refused as it is typed, the
    // point stays, and only the whole part before the first point is saved, e.g. 125 from "125.3"
    // and 7 from "7.9.1".
    QTest::newRow("comma dropped, point kept, fraction not stored") << "12,5.3" << "125.3" << 125.0;
    QTest::newRow("leading zeros") << "0042" << "0042" << 42.0;
    QTest::newRow("a second point ends the number") << "7.9.1" << "7.9.1" << 7.0;
}

void TestFrmAddCerere::numereIntregi() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    // With ReteaSetat at 0 the save writes without asking, so OK saves at once and raises no
    // message.
    ReteaSetat = 0;
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    for (int box : {0, 1}) {
        tasteaza(w->txtCerere[size_t(box)], typed);
        QCOMPARE(w->txtCerere[size_t(box)]->text(), shown);
    }
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    // ESTE_OK set on the caller is how a completed save is seen here.
    QVERIFY(c.ESTE_OK);
    QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT NrDosar FROM Familii WHERE FamilieID = 1")).toDouble(), stored);
    QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT NrCerere FROM Cereri WHERE CerereID = 2")).toDouble(), stored);
}

// A number box by each way the clerk puts a number in, over its text as he enters it: a paste
// or a drop the box refuses leaves the stored number, a number that reads as 0 is refused at OK
// as a missing one, and what the box shows is what is stored.
void TestFrmAddCerere::numereLipite_data() {
    QTest::addColumn<int>("box");
    // The four routes are: typing, Ctrl+V, the box's own context-menu Paste, and a drag-and-drop.
    QTest::addColumn<QString>("route");  // "keys", "ctrl+v", "menu" (the box's own Paste), "drop"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");  // the refusal at OK; empty when the request is saved
    QTest::addColumn<double>("stored");
    // Ten thousand digits are far beyond any number the box accepts, so pasting them is refused
    // whole.
    const QString many(10000, QLatin1Char('9'));
    const QString zw = QString(QChar(0x200B));
    const QString arabic = QString(QChar(0x0661)) + QChar(0x0662) + QChar(0x0663);
    const QString dosar = QStringLiteral("Nu puteti salva datele inainte de a introduce Numarul Dosarului");
    const QString cerere = QStringLiteral("Nu puteti salva datele inainte de a introduce Numarul Cererii");

    // A refused paste or drop leaves the box showing, and the database holding, the number loaded
    // at open: 101, 20 or 77.
    QTest::newRow("dossier, 10,000 digits by Ctrl+V") << 0 << "ctrl+v" << many << "101" << "" << 101.0;
    QTest::newRow("dossier, an exponent dropped") << 0 << "drop" << "1e5" << "101" << "" << 101.0;
    QTest::newRow("request, a minus by Ctrl+V") << 1 << "ctrl+v" << "-3" << "20" << "" << 20.0;
    QTest::newRow("request, 10,000 digits from the menu") << 1 << "menu" << many << "20" << "" << 20.0;
    QTest::newRow("disposition, a minus by Ctrl+V") << 20 << "ctrl+v" << "-3" << "77" << "" << 77.0;
    QTest::newRow("disposition, an exponent dropped") << 20 << "drop" << "1e5" << "77" << "" << 77.0;
    QTest::newRow("disposition, Arabic-Indic digits from the menu") << 20 << "menu" << arabic << "77" << "" << 77.0;
    QTest::newRow("disposition, a fraction by Ctrl+V") << 20 << "ctrl+v" << "0.5" << "77" << "" << 77.0;
    // Typed, the disposition box drops the point and keeps 05, which is saved as 5. The same 0.5
    // pasted into it is refused outright.
    QTest::newRow("disposition, a fraction typed: the point dropped") << 20 << "keys" << "0.5" << "05" << "" << 5.0;
    QTest::newRow("dossier, grouped by blanks") << 0 << "ctrl+v" << "123 456 789" << "123456789" << ""
                                                << 123456789.0;
    QTest::newRow("request, invisible characters from the menu")
        << 1 << "menu" << zw + "7" + QChar(0x00A0) << "7" << "" << 7.0;
    // The drop adds to the 77 already there; the invisible character is removed and only the 7 is
    // kept, giving 777.
    QTest::newRow("disposition, an invisible character dropped") << 20 << "drop" << zw + "7" << "777" << "" << 777.0;
    // The dossier box accepts a pasted 0.5. It reads as 0, so OK refuses it as a missing number,
    // the focus returns to the box, and 101 stays stored.
    QTest::newRow("dossier 0.5 by Ctrl+V reads as 0") << 0 << "ctrl+v" << "0.5" << "0.5" << dosar << 101.0;
    QTest::newRow("dossier 00 typed") << 0 << "keys" << "00" << "00" << dosar << 101.0;
    QTest::newRow("request 0 typed") << 1 << "keys" << "0" << "0" << cerere << 20.0;
    QTest::newRow("request 0.5 from the menu") << 1 << "menu" << "0.5" << "0.5" << cerere << 20.0;
}

void TestFrmAddCerere::numereLipite() {
    QFETCH(int, box);
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(double, stored);
    const QString query = box == 0   ? QStringLiteral("SELECT NrDosar FROM Familii WHERE FamilieID = 1")
                          : box == 1 ? QStringLiteral("SELECT NrCerere FROM Cereri WHERE CerereID = 2")
                                     : QStringLiteral("SELECT NrDisp FROM Cereri WHERE CerereID = 2");
    ReteaSetat = 0;
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    QLineEdit* t = w->txtCerere[size_t(box)];
    focalizeaza(t);
    // Entering the box selects its whole text, so typing or pasting replaces it, while a drop adds
    // to it.
    QCOMPARE(t->selectedText(), t->text());
    if (route == "keys") {
        QTest::keyClicks(t, text);
    } else if (route == "drop") {
        QMimeData mime;
        mime.setText(text);
        // Dropped after the text: a drop adds to it.
        const QPoint at = t->rect().center();
        // A drag-enter comes before the drop, as a real drag sends them; the box handles the drop
        // only after that.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &drop);
    } else {
        QGuiApplication::clipboard()->setText(text);
        if (route == "ctrl+v") {
            QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        } else {
            // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it
            // when the branch ends.
            std::unique_ptr<QMenu> menu(t->createStandardContextMenu());
            QAction* paste = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("&Paste")) && a->isEnabled()) paste = a;
            QVERIFY(paste);
            paste->trigger();
        }
    }
    QCOMPARE(t->text(), shown);
    // The OK is found by its caption and clicked, the way the clerk does.
    QPushButton* ok = okButton(*w);
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    if (message.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList());
        QVERIFY(c.ESTE_OK);
    } else {
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), t);
        QVERIFY(w->isVisible());
    }
    // In every row the database holds exactly the expected number: either the new accepted one or
    // the one left unchanged by a refusal.
    QCOMPARE(BazaDate->scalar(query).toDouble(), stored);
}

// A correction that changes something else writes a stored disposition number back as it
// was, shown whole though the clerk could not type it.
void TestFrmAddCerere::nrDispNeatins_data() {
    QTest::addColumn<double>("nrDisp");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("change");  // "address", or "member": ELENA taken off the request
    // The planted values include a number with ten digits, a fraction, a negative number, and
    // 1e20, which shows as "1E+20". None could be typed into the box, yet each must be written
    // back unchanged.
    QTest::newRow("ten digits, the address changed") << 1234567890.0 << "1234567890" << "address";
    QTest::newRow("a fraction, a member taken off") << 12.5 << "12.5" << "member";
    QTest::newRow("negative, the address changed") << -7.0 << "-7" << "address";
    QTest::newRow("beyond what its text reads, a member taken off") << 1e20 << "1E+20" << "member";
}

void TestFrmAddCerere::nrDispNeatins() {
    QFETCH(double, nrDisp);
    QFETCH(QString, shown);
    QFETCH(QString, change);
    // The value goes in as a bound parameter, so the double reaches the column as it is.
    BazaDate->exec(QStringLiteral("UPDATE Cereri SET NrDisp = ? WHERE CerereID = 2"), {nrDisp});
    ReteaSetat = 0;
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    QCOMPARE(w->txtCerere[20]->text(), shown);
    if (change == "address") {
        // The address change makes the save write the request again, while the disposition box is
        // left alone.
        tasteaza(w->txtCerere[2], "14");
    } else {
        alegeRand(w->lvw, 3);
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
        // The removal's confirmation is cleared, so only OK's messages are compared.
        ui::testing::clearShown();
    }
    QPushButton* ok = okButton(*w);
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    // The double read back must equal the planted one, so the save does not reparse the box's
    // text.
    QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT NrDisp FROM Cereri WHERE CerereID = 2")).toDouble(), nrDisp);
    if (change == "address")
        QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT Nr FROM Familii WHERE FamilieID = 1")).toString(), "14");
    else
        QCOMPARE(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 2"), 3);
}

// A whole date typed over the disposition date after a click on it, while it shows a month
// shorter than the day typed, is the date stored.
void TestFrmAddCerere::dataTastataSalvata() {
    ReteaSetat = 0;
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    DateOptional* d = w->dtpData[2];
    // The picker shows February 2027, which has only 28 days, before 31 is typed.
    d->setValue(QDate(2027, 2, 10));
    // The focus is first placed on another box, so the click reaches the picker from outside, the
    // way the clerk arrives.
    focalizeaza(w->txtCerere[20]);
    clicPeData(d, 0);
    // Select all makes the typed date replace the whole text, not one part.
    QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d, "31.01.2027");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    // The stored date must be 31 January as typed, with no day lost to February's length.
    QCOMPARE(BazaDate->scalar(QStringLiteral("SELECT DataDisp FROM Cereri WHERE CerereID = 2")).toString(),
             QStringLiteral("2027-01-31"));
}

void TestFrmAddCerere::stradaCompletata_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("street");
    // The list holds Florilor and Garii. A prefix in any case is completed to the stored name; a
    // name not in the list stays as typed.
    QTest::newRow("completed from the list") << "Gar" << "Garii";
    QTest::newRow("in small letters") << "flo" << "Florilor";
    QTest::newRow("a new name stays as typed") << "Livezii" << "Livezii";
}

void TestFrmAddCerere::stradaCompletata() {
    QFETCH(QString, typed);
    QFETCH(QString, street);
    CerereCaller c;
    auto w = deschideEditorul(c, 1);
    QVERIFY(arataActiva(w.get()));
    QComboBox* strada = w->cboCerere[0];
    focalizeaza(strada);
    QTest::keyClicks(strada, typed);
    // While typing, the text must start with the letters typed, ignoring case, so completion never
    // alters them.
    QCOMPARE(strada->currentText().left(typed.size()).toLower(), typed.toLower());
    // Leaving with Tab accepts the completed name.
    QTest::keyClick(strada, Qt::Key_Tab);
    QCOMPARE(strada->currentText(), street);
}

void TestFrmAddCerere::rudeniaLaFelDupaRedeschidere() {
    // MARIA leaves the request; the clerk adds another partner, whose kinship the member
    // editor's list shows in small letters.
    sql("DELETE FROM CereriMembrii WHERE CerereID = 2 AND MembruID = 11;");
    ReteaSetat = 0;
    // The member editor is replaced by this callback for as long as the const local lives, which
    // is the whole test. The callback appends ANA as a partner with kinship and occupation in
    // small letters.
    const seam::Restore editor = request::testing::useMembruEditor([](frmAddCerere& w) {
        MembruRecord m;
        m.Nume = QStringLiteral("POPESCU");
        m.Prenume = QStringLiteral("ANA");
        m.CNP = QStringLiteral("2870707226782");
        m.RudenieID = 2;
        m.Rudenie = QStringLiteral("sot/sotie");
        m.Ocupatie = QStringLiteral("somer");
        m.Stare = 4;
        m.CetatenieID = 1;
        Definitii.MatriceMembrii.append(m);
        // The editor is told the index of the new last member and that the member was accepted,
        // before the callback returns.
        w.ElemMat = uint8_t(Definitii.MatriceMembrii.size() - 1);
        w.ESTE_OK = true;
    });
    // ANA is shown last, with her kinship in capitals, the same way the loaded rows show it.
    const QStringList asteptat{"TITULARUL", "COPIL NATURAL", "COPIL NATURAL", "SOT/SOTIE"};
    {
        CerereCaller c;
        auto w = deschideEditorul(c, 2);
        QVERIFY(arataActiva(w.get()));
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        QCOMPARE(coloana(w->lvw, 5), asteptat);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QVERIFY(c.ESTE_OK);
    }
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    // After the save and reopen, ANA comes second, after the titular and before the children, and
    // her kinship is in capitals.
    QCOMPARE(coloana(w->lvw, 2), QStringList({"ION", "ANA", "ANDREI", "ELENA"}));
    QCOMPARE(coloana(w->lvw, 5), QStringList({"TITULARUL", "SOT/SOTIE", "COPIL NATURAL", "COPIL NATURAL"}));
    QCOMPARE(shownTexts(), QStringList());
}

ZV_TEST_MAIN(TestFrmAddCerere)
#include "tst_frmAddCerere.moc"
