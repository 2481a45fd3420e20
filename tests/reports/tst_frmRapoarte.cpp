// The reports window: its lists, the checks of OK, the Anexa 2 loop with its end message and
// blinking frame, the busy pointer and progress of a run, and the family chosen by AppWord. The
// exporters are recorded, not run.
#include "fixtures/TestMain.h"
#include "ReportFixture.h"
#include "TestEnv.h"
#include "fixtures/PermissionBits.h"

#include "core/Settings.h"
#include "reports/Exportatori.h"
#include "office/Office.h"
#include "office/Seams.h"
#include "reports/Seams.h"
#include "reports/frmRapoarte.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace reports;
using ui::testing::shownTexts;

namespace {

// Drives the reports window through its combo boxes, kindergarten list and OK button, with the
// exporter swapped through testing::useExportator so each call is recorded or inspected instead of
// run. One test keeps the real exporter and feeds it an unreadable template. setupOffice adds
// Gradinita Trei to the rfix::office data, so the tests start from three kindergartens and the
// month March 2017. Results are read from shownTexts for messages, from the recorded calls for
// which kindergartens ran and in what order, and from the override cursor, the progresAnexa2
// dialog and Timer1/BorderRosu for window state during and after a run.
struct Call {
    db::Database* d;
    TipRaport tip;
    Familie familie;
    int gradinita;
    QString nume;
    ParametriRaport p;
};

// Adds kindergarten 3 next to the two that rfix::office gives, and sets the working month that the
// window opens on: LunaSetata 3 shows as Martie.
void setupOffice() {
    rfix::office();
    BazaDate->exec("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (3, 'Gradinita Trei')");
    InitNumeLuni();
    LunaSetata = 3;
    AnSetat = 2017;
}

}  // namespace

class TestFrmRapoarte : public QObject {
    Q_OBJECT

    QList<Call> calls;
    Rezultat outcome2 = Rezultat::Exportat;  // what the second kindergarten's export comes to

    // Empties calls and installs an exporter that appends each call's arguments and returns
    // outcome2 for kindergarten id 2, and Exportat for any other id. Tests keep the returned
    // Restore in a local for the whole test body.
    seam::Restore record() {
        calls.clear();
        return testing::useExportator([this](db::Database& d, TipRaport t, Familie f, const ParametriRaport& p, uint8_t id,
                                             const QString& n) {
            calls.append({&d, t, f, id, n, p});
            return id == 2 ? outcome2 : Rezultat::Exportat;
        });
    }

private slots:
    // The list of kindergartens stays hidden until report type 0, Anexa 2, is chosen. No type is
    // selected on opening.
    void opensOnTheWorkingMonthWithEveryKindergartenTicked() {
        TestEnv env;
        setupOffice();
        frmRapoarte w;
        QCOMPARE(w.cboTipRaport->count(), 4);
        QCOMPARE(w.cboTipRaport->itemText(2), QString("Raport A.J.P.I.S"));
        QCOMPARE(w.cboTipRaport->currentText(), QString());
        QCOMPARE(w.cboLuna->currentText(), QString("Martie"));
        QCOMPARE(w.cboAn->currentText(), QString("2017"));
        QCOMPARE(w.cboAn->count(), 22);
        QCOMPARE(w.cboFormatPagina->currentText(), QString("A4"));
        QVERIFY(!w.chkPortret->isChecked());
        QCOMPARE(w.lstGradinite->count(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(w.lstGradinite->item(i)->checkState(), Qt::Checked);
        QVERIFY(w.lstGradinite->isHidden());
        QCOMPARE(w.ValoareTichetActiv, Currency::fromInt(50));
    }

    // Each temporary frmRapoarte reads the voucher value when it is built. After year 2 is set to
    // 61.5, the window shows that value. Once no year is active, it falls back to 50.
    void voucherValueOfTheActiveYearElse50() {
        TestEnv env;
        setupOffice();
        BazaDate->exec("UPDATE AniScolari SET ValoareTichet = 61.5 WHERE AnScolarID = 2");
        QCOMPARE(frmRapoarte().ValoareTichetActiv, Currency::fromDouble(61.5));
        BazaDate->exec("UPDATE AniScolari SET Activ = 0");
        QCOMPARE(frmRapoarte().ValoareTichetActiv, Currency::fromInt(50));
    }

    // The fields are checked in the order type, month, year, and the first one that fails gives
    // the message and the focus. For example, the first row lacks both type and month but shows
    // only the type message. A month missing from the list counts as no month.
    void okChecks_data() {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("luna");
        QTest::addColumn<QString>("an");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no report type, no month") << "" << "" << "2017" << "Selectati tipul de raport" << "cboTipRaport";
        QTest::newRow("no month") << "Anexa 4 - Situatia tichetelor distribuite" << "" << "2017" << "Selectati luna." << "cboLuna";
        QTest::newRow("month not in the list") << "Anexa 4 - Situatia tichetelor distribuite" << "Brumar" << "2017"
                                               << "Selectati luna." << "cboLuna";
        QTest::newRow("no year") << "Anexa 4 - Situatia tichetelor distribuite" << "Martie" << "" << "Selectati anul." << "cboAn";
        QTest::newRow("year typed as text") << "Anexa 4 - Situatia tichetelor distribuite" << "Martie" << "doua mii"
                                            << "Anul \"doua mii\" nu este un an. Alegeti anul din lista." << "cboAn";
    }
    // The combos are editable, so setEditText types values that are not among their items. No
    // failing check may reach the exporter.
    void okChecks() {
        QFETCH(QString, tip);
        QFETCH(QString, luna);
        QFETCH(QString, an);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        setupOffice();
        const auto rec = record();
        frmRapoarte w;
        w.show();
        w.cboTipRaport->setEditText(tip);
        w.cboLuna->setEditText(luna);
        w.cboAn->setEditText(an);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(w.focusWidget()->objectName(), focus);
        QVERIFY(calls.isEmpty());
    }

    // 2031 is not among the 22 listed years, yet it is passed on as typed. The month comes from
    // the default Martie, so Luna is 3. Index 3 gives TipRaport::Anexa5, and this window's default
    // AppWord gives Familie::Excel.
    void yearMissingFromTheListIsTakenAsTyped() {
        TestEnv env;
        setupOffice();
        const auto rec = record();
        frmRapoarte w;
        w.cboTipRaport->setCurrentIndex(3);
        w.cboAn->setEditText("2031");
        w.cboFormatPagina->setCurrentIndex(0);
        w.chkPortret->setChecked(true);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].tip, TipRaport::Anexa5);
        QCOMPARE(calls[0].familie, Familie::Excel);
        QCOMPARE(calls[0].d, BazaDate.get());
        QCOMPARE(calls[0].p.Luna, 3);
        QCOMPARE(calls[0].p.An, 2031);
        QCOMPARE(calls[0].p.AnScolarID, rfix::kAnScolarActiv);
        QCOMPARE(calls[0].p.FormatPagina, 0);
        QVERIFY(calls[0].p.Portret);
        QVERIFY(shownTexts().isEmpty());
    }

    // Only the second kindergarten's outcome varies. FaraDate still ends with the normal message,
    // while Esuat names the kindergarten that failed.
    void anexa2LoopRunsTheTickedKindergartensInOrder_data() {
        QTest::addColumn<int>("secondOutcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("all exported") << int(Rezultat::Exportat) << "Export Anexa 2 terminat!";
        QTest::newRow("one without children") << int(Rezultat::FaraDate) << "Export Anexa 2 terminat!";
        QTest::newRow("one failed") << int(Rezultat::Esuat) << "Exportul Anexei 2 nu a reusit pentru: Gradinita Veseliei";
        // Calc could not open one copy: that has been said, and "terminat" would claim it shown.
        QTest::newRow("one not opened") << int(Rezultat::Nedeschis) << "";
    }
    // With row 2 (Gradinita Trei) unticked, ids 1 and 2 are exported in list order, and outcome2
    // applies to id 2.
    void anexa2LoopRunsTheTickedKindergartensInOrder() {
        QFETCH(int, secondOutcome);
        QFETCH(QString, message);
        TestEnv env;
        setupOffice();
        outcome2 = Rezultat(secondOutcome);
        const auto rec = record();
        frmRapoarte w;
        w.cboTipRaport->setCurrentIndex(0);
        QVERIFY(!w.lstGradinite->isHidden());
        w.lstGradinite->item(2)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].gradinita, 1);
        QCOMPARE(calls[0].nume, QString("Gradinita Nr. 1"));
        QCOMPARE(calls[1].gradinita, 2);
        QCOMPARE(calls[1].nume, QString("Gradinita Veseliei"));
        QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        // outcome2 is a member shared by every test slot, so it is put back for later tests that
        // use record().
        outcome2 = Rezultat::Exportat;
    }

    // Every export runs under the busy pointer; the normal one is back after it, whatever the
    // export came to (an error that escapes it included).
    void busyPointerWhileExporting_data() {
        // Report 1 makes one export. Report 0 with all three kindergartens ticked makes three.
        // Each is tried with an exporter that succeeds, one that shows a message and fails, and
        // one that throws.
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("exports");
        for (const char* outcome : {"exported", "failed", "thrown"}) {
            QTest::newRow(QByteArray("anexa4 ") + outcome) << 1 << outcome << 1;
            QTest::newRow(QByteArray("anexa2 of three ") + outcome) << 0 << outcome << 3;
        }
    }
    void busyPointerWhileExporting() {
        QFETCH(int, report);
        QFETCH(QString, outcome);
        QFETCH(int, exports);
        TestEnv env;
        setupOffice();
        QList<int> shapes;
        // Records the override cursor's shape at each call, or -1 when there is none.
        const auto fake = testing::useExportator([&](db::Database&, TipRaport, Familie, const ParametriRaport&, uint8_t, const QString&) {
            const QCursor* c = QApplication::overrideCursor();
            shapes << (c ? int(c->shape()) : -1);
            if (outcome == "thrown") throw AppError(75, "Dosarul nu poate fi creat", "test");
            if (outcome == "failed") ui::MsgBox("Inchideti mai intai Anexa4!");
            return outcome == "failed" ? Rezultat::Esuat : Rezultat::Exportat;
        });
        frmRapoarte w;
        w.show();
        w.cboTipRaport->setCurrentIndex(report);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        // A throw ends the run at its first call, so one shape is expected. Otherwise there is one
        // WaitCursor per export, for example three for Anexa 2.
        QCOMPARE(shapes, QList<int>(outcome == "thrown" ? 1 : exports, int(Qt::WaitCursor)));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The escaped AppError is shown as code, text and source joined by spaces.
        if (outcome == "thrown") QCOMPARE(shownTexts(), QStringList{"75 Dosarul nu poate fi creat test"});
    }

    // A run over several kindergartens shows, modal to the window, how many are done; a single
    // one shows none.
    void progressOfARunOverSeveralKindergartens() {
        TestEnv env;
        setupOffice();
        frmRapoarte w;
        w.show();
        QStringList seen;
        const auto fake = testing::useExportator([&](db::Database&, TipRaport, Familie, const ParametriRaport&, uint8_t, const QString&) {
            // The dialog is looked up by its object name. If it is missing or not visible, that
            // counts as none.
            const auto* d = w.findChild<QProgressDialog*>("progresAnexa2");
            if (!d || !d->isVisible())
                seen << "none";
            else
                seen << QString("%1 of %2 done%3, %4")
                            .arg(d->value())
                            .arg(d->maximum())
                            .arg(d->windowModality() == Qt::WindowModal ? "" : " (not modal)")
                            .arg(d->labelText());
            return Rezultat::Exportat;
        });
        w.cboTipRaport->setCurrentIndex(0);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(seen, (QStringList{"0 of 3 done, Se exporta Anexa 2 pentru Gradinita Nr. 1",
                                    "1 of 3 done, Se exporta Anexa 2 pentru Gradinita Veseliei",
                                    "2 of 3 done, Se exporta Anexa 2 pentru Gradinita Trei"}));
        QCOMPARE(shownTexts(), QStringList{"Export Anexa 2 terminat!"});
        const auto* d = w.findChild<QProgressDialog*>("progresAnexa2");
        // After the run the dialog is either gone or hidden, so it does not linger over the
        // window.
        QVERIFY(!d || d->isHidden());

        seen.clear();
        // Only Gradinita Veseliei stays ticked, and a single export must see no dialog.
        w.lstGradinite->item(0)->setCheckState(Qt::Unchecked);
        w.lstGradinite->item(2)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(seen, QStringList{"none"});
    }

    // Anulare pressed during an export stops the run after it; the end message names what was
    // not exported and says nothing is done unless every ticked kindergarten was.
    void cancelStopsAfterTheCurrentKindergarten_data() {
        QTest::addColumn<int>("cancelDuring");
        QTest::addColumn<int>("firstOutcome");
        QTest::addColumn<QStringList>("exported");
        QTest::addColumn<QString>("message");
        // cancelDuring counts exports. Pressing during the first export lets only that one finish,
        // and the two left are named. Pressing during the third leaves nothing undone, so the
        // normal end message is shown.
        QTest::newRow("after the first") << 1 << int(Rezultat::Exportat) << QStringList{"Gradinita Nr. 1"}
                                         << "Exportul Anexei 2 a fost oprit. Nu au fost exportate: Gradinita Veseliei, "
                                            "Gradinita Trei";
        // A failed first export adds a second line naming it after the stop message.
        QTest::newRow("after a failed first")
            << 1 << int(Rezultat::Esuat) << QStringList{"Gradinita Nr. 1"}
            << "Exportul Anexei 2 a fost oprit. Nu au fost exportate: Gradinita Veseliei, Gradinita Trei\n"
               "Exportul nu a reusit pentru: Gradinita Nr. 1";
        QTest::newRow("during the last") << 3 << int(Rezultat::Exportat)
                                         << QStringList{"Gradinita Nr. 1", "Gradinita Veseliei", "Gradinita Trei"}
                                         << "Export Anexa 2 terminat!";
    }
    void cancelStopsAfterTheCurrentKindergarten() {
        QFETCH(int, cancelDuring);
        QFETCH(int, firstOutcome);
        QFETCH(QStringList, exported);
        QFETCH(QString, message);
        TestEnv env;
        setupOffice();
        frmRapoarte w;
        w.show();
        QStringList done;
        const auto fake = testing::useExportator([&](db::Database&, TipRaport, Familie, const ParametriRaport&, uint8_t, const QString& n) {
            done << n;
            if (done.size() == cancelDuring) {
                auto* d = w.findChild<QProgressDialog*>("progresAnexa2");
                // Takes the first QPushButton child of the dialog. The press is posted only if
                // that button is visible and reads Anulare.
                auto* anulare = d ? d->findChild<QPushButton*>() : nullptr;
                // The press waits in the queue while the export holds the window, as a real one does.
                if (anulare && anulare->text() == "Anulare" && anulare->isVisible()) {
                    // Press and release are posted at the button's centre. They are delivered only
                    // when events run after this export returns, so the export in progress
                    // finishes first.
                    const QPointF at = anulare->rect().center();
                    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                        QCoreApplication::postEvent(anulare, new QMouseEvent(t, at, anulare->mapToGlobal(at), Qt::LeftButton,
                                                                             t == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                           : Qt::NoButton,
                                                                             Qt::NoModifier));
                }
            }
            // firstOutcome applies only to the first export. The later ones succeed.
            return done.size() == 1 ? Rezultat(firstOutcome) : Rezultat::Exportat;
        });
        w.cboTipRaport->setCurrentIndex(0);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(done, exported);
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A template that cannot be read fails every kindergarten alike: the real exporter says
    // it once, by its path, and the run ends there, whatever the number ticked.
    void refusedTemplateIsSaidOnceForTheRun_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("why");
        // A folder and a named pipe are both refused as not being a regular file. A file with
        // every permission cleared gives the system's Permission denied.
        QTest::newRow("a folder") << "folder" << "nu este un fisier obisnuit";
        QTest::newRow("a named pipe") << "pipe" << "nu este un fisier obisnuit";
        QTest::newRow("unreadable") << "unreadable" << "Permission denied";
    }
    void refusedTemplateIsSaidOnceForTheRun() {
        QFETCH(QString, what);
        QFETCH(QString, why);
        TestEnv env;
        setupOffice();
        // A child at the third kindergarten too, so that each of the three has its report.
        rfix::request({18, "KG_THREE", QDate(2017, 3, 10), {}, 2, 2, 2, 3});
        const auto out = testing::useFolderIesire(env.path("Documente"));
        const QString templ = env.path("Acte/Anexa2.xls");
        QVERIFY(QDir().mkpath(env.path("Acte")));
        if (what == "folder") QVERIFY(QDir().mkdir(templ));
        // mkfifo returns 0 on success.
        if (what == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(templ).constData(), 0600), 0);
        if (what == "unreadable") {
            QFile f(templ);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("sablon");
            f.close();
            // An empty permission set clears every bit, so the owner cannot read the file either.
            QVERIFY(QFile::setPermissions(templ, {}));
        }
        PermissionBitsBindRoot asOwner;
        QVERIFY(asOwner.ok());
        frmRapoarte w;
        w.show();
        w.cboTipRaport->setCurrentIndex(0);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        // A single entry for the whole run, although three kindergartens are ticked: code 75, the
        // template path, the reason and ExportSablon as source.
        QCOMPARE(shownTexts(), QStringList{"75 Fisierul " + templ + " nu poate fi citit: " + why + ". ExportSablon"});
        // No copy is written even for the first kindergarten.
        QVERIFY(!QFileInfo::exists(env.path("Documente/Zarvel_Gradinita Nr. 1_Anexa2.xls")));
        const auto* d = w.findChild<QProgressDialog*>("progresAnexa2");
        QVERIFY(!d || d->isHidden());
    }

    // Refused only after a kindergarten was exported (the template replaced meanwhile): the
    // run ends there too, and the end message names the kindergartens left without a report.
    void templateRefusedMidRunEndsIt() {
        TestEnv env;
        setupOffice();
        frmRapoarte w;
        QStringList done;
        const auto fake = testing::useExportator([&](db::Database&, TipRaport, Familie, const ParametriRaport&, uint8_t,
                                                     const QString& n) {
            done << n;
            // The second export returns SablonRefuzat. Gradinita Trei never runs, and Gradinita
            // Veseliei is listed as not exported together with it.
            return done.size() == 2 ? Rezultat::SablonRefuzat : Rezultat::Exportat;
        });
        w.cboTipRaport->setCurrentIndex(0);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(done, (QStringList{"Gradinita Nr. 1", "Gradinita Veseliei"}));
        QCOMPARE(shownTexts(),
                 QStringList{"Exportul Anexei 2 a fost oprit. Nu au fost exportate: Gradinita Veseliei, Gradinita Trei"});
    }

    // Key 300 does not fit the uint8_t id that the exporter receives, so OK stops before the first
    // call, even for the kindergartens whose keys fit.
    void kindergartenKeyAboveAByteStopsBeforeAnyExport() {
        TestEnv env;
        setupOffice();
        BazaDate->exec("INSERT INTO Scoli (ScoalaID, Denumire) VALUES (300, 'Gradinita Mare')");
        const auto rec = record();
        frmRapoarte w;
        w.cboTipRaport->setCurrentIndex(0);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(calls.isEmpty());
        QCOMPARE(shownTexts(), QStringList{"Gradinita \"Gradinita Mare\" are codul 300, in afara domeniului 1-255 pe care il "
                                           "pot avea copiii din cereri. Debifati-o ca sa exportati celelalte gradinite."});
        // Unticked, it is left out and the others are exported.
        ui::testing::clearShown();
        // Row 3 holds Gradinita Mare here. Unticking it leaves the three others, which run.
        w.lstGradinite->item(3)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(calls.size(), 3);
        QCOMPARE(shownTexts(), QStringList{"Export Anexa 2 terminat!"});
    }

    void noKindergartenTickedBlinksUntilTheListIsClicked_data() {
        QTest::addColumn<int>("appWord");
        QTest::addColumn<QString>("message");
        QTest::newRow("excel family") << 1 << "Trebuie sa selectati cel putin o gradinita.";
        QTest::newRow("libreoffice") << 2 << "Trebuie sa selectati cel putin o gradinita";
    }
    void noKindergartenTickedBlinksUntilTheListIsClicked() {
        QFETCH(int, appWord);
        QFETCH(QString, message);
        TestEnv env;
        setupOffice();
        AppWord = uint8_t(appWord);
        const auto rec = record();
        // Points the office lookup at a path that does not exist, so LibreOffice counts as missing
        // for the AppWord 2 row.
        const auto noOffice = office::testing::useBinary("/nonexistent/soffice.bin");
        frmRapoarte w;
        w.show();
        // The test blinks the frame itself: the blink's own 250 ms would fire whenever a slow
        // machine lets the events run, between the checks below.
        const QSignalBlocker blink(w.Timer1);
        w.cboTipRaport->setCurrentIndex(0);
        // With all three unticked, OK has no kindergarten to run.
        for (int i = 0; i < 3; ++i) w.lstGradinite->item(i)->setCheckState(Qt::Unchecked);
        if (appWord == 2) {
            // Without LibreOffice the branch stops at once.
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QCOMPARE(shownTexts(), QStringList{"Nu aveti instalat Open/Libre Office! "});
            // That early stop never starts the blinking.
            QVERIFY(!w.Timer1->isActive());
            return;
        }
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{message});
        QVERIFY(calls.isEmpty());
        // The blink timer runs at 250 ms. The test then calls Timer1_Timer by hand, and each call
        // flips BorderRosu: hidden, shown, hidden, then shown after the third.
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 250);
        QVERIFY(w.BorderRosu->isHidden());
        w.Timer1_Timer();
        QVERIFY(!w.BorderRosu->isHidden());
        w.Timer1_Timer();
        QVERIFY(w.BorderRosu->isHidden());
        w.Timer1_Timer();
        // A click in the list stops the blinking and hides the frame.
        QTest::mouseClick(w.lstGradinite->viewport(), Qt::LeftButton, {}, QPoint(120, 5));
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.BorderRosu->isHidden());
        // Another report type hides the list and stops it too.
        for (int i = 0; i < 3; ++i) w.lstGradinite->item(i)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(w.Timer1->isActive());
        w.cboTipRaport->setCurrentIndex(1);
        QVERIFY(w.lstGradinite->isHidden());
        QVERIFY(!w.Timer1->isActive());
    }

    // With every kindergarten deleted, the list stays hidden even for Anexa 2, and OK shows its
    // message without starting the blinking.
    void noKindergartensAtAll() {
        TestEnv env;
        setupOffice();
        BazaDate->exec("DELETE FROM Scoli");
        const auto rec = record();
        frmRapoarte w;
        w.cboTipRaport->setCurrentIndex(0);
        QVERIFY(w.lstGradinite->isHidden());
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Nu exista gradinite"});
        QVERIFY(!w.Timer1->isActive());
    }

    // A typed report type that matches no item exports nothing and shows nothing, unlike an empty
    // type, which asks for one.
    void typedReportTypeMatchingNoRowRunsNothing() {
        TestEnv env;
        setupOffice();
        const auto rec = record();
        frmRapoarte w;
        w.cboTipRaport->setEditText("Anexa 9");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(calls.isEmpty());
        QVERIFY(shownTexts().isEmpty());
    }
};

ZV_TEST_MAIN(TestFrmRapoarte)
#include "tst_frmRapoarte.moc"
