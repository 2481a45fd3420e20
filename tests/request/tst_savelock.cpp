// The network save lock: exclusive while it is held, by another process or by this one, and
// free again once its holder ends; and the request save in network mode around it, with a
// second process standing for the other workstation: refused while that process holds the
// lock, saved once it is killed, the lock held to the end of the save, and free again right
// after every end of a correction.
#include "fixtures/EditorCerere.h"
#include "fixtures/TestMain.h"
#include "TestEnv.h"

#include "db/Seams.h"
#include "platform/SaveLock.h"
#include "request/CerereEditata.h"
#include "request/CerereLinks.h"
#include "request/frmAddCerere.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

using ui::testing::shownTexts;

namespace {

const QString kAltCalculator =
    QStringLiteral("Tocmai se salveaza pe alt calculator. Asteptati putin si dati 'OK' din nou!");
const QString kSalvati = QStringLiteral("Salvati?");

// Another workstation: a process that takes the lock on `path` and keeps it until killed.
struct AltCalculator {
    QProcess p;
    explicit AltCalculator(const QString& path) {
        p.start(QStringLiteral(ZV_SAVELOCK_HOLDER), {path});
    }
    ~AltCalculator() {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
    // "held" or "busy", once the process has tried.
    QString raspuns() {
        if (!QTest::qWaitFor([this] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 30000))
            return QStringLiteral("no answer");
        return QString::fromLatin1(p.readLine()).trimmed();
    }
    bool opreste() {
        p.kill();
        return QTest::qWaitFor([this] { return p.state() == QProcess::NotRunning; }, 30000);
    }
};

QString nrCerere() { return BazaDate->scalar(QStringLiteral("SELECT NrCerere FROM Cereri WHERE CerereID = 2")).toString(); }

void tasteaza(QLineEdit* t, const QString& text) {
    t->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t, text);
}

}  // namespace

class TestSaveLock : public QObject {
    Q_OBJECT
    MediuCuFamilia mediu;

private slots:
    void init() { mediu.init(); }
    void cleanup() { mediu.cleanup(); }

    void exclusivaSiCreataLaNevoie() {
        const QString path = mediu.env->path("snet.txt");
        QVERIFY(!QFileInfo::exists(path));
        SaveLock a(path);
        QVERIFY(a.held());
        QVERIFY(QFileInfo(path).isFile());
        // This process too is refused while the lock is held.
        SaveLock b(path);
        QVERIFY(!b.held());
        QVERIFY(!b.error().isEmpty());
        a.release();
        QVERIFY(SaveLock(path).held());
        QVERIFY(!SaveLock(mediu.env->path("lipsa/snet.txt")).held());
        // Nothing is ever written into it.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void intreProcese() {
        const QString path = mediu.env->path("snet.txt");
        AltCalculator alt(path);
        QCOMPARE(alt.raspuns(), QStringLiteral("held"));
        QVERIFY(!SaveLock(path).held());
        // The lock goes with the process that held it, however it ended.
        QVERIFY(alt.opreste());
        SaveLock noi(path);
        QVERIFY(noi.held());
        AltCalculator alDoilea(path);
        QCOMPARE(alDoilea.raspuns(), QStringLiteral("busy"));
    }

    void salvareRefuzataCatTimpAltulSalveaza() {
        ReteaSetat = 1;
        const QString path = mediu.env->path("snet.txt");
        AltCalculator alt(path);
        QCOMPARE(alt.raspuns(), QStringLiteral("held"));
        CerereCaller c;
        auto w = deschideEditorul(c, 2);
        QVERIFY(arataActiva(w.get()));
        tasteaza(w->txtCerere[1], "21");

        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{kAltCalculator});
        QVERIFY(w->isVisible());
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(nrCerere(), QStringLiteral("20"));
        QCOMPARE(w->txtCerere[1]->text(), QStringLiteral("21"));

        // Once the other workstation is gone, OK saves; the lock is ours until the commit is done.
        QVERIFY(alt.opreste());
        ui::testing::clearShown();
        ui::testing::queueAnswer(ui::Yes);
        int laCommit = 0, tinuta = 0;
        {
            auto hook = db::testing::onStatement([&](const QString& s) {
                if (s.trimmed() != QLatin1String("COMMIT")) return;
                ++laCommit;
                if (!SaveLock(path).held()) ++tinuta;
            });
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        }
        QCOMPARE(shownTexts(), QStringList{kSalvati});
        QCOMPARE(laCommit, 1);
        QCOMPARE(tinuta, 1);
        QVERIFY(c.ESTE_OK);
        QVERIFY(!w->isVisible());
        QCOMPARE(nrCerere(), QStringLiteral("21"));
        QVERIFY(SaveLock(path).held());
    }

    void raspunsNuElibereaza() {
        ReteaSetat = 1;
        CerereCaller c;
        auto w = deschideEditorul(c, 2);
        QVERIFY(arataActiva(w.get()));
        tasteaza(w->txtCerere[1], "21");
        ui::testing::queueAnswer(ui::No);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{kSalvati});
        QCOMPARE(ui::testing::shown().first().buttons, int(ui::YesNo));
        QVERIFY(w->isVisible());
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(nrCerere(), QStringLiteral("20"));
        // Released at once: another workstation may save now.
        AltCalculator alt(mediu.env->path("snet.txt"));
        QCOMPARE(alt.raspuns(), QStringLiteral("held"));
    }

    void liberaDupaOriceCorectare_data() {
        QTest::addColumn<int>("answer");      // to "Salvati?", when it is asked
        QTest::addColumn<QString>("number");  // typed as the request number
        QTest::addColumn<QString>("failAt");  // the first statement that starts so fails
        QTest::addColumn<QString>("meanwhile");  // run before OK, as by another user
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("stored");  // the request number afterwards
        QTest::addColumn<bool>("saved");
        const QString schimbat =
            QString::number(db::ErrDataChanged) + QChar(' ') + db::engineError(db::ErrDataChanged).description() +
            QStringLiteral(" DAO");
        QTest::newRow("answer Da") << int(ui::Yes) << "21" << "" << "" << QStringList{kSalvati} << "21" << true;
        QTest::newRow("a refused check")
            << int(ui::Yes) << "" << "" << ""
            << QStringList{"Nu puteti salva datele inainte de a introduce Numarul Cererii"} << "20" << false;
        QTest::newRow("a failed save") << int(ui::Yes) << "21" << "UPDATE" << ""
                                       << QStringList{kSalvati, "3146 Esec provocat test"} << "20" << false;
        QTest::newRow("a save over a row changed by another user")
            << int(ui::Yes) << "21" << "" << "UPDATE Cereri SET Stare = 1 WHERE CerereID = 2"
            << QStringList{kSalvati, schimbat} << "20" << false;
    }

    // Whatever becomes of a correction in network mode, right after it another workstation
    // takes the lock, and this one is left without it (answer Nu: raspunsNuElibereaza).
    void liberaDupaOriceCorectare() {
        QFETCH(int, answer);
        QFETCH(QString, number);
        QFETCH(QString, failAt);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, shown);
        QFETCH(QString, stored);
        QFETCH(bool, saved);
        ReteaSetat = 1;
        const QString path = mediu.env->path("snet.txt");
        CerereCaller c;
        auto w = deschideEditorul(c, 2);
        QVERIFY(arataActiva(w.get()));
        tasteaza(w->txtCerere[1], number);
        if (number.isEmpty()) QTest::keyClick(w->txtCerere[1], Qt::Key_Backspace);
        if (!meanwhile.isEmpty()) BazaDate->exec(meanwhile);
        ui::testing::queueAnswer(answer);
        {
            auto hook = db::testing::onStatement([&](const QString& s) {
                if (!failAt.isEmpty() && s.trimmed().startsWith(failAt))
                    throw db::DbError(db::ErrGeneric, QStringLiteral("Esec provocat"), QStringLiteral("test"));
            });
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        }
        QCOMPARE(shownTexts(), shown);
        QCOMPARE(c.ESTE_OK, saved);
        QCOMPARE(w->isVisible(), !saved);
        QCOMPARE(nrCerere(), stored);

        AltCalculator alt(path);
        QCOMPARE(alt.raspuns(), QStringLiteral("held"));
        QVERIFY(!SaveLock(path).held());
    }

    // Anything but a regular file at the lock's name is no save on another workstation: it is
    // said by its path, a link is not followed (nothing is made where it leads) and nothing
    // is saved until it is put right.
    void altcevaInLoculFisierului_data() {
        QTest::addColumn<QString>("planted");
        QTest::newRow("a link to nothing") << "dangling link";
        QTest::newRow("a folder") << "folder";
    }
    void altcevaInLoculFisierului() {
        QFETCH(QString, planted);
        ReteaSetat = 1;
        const QString path = mediu.env->path("snet.txt");
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("snet.txt");
        if (planted == "folder") QVERIFY(QDir().mkdir(path));
        else QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
        CerereCaller c;
        auto w = deschideEditorul(c, 2);
        QVERIFY(arataActiva(w.get()));
        tasteaza(w->txtCerere[1], "21");
        ui::testing::queueAnswer(ui::Yes);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList{"Fisierul de blocare a salvarii " + path
                                           + " nu poate fi folosit: nu este un fisier obisnuit. Salvarea nu este posibila."});
        QVERIFY(w->isVisible());
        QVERIFY(!c.ESTE_OK);
        QCOMPARE(nrCerere(), QStringLiteral("20"));
        QVERIFY(!QFileInfo::exists(target));
        const SaveLock lock(path);
        QVERIFY(!lock.held());
        QVERIFY(!lock.busy());
    }

    void faraReteaNiciBlocareNiciIntrebare() {
        CerereCaller c;
        auto w = deschideEditorul(c, 2);
        QVERIFY(arataActiva(w.get()));
        tasteaza(w->txtCerere[1], "21");
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(shownTexts(), QStringList());
        QVERIFY(c.ESTE_OK);
        QCOMPARE(nrCerere(), QStringLiteral("21"));
        QVERIFY(!QFileInfo::exists(mediu.env->path("snet.txt")));
    }
};

ZV_TEST_MAIN(TestSaveLock)
#include "tst_savelock.moc"
