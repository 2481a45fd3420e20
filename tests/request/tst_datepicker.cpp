// The program's date pickers as the clerk types into them: the text read as one date when the
// clerk leaves the box, whatever date the picker showed (months of 28 to 31 days, or none), a
// text that is not exactly one date refused by its name, every way out and every way text
// arrives, a drop from another program, and Tab or Enter leaving the picker at once.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "ui/DatePicker.h"
#include "ui/FocusConvention.h"
#include "ui/Seams.h"
#include "ui/Widgets.h"
#include "request/DateOptional.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// A dialog as the windows build them: a box, the picker, a box, OK and Renunt, the convention.
struct Fereastra {
    QDialog dlg;
    QLineEdit* inainte = new QLineEdit(&dlg);
    ui::DatePicker* data;
    QLineEdit* dupa = new QLineEdit(&dlg);
    QPushButton* ok;
    QPushButton* cancel = ui::makeCancelButton(&dlg);

    explicit Fereastra(ui::DatePicker* picker, const char* okCaption = "OK")
        : data(picker), ok(ui::makeButton(&dlg, "cmdOK", okCaption)) {
        data->setParent(&dlg);
        auto* l = new QVBoxLayout(&dlg);
        for (QWidget* w : {static_cast<QWidget*>(inainte), static_cast<QWidget*>(data), static_cast<QWidget*>(dupa)})
            l->addWidget(w);
        l->addWidget(ok);
        l->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
        QWidget::setTabOrder(inainte, data);
        QWidget::setTabOrder(data, dupa);
        new ui::FocusConvention(&dlg, ok, cancel);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
    }
    // Into the picker from the box before it, by Tab or Enter: the whole date selected.
    void intra(Qt::Key cheie = Qt::Key_Tab) { tasteazaDataDupa(inainte, data, QString(), cheie); }
    // Another program in front; meanwhile the window's focus moves to `spre` (no leaving of the
    // picker can be told while the window is not active); then the window is back.
    void mutaFocusulCandLipseste(QWidget* spre) {
        {
            QWidget alt;
            alt.show();
            alt.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&alt));
            spre->setFocus(Qt::OtherFocusReason);
        }
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), spre);
    }
};

// "DatePicker" or "DateOptional" showing `start`; an invalid `start`: an empty DateOptional.
ui::DatePicker* picker(const QString& kind, const QDate& start) {
    if (kind == "DatePicker") {
        auto* d = new ui::DatePicker;
        d->setDate(start);
        return d;
    }
    auto* d = new DateOptional;
    d->setValue(start);
    return d;
}

// The ways out of a picker.
enum Iesire { OkMouse, OkAltO, OkMnemonic, AltaCaseta, RenuntMouse, Esc, AltR, OkEnter };
const char* const kIesiri[] = {"OK by mouse", "Alt-O",  "OK's own Alt-O", "a click on another box",
                               "Renunt by mouse", "Esc", "Alt-R", "Enter on OK"};

// The ways text comes into a picker other than keys.
enum Aducere { CtrlV, ShiftIns, Meniu, Tragere, Metoda };
const char* const kAduceri[] = {"Ctrl+V", "Shift+Ins", "the box's menu", "a drop", "an input method"};

void aduce(ui::DatePicker* d, Aducere cum, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    switch (cum) {
    case CtrlV: QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier); break;
    case ShiftIns: QTest::keyClick(d, Qt::Key_Insert, Qt::ShiftModifier); break;
    case Meniu: lipesteDinMeniu(d, text); break;
    case Tragere: trageInCaseta(d, text); break;
    case Metoda: {
        QInputMethodEvent e(QString(), {});
        e.setCommitString(text);
        QCoreApplication::sendEvent(d, &e);
        break;
    }
    }
}

QString mesajRefuz(const QString& named) {
    return QStringLiteral("Data ") + named + QStringLiteral(" nu exista. Introduceti o data ca 10.11.2026.");
}
}  // namespace

class TestDatePicker : public QObject {
    Q_OBJECT
    seam::Restore azi_;
    seam::Restore mesaje_;

private slots:
    void initTestCase() {
        azi_ = appenv::testing::useClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        mesaje_ = ui::testing::install();
    }
    void init() { ui::testing::clearShown(); }

    // Typed over the whole date, then Tab: the picker holds exactly the date typed, or refuses
    // a text that is no existing date, names it, keeps what it had and keeps the focus.
    void dataTastata_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("named");
        const struct {
            const char* typed;
            QDate date;                   // invalid: refused
            const char* named = nullptr;  // the date a refusal names, when not as typed
        } cases[] = {
            {"31.01.2027", QDate(2027, 1, 31)},
            {"29.02.2024", QDate(2024, 2, 29)},
            {"1.12.2019", QDate(2019, 12, 1)},
            {"10112026", QDate(2026, 11, 10)},
            {"10-11-2026", QDate(2026, 11, 10)},
            {"10/11/2026", QDate(2026, 11, 10)},
            {"10 11 2026", QDate(2026, 11, 10)},
            {"1,1,2027", QDate(2027, 1, 1)},
            {"5 1 27", QDate(2027, 1, 5)},
            {"31.7.95", QDate(1995, 7, 31)},
            {"31.02.2026", QDate()},
            {"29.02.2025", QDate()},
            {"00.00.0000", QDate()},
            {"31 02 2026", QDate(), "31.02.2026"},
            {"31.4.26", QDate(), "31.04.2026"},
            {"1.1.2", QDate()},
            {"10.11.20261", QDate()},
            {"101120261", QDate()},
            {"1.1.2026.5", QDate()},
            {"15", QDate()},
        };
        const struct {
            const char* kind;
            QDate start;
        } starts[] = {
            {"DatePicker", QDate(2027, 2, 10)},   {"DatePicker", QDate(2016, 2, 15)},
            {"DateOptional", QDate(2015, 11, 10)}, {"DateOptional", QDate()},
        };
        for (const auto& s : starts)
            for (const auto& c : cases)
                QTest::addRow("%s %s, %s", s.kind,
                              s.start.isValid() ? qPrintable(s.start.toString("dd.MM.yyyy")) : "empty", c.typed)
                    << QString(s.kind) << s.start << QString(c.typed) << c.date
                    << QString(c.named ? c.named : c.typed);
    }
    void dataTastata() {
        QFETCH(QString, kind);
        QFETCH(QDate, start);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, named);
        Fereastra f(picker(kind, start));
        f.intra();
        QTest::keyClicks(f.data, typed);
        QCOMPARE(f.data->text(), typed);
        QTest::keyClick(f.data, Qt::Key_Tab);
        if (date.isValid()) {
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(f.data->date(), date);
            QCOMPARE(f.data->text(), date.toString("dd.MM.yyyy"));
            QCOMPARE(QApplication::focusWidget(), f.dupa);
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz(named)});
        QCOMPARE(f.data->date(), start);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.data));
    }

    // The text emptied: an optional picker holds no date, one that must hold a date says so and
    // keeps it.
    void textGol() {
        for (const char* kind : {"DatePicker", "DateOptional"}) {
            ui::testing::clearShown();
            Fereastra f(picker(kind, QDate(2020, 5, 6)));
            f.intra();
            QTest::keyClick(f.data, Qt::Key_Delete);
            QTest::keyClick(f.data, Qt::Key_Tab);
            if (QString(kind) == "DateOptional") {
                QCOMPARE(f.data->date(), QDate());
                QCOMPARE(f.data->text(), QString());
                QCOMPARE(ui::testing::shownTexts(), QStringList());
            } else {
                QCOMPARE(ui::testing::shownTexts(),
                         QStringList{"Data lipseste. Introduceti o data ca 10.11.2026."});
                QCOMPARE(f.data->date(), QDate(2020, 5, 6));
                QCOMPARE(f.data->text(), QStringLiteral("06.05.2020"));
            }
        }
    }

    // Every way out of a picker with a date half typed: OK (by mouse, by the dialog's Alt-O, by
    // its own "&" mnemonic, by Enter on it) and a click on another box read it first, a refused
    // one stopping them and leaving OK undrawn; Renunt (by mouse, Esc, its Alt-R) drops it without
    // a word. OK reads it too when the focus left the picker while another program was in front
    // (as a drop there could move it), with no leaving of the picker to read it.
    void caiDeIesire_data() {
        QTest::addColumn<int>("cale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("mutata");
        for (int cale = OkMouse; cale <= AltR; ++cale) {
            QTest::addRow("%s, 1.1.26", kIesiri[cale]) << cale << "1.1.26" << QDate(2026, 1, 1) << false;
            QTest::addRow("%s, 31.4.26", kIesiri[cale]) << cale << "31.4.26" << QDate() << false;
        }
        for (int cale : {OkMouse, OkAltO, OkMnemonic, OkEnter}) {
            QTest::addRow("focus moved meanwhile, %s, 1.1.26", kIesiri[cale]) << cale << "1.1.26" << QDate(2026, 1, 1)
                                                                             << true;
            QTest::addRow("focus moved meanwhile, %s, 31.4.26", kIesiri[cale]) << cale << "31.4.26" << QDate() << true;
        }
    }
    void caiDeIesire() {
        QFETCH(int, cale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(bool, mutata);
        const bool mnemonic = cale == OkMnemonic;
        Fereastra f(picker("DateOptional", QDate(2027, 2, 10)), mnemonic ? "&OK <ALT-O>" : "OK");
        QDate citita;
        int apasari = 0;
        connect(f.ok, &QPushButton::clicked, &f.dlg, [&] {
            ++apasari;
            citita = f.data->date();
        });
        f.intra();
        QTest::keyClicks(f.data, typed);
        if (mutata) {
            f.mutaFocusulCandLipseste(cale == OkEnter ? static_cast<QWidget*>(f.ok) : f.dupa);
            QVERIFY(f.data->isTyping());
        }
        switch (Iesire(cale)) {
        case OkMouse: QTest::mouseClick(f.ok, Qt::LeftButton); break;
        case OkAltO:
        case OkMnemonic: QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); break;
        case OkEnter: QTest::keyClick(f.ok, Qt::Key_Return); break;
        case AltaCaseta: QTest::mouseClick(f.dupa, Qt::LeftButton); break;
        case RenuntMouse: QTest::mouseClick(f.cancel, Qt::LeftButton); break;
        case Esc: QTest::keyClick(f.data, Qt::Key_Escape); break;
        case AltR: QTest::keyClick(f.data, Qt::Key_R, Qt::AltModifier); break;
        }
        if (cale == RenuntMouse || cale == Esc || cale == AltR) {
            // The dialog closes; nothing typed is judged.
            QTRY_VERIFY(!f.dlg.isVisible());
            QCOMPARE(f.dlg.result(), int(QDialog::Rejected));
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(f.data->date(), QDate(2027, 2, 10));
            return;
        }
        const bool apasaOk = cale != AltaCaseta;
        if (date.isValid()) {
            // A button's own mnemonic clicks it after its short press.
            QTRY_COMPARE(apasari, apasaOk ? 1 : 0);
            if (apasaOk) QCOMPARE(citita, date);
            QCOMPARE(f.data->date(), date);
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz("31.04.2026")});
        QVERIFY(!f.ok->isDown());
        QCOMPARE(apasari, 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.data));
        QCOMPARE(f.data->date(), QDate(2027, 2, 10));
        QVERIFY(f.dlg.isVisible());
        // Typed again over the date shown, which the refusal selected whole, the date holds and
        // OK goes on.
        QTest::keyClicks(f.data, "30.04.2026");
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QCOMPARE(apasari, 1);
        QCOMPARE(citita, QDate(2026, 4, 30));
    }

    // A whole date pasted (either paste key, the box's menu, a drop) replaces the date shown
    // however little of it was selected; an input method types at the cursor as keys do. Read
    // when the clerk leaves. A drop takes no text that would be refused: the box keeps its date
    // and says nothing.
    void textAdus_data() {
        QTest::addColumn<int>("cum");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("named");
        const struct {
            const char* text;
            QDate date;  // invalid: refused
            const char* named;
        } texte[] = {
            {"15.06.2016", QDate(2016, 6, 15), ""}, {" 1 1 27\n", QDate(2027, 1, 1), ""},
            {"31.02.2026", QDate(), "31.02.2026"},  {"10.11.20261", QDate(), "10.11.20261"},
            {"10.1a.2026", QDate(), "10.1a.2026"},
        };
        const struct {
            const char* kind;
            QDate start;
        } starts[] = {{"DatePicker", QDate(2017, 2, 28)}, {"DateOptional", QDate()}};
        for (int cum = CtrlV; cum <= Metoda; ++cum)
            for (const auto& st : starts)
                for (const auto& t : texte) {
                    // What an input method commits is typed: the letter goes nowhere.
                    const bool litera = cum == Metoda && QString(t.text).contains('a');
                    QTest::addRow("%s, %s %s, %s", kAduceri[cum], st.kind,
                                  st.start.isValid() ? qPrintable(st.start.toString("dd.MM.yyyy")) : "empty",
                                  qPrintable(QString(t.text).trimmed()))
                        << cum << QString(st.kind) << st.start << QString(t.text)
                        << (litera ? QDate(2026, 1, 10) : t.date) << QString(t.named);
                }
    }
    void textAdus() {
        QFETCH(int, cum);
        QFETCH(QString, kind);
        QFETCH(QDate, start);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QString, named);
        Fereastra f(picker(kind, start));
        if (cum == Metoda) {
            f.intra();
        } else {
            // In by a click on the month: the date shown is not selected.
            focalizeaza(f.inainte);
            clicPeData(f.data, 1);
        }
        const bool neluata = cum == Tragere && !named.isEmpty();
        if (neluata) {
            Qt::DropAction raport = Qt::CopyAction;
            trageDinAltProgram(f.data, text, &raport);
            QCOMPARE(raport, Qt::IgnoreAction);
        } else {
            aduce(f.data, Aducere(cum), text);
        }
        QTest::keyClick(f.data, Qt::Key_Tab);
        if (neluata) {
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(f.data->date(), start);
            QCOMPARE(QApplication::focusWidget(), f.dupa);
            return;
        }
        if (date.isValid()) {
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(f.data->date(), date);
            QCOMPARE(QApplication::focusWidget(), f.dupa);
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz(named)});
        QCOMPARE(f.data->date(), start);
    }

    // A text dragged from another program, whose window is in front: a date is taken as a copy
    // even where a move is asked for, so that program keeps its text, and read; any other text
    // is not taken, rather than taken and refused (one of a date's length, or of more parts),
    // nor a date that program offers only to move. The focus of the picker's window stays where
    // it was.
    void tragereDinAltProgram_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tasta");
        QTest::addColumn<int>("oferite");
        QTest::addColumn<int>("raportata");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("mesaj");
        const int copiereMutare = Qt::CopyAction | Qt::MoveAction;
        const QDate start(2017, 2, 28);
        QTest::newRow("a date, a move asked") << "05.01.2027" << int(Qt::ShiftModifier) << copiereMutare
                                              << int(Qt::CopyAction) << QDate(2027, 1, 5) << QString();
        QTest::newRow("a date, a copy asked") << " 5 1 27" << 0 << copiereMutare << int(Qt::CopyAction)
                                              << QDate(2027, 1, 5) << QString();
        QTest::newRow("no such date, a move asked") << "31.04.2027" << int(Qt::ShiftModifier) << copiereMutare
                                                    << int(Qt::IgnoreAction) << start << QString();
        QTest::newRow("eight letters") << "abcdefgh" << 0 << copiereMutare << int(Qt::IgnoreAction) << start
                                       << QString();
        QTest::newRow("a date and a time, a move asked") << "01.03.2027 10:30" << int(Qt::ShiftModifier)
                                                         << copiereMutare << int(Qt::IgnoreAction) << start
                                                         << QString();
        QTest::newRow("a date offered only to move") << "05.01.2027" << 0 << int(Qt::MoveAction)
                                                     << int(Qt::IgnoreAction) << start << QString();
        QTest::newRow("a word") << "abc" << 0 << copiereMutare << int(Qt::IgnoreAction) << start << QString();
        QTest::newRow("a year alone") << "2019" << 0 << copiereMutare << int(Qt::IgnoreAction) << start << QString();
    }
    void tragereDinAltProgram() {
        QFETCH(QString, text);
        QFETCH(int, tasta);
        QFETCH(int, oferite);
        QFETCH(int, raportata);
        QFETCH(QDate, date);
        QFETCH(QString, mesaj);
        Fereastra f(picker("DatePicker", QDate(2017, 2, 28)));
        focalizeaza(f.inainte);
        Qt::DropAction raport = Qt::IgnoreAction;
        trageDinAltProgram(f.data, text, &raport, Qt::KeyboardModifiers(tasta), Qt::DropActions(oferite));
        QCOMPARE(int(raport), raportata);
        QCOMPARE(ui::testing::shownTexts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(f.data->date(), date);
        QCOMPARE(f.data->text(), date.toString("dd.MM.yyyy"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.inainte));
    }

    // A refusal names the text refused on one short line, whatever was pasted, and a date
    // before the earliest the picker takes by that date.
    void mesajeScurte_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj");
        QString coloana;
        for (int i = 0; i < 1000; ++i) coloana += QStringLiteral("01.01.2020\n");
        QTest::newRow("10,000 digits") << "DatePicker" << QString(10000, QLatin1Char('7'))
                                       << mesajRefuz(QString(30, QLatin1Char('7')) + "...");
        QTest::newRow("a column of 1,000 dates") << "DateOptional" << coloana
                                                 << mesajRefuz("01.01.2020 01.01.2020 01.01.20...");
        QTest::newRow("before the earliest") << "DatePicker" << "13.09.1752"
                                             << "Data 13.09.1752 este inaintea primei date acceptate, 14.09.1752. "
                                                "Introduceti o data ca 10.11.2026.";
        QTest::newRow("before the earliest, optional")
            << "DateOptional" << "30.12.1899"
            << "Data 30.12.1899 este inaintea primei date acceptate, 31.12.1899. Introduceti o data ca 10.11.2026.";
    }
    void mesajeScurte() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        Fereastra f(picker(kind, QDate(2026, 3, 4)));
        f.intra();
        aduce(f.data, CtrlV, text);
        QTest::keyClick(f.data, Qt::Key_Tab);
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesaj});
        QCOMPARE(f.data->date(), QDate(2026, 3, 4));
    }

    // The line edit's own editing: a part pasted alone goes in at the cursor, Ctrl+Z takes back
    // the last change.
    void editareaCasetei() {
        Fereastra f(picker("DatePicker", QDate(2016, 10, 31)));
        focalizeaza(f.inainte);
        clicPeData(f.data, 2, true);
        aduce(f.data, CtrlV, "2019");
        QCOMPARE(f.data->text(), QStringLiteral("31.10.2019"));
        QTest::keyClick(f.data, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.data->text(), QStringLiteral("31.10.2016"));
        QTest::keyClick(f.data, Qt::Key_Tab);
        QCOMPARE(f.data->date(), QDate(2016, 10, 31));
        QCOMPARE(ui::testing::shownTexts(), QStringList());
    }

    // A date set by the window while text is typed shows itself, not the stale typing.
    void dataPusaInTimpulTastarii() {
        Fereastra f(picker("DatePicker", QDate(2016, 10, 31)));
        f.intra();
        QTest::keyClicks(f.data, "1.1.");
        QSignalSpy schimbari(f.data, &ui::DatePicker::dateChanged);
        f.data->setDate(QDate(2020, 5, 6));
        QCOMPARE(schimbari.size(), 1);
        QCOMPARE(f.data->text(), QStringLiteral("06.05.2020"));
        QTest::keyClick(f.data, Qt::Key_Tab);
        QCOMPARE(f.data->date(), QDate(2020, 5, 6));
        QCOMPARE(ui::testing::shownTexts(), QStringList());
    }

    // Tab and Shift+Tab leave the picker at once, whatever the cursor; Enter moves on too.
    void pleacaDinData_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("cheie");
        for (const char* kind : {"DatePicker", "DateOptional", "DateOptional empty"})
            for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return})
                QTest::addRow("%s, %s", kind, qPrintable(QKeySequence(k).toString())) << QString(kind) << int(k);
    }
    void pleacaDinData() {
        QFETCH(QString, kind);
        QFETCH(int, cheie);
        const bool empty = kind.endsWith("empty");
        Fereastra f(picker(empty ? "DateOptional" : kind, empty ? QDate() : QDate(2026, 12, 14)));
        focalizeaza(f.inainte);
        clicPeData(f.data, 1);
        QTest::keyClick(f.data, Qt::Key(cheie));
        QCOMPARE(QApplication::focusWidget(), cheie == Qt::Key_Backtab ? f.inainte : f.dupa);
        QVERIFY(f.dlg.isVisible());
        QCOMPARE(ui::testing::shownTexts(), QStringList());
    }

    // However the calendar closes, its window stays made: keys the window system has already
    // sent to it (a fast typist's, queued behind a digit that closed it) still reach the box.
    void calendarInchis_data() {
        QTest::addColumn<int>("cheie");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("a digit") << int(Qt::Key_1) << "1" << QDate(2026, 12, 14);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "" << QDate(2026, 12, 14);
        QTest::newRow("Enter, a day chosen") << int(Qt::Key_Return) << "\r" << QDate(2026, 12, 14);
    }
    void calendarInchis() {
        QFETCH(int, cheie);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        Fereastra f(picker("DatePicker", QDate(2026, 12, 14)));
        f.intra();
        QTest::keyClick(f.data, Qt::Key_F4);
        QCalendarWidget* cal = f.data->calendar();
        QVERIFY(cal);
        QWidget* popup = cal->window();
        QTest::sendKeyEvent(QTest::Click, cal->focusWidget(), Qt::Key(cheie), text, Qt::NoModifier);
        QTRY_VERIFY(!f.data->calendar());
        QVERIFY(popup->windowHandle() && popup->windowHandle()->handle());
        QCOMPARE(f.data->date(), date);
    }

    // The calendar's button on an empty picker without the focus: the picker takes the focus,
    // the calendar opens on today, and a day chosen there is set.
    void calendarCuMouse() {
        Fereastra f(picker("DateOptional", QDate()));
        focalizeaza(f.inainte);
        QTest::mouseClick(f.data->findChild<QToolButton*>(), Qt::LeftButton);
        QCalendarWidget* cal = f.data->calendar();
        QVERIFY(cal);
        QCOMPARE(cal->selectedDate(), QDate(2026, 12, 14));
        QTest::keyClick(cal->focusWidget(), Qt::Key_Right);
        QTest::keyClick(cal->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!f.data->calendar());
        QCOMPARE(f.data->date(), QDate(2026, 12, 15));
        // The dialog active again, as the desktop leaves it when the calendar closes.
        f.dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.data));
    }
};

ZV_TEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
