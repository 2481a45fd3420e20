// The member editor's window and OK: the first-member rule, the refusals in their order, the
// age notice once per opening, the kindergarten that makes a child count, the member stored
// over the right element in both modes with what it carries unchanged, and the request
// editor's add and change commands with the counts and amount that follow.
#include "fixtures/TestMain.h"
#include "fixtures/CnpTest.h"
#include "fixtures/Typing.h"
#include "MemberEditorFixture.h"

#include "core/Settings.h"
#include "db/Seams.h"
#include "members/MembruInstall.h"
#include "members/frmAddMembru.h"
#include "request/CerereEditata.h"
#include "request/CerereLinks.h"
#include "request/DateOptional.h"
#include "request/frmAddCerere.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>

using namespace memberfixture;
using ui::testing::shownTexts;

namespace {

const QString kIon = cnp("180010122001");     // stored, the titular of the fixtures
const QString kCopil = cnp("612030122002");   // 4 years old in April 2016, stored in no request
const QString kNou = cnp("513052022003");     // 2 years old, never stored

void date() {
    sql("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) VALUES (2, '2016-2017', 530, 50, -1);"
        "INSERT INTO Scoli (ScoalaID, Denumire) VALUES (1, 'Gradinita Nr. 1'), (2, 'Gradinita Nr. 2');");
    BazaDate->exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (10, 'POPESCU', 'ION', ?), "
                                  "(12, 'POPESCU', 'ANDREI', ?)"),
                   {kIon, kCopil});
}

void alege(QComboBox* c, int key) { c->setCurrentIndex(c->findData(key)); }

// A member as the clerk fills the window: CNP, names, kinship, and a kindergarten chosen by
// its key (a positive number) or typed (a text).
void completeaza(frmAddMembru* w, const QString& cod, const QString& prenume, int rudenie, const QVariant& gradinita) {
    introduceCnp(w, cod);
    w->txtMembru[0]->setText(QStringLiteral("POPESCU"));
    w->txtMembru[1]->setText(prenume);
    alege(w->cboMembru[0], rudenie);
    if (gradinita.typeId() == QMetaType::Int) alege(w->cboMembru[10], gradinita.toInt());
    else w->cboMembru[10]->setEditText(gradinita.toString());
}

const QString kNotaMica = QStringLiteral(
    "Este posibil ca varsta membrului\nsa fie prea mica\npentru a fi inscris la gradinita.");
const QString kNotaMare = QStringLiteral(
    "Este posibil ca varsta membrului\nsa fie prea mare\npentru a fi inscris la gradinita.");

using Pregatire = std::function<void(frmAddMembru*)>;

}  // namespace

Q_DECLARE_METATYPE(Pregatire)

class TestFrmAddMembru : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() {
        env = memberfixture::start();
        date();
    }
    void cleanup() { memberfixture::finish(env); }

    void rudeniaSiPanourile();
    void marimeFixa();
    void limiteSiTaste();
    void dataTastataCuPuncte_data();
    void dataTastataCuPuncte();
    void refuzuri_data();
    void refuzuri();
    void notaVarstei_data();
    void notaVarstei();
    void notaVarsteiLaFiecareDeschidere();
    void renuntLasaCererea();
    void adaugareLaSfarsit_data();
    void adaugareLaSfarsit();
    void oSinguraLinie_data();
    void oSinguraLinie();
    void modificareFaraSchimbari();
    void dinEditorulDeCerere();
    void eroareLaDeschidere();
    void eroareLaParasireaCaseteiCnp();
};

void TestFrmAddMembru::rudeniaSiPanourile() {
    Cerere c;
    {
        // The first member of a new request is the titular, and only the titular.
        auto w = c.deschide(1);
        QVERIFY(w);
        QCOMPARE(w->cboMembru[0]->count(), 1);
        QCOMPARE(w->cboMembru[0]->currentText(), QStringLiteral("TITULARUL"));
        QVERIFY(w->picTitular->isVisible() && !w->picElev->isVisible());
        QVERIFY(w->cboCNP->hasFocus());
        QVERIFY(!w->Grid->isVisible());
    }
    c.membru(10, kIon);
    auto w = c.deschide(1);
    QVERIFY(w);
    QCOMPARE(w->cboMembru[0]->count(), 11);
    QCOMPARE(w->cboMembru[0]->currentIndex(), -1);
    QCOMPARE(w->cboMembru[0]->itemText(2), QStringLiteral("copil natural"));
    QVERIFY(w->picTitular->isVisible());
    const QSize marime = w->size();
    alege(w->cboMembru[0], 3);
    QVERIFY(!w->picTitular->isVisible() && w->picElev->isVisible());
    QCOMPARE(w->size(), marime);
    alege(w->cboMembru[0], 5);
    QVERIFY(w->picTitular->isVisible() && !w->picElev->isVisible());
    QVERIFY(!w->picCetatenie->isVisible());
    alege(w->cboMembru[2], 3);
    QVERIFY(w->picCetatenie->isVisible());
    QVERIFY(!w->picDrepturi->isVisible());
    alege(w->cboMembru[7], 2);
    QVERIFY(w->picDrepturi->isVisible());
}

void TestFrmAddMembru::marimeFixa() {
    // A fixed border: the size the window opens with stays, whatever the labels and panels
    // come to show, and what they show fits.
    Cerere c;
    c.membru(10, kIon);
    auto w = c.deschide(1);
    QVERIFY(w);
    const QSize marime = w->size();
    QCOMPARE(w->minimumSize(), marime);
    QCOMPARE(w->maximumSize(), marime);
    auto intreg = [](const QWidget* x) { return x->isVisible() && x->width() >= x->sizeHint().width(); };
    const std::pair<QString, QString> coduri[] = {{cnp("290001522004"), "Luna incorecta"},
                                                  {cnp("190093022004"), "30 Septembrie 1990"},
                                                  {cnp("305010122009"), "1 Ianuarie 1805"}};
    for (const auto& [cod, data] : coduri) {
        introduceCnp(w.get(), cod);
        QCOMPARE(w->lblDataNast->text(), data);
        QCOMPARE(w->size(), marime);
        QVERIFY(intreg(w->lblDataNast));
        QVERIFY(intreg(w->lblVarsta));
    }
    QCOMPARE(w->lblVarsta->text(), QStringLiteral("Varsta: 211"));
    alege(w->cboMembru[2], 3);
    alege(w->cboMembru[7], 2);
    QCOMPARE(w->size(), marime);
    QVERIFY(intreg(w->picCetatenie));
    QVERIFY(intreg(w->picDrepturi));
    alege(w->cboMembru[0], 3);
    QCOMPARE(w->size(), marime);
    QVERIFY(intreg(w->cboMembru[10]));
}

void TestFrmAddMembru::limiteSiTaste() {
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    // The widths of the columns the member is saved to.
    const std::pair<QWidget*, int> limite[] = {{w->txtMembru[0], 20}, {w->txtMembru[1], 30}, {w->cboCNP, 13},
                                               {w->txtMembru[5], 50}, {w->cboMembru[10], 50}};
    for (const auto& [camp, limita] : limite) {
        camp->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(camp, QString(60, QLatin1Char('7')));
        const QString text = qobject_cast<QComboBox*>(camp) ? qobject_cast<QComboBox*>(camp)->currentText()
                                                           : qobject_cast<QLineEdit*>(camp)->text();
        QCOMPARE(text.size(), limita);
    }
    w->txtMembru[2]->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->txtMembru[2], QStringLiteral("ab1c"));
    QCOMPARE(w->txtMembru[2]->text(), QStringLiteral("ABC"));
    // A stored series is shown as it is; only what the clerk adds turns to capitals.
    w->txtMembru[2]->setText(QStringLiteral("m "));
    QCOMPARE(w->txtMembru[2]->text(), QStringLiteral("m "));
    QTest::keyClick(w->txtMembru[2], Qt::Key_End);
    QTest::keyClicks(w->txtMembru[2], QStringLiteral("x"));
    QCOMPARE(w->txtMembru[2]->text(), QStringLiteral("m X"));
    // The capital made of what was typed is taken back as typing is.
    QTest::keyClick(w->txtMembru[2], Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->txtMembru[2]->text(), QStringLiteral("m "));
    w->txtMembru[3]->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->txtMembru[3], QStringLiteral("12a.3"));
    QCOMPARE(w->txtMembru[3]->text(), QStringLiteral("12.3"));
    // A name typed in small letters starts with a capital when the clerk moves on.
    w->txtMembru[0]->setFocus(Qt::MouseFocusReason);
    w->txtMembru[0]->clear();
    QTest::keyClicks(w->txtMembru[0], QStringLiteral("popESCU"));
    QTest::keyClick(w->txtMembru[0], Qt::Key_Return);
    QCOMPARE(w->txtMembru[0]->text(), QStringLiteral("PopESCU"));
    QVERIFY(w->txtMembru[1]->hasFocus());
}

void TestFrmAddMembru::dataTastataCuPuncte_data() {
    QTest::addColumn<int>("cheie");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    for (int cheie : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        const char* k = cheie == Qt::Key_Tab ? "Tab" : "Enter";
        QTest::addRow("%s, 10.11.2026", k) << cheie << "10.11.2026" << QDate(2026, 11, 10);
        QTest::addRow("%s, 1.2.2019", k) << cheie << "1.2.2019" << QDate(2019, 2, 1);
        QTest::addRow("%s, 01122019", k) << cheie << "01122019" << QDate(2019, 12, 1);
    }
}

// The identity document's date, entered from the issuing office's box as the clerk does.
void TestFrmAddMembru::dataTastataCuPuncte() {
    QFETCH(int, cheie);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    tasteazaDataDupa(w->cboMembru[9], w->dtpData[0], typed, Qt::Key(cheie));
    QTest::keyClick(w->dtpData[0], Qt::Key_Tab);
    QCOMPARE(w->dtpData[0]->value(), date);
}

void TestFrmAddMembru::refuzuri_data() {
    QTest::addColumn<Pregatire>("strica");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("focus");
    // Every field is right but the one each row spoils, so each check is seen on its own.
    QTest::newRow("empty CNP")
        << Pregatire([](frmAddMembru* w) { w->cboCNP->setEditText(QString()); })
        << "Nu puteti salva datele inainte de a introduce CNP-ul" << "cboCNP";
    QTest::newRow("12 characters") << Pregatire([](frmAddMembru* w) { w->cboCNP->setEditText(kNou.left(12)); })
                                   << "CNP incorect" << "cboCNP";
    QTest::newRow("11 digits between blanks")
        << Pregatire([](frmAddMembru* w) { w->cboCNP->setEditText(" " + kNou.left(11) + " "); }) << "CNP incorect"
        << "cboCNP";
    QTest::newRow("already listed") << Pregatire([](frmAddMembru* w) { w->cboCNP->setEditText(kIon); })
                                    << "CNP-ul acestei persoane se gaseste deja in lista " << "cboCNP";
    QTest::newRow("family name of blanks") << Pregatire([](frmAddMembru* w) { w->txtMembru[0]->setText("   "); })
                                           << "Nu puteti salva datele inainte de a introduce Numele" << "txtMembru(0)";
    QTest::newRow("no given name") << Pregatire([](frmAddMembru* w) { w->txtMembru[1]->clear(); })
                                   << "Nu puteti salva datele inainte de a introduce Prenumele" << "txtMembru(1)";
    QTest::newRow("no kinship") << Pregatire([](frmAddMembru* w) { w->cboMembru[0]->setCurrentIndex(-1); })
                                << "Nu puteti salva datele inainte de a introduce Gradul de rudenie" << "cboMembru(0)";
    QTest::newRow("a kinship that is no row")
        << Pregatire([](frmAddMembru* w) { w->cboMembru[0]->setEditText("unchi"); })
        << "Nu puteti salva datele inainte de a introduce Gradul de rudenie" << "cboMembru(0)";
    // The first check wins when everything is empty.
    QTest::newRow("everything empty") << Pregatire([](frmAddMembru* w) {
        w->cboCNP->setEditText(QString());
        w->txtMembru[0]->clear();
        w->txtMembru[1]->clear();
        w->cboMembru[0]->setCurrentIndex(-1);
    }) << "Nu puteti salva datele inainte de a introduce CNP-ul" << "cboCNP";
}

void TestFrmAddMembru::refuzuri() {
    QFETCH(Pregatire, strica);
    QFETCH(QString, mesaj);
    QFETCH(QString, focus);
    Cerere c;
    c.membru(10, kIon);
    auto w = c.deschide(1);
    QVERIFY(w);
    // Leaving the CNP box has its own messages; only OK's are looked at here.
    w->txtMembru[3]->setFocus();
    ui::testing::clearShown();
    w->cboCNP->setEditText(kNou);
    w->txtMembru[0]->setText(QStringLiteral("POPESCU"));
    w->txtMembru[1]->setText(QStringLiteral("DAN"));
    alege(w->cboMembru[0], 2);
    strica(w.get());

    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList{mesaj});
    QCOMPARE(ui::testing::shown().first().title, ui::programTitle());
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(w->isVisible() && !c.esteOk);
    QCOMPARE(Definitii.MatriceMembrii.size(), 1);
}

void TestFrmAddMembru::notaVarstei_data() {
    QTest::addColumn<QString>("cod");
    QTest::addColumn<int>("rudenie");
    QTest::addColumn<QVariant>("gradinita");
    QTest::addColumn<QString>("nota");
    QTest::addColumn<int>("stare");
    QTest::addColumn<int>("gradinitaID");
    QTest::addColumn<QString>("numeGradinita");
    QTest::newRow("2 years") << kNou << 3 << QVariant(1) << kNotaMica << 2 << 1 << "Gradinita Nr. 1";
    QTest::newRow("7 years") << cnp("509010122004") << 7 << QVariant(2) << kNotaMare << 2 << 2 << "Gradinita Nr. 2";
    QTest::newRow("3 years") << cnp("513010122005") << 3 << QVariant(1) << "" << 2 << 1 << "Gradinita Nr. 1";
    QTest::newRow("6 years") << cnp("610010122006") << 3 << QVariant(1) << "" << 2 << 1 << "Gradinita Nr. 1";
    QTest::newRow("2 years, no kindergarten") << kNou << 3 << QVariant(QString()) << "" << 4 << 0 << "";
    // Blanks are no kindergarten: no child asked for.
    QTest::newRow("kindergarten of blanks") << kNou << 3 << QVariant(QStringLiteral("   ")) << "" << 4 << 0 << "";
    // A name not yet listed is a new kindergarten that the request's save adds.
    QTest::newRow("kindergarten typed") << kCopil << 3 << QVariant(QStringLiteral(" Gradinita Noua ")) << "" << 2 << 0
                                        << "Gradinita Noua";
    QTest::newRow("kindergarten typed as listed, other case")
        << kCopil << 3 << QVariant(QStringLiteral("gradinita nr. 2")) << "" << 2 << 2 << "Gradinita Nr. 2";
}

void TestFrmAddMembru::notaVarstei() {
    QFETCH(QString, cod);
    QFETCH(int, rudenie);
    QFETCH(QVariant, gradinita);
    QFETCH(QString, nota);
    QFETCH(int, stare);
    QFETCH(int, gradinitaID);
    QFETCH(QString, numeGradinita);
    Cerere c;
    c.membru(10, kIon);
    auto w = c.deschide(1);
    QVERIFY(w);
    completeaza(w.get(), cod, QStringLiteral("COPIL"), rudenie, gradinita);
    ui::testing::clearShown();

    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    if (!nota.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList{nota});
        QCOMPARE(ui::testing::shown().first().title, QStringLiteral("Atentionare Varsta"));
        QCOMPARE(ui::testing::shown().first().icon, int(ui::Information));
        QVERIFY(w->isVisible() && !c.esteOk);
        QCOMPARE(Definitii.MatriceMembrii.size(), 1);
        // Told once: the next OK stores.
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    }
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.esteOk && !w->isVisible());
    QCOMPARE(c.elemMat, uint8_t(1));
    const MembruRecord& m = Definitii.MatriceMembrii.at(1);
    QCOMPARE(int(m.Stare), stare);
    QCOMPARE(int(m.GradinitaID), gradinitaID);
    QCOMPARE(m.Gradinita, numeGradinita);
}

void TestFrmAddMembru::notaVarsteiLaFiecareDeschidere() {
    Cerere c;
    c.membru(10, kIon);
    for (int deschidere = 0; deschidere < 2; ++deschidere) {
        auto w = c.deschide(1);
        QVERIFY(w);
        completeaza(w.get(), kNou, QStringLiteral("DAN"), 3, 1);
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{kNotaMica});
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QVERIFY(!c.esteOk);
        QCOMPARE(Definitii.MatriceMembrii.size(), 1);
    }
    // Switched to an adult, the hidden kindergarten is not the adult's: no notice, no child.
    auto w = c.deschide(1);
    QVERIFY(w);
    completeaza(w.get(), kNou, QStringLiteral("DAN"), 3, 1);
    alege(w->cboMembru[0], 2);
    QVERIFY(!w->cboMembru[10]->isVisible());
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.esteOk);
    const MembruRecord& m = Definitii.MatriceMembrii.at(1);
    QCOMPARE(m.RudenieID, uint8_t(2));
    QCOMPARE(m.Stare, uint8_t(4));
    QCOMPARE(m.GradinitaID, uint8_t(0));
    QCOMPARE(m.Gradinita, QString());
}

void TestFrmAddMembru::renuntLasaCererea() {
    Cerere c;
    c.membru(10, kIon);
    const QVector<MembruRecord> inainte = Definitii.MatriceMembrii;
    auto w = c.deschide(1);
    QVERIFY(w);
    // Half a CNP typed, then Renunt: closed without a word about the CNP, nothing stored.
    QTest::keyClicks(w->cboCNP, QStringLiteral("2900"));
    w->txtMembru[1]->setText(QStringLiteral("DAN"));
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!w->isVisible() && !c.esteOk);
    QCOMPARE(Definitii.MatriceMembrii, inainte);
}

void TestFrmAddMembru::adaugareLaSfarsit_data() {
    QTest::addColumn<int>("membri");
    QTest::newRow("first member") << 0;
    QTest::newRow("after three") << 3;
}

void TestFrmAddMembru::adaugareLaSfarsit() {
    QFETCH(int, membri);
    Cerere c;
    for (int i = 0; i < membri; ++i) c.membru(20 + i, cnp(QStringLiteral("1800101220%1").arg(10 + i).toLatin1()));
    const QVector<MembruRecord> inainte = Definitii.MatriceMembrii;
    auto w = c.deschide(1);
    QVERIFY(w);
    completeaza(w.get(), kCopil, QStringLiteral("ANDREI"), membri == 0 ? 1 : 3, 1);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.esteOk);
    QCOMPARE(int(c.elemMat), membri);
    QCOMPARE(Definitii.MatriceMembrii.size(), membri + 1);
    QCOMPARE(Definitii.MatriceMembrii.mid(0, membri), inainte);
    const MembruRecord& m = Definitii.MatriceMembrii.at(membri);
    QCOMPARE(m.MembruID, 12);  // the stored person typed in
    QCOMPARE(m.CNP, kCopil);
    QCOMPARE(m.Prenume, QStringLiteral("ANDREI"));
    QCOMPARE(m.DataNast, QDate(2012, 3, 1));
    QCOMPARE(m.DataNastText, QStringLiteral("1 Martie 2012"));
    QVERIFY(!m.DataElib.isValid());  // the person's own: none, rather than today's
    QVERIFY(!m.DataStare.isValid());
    QVERIFY(m.Adeverinte.isEmpty());
    QCOMPARE(m.AnScolar, uint8_t(2));
}

void TestFrmAddMembru::oSinguraLinie_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Nume: CR LF pasted") << 0 << "Popescu\r\nIon" << "Popescu Ion";
    QTest::newRow("Seria: two lines pasted, its own filter") << 2 << "x\nz" << "X Z";
}

// A line break pasted into a box of the editor is one blank in what OK takes.
void TestFrmAddMembru::oSinguraLinie() {
    QFETCH(int, box);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    completeaza(w.get(), kCopil, QStringLiteral("ANDREI"), 1, 1);
    golesteCaseta(w->txtMembru[size_t(box)]);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(w->txtMembru[size_t(box)], Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.esteOk);
    const MembruRecord& m = Definitii.MatriceMembrii.at(0);
    QCOMPARE(box == 0 ? m.Nume : m.SerieBI, stored);
}

void TestFrmAddMembru::modificareFaraSchimbari() {
    // A child read from a stored request, or typed earlier in this one: a kindergarten not yet
    // saved, no dates of issue or state, an income with four decimals, lived abroad, and
    // certificates, one with no dates and one whose kind is not in the list.
    MembruRecord m;
    m.MembruID = 12;
    m.Nume = QStringLiteral("POPESCU");
    m.Prenume = QStringLiteral("ANDREI");
    m.CNP = kCopil;
    m.RudenieID = 3;
    m.Rudenie = QStringLiteral("COPIL NATURAL");
    m.TipAct = 1;
    m.NrBI = QStringLiteral("111");
    m.CetatenieID = 1;
    m.ResedintaID = 1;
    m.Studii = 1;
    m.OcupatieID = 11;
    m.Ocupatie = QStringLiteral("PRESCOLAR");
    m.DrAsSociala = 2;
    m.Stare = 2;
    m.MotivStare = QStringLiteral("venit");
    m.DataNast = QDate(2012, 3, 1);
    m.DataNastText = QStringLiteral("1 Martie 2012");
    m.LocuitAfara = true;
    m.Perioada11 = QStringLiteral("2014");
    m.TaraAfara11 = QStringLiteral("Italia");
    m.GradinitaID = 0;
    m.Gradinita = QStringLiteral("Gradinita Noua");
    m.AnScolar = 1;
    m.VMG = 1;
    m.Venit = Currency::fromRaw(4005055);
    m.Adeverinte = {{0, 1, QStringLiteral("A1"), QDate(2016, 7, 30), QDate(2016, 8, 1), QDate(2017, 7, 30)},
                    {0, 2, QStringLiteral(" A2 "), QDate(), QDate(), QDate()},
                    {0, 99, QStringLiteral("A3"), QDate(2016, 1, 2), QDate(2016, 1, 3), QDate()}};

    Cerere c;
    c.membru(10, kIon);
    c.membru(m);
    c.membru(11, cnp("285020222002"));
    auto w = c.deschide(2, 1);
    QVERIFY(w);
    QCOMPARE(w->cboCNP->currentText(), kCopil);
    QCOMPARE(w->cboMembru[10]->currentText(), QStringLiteral("Gradinita Noua"));
    QVERIFY(w->dtpData[0]->isEmpty() && w->dtpData[1]->isEmpty());
    QVERIFY(w->picElev->isVisible() && !w->picLocuieste->isHidden() && w->picDrepturi->isVisible());
    QCOMPARE(w->Grid->rowCount(), 3);
    QCOMPARE(w->lblVarsta->text(), QStringLiteral("Varsta:"));
    // The adults' education list is not a child's.
    alege(w->cboMembru[5], 3);
    // An identity card number too long for its box, pasted over it, is refused whole.
    focalizeaza(w->txtMembru[3]);
    QTest::keyClick(w->txtMembru[3], Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567890"));
    QTest::keyClick(w->txtMembru[3], Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->txtMembru[3]->text(), QStringLiteral("111"));

    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.esteOk);
    QCOMPARE(c.elemMat, uint8_t(1));
    QCOMPARE(Definitii.MatriceMembrii.size(), 3);
    MembruRecord asteptat = m;
    asteptat.Rudenie = QStringLiteral("copil natural");   // as the window lists it
    asteptat.Ocupatie = QStringLiteral("prescolar");
    asteptat.AnScolar = 2;                                 // the active school year
    const MembruRecord& stocat = Definitii.MatriceMembrii.at(1);
    QCOMPARE(stocat.Adeverinte, asteptat.Adeverinte);
    QCOMPARE(stocat.Venit, asteptat.Venit);
    QVERIFY(!stocat.DataElib.isValid() && !stocat.DataStare.isValid());
    QCOMPARE(stocat.Gradinita, asteptat.Gradinita);
    QCOMPARE(stocat.Studii, uint8_t(1));
    QVERIFY(stocat == asteptat);
    QCOMPARE(Definitii.MatriceMembrii.at(0).Nume, QStringLiteral("M10"));
    QCOMPARE(Definitii.MatriceMembrii.at(2).Nume, QStringLiteral("M11"));
}

void TestFrmAddMembru::dinEditorulDeCerere() {
    const auto editor = members::InstallEditor();
    struct Caller : ICerereCaller {} caller;
    caller.Adaug = 1;
    caller.RecFam = BazaDate->openTable(QStringLiteral("Familii"), QStringLiteral("FamilieID = ?"), {0});
    frmAddCerere cerere(&caller);
    cerere.show();
    cerere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&cerere));
    QVERIFY(cerere.cmdAdd->isEnabled() && !cerere.cmdEdit->isEnabled());

    // What the clerk does in the member editor each time it opens.
    std::function<void(frmAddMembru*)> clerk;
    ui::testing::onModal(QStringLiteral("frmAddMembru"), [&](QDialog* d) {
        auto* w = qobject_cast<frmAddMembru*>(d);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return 0;
        clerk(w);
        return w->result();
    });
    auto randuri = [&] {
        QStringList out;
        for (int i = 0; i < cerere.lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = cerere.lvw->topLevelItem(i);
            out << it->text(0) + " " + it->text(2) + " " + it->text(5);
        }
        return out;
    };
    auto totaluri = [&] { return cerere.txtCerere[15]->text() + " " + cerere.txtCerere[16]->text() + " " +
                                 cerere.txtCerere[14]->text(); };

    clerk = [](frmAddMembru* w) {
        completeaza(w, kIon, QStringLiteral("ION"), 1, QString());
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    };
    QTest::mouseClick(cerere.cmdAdd, Qt::LeftButton);
    QCOMPARE(randuri(), QStringList{"10 ION TITULARUL"});
    QCOMPARE(totaluri(), QStringLiteral("1 0 0"));
    QVERIFY(cerere.cmdEdit->isEnabled() && cerere.cmdDelete->isEnabled());

    // A child whose kindergarten is typed: asked for, 50 lei.
    clerk = [](frmAddMembru* w) {
        completeaza(w, kNou, QStringLiteral("DAN"), 3, QStringLiteral("Gradinita Noua"));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);  // past the age notice
    };
    QTest::mouseClick(cerere.cmdAdd, Qt::LeftButton);
    QCOMPARE(randuri(), QStringList({"10 ION TITULARUL", "0 DAN COPIL NATURAL"}));
    QCOMPARE(cerere.lvw->currentItem(), cerere.lvw->topLevelItem(1));
    QCOMPARE(cerere.focusWidget(), cerere.lvw);
    QCOMPARE(totaluri(), QStringLiteral("2 1 50"));

    // Renunt changes nothing.
    clerk = [](frmAddMembru* w) { QTest::mouseClick(w->cmdCancel, Qt::LeftButton); };
    QTest::mouseClick(cerere.cmdAdd, Qt::LeftButton);
    QCOMPARE(randuri().size(), 2);
    QCOMPARE(Definitii.MatriceMembrii.size(), 2);

    // Changed without a change, by Enter in the list: still a child with its kindergarten.
    clerk = [](frmAddMembru* w) {
        QCOMPARE(w->cboMembru[10]->currentText(), QStringLiteral("Gradinita Noua"));
        // Leaving the CNP box for OK shows the age, and its notice comes once in this opening too.
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{kNotaMica});
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    };
    QTest::keyClick(cerere.lvw, Qt::Key_Return);
    QCOMPARE(ui::testing::modalShown().size(), 4);
    QCOMPARE(randuri(), QStringList({"10 ION TITULARUL", "0 DAN COPIL NATURAL"}));
    QCOMPARE(totaluri(), QStringLiteral("2 1 50"));

    // By a double click: the kindergarten emptied, the child no longer asked for.
    clerk = [](frmAddMembru* w) {
        w->cboMembru[10]->setEditText(QString());
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    };
    const QRect r = cerere.lvw->visualItemRect(cerere.lvw->topLevelItem(1));
    // A double click as the mouse makes it: press and release, then the double click and release.
    QTest::mouseClick(cerere.lvw->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(cerere.lvw->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(cerere.lvw->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(ui::testing::modalShown().size(), 5);
    QCOMPARE(totaluri(), QStringLiteral("2 0 0"));
    QCOMPARE(Definitii.MatriceMembrii.at(1).Stare, uint8_t(4));
}

void TestFrmAddMembru::eroareLaDeschidere() {
    const auto editor = members::InstallEditor();
    struct Caller : ICerereCaller {} caller;
    caller.Adaug = 1;
    caller.RecFam = BazaDate->openTable(QStringLiteral("Familii"), QStringLiteral("FamilieID = ?"), {0});
    frmAddCerere cerere(&caller);
    const auto hook = db::testing::onStatement([](const QString& s) {
        if (s.contains(QStringLiteral("FROM Scoli"))) throw db::DbError(3146, QStringLiteral("ODBC--call failed."));
    });
    QTest::mouseClick(cerere.cmdAdd, Qt::LeftButton);
    // Shown, and nothing opened or added.
    QCOMPARE(shownTexts(), QStringList{"3146 ODBC--call failed. DAO"});
    QVERIFY(ui::testing::modalShown().isEmpty());
    QCOMPARE(cerere.lvw->topLevelItemCount(), 0);
    QVERIFY(Definitii.MatriceMembrii.isEmpty());
    QVERIFY(!cerere.cmdEdit->isEnabled());
}

void TestFrmAddMembru::eroareLaParasireaCaseteiCnp() {
    Cerere c;
    auto w = c.deschide(1);
    QVERIFY(w);
    w->txtMembru[0]->setText(QStringLiteral("TASTAT"));
    {
        const auto hook = db::testing::onStatement([](const QString& s) {
            if (s.contains(QStringLiteral("FROM Membrii m"))) throw db::DbError(3146, QStringLiteral("ODBC--call failed."));
        });
        introduceCnp(w.get(), kIon);
        // The window stays as it was: no birth date, nothing brought in.
        QCOMPARE(shownTexts(), QStringList{"3146 ODBC--call failed. DAO"});
        QCOMPARE(w->lblDataNast->text(), QString());
        QCOMPARE(w->txtMembru[0]->text(), QStringLiteral("TASTAT"));
        QVERIFY(w->isVisible());
    }
    ui::testing::clearShown();
    introduceCnp(w.get(), kIon);
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(w->txtMembru[0]->text(), QStringLiteral("POPESCU"));
    QCOMPARE(w->lblDataNast->text(), QStringLiteral("1 Ianuarie 1980"));
}

ZV_TEST_MAIN(TestFrmAddMembru)
#include "tst_frmAddMembru.moc"
