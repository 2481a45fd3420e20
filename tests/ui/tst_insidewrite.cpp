// Nothing waits for the clerk while the program holds a transaction: under test, a message or a
// modal window shown then fails the test at once, naming what was shown. Each case runs in a
// process of its own (this test run again), since the failure ends that process.
#include "fixtures/TestMain.h"
#include "db/Db.h"
#include "db/Seams.h"
#include "ui/Guard.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The case a process run by the test carries out, by its name in this variable.
constexpr char kCase[] = "ZV_INSIDE_WRITE_CASE";
const QString kShown = QStringLiteral("Mesaj de proba");

// Carries out `name` with the test seams in place: a box or modal window, where the case says.
void carryOut(const QString& name) {
    const auto answers = ui::testing::install();
    QTemporaryDir dir;
    auto program = db::Database::create(dir.filePath(QStringLiteral("t.db")));
    program->exec(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    auto second = db::Database::open(program->path());
    if (name == "message inside a transaction") {
        db::Transaction tr(*program);
        ui::MsgBox(kShown);
    } else if (name == "modal window inside a transaction") {
        db::Transaction tr(*program);
        QDialog d;
        ui::ShowModal(&d);
    } else if (name == "message inside a transaction of a second connection") {
        db::Transaction tr(*second);
        ui::MsgBox(kShown);
    } else if (name == "message after the commit") {
        {
            db::Transaction tr(*program);
            program->exec(QStringLiteral("INSERT INTO T VALUES (1)"));
            tr.commit();
        }
        ui::MsgBox(kShown);
    } else if (name == "a failed write shown by the guard") {
        ui::guarded([&] {
            db::Transaction tr(*program);
            program->exec(QStringLiteral("INSERT INTO Lipsa VALUES (1)"));
            tr.commit();
        });
    } else if (name == "message while another workstation holds a transaction") {
        db::testing::markOtherWorkstation(*second);
        second->exec(QStringLiteral("BEGIN IMMEDIATE"));
        ui::MsgBox(kShown);
        second->exec(QStringLiteral("ROLLBACK"));
    }
    QCOMPARE(ui::testing::shownTexts().size() + ui::testing::modalShown().size(), 1);
}
}  // namespace

// The one test function of a process run by TestInsideWrite.
class InsideWriteCase : public QObject {
    Q_OBJECT
private slots:
    void carriedOut() { carryOut(qEnvironmentVariable(kCase)); }
};

class TestInsideWrite : public QObject {
    Q_OBJECT
private slots:
    void shownWhileTheProgramHoldsATransactionFails_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");  // what the failure says; empty: none
        const QString held = QStringLiteral(" shown while the program holds a transaction (the write lock on the database): ");
        QTest::newRow("message") << "message inside a transaction" << "Message" + held + kShown;
        QTest::newRow("modal window") << "modal window inside a transaction" << "Modal window" + held + "QDialog";
        QTest::newRow("second connection") << "message inside a transaction of a second connection"
                                           << "Message" + held + kShown;
        QTest::newRow("after the commit") << "message after the commit" << QString();
        QTest::newRow("error after the rollback") << "a failed write shown by the guard" << QString();
        QTest::newRow("another workstation") << "message while another workstation holds a transaction" << QString();
    }
    void shownWhileTheProgramHoldsATransactionFails() {
        QFETCH(QString, name);
        QFETCH(QString, failure);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kCase, name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY2(run.waitForFinished(300000), qPrintable(run.errorString()));
        const QString out = QString::fromUtf8(run.readAll());
        if (failure.isEmpty()) {
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(out));
            QVERIFY2(out.contains("PASS   : InsideWriteCase::carriedOut()"), qPrintable(out));
            return;
        }
        QVERIFY2(run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0, qPrintable(out));
        QVERIFY2(out.contains("QFATAL : InsideWriteCase::carriedOut() " + failure), qPrintable(out));
    }
};

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(kCase)) {
        InsideWriteCase one;
        return QTest::qExec(&one, argc, argv);
    }
    const ChildSanitizerReports children;
    TestInsideWrite tc;
    return children.verdict(QTest::qExec(&tc, argc, argv));
}
#include "tst_insidewrite.moc"
