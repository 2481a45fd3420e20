// The save of a whole request, driven through the request editor's widgets: a new dossier read
// back row by row, a new request of the family, a correction read back by the loader, the
// state and the amount decided together, the kindergarten key of a typed name, certificates
// written anew, the request a correction closes, a failure at every write of the save leaving
// the database and the editor as they were, what the clerk did not type saved as it was read,
// another family's person under the same CNP never written over; two members under one CNP
// refused by name. The other workstation's saves meanwhile: tst_salvarealtastatie.
#include "SalvareFixture.h"

#include <QAbstractItemView>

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
    void adeverinteScriseDinNou_data();
    void adeverinteScriseDinNou();
    void corectareaInchideCerereaDinainte_data();
    void corectareaInchideCerereaDinainte();
    void esecLaFiecareScriere_data();
    void esecLaFiecareScriere();
    void tipulFamiliei_data();
    void tipulFamiliei();
    void nepotrivireListaMembri();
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
    // Once 255 keys have been given a kindergarten is added under none: the kindergartens
    // window's own refusal, said once the write has ended.
    QTest::newRow("a new name once 255 keys have been given")
        << "INSERT INTO Scoli (ScoalaID, Denumire) VALUES (255, 'Gradinita Ultima')" << "Gradinita Veche"
        << "Gradinita nu a fost salvata: programul poate tine cel mult 255 de gradinite."
        << QStringList{"1 Gradinita Nr. 1", "2 Gradinita Nr. 2", "255 Gradinita Ultima"} << 2;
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
    // A kind chosen before the CNP stood for the person being typed, not for the one the CNP
    // brings in: his own kind, one the list lacks, is kept.
    QTest::newRow("a document kind chosen, then a stored person taken in by CNP")
        << 1 << "UPDATE Membrii SET TipAct = 12 WHERE MembruID = 10" << Pregatire([](frmAddCerere& w) {
               completeazaDosarNou(w);
               inEditorulDeMembri(w, true, 0, [](frmAddMembru* m) {
                   QComboBox* tip = m->cboMembru[1];
                   focalizeaza(tip);
                   QTest::keyClick(tip, Qt::Key_Down);
                   QCOMPARE(tip->currentData().toInt(), 3);
                   tasteazaCnp(m, "1800101123456");
                   QCOMPARE(m->txtMembru[3]->text(), QStringLiteral("123456"));
                   alegeRudenia(m, 4);
               });
           })
        << "SELECT quote(TipAct) AS T FROM Membrii WHERE MembruID = 10" << "T=12";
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
    // A list item is matched as its box shows it, converted blanks after its text aside.
    QTest::newRow("a document kind stored with a blank after it, picked, the CNP corrected to a new code")
        << 2 << "UPDATE DateGen SET Continut = 'CI ' WHERE Tip = 28 AND DataID = 2"
        << Pregatire([=](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 2, [=](frmAddMembru* m) {
                   focalizeaza(m->cboMembru[1]);
                   QTest::keyClick(m->cboMembru[1], Qt::Key_Down);
                   QCOMPARE(m->cboMembru[1]->currentText(), "ci ");
                   tasteazaCnp(m, cnpNouAndrei);
               });
           })
        << "SELECT quote(TipAct) AS T FROM Membrii WHERE CNP = '" + cnpNouAndrei + "'" << "T=2";
    const QString gradinitaAndrei = "SELECT (SELECT GradinitaID FROM CereriMembrii WHERE CerereID = 2 AND MembruID = 12) "
                                    "AS G, (SELECT COUNT(*) FROM Scoli) AS Scoli";
    const QString cuBlanc = "UPDATE Scoli SET Denumire = 'Gradinita Nr. 2 ' WHERE ScoalaID = 2";
    QTest::newRow("a kindergarten stored with a blank after its name, picked with the arrow keys")
        << 2 << cuBlanc << Pregatire([](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 2, [](frmAddMembru* m) {
                   focalizeaza(m->cboMembru[10]);
                   QTest::keyClick(m->cboMembru[10], Qt::Key_Down);
                   QCOMPARE(m->cboMembru[10]->currentText(), "Gradinita Nr. 2 ");
               });
           })
        << gradinitaAndrei << "G=2; Scoli=2";
    QTest::newRow("the same kindergarten completed by typing")
        << 2 << cuBlanc << Pregatire([](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 2, [](frmAddMembru* m) {
                   tasteaza(m->cboMembru[10]->lineEdit(), "gradinita nr. 2");
                   QCOMPARE(m->cboMembru[10]->currentText(), "Gradinita Nr. 2 ");
               });
           })
        << gradinitaAndrei << "G=2; Scoli=2";
    // A choice made in a list is typing, even of the item the box showed: a kind never stored
    // is stored once the clerk chooses the one the box shows.
    QTest::newRow("no document kind stored, the kind the box shows chosen from its list")
        << 2 << "UPDATE Membrii SET TipAct = NULL WHERE MembruID = 12" << Pregatire([](frmAddCerere& w) {
               inEditorulDeMembri(w, false, 2, [](frmAddMembru* m) {
                   QComboBox* tip = m->cboMembru[1];
                   QCOMPARE(tip->currentText(), "ci");
                   focalizeaza(tip);
                   QTest::keyClick(tip, Qt::Key_F4);
                   QAbstractItemView* lista = tip->view();
                   QTRY_VERIFY(lista->isVisible());
                   QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                     lista->visualRect(lista->model()->index(tip->currentIndex(), 0)).center());
                   QTRY_VERIFY(!lista->isVisible());
                   QCOMPARE(tip->currentText(), "ci");
               });
           })
        << "SELECT quote(TipAct) AS T FROM Membrii WHERE MembruID = 12" << "T=2";
    // "Cerere noua" writes the request it follows anew: what converted data holds Null, and the
    // clerk leaves (ION passed through the member editor untouched), stays Null.
    QTest::newRow("a new request of a request holding Null codes and texts")
        << 3
        << "UPDATE CereriMembrii SET StCivila = NULL, Studii = NULL, CetatenieID = NULL, OcupatieID = NULL,"
           " TaraCetatenie = NULL WHERE MembruID = 10;"
           "UPDATE Cereri SET MotivStare = NULL, Banca = NULL, TipLocuinta = NULL WHERE CerereID = 2"
        << Pregatire([](frmAddCerere& w) {
               tasteazaData(w.dtpData[1], "01032017");
               inEditorulDeMembri(w, false, 0, [](frmAddMembru* m) { QCOMPARE(m->txtMembru[1]->text(), "ION"); });
           })
        << "SELECT cm.StCivila, cm.Studii, cm.CetatenieID, cm.ResedintaID, cm.OcupatieID, cm.TaraCetatenie,"
           " c.MotivStare, c.Banca, c.TipLocuinta FROM CereriMembrii cm JOIN Cereri c ON c.CerereID = cm.CerereID"
           " WHERE cm.CerereID = 3 AND cm.MembruID = 10"
        << "StCivila=NULL; Studii=NULL; CetatenieID=NULL; ResedintaID=NULL; OcupatieID=NULL; TaraCetatenie=NULL; "
           "MotivStare=NULL; Banca=NULL; TipLocuinta=NULL";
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
