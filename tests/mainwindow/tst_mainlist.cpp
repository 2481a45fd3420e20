// The request search and list, the current request with the family history, and the
// print commands' choice of the current request, against a small office.
#include "fixtures/TestMain.h"
#include "fixtures/TreeRows.h"
#include "MainFixture.h"

#include "mainwindow/frmMain.h"
#include "printform/PageDrivers.h"
#include "printform/Seams.h"
#include "ui/Seams.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

using fixture::column;
using fixture::rowOf;
using ui::testing::shownTexts;

namespace {

// Checks the main window's request list against a small office built by fixture::startedOffice:
// the rows and colours of the start-up fill, the search by the four text fields, school year and
// checked states, the header clicks, the current request with its family history in lvw[0], and
// which request the print commands take. The helpers act as the clerk does: setStates checks
// exactly the given state codes, clickHeader clicks the middle of a header section, and click
// makes a row current and calls the item-click handler. The C locale is set once for the case, and
// each test rebuilds the office and window, destroying the window before the environment in
// cleanup.
void setStates(frmMain& w, const QList<int>& codes) {
    for (int i = 0; i < w.lstStare->count(); ++i) {
        auto* item = w.lstStare->item(i);
        // State codes come from each item's UserRole data, so the order of the list does not
        // matter; an empty list unchecks every state.
        item->setCheckState(codes.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

// A click on the header section itself, as the clerk makes it.
void clickHeader(QTreeWidget* list, int column) {
    QHeaderView* h = list->header();
    // The centre of the section in viewport coordinates; sectionViewportPosition takes horizontal
    // scrolling into account.
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void click(frmMain& w, const QString& id) {
    QTreeWidgetItem* item = rowOf(w.lvwCereri, id);
    // QVERIFY returns only from this helper, and the test goes on with the previous row.
    QVERIFY(item);
    w.lvwCereri->setCurrentItem(item);
    // The handler is called directly, not through a mouse event, so only its own work is
    // exercised.
    w.lvwCereri_ItemClick(item);
}

}  // namespace

class TestMainList : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;

private slots:
    // The C locale for every test, so numbers are shown as "210.25" and typed numbers are read
    // with a point.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        // startedOffice returns the environment with the small office already stored.
        env = fixture::startedOffice();
        w = fixture::shownWindow();
    }
    void cleanup() {
        w.reset();
        env.reset();
    }

    void startupListRowsAndColours();
    void fillFromRequestRowsAlone();
    void search_data();
    void search();
    void searchKeepsYearAndStatesForTheNextOne();
    void nameInEitherFormOfSAndT_data();
    void nameInEitherFormOfSAndT();
    void requestNumberTyped_data();
    void requestNumberTyped();
    void headerClicksSortOrSearchAgain();
    void databaseFailureLeavesTheListAndHistory_data();
    void databaseFailureLeavesTheListAndHistory();
    void historyOfAFamilyWithSeveralRequests_data();
    void historyOfAFamilyWithSeveralRequests();
    void clickOnARequestDeletedMeanwhile();
    void arrowKeysSelectLikeAClick();
    void addCerereRowAppendsOrRewrites_data();
    void addCerereRowAppendsOrRewrites();
    void printCommandsTakeTheSelectedRequest_data();
    void printCommandsTakeTheSelectedRequest();
};

void TestMainList::startupListRowsAndColours() {
    QTreeWidget* l = w->lvwCereri;
    // Every current request in the table's order, the one without a stored titular too;
    // a state missing from the state list does not stop the fill.
    QCOMPARE(column(l, 0), (QStringList{"2", "4", "5", "6", "8"}));
    // lblRezul counts the listed rows: 5 rows read "5 cereri" with a line break.
    QCOMPARE(w->lblRezul->text(), QString("5 cereri\n"));

    struct Expect { const char* id; QStringList cells; };
    // Cells 1 to 11 of each row in column order; row 8 has no titular, so its name and CNP cells
    // are empty.
    const Expect rows[] = {
        {"2", {"20", "3 Martie 2016", "POPESCU ION", "1800101123456", "Zarvel, str. Florilor, nr. 12, sc. A, ap. 3",
               "210.25", "4", "2", "3", "APROBATA", "100"}},
        {"4", {"10", "3 Martie 2016", "popescu maria", "2850202123456", "Zarvel, nr. 7", "700", "2", "", "1",
               "RESPINSA", "0"}},
        {"5", {"3", "", "O'BRIEN ANA", "2900303123456", ", str. Mare", "", "", "", "1", "FARA DISPOZITIE", ""}},
        {"6", {"30", "3 Martie 2016", "VASILE GHEORGHE", "1700505123456", "Zarvel", "150.5", "2", "2", "1", "",
               "222.5"}},
        {"8", {"40", "3 Martie 2016", "", "", "Zarvel, nr. 12", "90", "3", "1", "1", "REPUSA IN PLATA", "50"}},
    };
    for (const auto& r : rows) {
        QTreeWidgetItem* item = rowOf(l, r.id);
        QVERIFY(item);
        QStringList cells;
        for (int c = 1; c < 12; ++c) cells << item->text(c);
        QCOMPARE(cells, r.cells);
    }
    // The text colour of column 5: rows 2 and 8 are black and row 4, the refused one, is red.
    auto colourOf = [&](const char* id) { return rowOf(l, id)->foreground(5).color(); };
    QCOMPARE(colourOf("2"), QColor(Qt::black));
    QCOMPARE(colourOf("8"), QColor(Qt::black));
    QCOMPARE(colourOf("4"), QColor(Qt::red));
    // States 1 and an unknown one keep the list's own colour.
    QCOMPARE(rowOf(l, "5")->foreground(5).style(), Qt::NoBrush);
    QCOMPARE(rowOf(l, "6")->foreground(5).style(), Qt::NoBrush);
    // The request number column is right aligned.
    QCOMPARE(rowOf(l, "2")->textAlignment(1) & Qt::AlignRight, int(Qt::AlignRight));
    // The family of the last listed row is the current family.
    QCOMPARE(w->RecFam.integer("FamilieID"), 6);
}

// FillCereriList, given only Cereri rows, must give the same list as the start-up fill, texts and
// colours included.
void TestMainList::fillFromRequestRowsAlone() {
    // A set of Cereri rows alone has its titular, family, count and state read row by row;
    // the list reads the same as after the start-up fill, colours included.
    auto snapshot = [&] {
        // Per row, the twelve cell texts plus column 1's colour name and brush style.
        QStringList out;
        for (int i = 0; i < w->lvwCereri->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = w->lvwCereri->topLevelItem(i);
            for (int c = 0; c < 12; ++c) out << item->text(c);
            out << item->foreground(1).color().name() << QString::number(item->foreground(1).style());
        }
        return out;
    };
    const QStringList startup = snapshot();
    // Only the current requests, those with no DataStop, as in the start-up list.
    db::Recordset rs = BazaDate->openTable("Cereri", "DataStop IS NULL");
    w->FillCereriList(rs);
    // No message: the missing titular and the unknown state are absorbed as in the start-up fill.
    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(snapshot(), startup);
    QCOMPARE(w->lblRezul->text(), QString("5 cereri\n"));
    // The current family is again the last listed row's, family 6.
    QCOMPARE(w->RecFam.integer("FamilieID"), 6);
}

void TestMainList::search_data() {
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QString>("prenume");
    QTest::addColumn<QString>("nr");
    QTest::addColumn<int>("an");   // AnScolarID, 0 for none selected
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("result");

    const QList<int> none;
    // No condition: every current request with a stored titular, by request number.
    QTest::newRow("no condition") << "" << "" << "" << "" << 0 << none << QStringList{"5", "4", "2", "6"}
                                  << "4 cereri\n";
    QTest::newRow("cnp begins with 1") << "1" << "" << "" << "" << 0 << none << QStringList{"2", "6"} << "2 cereri\n";
    QTest::newRow("name in small letters") << "" << "popescu" << "" << "" << 0 << none << QStringList{"4", "2"}
                                           << "2 cereri\n";
    // One hit reads " o cerere" with a leading blank; none reads " Nu exista nici o cerere" with
    // no line break.
    QTest::newRow("name with apostrophe") << "" << "O'BR" << "" << "" << 0 << none << QStringList{"5"}
                                          << " o cerere\n";
    // By the expected rows, * stands for any text, ? for one character, # for one digit ("18#"
    // finds only the CNP starting 180) and [..] for a character class.
    QTest::newRow("star in the name") << "" << "P*U" << "" << "" << 0 << none << QStringList{"4", "2"} << "2 cereri\n";
    QTest::newRow("question mark in the name") << "" << "?opescu" << "" << "" << 0 << none << QStringList{"4", "2"}
                                               << "2 cereri\n";
    QTest::newRow("hash in the cnp") << "18#" << "" << "" << "" << 0 << none << QStringList{"2"} << " o cerere\n";
    QTest::newRow("character class") << "" << "[OV]" << "" << "" << 0 << none << QStringList{"5", "6"}
                                     << "2 cereri\n";
    // An unclosed bracket finds nothing and shows no error.
    QTest::newRow("unclosed bracket") << "" << "O[B" << "" << "" << 0 << none << QStringList{}
                                      << " Nu exista nici o cerere";
    // The text is only matched as a name; search checks that Cereri still holds all 8 rows
    // afterwards.
    QTest::newRow("quote and semicolon") << "" << "x'; DELETE FROM Cereri; --" << "" << "" << 0 << none
                                         << QStringList{} << " Nu exista nici o cerere";
    QTest::newRow("first name") << "" << "" << "MA" << "" << 0 << none << QStringList{"4"} << " o cerere\n";
    QTest::newRow("request number") << "" << "" << "" << "20" << 0 << none << QStringList{"2"} << " o cerere\n";
    QTest::newRow("school year") << "" << "" << "" << "" << 1 << none << QStringList{"5"} << " o cerere\n";
    QTest::newRow("states 2 and 6") << "" << "" << "" << "" << 0 << QList<int>{2, 6} << QStringList{"2"}
                                    << " o cerere\n";
    QTest::newRow("name, year and state") << "" << "popescu" << "" << "" << 2 << QList<int>{5} << QStringList{"4"}
                                          << " o cerere\n";
    QTest::newRow("year and states 2, 5") << "" << "" << "" << "" << 2 << QList<int>{2, 5}
                                          << QStringList{"4", "2"} << "2 cereri\n";
    // A titular whose only request is closed is not found.
    QTest::newRow("closed request is not found") << "" << "IONESCU" << "" << "" << 0 << none << QStringList{}
                                                 << " Nu exista nici o cerere";
}

void TestMainList::search() {
    QFETCH(QString, cnp);
    QFETCH(QString, nume);
    QFETCH(QString, prenume);
    QFETCH(QString, nr);
    QFETCH(int, an);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, ids);
    QFETCH(QString, result);

    w->txtCauta[0]->setText(cnp);
    w->txtCauta[1]->setText(nume);
    w->txtCauta[2]->setText(prenume);
    w->txtCauta[3]->setText(nr);
    // The combo stores AnScolarID as a qint64, so findData needs that type; an year of 0 means
    // index -1, no year.
    w->cboAn->setCurrentIndex(an ? w->cboAn->findData(qint64(an)) : -1);
    setStates(*w, states);
    w->cmdCauta->click();

    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(column(w->lvwCereri, 0), ids);
    QCOMPARE(w->lblRezul->text(), result);
    // The edit and sheet buttons are enabled only when the search lists something.
    QCOMPARE(w->cmdEdit->isEnabled(), !ids.isEmpty());
    QCOMPARE(w->cmdFisa->isEnabled(), !ids.isEmpty());
    // All 8 requests remain, so no typed text changed the table.
    QCOMPARE(BazaDate->scalar("SELECT COUNT(*) FROM Cereri").toInt(), 8);
}

// A name typed with either form of ș and ț finds the request of a titular stored with the other:
// the comma below a Romanian keyboard types, the cedilla of data converted from older code
// pages. What is stored stays as it was.
void TestMainList::nameInEitherFormOfSAndT_data() {
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QString>("prenume");
    QTest::addColumn<QString>("typedNume");
    QTest::addColumn<QString>("typedPrenume");
    QTest::addColumn<QStringList>("ids");
    // The two forms of each letter: with cedilla (Ş, Ţ) and with comma below (Ș, Ț).
    const QString cedila = QStringLiteral("ŞTEFĂNESCU"), virgula = QStringLiteral("ȘTEFĂNESCU");
    const QString tCedila = QStringLiteral("CONSTANŢA"), tVirgula = QStringLiteral("CONSTANȚA");
    const QStringList gasita{"6"};
    QTest::newRow("Ș for Ş") << cedila << tCedila << QStringLiteral("ȘTEFĂNESCU") << "" << gasita;
    QTest::newRow("ș for Ş") << cedila << tCedila << QStringLiteral("ștef") << "" << gasita;
    QTest::newRow("Ş for Ș") << virgula << tVirgula << QStringLiteral("ŞTEFĂNESCU") << "" << gasita;
    QTest::newRow("ş for Ș") << virgula << tVirgula << QStringLiteral("ştef") << "" << gasita;
    QTest::newRow("Ț for Ţ") << cedila << tCedila << "" << QStringLiteral("CONSTANȚA") << gasita;
    QTest::newRow("ț for Ţ") << cedila << tCedila << "" << QStringLiteral("constanța") << gasita;
    QTest::newRow("Ţ for Ț") << virgula << tVirgula << "" << QStringLiteral("CONSTANŢA") << gasita;
    QTest::newRow("ţ for Ț") << virgula << tVirgula << "" << QStringLiteral("constanţa") << gasita;
    // Plain S and T are not folded into either form, so they find nothing.
    QTest::newRow("S is another letter") << cedila << tCedila << QStringLiteral("STEF") << "" << QStringList{};
    QTest::newRow("T is another letter") << virgula << tVirgula << "" << QStringLiteral("CONSTANTA") << QStringList{};
}

void TestMainList::nameInEitherFormOfSAndT() {
    QFETCH(QString, nume);
    QFETCH(QString, prenume);
    QFETCH(QString, typedNume);
    QFETCH(QString, typedPrenume);
    QFETCH(QStringList, ids);
    // Member 4 is the titular of request 6, the one the folded search must find.
    BazaDate->exec("UPDATE Membrii SET Nume = ?, Prenume = ? WHERE MembruID = 4", {nume, prenume});
    w->txtCauta[1]->setText(typedNume);
    w->txtCauta[2]->setText(typedPrenume);
    w->cboAn->setCurrentIndex(-1);
    setStates(*w, {});
    w->cmdCauta->click();
    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(column(w->lvwCereri, 0), ids);
    // The stored name keeps the form it was given: only the search compares across forms.
    QCOMPARE(BazaDate->scalar("SELECT Nume || ' ' || Prenume FROM Membrii WHERE MembruID = 4").toString(),
             nume + ' ' + prenume);
}

void TestMainList::searchKeepsYearAndStatesForTheNextOne() {
    w->txtCauta[1]->setText("popescu");
    w->cboAn->setCurrentIndex(w->cboAn->findData(qint64(2)));
    setStates(*w, {2, 5});
    // Enter in a search field runs the search and then empties all four text fields, while the
    // year and the states stay.
    QTest::keyClick(w->txtCauta[1], Qt::Key_Return);
    QCOMPARE(column(w->lvwCereri, 0), (QStringList{"4", "2"}));
    for (auto* t : w->txtCauta) QCOMPARE(t->text(), QString());
    QCOMPARE(w->cboAn->currentData().toLongLong(), 2);

    // Enter in an empty field repeats the search with the year and the states only.
    setStates(*w, {5});
    QTest::keyClick(w->txtCauta[0], Qt::Key_Return);
    // With every text field empty, only year 2 and state 5 remain, giving request 4.
    QCOMPARE(column(w->lvwCereri, 0), QStringList{"4"});

    // Emptying the school year (Delete in its list) searches every year again.
    setStates(*w, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Enter in the year combo also searches; Delete empties it to index -1, and the next search
    // covers every year and lists more rows.
    QTest::keyClick(w->cboAn, Qt::Key_Return);
    const QStringList oneYear = column(w->lvwCereri, 0);
    QTest::keyClick(w->cboAn, Qt::Key_Delete);
    QCOMPARE(w->cboAn->currentIndex(), -1);
    QTest::keyClick(w->cboAn, Qt::Key_Return);
    QVERIFY(column(w->lvwCereri, 0).size() > oneYear.size());
}

void TestMainList::requestNumberTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("ids");   // empty: refused as no number
    QTest::newRow("whole number") << "20" << QStringList{"2"};
    QTest::newRow("blanks around it") << " 20 " << QStringList{"2"};
    // Any form that reads as 20 finds request 20.
    QTest::newRow("decimals") << "20.0" << QStringList{"2"};
    QTest::newRow("exponent") << "2e1" << QStringList{"2"};
    QTest::newRow("letters after digits") << "12a" << QStringList{};
    QTest::newRow("nan") << "nan" << QStringList{};
    QTest::newRow("inf") << "inf" << QStringList{};
    QTest::newRow("minus inf") << "-inf" << QStringList{};
    QTest::newRow("too large") << "1e999" << QStringList{};
    // Request 4 is numbered 50001, so reading "50,001" with digit grouping would find it; an empty
    // result therefore shows the grouping is refused.
    QTest::newRow("digit grouping") << "50,001" << QStringList{};
    QTest::newRow("decimal comma") << "20,0" << QStringList{};
    QTest::newRow("only a blank") << " " << QStringList{};
}

void TestMainList::requestNumberTyped() {
    QFETCH(QString, typed);
    QFETCH(QStringList, ids);
    // Gives request 4 the number 50001 that the digit grouping row would match.
    fixture::exec("UPDATE Cereri SET NrCerere = 50001 WHERE CerereID = 4");
    w->cboAn->setCurrentIndex(-1);
    setStates(*w, {});
    // keyClicks types one character at a time, as the clerk would.
    QTest::keyClicks(w->txtCauta[3], typed);
    QTest::keyClick(w->txtCauta[3], Qt::Key_Return);
    if (!ids.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList{});
        QCOMPARE(column(w->lvwCereri, 0), ids);
        return;
    }
    // A refused number shows one type-mismatch message and runs no search.
    QCOMPARE(shownTexts(), QStringList{"Eroare: 3464 Data type mismatch in criteria expression."});
    // The list keeps its rows and the field its text.
    QCOMPARE(column(w->lvwCereri, 0), (QStringList{"2", "4", "5", "6", "8"}));
    QCOMPARE(w->txtCauta[3]->text(), typed);
}

// The header answers right after the start-up fill: column 3 sorts by titular, and the row with no
// titular comes first.
void TestMainList::headerClicksSortOrSearchAgain() {
    QTreeWidget* l = w->lvwCereri;
    // Right after the start-up fill the header answers.
    clickHeader(l, 3);  // "Solicitant"
    QCOMPARE(column(l, 0), (QStringList{"8", "5", "2", "6", "4"}));

    // "Nr cerere" searches again with the fields as they are, by request number.
    setStates(*w, {});
    w->cboAn->setCurrentIndex(-1);
    w->txtCauta[1]->setText("popescu");
    // "Nr cerere" runs the search with "popescu" and clears the fields; the second click, with
    // empty fields, lists every request with a titular in request number order: 3, 10, 20, 30.
    clickHeader(l, 1);
    QCOMPARE(column(l, 0), (QStringList{"4", "2"}));
    QCOMPARE(w->txtCauta[1]->text(), QString());
    clickHeader(l, 1);
    QCOMPARE(column(l, 0), (QStringList{"5", "4", "2", "6"}));

    // Sorting on another column stays on through the next fills; texts compare as texts.
    clickHeader(l, 10);  // "Stare"
    // Texts sort as text, with the empty state first.
    QCOMPARE(column(l, 10), (QStringList{"", "APROBATA", "FARA DISPOZITIE", "RESPINSA"}));
    w->cmdCauta->click();
    // The sort on Stare stays for the next search.
    QCOMPARE(column(l, 0), (QStringList{"6", "2", "5", "4"}));
    clickHeader(l, 11);  // "Cuantum"
    // "0", "100", "222.5" after the empty cell: text order, which here also happens to be numeric.
    QCOMPARE(column(l, 11), (QStringList{"", "0", "100", "222.5"}));
    QCOMPARE(shownTexts(), QStringList{});
}

void TestMainList::databaseFailureLeavesTheListAndHistory_data() {
    QTest::addColumn<QString>("table");    // renamed away before the action
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");  // "" for a shown "number description source"
    QTest::newRow("search") << "Membrii" << "search"
                            << "Locatia bazei de date nu e corecta sau reteaua nu functioneaza. Verificati!";
    QTest::newRow("click on a row, history unreadable") << "DateGen" << "click" << "";
    QTest::newRow("click on a row, request unreadable") << "Cereri" << "click" << "";
    QTest::newRow("arrow key to the next row") << "DateGen" << "arrow" << "";
    QTest::newRow("print the selected request") << "Cereri" << "print" << "";
}

// After a database failure on any action the list, the current request and the history are as
// before the action.
void TestMainList::databaseFailureLeavesTheListAndHistory() {
    QFETCH(QString, table);
    QFETCH(QString, action);
    QFETCH(QString, message);
    click(*w, "2");
    // The history of request 2's family lists requests 2, 1 and 3.
    QCOMPARE(column(w->lvw[0], 0), (QStringList{"2", "1", "3"}));
    const QStringList listed = column(w->lvwCereri, 0);
    // Renaming the table makes the next statement on it fail, and the message names it.
    fixture::exec(QString("ALTER TABLE %1 RENAME TO %1_gone").arg(table));

    QTreeWidget* l = w->lvwCereri;
    if (action == "search") {
        w->txtCauta[1]->setText("VASILE");
        QTest::keyClick(w->txtCauta[1], Qt::Key_Return);
    } else if (action == "click") {
        const QTreeWidgetItem* row = rowOf(l, "4");
        // A real mouse click on row 4's centre reaches the handler through the view.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(row).center());
    } else if (action == "arrow") {
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Down);
    } else {
        w->lvwCereri->setCurrentItem(rowOf(l, "4"));
        w->cmdAnexa1->click();
    }

    QCOMPARE(shownTexts().size(), 1);
    const QString shown = shownTexts().first();
    if (!message.isEmpty()) {
        QCOMPARE(shown, message);
    } else {
        // Rows with no given text check only the error's number prefix, the quoted table name and
        // the " DAO" end.
        QVERIFY2(shown.startsWith("3078 ") && shown.contains("'" + table + "'") && shown.endsWith(" DAO"),
                 qPrintable(shown));
    }
    QCOMPARE(column(l, 0), listed);
    QCOMPARE(w->RecCereri.integer("CerereID"), 2);
    QCOMPARE(column(w->lvw[0], 0), (QStringList{"2", "1", "3"}));
}

void TestMainList::historyOfAFamilyWithSeveralRequests_data() {
    QTest::addColumn<QString>("stored");  // family 1's start dates changed before the click
    QTest::newRow("dates as the program stores them") << "";
    // As text "03.03.2015" sorts before the older request's "2014-09-01".
    QTest::newRow("a start as dd.mm.yyyy") << "UPDATE Cereri SET DataStart = '03.03.2015' WHERE CerereID = 1";
}

// The history shows dates as dd.mm.yyyy newest first, whichever way the start date was stored.
void TestMainList::historyOfAFamilyWithSeveralRequests() {
    QFETCH(QString, stored);
    if (!stored.isEmpty()) fixture::exec(stored);
    click(*w, "2");
    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(w->RecCereri.integer("CerereID"), 2);
    QTreeWidget* h = w->lvw[0];
    // Newest first; the oldest is selected.
    QCOMPARE(column(h, 0), (QStringList{"2", "1", "3"}));
    QCOMPARE(column(h, 1), (QStringList{"20", "5", "1"}));
    QCOMPARE(column(h, 2), (QStringList{"APROBATA", "INCETATA", "RESPINSA"}));
    // Start dates shown as dd.mm.yyyy; with the changed row, date order and not text order still
    // puts 2015 before 2014.
    QCOMPARE(column(h, 3), (QStringList{"03.03.2016", "03.03.2015", "01.09.2014"}));
    QCOMPARE(column(h, 4), (QStringList{"", "29.02.2016", "02.03.2015"}));
    QCOMPARE(column(h, 5), (QStringList{"", "", ""}));
    QCOMPARE(column(h, 6), (QStringList{"100", "0", "0"}));
    QCOMPARE(column(h, 7), (QStringList{"", "", "venit mare"}));
    QCOMPARE(column(h, 8), (QStringList{"4", "3", "3"}));
    QCOMPARE(column(h, 9), (QStringList{"2", "0", "1"}));
    // The oldest row, last in the list, is the current and selected one.
    QCOMPARE(h->currentItem(), h->topLevelItem(2));
    QVERIFY(h->topLevelItem(2)->isSelected());
    QVERIFY(w->cmdEditCerere->isEnabled());

    // A search for another family changes neither the current request nor the history.
    w->txtCauta[1]->setText("O'B");
    w->cboAn->setCurrentIndex(-1);
    setStates(*w, {});
    // cmdCauta_Click is called directly, the same handler the button runs.
    w->cmdCauta_Click();
    QCOMPARE(w->RecCereri.integer("CerereID"), 2);
    QCOMPARE(h->topLevelItemCount(), 3);
    // RecFam follows the last listed row, family 3, while RecCereri and the history stay.
    QCOMPARE(w->RecFam.integer("FamilieID"), 3);

    // A state with no text in the state list gives an empty cell.
    w->txtCauta[1]->setText("VASILE");
    w->cmdCauta_Click();
    click(*w, "6");
    // Request 6's state has no text in the state list, so its history cell is empty.
    QCOMPARE(column(h, 2), QStringList{""});
}

// A click on a request deleted meanwhile shows the not-found message and leaves RecCereri at its
// end, while the previous history stays.
void TestMainList::clickOnARequestDeletedMeanwhile() {
    click(*w, "2");
    fixture::exec("DELETE FROM Cereri WHERE CerereID = 4");
    click(*w, "4");
    QCOMPARE(shownTexts(), QStringList{"Randul curent nu a fost gasit. Dati clic pe Cauta!"});
    QVERIFY(w->RecCereri.eof());
    QCOMPARE(column(w->lvw[0], 0), (QStringList{"2", "1", "3"}));
}

// The Down key from row 2 makes row 4 current as a click would, with request 4's family history of
// one request.
void TestMainList::arrowKeysSelectLikeAClick() {
    click(*w, "2");
    w->lvwCereri->setFocus();
    QTest::keyClick(w->lvwCereri, Qt::Key_Down);
    QCOMPARE(w->RecCereri.integer("CerereID"), 4);
    QCOMPARE(column(w->lvw[0], 0), QStringList{"4"});
}

// Adaug 1 appends a row for the record; Adaug 2 rewrites the current row in place.
void TestMainList::addCerereRowAppendsOrRewrites_data() {
    QTest::addColumn<int>("adaug");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("new request appends") << 1 << QStringList{"2", "4", "5", "6", "8", "6"};
    QTest::newRow("corrected request rewrites the selected row") << 2 << QStringList{"2", "4", "5", "6", "8"};
}

void TestMainList::addCerereRowAppendsOrRewrites() {
    QFETCH(int, adaug);
    QFETCH(QStringList, ids);
    // Request 6 becomes state 3 with number 31 before the row is built, so the new cells show the
    // stored values.
    fixture::exec("UPDATE Cereri SET Stare = 3, NrCerere = 31 WHERE CerereID = 6");
    w->lvwCereri->setCurrentItem(rowOf(w->lvwCereri, "6"));
    db::Recordset rs = BazaDate->openTable("Cereri", "CerereID = ?", {6});
    w->Adaug = uint8_t(adaug);
    w->AddCerereRow(rs);
    QCOMPARE(column(w->lvwCereri, 0), ids);
    // Index 3 is row 6 rewritten in place; index 5 is the appended last row.
    QTreeWidgetItem* row = adaug == 2 ? w->lvwCereri->topLevelItem(3) : w->lvwCereri->topLevelItem(5);
    QCOMPARE(row->text(1), QString("31"));
    QCOMPARE(row->text(10), QString("SUSPENDATA"));
    // A suspended request shows red.
    QCOMPARE(row->foreground(1).color(), QColor(Qt::red));
    // RecFam moves to the family of the request just added, family 4.
    QCOMPARE(w->RecFam.integer("FamilieID"), 4);
}

void TestMainList::printCommandsTakeTheSelectedRequest_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("select");   // row to select, "" for none
    QTest::addColumn<bool>("deleteIt");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("current");       // CerereID of RecCereri afterwards, 0 at its end
    QTest::newRow("request form, selected row") << "cmdAnexa1" << "6" << false << QStringList{} << 6;
    QTest::newRow("field inquiry, none selected")
        << "cmdPrintAncheta" << "" << false << QStringList{"Selecati mai intai o cerere!"} << 0;
    QTest::newRow("request deleted meanwhile")
        << "cmdAnexa1" << "4" << true << QStringList{"Randul curent nu a fost gasit. Dati clic pe Cauta!"} << 0;
}

// The print commands take the current row's request: with none the command says so, and with a
// deleted one RecCereri ends up at its end.
void TestMainList::printCommandsTakeTheSelectedRequest() {
    QFETCH(QString, button);
    QFETCH(QString, select);
    QFETCH(bool, deleteIt);
    QFETCH(QStringList, messages);
    QFETCH(int, current);
    if (!select.isEmpty()) w->lvwCereri->setCurrentItem(rowOf(w->lvwCereri, select));
    if (deleteIt) fixture::exec("DELETE FROM Cereri WHERE CerereID = ?", {select.toInt()});
    // The preview's pages have their own messages; only the command's are counted here.
    const auto pages = printform::testing::replacePages([](printform::PageSurface&, int, uint8_t) {});
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(shownTexts(), messages);
    // A current of 0 means RecCereri must be at its end.
    if (current) QCOMPARE(w->RecCereri.integer("CerereID"), current);
    else QVERIFY(w->RecCereri.eof());
}

ZV_TEST_MAIN(TestMainList)
#include "tst_mainlist.moc"
