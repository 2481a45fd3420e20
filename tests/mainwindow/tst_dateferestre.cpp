// Dates given to the windows the main window opens (the request editor's "Data" and "Data
// Dispozitie", the member editor's identity card date, "Generare dispozitii ...") every way the
// clerk gives them: typed after Tab or after a click, pasted from the box's menu, dropped; with
// blanks, commas or dots between the parts; and left by OK with the mouse, by OK's own Alt-O,
// by Tab then OK, or by Renunt. What is stored is read back from the database or the request.
#include "fixtures/EditorCerere.h"
#include "fixtures/Familie.h"
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "fixtures/CnpTest.h"
#include "members/MemberEditorFixture.h"
#include "TestEnv.h"

#include "core/Settings.h"
#include "documents/frmAnexa2.h"
#include "members/frmAddMembru.h"
#include "request/CerereEditata.h"
#include "ui/Seams.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using ui::testing::shownTexts;

namespace {

enum Fereastra { CerereData, CerereDispozitie, Membru, Generare };
const char* const kFerestre[] = {"Data of the request", "Data Dispozitie", "identity card of a member",
                                 "Generare dispozitii"};
enum Intrare { TabSiTaste, ClicSiTaste, MeniuLipire, Tragere };
const char* const kIntrari[] = {"Tab, typed", "a click on the day, typed", "the box's menu Paste", "a drop"};
enum Iesire { OkMouse, OkAltO, TabApoiOk, RenuntMouse };
const char* const kIesiri[] = {"OK by mouse", "OK's own Alt-O", "Tab then OK", "Renunt by mouse"};

QString mesajRefuz(const QString& named) {
    return QStringLiteral("Data ") + named + QStringLiteral(" nu exista. Introduceti o data ca 10.11.2026.");
}

// A date typed whole is read at once, before any way out.
bool intreaga(const QString& text) { return text.size() == 10; }

QDate dataDin(const char* sql) {
    const QVariant v = BazaDate->scalar(QString::fromUtf8(sql));
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A window open on its fixture: the picker, the button that reads it (OK, or "Genereaza"),
// Renunt, and what it stored.
struct Deschisa {
    std::unique_ptr<QDialog> w;
    QDateEdit* data = nullptr;
    QPushButton* citeste = nullptr;
    QPushButton* renunt = nullptr;
    QDate start;
    std::function<QDate()> stocata;
};

// The member editor correcting the titular, whose identity card was given on 13.03.2011.
MembruRecord titular() {
    MembruRecord m;
    m.MembruID = 10;
    m.Nume = QStringLiteral("POPESCU");
    m.Prenume = QStringLiteral("ION");
    m.CNP = cnp("180010122001");
    m.RudenieID = 1;
    m.Rudenie = QStringLiteral("TITULAR");
    m.TipAct = 2;
    m.SerieBI = QStringLiteral("MX");
    m.NrBI = QStringLiteral("123456");
    m.Eliberat = QStringLiteral("SPCLEP Zarvel");
    m.DataElib = QDate(2011, 3, 13);
    m.CetatenieID = 1;
    m.ResedintaID = 1;
    m.StCivila = 1;
    m.Studii = 3;
    m.OcupatieID = 1;
    m.DrAsSociala = 2;
    m.Stare = 4;
    m.DataNast = QDate(1980, 1, 1);
    return m;
}

}  // namespace

class TestDateFerestre : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    CerereCaller caller;
    std::unique_ptr<memberfixture::Cerere> cerere;
    bool anexaOk = false;
    int32_t anexaMod = -1;
    double anexaMin = -1, anexaMax = -1;
    Anexa2Link anexa{anexaOk, anexaMod, anexaMin, anexaMax};

    Deschisa deschide(Fereastra f) {
        Deschisa d;
        switch (f) {
        case CerereData:
        case CerereDispozitie: {
            AnScolarIDActiv = 2;
            ReteaSetat = 0;
            familie();
            BazaDate->execScript(QStringLiteral("UPDATE Cereri SET DataCerere = '2016-10-31', DataDisp = NULL "
                                                "WHERE CerereID = 2;"));
            auto w = deschideEditorul(caller, 2);
            const int i = f == CerereData ? 0 : 2;
            d.data = w->dtpData[size_t(i)];
            d.citeste = w->cmdOK;
            d.renunt = w->cmdCancel;
            d.start = f == CerereData ? QDate(2016, 10, 31) : QDate();
            d.stocata = [f] {
                return dataDin(f == CerereData ? "SELECT DataCerere FROM Cereri WHERE CerereID = 2"
                                               : "SELECT DataDisp FROM Cereri WHERE CerereID = 2");
            };
            d.w = std::move(w);
            break;
        }
        case Membru: {
            InitNumeLuni();
            LunaSetata = 4;
            AnSetat = 2016;
            AnScolarIDActiv = 2;
            memberfixture::sql(
                "INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) VALUES "
                "(2, '2016-2017', 530, 50, -1);");
            cerere = std::make_unique<memberfixture::Cerere>();
            cerere->membru(titular());
            auto w = cerere->deschide(2, 0);
            d.data = w->dtpData[0];
            d.citeste = w->cmdOK;
            d.renunt = w->cmdCancel;
            d.start = QDate(2011, 3, 13);
            d.stocata = [] { return Definitii.MatriceMembrii.value(0).DataElib; };
            d.w = std::move(w);
            break;
        }
        case Generare: {
            InitNumeLuni();
            LunaSetata = 4;
            BazaDate->exec(QStringLiteral("INSERT INTO Cereri (CerereID, NrCerere, TipCerere, Cuantum, Stare) "
                                          "VALUES (1, 7, 1, 100, 2)"));
            auto w = std::make_unique<frmAnexa2>(anexa);
            for (auto [box, text] : {std::pair{static_cast<QWidget*>(w->cboTipCerere), "cu"},
                                     {w->cboDispoz[1], "Octombrie"}}) {
                focalizeaza(box);
                QTest::keyClicks(box, QString::fromLatin1(text));
            }
            tasteaza(w->txtDispoz[1], QStringLiteral("2016"));
            tasteaza(w->txtDispoz[0], QStringLiteral("100"));
            d.data = w->dtpData[0];
            d.citeste = w->cmdGenerate;
            d.renunt = w->cmdCancel;
            d.start = QDate(2016, 9, 15);  // today
            d.stocata = [] { return dataDin("SELECT DataDisp FROM Dispozitii"); };
            d.w = std::move(w);
            break;
        }
        }
        if (!arataActiva(d.w.get())) d.w.reset();
        ui::testing::clearShown();
        return d;
    }

    // Into the picker and the text given to it, as the clerk does.
    static void intra(Deschisa& d, Intrare cum, const QString& text) {
        auto* edit = d.data->findChild<QLineEdit*>();
        switch (cum) {
        case TabSiTaste:
            // From the box before the picker, whatever it is.
            focalizeaza(d.data);
            QTest::keyClick(d.data, Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(d.data->hasFocus());
            QTest::keyClicks(d.data, text);
            break;
        case ClicSiTaste:
            focalizeaza(d.citeste);
            clicPeData(d.data, 0);
            QTest::keyClicks(d.data, text);
            break;
        case MeniuLipire:
            focalizeaza(d.citeste);
            clicPeData(d.data, 0);
            lipesteDinMeniu(edit, text);
            break;
        case Tragere:
            focalizeaza(d.citeste);
            trageInCaseta(edit, text);
            break;
        }
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() {
        Definitii.Goleste();
        cerere.reset();
        env.reset();
    }

    void dataData_data() {
        QTest::addColumn<int>("fereastra");
        QTest::addColumn<int>("intrare");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("iesire");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("named");
        const struct {
            const char* text;
            QDate date;  // invalid: refused
            const char* named;
        } texte[] = {
            {"10 11 2026", QDate(2026, 11, 10), ""}, {"1,1,2027", QDate(2027, 1, 1), ""},
            {"5 1 27", QDate(2027, 1, 5), ""},       {"1.1.26", QDate(2026, 1, 1), ""},
            {"31.02.2026", QDate(), "31.02.2026"},   {"31.2.26", QDate(), "31.02.2026"},
        };
        auto rand = [](int f, int in, const auto& t, int out) {
            QTest::addRow("%s, %s %s, %s", kFerestre[f], kIntrari[in], t.text, kIesiri[out])
                << f << in << QString(t.text) << out << t.date << QString(t.named);
        };
        for (int f = CerereData; f <= Generare; ++f)
            for (const auto& t : texte) {
                // Every way out of a date typed after Tab...
                for (int out = OkMouse; out <= RenuntMouse; ++out)
                    // ("Genereaza" has no shortcut of its own)
                    if (f != Generare || out != OkAltO) rand(f, TabSiTaste, t, out);
                // ... and every other way in, left by OK.
                for (int in = ClicSiTaste; in <= Tragere; ++in) rand(f, in, t, OkMouse);
            }
    }
    void dataData() {
        QFETCH(int, fereastra);
        QFETCH(int, intrare);
        QFETCH(QString, text);
        QFETCH(int, iesire);
        QFETCH(QDate, date);
        QFETCH(QString, named);
        Deschisa d = deschide(Fereastra(fereastra));
        QVERIFY(d.w);
        const QDate stocataInainte = d.stocata();
        intra(d, Intrare(intrare), text);
        switch (Iesire(iesire)) {
        case OkMouse: QTest::mouseClick(d.citeste, Qt::LeftButton); break;
        case OkAltO: QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); break;
        case TabApoiOk:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::mouseClick(d.citeste, Qt::LeftButton);
            break;
        case RenuntMouse: QTest::mouseClick(d.renunt, Qt::LeftButton); break;
        }
        if (iesire == RenuntMouse && !(intreaga(text) && !date.isValid())) {
            // Nothing typed is judged nor kept.
            QTRY_VERIFY(!d.w->isVisible());
            QCOMPARE(shownTexts(), QStringList());
            QCOMPARE(d.stocata(), stocataInainte);
            return;
        }
        if (date.isValid()) {
            if (fereastra == Generare) {
                QCOMPARE(shownTexts().value(0), QStringLiteral("Au fost generate : 1 dispozitii, de la nr 100 la nr 100"));
            } else {
                // OK closes the editor; its own Alt-O after its short press.
                QTRY_VERIFY(!d.w->isVisible());
                QCOMPARE(shownTexts(), QStringList());
            }
            QCOMPARE(d.stocata(), date);
            return;
        }
        QCOMPARE(shownTexts().value(0), mesajRefuz(named));
        if (intreaga(text)) {
            // Refused as soon as it was whole: the command then acts on the date the picker kept.
            if (iesire != RenuntMouse && fereastra != Generare) QTRY_VERIFY(!d.w->isVisible());
            QCOMPARE(d.stocata(), iesire == RenuntMouse ? stocataInainte : d.start);
            return;
        }
        if (iesire != TabApoiOk) {
            // The command did not run on the old date: nothing stored, the window open with the
            // picker's date and the focus, the button not left drawn pressed.
            QCOMPARE(shownTexts().size(), 1);
            QCOMPARE(d.stocata(), stocataInainte);
            QVERIFY(d.w->isVisible());
            QVERIFY(!d.citeste->isDown());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.data));
        }
        auto* o = qobject_cast<DateOptional*>(d.data);
        QCOMPARE(o ? o->value() : d.data->date(), d.start);
    }

    // The real message box of a refused date, over OK clicked with the mouse: the box is
    // answered, and OK is neither run nor left drawn pressed; the date typed again saves.
    void mesajulAdevarat() {
        Deschisa d = deschide(CerereDispozitie);
        QVERIFY(d.w);
        {
            // Message boxes are shown for real from here.
            [[maybe_unused]] auto real = ui::testing::install();
        }
        intra(d, ClicSiTaste, QStringLiteral("31.2.26"));
        QString aratat;
        QMetaObject::invokeMethod(
            qApp,
            [&aratat] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                aratat = box->text();
                QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
            },
            Qt::QueuedConnection);
        QTest::mouseClick(d.citeste, Qt::LeftButton);
        QCOMPARE(aratat, mesajRefuz(QStringLiteral("31.02.2026")));
        QVERIFY(d.w->isVisible());
        QVERIFY(!d.citeste->isDown());
        QCOMPARE(d.stocata(), QDate());
        // The editor active again after the box, as the desktop makes it: the focus is the picker's.
        d.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.w.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.data));
        QTest::keyClicks(d.data, QStringLiteral("28 2 26"));
        QTest::mouseClick(d.citeste, Qt::LeftButton);
        QVERIFY(!d.w->isVisible());
        QCOMPARE(d.stocata(), QDate(2026, 2, 28));
    }
};

ZV_TEST_MAIN(TestDateFerestre)
#include "tst_dateferestre.moc"
