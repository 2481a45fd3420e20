#include "fixtures/TestMain.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "db/Db.h"
#include "ui/Guard.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QPushButton>
#include <QTest>

#include <csignal>
#include <new>

class TestGuard : public QObject {
    Q_OBJECT
    // SIGPIPE's disposition once the application object is made, taken before QTest puts its
    // crash handler over it for the run.
    const bool brokenPipeIgnored = [] {
        struct sigaction now {};
        return ::sigaction(SIGPIPE, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN;
    }();

private slots:
    void guardedShowsWhatFailed_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("engine error") << 0 << "3260 Could not update; currently locked by another user. DAO";
        QTest::newRow("money overflow") << 1 << "6 Overflow Currency";
        QTest::newRow("out of memory") << 2 << "7 Out of memory Tichete248";
        QTest::newRow("other failure") << 3 << "51 Internal error vector::at";
    }
    void guardedShowsWhatFailed() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        const auto answers = ui::testing::install();
        bool after = false;
        const bool ok = ui::guarded([&] {
            switch (kind) {
            case 0: throw db::DbError(3260, QStringLiteral("Could not update; currently locked by another user."));
            case 1: throw AppError(6, QStringLiteral("Overflow"), QStringLiteral("Currency"));
            case 2: throw std::bad_alloc();
            default: throw std::out_of_range("vector::at");
            }
            after = true;
        });
        QVERIFY(!ok);
        QVERIFY(!after);
        QCOMPARE(ui::testing::shownTexts(), QStringList{shown});
        QCOMPARE(ui::testing::shown().first().buttons, int(ui::OKOnly));
    }

    void guardedPassesQuietly() {
        const auto answers = ui::testing::install();
        int runs = 0;
        QVERIFY(ui::guarded([&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(ui::testing::shownTexts().isEmpty());
    }

    // Ending the program is not an error to show: it reaches the caller.
    void programEndingIsNotSwallowed() {
        const auto answers = ui::testing::install();
        const auto end = appenv::testing::throwOnEnd();
        QVERIFY_THROWS_EXCEPTION(appenv::ProgramEnded, ui::guarded([] { appenv::endProgram(3); }));
        QVERIFY(ui::testing::shownTexts().isEmpty());
    }

    // The last net: an error escaping a click handler is shown and the program goes on.
    void errorEscapingAClickIsShownAndTheProgramGoesOn() {
        const auto answers = ui::testing::install();
        QPushButton failing(QStringLiteral("Salveaza"));
        QPushButton working(QStringLiteral("Cauta"));
        int failures = 0, clicks = 0;
        QObject::connect(&failing, &QPushButton::clicked, [&] {
            ++failures;
            throw db::DbError(3049, QStringLiteral("Cannot open database."));
        });
        QObject::connect(&working, &QPushButton::clicked, [&] { ++clicks; });
        failing.show();
        working.show();
        QTest::mouseClick(&failing, Qt::LeftButton);
        QTest::mouseClick(&failing, Qt::LeftButton);
        QTest::mouseClick(&working, Qt::LeftButton);
        QCOMPARE(failures, 2);
        QCOMPARE(clicks, 1);
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList({"3049 Cannot open database. DAO", "3049 Cannot open database. DAO"}));
    }

    void applicationFontIsTheFormsFont() {
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QApplication::font().pointSizeF(), 8.25);
    }

    // The harness builds the program's application object and sets nothing up itself, so
    // a write into a pipe whose reader has gone is an error here (EPIPE), not the end of the
    // process, only because the program's own set-up made it one.
    void applicationSetsUpTheProcess() { QVERIFY(brokenPipeIgnored); }
};

ZV_TEST_MAIN(TestGuard)
#include "tst_guard.moc"
