// The search by CNP: which request each stored person with the code belongs to.
#include "fixtures/TestMain.h"
#include "mainwindow/MainOffice.h"

#include "members/frmCautareCNP.h"
#include "ui/Seams.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

using ui::testing::shownTexts;

namespace {

void membruInCerere(int cerere, int membru) {
    fixture::exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 3)", {cerere, membru});
}

// On top of the office: POPESCU ION and his child in request 2, VASILE in request 6 whose state
// the state list lacks; popescu maria only titular of request 4 (no member row).
void persons() {
    fixture::membru(6, "POPESCU", "ANDREI", "5100101123456");
    fixture::membru(7, "FARA", "CERERE", "1900101123456");
    fixture::membru(8, "DUBLU", "UNU", "1910101123456");    // request 5, which has no date
    fixture::membru(9, "DUBLU", "DOI", "1910101123456");    // no request
    fixture::membru(10, "ORFAN", "X", "5100101123456");     // member of a request that is gone
    membruInCerere(2, 1);
    membruInCerere(2, 6);
    membruInCerere(6, 4);
    membruInCerere(5, 8);
    membruInCerere(99, 10);
}

QStringList rows(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
        out << cells.join('|');
    }
    return out;
}

}  // namespace

class TestCautareCNP : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        env = std::make_unique<TestEnv>();
        fixture::startedUp();
        fixture::office();
        persons();
    }
    void cleanup() { env.reset(); }

    void layout() {
        frmCautareCNP w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Cautare dupa CNP"));
        QVERIFY(w.lvwCereri->isColumnHidden(0));
        QStringList titles;
        for (int c = 0; c < w.lvwCereri->columnCount(); ++c) titles << w.lvwCereri->headerItem()->text(c);
        QCOMPARE(titles, (QStringList{"ID", "Nr dosar", "Nr cerere", "Data", "Solicitant", "CNP", "Nr. membrii",
                                      "Stare", "Cuantum"}));
        // No title is cut off.
        const QFontMetrics fm = w.lvwCereri->header()->fontMetrics();
        for (int c = 1; c < w.lvwCereri->columnCount(); ++c)
            QVERIFY2(w.lvwCereri->columnWidth(c) > fm.horizontalAdvance(titles[c]) + 8, qPrintable(titles[c]));
        QVERIFY(w.cmdCautare->isDefault());
        QCOMPARE(w.txtCNP->font().bold(), true);
    }

    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("messages");
        const QString none = "Nu exista nici o persoana cu acest CNP.";
        QTest::newRow("member of a request") << "1800101123456"
                                             << QStringList{"2|101|20|3 Martie 2016|POPESCU ION|1800101123456|4|APROBATA|100"}
                                             << QStringList{};
        QTest::newRow("blanks around the code") << "  1800101123456 "
                                                << QStringList{"2|101|20|3 Martie 2016|POPESCU ION|1800101123456|4|APROBATA|100"}
                                                << QStringList{};
        QTest::newRow("titular without a member row") << "2850202123456"
                                                      << QStringList{"4|102|10|3 Martie 2016|popescu maria|2850202123456|2|RESPINSA|0"}
                                                      << QStringList{};
        QTest::newRow("state without a text: empty, the search goes on")
            << "1700505123456" << QStringList{"6|104|30|3 Martie 2016|VASILE GHEORGHE|1700505123456|2||222,5"}
            << QStringList{};
        QTest::newRow("person without a request")
            << "1900101123456" << QStringList{}
            << QStringList{"FARA CERERE nu are nicio cerere!\n Intrati cu 'Dosar Nou'!"};
        QTest::newRow("two persons, the second without a request")
            << "1910101123456" << QStringList{"5|103|3||DUBLU UNU|1910101123456||FARA DISPOZITIE|"}
            << QStringList{"DUBLU DOI nu are nicio cerere!\n Intrati cu 'Dosar Nou'!"};
        QTest::newRow("a request that is gone: the error, the rows before stay")
            << "5100101123456" << QStringList{"2|101|20|3 Martie 2016|POPESCU ANDREI|5100101123456|4|APROBATA|100"}
            << QStringList{"3021 No current record. DAO"};
        QTest::newRow("unknown code") << "1800101123457" << QStringList{} << QStringList{none};
        QTest::newRow("too short") << "180010112345" << QStringList{} << QStringList{none};
        QTest::newRow("letters") << "18001O1123456" << QStringList{} << QStringList{none};
        QTest::newRow("quote and pattern characters") << "1800' OR '1'='1*" << QStringList{} << QStringList{none};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{none};
        QTest::newRow("blanks only") << "   " << QStringList{} << QStringList{none};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        // A person stored without a code is not found by an empty one.
        fixture::membru(11, "FARA", "COD", "");
        frmCautareCNP w;
        w.show();
        new QTreeWidgetItem(w.lvwCereri, QStringList{"77", "from before"});
        QTest::keyClicks(w.txtCNP, typed);
        QTest::keyClick(w.txtCNP, Qt::Key_Return);  // the default button
        QCOMPARE(::rows(w.lvwCereri), rows);
        QCOMPARE(shownTexts(), messages);
        QVERIFY(!QApplication::overrideCursor());
    }

    void failureBeforeAnyPersonLeavesTheList() {
        frmCautareCNP w;
        new QTreeWidgetItem(w.lvwCereri, QStringList{"77", "from before"});
        fixture::exec("ALTER TABLE Membrii RENAME TO MembriiAltfel");
        w.txtCNP->setText("1800101123456");
        QTest::mouseClick(w.cmdCautare, Qt::LeftButton);
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY2(shownTexts().first().startsWith("3078 "), qPrintable(shownTexts().first()));
        QCOMPARE(::rows(w.lvwCereri).size(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }
};

ZV_TEST_MAIN(TestCautareCNP)
#include "tst_frmCautareCNP.moc"
