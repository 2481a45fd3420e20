// The save of a whole request, driven through the request editor's widgets: a new dossier read
// back row by row, a new request of the family, a correction read back by the loader, the
// state and the amount decided together, the kindergarten key of a typed name, certificates
// written anew, the request a correction closes, a failure at every write of the save leaving
// the database and the editor as they were, and a person another workstation corrected
// meanwhile never written over, nor another family's person under the same CNP; two members
// under one CNP refused by name.
#include "fixtures/CnpTest.h"
#include "fixtures/EditorCerere.h"
#include "fixtures/Familie.h"
#include "fixtures/Randuri.h"
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "TestEnv.h"

#include "db/Seams.h"
#include "mainwindow/CerereStergere.h"
#include "members/MembruInstall.h"
#include "members/frmAddMembrii2.h"
#include "members/frmAddMembru.h"
#include "members/frmMembrii.h"
#include "platform/SaveLock.h"
#include "request/CerereEditata.h"
#include "request/CerereLinks.h"
#include "request/DateOptional.h"
#include "request/IncarcaCerere.h"
#include "request/frmAddActe.h"
#include "request/frmAddCerere.h"
#include "request/frmAddVenituri.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using ui::testing::shownTexts;

namespace {

void sql(const char* script) { BazaDate->execScript(QString::fromUtf8(script)); }

// Its text taken away: the picker holds no date once the clerk leaves it.
void golesteData(DateOptional* d) { golesteCaseta(d); }

// A member as the member editor leaves it in the request, with its row in the list.
void adaugaMembru(frmAddCerere& w, const MembruRecord& m) {
    Definitii.MatriceMembrii.append(m);
    w.ElemMat = uint8_t(Definitii.MatriceMembrii.size() - 1);
    w.ShowMembruInList(1);
    w.Calcule();
}

AdeverintaRecord adeverinta(uint8_t tip, const QString& nr, QDate data, QDate depusa, QDate expira = {}) {
    AdeverintaRecord a;
    a.TipAdeverinta = tip;
    a.NrAdev = nr;
    a.DataAdeverinta = data;
    a.DataDepunerii = depusa;
    a.DataExpAdev = expira;
    return a;
}

MembruRecord persoana(const QString& prenume, const QString& cnp, uint8_t rudenie, uint8_t stare) {
    MembruRecord m;
    m.Nume = QStringLiteral("IONESCU");
    m.Prenume = prenume;
    m.CNP = cnp;
    m.RudenieID = rudenie;
    m.Stare = stare;
    m.CetatenieID = 1;
    m.TipAct = 1;
    return m;
}

// Every row of every table, for "the database is exactly as it was".
QString continut() {
    QStringList out;
    db::Recordset t = BazaDate->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (; !t.eof(); t.MoveNext()) {
        const QString name = t.text(QStringLiteral("name"));
        out << name << randuri(QStringLiteral("SELECT rowid AS r, * FROM \"%1\" ORDER BY rowid").arg(name));
    }
    return out.join('\n');
}

qint64 numar(const QString& query) { return BazaDate->scalar(query).toLongLong(); }

// A stored request as the loader reads it back into a request being edited.
CerereEditata recitita(int32_t cerereID) {
    CerereEditata c;
    db::Recordset rec = BazaDate->query(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereID});
    c.CantitatiBunuri = IncarcaCantitatiBunuri(*BazaDate, cerereID);
    IncarcaDinRandCerere(rec, c);
    const auto locuinte = IncarcaLocuinte(*BazaDate, cerereID);
    for (int i = 0; i < NrCoduriLocuinta; ++i) c.LocuinteCerere[size_t(i)].Bifat = locuinte[size_t(i)];
    c.VenituriCerere = IncarcaVenituri(*BazaDate, cerereID);
    c.MatriceMembrii = IncarcaMembriiCerere(*BazaDate, cerereID).Membri;
    return c;
}

// What every widget of the editor shows, for "the editor still holds what the clerk typed".
QStringList ecran(const frmAddCerere& w) {
    QStringList out;
    for (const QLineEdit* t : w.txtCerere) out << t->objectName() + '=' + t->text();
    for (const QComboBox* c : w.cboCerere) out << c->objectName() + '=' + c->currentText();
    for (const DateOptional* d : w.dtpData) out << d->objectName() + '=' + d->value().toString(Qt::ISODate);
    out << "chkAncheta=" + QString::number(w.chkAncheta->isChecked()) << "lblNrOre=" + w.lblNrOre->text();
    for (int i = 0; i < w.lvw->topLevelItemCount(); ++i) out << "lvw=" + w.lvw->topLevelItem(i)->text(2);
    return out;
}

// What the clerk is told after the refusal of a person another user changed: whose data.
QString persoanaModificata(const QString& cine) {
    return "Datele persoanei " + cine + " au fost modificate de alt utilizator. Deschideti-o cu Modificare membru "
                                        "pentru a vedea datele actuale, apoi dati OK din nou.";
}

// OK refused as a row changed by another user: nothing written over what the database holds
// (`baza`), the editor open with the request (`cerere`) and the boxes (`peEcran`) the clerk left;
// `persoana`: the person the refusal names, "" for none.
void refuzataCaModificata(const CerereCaller& c, const frmAddCerere& w, const QString& baza,
                          const CerereEditata& cerere, const QStringList& peEcran, const QString& persoana = {}) {
    QStringList spuse{db::engineError(db::ErrDataChanged).text()};
    if (!persoana.isEmpty()) spuse << persoanaModificata(persoana);
    QCOMPARE(shownTexts(), spuse);
    QVERIFY(!c.ESTE_OK);
    QVERIFY(w.isVisible());
    QCOMPARE(continut(), baza);
    QCOMPARE(Definitii, cerere);
    QCOMPARE(ecran(w), peEcran);
}

// OK pressed on the editor in front of the clerk, nothing said before it.
void apasaOK(frmAddCerere& w) {
    w.activateWindow();
    ui::testing::clearShown();
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
}

const QString kSalvati = QStringLiteral("Salvati?");
const QString kRespinsa = QStringLiteral("Cererea nu se incadreaza pentru ca Venitul mediu este mai mare de 530 lei");

// Amounts typed in the incomes dialog, by its row, then its OK.
void sumeInVenituri(frmAddCerere& w, const QList<std::pair<int, QString>>& sume) {
    ui::testing::onModal(QStringLiteral("frmAddVenituri"), [&](QDialog* d) {
        auto* dlg = static_cast<frmAddVenituri*>(d);
        for (const auto& [rand, suma] : sume) dlg->Grid->item(rand, frmAddVenituri::ColSuma)->setText(suma);
        dlg->cmdOK->click();
        return dlg->result();
    });
    QTest::mouseClick(w.cmdVenit, Qt::LeftButton);
    ui::testing::clearModalHandlers();
}

// A new dossier as the clerk fills it in: the boxes typed, the state chosen, two incomes and
// two documents through their dialogs, four members as the member editor leaves them.
void completeazaDosarNou(frmAddCerere& w) {
    tasteaza(w.txtCerere[0], "301");
    tasteaza(w.txtCerere[1], "401");
    tasteazaData(w.dtpData[1], "01102016");
    golesteData(w.dtpData[2]);
    tasteaza(w.txtCerere[20], "2 5");
    tasteaza(w.cboCerere[0]->lineEdit(), "  Livezii ");
    tasteaza(w.txtCerere[2], "5");
    tasteaza(w.txtCerere[19], "B2");
    tasteaza(w.txtCerere[3], "A");
    tasteaza(w.txtCerere[4], "12");
    tasteaza(w.txtCerere[7], "0232000111");
    tasteaza(w.txtCerere[8], "0744000111");
    focalizeaza(w.cboCerere[4]);
    QTest::keyClicks(w.cboCerere[4], "APR");
    tasteaza(w.cboCerere[5]->lineEdit(), "documente lipsa");

    MembruRecord titular = persoana("VASILE", "1850505226781", 1, 4);
    titular.TipAct = 2;
    titular.SerieBI = "MX";
    titular.NrBI = "111222";
    titular.Eliberat = "SPCLEP Iasi";
    titular.DataElib = QDate(2015, 5, 5);
    titular.DataNast = QDate(1985, 5, 5);
    titular.OcupatieID = 1;
    titular.StCivila = 1;
    titular.Studii = 3;
    titular.Lucrator = true;
    titular.Venit = Currency::fromInt(1200);
    titular.Adeverinte = {adeverinta(5, "P-9", QDate(2016, 7, 1), QDate(2016, 9, 2)),
                          adeverinta(1, "AJ-7", QDate(2016, 8, 1), QDate(2016, 9, 1), QDate(2017, 8, 1))};
    MembruRecord partener = persoana("ANA", "2870707226782", 2, 4);
    partener.Eliberat = "spclep iasi";  // the titular's new office, in other letters
    partener.DataNast = QDate(1987, 7, 7);
    partener.Venit = Currency::fromRaw(3005000);
    partener.MotivStare = "documente lipsa";  // the request's new reason as well
    MembruRecord copil1 = persoana("MIHAI", "5120808226783", 3, 2);
    copil1.DataNast = QDate(2012, 8, 8);
    copil1.Gradinita = "gradinita nr. 1";  // typed: a kindergarten the table holds
    copil1.Studii = 1;
    MembruRecord copil2 = persoana("IOANA", "6131010226784", 3, 2);
    copil2.DataNast = QDate(2013, 10, 10);
    copil2.Gradinita = "Gradinita Noua";
    copil2.Adeverinte = {adeverinta(3, "S-1", QDate(2016, 9, 5), QDate(2016, 9, 6))};
    for (const MembruRecord& m : {titular, partener, copil1, copil2}) adaugaMembru(w, m);

    sumeInVenituri(w, {{3, "1200"}, {45, "300,5"}});
    ui::testing::onModal(QStringLiteral("frmAddActe"), [](QDialog* d) {
        auto* dlg = static_cast<frmAddActe*>(d);
        dlg->lstBife->item(0)->setCheckState(Qt::Checked);
        dlg->lstBife->item(2)->setCheckState(Qt::Checked);
        dlg->cmdOK->click();
        return dlg->result();
    });
    QTest::mouseClick(w.cmdActe, Qt::LeftButton);
    ui::testing::clearModalHandlers();
}

// The members of a request without what only the list shows, nor the person as read.
QVector<MembruRecord> faraTexte(QVector<MembruRecord> membri) {
    for (MembruRecord& m : membri) {
        m.Citita.reset();
        m.Rudenie.clear();
        m.Ocupatie.clear();
        m.Gradinita.clear();
        m.DataNastText.clear();
    }
    return membri;
}

using Pregatire = std::function<void(frmAddCerere&)>;

// The partner taken off the member list, as the clerk does it.
void scoatePartenerul(frmAddCerere& w) {
    for (int i = 0; i < Definitii.MatriceMembrii.size(); ++i) {
        if (Definitii.MatriceMembrii[i].RudenieID != 2) continue;
        const int membri = Definitii.MatriceMembrii.size();
        alegeRand(w.lvw, i);
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QVERIFY2(Definitii.MatriceMembrii.size() == membri - 1, qPrintable(shownTexts().join('|')));
        return;
    }
    QFAIL("no partner in the list");
}

// "CerereID TipCerere" of every request.
QStringList tipuri() {
    QStringList out;
    db::Recordset rs = BazaDate->query("SELECT CerereID, TipCerere FROM Cereri ORDER BY CerereID");
    for (; !rs.eof(); rs.MoveNext())
        out << rs.text("CerereID") + " " + (rs.isNull("TipCerere") ? QStringLiteral("NULL") : rs.text("TipCerere"));
    return out;
}

// The lists a save learns names into.
QString liste() {
    QStringList out;
    for (const char* tabel : {"Scoli", "Strazi", "Motive", "Politii"})
        out << randuri(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabel)));
    return out.join('\n');
}

// The other workstation: its own connection to the same file, the program's database while it
// works. Its editor has a request state of its own, so the one edited here is put back after.
void peAltaStatie(std::unique_ptr<db::Database>& alta, const std::function<void()>& lucru) {
    const CerereEditata aici = Definitii;
    std::swap(BazaDate, alta);
    const auto inapoi = qScopeGuard([&] {
        std::swap(BazaDate, alta);
        Definitii = aici;
    });
    lucru();
}

// What the other workstation does meanwhile, on its own connection.
using AltaStatie = std::function<void()>;

// Its "Cerere noua" from the family's current request 2, saved.
void cerereNouaPeAltaStatie() {
    CerereCaller c;
    auto w = deschideEditorul(c, 3);
    QVERIFY(arataActiva(w.get()));
    tasteazaData(w->dtpData[1], "01022017");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.ESTE_OK);
}

// Its "Corectare cerere" of request 2: the change `schimbare` makes in the editor, then OK.
AltaStatie corectarePeAltaStatie(const std::function<void(frmAddCerere&)>& schimbare) {
    return [schimbare] {
        Definitii.Goleste();
        CerereCaller c;
        auto w = deschideEditorul(c, 2);
        QVERIFY(arataActiva(w.get()));
        schimbare(*w);
        if (QTest::currentTestFailed()) return;
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QVERIFY2(c.ESTE_OK, qPrintable(shownTexts().join('|')));
    };
}

AltaStatie sqlPeAltaStatie(const char* script) {
    return [script] { sql(script); };
}

// The member editor, the real window (installed before the request editor opened), on the
// member the request editor opens it for: `adauga` through "Adaugare membru", else through
// "Modificare membru" on list row `rand`.
void inEditorulDeMembri(frmAddCerere& w, bool adauga, int rand, const std::function<void(frmAddMembru*)>& lucru) {
    ui::testing::onModal(QStringLiteral("frmAddMembru"), [&](QDialog* d) {
        auto* m = qobject_cast<frmAddMembru*>(d);
        m->show();
        m->activateWindow();
        if (!QTest::qWaitForWindowActive(m)) return 0;
        lucru(m);
        QTest::mouseClick(m->cmdOK, Qt::LeftButton);
        return m->result();
    });
    const int membri = Definitii.MatriceMembrii.size();
    if (adauga) {
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        QCOMPARE(Definitii.MatriceMembrii.size(), membri + 1);
    } else {
        alegeRand(w.lvw, rand);
        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
    }
    QVERIFY2(w.ESTE_OK, qPrintable(ui::testing::modalShown().join('|') + " / " + shownTexts().join('|')));
    ui::testing::clearModalHandlers();
}

const QString kPersoanaIon = QStringLiteral("SELECT Nume, SerieBI, NrBI FROM Membrii WHERE MembruID = 10");

void tasteazaCnp(frmAddMembru* m, const QString& cod) {
    focalizeaza(m->cboCNP);
    m->cboCNP->lineEdit()->clear();
    QTest::keyClicks(m->cboCNP, cod);
    QTest::keyClick(m->cboCNP, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

void alegeRudenia(frmAddMembru* m, int cod) {
    focalizeaza(m->cboMembru[0]);
    m->cboMembru[0]->setCurrentIndex(m->cboMembru[0]->findData(cod));
}

const QString kCnpNou = cnp("190090922678");

// A new dossier that also lists ION of the POPESCU family, taken in by his CNP: the member
// editor brings in his stored name and identity card.
void dosarNouCuIon(frmAddCerere& w) {
    completeazaDosarNou(w);
    inEditorulDeMembri(w, true, 0, [](frmAddMembru* m) {
        tasteazaCnp(m, "1800101123456");
        QCOMPARE(m->txtMembru[3]->text(), QStringLiteral("123456"));
        alegeRudenia(m, 4);
    });
}

// The same, another workstation renaming ION while the member editor shows what it took in.
void dosarNouCuIonRedenumitIntre(frmAddCerere& w) {
    completeazaDosarNou(w);
    inEditorulDeMembri(w, true, 0, [](frmAddMembru* m) {
        tasteazaCnp(m, "1800101123456");
        db::Database::open(BazaDate->path())->exec("UPDATE Membrii SET Nume = 'POPESCU-RUSU' WHERE MembruID = 10");
        alegeRudenia(m, 4);
    });
    QCOMPARE(Definitii.MatriceMembrii.last().Nume, QStringLiteral("POPESCU"));
}

// A new dossier that also lists a person nobody has stored yet.
void dosarNouCuPersoanaNoua(frmAddCerere& w) {
    completeazaDosarNou(w);
    inEditorulDeMembri(w, true, 0, [](frmAddMembru* m) {
        tasteazaCnp(m, kCnpNou);
        tasteaza(m->txtMembru[0], "NOUL");
        tasteaza(m->txtMembru[1], "VECIN");
        alegeRudenia(m, 4);
    });
}

// ION's identity card number corrected here, in the member editor; `altaStatie`: while it is
// open, another workstation renames him.
void corecteazaBuletinul(frmAddCerere& w, bool altaStatie) {
    QCOMPARE(w.lvw->topLevelItem(0)->text(2), QStringLiteral("ION"));
    inEditorulDeMembri(w, false, 0, [&](frmAddMembru* m) {
        tasteaza(m->txtMembru[3], "777777");
        if (altaStatie)
            db::Database::open(BazaDate->path())->exec("UPDATE Membrii SET Nume = 'POPESCU-RUSU' WHERE MembruID = 10");
        tasteaza(m->txtMembru[2], "MX");
    });
    QCOMPARE(Definitii.MatriceMembrii[0].NrBI, QStringLiteral("777777"));
}
// The persons list on another workstation: ION found by his CNP, opened, OK with no box touched.
void listaPersoanelorNeatinsa(frmAddCerere&) {
    std::unique_ptr<db::Database> alta = db::Database::open(BazaDate->path());
    peAltaStatie(alta, [] {
        frmMembrii lista;
        ui::testing::onModal(QStringLiteral("frmAddMembrii2"), [](QDialog* d) {
            static_cast<frmAddMembrii2*>(d)->cmdOK->click();
            return d->result();
        });
        lista.txt[2]->setText("1800101123456");
        lista.cmdEdit->click();
        ui::testing::clearModalHandlers();
        QVERIFY2(lista.ESTE_OK, qPrintable(shownTexts().join('|')));
    });
}

void corecteazaBuletinulLuiIon(frmAddCerere& w) { corecteazaBuletinul(w, false); }
void corecteazaBuletinulLuiIonRedenumitIntre(frmAddCerere& w) { corecteazaBuletinul(w, true); }

}  // namespace

Q_DECLARE_METATYPE(Pregatire)
Q_DECLARE_METATYPE(AltaStatie)

class TestSalvare : public QObject {
    Q_OBJECT
    MediuCuFamilia mediu;

private slots:
    void init() { mediu.init(); }
    void cleanup() { mediu.cleanup(); }

    void dosarNouCititInapoi();
    void cerereNouaAFamiliei();
    void corectareScrieCeCiteste();
    void stareSiCuantumDecisePrimele();
    void gradinitaDupaNume_data();
    void gradinitaDupaNume();
    void gradinitaStearsaIntre_data();
    void gradinitaStearsaIntre();
    void adeverinteScriseDinNou_data();
    void adeverinteScriseDinNou();
    void corectareaInchideCerereaDinainte_data();
    void corectareaInchideCerereaDinainte();
    void esecLaFiecareScriere_data();
    void esecLaFiecareScriere();
    void tipulFamiliei_data();
    void tipulFamiliei();
    void altaStatieSalveazaIntre_data();
    void altaStatieSalveazaIntre();
    void altaStatieStergeCerereaCurenta_data();
    void altaStatieStergeCerereaCurenta();
    void nepotrivireListaMembri();
    void altaStatieCorecteazaPersoana_data();
    void altaStatieCorecteazaPersoana();
    void valoriNeatinse_data();
    void valoriNeatinse();
    void doiMembriUnCnp_data();
    void doiMembriUnCnp();
    void cerereNecititaRefuzata_data();
    void cerereNecititaRefuzata();
};

void TestSalvare::dosarNouCititInapoi() {
    ReteaSetat = 1;
    CerereCaller c;
    auto w = deschideEditorul(c, 1);
    QVERIFY(arataActiva(w.get()));
    completeazaDosarNou(*w);
    QCOMPARE(w->txtCerere[12]->text(), QStringLiteral("1500.5"));
    QCOMPARE(w->txtCerere[14]->text(), QStringLiteral("100"));
    QVector<MembruRecord> tastati = Definitii.MatriceMembrii;
    ui::testing::clearShown();
    ui::testing::queueAnswer(ui::Yes);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);

    QCOMPARE(shownTexts(), QStringList{kSalvati});
    QCOMPARE(ui::testing::shown().first().buttons, int(ui::YesNo));
    QVERIFY(!w->isVisible());
    QVERIFY(c.ESTE_OK);
    QCOMPARE(Definitii, CerereEditata());
    QVERIFY(SaveLock(mediu.env->path("snet.txt")).held());
    // The caller's sets stand on the new rows.
    QCOMPARE(c.RecCereri.integer("CerereID"), 3);
    QCOMPARE(c.RecCereri.integer("MembruID1"), 14);
    QCOMPARE(c.RecFam.integer("FamilieID"), 2);

    QCOMPARE(randul("SELECT * FROM Familii WHERE FamilieID = 2"),
             QStringLiteral("FamilieID=2; NrDosar=301; Judet=IASI; Localitate=Zarvel; Strada=Livezii; Nr=5; Bloc=B2; "
                            "Sc=A; Ap=12; Telefon=0232000111; Mobil=0744000111; Stare=2; JudetR=; LocalitateR=; "
                            "StradaR=; NrR=; BlocR=; ScR=; ApR="));
    QCOMPARE(randul("SELECT * FROM Cereri WHERE CerereID = 3"),
             QStringLiteral("CerereID=3; FamilieID=2; NrCerere=401; DataCerere=2016-09-15; MembruID1=14; "
                            "MembruID2=15; Stare=2; MotivStare=documente lipsa; DataStare=2016-10-01; "
                            "VenitTotal=1500.5; VenitPeMembru=375.125; NrMembrii=4; Salar=0; Cuantum=100; "
                            "VenitMinim=0; Plata=0; NrOreTeoretic=0; NrOreLucrate=0; DePlata=0; NrLucratori=2; "
                            "ReprLegal=3; ModPlata=3; NumeTitularCont=; Cont=; Banca=; GospodLoc=0; NrCamere=0; "
                            "TipDobandire=0; RegimJuridLoc=0; TipIncalzire=0; TipLocuinta=0; Polita=False; "
                            "SocietatePolita=; NrPolita=; DataStartPolita=NULL; DataStopPolita=NULL; "
                            "AcoperaRiscuri=False; Bife=; ActeBife=1010000000000000000000000000; NrDisp=25; "
                            "DataDisp=NULL; DataStart=2016-10-01; DataStop=NULL; Incalzire=0; Ancheta=False; "
                            "FinAncheta=False; LuniRetro=0; AnScolar=2; TipCerere=1; Gospodarire=NULL"));
    QCOMPARE(randuri("SELECT MembruID, RudenieID, GradinitaID, Venit, AnScolar, Stare, MotivStare, DataStare, "
                     "Lucrator FROM CereriMembrii WHERE CerereID = 3 ORDER BY rowid"),
             (QStringList{"MembruID=14; RudenieID=1; GradinitaID=0; Venit=1200; AnScolar=2; Stare=4; MotivStare=; "
                          "DataStare=NULL; Lucrator=True",
                          "MembruID=15; RudenieID=2; GradinitaID=0; Venit=300.5; AnScolar=2; Stare=4; "
                          "MotivStare=documente lipsa; DataStare=NULL; Lucrator=False",
                          "MembruID=16; RudenieID=3; GradinitaID=1; Venit=0; AnScolar=2; Stare=2; MotivStare=; "
                          "DataStare=NULL; Lucrator=False",
                          "MembruID=17; RudenieID=3; GradinitaID=3; Venit=0; AnScolar=2; Stare=2; MotivStare=; "
                          "DataStare=NULL; Lucrator=False"}));
    QCOMPARE(randuri("SELECT * FROM Venituri WHERE CerereID = 3 ORDER BY rowid"),
             (QStringList{"CerereID=3; CodVenit=4; Valoare=1200", "CerereID=3; CodVenit=46; Valoare=300.5"}));
    QCOMPARE(randuri("SELECT * FROM Adeverinte WHERE CerereID = 3 ORDER BY rowid"),
             (QStringList{"AdevID=0; CerereID=3; MembruID=14; TipAdeverinta=5; NrAdev=P-9; DataAdeverinta=2016-07-01; "
                          "DataExpAdev=NULL; DataDepunerii=2016-09-02",
                          "AdevID=0; CerereID=3; MembruID=14; TipAdeverinta=1; NrAdev=AJ-7; "
                          "DataAdeverinta=2016-08-01; DataExpAdev=2017-08-01; DataDepunerii=2016-09-01",
                          "AdevID=0; CerereID=3; MembruID=17; TipAdeverinta=3; NrAdev=S-1; "
                          "DataAdeverinta=2016-09-05; DataExpAdev=NULL; DataDepunerii=2016-09-06"}));
    QCOMPARE(numar("SELECT COUNT(*) FROM Locuinte WHERE CerereID = 3") + numar("SELECT COUNT(*) FROM BifeText "
                                                                            "WHERE CerereID = 3"),
             0);
    // The names learnt, each once, in the letters first typed.
    QCOMPARE(randul("SELECT * FROM Strazi WHERE StradaID > 2"),
             QStringLiteral("StradaID=3; Denumire=Livezii; LocalitateID=1; OfPostal=NULL; CodPostal=NULL"));
    QCOMPARE(randul("SELECT * FROM Politii WHERE PolitiaID > 1"),
             QStringLiteral("PolitiaID=2; Denumire=SPCLEP Iasi; LocalitateID=1"));
    QCOMPARE(randul("SELECT * FROM Scoli WHERE ScoalaID > 2"),
             QStringLiteral("ScoalaID=3; Denumire=Gradinita Noua; Adresa=NULL; LocalitateID=1"));
    QCOMPARE(randul("SELECT * FROM Motive WHERE MotivID > 2"), QStringLiteral("MotivID=3; Denumire=documente lipsa"));

    // The persons and the rest of their request data, as the loader reads them back.
    const int32_t chei[] = {14, 15, 16, 17};
    const uint8_t gradinite[] = {0, 0, 1, 3};
    for (int i = 0; i < tastati.size(); ++i) {
        tastati[i].MembruID = chei[i];
        tastati[i].GradinitaID = gradinite[i];
        tastati[i].AnScolar = 2;
    }
    QCOMPARE(faraTexte(recitita(3).MatriceMembrii), faraTexte(tastati));
    QCOMPARE(numar("SELECT COUNT(*) FROM Membrii WHERE DataElib = '1899-12-30' OR DataNast = '1899-12-30'"), 0);
}

void TestSalvare::cerereNouaAFamiliei() {
    const QString familieInainte = randul("SELECT * FROM Familii");
    CerereCaller c;
    auto w = deschideEditorul(c, 3);
    QVERIFY(arataActiva(w.get()));
    tasteazaData(w->dtpData[1], "01032017");
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QVERIFY(!w->isVisible());
    QCOMPARE(c.RecCereri.integer("CerereID"), 3);

    // The request before ends the day before the new one starts; the older one keeps its end.
    QCOMPARE(randuri("SELECT CerereID, FamilieID, DataStart, DataStop FROM Cereri ORDER BY CerereID"),
             (QStringList{"CerereID=1; FamilieID=1; DataStart=2015-09-10; DataStop=2016-09-09",
                          "CerereID=2; FamilieID=1; DataStart=2016-09-10; DataStop=2017-02-28",
                          "CerereID=3; FamilieID=1; DataStart=2017-03-01; DataStop=NULL"}));
    // Only the family's state is written.
    QString familie = familieInainte;
    familie.replace("Stare=7", "Stare=2");
    QCOMPARE(randul("SELECT * FROM Familii"), familie);
    // The members, incomes and certificates go with the new request; the persons are the same.
    QCOMPARE(numar("SELECT COUNT(*) FROM Membrii"), 4);
    QCOMPARE(randuri("SELECT MembruID, GradinitaID FROM CereriMembrii WHERE CerereID = 3 ORDER BY rowid"),
             (QStringList{"MembruID=10; GradinitaID=0", "MembruID=11; GradinitaID=0", "MembruID=12; GradinitaID=1",
                          "MembruID=13; GradinitaID=2"}));
    QCOMPARE(numar("SELECT COUNT(*) FROM Adeverinte WHERE CerereID = 3"), 3);
    QCOMPARE(numar("SELECT COUNT(*) FROM Adeverinte WHERE CerereID = 2"), 3);
    QCOMPARE(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 2"), 4);
    QCOMPARE(randuri("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = 3 ORDER BY rowid"),
             (QStringList{"CodVenit=4; Valoare=600", "CodVenit=46; Valoare=400.5"}));
}

void TestSalvare::corectareScrieCeCiteste() {
    const QString cerereInainte = randul("SELECT * FROM Cereri WHERE CerereID = 2");
    const QString familieInainte = randul("SELECT * FROM Familii");
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    const CerereEditata citita = Definitii;
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QCOMPARE(c.RecCereri.integer("CerereID"), 2);

    // Saved as read, save what the editor does not carry (the payment) and the older housing code.
    QCOMPARE(recitita(2), citita);
    QString cerere = cerereInainte;
    cerere.replace("; Plata=100;", "; Plata=0;").replace("GospodLoc=3", "GospodLoc=2");
    // A request stored without a kind of family gets one: it has a partner.
    cerere.replace("TipCerere=NULL", "TipCerere=1");
    QCOMPARE(randul("SELECT * FROM Cereri WHERE CerereID = 2"), cerere);
    // The family as shown, its latest state with it.
    QCOMPARE(randul("SELECT * FROM Familii"), QString(familieInainte).replace("Stare=7", "Stare=2"));
    // Empty dates stay empty, never the zero date.
    QCOMPARE(randuri("SELECT DataElib FROM Membrii WHERE MembruID IN (11, 12, 13) ORDER BY MembruID"),
             (QStringList{"DataElib=NULL", "DataElib=NULL", "DataElib=NULL"}));
    QCOMPARE(randul("SELECT DataNast FROM Membrii WHERE MembruID = 13"), QStringLiteral("DataNast=NULL"));
    QCOMPARE(numar("SELECT COUNT(*) FROM Adeverinte WHERE DataExpAdev IS NULL"), 2);
    QCOMPARE(randul("SELECT DataStop FROM Cereri WHERE CerereID = 1"), QStringLiteral("DataStop=2016-09-09"));

    // The set handed back compares as stored again: the save's reading of a Null as an empty
    // text was for its own check only.
    c.RecCereri.Edit();
    c.RecCereri.setValue("Banca", "");
    c.RecCereri.Update();
    db::Database::open(BazaDate->path())->exec("UPDATE Cereri SET Banca = NULL WHERE CerereID = 2");
    c.RecCereri.Edit();
    c.RecCereri.setValue("NrCerere", 21);
    QVERIFY_THROWS_EXCEPTION(db::DbError, c.RecCereri.Update());
}

void TestSalvare::stareSiCuantumDecisePrimele() {
    // 3000 lei for 4 members is 750 a member, over the threshold of 530: nothing on screen has
    // checked it yet.
    sql("UPDATE Cereri SET VenitTotal = 3000 WHERE CerereID = 2;");
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    QCOMPARE(w->cboCerere[4]->currentText(), QStringLiteral("APROBATA"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList{kRespinsa});
    QVERIFY(c.ESTE_OK);
    QCOMPARE(randul("SELECT Stare, Cuantum FROM Cereri WHERE CerereID = 2"), QStringLiteral("Stare=5; Cuantum=0"));
    QCOMPARE(randul("SELECT Stare FROM Familii"), QStringLiteral("Stare=5"));
}

void TestSalvare::gradinitaDupaNume_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("kindergartens");
    QTest::addColumn<int>("key");
    QTest::newRow("a name the table holds, in other letters")
        << "" << "GRADINITA NR. 2" << "" << QStringList{"1 Gradinita Nr. 1", "2 Gradinita Nr. 2"} << 2;
    QTest::newRow("a new name") << "" << "Gradinita Veche" << ""
                                << QStringList{"1 Gradinita Nr. 1", "2 Gradinita Nr. 2", "3 Gradinita Veche"} << 3;
    // The member's key is a byte: a kindergarten past 255 cannot be stored, and nothing is.
    QTest::newRow("a key past a byte") << "INSERT INTO Scoli (ScoalaID, Denumire) VALUES (300, 'Gradinita Mare')"
                                       << "gradinita mare" << "6 Overflow DAO (GradinitaID)"
                                       << QStringList{"1 Gradinita Nr. 1", "2 Gradinita Nr. 2", "300 Gradinita Mare"}
                                       << 2;
}

void TestSalvare::gradinitaDupaNume() {
    QFETCH(QString, setup);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, kindergartens);
    QFETCH(int, key);
    if (!setup.isEmpty()) BazaDate->exec(setup);
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    // ELENA's kindergarten typed rather than chosen, as the member editor leaves it.
    MembruRecord& elena = Definitii.MatriceMembrii[3];
    QCOMPARE(elena.Prenume, QStringLiteral("ELENA"));
    elena.GradinitaID = 0;
    elena.Gradinita = typed;
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(c.ESTE_OK, message.isEmpty());
    QCOMPARE(w->isVisible(), !message.isEmpty());
    QStringList scoli;
    db::Recordset rs = BazaDate->query("SELECT ScoalaID, Denumire, LocalitateID FROM Scoli ORDER BY ScoalaID");
    for (; !rs.eof(); rs.MoveNext()) scoli << rs.text("ScoalaID") + " " + rs.text("Denumire");
    QCOMPARE(scoli, kindergartens);
    QCOMPARE(numar("SELECT GradinitaID FROM CereriMembrii WHERE CerereID = 2 AND MembruID = 13"), key);
}

void TestSalvare::gradinitaStearsaIntre_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("correction") << 2;
    QTest::newRow("new request") << 3;
}

// A kindergarten no stored request uses yet, chosen for ELENA in the member editor, deleted on
// another workstation before OK here (which its window allows): the child is saved in a
// kindergarten of that name, added again, never under a key no row holds, which the next
// kindergarten added would take.
void TestSalvare::gradinitaStearsaIntre() {
    QFETCH(int, mode);
    sql("INSERT INTO Scoli (ScoalaID, Denumire, LocalitateID) VALUES (3, 'Gradinita Noua', 1)");
    const auto editorMembri = members::InstallEditor();
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    if (mode == 3) tasteazaData(w->dtpData[1], "01032017");
    int elena = 0;
    while (Definitii.MatriceMembrii[elena].Prenume != "ELENA") ++elena;
    inEditorulDeMembri(*w, false, elena, [](frmAddMembru* m) {
        focalizeaza(m->cboMembru[10]);
        m->cboMembru[10]->setCurrentIndex(m->cboMembru[10]->findData(3));
    });
    QCOMPARE(Definitii.MatriceMembrii[elena].GradinitaID, uint8_t(3));
    db::Database::open(BazaDate->path())->exec("DELETE FROM Scoli WHERE ScoalaID = 3");

    apasaOK(*w);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QCOMPARE(randul("SELECT S.Denumire FROM CereriMembrii CM JOIN Scoli S ON S.ScoalaID = CM.GradinitaID"
                    " WHERE CM.CerereID = ? AND CM.MembruID = 13",
                    {c.RecCereri.integer("CerereID")}),
             QStringLiteral("Denumire=Gradinita Noua"));
    QCOMPARE(numar("SELECT COUNT(*) FROM CereriMembrii WHERE GradinitaID > 0"
                   " AND GradinitaID NOT IN (SELECT ScoalaID FROM Scoli)"),
             0);
}

void TestSalvare::adeverinteScriseDinNou_data() {
    QTest::addColumn<Pregatire>("edit");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("unchanged") << Pregatire([](frmAddCerere&) {})
                               << QStringList{"10 A2", "10 A1", "12 S1"};
    QTest::newRow("member taken off the list") << Pregatire([](frmAddCerere& w) {
        alegeRand(w.lvw, 2);
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(w.lvw->topLevelItemCount(), 3);
    }) << QStringList{"10 A2", "10 A1"};
    QTest::newRow("list emptied") << Pregatire([](frmAddCerere&) { Definitii.MatriceMembrii[0].Adeverinte.clear(); })
                                  << QStringList{"12 S1"};
    QTest::newRow("list shortened") << Pregatire([](frmAddCerere&) {
        Definitii.MatriceMembrii[0].Adeverinte.removeFirst();
    }) << QStringList{"10 A1", "12 S1"};
}

void TestSalvare::adeverinteScriseDinNou() {
    QFETCH(Pregatire, edit);
    QFETCH(QStringList, left);
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    QCOMPARE(Definitii.MatriceMembrii[2].Prenume, QStringLiteral("ANDREI"));
    edit(*w);
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QStringList adeverinte;
    db::Recordset rs = BazaDate->query("SELECT MembruID, NrAdev FROM Adeverinte WHERE CerereID = 2 ORDER BY rowid");
    for (; !rs.eof(); rs.MoveNext()) adeverinte << rs.text("MembruID") + " " + rs.text("NrAdev");
    QCOMPARE(adeverinte, left);
}

void TestSalvare::corectareaInchideCerereaDinainte_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("cerere");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("ends");  // DataStop of the requests 0 to 2 after the save
    QTest::newRow("the current request: the one before ends the day before")
        << "" << 2 << "01102016" << QStringList{"1 2016-09-30", "2 NULL"};
    // Closing a request from an older one could end it before its own start.
    QTest::newRow("a closed request: no other request changes")
        << "UPDATE Cereri SET DataStare = DataStart WHERE CerereID = 1;"
           "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare) VALUES (1, 10, 1, 4);"
        << 1 << "01102015" << QStringList{"1 2016-09-09", "2 NULL"};
    QTest::newRow("a closed request between two: the older one keeps its end")
        << "UPDATE Cereri SET DataStare = DataStart WHERE CerereID = 1;"
           "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Stare) VALUES (1, 10, 1, 4);"
           "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart, DataStop) VALUES (4, 1, 3, '2014-09-10', "
           "'2015-09-09')"
        << 1 << "01102015" << QStringList{"1 2016-09-09", "2 NULL", "4 2015-09-09"};
    QTest::newRow("three requests: only the latest before the corrected one")
        << "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart, DataStop) VALUES (4, 1, 3, '2014-09-10', "
           "'2015-09-09')"
        << 2 << "01102016" << QStringList{"1 2016-09-30", "2 NULL", "4 2015-09-09"};
    // Converted data: the request before as dd.mm.yyyy, which as text sorts before the oldest.
    QTest::newRow("three requests, the latest before stored as dd.mm.yyyy")
        << "UPDATE Cereri SET DataStart = '10.09.2015' WHERE CerereID = 1;"
           "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart, DataStop) VALUES (4, 1, 3, '2014-09-10', "
           "'2015-09-09')"
        << 2 << "01102016" << QStringList{"1 2016-09-30", "2 NULL", "4 2015-09-09"};
    QTest::newRow("the family's only request: nothing to close")
        << "DELETE FROM Cereri WHERE CerereID = 1" << 2 << "01102016" << QStringList{"2 NULL"};
}

void TestSalvare::corectareaInchideCerereaDinainte() {
    QFETCH(QString, setup);
    QFETCH(int, cerere);
    QFETCH(QString, start);
    QFETCH(QStringList, ends);
    if (!setup.isEmpty()) BazaDate->execScript(setup);
    CerereCaller c;
    auto w = deschideEditorul(c, 2, cerere);
    QVERIFY(arataActiva(w.get()));
    tasteazaData(w->dtpData[1], start);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QStringList stop;
    db::Recordset rs = BazaDate->query("SELECT CerereID, DataStop FROM Cereri ORDER BY CerereID");
    for (; !rs.eof(); rs.MoveNext())
        stop << rs.text("CerereID") + " " + (rs.isNull("DataStop") ? QStringLiteral("NULL") : rs.text("DataStop"));
    QCOMPARE(stop, ends);
}

void TestSalvare::esecLaFiecareScriere_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("new dossier") << 1;
    QTest::newRow("correction") << 2;
    QTest::newRow("new request of the family") << 3;
}

// A failure injected at every write of the save in turn, the commit included: each time the
// database is exactly as before, the error is shown, and the editor stays open with all the
// clerk entered and the caller's sets as they were; pressing OK again then saves.
void TestSalvare::esecLaFiecareScriere() {
    QFETCH(int, mode);
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    if (mode == 1) {
        completeazaDosarNou(*w);
    } else {
        if (mode == 3) tasteazaData(w->dtpData[1], "01032017");
        // Names to learn, a member taken off, a new person: every kind of write.
        tasteaza(w->cboCerere[5]->lineEdit(), "motiv nou");
        Definitii.MatriceMembrii[3].GradinitaID = 0;
        Definitii.MatriceMembrii[3].Gradinita = "Gradinita Veche";
        Definitii.MatriceMembrii[3].CNP = "6130404999999";
        Definitii.MatriceMembrii[1].Eliberat = "SPCLEP Nou";
        alegeRand(w->lvw, 2);
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    }
    const QString inainte = continut();
    const CerereEditata cerere = Definitii;
    const QStringList peEcran = ecran(*w);
    const QString cereriCaller = c.RecCereri.text("CerereID") + "/" + QString::number(c.RecCereri.RecordCount());
    const QString familieCaller = QString::number(c.RecFam.RecordCount());
    auto esteCaInainte = [&](const QString& cand) {
        QCOMPARE(continut(), inainte);
        QCOMPARE(Definitii, cerere);
        QCOMPARE(ecran(*w), peEcran);
        QVERIFY2(w->isVisible(), qPrintable(cand));
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(c.RecCereri.text("CerereID") + "/" + QString::number(c.RecCereri.RecordCount()), cereriCaller);
        QCOMPARE(QString::number(c.RecFam.RecordCount()), familieCaller);
    };
    auto scriere = [](const QString& s) {
        const QString v = s.trimmed().section(' ', 0, 0).toUpper();
        return v == "INSERT" || v == "UPDATE" || v == "DELETE" || v == "COMMIT";
    };

    // The writes of one save, the commit last.
    QStringList scrieri;
    {
        auto hook = db::testing::onStatement([&](const QString& s) {
            if (!scriere(s)) return;
            scrieri << s;
            if (s.trimmed() == "COMMIT") throw db::DbError(db::ErrGeneric, "Esec provocat", "test");
        });
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    }
    QVERIFY(scrieri.size() > 20);
    QCOMPARE(scrieri.last(), QStringLiteral("COMMIT"));
    for (int k = 0; k < scrieri.size(); ++k) {
        int n = 0;
        auto hook = db::testing::onStatement([&](const QString& s) {
            if (scriere(s) && n++ == k) throw db::DbError(db::ErrGeneric, "Esec provocat", "test");
        });
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        const QString cand = QStringLiteral("failing write %1: %2").arg(k).arg(scrieri[k]);
        QVERIFY2(n > k, qPrintable(cand));
        QCOMPARE(shownTexts(), QStringList{"3146 Esec provocat test"});
        esteCaInainte(cand);
        if (QTest::currentTestFailed()) return;
    }

    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QVERIFY(!w->isVisible());
    QVERIFY(continut() != inainte);
}

void TestSalvare::tipulFamiliei_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Pregatire>("edit");
    QTest::addColumn<QStringList>("kinds");  // of every request after the save
    const Pregatire nimic = [](frmAddCerere&) {};
    // The second adult another person of the family, as the member editor leaves her.
    QTest::newRow("new dossier without a partner") << 1 << "" << Pregatire([](frmAddCerere& w) {
        completeazaDosarNou(w);
        Definitii.MatriceMembrii[1].RudenieID = 4;
    }) << QStringList{"1 NULL", "2 NULL", "3 2"};
    QTest::newRow("new request of a family with a partner") << 3 << "" << nimic
                                                             << QStringList{"1 NULL", "2 NULL", "3 1"};
    QTest::newRow("new request, the partner taken off")
        << 3 << "" << Pregatire(scoatePartenerul) << QStringList{"1 NULL", "2 NULL", "3 2"};
    // The new request has its own kind, whatever the one before holds.
    QTest::newRow("new request after a single parent's, with a partner")
        << 3 << "UPDATE Cereri SET TipCerere = 2 WHERE CerereID = 2" << nimic << QStringList{"1 NULL", "2 2", "3 1"};
    QTest::newRow("correction of a request without one") << 2 << "" << nimic << QStringList{"1 NULL", "2 1"};
    QTest::newRow("correction keeps the stored kind")
        << 2 << "UPDATE Cereri SET TipCerere = 2 WHERE CerereID = 2" << nimic << QStringList{"1 NULL", "2 2"};
    QTest::newRow("correction keeps it, the partner taken off")
        << 2 << "UPDATE Cereri SET TipCerere = 1 WHERE CerereID = 2" << Pregatire(scoatePartenerul)
        << QStringList{"1 NULL", "2 1"};
    QTest::newRow("correction without a partner, without a kind")
        << 2 << "" << Pregatire(scoatePartenerul) << QStringList{"1 NULL", "2 2"};
}

// Every request the editor saves gets the kind of family the batch of dispositions selects by.
void TestSalvare::tipulFamiliei() {
    QFETCH(int, mode);
    QFETCH(QString, setup);
    QFETCH(Pregatire, edit);
    QFETCH(QStringList, kinds);
    if (!setup.isEmpty()) BazaDate->exec(setup);
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    if (mode == 3) tasteazaData(w->dtpData[1], "01032017");
    edit(*w);
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QCOMPARE(tipuri(), kinds);
}

void TestSalvare::altaStatieSalveazaIntre_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<AltaStatie>("meanwhile");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored");  // planted before the editor here opens
    QTest::newRow("two new requests from the same one") << 3 << AltaStatie(cerereNouaPeAltaStatie) << true << QString();
    QTest::newRow("a correction while a new request is added") << 2 << AltaStatie(cerereNouaPeAltaStatie) << true << QString();
    // As a new request made from the older request 1 leaves it: request 2 still open.
    const char* dinCeaVeche = "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart) VALUES (3, 1, 30, '2017-02-01');"
                              "UPDATE Cereri SET DataStop = '2017-01-31' WHERE CerereID = 1";
    QTest::newRow("new request: the family gained one from its older request")
        << 3 << sqlPeAltaStatie(dinCeaVeche) << true << QString();
    QTest::newRow("correction: the family gained one from its older request")
        << 2 << sqlPeAltaStatie(dinCeaVeche) << true << QString();
    const char* altaFamilie =
        "INSERT INTO Familii (FamilieID, NrDosar) VALUES (2, 102);"
        "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart) VALUES (3, 2, 30, '2017-02-01')";
    QTest::newRow("new request: another family gained one") << 3 << sqlPeAltaStatie(altaFamilie) << false << QString();
    QTest::newRow("correction: another family gained one") << 2 << sqlPeAltaStatie(altaFamilie) << false << QString();
    QTest::newRow("new request: the older request corrected")
        << 3 << sqlPeAltaStatie("UPDATE Cereri SET NrCerere = 6 WHERE CerereID = 1") << false << QString();

    // The same request corrected there in what its own row does not hold.
    const auto membrul = [](const QString& prenume) {
        for (int i = 0; i < Definitii.MatriceMembrii.size(); ++i)
            if (Definitii.MatriceMembrii[i].Prenume == prenume) return i;
        return -1;
    };
    const auto gradinita = [=](frmAddCerere& w) {
        inEditorulDeMembri(w, false, membrul("ANDREI"), [](frmAddMembru* m) {
            focalizeaza(m->cboMembru[10]);
            m->cboMembru[10]->setCurrentIndex(m->cboMembru[10]->findData(2));
        });
    };
    QTest::newRow("correction: a child's kindergarten corrected there") << 2 << corectarePeAltaStatie(gradinita) << true << QString();
    // Moved to another kind of income: the totals in the request row stay as they were.
    QTest::newRow("correction: an income corrected there")
        << 2 << corectarePeAltaStatie([](frmAddCerere& w) { sumeInVenituri(w, {{3, "0"}, {4, "600"}}); }) << true << QString();
    // As the member editor leaves a certificate whose number was corrected.
    QTest::newRow("correction: a certificate corrected there") << 2 << corectarePeAltaStatie([=](frmAddCerere&) {
        Definitii.MatriceMembrii[membrul("ION")].Adeverinte[0].NrAdev = "A9";
    }) << true << QString();
    // As the housing dialog and the goods list leave a kind ticked and a quantity changed.
    QTest::newRow("correction: a housing kind ticked there") << 2 << corectarePeAltaStatie([](frmAddCerere&) {
        Definitii.LocuinteCerere[2].Bifat = true;
    }) << true << QString();
    QTest::newRow("correction: a goods quantity changed there") << 2 << corectarePeAltaStatie([](frmAddCerere&) {
        Definitii.CantitatiBunuri[0] = Currency::fromInt(3);
    }) << true << QString();
    QTest::newRow("correction: the same request saved there unchanged")
        << 2 << corectarePeAltaStatie([](frmAddCerere&) {}) << false << QString();
    // "Cerere noua" copies the members, certificates and incomes of the request it is made from.
    QTest::newRow("new request: a child's kindergarten corrected there in the request it copies")
        << 3 << corectarePeAltaStatie(gradinita) << true << QString();
    QTest::newRow("new request: the account corrected there in the request it copies")
        << 3 << corectarePeAltaStatie([](frmAddCerere& w) { tasteaza(w.txtCerere[10], "RO49AAAA1B31007593840001"); })
        << true << QString();
    QTest::newRow("new request: the request it copies saved there unchanged")
        << 3 << corectarePeAltaStatie([](frmAddCerere&) {}) << false << QString();

    // The request stored in a form an untouched save writes otherwise, as converted data and the
    // maintenance tools leave it: the other workstation's untouched save changes nothing the
    // clerk sees, and OK here saves.
    const AltaStatie neatinsa = corectarePeAltaStatie([](frmAddCerere&) {});
    const std::pair<const char*, QString> forme[] = {
        {"a start before the state date", "UPDATE Cereri SET DataStart = '2016-09-01' WHERE CerereID = 2"},
        {"Null lists", "UPDATE Cereri SET ReprLegal = NULL, ModPlata = NULL WHERE CerereID = 2"},
        {"dates with their time",
         "UPDATE Cereri SET DataCerere = '2016-09-01 00:00:00', DataStare = '2016-09-10 00:00:00',"
         " DataDisp = '2016-09-12 00:00:00' WHERE CerereID = 2"},
        {"Null counts", "UPDATE Cereri SET NrMembrii = NULL, NrLucratori = NULL, VenitTotal = NULL WHERE CerereID = 2"},
        {"Null amounts", "UPDATE Cereri SET VenitPeMembru = NULL, Cuantum = NULL WHERE CerereID = 2"},
        {"more decimals, blanks after texts",
         "UPDATE Cereri SET VenitPeMembru = 250.13, Banca = 'BCR ' WHERE CerereID = 2;"
         "UPDATE Familii SET Bloc = 'B1 '"}};
    for (const auto& [forma, stored] : forme) {
        QTest::newRow(qPrintable(QStringLiteral("correction: saved there unchanged over ") + forma))
            << 2 << neatinsa << false << stored;
        QTest::newRow(qPrintable(QStringLiteral("new request: the request it copies saved there unchanged over ") + forma))
            << 3 << neatinsa << false << stored;
    }
    // What the request row and the member rows hold beside what the boxes show.
    const std::pair<const char*, const char*> randuri[] = {
        {"a child's kindergarten corrected alone there", "UPDATE CereriMembrii SET GradinitaID = 2 WHERE MembruID = 12"},
        {"a member's income corrected there", "UPDATE CereriMembrii SET Venit = 650 WHERE MembruID = 10"},
        {"the rooms corrected there", "UPDATE Cereri SET NrCamere = 4"},
        {"the policy corrected there", "UPDATE Cereri SET NrPolita = 'P-124'"},
        {"the exclusion list corrected there", "UPDATE Cereri SET Bife = '011000000'"},
        {"the documents list corrected there", "UPDATE Cereri SET ActeBife = '1111000000000000000000000001'"}};
    for (const auto& [rand, script] : randuri) {
        QTest::newRow(qPrintable(QStringLiteral("correction: ") + rand))
            << 2 << sqlPeAltaStatie(script) << true << QString();
        QTest::newRow(qPrintable(QStringLiteral("new request: in the request it copies, ") + rand))
            << 3 << sqlPeAltaStatie(script) << true << QString();
    }
    // A list renamed there: the names the editor loaded are not learnt again, and the child
    // stays in his kindergarten under its new name.
    const char* redenumite[] = {"UPDATE Scoli SET Denumire = 'Gradinita Nr. 1 Zarvel' WHERE ScoalaID = 1",
                                "UPDATE Strazi SET Denumire = 'Florilor Noi' WHERE StradaID = 1;"
                                "UPDATE Motive SET Denumire = 'dosar complet si verificat' WHERE MotivID = 2;"
                                "UPDATE Politii SET Denumire = 'SPCLEP Zarvel Nou' WHERE PolitiaID = 1"};
    for (const char* script : redenumite) {
        const QString ce = QString::fromLatin1(script).contains("Scoli") ? "a kindergarten" : "a street, a reason and an issuer";
        QTest::newRow(qPrintable("correction: " + ce + " renamed there")) << 2 << sqlPeAltaStatie(script) << false << QString();
        QTest::newRow(qPrintable("new request: " + ce + " renamed there")) << 3 << sqlPeAltaStatie(script) << false << QString();
    }

    // What the clerk sees and changes is still compared.
    QTest::newRow("correction: the bank corrected there over one stored with a blank")
        << 2 << corectarePeAltaStatie([](frmAddCerere& w) { tasteaza(w.txtCerere[11], "BRD"); }) << true
        << QStringLiteral("UPDATE Cereri SET Banca = 'BCR ' WHERE CerereID = 2");
    QTest::newRow("new request: who filed it chosen there over a Null")
        << 3 << corectarePeAltaStatie([](frmAddCerere& w) {
               focalizeaza(w.cboCerere[1]);
               w.cboCerere[1]->setCurrentIndex(w.cboCerere[1]->findData(1));
           })
        << true << QStringLiteral("UPDATE Cereri SET ReprLegal = NULL WHERE CerereID = 2");
}

// Two workstations on one file: while the editor here is open, the other one saves. A save
// here that would close a request that is no longer the family's current one, leave the
// family a second open request, or write over rows of the request that no longer read as
// this editor read them, is refused as a row changed by another user: nothing is written and
// the editor stays open with what the clerk entered. The same content saved there is no change.
void TestSalvare::altaStatieSalveazaIntre() {
    QFETCH(int, mode);
    QFETCH(AltaStatie, meanwhile);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    // What an older request holds in another form than a save writes it, which the other
    // workstation's save then writes anew: Null texts and numbers (stored empty and 0), an
    // income and a goods quantity below 0 (not stored), an older school year (stamped with the
    // active one); besides, the family's state other than the request's, no kind of family, a
    // payment, the older household code (as Familie plants them).
    sql("UPDATE Familii SET Telefon = NULL;"
        "UPDATE Cereri SET Banca = NULL, LuniRetro = NULL, Incalzire = NULL, NrDisp = NULL, AnScolar = 1"
        " WHERE CerereID = 2;"
        "UPDATE CereriMembrii SET TaraCetatenie = NULL, AnScolar = 1;"
        "INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (2, 5, -50);"
        "INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (2, 10, -1)");
    if (!stored.isEmpty()) BazaDate->execScript(stored);
    const auto editorMembri = members::InstallEditor();
    std::unique_ptr<db::Database> alta = db::Database::open(mediu.env->path("Zarvel.mdb"));
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    tasteazaData(w->dtpData[1], mode == 3 ? "01032017" : "01102016");
    const CerereEditata cerere = Definitii;
    const QStringList peEcran = ecran(*w);

    peAltaStatie(alta, meanwhile);
    if (QTest::currentTestFailed()) return;
    const QString dupaAlta = continut();
    const QString listeDupaAlta = liste();
    w->activateWindow();
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);

    if (!refused) {
        QCOMPARE(shownTexts(), QStringList());
        QVERIFY(c.ESTE_OK);
        QCOMPARE(numar("SELECT COUNT(*) FROM Cereri WHERE FamilieID = 1 AND DataStop IS NULL"), 1);
        // Nothing the clerk did not type is learnt, and the children keep their kindergartens.
        QCOMPARE(liste(), listeDupaAlta);
        QCOMPARE(randul("SELECT group_concat(GradinitaID) AS G FROM (SELECT GradinitaID FROM CereriMembrii"
                        " WHERE CerereID = ? AND MembruID IN (12, 13) ORDER BY MembruID)",
                        {c.RecCereri.integer("CerereID")}),
                 QStringLiteral("G=1,2"));
        return;
    }
    QCOMPARE(shownTexts().size(), 1);
    QVERIFY2(shownTexts().first().startsWith("3197 "), qPrintable(shownTexts().first()));
    QVERIFY(!c.ESTE_OK);
    QVERIFY(w->isVisible());
    QCOMPARE(continut(), dupaAlta);
    QCOMPARE(Definitii, cerere);
    QCOMPARE(ecran(*w), peEcran);
}

void TestSalvare::altaStatieStergeCerereaCurenta_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<bool>("asTheSaveBegins");
    QTest::addColumn<int>("reopened");
    QTest::newRow("new request: deleted before OK") << 3 << QList<int>{2} << false << 1;
    QTest::newRow("new request: deleted twice over before OK") << 3 << QList<int>{2, 1} << false << 3;
    QTest::newRow("new request: deleted between the checks and the save") << 3 << QList<int>{2} << true << 1;
    QTest::newRow("new request: deleted twice over between the checks and the save")
        << 3 << QList<int>{2, 1} << true << 3;
    QTest::newRow("correction: deleted between the checks and the save") << 2 << QList<int>{2} << true << 1;
}

// "Cerere noua" is open from the family's current request 2 (or its correction) while another
// workstation deletes it (and then the request that delete reopened), as the main window
// deletes a request. OK here says the request was deleted by another user and closes the
// editor: nothing is written, and the family keeps the one open request the other left.
void TestSalvare::altaStatieStergeCerereaCurenta() {
    QFETCH(int, mode);
    QFETCH(QList<int>, deleted);
    QFETCH(bool, asTheSaveBegins);
    QFETCH(int, reopened);
    // An older request still, so that two deletes leave the family one.
    sql("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart, DataStop, Stare, AnScolar) VALUES"
        " (3, 1, 4, '2014-09-10', '2015-09-09', 2, 1)");
    std::unique_ptr<db::Database> alta = db::Database::open(mediu.env->path("Zarvel.mdb"));
    QString dupaAlta;
    const auto sterge = [&] {
        for (const int cerere : deleted) {
            CerereStergere stergere(*alta, cerere);
            QVERIFY(stergere.run());
            stergere.commit();
        }
        dupaAlta = continut();
    };
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    tasteazaData(w->dtpData[1], mode == 3 ? "01032017" : "01102016");

    // Just before the save takes the write lock: the checks before it found request 2 still there.
    bool sters = false;
    const auto laSalvare = db::testing::onStatement([&](const QString& statement) {
        if (!asTheSaveBegins || sters || !statement.startsWith("BEGIN")) return;
        sters = true;
        sterge();
    });
    if (!asTheSaveBegins) sterge();
    if (QTest::currentTestFailed()) return;
    w->activateWindow();
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);

    QCOMPARE(sters, asTheSaveBegins);
    QVERIFY(!dupaAlta.isEmpty());
    QCOMPARE(shownTexts(), QStringList{"Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                       "avea loc. Aceasta fereastra se va inchide!"});
    QVERIFY(!c.ESTE_OK);
    QVERIFY(!w->isVisible());
    QCOMPARE(continut(), dupaAlta);
    QCOMPARE(randuri("SELECT CerereID FROM Cereri WHERE FamilieID = 1 AND DataStop IS NULL"),
             QStringList{"CerereID=" + QString::number(reopened)});
}

// A member the list does not show: the save says so and goes on.
void TestSalvare::nepotrivireListaMembri() {
    CerereCaller c;
    auto w = deschideEditorul(c, 2);
    QVERIFY(arataActiva(w.get()));
    // A kinship the checks count in no group, so they let the list's four rows pass.
    Definitii.MatriceMembrii.append(persoana("VASILE", "1850505226781", 0, 4));
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList{"Exceptie Brindova in Calcule: Nr Membrii din lista este diferit de cel din "
                                       "matrice. Sunati la 0700-000000"});
    QVERIFY(c.ESTE_OK);
    QCOMPARE(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 2"), 5);
}

void TestSalvare::altaStatieCorecteazaPersoana_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<Pregatire>("here");        // what the clerk does in the editor
    QTest::addColumn<QString>("meanwhile");     // what the other workstation writes, "" for nothing
    QTest::addColumn<bool>("asTheSaveBegins");  // written just as the save takes the write lock
    QTest::addColumn<QString>("named");         // the person a refusal names; "" when OK saves
    QTest::addColumn<Pregatire>("again");       // after the refusal, before OK is pressed again
    QTest::addColumn<QString>("ion");           // ION's person row once the request is saved
    QTest::addColumn<QString>("stored");        // planted before the editor opens
    QTest::addColumn<QString>("person");        // the person row `ion` reads
    const Pregatire nimic = [](frmAddCerere&) {};
    const QString nume = "UPDATE Membrii SET Nume = 'POPESCU-RUSU' WHERE MembruID = 10";
    const QString buletin = "UPDATE Membrii SET SerieBI = 'XZ', NrBI = '999999' WHERE MembruID = 10";
    const QString altceva = "UPDATE Cereri SET NrCerere = 6 WHERE CerereID = 1";
    const QString ion = "POPESCU ION (CNP 1800101123456)";
    const QString neschimbat = "Nume=POPESCU; SerieBI=MX; NrBI=123456";
    const auto refuzat = [&](const char* rand, int mode, const Pregatire& here, const QString& meanwhile,
                             bool laSalvare = false, const QString& cine = {}) {
        QTest::newRow(rand) << mode << here << meanwhile << laSalvare << (cine.isEmpty() ? ion : cine)
                            << Pregatire() << QString() << QString() << kPersoanaIon;
    };
    const auto salvat = [&](const char* rand, int mode, const Pregatire& here, const QString& meanwhile,
                            const QString& dupa) {
        QTest::newRow(rand) << mode << here << meanwhile << false << QString() << Pregatire() << dupa << QString()
                            << kPersoanaIon;
    };

    refuzat("correction: name changed", 2, nimic, nume);
    refuzat("correction: ID card changed", 2, nimic, buletin);
    refuzat("correction: name changed as the save begins", 2, nimic, nume, true);
    salvat("correction: no person changed", 2, nimic, altceva, neschimbat);
    salvat("correction: ID card corrected here", 2, Pregatire(corecteazaBuletinulLuiIon), QString(),
           "Nume=POPESCU; SerieBI=MX; NrBI=777777");
    refuzat("correction: ID card corrected here, name there", 2, Pregatire(corecteazaBuletinulLuiIon), nume);
    refuzat("correction: ID card corrected here, name there before the member's OK", 2,
            Pregatire(corecteazaBuletinulLuiIonRedenumitIntre), QString());
    refuzat("new request: name changed", 3, nimic, nume);
    refuzat("new request: ID card changed", 3, nimic, buletin);
    refuzat("new request: ID card changed as the save begins", 3, nimic, buletin, true);
    salvat("new request: no person changed", 3, nimic, altceva, neschimbat);
    refuzat("new dossier: person taken by CNP renamed", 1, Pregatire(dosarNouCuIon), nume);
    refuzat("new dossier: person taken by CNP, ID card changed", 1, Pregatire(dosarNouCuIon), buletin);
    salvat("new dossier: person taken by CNP unchanged", 1, Pregatire(dosarNouCuIon), altceva, neschimbat);
    refuzat("new dossier: person taken by CNP renamed before the member's OK", 1,
            Pregatire(dosarNouCuIonRedenumitIntre), QString());
    // The person the other workstation stored would get the names typed here.
    refuzat("new dossier: a new person's CNP stored meanwhile", 1, Pregatire(dosarNouCuPersoanaNoua),
            "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (30, 'VECINUL', 'ALTUL', '" + kCnpNou + "')",
            false, "NOUL VECIN (CNP " + kCnpNou + ")");

    // Opened again, the member shows his person as stored now, what the clerk changed for him
    // here kept on top; the next OK saves.
    QTest::newRow("new dossier: person taken by CNP, ID card changed, opened again")
        << 1 << Pregatire(dosarNouCuIon) << buletin << false << ion << Pregatire([](frmAddCerere& w) {
               inEditorulDeMembri(w, false, w.lvw->topLevelItemCount() - 1, [](frmAddMembru* m) {
                   QCOMPARE(m->txtMembru[2]->text(), QStringLiteral("XZ"));
                   QCOMPARE(m->txtMembru[3]->text(), QStringLiteral("999999"));
               });
           })
        << "Nume=POPESCU; SerieBI=XZ; NrBI=999999" << QString() << kPersoanaIon;
    QTest::newRow("correction: ID card corrected here, name there, opened again")
        << 2 << Pregatire(corecteazaBuletinulLuiIon) << nume << false << ion << Pregatire([](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 0, [](frmAddMembru* m) {
                   QCOMPARE(m->txtMembru[0]->text(), QStringLiteral("POPESCU-RUSU"));
                   QCOMPARE(m->txtMembru[3]->text(), QStringLiteral("777777"));
               });
           })
        << "Nume=POPESCU-RUSU; SerieBI=MX; NrBI=777777" << QString() << kPersoanaIon;
    // The same box changed on both: the clerk's value is shown, and what it replaces is named.
    QTest::newRow("correction: ID card corrected here and there, opened again")
        << 2 << Pregatire(corecteazaBuletinulLuiIon) << buletin << false << ion << Pregatire([](frmAddCerere& w) {
               ui::testing::clearShown();
               inEditorulDeMembri(w, false, 0, [](frmAddMembru* m) {
                   QCOMPARE(m->txtMembru[2]->text(), QStringLiteral("XZ"));
                   QCOMPARE(m->txtMembru[3]->text(), QStringLiteral("777777"));
               });
               QCOMPARE(shownTexts().first(),
                        "Alt utilizator a modificat datele persoanei POPESCU ION si in casetele pe care le-ati "
                        "modificat aici. Raman valorile introduse aici, care vor inlocui la salvare valorile "
                        "salvate de celalalt utilizator:\nNr: 999999 -> 777777");
           })
        << "Nume=POPESCU; SerieBI=XZ; NrBI=777777" << QString() << kPersoanaIon;
    // A child's CNP corrected there: shown when the member is opened again, and saved so.
    const QString andrei = "POPESCU ANDREI (CNP 5120303123456)";
    const QString persoanaAndrei = "SELECT Nume, Prenume, CNP, TipAct FROM Membrii WHERE MembruID = 12";
    const auto deschisIar = [](int rand, const QStringList& casete) {
        return Pregatire([=](frmAddCerere& w) {
            inEditorulDeMembri(w, false, rand, [=](frmAddMembru* m) {
                QCOMPARE(QStringList({m->txtMembru[0]->text(), m->txtMembru[1]->text(), m->cboCNP->currentText()}),
                         casete);
            });
        });
    };
    for (const int mode : {2, 3}) {
        const QString cerere = mode == 2 ? "correction: " : "new request: ";
        QTest::newRow(qPrintable(cerere + "a child's CNP corrected there, opened again"))
            << mode << Pregatire() << "UPDATE Membrii SET CNP = '5120303123457' WHERE MembruID = 12" << false << andrei
            << deschisIar(2, {"POPESCU", "ANDREI", "5120303123457"})
            << "Nume=POPESCU; Prenume=ANDREI; CNP=5120303123457; TipAct=1" << QString() << persoanaAndrei;
    }
    // Reopened with the CNP corrected there, the member is compared under his new code: a rename
    // made there afterwards is refused, not written over.
    QTest::newRow("correction: a child's CNP corrected there, opened again, then renamed there")
        << 2 << Pregatire() << "UPDATE Membrii SET CNP = '5120303123457' WHERE MembruID = 12" << false << andrei
        << Pregatire([=](frmAddCerere& w) {
               deschisIar(2, {"POPESCU", "ANDREI", "5120303123457"})(w);
               db::Database::open(BazaDate->path())->exec("UPDATE Membrii SET Nume = 'POPA' WHERE MembruID = 12");
               apasaOK(w);
               QCOMPARE(shownTexts(), QStringList({db::engineError(db::ErrDataChanged).text(),
                                                   persoanaModificata("POPESCU ANDREI (CNP 5120303123457)")}));
               deschisIar(2, {"POPA", "ANDREI", "5120303123457"})(w);
           })
        << "Nume=POPA; Prenume=ANDREI; CNP=5120303123457; TipAct=1" << QString() << persoanaAndrei;
    // Stored with a blank after the name and no document kind, as converted files hold them: the
    // editor's own trimming and default are not typing.
    const QString constantin = "UPDATE Membrii SET Nume = 'CONSTANTIN ', TipAct = NULL WHERE MembruID = 12";
    const auto neatinsIn = [](int rand) {
        return Pregatire([=](frmAddCerere& w) { inEditorulDeMembri(w, false, rand, [](frmAddMembru*) {}); });
    };
    QTest::newRow("correction: a name stored with a blank, opened untouched, renamed there, opened again")
        << 2 << neatinsIn(2) << "UPDATE Membrii SET Nume = 'POPA' WHERE MembruID = 12" << false
        << "CONSTANTIN ANDREI (CNP 5120303123456)" << deschisIar(2, {"POPA", "ANDREI", "5120303123456"})
        << "Nume=POPA; Prenume=ANDREI; CNP=5120303123456; TipAct=NULL" << constantin << persoanaAndrei;
    QTest::newRow("correction: a name stored with a blank, its card number typed, renamed there, opened again")
        << 2 << Pregatire([](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 2, [](frmAddMembru* m) { tasteaza(m->txtMembru[3], "555"); });
           })
        << "UPDATE Membrii SET Nume = 'POPA' WHERE MembruID = 12" << false << "CONSTANTIN ANDREI (CNP 5120303123456)"
        << deschisIar(2, {"POPA", "ANDREI", "5120303123456"})
        << "Nume=POPA; Prenume=ANDREI; CNP=5120303123456; TipAct=NULL; NrBI=555" << constantin
        << "SELECT Nume, Prenume, CNP, TipAct, NrBI FROM Membrii WHERE MembruID = 12";
    // The persons list there writes none of the boxes left as it showed them.
    QTest::newRow("correction: a name stored with a blank, the persons list's untouched OK there")
        << 2 << Pregatire(listaPersoanelorNeatinsa) << QString() << false << QString() << Pregatire()
        << "Nume=POPESCU ; SerieBI=MX; NrBI=123456" << "UPDATE Membrii SET Nume = 'POPESCU ' WHERE MembruID = 10"
        << kPersoanaIon;
}

// Two workstations on one file: while the editor here is open, the other corrects a person of
// the request (as its persons list, or another family's request with the same CNP, does). OK
// here is refused as a row changed by another user, naming the person; nothing is written and
// the editor stays open with what the clerk entered; a person changed only here, or not at all,
// is saved, and so is one opened again in the member editor after the refusal.
void TestSalvare::altaStatieCorecteazaPersoana() {
    QFETCH(int, mode);
    QFETCH(Pregatire, here);
    QFETCH(QString, meanwhile);
    QFETCH(bool, asTheSaveBegins);
    QFETCH(QString, named);
    QFETCH(Pregatire, again);
    QFETCH(QString, ion);
    QFETCH(QString, stored);
    QFETCH(QString, person);
    if (!stored.isEmpty()) BazaDate->execScript(stored);
    const auto editorMembri = members::InstallEditor();
    std::unique_ptr<db::Database> alta = db::Database::open(mediu.env->path("Zarvel.mdb"));
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    if (mode == 2) tasteazaData(w->dtpData[1], "01102016");
    if (mode == 3) tasteazaData(w->dtpData[1], "01032017");
    if (here) here(*w);
    if (QTest::currentTestFailed()) return;
    const CerereEditata cerere = Definitii;
    const QStringList peEcran = ecran(*w);

    QString dupaAlta;
    const auto scrie = [&] {
        if (!meanwhile.isEmpty()) alta->execScript(meanwhile);
        dupaAlta = continut();
    };
    bool scris = false;
    const auto laSalvare = db::testing::onStatement([&](const QString& statement) {
        if (!asTheSaveBegins || scris || !statement.startsWith("BEGIN")) return;
        scris = true;
        scrie();
    });
    if (!asTheSaveBegins) scrie();
    w->activateWindow();
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(scris, asTheSaveBegins);

    if (!named.isEmpty()) {
        refuzataCaModificata(c, *w, dupaAlta, cerere, peEcran, named);
        if (!again) return;
        again(*w);
        if (QTest::currentTestFailed()) return;
        apasaOK(*w);
    }
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QVERIFY(!w->isVisible());
    QCOMPARE(randul(person), ion);
    const qint64 cerereID = c.RecCereri.integer("CerereID");
    QCOMPARE(numar(QStringLiteral("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = 10 AND CerereID = %1")
                       .arg(cerereID)),
             1);
}

void TestSalvare::valoriNeatinse_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");  // planted before the editor opens
    QTest::addColumn<Pregatire>("here");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("after");   // what the query reads once the request is saved
    const Pregatire nimic = [](frmAddCerere&) {};
    const Pregatire adresa = [](frmAddCerere& w) { tasteaza(w.txtCerere[2], "14"); };
    const QString membri = "SELECT (SELECT group_concat(MembruID, ',') FROM (SELECT MembruID FROM CereriMembrii "
                           "WHERE CerereID = 2 ORDER BY MembruID)) AS Membri, "
                           "(SELECT COUNT(*) FROM Membrii) AS Persoane";
    // Counts not stored, as converted data holds them: the members' counts, and the amount shown.
    QTest::newRow("counts not stored")
        << 2 << "UPDATE Cereri SET NrMembrii = NULL, NrLucratori = NULL WHERE CerereID = 2" << nimic
        << "SELECT NrMembrii, NrLucratori, Cuantum, Stare FROM Cereri WHERE CerereID = 2"
        << "NrMembrii=4; NrLucratori=2; Cuantum=100; Stare=2";
    // The CNP box left as it was: the birth date it gives is no typing over the one stored.
    QTest::newRow("a birth date not stored, the CNP box passed through")
        << 2 << QString() << Pregatire([](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 3, [](frmAddMembru* m) {
                   focalizeaza(m->cboCNP);
                   QTest::keyClick(m->cboCNP, Qt::Key_Tab);
                   QVERIFY(m->lblDataNast->text().endsWith(" 2013"));
               });
           })
        << "SELECT Prenume, DataNast FROM Membrii WHERE MembruID = 13" << "Prenume=ELENA; DataNast=NULL";
    QTest::newRow("a dossier number with decimals") << 2 << "UPDATE Familii SET NrDosar = 900007.5" << adresa
                                                    << "SELECT NrDosar, Nr FROM Familii" << "NrDosar=900007.5; Nr=14";
    QTest::newRow("a request number with decimals")
        << 2 << "UPDATE Cereri SET NrCerere = 500001.25 WHERE CerereID = 2" << adresa
        << "SELECT NrCerere FROM Cereri WHERE CerereID = 2" << "NrCerere=500001.25";
    QTest::newRow("a dossier number free with its decimals")
        << 2 << "UPDATE Familii SET NrDosar = 13.5; INSERT INTO Familii (FamilieID, NrDosar) VALUES (2, 13)" << nimic
        << "SELECT NrDosar FROM Familii WHERE FamilieID = 1" << "NrDosar=13.5";
    QTest::newRow("a series in small letters and a blank, taken in by CNP")
        << 1 << "UPDATE Membrii SET SerieBI = 'mx ' WHERE MembruID = 10" << Pregatire(dosarNouCuIon)
        << "SELECT quote(SerieBI) AS S FROM Membrii WHERE MembruID = 10" << "S='mx '";
    // A CNP corrected to a code no person holds: a person written anew, as the editor showed him
    // (the document kind its box shows, the names without their blanks); the stored one is left.
    const QString cnpNouAndrei = cnp("512030312340");
    QTest::newRow("a CNP corrected to a new code, over a person with no document kind and blanks")
        << 2 << "UPDATE Membrii SET Nume = 'STAN ', TipAct = NULL, Eliberat = 'SPCLEP Zarvel ' WHERE MembruID = 12"
        << Pregatire([=](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 2, [=](frmAddMembru* m) {
                   QCOMPARE(m->txtMembru[1]->text(), "ANDREI");
                   tasteazaCnp(m, cnpNouAndrei);
               });
           })
        << "SELECT group_concat(P, '; ') AS P FROM (SELECT quote(Nume) || ' ' || quote(TipAct) || ' ' || "
           "quote(Eliberat) AS P FROM Membrii WHERE MembruID = 12 OR CNP = '" + cnpNouAndrei + "' ORDER BY MembruID)"
        << "P='STAN ' NULL 'SPCLEP Zarvel '; 'STAN' 2 'SPCLEP Zarvel'";
    QTest::newRow("a person the save leaves as he is keeps his Null values")
        << 2 << "" << nimic << "SELECT quote(SerieBI) || quote(Eliberat) AS P FROM Membrii WHERE MembruID = 12"
        << "P=NULLNULL";
    QTest::newRow("two members without a CNP: two persons")
        << 2 << "UPDATE Membrii SET CNP = NULL WHERE MembruID IN (12, 13)" << nimic << membri
        << "Membri=10,11,12,13; Persoane=4";
    // Converted data: a person of another family stored first under ANDREI's CNP.
    const QString vecin = "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI) "
                          "VALUES (5, 'VECINUL', 'ALTUL', '5120303123456', NULL);"
                          "INSERT INTO Familii (FamilieID, NrDosar) VALUES (2, 102);"
                          "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart)"
                          " VALUES (3, 2, 30, '2016-09-10');"
                          "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (3, 5, 1)";
    const QString cuVecin =
        membri + ", (SELECT Nume || ' ' || Prenume || ' ' || quote(SerieBI) FROM Membrii WHERE MembruID = 5) AS Vecin";
    const QString neatins = "Membri=10,11,12,13; Persoane=5; Vecin=VECINUL ALTUL NULL";
    QTest::newRow("a CNP another family's person holds as well: each keeps his own")
        << 2 << vecin << nimic << cuVecin << neatins;
    QTest::newRow("the same, the member editor closed by OK on ANDREI")
        << 2 << vecin << Pregatire([](frmAddCerere& w) {
               // The clerk passes through the CNP box and leaves it as it was.
               inEditorulDeMembri(w, false, 2, [](frmAddMembru* m) {
                   QCOMPARE(m->txtMembru[1]->text(), "ANDREI");
                   focalizeaza(m->cboCNP);
               });
           })
        << cuVecin << neatins;
    // Dates as converted data holds them: read as dates and written back as the same dates.
    QTest::newRow("dates stored as dd.mm.yyyy and as the older engine's day numbers")
        << 2
        << "UPDATE Cereri SET DataDisp = '12.09.2016', DataStartPolita = 42370 WHERE CerereID = 2;"
           "UPDATE CereriMembrii SET DataStare = '10.09.2016' WHERE MembruID = 10;"
           "UPDATE CereriMembrii SET DataStare = 42623 WHERE MembruID = 11;"
           "UPDATE Adeverinte SET DataAdeverinta = '02.09.2016', DataDepunerii = 42616 WHERE NrAdev = 'S1'"
        << nimic
        << "SELECT (SELECT DataDisp || ' ' || DataStartPolita FROM Cereri WHERE CerereID = 2) AS Cerere, "
           "(SELECT group_concat(DataStare, ' ') FROM (SELECT DataStare FROM CereriMembrii WHERE CerereID = 2 "
           "AND MembruID IN (10, 11) ORDER BY MembruID)) AS Membri, "
           "(SELECT DataAdeverinta || ' ' || DataDepunerii FROM Adeverinte WHERE NrAdev = 'S1') AS Adeverinta"
        << "Cerere=2016-09-12 2016-01-01; Membri=2016-09-10 2016-09-10; Adeverinta=2016-09-02 2016-09-03";
    // Converted data: ANDREI listed twice, without a CNP, each time with his certificate.
    QTest::newRow("one person listed twice: his certificate once")
        << 2
        << "UPDATE Membrii SET CNP = NULL WHERE MembruID = 12;"
           "UPDATE CereriMembrii SET MembruID = 12 WHERE MembruID = 13"
        << nimic << membri + ", (SELECT COUNT(*) FROM Adeverinte WHERE MembruID = 12) AS Adeverinte"
        << "Membri=10,11,12,12; Persoane=4; Adeverinte=1";
}

void TestSalvare::doiMembriUnCnp_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("correction") << 2;
    QTest::newRow("new request of the family") << 3;
}

// Converted data lists ELENA under ANDREI's CNP, which the member editor never lets in: OK is
// refused with both named, the second one's row chosen in the list, nothing written, however
// often the clerk presses OK.
void TestSalvare::doiMembriUnCnp() {
    QFETCH(int, mode);
    sql("UPDATE Membrii SET CNP = '5120303123456' WHERE MembruID = 13");
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    if (mode == 3) tasteazaData(w->dtpData[1], "01032017");
    const QString baza = continut();
    for (int ok = 0; ok < 2; ++ok) {
        focalizeaza(w->txtCerere[7]);
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"CNP-ul 5120303123456 apare de doua ori in lista: POPESCU ANDREI si "
                                           "POPESCU ELENA. Corectati"});
        QVERIFY(!c.ESTE_OK);
        QVERIFY(w->isVisible());
        QVERIFY(w->lvw->hasFocus());
        QCOMPARE(w->lvw->currentItem()->text(2), QStringLiteral("ELENA"));
        QCOMPARE(continut(), baza);
    }
}

void TestSalvare::cerereNecititaRefuzata_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    const QString deschisa = "Cererea nu poate fi deschisa. ";
    const QString faraAndrei = "DELETE FROM Membrii WHERE MembruID = 12";
    const QString lipsa = deschisa + "Datele personale lipsesc din baza de date pentru membrul cu ID 12 (COPIL NATURAL)";
    QTest::newRow("correction: a member without his person row") << 2 << faraAndrei << lipsa;
    QTest::newRow("new request: a member without his person row") << 3 << faraAndrei << lipsa;
    QTest::newRow("correction: a date that is no date")
        << 2 << "UPDATE Cereri SET DataDisp = '31.02.2016' WHERE CerereID = 2"
        << deschisa + "Data din coloana Cereri.DataDisp nu poate fi citita: '31.02.2016'";
    QTest::newRow("new request: a certificate's date that is no date")
        << 3 << "UPDATE Adeverinte SET DataDepunerii = 'ieri' WHERE NrAdev = 'S1'"
        << deschisa + "Data din coloana Adeverinte.DataDepunerii nu poate fi citita: 'ieri'";
    QTest::newRow("correction: a person's date that is no date")
        << 2 << "UPDATE Membrii SET DataElib = '2010-13-05' WHERE MembruID = 10"
        << deschisa + "Data din coloana Membrii.DataElib nu poate fi citita: '2010-13-05'";
    // A blank date is no date: the request opens, the box empty.
    QTest::newRow("correction: an empty date") << 2 << "UPDATE Cereri SET DataDisp = '' WHERE CerereID = 2" << "";
    QTest::newRow("new request: a blank date") << 3 << "UPDATE Cereri SET DataDisp = ' ' WHERE CerereID = 2" << "";
}

// A request holding what the editor cannot read, which an untouched OK would save empty or
// drop, is refused as the editor opens, naming the member or the column and its value: the
// editor is not shown, and holds nothing of the request.
void TestSalvare::cerereNecititaRefuzata() {
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    BazaDate->execScript(stored);
    ui::testing::clearShown();
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    if (message.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList());
        QVERIFY(!w->Refuzata());
        QVERIFY(w->IncarcareCompleta());
        QVERIFY(w->dtpData[2]->isEmpty());
        return;
    }
    QCOMPARE(shownTexts(), QStringList{message});
    QVERIFY(w->Refuzata());
    QVERIFY(!w->IncarcareCompleta());
    QCOMPARE(Definitii, CerereEditata());
    QCOMPARE(w->lvw->topLevelItemCount(), 0);
}

// Values the clerk did not touch are saved as they were stored, and a person is written as the
// one the member is: no false "changed by another user" from the save's own writes.
void TestSalvare::valoriNeatinse() {
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(Pregatire, here);
    QFETCH(QString, query);
    QFETCH(QString, after);
    if (!stored.isEmpty()) BazaDate->execScript(stored);
    const auto editorMembri = members::InstallEditor();
    CerereCaller c;
    auto w = deschideEditorul(c, mode);
    QVERIFY(arataActiva(w.get()));
    here(*w);
    if (QTest::currentTestFailed()) return;
    apasaOK(*w);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(c.ESTE_OK);
    QCOMPARE(randul(query), after);
}

ZV_TEST_MAIN(TestSalvare)
#include "tst_salvare.moc"
