// The preview and print window with pages that only say which page they are: the page
// buttons, the pages each print command sends to the chosen printer, the pointer, the page
// box's scrolling and dragging, and a page that fails while it is drawn.
#include "fixtures/TestMain.h"
#include "fixtures/TestEnv.h"

#include "db/Db.h"
#include "db/Seams.h"
#include "printform/PageDrivers.h"
#include "printform/PreviewBox.h"
#include "printform/PrintJob.h"
#include "printform/RecordingSurface.h"
#include "printform/Seams.h"
#include "printform/frmPrint.h"
#include "ui/Seams.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace printform;
using ui::testing::shownTexts;

namespace {

// Page `index` prints its number; page `failing` throws what `fail` throws.
struct Pages {
    int failing = -1;
    std::function<void()> fail;
    QList<QPair<int, QString>> drawn;  // index and the surface's kind
    QList<Qt::CursorShape> pointer;    // the window's pointer while each page was drawn
    QWidget* window = nullptr;

    seam::Restore install() {
        return testing::replacePages([this](PageSurface& s, int index, uint8_t) {
            drawn << qMakePair(index, s.TypeName());
            if (window) pointer << window->cursor().shape();
            if (s.IsPreview()) s.Cls();
            if (index == failing) fail();
            s.CurrentX = 25;
            s.CurrentY = 20;
            s.Print(QStringLiteral("page %1").arg(index + 1));
        });
    }
};

// Shows the window restored, at that size (it opens maximised).
void showAt(QWidget& w, QSize size) {
    w.showNormal();
    QCoreApplication::processEvents();
    w.resize(size);
    QCoreApplication::processEvents();
}

// The pages of a recorded job, by the numbers they printed; "|" marks each new page.
QString jobOf(const RecordingSurface& job) {
    QStringList out;
    for (const DrawCall& c : job.calls) {
        if (c.kind == DrawCall::Text) out << c.text.mid(5);
        if (c.kind == DrawCall::NewPage) out << QStringLiteral("|");
        if (c.kind == DrawCall::EndDoc) out << QStringLiteral("end");
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

class TestFrmPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    Pages pages;
    seam::Restore pagesSeam, printersSeam, jobSeam;
    std::shared_ptr<RecordingSurface> job;
    QStringList jobPrinters;

    std::unique_ptr<frmPrint> open(uint8_t tip) {
        auto w = std::make_unique<frmPrint>(tip);
        pages.window = w.get();
        return w;
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        pages = Pages{};
        pagesSeam = pages.install();
        printersSeam = testing::usePrinters({"Birou", "Etaj", "PDF"}, "Etaj");
        job.reset();
        jobPrinters.clear();
        jobSeam = testing::onPrinterJob([this](const QString& name) {
            jobPrinters << name;
            job = std::make_shared<RecordingSurface>(false);
            return job;
        });
    }
    void cleanup() {
        jobSeam.reset();
        printersSeam.reset();
        pagesSeam.reset();
        env.reset();
    }

    void loadShowsThePageButtonsAndTheFirstPage_data() {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("buttons");
        QTest::newRow("request form") << 1 << 5;
        QTest::newRow("field inquiry") << 2 << 2;
        QTest::newRow("blank request form") << 3 << 5;
        QTest::newRow("blank field inquiry") << 4 << 2;
    }
    void loadShowsThePageButtonsAndTheFirstPage() {
        QFETCH(int, tip);
        QFETCH(int, buttons);
        auto w = open(uint8_t(tip));
        QCOMPARE(w->windowTitle(), QStringLiteral("Anexa 1"));
        QCOMPARE(int(w->optPag.size()), buttons);
        for (int i = 0; i < buttons; ++i) {
            QPushButton* b = w->findChild<QPushButton*>(QStringLiteral("optPag(%1)").arg(i));
            QCOMPARE(b, w->optPag[i]);
            QCOMPARE(b->text(), QStringLiteral("Pag. %1").arg(i + 1));
            QCOMPARE(b->toolTip(), QStringLiteral("Vizualizare pagina"));
            QCOMPARE(b->isChecked(), i == 0);
        }
        // Each button stands 50 twips right of the one before.
        QCOMPARE(w->optPag[1]->x() - w->optPag[0]->x(), (825 + 50) / 15);
        QCOMPARE(pages.drawn, (QList<QPair<int, QString>>{{0, "PictureBox"}}));
        QCOMPARE(w->cboPrinters->count(), 3);
        QCOMPARE(w->cboPrinters->currentText(), QStringLiteral("Etaj"));
        QCOMPARE(w->cmdPrintTot->text(), QStringLiteral("Print &tot"));
        QCOMPARE(w->cmdPrintImpar->toolTip(), QStringLiteral("ALT-T: Listeaza toate datele"));
        QCOMPARE(w->cmdPrint->text(), QStringLiteral("&Print o pag"));
        QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Iesire <Alt-I>"));
        QCOMPARE(w->cmdCancel->toolTip(), QStringLiteral("ALT-I: Inchide fereastra"));
        QVERIFY(shownTexts().isEmpty());
    }

    void pageButtonDrawsItsPageInTheBox() {
        auto w = open(1);
        const QImage first = w->picPrint->image();
        QTest::mouseClick(w->optPag[3], Qt::LeftButton);
        QCOMPARE(pages.drawn.last(), qMakePair(3, QStringLiteral("PictureBox")));
        QCOMPARE(w->PageShown(), 3);
        QVERIFY(w->picPrint->image() != first);
    }

    // Which pages each command sends, in which order, with a new page after each.
    void printCommandsSendTheirPages_data() {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<QString>("sent");
        QTest::newRow("1 tot") << 1 << "cmdPrintTot" << 0 << "1 | 2 | 3 | 4 | 5 | end";
        QTest::newRow("1 impare") << 1 << "cmdPrintImpar" << 1 << "1 | 3 | 5 | end";
        QTest::newRow("1 pare") << 1 << "cmdPrintPar" << 4 << "2 | 4 | end";
        QTest::newRow("1 o pag, third") << 1 << "cmdPrint" << 2 << "3 | end";
        QTest::newRow("1 o pag, first") << 1 << "cmdPrint" << 0 << "1 | end";
        QTest::newRow("3 tot") << 3 << "cmdPrintTot" << 0 << "1 | 2 | 3 | 4 | 5 | end";
        QTest::newRow("2 tot") << 2 << "cmdPrintTot" << 0 << "1 | 2 | end";
        QTest::newRow("2 impare") << 2 << "cmdPrintImpar" << 1 << "1 | end";
        QTest::newRow("2 pare") << 2 << "cmdPrintPar" << 0 << "2 | end";
        QTest::newRow("2 o pag, second") << 2 << "cmdPrint" << 1 << "2 | end";
        QTest::newRow("4 impare") << 4 << "cmdPrintImpar" << 0 << "1 | end";
        QTest::newRow("4 pare") << 4 << "cmdPrintPar" << 0 << "2 | end";
    }
    void printCommandsSendTheirPages() {
        QFETCH(int, tip);
        QFETCH(QString, command);
        QFETCH(int, shownPage);
        QFETCH(QString, sent);
        auto w = open(uint8_t(tip));
        QTest::mouseClick(w->optPag[shownPage], Qt::LeftButton);
        pages.drawn.clear();
        pages.pointer.clear();
        w->cboPrinters->setCurrentIndex(2);
        QTest::mouseClick(w->findChild<QPushButton*>(command), Qt::LeftButton);
        QCOMPARE(jobPrinters, QStringList{"PDF"});
        QVERIFY(job);
        QCOMPARE(jobOf(*job), sent);
        for (const auto& d : pages.drawn) QCOMPARE(d.second, QStringLiteral("Printer"));
        // The box still shows the page whose button is down.
        QCOMPARE(w->PageShown(), shownPage);
        // The hourglass only for the commands of several pages, and back afterwards.
        const Qt::CursorShape during = command == "cmdPrint" ? Qt::ArrowCursor : Qt::WaitCursor;
        for (Qt::CursorShape c : pages.pointer) QCOMPARE(c, during);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(shownTexts().isEmpty());
    }

    void noPrinterChosenPrintsNothing() {
        const auto none = testing::usePrinters({}, QString());
        auto w = open(1);
        QCOMPARE(w->cboPrinters->count(), 0);
        for (QPushButton* b : {w->cmdPrintTot, w->cmdPrintImpar, w->cmdPrintPar, w->cmdPrint}) {
            ui::testing::clearShown();
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(shownTexts(), QStringList{"Selectati o imprimanta din lista!"});
            QCOMPARE(w->focusWidget(), w->cboPrinters);
        }
        QVERIFY(jobPrinters.isEmpty());
        QCOMPARE(pages.drawn.size(), 1);  // the first page at load only
    }

    // A page that fails while the job is drawn: its error is shown, nothing reaches the
    // printer, the pointer comes back and the window stays.
    void aFailingPageAbortsTheJob_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("failing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        const QString dbError = "3021 No current record. DAO";
        QTest::newRow("tot, page 3, database") << "cmdPrintTot" << 2 << 0 << dbError;
        QTest::newRow("tot, page 1, other") << "cmdPrintTot" << 0 << 1 << "51 Internal error bad page";
        QTest::newRow("pare, page 4, database") << "cmdPrintPar" << 3 << 0 << dbError;
        QTest::newRow("impare, page 5, database") << "cmdPrintImpar" << 4 << 0 << dbError;
        QTest::newRow("o pag, database") << "cmdPrint" << 0 << 0 << dbError;
    }
    void aFailingPageAbortsTheJob() {
        QFETCH(QString, command);
        QFETCH(int, failing);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        auto w = open(1);
        w->show();
        const QImage shownPage = w->picPrint->image();
        pages.failing = failing;
        pages.fail = [kind] {
            if (kind == 0) throw db::DbError(3021, QStringLiteral("No current record."));
            throw std::runtime_error("bad page");
        };
        QTest::mouseClick(w->findChild<QPushButton*>(command), Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{shown});
        QVERIFY(!job || job->calls.isEmpty());  // no page, no end of document
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(w->isVisible());
        QCOMPARE(w->picPrint->image(), shownPage);

        // The next job prints whole.
        pages.failing = -1;
        ui::testing::clearShown();
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QVERIFY(shownTexts().isEmpty());
        QCOMPARE(jobOf(*job), QStringLiteral("1 | end"));
    }

    // A page whose database reading fails is shown as the error; the box and the page
    // buttons stay on the page shown before.
    void aFailingPageKeepsThePreview() {
        auto w = open(1);
        QTest::mouseClick(w->optPag[1], Qt::LeftButton);
        const QImage before = w->picPrint->image();
        pages.failing = 2;
        pages.fail = [] { BazaDate->query(QStringLiteral("SELECT * FROM Cereri")); };
        const auto failing = db::testing::onStatement([](const QString& sql) {
            if (sql.contains(QLatin1String("Cereri"))) throw db::DbError(3146, QStringLiteral("ODBC--call failed."));
        });
        QTest::mouseClick(w->optPag[2], Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"3146 ODBC--call failed. DAO"});
        QCOMPARE(w->PageShown(), 1);
        QCOMPARE(w->picPrint->image(), before);
    }

    void cancelClosesTheWindow() {
        auto w = open(2);
        w->show();
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    void scrollBarsFollowTheViewport() {
        auto w = open(1);
        showAt(*w, QSize(700, 500));
        // A viewport 600 twips taller than the page, or more, needs no vertical bar.
        const int tall = (16840 + 600 + 255 + 885 + 100) / 15 + 2;
        w->resize(700, tall);
        QCoreApplication::processEvents();
        QVERIFY(w->VBar->isHidden());
        QVERIFY(w->HBar->isVisible());
        w->resize(700, 500);
        QCoreApplication::processEvents();
        QVERIFY(w->VBar->isVisible());
        QCOMPARE(w->VBar->maximum(), 16840 - w->picTata->height() * 15 + 600);
        // The page follows the bars: 200 twips less their value.
        w->VBar->setValue(1500);
        QCOMPARE(w->PicPrintTop(), 200.0 - 1500);
        QCOMPARE(w->picPrint->y(), qRound((200.0 - 1500) / 15));
    }

    void draggingMovesThePageWithThePointer() {
        auto w = open(1);
        showAt(*w, QSize(700, 500));
        const QPoint start = w->picPrint->pos();
        QTest::mousePress(w->picPrint, Qt::LeftButton, {}, QPoint(1, 1));
        QMouseEvent move(QEvent::MouseMove, QPointF(39, 20), w->picPrint->mapToGlobal(QPointF(39, 20)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->picPrint, &move);
        // The point pressed (0.26 mm, remembered as 0) and the pointer 10.32 mm and 5.29 mm on.
        QCOMPARE(w->PicPrintLeft() - 540, 39 * 25.4 / 96 * 56.7);
        QCOMPARE(w->PicPrintTop() - 90, 20 * 25.4 / 96 * 56.7);
        QCOMPARE(w->picPrint->pos() - start, QPoint(39, 20));
        // Other buttons do not drag.
        const QPoint after = w->picPrint->pos();
        QMouseEvent right(QEvent::MouseMove, QPointF(80, 80), w->picPrint->mapToGlobal(QPointF(80, 80)), Qt::NoButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w->picPrint, &right);
        QCOMPARE(w->picPrint->pos(), after);
        QTest::mouseRelease(w->picPrint, Qt::LeftButton, {}, QPoint(39, 20));
    }
};

ZV_TEST_MAIN(TestFrmPrint)
#include "tst_frmPrint.moc"
