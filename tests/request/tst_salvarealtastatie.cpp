// The save of a whole request while another workstation writes the same file: a request it
// added, corrected, deleted or saved unchanged, a person it corrected, a kindergarten it
// deleted (and one it added after), and a list it renamed. What was read here and changed there
// is refused as a row changed by another user, nothing written over; what it left as it was
// saves.
#include "SalvareFixture.h"

#include "refdata/frmAddGradinite.h"
#include "refdata/frmGradinite.h"

namespace {

// "Gradinite" on the workstation of BazaDate: `sterge` deleted (answered Da) when given, then
// `adauga` added through its dialog.
void inGradinite(const QString& sterge, const QString& adauga) {
    frmGradinite g;
    if (!sterge.isEmpty()) {
        for (int i = 0; i < g.lvwSate->topLevelItemCount(); ++i)
            if (g.lvwSate->topLevelItem(i)->text(1) == sterge) g.lvwSate->topLevelItem(i)->setSelected(true);
        ui::testing::queueAnswer(ui::Yes);
        g.cmdDelete->click();
    }
    ui::testing::onModal(QStringLiteral("frmAddGradinite"), [&](QDialog* d) {
        auto* dlg = static_cast<frmAddGradinite*>(d);
        dlg->txtText[0]->setText(adauga);
        dlg->txtText[1]->setText(QStringLiteral("Str. Noua 1"));
        dlg->cmdOK->click();
        return dlg->result();
    });
    g.cmdAdd->click();
    ui::testing::clearModalHandlers();
    QVERIFY2(g.ESTE_OK, qPrintable(shownTexts().join('|')));
}

}  // namespace

class TestSalvareAltaStatie : public QObject {
    Q_OBJECT
    MediuCuFamilia mediu;

private slots:
    void init() { mediu.init(); }
    void cleanup() { mediu.cleanup(); }

    void gradinitaStearsaIntre_data();
    void gradinitaStearsaIntre();
    void altaStatieSalveazaIntre_data();
    void altaStatieSalveazaIntre();
    void altaStatieStergeCerereaCurenta_data();
    void altaStatieStergeCerereaCurenta();
    void altaStatieCorecteazaPersoana_data();
    void altaStatieCorecteazaPersoana();
};

void TestSalvareAltaStatie::gradinitaStearsaIntre_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("altaAdaugata");  // added here in "Gradinite"; there, after the delete, another added
    QTest::addColumn<QString>("there");      // else what the other workstation writes
    const QString sters = "DELETE FROM Scoli WHERE ScoalaID = 3";
    // A workstation on the version before gives the next kindergarten it adds the greatest key
    // plus one: the key of the one it deleted.
    const QString versiuneaDinainte = sters + ";INSERT INTO Scoli (ScoalaID, Denumire, LocalitateID)"
                                              " SELECT MAX(ScoalaID) + 1, 'Gradinita Straina', 1 FROM Scoli";
    QTest::newRow("correction") << 2 << false << sters;
    QTest::newRow("new request") << 3 << false << sters;
    QTest::newRow("correction: another kindergarten added there") << 2 << true << QString();
    QTest::newRow("new request: another kindergarten added there") << 3 << true << QString();
    QTest::newRow("correction: its key given again there by the version before") << 2 << false << versiuneaDinainte;
    QTest::newRow("new request: its key given again there by the version before") << 3 << false << versiuneaDinainte;
}

// A kindergarten no stored request uses yet, chosen for ELENA in the member editor, deleted on
// another workstation before OK here (which its window allows): the child is saved in a
// kindergarten of that name, added again, never under a key no row holds, which the next
// kindergarten added would take. One added there after the delete never takes the key chosen
// here; should the version before give it to one, the key no longer bears the name chosen: the
// child is not saved in a kindergarten nobody chose for him.
void TestSalvareAltaStatie::gradinitaStearsaIntre() {
    QFETCH(int, mode);
    QFETCH(bool, altaAdaugata);
    QFETCH(QString, there);
    if (altaAdaugata) inGradinite({}, QStringLiteral("Gradinita Noua"));
    else sql("INSERT INTO Scoli (ScoalaID, Denumire, LocalitateID) VALUES (3, 'Gradinita Noua', 1)");
    QCOMPARE(numar("SELECT ScoalaID FROM Scoli WHERE Denumire = 'Gradinita Noua'"), 3);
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
    std::unique_ptr<db::Database> alta = db::Database::open(BazaDate->path());
    if (altaAdaugata) {
        peAltaStatie(alta, [] { inGradinite(QStringLiteral("Gradinita Noua"), QStringLiteral("Gradinita Straina")); });
        QCOMPARE(numar("SELECT COUNT(*) FROM Scoli WHERE Denumire = 'Gradinita Noua'"), 0);
    } else {
        alta->execScript(there);
    }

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

void TestSalvareAltaStatie::altaStatieSalveazaIntre_data() {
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
void TestSalvareAltaStatie::altaStatieSalveazaIntre() {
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

void TestSalvareAltaStatie::altaStatieStergeCerereaCurenta_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<bool>("asTheSaveBegins");
    QTest::addColumn<int>("reopened");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("veche");  // the delete made by the version before instead, in plain SQL
    // "Cerere noua" names the request it was opened from, not the one it would add.
    const QString sursa = "Cererea din care a fost deschisa aceasta fereastra a fost stearsa de alt utilizator. "
                          "Cererea noua nu poate fi salvata. Aceasta fereastra se va inchide!";
    const QString corectata = "Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea loc. "
                              "Aceasta fereastra se va inchide!";
    QTest::newRow("new request: deleted before OK") << 3 << QList<int>{2} << false << 1 << sursa << QString();
    QTest::newRow("new request: deleted twice over before OK")
        << 3 << QList<int>{2, 1} << false << 3 << sursa << QString();
    QTest::newRow("new request: deleted between the checks and the save")
        << 3 << QList<int>{2} << true << 1 << sursa << QString();
    QTest::newRow("new request: deleted twice over between the checks and the save")
        << 3 << QList<int>{2, 1} << true << 3 << sursa << QString();
    QTest::newRow("correction: deleted between the checks and the save")
        << 2 << QList<int>{2} << true << 1 << corectata << QString();
    // The newest request deleted, then a new dossier of another family saved there.
    QTest::newRow("correction of the newest: deleted, another family's new request before OK")
        << 2 << QList<int>{4} << false << 2 << corectata << QString();
    QTest::newRow("correction of the newest: deleted, another family's new request as the save begins")
        << 2 << QList<int>{4} << true << 2 << corectata << QString();
    // The version before on the other workstation: its delete of the newest request, and the
    // greatest key plus one, the same key, given to another family's new request.
    const QString veche =
        "DELETE FROM CereriMembrii WHERE CerereID = 4; DELETE FROM Adeverinte WHERE CerereID = 4;"
        "DELETE FROM Venituri WHERE CerereID = 4; DELETE FROM Cereri WHERE CerereID = 4;"
        "UPDATE Cereri SET DataStop = NULL WHERE CerereID = 2;"
        "INSERT INTO Familii (FamilieID, NrDosar) SELECT MAX(FamilieID) + 1, 102 FROM Familii;"
        "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart) SELECT MAX(CerereID) + 1, 2, 30, '2017-02-01'"
        " FROM Cereri";
    QTest::newRow("correction of the newest: its key given to another family's request by the version before")
        << 2 << QList<int>{4} << false << 2 << corectata << veche;
    QTest::newRow("correction of the newest: its key given to another family's request as the save begins")
        << 2 << QList<int>{4} << true << 2 << corectata << veche;
    QTest::newRow("new request from the newest: its key given to another family's request by the version before")
        << 3 << QList<int>{4} << false << 2 << sursa << veche;
    QTest::newRow("new request from the newest: its key given to another family's request as the save begins")
        << 3 << QList<int>{4} << true << 2 << sursa << veche;
}

// "Cerere noua" is open from the family's current request 2 (or its correction) while another
// workstation deletes it (and then the request that delete reopened), as the main window
// deletes a request. OK here says the request (for "Cerere noua", the one it was opened from)
// was deleted by another user and closes the editor: nothing is written, and the family keeps
// the one open request the other left. So too for the correction of the family's newest request
// when another family's request was added there after the delete: it never takes the deleted
// request's key.
void TestSalvareAltaStatie::altaStatieStergeCerereaCurenta() {
    QFETCH(int, mode);
    QFETCH(QList<int>, deleted);
    QFETCH(bool, asTheSaveBegins);
    QFETCH(int, reopened);
    QFETCH(QString, said);
    QFETCH(QString, veche);
    // An older request still, so that two deletes leave the family one.
    sql("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataStart, DataStop, Stare, AnScolar) VALUES"
        " (3, 1, 4, '2014-09-10', '2015-09-09', 2, 1)");
    // The newest request, 4: saved by "Cerere noua" from request 2, as the other workstation does it.
    const bool celMaiNou = deleted.contains(4);
    if (celMaiNou) cerereNouaPeAltaStatie();
    if (QTest::currentTestFailed()) return;
    std::unique_ptr<db::Database> alta = db::Database::open(mediu.env->path("Zarvel.mdb"));
    QString dupaAlta;
    const auto sterge = [&] {
        if (!veche.isEmpty()) {
            alta->execScript(veche);
            QCOMPARE(numar("SELECT FamilieID FROM Cereri WHERE CerereID = 4"), 2);
            dupaAlta = continut();
            return;
        }
        for (const int cerere : deleted) {
            CerereStergere stergere(*alta, cerere);
            QVERIFY(stergere.run());
            stergere.commit();
        }
        if (celMaiNou) {
            peAltaStatie(alta, [] {
                Definitii.Goleste();
                CerereCaller nou;
                auto dosar = deschideEditorul(nou, 1);
                QVERIFY(arataActiva(dosar.get()));
                completeazaDosarNou(*dosar);
                QTest::mouseClick(dosar->cmdOK, Qt::LeftButton);
                QVERIFY2(nou.ESTE_OK, qPrintable(shownTexts().join('|')));
            });
            QCOMPARE(numar("SELECT COUNT(*) FROM Cereri WHERE FamilieID = 2"), 1);
        }
        dupaAlta = continut();
    };
    CerereCaller c;
    auto w = deschideEditorul(c, mode, celMaiNou ? 4 : 2);
    QVERIFY(arataActiva(w.get()));
    tasteazaData(w->dtpData[1], mode == 3 ? "01032017" : "01102016");
    // A number of its own: "Cerere noua" left request 4 the number of request 2.
    if (celMaiNou) tasteaza(w->txtCerere[1], "21");

    // Just before the save takes the write lock: the checks before it found request 2 still there.
    bool sters = false;
    const auto laSalvare = acumSauLaSalvare(asTheSaveBegins, sterge, sters);
    if (QTest::currentTestFailed()) return;
    w->activateWindow();
    ui::testing::clearShown();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);

    QVERIFY2(sters == asTheSaveBegins, qPrintable(shownTexts().join('|')));
    QVERIFY(!dupaAlta.isEmpty());
    QCOMPARE(shownTexts(), QStringList{said});
    QVERIFY(!c.ESTE_OK);
    QVERIFY(!w->isVisible());
    QCOMPARE(continut(), dupaAlta);
    QCOMPARE(randuri("SELECT CerereID FROM Cereri WHERE FamilieID = 1 AND DataStop IS NULL"),
             QStringList{"CerereID=" + QString::number(reopened)});
}

void TestSalvareAltaStatie::altaStatieCorecteazaPersoana_data() {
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
    // A child's CNP corrected here to a code no person holds, his given name there: the person
    // written anew would carry the name as read, so OK is refused, naming him by the code he is
    // stored under; opened again, the member shows the name stored there with the code typed
    // here, and is saved so.
    const QString cnpNouAndrei = cnp("512030312340");
    const Pregatire cnpNouAici = [=](frmAddCerere& w) {
        inEditorulDeMembri(w, false, 2, [=](frmAddMembru* m) { tasteazaCnp(m, cnpNouAndrei); });
    };
    QTest::newRow("correction: a child's CNP corrected here to a new code, his given name there, opened again")
        << 2 << cnpNouAici << "UPDATE Membrii SET Prenume = 'ANDREIAS' WHERE MembruID = 12" << false << andrei
        << deschisIar(2, {"POPESCU", "ANDREIAS", cnpNouAndrei})
        << "Nume=POPESCU; Prenume=ANDREIAS; CNP=" + cnpNouAndrei << QString()
        << "SELECT P.Nume, P.Prenume, P.CNP FROM Membrii P JOIN CereriMembrii CM ON CM.MembruID = P.MembruID"
           " WHERE CM.CerereID = 2 AND P.CNP = '" + cnpNouAndrei + "'";
    refuzat("correction: a child's CNP corrected here to a new code, and there to another", 2, cnpNouAici,
            "UPDATE Membrii SET CNP = '5120303123457' WHERE MembruID = 12", false, "POPESCU ANDREI (CNP 5120303123457)");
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
void TestSalvareAltaStatie::altaStatieCorecteazaPersoana() {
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
    const auto laSalvare = acumSauLaSalvare(asTheSaveBegins, scrie, scris);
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

ZV_TEST_MAIN(TestSalvareAltaStatie)
#include "tst_salvarealtastatie.moc"
