#include "fixtures/TestMain.h"
#include "db/Seams.h"
#include "refdata/frmAddGradinite.h"
#include "refdata/frmGradinite.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

namespace {

void addScoala(qint64 key, const QString& name, const QString& address = QStringLiteral("Str. Scolii 1")) {
    BazaDate->exec(QStringLiteral("INSERT INTO Scoli (ScoalaID, Denumire, Adresa) VALUES (?, ?, ?)"), {key, name, address});
}

// The clerk types into the dialog and presses OK once.
void answerDialogWith(const QString& name, const QString& address) {
    ui::testing::onModal("frmAddGradinite", [=](QDialog* d) {
        auto* dlg = static_cast<frmAddGradinite*>(d);
        dlg->txtText[0]->setText(name);
        dlg->txtText[1]->setText(address);
        dlg->cmdOK_Click();
        return dlg->result();
    });
}

QStringList lines(const frmGradinite& w) {
    QStringList out;
    for (int i = 0; i < w.lvwSate->topLevelItemCount(); ++i) {
        const auto* it = w.lvwSate->topLevelItem(i);
        out << it->text(0) + "|" + it->text(1) + "|" + it->text(2);
    }
    return out;
}

int selectedRow(const frmGradinite& w) {
    const auto sel = w.lvwSate->selectedItems();
    return sel.size() == 1 ? w.lvwSate->indexOfTopLevelItem(sel.first()) : -1;
}

void select(frmGradinite& w, int row) { w.lvwSate->topLevelItem(row)->setSelected(true); }

QStringList stored() {
    QStringList out;
    for (auto rs = BazaDate->query(QStringLiteral("SELECT * FROM Scoli ORDER BY ScoalaID")); !rs.eof(); rs.MoveNext())
        out << rs.text("ScoalaID") + "|" + rs.text("Denumire") + "|" + rs.text("Adresa");
    return out;
}

}  // namespace

class TestFrmGradinite : public QObject {
    Q_OBJECT

private slots:
    void emptyRegister() {
        TestEnv env;
        frmGradinite w;
        QCOMPARE(w.lvwSate->topLevelItemCount(), 0);
        QVERIFY(!w.cmdEdit->isEnabled());
        QVERIFY(!w.cmdDelete->isEnabled());
        QVERIFY(w.lvwSate->isColumnHidden(0));
        // Keys on the list reach the commands even with the buttons disabled.
        QTest::keyClick(w.lvwSate, Qt::Key_Return);
        QTest::keyClick(w.lvwSate, Qt::Key_Delete);
        QCOMPARE(ui::testing::shownTexts(),
                 (QStringList{"Selectati mai intai o gradinita", "Selectati mai intai o gradinita"}));
        QVERIFY(ui::testing::modalShown().isEmpty());
    }

    void addGetsTheNextKeyAndIsSelected_data() {
        QTest::addColumn<QList<qint64>>("keys");
        QTest::addColumn<QString>("newKey");
        QTest::newRow("empty table") << QList<qint64>{} << "1";
        QTest::newRow("greatest key 7") << QList<qint64>{2, 7} << "8";
        QTest::newRow("greatest key 254") << QList<qint64>{254} << "255";
        QTest::newRow("greatest key 255: refused") << QList<qint64>{255} << "256";
    }
    void addGetsTheNextKeyAndIsSelected() {
        QFETCH(QList<qint64>, keys);
        QFETCH(QString, newKey);
        TestEnv env;
        for (qint64 k : keys) addScoala(k, QStringLiteral("Z gradinita %1").arg(k));
        frmGradinite w;
        answerDialogWith("  A gradinita noua ", " Str. Noua 2  ");
        w.cmdAdd_Click();

        if (newKey == "256") {  // a child's kindergarten is one byte
            QVERIFY(!w.ESTE_OK);
            QCOMPARE(ui::testing::shownTexts(),
                     QStringList{"Gradinita nu a fost salvata: programul poate tine cel mult 255 de gradinite."});
            QCOMPARE(stored().size(), keys.size());
            return;
        }
        QVERIFY(w.ESTE_OK);
        QCOMPARE(stored().last(), newKey + "|A gradinita noua|Str. Noua 2");
        QCOMPARE(lines(w).last(), newKey + "|A gradinita noua|Str. Noua 2");
        QCOMPARE(selectedRow(w), keys.size());
        QVERIFY(w.cmdEdit->isEnabled());
        QVERIFY(w.cmdDelete->isEnabled());
    }

    void dialogRefusals_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");   // empty: saved under the trimmed name
        QTest::newRow("blank name") << 1 << "   " << "Str. 1" << "Nu ati completat denumirea gradinitei";
        QTest::newRow("blank address") << 1 << "Noua" << "  " << "Nu ati completat adresa gradinitei";
        QTest::newRow("same name in other case") << 1 << " gradinita NR 1 " << "Str. 1" << "Aceasta gradinita exista deja";
        QTest::newRow("same name with quote and star") << 1 << "o'neil* [a]" << "Str. 1" << "Aceasta gradinita exista deja";
        QTest::newRow("Romanian letters in other case") << 1 << "GRĂDINIȚA ȘTEFĂNEȘTI" << "Str. 1"
                                                        << "Aceasta gradinita exista deja";
        QTest::newRow("bracket is no pattern") << 1 << "Gradinita nr [1]" << "Str. 1" << "";
        QTest::newRow("wildcards are no pattern") << 1 << "Gradinita nr ?" << "Str. 1" << "";
        QTest::newRow("star and hash are no pattern") << 1 << "Gradinita*#" << "Str. 1" << "";
        QTest::newRow("edit keeps its own name") << 2 << "GRADINITA NR 1" << "Str. 9" << "";
        QTest::newRow("edit to another's name") << 2 << "O'Neil* [A]" << "Str. 9" << "Aceasta gradinita exista deja";
        QTest::newRow("edit to another's name, Romanian letters") << 2 << "grădinița ștefănești" << "Str. 9"
                                                                  << "Aceasta gradinita exista deja";
    }
    void dialogRefusals() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        TestEnv env;
        addScoala(1, "Gradinita nr 1");
        addScoala(2, "O'Neil* [a]");
        addScoala(3, "Grădinița Ștefănești");
        const QStringList before = stored();
        frmGradinite w;
        answerDialogWith(name, address);
        if (mode == 1) {
            w.cmdAdd_Click();
        } else {
            select(w, 0);
            w.cmdEdit_Click();
        }

        if (message.isEmpty()) {
            QVERIFY(ui::testing::shownTexts().isEmpty());
            QVERIFY(w.ESTE_OK);
            const QString row = (mode == 1 ? "4|" : "1|") + name.trimmed() + "|" + address;
            QVERIFY2(stored().contains(row), qPrintable(stored().join(", ")));
            QCOMPARE(selectedRow(w), mode == 1 ? 3 : 0);
            QCOMPARE(lines(w).at(selectedRow(w)), row);
        } else {
            QCOMPARE(ui::testing::shownTexts(), QStringList{message});
            QVERIFY(!w.ESTE_OK);
            QCOMPARE(stored(), before);
        }
    }

    void dialogShowsTheRowToEdit() {
        TestEnv env;
        addScoala(4, "Gradinita Veche", "Str. Veche");
        frmGradinite w;
        select(w, 0);
        QStringList seen;
        ui::testing::onModal("frmAddGradinite", [&seen](QDialog* d) {
            auto* dlg = static_cast<frmAddGradinite*>(d);
            seen << dlg->windowTitle() << dlg->txtText[0]->text() << dlg->txtText[1]->text();
            dlg->cmdCancel_Click();
            return dlg->result();
        });
        w.cmdEdit_Click();
        QCOMPARE(seen, (QStringList{"Modificare Gradinita", "Gradinita Veche", "Str. Veche"}));
        QVERIFY(!w.ESTE_OK);
        QCOMPARE(stored(), QStringList{"4|Gradinita Veche|Str. Veche"});
    }

    void deleteSelectsTheNeighbour_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selected");
        QTest::newRow("middle line: next takes its place") << 1 << int(ui::Yes) << QStringList{"1", "5"} << 1;
        QTest::newRow("last line: the one before") << 2 << int(ui::Yes) << QStringList{"1", "3"} << 1;
        QTest::newRow("answered no") << 1 << int(ui::No) << QStringList{"1", "3", "5"} << 1;
    }
    void deleteSelectsTheNeighbour() {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(int, selected);
        TestEnv env;
        addScoala(1, "Unu");
        addScoala(3, "Trei");
        addScoala(5, "Cinci");
        frmGradinite w;
        select(w, row);
        ui::testing::queueAnswer(answer);
        QTest::keyClick(w.lvwSate, Qt::Key_Delete);

        const QString name = QStringList{"Unu", "Trei", "Cinci"}.at(row);
        QCOMPARE(ui::testing::shownTexts(), QStringList{"Sigur doriti sa stergeti gradinita " + name + " ?"});
        QCOMPARE(ui::testing::shown().first().buttons, int(ui::YesNo));
        QCOMPARE(ui::testing::shown().first().title, QStringLiteral("Stergere"));
        QStringList keys;
        for (const QString& s : stored()) keys << s.section('|', 0, 0);
        QCOMPARE(keys, left);
        QCOMPARE(w.lvwSate->topLevelItemCount(), left.size());
        QCOMPARE(selectedRow(w), selected);
    }

    void kindergartenInUseStays_data() {
        QTest::addColumn<bool>("meanwhile");  // taken by a request saved elsewhere while the question is asked
        QTest::addColumn<bool>("saveElsewhere");  // another workstation saves while the refusal is shown
        QTest::newRow("used by a stored request") << false << false;
        QTest::newRow("taken elsewhere while the question is asked") << true << false;
        QTest::newRow("a save elsewhere while the refusal is shown") << true << true;
    }
    void kindergartenInUseStays() {
        QFETCH(bool, meanwhile);
        QFETCH(bool, saveElsewhere);
        TestEnv env;
        addScoala(1, "Folosita");
        addScoala(2, "Libera");
        const QString folosita = "INSERT INTO CereriMembrii (CerereID, MembruID, GradinitaID) VALUES (1, 1, 1)";
        if (!meanwhile) BazaDate->exec(folosita);
        // The other workstation's save does not wait for a lock: it would give up after 5 s.
        const auto noWait = db::testing::onLockWait([](int) { return false; });
        auto otherWorkstation = db::Database::open(env.path("Zarvel.mdb"));
        QString savedElsewhere;
        ui::testing::queueAnswer(ui::Yes);
        ui::testing::whileShown([&](const ui::testing::Shown& m) {
            if (meanwhile && m.text.startsWith("Sigur")) otherWorkstation->exec(folosita);
            if (saveElsewhere && m.text.startsWith("Gradinita Folosita")) {
                try {
                    otherWorkstation->exec("INSERT INTO Scoli (ScoalaID, Denumire, Adresa) VALUES (3, 'Noua', 'Str. 3')");
                    savedElsewhere = "saved";
                } catch (const db::DbError& e) {
                    savedElsewhere = e.text();
                }
            }
        });
        frmGradinite w;
        w.show();
        select(w, 0);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QStringList spuse{"Gradinita Folosita nu poate fi stearsa pentru ca face parte din cel putin o cerere"};
        if (meanwhile) spuse.prepend("Sigur doriti sa stergeti gradinita Folosita ?");
        QCOMPARE(ui::testing::shownTexts(), spuse);
        QCOMPARE(savedElsewhere, saveElsewhere ? QString("saved") : QString());
        QCOMPARE(stored().size(), saveElsewhere ? 3 : 2);
        QVERIFY(stored().contains("1|Folosita|Str. Scolii 1"));
        QCOMPARE(w.lvwSate->topLevelItemCount(), 2);
    }

    void deletingTheOnlyLineEmptiesTheRegister() {
        TestEnv env;
        addScoala(1, "Singura");
        frmGradinite w;
        select(w, 0);
        ui::testing::queueAnswer(ui::Yes);
        w.cmdDelete_Click();
        QVERIFY(stored().isEmpty());
        QCOMPARE(w.lvwSate->topLevelItemCount(), 0);
        QVERIFY(!w.cmdEdit->isEnabled());
        QVERIFY(!w.cmdDelete->isEnabled());
        QCOMPARE(ui::testing::shownTexts().size(), 1);  // the question, no error

        answerDialogWith("Alta", "Str. 2");
        w.cmdAdd_Click();
        QCOMPARE(lines(w), QStringList{"1|Alta|Str. 2"});
        QVERIFY(w.cmdEdit->isEnabled());
    }

    void failedWriteIsNoSuccess_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("add") << 1;
        QTest::newRow("edit") << 2;
    }
    void failedWriteIsNoSuccess() {
        QFETCH(int, mode);
        TestEnv env;
        addScoala(1, "Prima");
        BazaDate->exec(QStringLiteral("CREATE TRIGGER fara_ins BEFORE INSERT ON Scoli BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
        BazaDate->exec(QStringLiteral("CREATE TRIGGER fara_upd BEFORE UPDATE ON Scoli BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
        frmGradinite w;
        w.ESTE_OK = true;  // left over from an earlier save
        bool stayedOpen = false;
        ui::testing::onModal("frmAddGradinite", [&](QDialog* d) {
            auto* dlg = static_cast<frmAddGradinite*>(d);
            dlg->txtText[0]->setText("Noua");
            dlg->txtText[1]->setText("Str. 3");
            dlg->cmdOK_Click();
            stayedOpen = dlg->result() != QDialog::Accepted;
            return dlg->result();
        });
        if (mode == 1) {
            w.cmdAdd_Click();
        } else {
            select(w, 0);
            w.cmdEdit_Click();
        }

        QVERIFY(!w.ESTE_OK);
        QVERIFY(stayedOpen);
        QCOMPARE(ui::testing::shownTexts().size(), 1);
        QVERIFY(ui::testing::shownTexts().first().contains("refuzat"));
        QCOMPARE(stored(), QStringList{"1|Prima|Str. Scolii 1"});
        QCOMPARE(lines(w), QStringList{"1|Prima|Str. Scolii 1"});

        // The working set is still sound: once writes pass again the same window saves.
        BazaDate->exec(QStringLiteral("DROP TRIGGER fara_ins"));
        BazaDate->exec(QStringLiteral("DROP TRIGGER fara_upd"));
        if (mode == 1) {
            w.cmdAdd_Click();
            QCOMPARE(lines(w), (QStringList{"1|Prima|Str. Scolii 1", "2|Noua|Str. 3"}));
        } else {
            w.cmdEdit_Click();
            QCOMPARE(lines(w), QStringList{"1|Noua|Str. 3"});
        }
        QVERIFY(w.ESTE_OK);
    }

    // A long name is read whole in the dialog: the form font is the narrow stand-in of the
    // forms' font, not a wider fallback that pushes the name's start out of the field.
    void longTextsFitTheirFields() {
        TestEnv env;
        addScoala(1, "Gradinita cu program prelungit nr. 12 Ștefănești", "Str. Mihai Eminescu nr. 145, bl. A3");
        frmGradinite w;
        w.Adaug = 2;
        w.Rec.MoveFirst();
        frmAddGradinite dlg(&w);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        for (const QLineEdit* t : dlg.txtText) {
            const int room = t->contentsRect().width() - 2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            QVERIFY2(t->fontMetrics().horizontalAdvance(t->text()) <= room, qPrintable(t->text()));
        }
    }

    // The clerk's first Up or End after a save moves from the line the save selected.
    void keysMoveFromTheSavedLine_data() {
        QTest::addColumn<int>("edited");   // -1: a kindergarten is added
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Up after an add") << -1 << int(Qt::Key_Up) << 4;
        QTest::newRow("Up after an edit") << 3 << int(Qt::Key_Up) << 2;
        QTest::newRow("End after an edit") << 1 << int(Qt::Key_End) << 4;
    }
    void keysMoveFromTheSavedLine() {
        QFETCH(int, edited);
        QFETCH(int, key);
        QFETCH(int, expected);
        TestEnv env;
        for (int k = 1; k <= 5; ++k) addScoala(k, QStringLiteral("Gradinita %1").arg(k));
        frmGradinite w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        answerDialogWith("Gradinita noua", "Str. Noua");
        if (edited < 0) {
            w.cmdAdd_Click();
        } else {
            QTest::mouseClick(w.lvwSate->viewport(), Qt::LeftButton, {},
                              w.lvwSate->visualItemRect(w.lvwSate->topLevelItem(edited)).center());
            w.cmdEdit_Click();
        }
        QVERIFY(w.ESTE_OK);
        QTest::keyClick(w.lvwSate, Qt::Key(key));
        QCOMPARE(selectedRow(w), expected);
    }

    // Another workstation saved or removed the kindergarten while the clerk was editing it:
    // the save is refused with the engine's error, the register shows what the table holds,
    // and the dialog stays open with the clerk's text.
    void editOfARowChangedElsewhere_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("reread");
        QTest::addColumn<QString>("secondTry");   // error of a second OK, empty: saved
        QTest::addColumn<QStringList>("after");
        QTest::newRow("changed") << "UPDATE Scoli SET Adresa = 'Str. Lor' WHERE ScoalaID = 1" << "3197"
                                 << QStringList{"1|Prima|Str. Lor", "2|A doua|Str. 2"} << ""
                                 << QStringList{"1|Prima|Str. Mea", "2|A doua|Str. 2"};
        // A second OK must not write the clerk's text over another kindergarten.
        QTest::newRow("removed") << "DELETE FROM Scoli WHERE ScoalaID = 1" << "3167"
                                 << QStringList{"2|A doua|Str. 2"} << "3021" << QStringList{"2|A doua|Str. 2"};
    }
    void editOfARowChangedElsewhere() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, error);
        QFETCH(QStringList, reread);
        QFETCH(QString, secondTry);
        QFETCH(QStringList, after);
        TestEnv env;
        addScoala(1, "Prima", "Str. 1");
        addScoala(2, "A doua", "Str. 2");
        auto otherWorkstation = db::Database::open(env.path("Zarvel.mdb"));
        frmGradinite w;
        select(w, 0);
        QStringList seen;
        bool savedAtFirst = true;
        QStringList linesMeanwhile;
        ui::testing::onModal("frmAddGradinite", [&](QDialog* d) {
            auto* dlg = static_cast<frmAddGradinite*>(d);
            otherWorkstation->exec(elsewhere);
            dlg->txtText[1]->setText("Str. Mea");
            dlg->cmdOK_Click();
            savedAtFirst = w.ESTE_OK || dlg->result() == QDialog::Accepted;
            linesMeanwhile = lines(w);
            seen << dlg->txtText[1]->text();
            dlg->cmdOK_Click();
            return dlg->result();
        });
        w.cmdEdit_Click();

        QVERIFY(!savedAtFirst);
        QCOMPARE(seen, QStringList{"Str. Mea"});
        QCOMPARE(linesMeanwhile, reread);
        const QStringList shown = ui::testing::shownTexts();
        QCOMPARE(shown.size(), secondTry.isEmpty() ? 1 : 2);
        QVERIFY2(shown.first().startsWith(error + " "), qPrintable(shown.first()));
        if (!secondTry.isEmpty()) QVERIFY2(shown.last().startsWith(secondTry + " "), qPrintable(shown.last()));
        QCOMPARE(w.ESTE_OK, secondTry.isEmpty());
        QCOMPARE(stored(), after);
        QCOMPARE(lines(w), after);
    }

    // The only kindergarten was removed elsewhere during its edit: the register read again is
    // empty, and so is the list; nothing is left to modify or delete.
    void rereadOfAnEmptiedRegisterShowsNoLines() {
        TestEnv env;
        addScoala(1, "Singura");
        auto otherWorkstation = db::Database::open(env.path("Zarvel.mdb"));
        frmGradinite w;
        select(w, 0);
        QStringList linesMeanwhile;
        ui::testing::onModal("frmAddGradinite", [&](QDialog* d) {
            auto* dlg = static_cast<frmAddGradinite*>(d);
            otherWorkstation->exec("DELETE FROM Scoli");
            dlg->cmdOK_Click();
            linesMeanwhile = lines(w);
            return dlg->result();
        });
        w.cmdEdit_Click();
        QCOMPARE(linesMeanwhile, QStringList{});
        QVERIFY(!w.ESTE_OK);
        QVERIFY(!w.cmdEdit->isEnabled());
        QVERIFY(!w.cmdDelete->isEnabled());
        QVERIFY(stored().isEmpty());
    }
};

ZV_TEST_MAIN(TestFrmGradinite)
#include "tst_frmGradinite.moc"
