// The delete of the selected request from the main window: what goes with the request, the
// family's previous request made current again, the list and history after it, and a delete
// that fails or finds its request gone, which leaves the database and the window as they were.
#include "fixtures/TestMain.h"
#include "fixtures/TreeRows.h"
#include "MainFixture.h"

#include "db/Seams.h"
#include "mainwindow/frmMain.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

using fixture::column;
using fixture::rowOf;
using ui::testing::shownTexts;

namespace {

// The tables whose rows belong to a request by its key.
const QStringList kDetailTables = {"CereriMembrii", "Venituri",   "Locuinte", "BifeText",
                                   "Adeverinte",    "Dispozitii", "Anchete",  "IstoricOre"};

// Persons and detail rows for the office: family 1's current request 2 lists the titular 1, a
// child 6 found nowhere else and a grandmother 8 who is also in family 2's only request 4.
void requestRows() {
    db::Transaction t(*BazaDate);
    fixture::membru(6, "POPESCU", "ANDREI", "5150101123456");
    fixture::membru(7, "POPESCU", "ELENA", "6160202123456");
    fixture::membru(8, "STAN", "ILEANA", "2450303123456");
    const int members[][2] = {{3, 1}, {1, 1}, {2, 1}, {2, 6}, {2, 8}, {4, 2}, {4, 7}, {4, 8}};
    for (const auto& m : members)
        fixture::exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {m[0], m[1]});
    for (int c : {1, 2, 4}) {
        fixture::exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, 1, 100)", {c});
        fixture::exec("INSERT INTO Locuinte (CerereID, Cod) VALUES (?, 2)", {c});
        fixture::exec("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (?, 9, 1.5)", {c});
        fixture::exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta) VALUES (0, ?, 1, 1)", {c});
        fixture::exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp) VALUES (?, ?, 7)", {c + 100, c});
        fixture::exec("INSERT INTO Anchete (AnchetaID, CerereID, Intocmitor) VALUES (?, ?, 'X')", {c + 100, c});
        fixture::exec("INSERT INTO IstoricOre (CerereID, An, Luna, NrOre) VALUES (?, 2015, 6, 8)", {c});
    }
    t.commit();
}

// Every row of every table, to compare the file before and after.
QStringList dump() {
    QStringList out;
    db::Recordset tables = BazaDate->query(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    for (; !tables.eof(); tables.MoveNext()) {
        const QString table = tables.text("name");
        db::Recordset rs = BazaDate->query(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        for (; !rs.eof(); rs.MoveNext()) {
            QStringList cells{table};
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(rs.fieldName(i));
                cells << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
            }
            out << cells.join('|');
        }
    }
    return out;
}

qint64 count(const QString& sql, const QVariantList& params = {}) { return BazaDate->scalar(sql, params).toLongLong(); }

// Rows of the request in the tables that hold its rows, Cereri included.
qint64 rowsOfRequest(int cerereID) {
    qint64 n = count("SELECT COUNT(*) FROM Cereri WHERE CerereID = ?", {cerereID});
    for (const QString& t : kDetailTables) n += count(QString("SELECT COUNT(*) FROM %1 WHERE CerereID = ?").arg(t), {cerereID});
    return n;
}

}  // namespace

class TestMainDelete : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;

    // Clicks the row of request `id`, which makes it the current request.
    void click(const QString& id) {
        QTreeWidget* l = w->lvwCereri;
        QTreeWidgetItem* row = rowOf(l, id);
        QVERIFY(row);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(row).center());
        QCOMPARE(w->RecCereri.integer("CerereID"), id.toLongLong());
    }
    // The key goes to the list wherever the focus is; the delete puts the focus on the list.
    void pressDelete() {
        w->txtCauta[0]->setFocus();
        QTest::keyClick(w->lvwCereri, Qt::Key_Delete);
    }
    QString selectedId() const {
        QTreeWidgetItem* row = w->lvwCereri->currentItem();
        return row && row->isSelected() ? row->text(0) : QString();
    }

private slots:
    void init() {
        env = fixture::startedOffice();
        requestRows();
        w = fixture::shownWindow();
    }
    void cleanup() {
        w.reset();
        env.reset();
    }

    // The listed order is 2, 4, 5, 6, 8.
    void currentRequestWithAPreviousOne_data() {
        QTest::addColumn<QString>("stored");  // family 1's requests changed before the click
        QTest::addColumn<bool>("childKept");  // the child 6 stays a person
        QTest::newRow("dates as the program stores them") << "" << false;
        // As text "03.03.2015" sorts before the older request's "2014-09-01".
        QTest::newRow("the previous start as dd.mm.yyyy")
            << "UPDATE Cereri SET DataStart = '03.03.2015' WHERE CerereID = 1" << false;
        // Named by that request without a member row there: deleting him would leave it naming no one.
        QTest::newRow("the child partner of the previous request")
            << "UPDATE Cereri SET MembruID2 = 6 WHERE CerereID = 1" << true;
    }
    void currentRequestWithAPreviousOne() {
        QFETCH(QString, stored);
        QFETCH(bool, childKept);
        if (!stored.isEmpty()) fixture::exec(stored);
        click("2");
        QCOMPARE(column(w->lvw[0], 0), (QStringList{"2", "1", "3"}));
        ui::testing::queueAnswer(ui::Yes);
        pressDelete();

        QCOMPARE(ui::testing::shown().size(), 1);
        const auto question = ui::testing::shown().first();
        QCOMPARE(question.text, QStringLiteral("Sigur doriti sa stergeti cererea 20 ?"));
        QCOMPARE(question.buttons, ui::YesNo | ui::DefaultButton2);
        QCOMPARE(question.icon, int(ui::Question));

        QCOMPARE(rowsOfRequest(2), 0);
        // The newer of the two left is current again; the older one stays closed.
        QVERIFY(BazaDate->scalar("SELECT DataStop FROM Cereri WHERE CerereID = 1").isNull());
        QCOMPARE(BazaDate->scalar("SELECT DataStop FROM Cereri WHERE CerereID = 3").toString(), QStringLiteral("2015-03-02"));
        QCOMPARE(count("SELECT COUNT(*) FROM Familii WHERE FamilieID = 1"), 1);
        // Only the child found in no other request goes with it.
        QCOMPARE(count("SELECT COUNT(*) FROM Membrii WHERE MembruID IN (1, 6, 8)"), childKept ? 3 : 2);
        QCOMPARE(count("SELECT COUNT(*) FROM Membrii WHERE MembruID = 6"), childKept ? 1 : 0);
        QCOMPARE(rowsOfRequest(1), 9);   // the request and one row in each table of its rows
        QCOMPARE(rowsOfRequest(4), 11);

        QCOMPARE(column(w->lvwCereri, 0), (QStringList{"4", "5", "6", "8"}));
        QCOMPARE(selectedId(), QStringLiteral("4"));   // the row that took its place
        QCOMPARE(w->lblRezul->text(), QStringLiteral("4 cereri"));
        QCOMPARE(w->focusWidget(), w->lvwCereri);
        // The history shows the family as it is now: the reopened request first, without an end.
        QCOMPARE(column(w->lvw[0], 0), (QStringList{"1", "3"}));
        QCOMPARE(column(w->lvw[0], 4), (QStringList{"", "02.03.2015"}));
    }

    // The family's only request takes the family and its own persons with it. Listed alone, its
    // row leaves an empty list.
    void onlyRequestOfAFamily() {
        w->cboAn->setCurrentIndex(-1);
        for (int i = 0; i < w->lstStare->count(); ++i) w->lstStare->item(i)->setCheckState(Qt::Unchecked);
        w->txtCauta[3]->setText("10");
        QTest::keyClick(w->txtCauta[3], Qt::Key_Return);
        QCOMPARE(column(w->lvwCereri, 0), QStringList{"4"});
        click("4");
        const QStringList before = dump();
        ui::testing::queueAnswer(ui::Yes);
        pressDelete();

        QCOMPARE(shownTexts(), QStringList{"Sigur doriti sa stergeti cererea 10 ?"});
        QCOMPARE(rowsOfRequest(4), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Familii WHERE FamilieID = 2"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Membrii WHERE MembruID IN (2, 7)"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Membrii WHERE MembruID = 8"), 1);   // still in request 2
        // Nothing else went: the request, the family, 2 persons, 3 member rows, 7 other rows.
        QCOMPARE(dump().size(), before.size() - 1 - 1 - 2 - 3 - 7);
        QCOMPARE(count("SELECT COUNT(*) FROM Cereri WHERE DataStop IS NULL"), 4);   // none reopened

        QCOMPARE(w->lvwCereri->topLevelItemCount(), 0);
        QCOMPARE(w->lblRezul->text(), QStringLiteral("0 cereri"));
        QVERIFY(!w->cmdDelete->isEnabled());
        QVERIFY(!w->cmdAddCerere->isEnabled());
        QCOMPARE(w->lvw[0]->topLevelItemCount(), 0);
    }

    void selectionMovesToTheNeighbour_data() {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("selected");
        QTest::newRow("middle") << "5" << "6";
        QTest::newRow("last") << "8" << "6";
    }
    void selectionMovesToTheNeighbour() {
        QFETCH(QString, deleted);
        QFETCH(QString, selected);
        click("2");
        const QStringList history = column(w->lvw[0], 0);
        QVERIFY(fixture::selectRow(w->lvwCereri, deleted));
        ui::testing::queueAnswer(ui::Yes);
        pressDelete();
        QCOMPARE(rowsOfRequest(deleted.toInt()), 0);
        QVERIFY(!column(w->lvwCereri, 0).contains(deleted));
        QCOMPARE(selectedId(), selected);
        QCOMPARE(w->lblRezul->text(), QStringLiteral("4 cereri"));
        // Another family's history stays; the selected row is not made current.
        QCOMPARE(column(w->lvw[0], 0), history);
        QCOMPARE(w->RecCereri.integer("CerereID"), deleted.toLongLong());
    }

    // Declined, refused, or the request gone: the database and the window stay as they were,
    // and the clerk is told why.
    void nothingChanges_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("messages");
        const QString question = "Sigur doriti sa stergeti cererea 20 ?";
        QTest::newRow("nu") << "nu" << QStringList{question};
        QTest::newRow("plati") << "plati" << QStringList{"Nu puteti sterge cererea pentru ca are date in Plati!"};
        QTest::newRow("gone before") << "before"
                                     << QStringList{"Randul curent nu a fost gasit. Dati clic pe Cauta!"};
        QTest::newRow("gone during the question")
            << "during"
            << QStringList{question, "Cererea 20 nu mai exista: a fost stearsa intre timp de pe alt calculator. "
                                     "Nu s-a sters nimic. Dati clic pe Cauta!"};
        // Recorded by another program while the question is open.
        QTest::newRow("plati during the question")
            << "plati during" << QStringList{question, "Nu puteti sterge cererea pentru ca are date in Plati!"};
    }
    void nothingChanges() {
        QFETCH(QString, kind);
        QFETCH(QStringList, messages);
        click("2");
        const QStringList listed = column(w->lvwCereri, 0);
        const QStringList history = column(w->lvw[0], 0);
        // Another workstation deletes the request's own row.
        std::unique_ptr<db::Database> other = db::Database::open(BazaDate->path());
        auto deleteElsewhere = [&] { other->exec("DELETE FROM Cereri WHERE CerereID = 2"); };
        seam::Restore hook;
        const QString plata = "INSERT INTO Plati (CerereID) VALUES (2)";
        if (kind == "plati") fixture::exec(plata);
        if (kind == "before") deleteElsewhere();
        QStringList expected;
        if (kind == "during") {
            {
                db::Transaction t(*BazaDate);
                fixture::exec("DELETE FROM Cereri WHERE CerereID = 2");
                expected = dump();
            }
            // After the question, as the delete begins.
            hook = db::testing::onStatement([&, done = false](const QString& sql) mutable {
                if (done || !sql.startsWith("BEGIN")) return;
                done = true;
                deleteElsewhere();
            });
        } else if (kind == "plati during") {
            {
                db::Transaction t(*BazaDate);
                fixture::exec(plata);
                expected = dump();
            }
        } else {
            expected = dump();
        }
        // Every message is shown once the delete's write has ended.
        QStringList insideAWrite;
        ui::testing::whileShown([&](const ui::testing::Shown& m) {
            if (BazaDate->inTransaction()) insideAWrite << m.text;
            if (kind == "plati during" && m.text.startsWith("Sigur")) other->exec(plata);
        });
        ui::testing::queueAnswer(kind == "nu" ? ui::No : ui::Yes);
        pressDelete();
        hook.reset();

        QCOMPARE(shownTexts(), messages);
        QCOMPARE(insideAWrite, QStringList());
        QCOMPARE(dump(), expected);
        QCOMPARE(column(w->lvwCereri, 0), listed);
        QCOMPARE(selectedId(), QStringLiteral("2"));
        QCOMPARE(column(w->lvw[0], 0), history);
        // A request found gone is no current request any more.
        const bool gone = kind == "before" || kind == "during";
        QCOMPARE(w->RecCereri.eof(), gone);
        if (!gone) QCOMPARE(w->RecCereri.integer("CerereID"), 2);
    }

    // A failure at each write of the delete in turn leaves the file exactly as it was, the list,
    // its selection, the history and the current request too.
    void failureAtEveryWrite() {
        click("2");
        const QStringList before = dump();
        const QStringList listed = column(w->lvwCereri, 0);
        const QStringList history = column(w->lvw[0], 0);
        auto isWrite = [](const QString& sql) { return !sql.startsWith("SELECT") && !sql.startsWith("PRAGMA"); };

        // The writes of one delete, counted on a run stopped at its last one.
        int writes = 0;
        {
            const auto counting = db::testing::onStatement([&](const QString& sql) {
                if (!isWrite(sql)) return;
                ++writes;
                if (sql == "COMMIT") throw db::DbError(3146, "injected");
            });
            ui::testing::queueAnswer(ui::Yes);
            pressDelete();
        }
        QVERIFY(writes >= 13);   // begin, persons, eight detail tables, request, reopening, commit

        for (int failAt = 1; failAt <= writes; ++failAt) {
            ui::testing::clearShown();
            int seen = 0;
            {
                const auto failing = db::testing::onStatement([&](const QString& sql) {
                    if (isWrite(sql) && ++seen == failAt) throw db::DbError(3146, "injected");
                });
                ui::testing::queueAnswer(ui::Yes);
                pressDelete();
            }
            QCOMPARE(shownTexts(), (QStringList{"Sigur doriti sa stergeti cererea 20 ?",
                                                "Eroare Brindova din \"Delete Cereri\" 3146 injected"}));
            QCOMPARE(dump(), before);
            QVERIFY(!BazaDate->inTransaction());
            QCOMPARE(column(w->lvwCereri, 0), listed);
            QCOMPARE(selectedId(), QStringLiteral("2"));
            QCOMPARE(column(w->lvw[0], 0), history);
            QCOMPARE(w->lblRezul->text().trimmed(), QStringLiteral("5 cereri"));
            QCOMPARE(w->RecCereri.integer("CerereID"), 2);
        }

        // Without a failure the same delete goes through.
        ui::testing::queueAnswer(ui::Yes);
        pressDelete();
        QCOMPARE(rowsOfRequest(2), 0);
    }
};

ZV_TEST_MAIN(TestMainDelete)
#include "tst_maindelete.moc"
