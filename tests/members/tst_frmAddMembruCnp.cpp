// The member editor's CNP box, driven by typing and leaving it: the completion from the stored
// codes and the drop-down list of them, the stored person brought in with every field, the notices of modes 1 and 2, a CNP already in the request's list, the
// birth date and age against the working month, and codes that are no CNP.
#include "fixtures/TestMain.h"
#include "fixtures/CnpTest.h"
#include "fixtures/Typing.h"
#include "MemberEditorFixture.h"

#include "core/Settings.h"
#include "members/frmAddMembru.h"
#include "request/CerereEditata.h"
#include "request/DateOptional.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

using namespace memberfixture;
using ui::testing::shownTexts;

namespace {

const QString kIon = cnp("180010122001");
const QString kMaria = cnp("285020222002");
const QString kAna = cnp("290041522003");

// ION and MARIA stand in request 20; ANA is stored with every column of hers empty and in no request.
void persoane() {
    sql("INSERT INTO Politii (PolitiaID, Denumire) VALUES (1, 'SPCLEP Zarvel');"
        "INSERT INTO Familii (FamilieID, NrDosar) VALUES (1, 101);"
        "INSERT INTO Cereri (CerereID, FamilieID, NrCerere) VALUES (2, 1, 20);"
        "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (2, 10, 1), (2, 11, 2);");
    BazaDate->exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, DataNast, TipAct, SerieBI, NrBI, "
                                  "Eliberat, DataElib, Dizabilitate) VALUES (10, 'POPESCU', 'ION', ?, '1980-01-01', 3, "
                                  "'MX', '123456', 'SPCLEP Zarvel', '2010-05-05', 1), (11, 'POPESCU', 'MARIA', ?, "
                                  "'1985-02-02', 2, 'MZ', '654321', 'Politia Iasi', NULL, 0), (12, 'IONESCU', 'ANA', ?, "
                                  "NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
                   {kIon, kMaria, kAna});
}

}  // namespace

class TestFrmAddMembruCnp : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() {
        env = memberfixture::start();
        persoane();
    }
    void cleanup() { memberfixture::finish(env); }

    void completare_data();
    void completare();
    void alegereDinLista();
    void persoanaStocata_data();
    void persoanaStocata();
    void notitaInModuri_data();
    void notitaInModuri();
    void cnpDejaInLista_data();
    void cnpDejaInLista();
    void dataNasteriiSiVarsta_data();
    void dataNasteriiSiVarsta();
    void coduriGresite_data();
    void coduriGresite();
    void casetaLasata_data();
    void casetaLasata();
};

void TestFrmAddMembruCnp::completare_data() {
    QTest::addColumn<QString>("tastat");   // the keys, "\b" for Backspace
    QTest::addColumn<QString>("afisat");   // the box's text after them
    QTest::addColumn<int>("selectat");     // how many of its last characters the completion added
    QTest::addColumn<int>("membruID");     // stored by OK after leaving the box
    QTest::newRow("the one stored code that begins so") << "28" << kMaria << 11 << 11;
    QTest::newRow("the smallest of two") << "2" << kMaria << 12 << 11;
    QTest::newRow("one key further, the other") << "29" << kAna << 11 << 12;
    QTest::newRow("a stored code typed whole") << kIon << kIon << 0 << 10;
    QTest::newRow("Backspace drops the completion") << "28\b" << "28" << 0 << 0;
    QTest::newRow("no stored code begins so") << "3" << "3" << 0 << 0;
    // Completed to MARIA's at every key, and still the code typed.
    const QString nou = cnp("285020222009");
    QTest::newRow("a new code that begins as a stored one") << nou << nou << 0 << 0;
}

void TestFrmAddMembruCnp::completare() {
    QFETCH(QString, tastat);
    QFETCH(QString, afisat);
    QFETCH(int, selectat);
    QFETCH(int, membruID);
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    w->cboCNP->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->cboCNP, tastat);
    QCOMPARE(w->cboCNP->currentText(), afisat);
    QCOMPARE(w->cboCNP->lineEdit()->selectedText(), afisat.right(selectat));

    // Left with the completion taken: a stored person is brought in, a new code stays new.
    QTest::keyClick(w->cboCNP, Qt::Key_Tab);
    const bool stocat = membruID != 0;
    QCOMPARE(w->txtMembru[1]->text().isEmpty(), !stocat);
    if (afisat.size() != 13) return;
    if (!stocat) {
        QCOMPARE(shownTexts(), QStringList());
        w->txtMembru[0]->setText(QStringLiteral("NOU"));
        w->txtMembru[1]->setText(QStringLiteral("NOU"));
    }
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.esteOk);
    QCOMPARE(Definitii.MatriceMembrii.at(0).MembruID, membruID);
    QCOMPARE(Definitii.MatriceMembrii.at(0).CNP, afisat);
}

void TestFrmAddMembruCnp::alegereDinLista() {
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    w->cboCNP->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->cboCNP, QStringLiteral("2"));
    QTest::keyClick(w->cboCNP->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(w->cboCNP->currentText(), QStringLiteral("2"));
    // The drop-down lists the stored codes that begin with the text, the text kept.
    QTest::keyClick(w->cboCNP, Qt::Key_F4);
    QAbstractItemView* lista = w->cboCNP->view();
    QTRY_VERIFY(lista->isVisible());
    QCOMPARE(w->cboCNP->currentText(), QStringLiteral("2"));
    QStringList randuri;
    for (int r = 0; r < w->cboCNP->count(); ++r) randuri << w->cboCNP->itemText(r);
    QCOMPARE(randuri, (QStringList{kMaria, kAna}));

    // ANA picked: hers are the data brought in and the key stored.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(1, 0)).center());
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(w->cboCNP->currentText(), kAna);
    QTest::keyClick(w->cboCNP, Qt::Key_Tab);
    QCOMPARE(w->txtMembru[0]->text(), QStringLiteral("IONESCU"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.esteOk);
    QCOMPARE(Definitii.MatriceMembrii.at(0).MembruID, 12);
}

void TestFrmAddMembruCnp::persoanaStocata_data() {
    QTest::addColumn<QString>("cod");
    QTest::addColumn<QStringList>("mesaje");
    QTest::addColumn<QStringList>("campuri");  // Nume, Prenume, Tip act, Seria, Nr, Eliberat, Data, dizabilitate
    QTest::newRow("every field") << kIon
                                 << QStringList{"CNP-ul acestei persoane exista in Baza de Date la POPESCU ION, cererea nr: 20"}
                                 << QStringList{"POPESCU", "ION", "bi", "MX", "123456", "SPCLEP Zarvel", "05.05.2010", "1"};
    // Stored without a document kind or an issue date: "ci", and no date rather than today's.
    QTest::newRow("empty columns, in no request")
        << kAna << QStringList() << QStringList{"IONESCU", "ANA", "ci", "", "", "", "", "0"};
}

void TestFrmAddMembruCnp::persoanaStocata() {
    QFETCH(QString, cod);
    QFETCH(QStringList, mesaje);
    QFETCH(QStringList, campuri);
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    QCOMPARE(w->dtpData[0]->text(), QStringLiteral("15.09.2016"));
    // What the clerk typed before is replaced by the person's own data.
    w->txtMembru[0]->setText(QStringLiteral("X"));
    w->txtMembru[2]->setText(QStringLiteral("ZZ"));
    w->cboMembru[1]->setCurrentIndex(0);
    w->chkMembru[5]->setChecked(true);

    introduceCnp(w.get(), cod);
    QCOMPARE(shownTexts(), mesaje);
    const QStringList shown{w->txtMembru[0]->text(), w->txtMembru[1]->text(), w->cboMembru[1]->currentText(),
                            w->txtMembru[2]->text(), w->txtMembru[3]->text(), w->cboMembru[9]->currentText(),
                            w->dtpData[0]->isEmpty() ? QString() : w->dtpData[0]->text(),
                            w->chkMembru[5]->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
    QCOMPARE(shown, campuri);
    // The member's data in this request are the clerk's to enter: the titular stays chosen.
    QCOMPARE(w->cboMembru[0]->currentText(), QStringLiteral("TITULARUL"));

    // Stored as the person holds it, with the person's key: the kind the list shows for a
    // person stored without one is not the clerk's choice.
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.esteOk);
    const MembruRecord& m = Definitii.MatriceMembrii.at(0);
    QCOMPARE(m.MembruID, cod == kIon ? 10 : 12);
    QCOMPARE(m.DataElib, cod == kIon ? QDate(2010, 5, 5) : QDate());
    QCOMPARE(m.TipAct, uint8_t(cod == kIon ? 3 : 0));
}

void TestFrmAddMembruCnp::notitaInModuri_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("membru");  // the member changed in mode 2
    QTest::addColumn<QString>("cod");
    QTest::addColumn<QStringList>("mesaje");
    QTest::addColumn<QString>("nume");  // the family name after leaving the box
    QTest::newRow("adding: the request named")
        << 1 << 0 << kMaria
        << QStringList{"CNP-ul acestei persoane exista in Baza de Date la POPESCU MARIA, cererea nr: 20"} << "POPESCU";
    QTest::newRow("changing, same person: nothing") << 2 << 0 << kIon << QStringList() << "CORECTAT";
    QTest::newRow("changing to another person: no request number")
        << 2 << 0 << kMaria << QStringList{"CNP-ul acestei persoane exista in Baza de Date la POPESCU MARIA"} << "POPESCU";
}

void TestFrmAddMembruCnp::notitaInModuri() {
    QFETCH(int, mode);
    QFETCH(int, membru);
    QFETCH(QString, cod);
    QFETCH(QStringList, mesaje);
    QFETCH(QString, nume);
    Cerere c;
    c.membru(10, QStringLiteral("POPESCU"), QStringLiteral("ION"), kIon, 1);
    auto w = c.deschide(uint8_t(mode), uint8_t(membru));
    QVERIFY(w);
    w->txtMembru[0]->setText(QStringLiteral("CORECTAT"));
    introduceCnp(w.get(), cod);
    QCOMPARE(shownTexts(), mesaje);
    QCOMPARE(w->txtMembru[0]->text(), nume);
    QCOMPARE(w->txtMembru[1]->text(), nume == "POPESCU" ? QStringLiteral("MARIA") : QStringLiteral("ION"));
}

void TestFrmAddMembruCnp::cnpDejaInLista_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cod");
    QTest::addColumn<bool>("refuzat");
    QTest::newRow("adding a member already listed") << 1 << kMaria << true;
    QTest::newRow("changing a member to another one listed") << 2 << kMaria << true;
    QTest::newRow("changing a member keeping the CNP") << 2 << kIon << false;
}

void TestFrmAddMembruCnp::cnpDejaInLista() {
    QFETCH(int, mode);
    QFETCH(QString, cod);
    QFETCH(bool, refuzat);
    Cerere c;
    c.membru(10, QStringLiteral("POPESCU"), QStringLiteral("ION"), kIon, 1);
    c.membru(11, QStringLiteral("POPESCU"), QStringLiteral("MARIA"), kMaria, 2);
    auto w = c.deschide(uint8_t(mode), 0);
    QVERIFY(w);
    w->txtMembru[1]->setText(QStringLiteral("TASTAT"));
    introduceCnp(w.get(), cod);
    const QString dublura = QStringLiteral("CNP-ul acestei persoane se gaseste deja in lista ");
    QCOMPARE(shownTexts().contains(dublura), refuzat);
    if (refuzat) {
        // Back in the CNP box, and the listed person is not brought in a second time.
        QCOMPARE(shownTexts().last(), dublura);
        QVERIFY(w->cboCNP->hasFocus());
        QCOMPARE(w->txtMembru[1]->text(), QStringLiteral("TASTAT"));
        // OK refuses it as well.
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts().last(), dublura);
        QVERIFY(!c.esteOk && w->isVisible());
    }
}

void TestFrmAddMembruCnp::dataNasteriiSiVarsta_data() {
    QTest::addColumn<QString>("cod");
    QTest::addColumn<int>("luna");  // working month of 2016
    QTest::addColumn<QString>("eticheta");
    QTest::addColumn<QString>("varsta");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("mesaj");  // the CNP check's reason, if any
    QTest::newRow("1990") << cnp("290041522004") << 4 << "15 Aprilie 1990" << "Varsta: 26" << QDate(1990, 4, 15) << "";
    QTest::newRow("2011") << cnp("511030222005") << 4 << "2 Martie 2011" << "Varsta: 5" << QDate(2011, 3, 2) << "";
    QTest::newRow("May 2013, April") << cnp("613052022006") << 4 << "20 Mai 2013" << "Varsta: 2" << QDate(2013, 5, 20) << "";
    QTest::newRow("May 2013, May") << cnp("613052022006") << 5 << "20 Mai 2013" << "Varsta: 3" << QDate(2013, 5, 20) << "";
    QTest::newRow("born after the working month") << cnp("516050122007") << 4 << "1 Mai 2016" << "Varsta: 0"
                                                  << QDate(2016, 5, 1) << "";
    QTest::newRow("29 February of a leap year") << cnp("500022922008") << 4 << "29 Februarie 2000" << "Varsta: 16"
                                                << QDate(2000, 2, 29) << "";
    QTest::newRow("the 1800s") << cnp("305010122009") << 4 << "1 Ianuarie 1805" << "Varsta: 211" << QDate(1805, 1, 1)
                               << "";
    QTest::newRow("month 00") << cnp("290001522004") << 4 << "Luna incorecta" << "Varsta:" << QDate()
                              << "LUNA nasterii din CNP nu este una valida.";
    QTest::newRow("month 13") << cnp("291301522004") << 4 << "Luna incorecta" << "Varsta:" << QDate()
                              << "LUNA nasterii din CNP nu este una valida.";
    QTest::newRow("day 00") << cnp("290040022004") << 4 << "Zi incorecta" << "Varsta:" << QDate()
                            << "ZIUA nasterii din CNP nu este una valida.";
    QTest::newRow("day 32") << cnp("290013222004") << 4 << "Zi incorecta" << "Varsta:" << QDate()
                            << "ZIUA nasterii din CNP nu este una valida.";
    // No day rolls over into the next month.
    QTest::newRow("31 April") << cnp("290043122004") << 4 << "Zi incorecta" << "Varsta:" << QDate()
                              << "ZIUA nasterii din CNP nu este una valida.";
    QTest::newRow("30 February") << cnp("290023022004") << 4 << "Zi incorecta" << "Varsta:" << QDate()
                                 << "ZIUA nasterii din CNP nu este una valida.";
    // The CNP check lets 29 February pass in every year; no such day was in 1990.
    QTest::newRow("29 February of a common year") << cnp("290022922004") << 4 << "Zi incorecta" << "Varsta:" << QDate()
                                                  << "";
    // No century: no year below 100.
    QTest::newRow("first digit 7") << cnp("705010122004") << 4 << "An necunoscut" << "Varsta:" << QDate() << "";
    QTest::newRow("first digit 9") << cnp("905010122004") << 4 << "An necunoscut" << "Varsta:" << QDate() << "";
    QTest::newRow("first digit 0") << cnp("005010122004") << 4 << "An necunoscut" << "Varsta:" << QDate() << "";
}

void TestFrmAddMembruCnp::dataNasteriiSiVarsta() {
    QFETCH(QString, cod);
    QFETCH(int, luna);
    QFETCH(QString, eticheta);
    QFETCH(QString, varsta);
    QFETCH(QDate, data);
    QFETCH(QString, mesaj);
    LunaSetata = uint8_t(luna);
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    // A code read before leaves nothing of its own behind.
    introduceCnp(w.get(), kIon);
    QCOMPARE(w->lblDataNast->text(), QStringLiteral("1 Ianuarie 1980"));
    ui::testing::clearShown();

    introduceCnp(w.get(), cod);
    QCOMPARE(shownTexts(), mesaj.isEmpty() ? QStringList() : QStringList{"CNP invalid.\n" + mesaj});
    QCOMPARE(w->lblDataNast->text(), eticheta);
    QCOMPARE(w->lblVarsta->text(), varsta);
    QCOMPARE(w->DataNasterii(), data);

    // The member keeps what the window showed.
    w->txtMembru[0]->setText(QStringLiteral("POP"));
    w->txtMembru[1]->setText(QStringLiteral("DAN"));
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.esteOk);
    QCOMPARE(Definitii.MatriceMembrii.at(0).DataNast, data);
    QCOMPARE(Definitii.MatriceMembrii.at(0).DataNastText, eticheta);
}

void TestFrmAddMembruCnp::coduriGresite_data() {
    QTest::addColumn<QString>("cod");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("eticheta");  // the birth date shown after leaving the box
    QTest::newRow("empty") << "" << "Nr caractere insuficiente" << "";
    QTest::newRow("12 digits") << "190010122001" << "Nr caractere insuficiente" << "";
    QTest::newRow("a letter") << "18001012200A1" << "Codul numeric personal nu este un numar" << "1 Ianuarie 1980";
    QTest::newRow("letters where the date is") << "180A101220019" << "Codul numeric personal nu este un numar"
                                               << "Luna incorecta";
    QTest::newRow("control digit") << QString(kIon).replace(12, 1, kIon.endsWith('9') ? "0" : "9")
                                   << "CNP-ul e posibil sa aiba codul judetului incorect." << "1 Ianuarie 1980";
    QTest::newRow("county 48") << cnp("180010148001") << "CNP-ul e posibil sa aiba codul judetului incorect."
                               << "1 Ianuarie 1980";
}

void TestFrmAddMembruCnp::coduriGresite() {
    QFETCH(QString, cod);
    QFETCH(QString, mesaj);
    QFETCH(QString, eticheta);
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    introduceCnp(w.get(), cod);
    QCOMPARE(shownTexts(), QStringList{"CNP invalid.\n" + mesaj});
    QCOMPARE(ui::testing::shown().first().title, QStringLiteral("CNP"));
    QCOMPARE(w->lblDataNast->text(), eticheta);
    // A 14th character cannot be typed.
    QTest::keyClicks(w->cboCNP, QStringLiteral("1234567890123456"));
    QVERIFY(w->cboCNP->currentText().size() <= 13);
}

void TestFrmAddMembruCnp::casetaLasata_data() {
    QTest::addColumn<bool>("trasa");
    QTest::newRow("Alt-O") << false;
    QTest::newRow("a date dropped from another program, then OK by mouse") << true;
}

void TestFrmAddMembruCnp::casetaLasata() {
    // Typed and stored at once, with Alt-O or after a drop from another program on the identity
    // card's date, which leaves the focus in the CNP box: the box is left all the same.
    QFETCH(bool, trasa);
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    w->cboCNP->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->cboCNP, kIon);
    if (trasa) {
        trageInCaseta(w->dtpData[0], QStringLiteral("05.01.2015"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    } else {
        QTest::keyClick(w->cboCNP, Qt::Key_O, Qt::AltModifier);
    }
    // The button's own key presses it a moment later.
    QTRY_VERIFY(c.esteOk);
    QCOMPARE(shownTexts(), QStringList{"CNP-ul acestei persoane exista in Baza de Date la POPESCU ION, cererea nr: 20"});
    const MembruRecord& m = Definitii.MatriceMembrii.at(0);
    QCOMPARE(m.MembruID, 10);
    QCOMPARE(m.Prenume, QStringLiteral("ION"));
    QCOMPARE(m.DataNast, QDate(1980, 1, 1));
    QCOMPARE(m.DataNastText, QStringLiteral("1 Ianuarie 1980"));
}

ZV_TEST_MAIN(TestFrmAddMembruCnp)
#include "tst_frmAddMembruCnp.moc"
