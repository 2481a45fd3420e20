// The main window's print commands: the filled request form and field inquiry of the selected
// request, and the blank forms, each opening the preview with its form kind.
#include "fixtures/TestMain.h"
#include "fixtures/TreeRows.h"
#include "MainFixture.h"

#include "mainwindow/frmMain.h"
#include "printform/PageDrivers.h"
#include "printform/PrintJob.h"
#include "printform/Seams.h"
#include "printform/frmPrint.h"
#include "ui/Seams.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

using ui::testing::shownTexts;

namespace {

// What the preview saw when it was shown.
struct Seen {
    // Each test expects this to stay 0 or 1, which shows whether a refused command kept the
    // preview closed.
    int shown = 0;
    int tip = 0;
    int pageButtons = 0;
    // Starts at -1 so that a preview that never opened differs from a blank form, which reports 0
    // from CerereTiparita.
    int cerere = -1;
    qint64 current = -1;  // the main window's current request
};

}  // namespace

// init builds a fresh office, page and printer seams and a shown window for each test, and cleanup
// resets them in exactly the reverse order.
class TestMainPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;
    Seen seen;
    // Held so that the page and printer replacements last for one test only; cleanup resets them
    // after the window is gone.
    seam::Restore pages, printers;

    void select(const QString& id) { QVERIFY(fixture::selectRow(w->lvwCereri, id)); }

private slots:
    void init() {
        env = fixture::startedOffice();
        // Page drawing becomes a no-op and the printer list is empty with an empty name, so the
        // preview opens without drawing anything.
        pages = printform::testing::replacePages([](printform::PageSurface&, int, uint8_t) {});
        printers = printform::testing::usePrinters({}, QString());
        w = fixture::shownWindow();
        seen = {};
        // Records what the preview was given, then cancels it and returns 0, so no test ever
        // prints.
        ui::testing::onModal(QStringLiteral("printform::frmPrint"), [this](QDialog* d) {
            auto* preview = static_cast<printform::frmPrint*>(d);
            ++seen.shown;
            seen.tip = preview->Tip;
            seen.pageButtons = int(preview->optPag.size());
            seen.cerere = printform::CerereTiparita();
            // A set at eof or bof has no current row, which is recorded as -1.
            seen.current = w->RecCereri.eof() || w->RecCereri.bof() ? -1 : w->RecCereri.integer("CerereID");
            preview->cmdCancel->click();
            return 0;
        });
    }
    void cleanup() {
        w.reset();
        printers.reset();
        pages.reset();
        env.reset();
    }

    // Each row gives the button's object name, the Tip it must hand the preview and its
    // page-button count: 1 with 5 pages for the request, 2 with 2 for the inquiry.
    void printButtonsOpenTheFilledFormOfTheSelectedRequest_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("pageButtons");
        QTest::newRow("Tiparire cerere") << "cmdAnexa1" << 1 << 5;
        QTest::newRow("Tiparire Ancheta") << "cmdPrintAncheta" << 2 << 2;
    }
    void printButtonsOpenTheFilledFormOfTheSelectedRequest() {
        QFETCH(QString, button);
        QFETCH(int, tip);
        QFETCH(int, pageButtons);
        auto* b = w->findChild<QPushButton*>(button);
        select("6");
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.tip, tip);
        QCOMPARE(seen.pageButtons, pageButtons);
        QCOMPARE(seen.cerere, 6);
        QCOMPARE(seen.current, 6);
        QVERIFY(shownTexts().isEmpty());
        // The printed request stays the current one.
        QCOMPARE(w->RecCereri.integer("CerereID"), 6);

        // Nothing selected.
        w->lvwCereri->setCurrentItem(nullptr);
        w->lvwCereri->clearSelection();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Selecati mai intai o cerere!"});
        // Still 1 from the first click, so the refused click opened nothing.
        QCOMPARE(seen.shown, 1);

        // Deleted on another workstation after the list was filled.
        ui::testing::clearShown();
        // Row 4 stays listed after the delete, so the command reaches it and must find it missing
        // in the database.
        BazaDate->exec("DELETE FROM Cereri WHERE CerereID = 4");
        select("4");
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Randul curent nu a fost gasit. Dati clic pe Cauta!"});
        QCOMPARE(seen.shown, 1);
    }

    void printButtonsNeedTheDatabase() {
        select("6");
        // The database path now points at a missing file; the filled form checks it before opening
        // the preview, so shown stays 0.
        CaleBD = env->path("missing");
        QTest::mouseClick(w->cmdAnexa1, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Locatia bazei de date nu e corecta. Probabil nu functioneaza reteaua. Verificati!"});
        QCOMPARE(seen.shown, 0);
    }

    // Blank forms open whatever the list shows, without testing the database.
    void menuOpensTheBlankForms_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("pageButtons");
        QTest::newRow("Listare Cerere goala") << "mnuCerereGoala" << 3 << 5;
        QTest::newRow("Listare Ancheta goala") << "mnuAnchetaGoala" << 4 << 2;
    }
    void menuOpensTheBlankForms() {
        QFETCH(QString, item);
        QFETCH(int, tip);
        QFETCH(int, pageButtons);
        // Missing database and empty list together show that blank forms depend on neither;
        // CerereTiparita then reports 0.
        CaleBD = env->path("missing");
        w->lvwCereri->clear();
        w->findChild<QAction*>(item)->trigger();
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.tip, tip);
        QCOMPARE(seen.pageButtons, pageButtons);
        QCOMPARE(seen.cerere, 0);
        QVERIFY(shownTexts().isEmpty());
    }
};

ZV_TEST_MAIN(TestMainPrint)
#include "tst_mainprint.moc"
