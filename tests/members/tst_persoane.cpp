// The persons list and its person dialog: find as you type, a correction, a delete.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "TestEnv.h"

#include "members/frmAddMembrii2.h"
#include "members/frmMembrii.h"
#include "ui/FocusConvention.h"
#include "ui/Seams.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>

using ui::testing::shownTexts;

namespace {

void person(int id, const QString& nume, const QString& prenume, const QString& cnp, const QVariant& tipAct = {},
            const QVariant& serie = {}, const QVariant& nr = {}, const QVariant& eliberat = {}) {
    BazaDate->exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, Eliberat) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {id, nume, prenume, cnp, tipAct, serie, nr, eliberat});
}

// Xab is a member of request 1, XA only titular of request 2; Yb and popa are in no request.
void persons() {
    person(1, "Xab", "Ion", "1800101123456", 2, "XB", "123456", "SPCLEP Zarvel");
    person(2, "XA", "Ana", "2800101123456", 99, "", "", "");
    person(3, "Yb", "Bogdan", "1700101123456", {}, "ZZ", "111", {});
    person(4, "popa", "Dan", "1600101123456", 3, "AB", "222", "Politia");
    BazaDate->exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1)");
    BazaDate->exec("INSERT INTO Cereri (CerereID, FamilieID, MembruID1) VALUES (2, 1, 2)");
}

QString stored(int id) {
    db::Recordset rs = BazaDate->query("SELECT * FROM Membrii WHERE MembruID = ?", {id});
    if (rs.eof()) return {};
    QStringList c;
    for (const char* f : {"Nume", "Prenume", "CNP", "SerieBI", "NrBI", "Eliberat"}) c << rs.text(f);
    return c.join('|');
}

// Every column of the stored row as SQLite quotes it: a Null, a blank after a text and the
// type of a value all show.
QStringList storedExactly(int id) {
    QStringList out;
    for (const db::ColumnInfo& c : BazaDate->columns("Membrii"))
        out << c.name + '=' +
                   BazaDate->scalar(QStringLiteral("SELECT quote(\"%1\") FROM Membrii WHERE MembruID = ?").arg(c.name),
                                    {id})
                       .toString();
    return out;
}

QString line(const QTreeWidgetItem* it) {
    QStringList c;
    for (int i = 0; i < it->columnCount(); ++i) c << it->text(i);
    return c.join('|');
}

QString selectedID(const frmMembrii& w) {
    const auto sel = w.lvwMembrii->selectedItems();
    return sel.size() == 1 ? sel.first()->text(0) : QString();
}

QStringList order(const frmMembrii& w) {
    QStringList ids;
    for (int i = 0; i < w.lvwMembrii->topLevelItemCount(); ++i) ids << w.lvwMembrii->topLevelItem(i)->text(0);
    return ids;
}

void select(frmMembrii& w, const QString& id) {
    for (int i = 0; i < w.lvwMembrii->topLevelItemCount(); ++i)
        if (w.lvwMembrii->topLevelItem(i)->text(0) == id) w.lvwMembrii->setCurrentItem(w.lvwMembrii->topLevelItem(i), 1);
}

// The person dialog, when shown, is handed to `act`; its result is what OK or Renunt left.
void answerDialog(std::function<void(frmAddMembrii2*)> act) {
    ui::testing::onModal("frmAddMembrii2", [act](QDialog* d) {
        act(static_cast<frmAddMembrii2*>(d));
        return d->result();
    });
}

}  // namespace

class TestPersoane : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMembrii> w;

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        persons();
        w = std::make_unique<frmMembrii>();
        w->show();
    }
    void cleanup() {
        w.reset();
        env.reset();
    }

    void listsEveryPerson() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Persoane (membrii familiilor)"));
        QVERIFY(w->lvwMembrii->isColumnHidden(0));
        QVERIFY(!w->cmdAdd->isVisible());
        QVERIFY(w->cmdEdit->isEnabled() && w->cmdDelete->isEnabled());
        QStringList lines;
        for (int i = 0; i < w->lvwMembrii->topLevelItemCount(); ++i) lines << line(w->lvwMembrii->topLevelItem(i));
        // The kind of document by its text in list 28; a code the list lacks shows nothing.
        QCOMPARE(lines, (QStringList{"1|Xab|Ion|1800101123456|CI|XB|123456|SPCLEP Zarvel", "2|XA|Ana|2800101123456||||",
                                     "3|Yb|Bogdan|1700101123456||ZZ|111|", "4|popa|Dan|1600101123456|BI|AB|222|Politia"}));
        QStringList headers;
        for (int c = 0; c < w->lvwMembrii->columnCount(); ++c) headers << w->lvwMembrii->headerItem()->text(c);
        QCOMPARE(headers,
                 (QStringList{"ID", "Nume", "Prenume", "CNP", "Tip Act", "Serie BI", "Nr BI", "Eliberat"}));
        const QFontMetrics fm = w->lvwMembrii->header()->fontMetrics();
        for (int c = 1; c < headers.size(); ++c)
            QVERIFY2(w->lvwMembrii->columnWidth(c) > fm.horizontalAdvance(headers[c]) + 8, qPrintable(headers[c]));
    }

    void findAsYouType_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("order");
        const QStringList byNume{"4", "2", "1", "3"};  // popa, XA, Xab, Yb: letter case plays no part
        QTest::newRow("family name in any case") << 0 << "xa" << "2" << byNume;
        QTest::newRow("longer family name") << 0 << "XAB" << "1" << byNume;
        QTest::newRow("blanks only: the first row") << 0 << "  " << "4" << byNume;
        QTest::newRow("blanks around") << 0 << " yb " << "3" << byNume;
        QTest::newRow("no match: the row of \"x\" stays") << 0 << "xz" << "2" << byNume;
        QTest::newRow("given name") << 1 << "da" << "4" << QStringList{"2", "3", "4", "1"};
        QTest::newRow("CNP") << 2 << "17" << "3" << QStringList{"4", "3", "1", "2"};
    }
    void findAsYouType() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(QStringList, order);
        QTest::keyClicks(w->txt[box], typed);
        QCOMPARE(selectedID(*w), selected);
        QCOMPARE(::order(*w), order);
        QVERIFY(shownTexts().isEmpty());
        // A column click sorts by that column.
        QTest::mouseClick(w->lvwMembrii->header()->viewport(), Qt::LeftButton, {},
                          QPoint(w->lvwMembrii->header()->sectionViewportPosition(3) + 5, 5));
        QCOMPARE(::order(*w), (QStringList{"4", "3", "1", "2"}));
        QCOMPARE(selectedID(*w), selected);
    }

    // A name typed with either form of ș and ț finds one stored with the other: the comma below
    // a Romanian keyboard types, the cedilla of data converted from older code pages.
    void eitherFormOfSAndT_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        // 5 ŞERBAN ŢICU is stored with cedillas, 6 ȘTEFAN ȚEPEȘ with commas below.
        QTest::newRow("Ș for Ş") << 0 << QStringLiteral("ȘER") << "5";
        QTest::newRow("ș for Ş") << 0 << QStringLiteral("șer") << "5";
        QTest::newRow("Ş for Ș") << 0 << QStringLiteral("ŞTE") << "6";
        QTest::newRow("ş for Ș") << 0 << QStringLiteral("şte") << "6";
        QTest::newRow("Ț for Ţ") << 1 << QStringLiteral("ȚIC") << "5";
        QTest::newRow("ț for Ţ") << 1 << QStringLiteral("țic") << "5";
        QTest::newRow("Ţ for Ț") << 1 << QStringLiteral("ŢEP") << "6";
        QTest::newRow("ţ for Ț") << 1 << QStringLiteral("ţep") << "6";
    }
    void eitherFormOfSAndT() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        person(5, QStringLiteral("ŞERBAN"), QStringLiteral("ŢICU"), "1900101123456");
        person(6, QStringLiteral("ȘTEFAN"), QStringLiteral("ȚEPEȘ"), "1910101123456");
        w = std::make_unique<frmMembrii>();
        w->show();
        tasteazaLitere(w->txt[box], typed);
        QCOMPARE(w->txt[box]->text(), typed);
        QCOMPARE(selectedID(*w), selected);
        QVERIFY(shownTexts().isEmpty());
        // Stored as they were.
        QCOMPARE(stored(5).section('|', 0, 1), QStringLiteral("ŞERBAN|ŢICU"));
        QCOMPARE(stored(6).section('|', 0, 1), QStringLiteral("ȘTEFAN|ȚEPEȘ"));
    }

    void enterInASearchBox() {
        QString opened;
        answerDialog([&](frmAddMembrii2* d) { opened = d->txtMembru[2]->text(); });
        QTest::keyClicks(w->txt[2], "28");
        QTest::keyClick(w->txt[2], Qt::Key_Return);
        QCOMPARE(opened, QStringLiteral("2800101123456"));
        QCOMPARE(ui::testing::modalShown(), QStringList{"frmAddMembrii2"});

        QTest::keyClicks(w->txt[0], "Q ");
        QTest::keyClick(w->txt[0], Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{"Nu s-a gasit Numele: Q "});
        QCOMPARE(ui::testing::modalShown().size(), 1);
    }

    void correction() {
        QList<int> limits;
        answerDialog([&](frmAddMembrii2* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Modificare date persoana"));
            for (QLineEdit* t : d->txtMembru) limits << t->maxLength();
            d->txtMembru[0]->setText("  Popescu ");
            d->txtMembru[1]->setText(" Ion Vasile");
            d->txtMembru[3]->setText("ZX ");
            d->txtMembru[5]->setText(" SPCLEP Zarvel 2 ");
            d->cmdOK->click();
        });
        select(*w, "3");
        const QRect r = w->lvwMembrii->visualItemRect(w->lvwMembrii->currentItem());
        QTest::mouseDClick(w->lvwMembrii->viewport(), Qt::LeftButton, {}, r.center());
        // The boxes hold no more than the columns do.
        QCOMPARE(limits, (QList<int>{20, 30, 13, 3, 9, 32767}));
        QVERIFY(w->ESTE_OK);
        QCOMPARE(w->Adaug, uint8_t(2));
        QCOMPARE(stored(3), QStringLiteral("Popescu|Ion Vasile|1700101123456|ZX|111|SPCLEP Zarvel 2"));
        QCOMPARE(line(w->lvwMembrii->currentItem()),
                 QStringLiteral("3|Popescu|Ion Vasile|1700101123456||ZX|111|SPCLEP Zarvel 2"));
        QVERIFY(shownTexts().isEmpty());

        // Renunt writes nothing and leaves the row.
        answerDialog([](frmAddMembrii2* d) {
            d->txtMembru[0]->setText("Altul");
            d->cmdCancel->click();
        });
        QTest::keyClick(w->lvwMembrii, Qt::Key_Return);
        QVERIFY(!w->ESTE_OK);
        QCOMPARE(stored(3).section('|', 0, 0), QStringLiteral("Popescu"));
    }

    void untypedBoxesKeptAsStored_data() {
        QTest::addColumn<bool>("passThrough");   // every box entered and left with Tab before OK
        QTest::addColumn<int>("box");            // the box typed in, -1 for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("changed");  // the columns OK writes, quoted
        QTest::newRow("untouched OK") << false << -1 << "" << QStringList();
        QTest::newRow("every box passed through") << true << -1 << "" << QStringList();
        QTest::newRow("only the number typed") << true << 4 << "987" << QStringList{"NrBI='987'"};
        QTest::newRow("a given name typed: capital, trimmed")
            << true << 1 << "mihai " << QStringList{"Prenume='Mihai'"};
    }
    // A correction writes only the boxes the clerk changed. A box left as shown, or only passed
    // through, keeps its column as stored: a blank after the name, small letters, a Null.
    void untypedBoxesKeptAsStored() {
        QFETCH(bool, passThrough);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, changed);
        person(7, "CONSTANTIN ", "andrei", "5120303123456", {}, "XY ", "123", {});
        w = std::make_unique<frmMembrii>();
        w->show();
        QStringList expected = storedExactly(7);
        for (const QString& c : changed)
            for (QString& e : expected)
                if (e.section('=', 0, 0) == c.section('=', 0, 0)) e = c;
        answerDialog([&](frmAddMembrii2* d) {
            d->show();
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            if (passThrough) {
                d->txtMembru[0]->setFocus();
                for (int i = 0; i < 6; ++i) {
                    QTRY_VERIFY(d->txtMembru[i]->hasFocus());
                    if (i == box) tasteaza(d->txtMembru[i], typed, false);
                    QTest::keyClick(d->txtMembru[i], Qt::Key_Tab);
                }
            }
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        select(*w, "7");
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        QVERIFY(shownTexts().isEmpty());
        QVERIFY(w->ESTE_OK);
        QCOMPARE(storedExactly(7), expected);
    }

    void oneLineBoxes_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("route");   // how the text arrives; "" for none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");   // what the box holds then
        QTest::addColumn<QStringList>("changed");  // the columns OK writes, quoted
        QTest::newRow("a name pasted over two lines") << 0 << "paste" << "Popescu\r\nIon" << "Popescu Ion"
                                                      << QStringList{"Nume='Popescu Ion'"};
        QTest::newRow("a series pasted from a cell") << 3 << "paste" << "XZ\n" << "XZ " << QStringList{"SerieBI='XZ'"};
        QTest::newRow("a number dropped with its line break")
            << 4 << "drop" << "123456\n" << "123456 " << QStringList{"NrBI='123456'"};
        // Stored so elsewhere: the box shows it as stored, and OK leaves it so.
        QTest::newRow("a stored line break left untouched") << 5 << "" << "" << "SPCLEP\nZarvel" << QStringList();
        QTest::newRow("a stored line break, typed after")
            << 5 << "keys" << " 2" << "SPCLEP Zarvel 2" << QStringList{"Eliberat='SPCLEP Zarvel 2'"};
    }
    // A one-line box stores one line, however the text came in; what the program shows from the
    // table is not the clerk's, and stays as it is until he changes it.
    void oneLineBoxes() {
        QFETCH(int, box);
        QFETCH(QString, route);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QStringList, changed);
        person(8, "Ana", "Maria", "2900101123456", {}, "AB", "111", "SPCLEP\nZarvel");
        w = std::make_unique<frmMembrii>();
        w->show();
        QStringList expected = storedExactly(8);
        for (const QString& c : changed)
            for (QString& e : expected)
                if (e.section('=', 0, 0) == c.section('=', 0, 0)) e = c;
        QString held;
        answerDialog([&](frmAddMembrii2* d) {
            d->show();
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            QLineEdit* t = d->txtMembru[box];
            if (route == "paste") {
                golesteCaseta(t);
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
            } else if (route == "drop") {
                golesteCaseta(t);
                trageInCaseta(t, text);
            } else if (route == "keys") {
                focalizeaza(t);
                QTest::keyClick(t, Qt::Key_End);
                QTest::keyClicks(t, text);
            }
            held = t->text();
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        select(*w, "8");
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        QVERIFY(shownTexts().isEmpty());
        QVERIFY(w->ESTE_OK);
        QCOMPARE(held, shown);
        QCOMPARE(storedExactly(8), expected);
    }

    void correctionRefused_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");   // empty: saved
        const QString before = "Nu puteti salva datele inainte de a introduce ";
        QTest::newRow("no family name") << 0 << "   " << before + "Numele";
        QTest::newRow("no given name") << 1 << "" << before + "Prenumele";
        QTest::newRow("no CNP") << 2 << " " << before + "CNP-ul";
        QTest::newRow("another person's CNP") << 2 << "2800101123456"
                                              << "CNP-ul acestei persoane exista in Baza de Date la XA Ana";
        QTest::newRow("12 digits") << 2 << "170010112345" << "CNP incorect";
        QTest::newRow("pasted letters") << 2 << "17001011234AB" << "CNP incorect";
        QTest::newRow("no series") << 3 << "  " << before + "Seria actului de identitate";
        QTest::newRow("no number") << 4 << "" << before + "Numarul actului de identitate";
        QTest::newRow("own CNP unchanged") << 2 << "1700101123456" << "";
    }
    void correctionRefused() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString before = stored(3);
        QString focus;   // read while the dialog lives: it is gone once the click returns
        answerDialog([&](frmAddMembrii2* d) {
            d->txtMembru[box]->setText(text);
            d->cmdOK->click();
            if (QWidget* f = d->focusWidget()) focus = f->objectName();
            if (d->result() == 0) d->cmdCancel->click();
        });
        select(*w, "3");
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(shownTexts().isEmpty());
            QVERIFY(w->ESTE_OK);
            return;
        }
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(focus, QStringLiteral("txtMembru(%1)").arg(box));
        QVERIFY(!w->ESTE_OK);
        QCOMPARE(stored(3), before);
    }

    void anotherWorkstationMeanwhile_data() {
        QTest::addColumn<QString>("meanwhile");  // written on another connection after the list read the row
        QTest::addColumn<QString>("name");       // the family name after OK
        // As a request's save once stored his empty boxes: nothing the list shows changed.
        QTest::newRow("an empty text over a Null") << "UPDATE Membrii SET Eliberat = '' WHERE MembruID = 3" << "Ybc";
        QTest::newRow("the name changed") << "UPDATE Membrii SET Nume = 'Ybb' WHERE MembruID = 3" << "Ybb";
    }
    // A correction goes over the row only when it still reads as the list read it.
    void anotherWorkstationMeanwhile() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, name);
        db::Database::open(BazaDate->path())->exec(meanwhile);
        answerDialog([](frmAddMembrii2* d) {
            d->txtMembru[0]->setText("Ybc");
            d->cmdOK->click();
            if (d->result() == 0) d->cmdCancel->click();
        });
        select(*w, "3");
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        const bool saved = name == "Ybc";
        QCOMPARE(shownTexts(), saved ? QStringList() : QStringList{db::engineError(db::ErrDataChanged).text()});
        QCOMPARE(w->ESTE_OK, saved);
        QCOMPARE(stored(3).section('|', 0, 0), name);
    }

    void keysAndLeavingABox() {
        // The dialog on its own, shown, on XA's row.
        for (w->Rec.MoveFirst(); w->Rec.integer("MembruID") != 2; w->Rec.MoveNext()) {}
        w->Adaug = 2;
        frmAddMembrii2 d(w.get());
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        for (QLineEdit* t : d.txtMembru) t->clear();

        QTest::keyClicks(d.txtMembru[3], "ab1c");
        QCOMPARE(d.txtMembru[3]->text(), QStringLiteral("ABC"));
        QTest::keyClicks(d.txtMembru[4], "9x8");
        QCOMPARE(d.txtMembru[4]->text(), QStringLiteral("98"));
        QTest::keyClicks(d.txtMembru[0], "popescu-ionescu albu xyz");
        QCOMPARE(d.txtMembru[0]->text(), QStringLiteral("popescu-ionescu albu"));

        // Leaving a name box gives it a capital.
        d.txtMembru[0]->setFocus();
        QTest::keyClick(d.txtMembru[0], Qt::Key_Return);
        QTRY_VERIFY(d.txtMembru[1]->hasFocus());
        QCOMPARE(d.txtMembru[0]->text(), QStringLiteral("Popescu-ionescu albu"));

        // Leaving the CNP box with another person's code: the message, and back to the box.
        d.txtMembru[2]->setFocus();
        QTest::keyClicks(d.txtMembru[2], "18a00101123456");
        QCOMPARE(d.txtMembru[2]->text(), QStringLiteral("1800101123456"));
        QTest::keyClick(d.txtMembru[2], Qt::Key_Tab);
        QCOMPARE(shownTexts(), QStringList{"CNP-ul acestei persoane exista in Baza de Date la Xab Ion"});
        QTRY_VERIFY(d.txtMembru[2]->hasFocus());
        QCOMPARE(d.txtMembru[2]->palette().color(QPalette::Base), QColor::fromRgb(ui::kFocusColourRgb));

        // Her own code passes.
        ui::testing::clearShown();
        d.txtMembru[2]->setText("2800101123456");
        QTest::keyClick(d.txtMembru[2], Qt::Key_Tab);
        QTRY_VERIFY(d.txtMembru[3]->hasFocus());
        QVERIFY(shownTexts().isEmpty());

        // Alt-S saves, as the hint line says: here refused for the empty given name.
        QTest::keyClick(d.txtMembru[3], Qt::Key_S, Qt::AltModifier);
        QCOMPARE(shownTexts(), QStringList{"Nu puteti salva datele inainte de a introduce Prenumele"});
        QTRY_VERIFY(d.txtMembru[1]->hasFocus());
    }

    void deletion_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("meanwhile");  // written on another connection while the question is open
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("selected");
        const QStringList all{"1", "2", "3", "4"};
        QTest::newRow("member of a request")
            << "1" << int(ui::Yes) << ""
            << QStringList{"Datele persoanei Xab Ion nu pot fi sterse pentru ca fac parte din cel putin o cerere"} << all
            << "1";
        QTest::newRow("titular of a request")
            << "2" << int(ui::Yes) << ""
            << QStringList{"Datele persoanei XA Ana nu pot fi sterse pentru ca fac parte din cel putin o cerere"} << all
            << "2";
        QTest::newRow("answered No") << "3" << int(ui::No) << ""
                                     << QStringList{"Sigur doriti sa stergeti datele persoanei Yb ?"} << all << "3";
        QTest::newRow("in the middle: the next row") << "3" << int(ui::Yes) << ""
                                                     << QStringList{"Sigur doriti sa stergeti datele persoanei Yb ?"}
                                                     << QStringList{"1", "2", "4"} << "4";
        QTest::newRow("the last: the one before") << "4" << int(ui::Yes) << ""
                                                  << QStringList{"Sigur doriti sa stergeti datele persoanei popa ?"}
                                                  << QStringList{"1", "2", "3"} << "3";
        // A request saved on another workstation took him in by his CNP.
        QTest::newRow("taken by a request during the question")
            << "3" << int(ui::Yes) << "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 3, 2)"
            << QStringList{"Sigur doriti sa stergeti datele persoanei Yb ?",
                           "Datele persoanei Yb Bogdan nu pot fi sterse pentru ca fac parte din cel putin o cerere"}
            << all << "3";
        // The list shows what the table holds; no line stands for the person any more.
        QTest::newRow("deleted elsewhere during the question")
            << "3" << int(ui::Yes) << "DELETE FROM Membrii WHERE MembruID = 3"
            << QStringList{"Sigur doriti sa stergeti datele persoanei Yb ?",
                           db::engineError(db::ErrRecordDeleted).text()}
            << QStringList{"1", "2", "4"} << "";
    }
    void deletion() {
        QFETCH(QString, id);
        QFETCH(int, answer);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, left);
        QFETCH(QString, selected);
        auto otherWorkstation = db::Database::open(BazaDate->path());
        QStringList insideAWrite;
        ui::testing::whileShown([&](const ui::testing::Shown& m) {
            if (BazaDate->inTransaction()) insideAWrite << m.text;
            if (!meanwhile.isEmpty() && m.text.startsWith("Sigur")) otherWorkstation->exec(meanwhile);
        });
        ui::testing::queueAnswer(answer);
        select(*w, id);
        QTest::keyClick(w->lvwMembrii, Qt::Key_Delete);
        QCOMPARE(shownTexts(), messages);
        QCOMPARE(insideAWrite, QStringList());
        QCOMPARE(order(*w), left);
        QCOMPARE(selectedID(*w), selected);
        QStringList inTable;
        for (auto rs = BazaDate->query("SELECT MembruID FROM Membrii ORDER BY MembruID"); !rs.eof(); rs.MoveNext())
            inTable << rs.text("MembruID");
        QCOMPARE(inTable, left);
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM CereriMembrii").toInt(), meanwhile.startsWith("INSERT") ? 2 : 1);
        // Every member row names a person.
        QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID NOT IN (SELECT MembruID FROM Membrii)")
                     .toInt(),
                 0);
    }
};

ZV_TEST_MAIN(TestPersoane)
#include "tst_persoane.moc"
