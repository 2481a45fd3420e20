// Dates edited in the windows the main window opens (the request editor's "Data" and "Data
// Dispozitie", the member editor's identity card date, "Generare dispozitii ...") as the clerk
// edits them: into the box by Tab, a click or a double-click; Home, the arrows, Shift
// selection, Backspace and Delete at the cursor or over a selection, a part retyped, the arrow
// keys stepping a part, a paste from the box's menu or a drop, the calendar, a letter or an Alt
// key that is no command; left by OK with the mouse, by OK's own Alt-O, by Tab then OK, or by
// Renunt. What is stored is read back from the database or the request. The wheel changes no
// box that does not have the focus. Every window that holds pickers shows the whole date.
#include "fixtures/EditorCerere.h"
#include "fixtures/Familie.h"
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "fixtures/Rotita.h"
#include "fixtures/CnpTest.h"
#include "members/MemberEditorFixture.h"
#include "TestEnv.h"

#include "core/Settings.h"
#include "documents/frmAddDispozitie.h"
#include "documents/frmAnexa2.h"
#include "members/frmAddMembru.h"
#include "members/frmAddAct.h"
#include "request/CerereEditata.h"
#include "request/frmAddAnchete.h"
#include "request/frmAddLocuinta.h"
#include "ui/Seams.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using ui::testing::shownTexts;

namespace {

enum Fereastra { CerereData, CerereDispozitie, Membru, Generare };
const char* const kFerestre[] = {"Data", "Data Dispozitie", "identity card", "Generare dispozitii"};
enum Iesire { OkMouse, OkAltO, TabApoiOk, RenuntMouse };
const char* const kIesiri[] = {"OK by mouse", "OK's own Alt-O", "Tab then OK", "Renunt by mouse"};

QString mesajRefuz(const QString& named) {
    return QStringLiteral("Data ") + named + QStringLiteral(" nu exista. Introduceti o data ca 10.11.2026.");
}

QDate dataDin(const char* sql) {
    const QVariant v = BazaDate->scalar(QString::fromUtf8(sql));
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString iso(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

// A window open on its fixture: the picker, the button that reads it (OK, or "Genereaza"),
// Renunt, and what it stored.
struct Deschisa {
    std::unique_ptr<QDialog> w;
    DateOptional* optional = nullptr;
    ui::DatePicker* data = nullptr;
    QPushButton* citeste = nullptr;
    QPushButton* renunt = nullptr;
    std::function<QDate()> stocata;
    QDate held() const { return data->date(); }
};

// The member editor correcting the titular, whose identity card was given on `elib`.
MembruRecord titular(const QDate& elib) {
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
    m.DataElib = elib;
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

QWidget* focus() { return QApplication::focusWidget(); }

// How much of the date's text the picker shows: the whole text when it fits, less when the box
// scrolls it to keep the cursor at its end in view.
int latimeAratata(ui::DatePicker* p) {
    const auto x = [p](int pos) {
        p->setCursorPosition(pos);
        p->grab();  // the box lays its text out as it paints
        return p->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    return x(int(p->text().size())) - x(0);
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

    // The window `f` open with its picker holding `start` (an invalid date: none).
    Deschisa deschide(Fereastra f, const QDate& start) {
        Deschisa d;
        switch (f) {
        case CerereData:
        case CerereDispozitie: {
            AnScolarIDActiv = 2;
            ReteaSetat = 0;
            familie();
            BazaDate->exec(QStringLiteral("UPDATE Cereri SET DataCerere = ?, DataDisp = ? WHERE CerereID = 2"),
                           {f == CerereData ? QVariant(iso(start)) : QVariant(QStringLiteral("2016-09-01")),
                            f == CerereDispozitie && start.isValid() ? QVariant(iso(start)) : QVariant()});
            auto w = deschideEditorul(caller, 2);
            d.optional = w->dtpData[f == CerereData ? 0 : 2];
            d.citeste = w->cmdOK;
            d.renunt = w->cmdCancel;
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
            cerere->membru(titular(start));
            auto w = cerere->deschide(2, 0);
            d.optional = w->dtpData[0];
            d.citeste = w->cmdOK;
            d.renunt = w->cmdCancel;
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
            w->dtpData[0]->setDate(start);
            d.data = w->dtpData[0];
            d.citeste = w->cmdGenerate;
            d.renunt = w->cmdCancel;
            d.stocata = [] { return dataDin("SELECT DataDisp FROM Dispozitii"); };
            d.w = std::move(w);
            break;
        }
        }
        if (d.optional) d.data = d.optional;
        if (!arataActiva(d.w.get())) d.w.reset();
        ui::testing::clearShown();
        return d;
    }

    // The clerk's steps, one by one: into the box ("Tab" from the box before, "Clic1" a click on
    // the month, "Dublu0" a double-click on the day, "Tremur1" a click on the month while the
    // hand trembles), a key by its name, "Meniu:" or "Trage:" a text pasted from the box's menu
    // or dropped, "Muta:" dropped with Shift (a move asked for), "TrageNeluat:" and
    // "MutaNeluat:" dropped so and not taken by the picker, "Sageata" the calendar's
    // button, "Rotita" one wheel step over the picker, "Coada:" keys reaching the open calendar
    // all at once, then Enter (a fast typist on a busy machine), "Revine2" another program in
    // front, then a click on the year that brings the window back ("RevineApasat2": its press
    // arrives before the window is back); anything else typed into the box that has the focus.
    static void pasi(Deschisa& d, const QString& script) {
        static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> taste{
            {"Home", {Qt::Key_Home, {}}},
            {"End", {Qt::Key_End, {}}},
            {"Left", {Qt::Key_Left, {}}},
            {"Right", {Qt::Key_Right, {}}},
            {"ShiftRight", {Qt::Key_Right, Qt::ShiftModifier}},
            {"BS", {Qt::Key_Backspace, {}}},
            {"Del", {Qt::Key_Delete, {}}},
            {"Up", {Qt::Key_Up, {}}},
            {"Down", {Qt::Key_Down, {}}},
            {"PgUp", {Qt::Key_PageUp, {}}},
            {"PgDn", {Qt::Key_PageDown, {}}},
            {"Esc", {Qt::Key_Escape, {}}},
            {"Enter", {Qt::Key_Return, {}}},
            {"F4", {Qt::Key_F4, {}}},
            {"AltDown", {Qt::Key_Down, Qt::AltModifier}},
            {"AltC", {Qt::Key_C, Qt::AltModifier}},
            {"CtrlZ", {Qt::Key_Z, Qt::ControlModifier}},
        };
        for (const QString& pas : script.split(QLatin1Char('|'))) {
            if (pas == QLatin1String("Tab")) {
                // From the box before the picker, whatever it is.
                focalizeaza(d.data);
                QTest::keyClick(d.data, Qt::Key_Backtab);
                QTest::keyClick(focus(), Qt::Key_Tab);
                QVERIFY(d.data->hasFocus());
                // The event loop runs before the clerk's next key or click.
                QCoreApplication::processEvents();
            } else if (pas.startsWith(QLatin1String("Clic")) || pas.startsWith(QLatin1String("Dublu"))) {
                // "ClicIn" clicks into the picker that has the focus already.
                if (!pas.startsWith(QLatin1String("ClicIn"))) focalizeaza(d.citeste);
                clicPeData(d.data, pas.right(1).toInt(), pas.startsWith(QLatin1String("Dublu")));
                QVERIFY(d.data->hasFocus());
            } else if (pas.startsWith(QLatin1String("Meniu:"))) {
                lipesteDinMeniu(d.data, pas.mid(6));
            } else if (pas.startsWith(QLatin1String("Trage")) || pas.startsWith(QLatin1String("Muta"))) {
                focalizeaza(d.citeste);
                const bool muta = pas.startsWith(QLatin1String("Muta"));
                const bool luata = !pas.section(QLatin1Char(':'), 0, 0).endsWith(QLatin1String("Neluat"));
                Qt::DropAction raport = Qt::IgnoreAction;
                trageDinAltProgram(d.data, pas.section(QLatin1Char(':'), 1), &raport,
                                   muta ? Qt::ShiftModifier : Qt::NoModifier);
                // A date taken as a copy, so the other program keeps its text; any other text not taken.
                QCOMPARE(raport, luata ? Qt::CopyAction : Qt::IgnoreAction);
            } else if (pas.startsWith(QLatin1String("Tremur"))) {
                focalizeaza(d.citeste);
                const QPoint p = punctPeData(d.data, pas.right(1).toInt());
                QTest::mousePress(d.data, Qt::LeftButton, {}, p);
                QTest::mouseMove(d.data, p + QPoint(2, 1));
                QTest::mouseRelease(d.data, Qt::LeftButton, {}, p + QPoint(2, 1));
                QVERIFY(d.data->hasFocus());
            } else if (pas.startsWith(QLatin1String("Coada:"))) {
                // Posted to the calendar's day view before the event loop runs.
                QWidget* zile = tinta();
                QVERIFY(zile && QApplication::activePopupWidget());
                for (const QChar c : pas.mid(6)) {
                    const Qt::Key k = c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + c.digitValue());
                    QCoreApplication::postEvent(zile, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, QString(c)));
                }
                QCoreApplication::postEvent(zile, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                                                QStringLiteral("\r")));
                QCoreApplication::processEvents();
            } else if (pas.startsWith(QLatin1String("Revine"))) {
                const bool apasat = pas.startsWith(QLatin1String("RevineApasat"));
                const QPoint p = punctPeData(d.data, pas.right(1).toInt());
                QWidget* fereastra = d.data->window();
                {
                    QWidget alt;
                    alt.setWindowTitle(QStringLiteral("alt program"));
                    alt.show();
                    alt.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&alt));
                    if (apasat) QTest::mousePress(d.data, Qt::LeftButton, {}, p);
                }
                fereastra->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(fereastra));
                if (apasat) QTest::mouseRelease(d.data, Qt::LeftButton, {}, p);
                else QTest::mouseClick(d.data, Qt::LeftButton, {}, p);
                QVERIFY(d.data->hasFocus());
            } else if (pas == QLatin1String("Sageata")) {
                focalizeaza(d.citeste);
                auto* b = d.data->findChild<QToolButton*>();
                QVERIFY(b);
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (pas == QLatin1String("Rotita")) {
                focalizeaza(d.citeste);
                rotita(d.data);
            } else if (auto k = taste.find(pas); k != taste.end()) {
                QTest::keyClick(tinta(), k->first, k->second);
            } else {
                for (const QChar c : pas) QTest::keyClick(tinta(), c.toLatin1());
            }
        }
    }

    // Where a key goes: into the calendar while it is open, else to the focus.
    static QWidget* tinta() {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->focusWidget() : focus();
    }

    static void iese(Deschisa& d, Iesire cum) {
        switch (cum) {
        case OkMouse: QTest::mouseClick(d.citeste, Qt::LeftButton); break;
        case OkAltO: QTest::keyClick(focus(), Qt::Key_O, Qt::AltModifier); break;
        case TabApoiOk:
            QTest::keyClick(focus(), Qt::Key_Tab);
            QTest::mouseClick(d.citeste, Qt::LeftButton);
            break;
        case RenuntMouse: QTest::mouseClick(d.renunt, Qt::LeftButton); break;
        }
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() {
        Definitii.Goleste();
        cerere.reset();
        env.reset();
    }

    // One edit of the date shown and one way out: what is stored, or the message that refused
    // it and the date kept with nothing stored.
    void editari_data() {
        QTest::addColumn<int>("fereastra");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("pasi");
        QTest::addColumn<int>("iesire");
        QTest::addColumn<QDate>("stocata");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("peDrum");
        const QDate d16082014(2014, 8, 16), d16112014(2014, 11, 16), d31102016(2016, 10, 31);
        const QDate azi(2016, 9, 15);
        const QString ceruta = QStringLiteral("Nu puteti salva datele inainte de a Data cererea");
        const QString lipsa = QStringLiteral("Data lipseste. Introduceti o data ca 10.11.2026.");
        const struct {
            Fereastra f;
            QDate start;
            const char* pasi;
            QDate stocata;  // invalid: none
            QString mesaj = {};  // the refusal; empty: none
            // Refused on the way (by Enter), before the way out: the date kept is stored.
            bool peDrum = false;
        } randuri[] = {
            // Backspace and Delete at the cursor or over a selection, a part typed again.
            {CerereData, d16082014, "Tab|Home|Right|Right|BS|BS|5", QDate(2014, 8, 5)},
            {Generare, d16112014, "Tab|Home|Right|Right|BS|BS|5", QDate(2014, 11, 5)},
            {CerereData, d16112014, "Tab|Home|Right|Right|Right|Right|Right|BS|BS|9", QDate(2014, 9, 16)},
            {Membru, d16112014, "Tab|Home|Right|Right|Right|Right|Right|BS|BS|9", QDate(2014, 9, 16)},
            {CerereData, d16112014, "Tab|Home|ShiftRight|ShiftRight|BS|5", QDate(2014, 11, 5)},
            {CerereData, d16112014, "Dublu0|BS|5", QDate(2014, 11, 5)},
            {Generare, d16112014, "Tab|Home|Del|Del|5", QDate(2014, 11, 5)},
            {Membru, d16112014, "Clic2|End|BS|BS|BS|BS|2015", QDate(2015, 11, 16)},
            {CerereData, d16112014, "Tab|Home|Right|Right|BS|BS|5|CtrlZ|CtrlZ", d16112014},
            // The whole date taken away: an optional date emptied, a required one kept.
            {CerereDispozitie, d16112014, "Tab|BS", QDate()},
            {Membru, d16112014, "Tab|Del", QDate()},
            {CerereData, d16112014, "Tab|BS", d16112014, ceruta},
            {Generare, d16112014, "Tab|BS", QDate(), lipsa},
            // Typed whole, in any form; a text that is not one date refused as a whole.
            {CerereData, d31102016, "Tab|10 11 2026", QDate(2026, 11, 10)},
            {CerereDispozitie, QDate(), "Tab|1,1,2027", QDate(2027, 1, 1)},
            {Membru, d31102016, "Tab|5 1 27", QDate(2027, 1, 5)},
            {Generare, d31102016, "Tab|1.1.26", QDate(2026, 1, 1)},
            {CerereData, d31102016, "Tab|31.02.2026", d31102016, mesajRefuz("31.02.2026")},
            {Generare, d31102016, "Tab|31.2.26", QDate(), mesajRefuz("31.02.2026")},
            {CerereData, d31102016, "Tab|10.11.20261", d31102016, mesajRefuz("10.11.20261")},
            {CerereDispozitie, QDate(), "Tab|5", QDate(), mesajRefuz("5")},
            // Pasted from the box's menu or dropped: a whole date in place of the one shown.
            {CerereData, d31102016, "Clic1|Meniu:10.11.2026", QDate(2026, 11, 10)},
            {Membru, d31102016, "Trage: 1 1 27", QDate(2027, 1, 1)},
            {CerereData, d31102016, "Clic1|Meniu:10.11.20261", d31102016, mesajRefuz("10.11.20261")},
            {Generare, d31102016, "TrageNeluat:10.11.20261", d31102016},
            // Dropped from another program, whose window is the active one: a date taken, and
            // read; a text that is no date not taken, and nothing said.
            {CerereData, d31102016, "Trage:05.01.2027", QDate(2027, 1, 5)},
            {Membru, d31102016, "Trage:5.1.27", QDate(2027, 1, 5)},
            {Generare, d31102016, "Trage:05.01.2027", QDate(2027, 1, 5)},
            {CerereDispozitie, QDate(), "TrageNeluat:31.4.27", QDate()},
            // Dragged with a move: a date reported as a copy, so the other program keeps its text.
            {CerereDispozitie, QDate(), "MutaNeluat:31.4.27", QDate()},
            {Membru, d31102016, "Muta:05.01.2027", QDate(2027, 1, 5)},
            {CerereDispozitie, QDate(), "MutaNeluat:abcdefgh", QDate()},
            {Membru, d31102016, "MutaNeluat:01.03.2027 10:30", d31102016},
            // A click that brings the focus in selects the part clicked; one into the picker
            // that has the focus places the cursor.
            {CerereData, d16112014, "Clic0|05", QDate(2014, 11, 5)},
            {Membru, d16112014, "Clic1|9", QDate(2014, 9, 16)},
            {CerereData, d16112014, "Tab|ClicIn1|BS|0", QDate(2014, 1, 16)},
            // The hand trembling during that click keeps the part selected.
            {CerereData, d16112014, "Tremur1|9", QDate(2014, 9, 16)},
            {Generare, d16112014, "Tremur0|05", QDate(2014, 11, 5)},
            // A click that brings the window back selects the part clicked, whether the window is
            // back before its press arrives or after.
            {CerereData, QDate(2027, 9, 5), "Clic0|Revine2|2030", QDate(2030, 9, 5)},
            {Membru, QDate(2027, 9, 5), "Clic0|RevineApasat2|2030", QDate(2030, 9, 5)},
            {CerereData, QDate(2027, 9, 5), "Tab|Revine1|10", QDate(2027, 10, 5)},
            // A refusal selects the date shown whole: the date typed again replaces it.
            {CerereData, d31102016, "Tab|10.02.20271|Enter|30.04.2026", QDate(2026, 4, 30), mesajRefuz("10.02.20271"),
             true},
            {CerereDispozitie, QDate(), "Tab|30.12.1899", QDate(),
             "Data 30.12.1899 este inaintea primei date acceptate, 31.12.1899. Introduceti o data ca 10.11.2026."},
            // A letter, or an Alt key that is no command of the window, goes nowhere.
            {CerereData, d31102016, "Tab|5.1.27|AltC", QDate(2027, 1, 5)},
            {CerereData, d31102016, "Tab|5.x1.27", QDate(2027, 1, 5)},
            // The arrows step the part under the cursor, after what was typed there.
            {CerereData, d31102016, "Dublu0|15|Up", QDate(2016, 10, 16)},
            {CerereData, d31102016, "Dublu0|15|PgUp", QDate(2016, 10, 25)},
            {CerereData, d31102016, "Dublu0|15|Down", QDate(2016, 10, 14)},
            {CerereData, d31102016, "Dublu0|15|PgDn", QDate(2016, 10, 5)},
            {CerereData, d31102016, "Tab|10112026|Home|Right|Right|Right|Up", QDate(2026, 12, 10)},
            // A year stepped past the earliest date stops at the last year that holds the day
            // and month.
            {CerereData, QDate(1905, 6, 15), "Tab|End|PgDn", QDate(1900, 6, 15)},
            {CerereData, QDate(1900, 6, 15), "Tab|End|Down", QDate(1900, 6, 15)},
            {Membru, d31102016, "Clic1|Up", QDate(2016, 11, 30)},
            {Generare, d31102016, "Clic2|Down|Down", QDate(2014, 10, 31)},
            {CerereDispozitie, QDate(), "Tab|Up", azi},
            // The calendar: Esc changes nothing, an empty date stays empty; a day chosen is set.
            {CerereDispozitie, QDate(), "Sageata|Esc", QDate()},
            {CerereDispozitie, QDate(), "Tab|F4|Esc", QDate()},
            {CerereDispozitie, QDate(), "Tab|AltDown|Esc", QDate()},
            {CerereDispozitie, QDate(), "Tab|F4|Enter", azi},
            {Membru, d31102016, "Tab|F4|Right|Enter", QDate(2016, 11, 1)},
            // A date typed while the calendar is open goes into the box, read as one typed there.
            {CerereData, d31102016, "Tab|F4|1.2.2019|Enter", QDate(2019, 2, 1)},
            {CerereData, d31102016, "Sageata|01022019|Enter", QDate(2019, 2, 1)},
            {Generare, d31102016, "Tab|F4|01022019|Enter", QDate(2019, 2, 1)},
            {CerereData, d31102016, "Tab|F4|5|Enter", d31102016, mesajRefuz("5"), true},
            {CerereDispozitie, QDate(), "Tab|F4|20|Enter", QDate(), mesajRefuz("20"), true},
            // Keys that reach the calendar all at once, before it has closed, go to the box in order.
            {CerereData, QDate(2016, 8, 16), "Tab|F4|Coada:10.10.2019", QDate(2019, 10, 10)},
            {Membru, d31102016, "Sageata|Coada:01022019", QDate(2019, 2, 1)},
            {CerereDispozitie, QDate(), "Tab|AltDown|Coada:31.4.2027", QDate(), mesajRefuz("31.04.2027"), true},
            // A key that is no digit moves in the calendar, which reads no date of its own.
            {Membru, d31102016, "Tab|F4|x|Right|Enter", QDate(2016, 11, 1)},
            {CerereData, d31102016, "Tab|F4|.|Right|Enter", QDate(2016, 11, 1)},
            // The wheel over a picker without the focus changes nothing.
            {CerereDispozitie, QDate(), "Rotita", QDate()},
            {Generare, d31102016, "Rotita", d31102016},
            {Membru, d31102016, "Rotita", d31102016},
        };
        for (const auto& r : randuri) {
            for (int out = OkMouse; out <= RenuntMouse; ++out) {
                // Every way out for the plain edits; the others left by OK.
                if (out != OkMouse &&
                    QString(r.pasi).contains(QRegularExpression("Meniu|Trage|Muta|Sageata|Rotita|F4|AltDown|Up|Dn|Down|Revine")))
                    continue;
                if (r.f == Generare && out == OkAltO) continue;  // "Genereaza" has no shortcut
                // A refusal on Tab keeps the date it had, which OK then stores.
                if (!r.mesaj.isEmpty() && !r.peDrum && out == TabApoiOk) continue;
                QTest::addRow("%s %s, %s, %s", kFerestre[r.f],
                              r.start.isValid() ? qPrintable(r.start.toString("dd.MM.yyyy")) : "empty", r.pasi,
                              kIesiri[out])
                    << int(r.f) << r.start << QString(r.pasi) << out << r.stocata << r.mesaj << r.peDrum;
            }
        }
    }
    void editari() {
        QFETCH(int, fereastra);
        QFETCH(QDate, start);
        QFETCH(QString, pasi);
        QFETCH(int, iesire);
        QFETCH(QDate, stocata);
        QFETCH(QString, mesaj);
        QFETCH(bool, peDrum);
        Deschisa d = deschide(Fereastra(fereastra), start);
        QVERIFY(d.w);
        const QDate inainte = d.stocata();
        this->pasi(d, pasi);
        if (QTest::currentTestFailed()) return;
        // What was said on the way, before the way out.
        const QStringList spuse = peDrum ? QStringList{mesaj} : QStringList();
        QCOMPARE(shownTexts(), spuse);
        iese(d, Iesire(iesire));
        if (iesire == RenuntMouse) {
            // Nothing typed is judged nor kept.
            QTRY_VERIFY(!d.w->isVisible());
            QCOMPARE(shownTexts(), spuse);
            QCOMPARE(d.stocata(), inainte);
            return;
        }
        if (mesaj.isEmpty() || peDrum) {
            if (fereastra == Generare) {
                QCOMPARE(shownTexts().value(spuse.size()),
                         QStringLiteral("Au fost generate : 1 dispozitii, de la nr 100 la nr 100"));
            } else {
                // OK closes the editor; its own Alt-O after its short press.
                QTRY_VERIFY(!d.w->isVisible());
                QCOMPARE(shownTexts(), spuse);
            }
            QCOMPARE(d.stocata(), stocata);
            return;
        }
        // Refused: the command did not run, nothing stored, the window open with the date it had.
        QCOMPARE(shownTexts().value(0), mesaj);
        QCOMPARE(d.stocata(), inainte);
        QVERIFY(d.w->isVisible());
        QVERIFY(!d.citeste->isDown());
        if (mesaj != QLatin1String("Nu puteti salva datele inainte de a Data cererea")) {
            QCOMPARE(focus(), static_cast<QWidget*>(d.data));
            QCOMPARE(d.held(), start);
        }
    }

    // The wheel over a box without the focus changes nothing that OK stores: a date, a number
    // box, a list. Over the date that has the focus it steps the part under the cursor.
    void rotitaFaraFocus_data() {
        QTest::addColumn<QString>("caseta");
        QTest::newRow("Data Dispozitie, empty") << "dtpData(2)";
        QTest::newRow("Nr dosar") << "txtCerere(0)";
        QTest::newRow("Statut cerere") << "cboCerere(4)";
    }
    void rotitaFaraFocus() {
        QFETCH(QString, caseta);
        Deschisa d = deschide(CerereDispozitie, QDate());
        QVERIFY(d.w);
        const auto rand = [] {
            return BazaDate
                ->scalar(QStringLiteral("SELECT f.NrDosar || '|' || quote(c.DataDisp) || '|' || c.Stare FROM Cereri c "
                                        "JOIN Familii f ON f.FamilieID = c.FamilieID WHERE c.CerereID = 2"))
                .toString();
        };
        const QString inainte = rand();
        auto* w = d.w->findChild<QWidget*>(caseta);
        QVERIFY(w);
        auto* lista = qobject_cast<QComboBox*>(w);
        const int ales = lista ? lista->currentIndex() : -1;
        focalizeaza(d.citeste);
        rotita(w);
        QCOMPARE(focus(), static_cast<QWidget*>(d.citeste));
        if (lista) QCOMPARE(lista->currentIndex(), ales);
        QCOMPARE(d.optional->value(), QDate());
        QTest::mouseClick(d.citeste, Qt::LeftButton);
        QTRY_VERIFY(!d.w->isVisible());
        QCOMPARE(rand(), inainte);
    }
    void rotitaCuFocus() {
        Deschisa d = deschide(CerereData, QDate(2016, 10, 31));
        QVERIFY(d.w);
        pasi(d, QStringLiteral("Clic1"));
        rotita(d.data);
        QCOMPARE(d.held(), QDate(2016, 9, 30));
    }

    // The pickers keep the size of the date box the windows were drawn with, wider by what their
    // calendar arrow takes beyond its small spin arrows: as wide where a window leaves the width
    // to them, within a few pixels, as high everywhere.
    void marimi() {
        QDateEdit cutie;
        cutie.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        const QSize vechi = cutie.sizeHint();
        bool ok = false;
        uint8_t adaug = 1;
        frmAddAct act(ActCaller{adaug, ok, {}});
        act.show();
        for (DateOptional* p : act.dtpData) {
            QCOMPARE(p->height(), vechi.height());
            QVERIFY2(p->width() >= vechi.width() && p->width() <= vechi.width() + 10, qPrintable(QString::number(p->width())));
            QCOMPARE(p->sizePolicy(), cutie.sizePolicy());
        }
        Deschisa generare = deschide(Generare, QDate(2016, 12, 5));
        QVERIFY(generare.w);
        QCOMPARE(generare.data->size(), QSize(125, vechi.height()));
        QCOMPARE(generare.w->width(), 753);
    }

    // Every window that holds pickers shows the whole date in each of them: 28.12.2026, its
    // first digit not cut at the left edge.
    void dataIntreaga_data() {
        QTest::addColumn<QString>("fereastra");
        for (const char* f : {"Cerere", "Membru", "Adaugare act", "Generare dispozitii", "Locuinta", "Ancheta",
                              "Adaugare Dispozitie"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void dataIntreaga() {
        QFETCH(QString, fereastra);
        const QDate start(2016, 12, 5);
        bool ok = false;
        uint8_t adaug = 1;
        std::unique_ptr<QDialog> w;
        if (fereastra == QLatin1String("Cerere")) {
            w = deschide(CerereData, start).w;
        } else if (fereastra == QLatin1String("Membru")) {
            w = deschide(Membru, start).w;
        } else if (fereastra == QLatin1String("Generare dispozitii")) {
            w = deschide(Generare, start).w;
        } else if (fereastra == QLatin1String("Adaugare act")) {
            w = std::make_unique<frmAddAct>(ActCaller{adaug, ok, {}});
        } else if (fereastra == QLatin1String("Locuinta")) {
            auto l = std::make_unique<frmAddLocuinta>();
            l->chkPolita[0]->setChecked(true);  // the policy's dates shown
            w = std::move(l);
        } else {
            familie();
            caller.RecCereri = BazaDate->openTable(QStringLiteral("Cereri"), QStringLiteral("CerereID = 2"));
            if (fereastra == QLatin1String("Ancheta")) w = std::make_unique<frmAddAnchete>(&caller);
            else w = std::make_unique<frmAddDispozitie>(&caller);
        }
        QVERIFY(w && arataActiva(w.get()));
        int vazute = 0;
        for (ui::DatePicker* p : w->findChildren<ui::DatePicker*>()) {
            if (!p->isVisible()) continue;
            ++vazute;
            p->setDate(QDate(2026, 12, 28));
            QCOMPARE(p->text(), QStringLiteral("28.12.2026"));
            QVERIFY2(latimeAratata(p) >= p->fontMetrics().horizontalAdvance(p->text()), qPrintable(p->objectName()));
        }
        QVERIFY(vazute > 0);
    }

    // A date typed in one picker and not yet left, then a date dropped from another program on
    // another picker of the window: the focus stays in the box typed into, and OK stores both,
    // or refuses the date typed by its name and stores nothing. Where the window stays the active
    // one during the drop, the focus moves to the box dropped on: the date typed is read as its
    // box is left, and a refusal said once, after the drop has returned to the other program,
    // which no message may hold; the date dropped is kept, and OK stores both dates held.
    void tastataApoiTrasa_data() {
        QTest::addColumn<int>("iesire");
        QTest::addColumn<QString>("tastata");
        QTest::addColumn<QDate>("data");   // invalid: refused
        QTest::addColumn<bool>("activa");  // the picker's window stays the active one
        for (int out : {OkMouse, OkAltO}) {
            QTest::addRow("%s, 01.03.2025", kIesiri[out]) << out << "01.03.2025" << QDate(2025, 3, 1) << false;
            QTest::addRow("%s, 31.02.2025", kIesiri[out]) << out << "31.02.2025" << QDate() << false;
        }
        QTest::newRow("window active, 01.03.2025") << int(OkMouse) << "01.03.2025" << QDate(2025, 3, 1) << true;
        QTest::newRow("window active, 31.02.2025") << int(OkMouse) << "31.02.2025" << QDate() << true;
    }
    void tastataApoiTrasa() {
        QFETCH(int, iesire);
        QFETCH(QString, tastata);
        QFETCH(QDate, data);
        QFETCH(bool, activa);
        const QDate start(2016, 8, 16);
        Deschisa d = deschide(CerereData, start);
        QVERIFY(d.w);
        auto* dispozitie = d.w->findChild<DateOptional*>(QStringLiteral("dtpData(2)"));
        QVERIFY(dispozitie);
        pasi(d, QStringLiteral("Tab|") + tastata);
        Qt::DropAction raport = Qt::IgnoreAction;
        QStringList spuseInTragere;
        trageDinAltProgram(dispozitie, QStringLiteral("05.01.2027"), &raport, {}, Qt::CopyAction | Qt::MoveAction,
                           !activa, [&spuseInTragere] { spuseInTragere = shownTexts(); });
        QCOMPARE(raport, Qt::CopyAction);
        QCOMPARE(spuseInTragere, QStringList());
        QCOMPARE(dispozitie->value(), QDate(2027, 1, 5));
        const auto dispozitieStocata = [] { return dataDin("SELECT DataDisp FROM Cereri WHERE CerereID = 2"); };
        if (activa) {
            const QStringList spuse = data.isValid() ? QStringList() : QStringList{mesajRefuz(tastata)};
            QCOMPARE(shownTexts(), spuse);
            QCOMPARE(focus(), data.isValid() ? static_cast<QWidget*>(dispozitie) : d.data);
            QCOMPARE(d.held(), data.isValid() ? data : start);
            iese(d, Iesire(iesire));
            QTRY_VERIFY(!d.w->isVisible());
            QCOMPARE(shownTexts(), spuse);
            QCOMPARE(d.stocata(), d.held());
            QCOMPARE(dispozitieStocata(), QDate(2027, 1, 5));
            return;
        }
        QCOMPARE(focus(), static_cast<QWidget*>(d.data));
        QCOMPARE(d.data->text(), tastata);
        iese(d, Iesire(iesire));
        if (data.isValid()) {
            QTRY_VERIFY(!d.w->isVisible());
            QCOMPARE(shownTexts(), QStringList());
            QCOMPARE(d.stocata(), data);
            QCOMPARE(dispozitieStocata(), QDate(2027, 1, 5));
            return;
        }
        QCOMPARE(shownTexts(), QStringList{mesajRefuz(tastata)});
        QVERIFY(d.w->isVisible());
        QCOMPARE(d.stocata(), start);
        QCOMPARE(dispozitieStocata(), QDate());
        QCOMPARE(focus(), static_cast<QWidget*>(d.data));
    }

    // The calendar speaks Romanian and starts its weeks on Monday.
    void calendarInRomana() {
        Deschisa d = deschide(CerereData, QDate(2016, 12, 5));
        QVERIFY(d.w);
        pasi(d, QStringLiteral("Tab|F4"));
        QCalendarWidget* cal = d.data->calendar();
        QVERIFY(cal);
        QCOMPARE(cal->selectedDate(), QDate(2016, 12, 5));
        QCOMPARE(cal->locale().monthName(12, QLocale::LongFormat).toLower(), QStringLiteral("decembrie"));
        QCOMPARE(cal->firstDayOfWeek(), Qt::Monday);
        QTest::keyClick(cal->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!d.data->calendar());
        QCOMPARE(d.held(), QDate(2016, 12, 5));
    }

    // The real message box of a refused date, over OK clicked with the mouse: the box is
    // answered, and OK is neither run nor left drawn pressed; the date typed again saves.
    void mesajulAdevarat() {
        Deschisa d = deschide(CerereDispozitie, QDate());
        QVERIFY(d.w);
        {
            // Message boxes are shown for real from here.
            [[maybe_unused]] auto real = ui::testing::install();
        }
        pasi(d, QStringLiteral("Tab|31.2.26"));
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
        QCOMPARE(focus(), static_cast<QWidget*>(d.data));
        // The date shown is selected whole: the date typed again replaces it.
        QTest::keyClicks(d.data, QStringLiteral("28 2 26"));
        QTest::mouseClick(d.citeste, Qt::LeftButton);
        QVERIFY(!d.w->isVisible());
        QCOMPARE(d.stocata(), QDate(2026, 2, 28));
    }
};

ZV_TEST_MAIN(TestDateFerestre)
#include "tst_dateferestre.moc"
