// The program's date pickers as the clerk types into them: a whole date typed whatever date the
// picker showed (months of 28 to 31 days, or none) and however the clerk came in (Tab or Enter
// from the box before, a click on a part, a double-click), a date that does not exist refused,
// and Enter leaving the picker at once.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "ui/DatePicker.h"
#include "ui/FocusConvention.h"
#include "ui/Seams.h"
#include "ui/Widgets.h"
#include "request/DateOptional.h"

#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A dialog as the windows build them: a box, the picker, a box, OK and Renunt, the convention.
struct Fereastra {
    QDialog dlg;
    QLineEdit* inainte = new QLineEdit(&dlg);
    QDateEdit* data;
    QLineEdit* dupa = new QLineEdit(&dlg);
    QPushButton* ok;
    QPushButton* cancel = ui::makeCancelButton(&dlg);

    explicit Fereastra(QDateEdit* picker, const char* okCaption = "OK")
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
};

// "DatePicker" or "DateOptional" showing `start`; an invalid `start`: an empty DateOptional.
QDateEdit* picker(const QString& kind, const QDate& start) {
    if (kind == "DatePicker") {
        auto* d = new ui::DatePicker;
        d->setDate(start);
        return d;
    }
    auto* d = new DateOptional;
    d->setValue(start);
    return d;
}

enum Intrare { Tab, Enter, ClicZi, ClicLuna, ClicAn, DubluClic };
const char* const kIntrari[] = {"Tab", "Enter", "click on the day", "click on the month", "click on the year",
                                "double-click"};

void intra(Fereastra& f, Intrare cum) {
    switch (cum) {
    case Tab:
    case Enter:
        tasteazaDataDupa(f.inainte, f.data, QString(), cum == Tab ? Qt::Key_Tab : Qt::Key_Return);
        break;
    case ClicZi:
    case ClicLuna:
    case ClicAn:
        focalizeaza(f.inainte);
        clicPeData(f.data, int(cum) - int(ClicZi));
        break;
    case DubluClic:
        focalizeaza(f.inainte);
        clicPeData(f.data, 0, true);
        break;
    }
    QVERIFY(f.data->hasFocus());
}

// The ways out of a picker.
enum Iesire { OkMouse, OkAltO, OkMnemonic, AltaCaseta, RenuntMouse, Esc, AltR };
const char* const kIesiri[] = {"OK by mouse", "Alt-O", "OK's own Alt-O", "a click on another box",
                               "Renunt by mouse", "Esc", "Alt-R"};

// The ways text comes into a picker other than keys.
enum Aducere { CtrlV, ShiftIns, Meniu, Tragere, Metoda };
const char* const kAduceri[] = {"Ctrl+V", "Shift+Ins", "the box's menu", "a drop", "an input method"};

void aduce(QDateEdit* d, Aducere cum, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    auto* edit = d->findChild<QLineEdit*>();
    switch (cum) {
    case CtrlV: QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier); break;
    case ShiftIns: QTest::keyClick(d, Qt::Key_Insert, Qt::ShiftModifier); break;
    case Meniu: lipesteDinMeniu(edit, text); break;
    case Tragere: trageInCaseta(edit, text); break;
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

    // Typed, then Tab: the picker holds exactly the date typed, or refuses one that does not
    // exist and keeps what it had (`ramane`: the refusal comes on leaving, the focus stays).
    void dataTastata_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("cum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("ramane");
        QTest::addColumn<QString>("named");
        const struct {
            const char* typed;
            QDate date;  // invalid: refused
            bool ramane = false;
            const char* named = nullptr;  // the date a refusal names, when not as typed
        } cases[] = {
            {"31.01.2027", QDate(2027, 1, 31)},
            {"29.01.2027", QDate(2027, 1, 29)},
            {"30.12.2026", QDate(2026, 12, 30)},
            {"31.03.2026", QDate(2026, 3, 31)},
            {"31.12.2026", QDate(2026, 12, 31)},
            {"29.02.2024", QDate(2024, 2, 29)},
            {"10.11.2026", QDate(2026, 11, 10)},
            {"1.2.2019", QDate(2019, 2, 1)},
            {"1.12.2019", QDate(2019, 12, 1)},
            {"10112026", QDate(2026, 11, 10)},
            {"31012027", QDate(2027, 1, 31)},
            {"10-11-2026", QDate(2026, 11, 10)},
            {"10/11/2026", QDate(2026, 11, 10)},
            {"10 11 2026", QDate(2026, 11, 10)},
            {"1,1,2027", QDate(2027, 1, 1)},
            {"5 1 27", QDate(2027, 1, 5)},
            {"1.1.26", QDate(2026, 1, 1)},
            {"31.7.95", QDate(1995, 7, 31)},
            {"31.02.2026", QDate()},
            {"32.13.2026", QDate()},
            {"00.00.0000", QDate()},
            {"29.02.2025", QDate()},
            {"31 02 2026", QDate(), false, "31.02.2026"},
            {"31.4.26", QDate(), true, "31.04.2026"},
            {"1.1.2", QDate(), true},
        };
        const struct {
            const char* kind;
            QDate start;
        } starts[] = {
            {"DatePicker", QDate(2027, 2, 10)},   {"DatePicker", QDate(2016, 2, 15)},
            {"DatePicker", QDate(2015, 11, 10)},  {"DatePicker", QDate(2026, 12, 14)},
            {"DateOptional", QDate(2027, 2, 10)}, {"DateOptional", QDate(2016, 2, 15)},
            {"DateOptional", QDate(2015, 11, 10)}, {"DateOptional", QDate(2026, 12, 14)},
            {"DateOptional", QDate()},
        };
        for (const auto& s : starts)
            for (int cum = Tab; cum <= DubluClic; ++cum)
                for (const auto& c : cases)
                    QTest::addRow("%s %s, %s, %s", s.kind,
                                  s.start.isValid() ? qPrintable(s.start.toString("dd.MM.yyyy")) : "empty",
                                  kIntrari[cum], c.typed)
                        << QString(s.kind) << s.start << cum << QString(c.typed) << c.date << c.ramane
                        << QString(c.named ? c.named : c.typed);
    }
    void dataTastata() {
        QFETCH(QString, kind);
        QFETCH(QDate, start);
        QFETCH(int, cum);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(bool, ramane);
        QFETCH(QString, named);
        Fereastra f(picker(kind, start));
        intra(f, Intrare(cum));
        QTest::keyClicks(f.data, typed);
        QTest::keyClick(f.data, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (date.isValid()) {
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(f.data->date(), date);
            QCOMPARE(f.data->text(), date.toString("dd.MM.yyyy"));
            QCOMPARE(QApplication::focusWidget(), f.dupa);
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz(named)});
        if (auto* o = qobject_cast<DateOptional*>(f.data)) QCOMPARE(o->value(), start);
        else QCOMPARE(f.data->date(), start);
        QCOMPARE(QApplication::focusWidget(), ramane ? static_cast<QWidget*>(f.data) : f.dupa);
    }

    // Every way out of a picker with a date half typed: OK (by mouse, by the dialog's Alt-O, by
    // its own "&" mnemonic) and a click on another box read it first, a refused one stopping them
    // and leaving OK undrawn; Renunt (by mouse, Esc, its Alt-R) drops it without a word.
    void caiDeIesire_data() {
        QTest::addColumn<int>("cale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        for (int cale = OkMouse; cale <= AltR; ++cale) {
            QTest::addRow("%s, 1.1.26", kIesiri[cale]) << cale << "1.1.26" << QDate(2026, 1, 1);
            QTest::addRow("%s, 31.4.26", kIesiri[cale]) << cale << "31.4.26" << QDate();
        }
    }
    void caiDeIesire() {
        QFETCH(int, cale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        const bool mnemonic = cale == OkMnemonic;
        Fereastra f(picker("DateOptional", QDate(2027, 2, 10)), mnemonic ? "&OK <ALT-O>" : "OK");
        QDate citita;
        int apasari = 0;
        connect(f.ok, &QPushButton::clicked, &f.dlg, [&] {
            ++apasari;
            citita = static_cast<DateOptional*>(f.data)->value();
        });
        intra(f, Tab);
        QTest::keyClicks(f.data, typed);
        switch (Iesire(cale)) {
        case OkMouse: QTest::mouseClick(f.ok, Qt::LeftButton); break;
        case OkAltO:
        case OkMnemonic: QTest::keyClick(f.data, Qt::Key_O, Qt::AltModifier); break;
        case AltaCaseta: QTest::mouseClick(f.dupa, Qt::LeftButton); break;
        case RenuntMouse: QTest::mouseClick(f.cancel, Qt::LeftButton); break;
        case Esc: QTest::keyClick(f.data, Qt::Key_Escape); break;
        case AltR: QTest::keyClick(f.data, Qt::Key_R, Qt::AltModifier); break;
        }
        if (cale >= RenuntMouse) {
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
        // Typed again, the date holds and OK goes on.
        QTest::keyClicks(f.data, "30.04.2026");
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QCOMPARE(apasari, 1);
        QCOMPARE(citita, QDate(2026, 4, 30));
    }

    // Whatever brings text into the box (either paste key, the box's menu, a drop, an input
    // method) is read as the same text typed, in place of the date shown however little of it
    // was selected; a whole date at once, else when the clerk leaves.
    void textAdus_data() {
        QTest::addColumn<int>("cum");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const struct {
            const char* text;
            QDate date;  // invalid: refused
        } texte[] = {
            {"15.06.2016", QDate(2016, 6, 15)}, {"10.02.2019", QDate(2019, 2, 10)}, {"1.2.2019", QDate(2019, 2, 1)},
            {" 1 1 27\n", QDate(2027, 1, 1)},   {"31.02.2026", QDate()},           {"29.02.2025", QDate()},
            {"31.04.2026", QDate()},
        };
        const struct {
            const char* kind;
            QDate start;
        } starts[] = {{"DatePicker", QDate(2017, 2, 28)}, {"DateOptional", QDate(2027, 1, 31)}, {"DateOptional", QDate()}};
        for (int cum = CtrlV; cum <= Metoda; ++cum)
            for (const auto& st : starts)
                for (const auto& t : texte)
                    QTest::addRow("%s, %s %s, %s", kAduceri[cum], st.kind,
                                  st.start.isValid() ? qPrintable(st.start.toString("dd.MM.yyyy")) : "empty",
                                  qPrintable(QString(t.text).trimmed()))
                        << cum << QString(st.kind) << st.start << QString(t.text) << t.date;
    }
    void textAdus() {
        QFETCH(int, cum);
        QFETCH(QString, kind);
        QFETCH(QDate, start);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        Fereastra f(picker(kind, start));
        // In by a click on the month: the date shown is not wholly selected.
        intra(f, start.isValid() ? ClicLuna : Tab);
        aduce(f.data, Aducere(cum), text);
        QTest::keyClick(f.data, Qt::Key_Tab);
        auto* o = qobject_cast<DateOptional*>(f.data);
        const QDate held = o ? o->value() : f.data->date();
        if (date.isValid()) {
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(held, date);
            QCOMPARE(QApplication::focusWidget(), f.dupa);
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz(text)});
        QCOMPARE(held, start);
    }

    // Digits typed alone after a click on one part of a picker without the focus change that
    // part: a date they make that does not exist is refused by its name.
    void parteTastata_data() {
        QTest::addColumn<int>("parte");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("named");
        QTest::newRow("the month, 11") << 1 << "11" << QDate() << "31.11.2016";
        QTest::newRow("the month, 12") << 1 << "12" << QDate(2016, 12, 31) << "";
        QTest::newRow("the day, 5") << 0 << "5" << QDate(2016, 10, 5) << "";
        QTest::newRow("the day, 32") << 0 << "32" << QDate() << "32.10.2016";
        QTest::newRow("the year, 27") << 2 << "27" << QDate(2027, 10, 31) << "";
    }
    void parteTastata() {
        QFETCH(int, parte);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, named);
        Fereastra f(picker("DatePicker", QDate(2016, 10, 31)));
        intra(f, Intrare(ClicZi + parte));
        QTest::keyClicks(f.data, typed);
        QTest::keyClick(f.data, Qt::Key_Tab);
        if (date.isValid()) {
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            QCOMPARE(f.data->date(), date);
            return;
        }
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz(named)});
        QCOMPARE(f.data->date(), QDate(2016, 10, 31));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.data));
    }

    // A date set by the window while text is typed shows itself, not the stale typing.
    void dataPusaInTimpulTastarii() {
        Fereastra f(picker("DatePicker", QDate(2016, 10, 31)));
        intra(f, Tab);
        QTest::keyClicks(f.data, "1.1.");
        f.data->setDate(QDate(2020, 5, 6));
        QCOMPARE(f.data->text(), QStringLiteral("06.05.2020"));
        QTest::keyClick(f.data, Qt::Key_Tab);
        QCOMPARE(f.data->date(), QDate(2020, 5, 6));
        QCOMPARE(ui::testing::shownTexts(), QStringList());
    }

    // What the picker did before stays: Delete empties an optional picker, Up steps the part
    // under the cursor, Backspace takes back a typed digit.
    void tastePastrate_data() {
        QTest::addColumn<int>("caz");
        QTest::addColumn<QDate>("date");
        QTest::newRow("Delete") << 0 << QDate();
        QTest::newRow("Up in the year") << 1 << QDate(2028, 2, 10);
        QTest::newRow("a digit taken back") << 2 << QDate(2026, 1, 1);
    }
    void tastePastrate() {
        QFETCH(int, caz);
        QFETCH(QDate, date);
        Fereastra f(picker("DateOptional", QDate(2027, 2, 10)));
        auto* d = static_cast<DateOptional*>(f.data);
        intra(f, ClicAn);
        d->setCurrentSection(QDateTimeEdit::YearSection);
        if (caz == 0) QTest::keyClick(d, Qt::Key_Delete);
        if (caz == 1) QTest::keyClick(d, Qt::Key_Up);
        if (caz == 2) {
            QTest::keyClicks(d, "1.1.203");
            QTest::keyClick(d, Qt::Key_Backspace);
            QTest::keyClicks(d, "26");
        }
        QTest::keyClick(d, Qt::Key_Tab);
        QCOMPARE(d->value(), date);
        QCOMPARE(ui::testing::shownTexts(), QStringList());
    }

    // Enter leaves the picker at once, whichever part of the date the cursor is in.
    void enterPleacaDinData_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("parte");
        for (const char* kind : {"DatePicker", "DateOptional", "DateOptional empty"})
            for (int parte : {0, 1, 2}) QTest::addRow("%s, part %d", kind, parte) << QString(kind) << parte;
    }
    void enterPleacaDinData() {
        QFETCH(QString, kind);
        QFETCH(int, parte);
        const bool empty = kind.endsWith("empty");
        Fereastra f(picker(empty ? "DateOptional" : kind, empty ? QDate() : QDate(2026, 12, 14)));
        focalizeaza(f.data);
        f.data->setCurrentSectionIndex(parte);
        QTest::keyClick(f.data, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.dupa);
        QVERIFY(f.dlg.isVisible());
    }
};

ZV_TEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
