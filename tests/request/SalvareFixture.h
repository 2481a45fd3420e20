#pragma once
// The request tests' save fixture: the POPESCU family's editor driven through its widgets, the
// member editor on a member of the list, what every table holds, and the other workstation
// that writes while the editor here is open.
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


inline void sql(const char* script) { BazaDate->execScript(QString::fromUtf8(script)); }

// Its text taken away: the picker holds no date once the clerk leaves it.
inline void golesteData(DateOptional* d) { golesteCaseta(d); }

// A member as the member editor leaves it in the request, with its row in the list.
inline void adaugaMembru(frmAddCerere& w, const MembruRecord& m) {
    Definitii.MatriceMembrii.append(m);
    w.ElemMat = uint8_t(Definitii.MatriceMembrii.size() - 1);
    w.ShowMembruInList(1);
    w.Calcule();
}

inline AdeverintaRecord adeverinta(uint8_t tip, const QString& nr, QDate data, QDate depusa, QDate expira = {}) {
    AdeverintaRecord a;
    a.TipAdeverinta = tip;
    a.NrAdev = nr;
    a.DataAdeverinta = data;
    a.DataDepunerii = depusa;
    a.DataExpAdev = expira;
    return a;
}

inline MembruRecord persoana(const QString& prenume, const QString& cnp, uint8_t rudenie, uint8_t stare) {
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
inline QString continut() {
    QStringList out;
    db::Recordset t = BazaDate->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (; !t.eof(); t.MoveNext()) {
        const QString name = t.text(QStringLiteral("name"));
        out << name << randuri(QStringLiteral("SELECT rowid AS r, * FROM \"%1\" ORDER BY rowid").arg(name));
    }
    return out.join('\n');
}

inline qint64 numar(const QString& query) { return BazaDate->scalar(query).toLongLong(); }

// A stored request as the loader reads it back into a request being edited.
inline CerereEditata recitita(int32_t cerereID) {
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
inline QStringList ecran(const frmAddCerere& w) {
    QStringList out;
    for (const QLineEdit* t : w.txtCerere) out << t->objectName() + '=' + t->text();
    for (const QComboBox* c : w.cboCerere) out << c->objectName() + '=' + c->currentText();
    for (const DateOptional* d : w.dtpData) out << d->objectName() + '=' + d->value().toString(Qt::ISODate);
    out << "chkAncheta=" + QString::number(w.chkAncheta->isChecked()) << "lblNrOre=" + w.lblNrOre->text();
    for (int i = 0; i < w.lvw->topLevelItemCount(); ++i) out << "lvw=" + w.lvw->topLevelItem(i)->text(2);
    return out;
}

// What the clerk is told after the refusal of a person another user changed: whose data.
inline QString persoanaModificata(const QString& cine) {
    return "Datele persoanei " + cine + " au fost modificate de alt utilizator. Deschideti-o cu Modificare membru "
                                        "pentru a vedea datele actuale, apoi dati OK din nou.";
}

// OK refused as a row changed by another user: nothing written over what the database holds
// (`baza`), the editor open with the request (`cerere`) and the boxes (`peEcran`) the clerk left;
// `persoana`: the person the refusal names, "" for none.
inline void refuzataCaModificata(const CerereCaller& c, const frmAddCerere& w, const QString& baza,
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
inline void apasaOK(frmAddCerere& w) {
    w.activateWindow();
    ui::testing::clearShown();
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
}

inline const QString kSalvati = QStringLiteral("Salvati?");
inline const QString kRespinsa = QStringLiteral("Cererea nu se incadreaza pentru ca Venitul mediu este mai mare de 530 lei");

// Amounts typed in the incomes dialog, by its row, then its OK.
inline void sumeInVenituri(frmAddCerere& w, const QList<std::pair<int, QString>>& sume) {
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
inline void completeazaDosarNou(frmAddCerere& w) {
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
inline QVector<MembruRecord> faraTexte(QVector<MembruRecord> membri) {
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
inline void scoatePartenerul(frmAddCerere& w) {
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
inline QStringList tipuri() {
    QStringList out;
    db::Recordset rs = BazaDate->query("SELECT CerereID, TipCerere FROM Cereri ORDER BY CerereID");
    for (; !rs.eof(); rs.MoveNext())
        out << rs.text("CerereID") + " " + (rs.isNull("TipCerere") ? QStringLiteral("NULL") : rs.text("TipCerere"));
    return out;
}

// The lists a save learns names into.
inline QString liste() {
    QStringList out;
    for (const char* tabel : {"Scoli", "Strazi", "Motive", "Politii"})
        out << randuri(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabel)));
    return out.join('\n');
}

// The other workstation: its own connection to the same file, the program's database while it
// works. Its editor has a request state of its own, so the one edited here is put back after.
inline void peAltaStatie(std::unique_ptr<db::Database>& alta, const std::function<void()>& lucru) {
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

// Runs `lucru` now, or with `laSalvare` just as the save here takes the write lock (the checks
// before it have passed), setting `facut`; that wait lasts while the returned object lives.
inline seam::Restore acumSauLaSalvare(bool laSalvare, const AltaStatie& lucru, bool& facut) {
    facut = false;
    seam::Restore hook = db::testing::onStatement([laSalvare, lucru, &facut](const QString& statement) {
        if (!laSalvare || facut || !statement.startsWith("BEGIN")) return;
        facut = true;
        lucru();
    });
    if (!laSalvare) lucru();
    return hook;
}

// Its "Cerere noua" from the family's current request 2, saved.
inline void cerereNouaPeAltaStatie() {
    CerereCaller c;
    auto w = deschideEditorul(c, 3);
    QVERIFY(arataActiva(w.get()));
    tasteazaData(w->dtpData[1], "01022017");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QVERIFY(c.ESTE_OK);
}

// Its "Corectare cerere" of request 2: the change `schimbare` makes in the editor, then OK.
inline AltaStatie corectarePeAltaStatie(const std::function<void(frmAddCerere&)>& schimbare) {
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

inline AltaStatie sqlPeAltaStatie(const char* script) {
    return [script] { sql(script); };
}

// The member editor, the real window (installed before the request editor opened), on the
// member the request editor opens it for: `adauga` through "Adaugare membru", else through
// "Modificare membru" on list row `rand`.
inline void inEditorulDeMembri(frmAddCerere& w, bool adauga, int rand, const std::function<void(frmAddMembru*)>& lucru) {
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

inline const QString kPersoanaIon = QStringLiteral("SELECT Nume, SerieBI, NrBI FROM Membrii WHERE MembruID = 10");

inline void tasteazaCnp(frmAddMembru* m, const QString& cod) {
    focalizeaza(m->cboCNP);
    m->cboCNP->lineEdit()->clear();
    QTest::keyClicks(m->cboCNP, cod);
    QTest::keyClick(m->cboCNP, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

inline void alegeRudenia(frmAddMembru* m, int cod) {
    focalizeaza(m->cboMembru[0]);
    m->cboMembru[0]->setCurrentIndex(m->cboMembru[0]->findData(cod));
}

inline const QString kCnpNou = cnp("190090922678");

// A new dossier that also lists ION of the POPESCU family, taken in by his CNP: the member
// editor brings in his stored name and identity card.
inline void dosarNouCuIon(frmAddCerere& w) {
    completeazaDosarNou(w);
    inEditorulDeMembri(w, true, 0, [](frmAddMembru* m) {
        tasteazaCnp(m, "1800101123456");
        QCOMPARE(m->txtMembru[3]->text(), QStringLiteral("123456"));
        alegeRudenia(m, 4);
    });
}

// The same, another workstation renaming ION while the member editor shows what it took in.
inline void dosarNouCuIonRedenumitIntre(frmAddCerere& w) {
    completeazaDosarNou(w);
    inEditorulDeMembri(w, true, 0, [](frmAddMembru* m) {
        tasteazaCnp(m, "1800101123456");
        db::Database::open(BazaDate->path())->exec("UPDATE Membrii SET Nume = 'POPESCU-RUSU' WHERE MembruID = 10");
        alegeRudenia(m, 4);
    });
    QCOMPARE(Definitii.MatriceMembrii.last().Nume, QStringLiteral("POPESCU"));
}

// A new dossier that also lists a person nobody has stored yet.
inline void dosarNouCuPersoanaNoua(frmAddCerere& w) {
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
inline void corecteazaBuletinul(frmAddCerere& w, bool altaStatie) {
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
inline void listaPersoanelorNeatinsa(frmAddCerere&) {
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

inline void corecteazaBuletinulLuiIon(frmAddCerere& w) { corecteazaBuletinul(w, false); }
inline void corecteazaBuletinulLuiIonRedenumitIntre(frmAddCerere& w) { corecteazaBuletinul(w, true); }


Q_DECLARE_METATYPE(Pregatire)
Q_DECLARE_METATYPE(AltaStatie)
