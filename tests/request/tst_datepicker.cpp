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
    QPushButton* ok = ui::makeButton(&dlg, "cmdOK", "OK");

    explicit Fereastra(QDateEdit* picker) : data(picker) {
        data->setParent(&dlg);
        auto* l = new QVBoxLayout(&dlg);
        for (QWidget* w : {static_cast<QWidget*>(inainte), static_cast<QWidget*>(data), static_cast<QWidget*>(dupa)})
            l->addWidget(w);
        auto* cancel = ui::makeCancelButton(&dlg);
        l->addWidget(ok);
        l->addWidget(cancel);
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

QString mesajRefuz(const QString& typed) {
    return QStringLiteral("Data ") + typed + QStringLiteral(" nu exista. Introduceti o data ca 10.11.2026.");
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
        const struct {
            const char* typed;
            QDate date;  // invalid: refused
            bool ramane = false;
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
            {"1.1.26", QDate(2026, 1, 1)},
            {"31.7.95", QDate(1995, 7, 31)},
            {"31.02.2026", QDate()},
            {"32.13.2026", QDate()},
            {"00.00.0000", QDate()},
            {"29.02.2025", QDate()},
            {"31.4.26", QDate(), true},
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
                        << QString(s.kind) << s.start << cum << QString(c.typed) << c.date << c.ramane;
    }
    void dataTastata() {
        QFETCH(QString, kind);
        QFETCH(QDate, start);
        QFETCH(int, cum);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(bool, ramane);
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
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz(typed)});
        if (auto* o = qobject_cast<DateOptional*>(f.data)) QCOMPARE(o->value(), start);
        else QCOMPARE(f.data->date(), start);
        QCOMPARE(QApplication::focusWidget(), ramane ? static_cast<QWidget*>(f.data) : f.dupa);
    }

    // OK pressed with the mouse or Alt-O while a date is still being typed reads it first; a
    // date refused stops OK.
    void okCitesteDataTastata_data() {
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        for (bool mouse : {true, false}) {
            const char* how = mouse ? "mouse" : "Alt-O";
            QTest::addRow("%s, 1.1.26", how) << mouse << "1.1.26" << QDate(2026, 1, 1);
            QTest::addRow("%s, 31.4.26", how) << mouse << "31.4.26" << QDate();
        }
    }
    void okCitesteDataTastata() {
        QFETCH(bool, mouse);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        Fereastra f(picker("DateOptional", QDate(2027, 2, 10)));
        QDate citita;
        int apasari = 0;
        connect(f.ok, &QPushButton::clicked, &f.dlg, [&] {
            ++apasari;
            citita = static_cast<DateOptional*>(f.data)->value();
        });
        intra(f, Tab);
        QTest::keyClicks(f.data, typed);
        if (mouse) QTest::mouseClick(f.ok, Qt::LeftButton);
        else QTest::keyClick(f.data, Qt::Key_O, Qt::AltModifier);
        QCoreApplication::processEvents();
        if (date.isValid()) {
            QCOMPARE(apasari, 1);
            QCOMPARE(citita, date);
            QCOMPARE(ui::testing::shownTexts(), QStringList());
            return;
        }
        QCOMPARE(apasari, 0);
        QCOMPARE(ui::testing::shownTexts(), QStringList{mesajRefuz(typed)});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.data));
        QCOMPARE(f.data->date(), QDate(2027, 2, 10));
        // Typed again, the date holds and OK goes on.
        QTest::keyClicks(f.data, "30.04.2026");
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QCOMPARE(apasari, 1);
        QCOMPARE(citita, QDate(2026, 4, 30));
    }

    // A date pasted or given by an input method is read as the same date typed.
    void lipitSauMetodaDeIntrare_data() {
        QTest::addColumn<bool>("lipit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        for (bool lipit : {true, false}) {
            const char* how = lipit ? "pasted" : "input method";
            QTest::addRow("%s, 31.01.2027", how) << lipit << "31.01.2027" << QDate(2027, 1, 31);
            QTest::addRow("%s, 31.02.2027", how) << lipit << "31.02.2027" << QDate(2027, 2, 10);
        }
    }
    void lipitSauMetodaDeIntrare() {
        QFETCH(bool, lipit);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        Fereastra f(picker("DatePicker", QDate(2027, 2, 10)));
        intra(f, ClicZi);
        if (lipit) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(f.data, Qt::Key_V, Qt::ControlModifier);
        } else {
            QInputMethodEvent e(QString(), {});
            e.setCommitString(text);
            QCoreApplication::sendEvent(f.data, &e);
        }
        QTest::keyClick(f.data, Qt::Key_Tab);
        QCOMPARE(f.data->date(), date);
        QCOMPARE(ui::testing::shownTexts(),
                 date == QDate(2027, 2, 10) ? QStringList{mesajRefuz(text)} : QStringList());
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
