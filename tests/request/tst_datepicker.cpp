// The program's date pickers as the clerk types into them: entered from the box before by Tab
// or Enter (the focus convention then selects the whole date), a date typed with points or
// with digits only, and Enter leaving the picker at once.
#include "fixtures/TestMain.h"
#include "fixtures/Typing.h"
#include "platform/AppEnv.h"
#include "platform/Seams.h"
#include "ui/FocusConvention.h"
#include "ui/Widgets.h"
#include "request/DateOptional.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {
// A dialog as the windows build them: a box, the picker, a box, OK and Renunt, the convention.
struct Fereastra {
    QDialog dlg;
    QLineEdit* inainte = new QLineEdit(&dlg);
    QDateEdit* data;
    QLineEdit* dupa = new QLineEdit(&dlg);

    explicit Fereastra(QDateEdit* picker) : data(picker) {
        data->setParent(&dlg);
        auto* l = new QVBoxLayout(&dlg);
        for (QWidget* w : {static_cast<QWidget*>(inainte), static_cast<QWidget*>(data), static_cast<QWidget*>(dupa)})
            l->addWidget(w);
        auto* ok = ui::makeButton(&dlg, "cmdOK", "OK");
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

QDateEdit* picker(const QString& kind) {
    if (kind == "DatePicker") {
        auto* d = new ui::DatePicker;
        d->setDate(QDate(2026, 12, 14));
        return d;
    }
    auto* d = new DateOptional;
    if (kind == "DateOptional") d->setValue(QDate(2026, 12, 14));
    return d;
}
}  // namespace

class TestDatePicker : public QObject {
    Q_OBJECT
    seam::Restore azi_;

private slots:
    void initTestCase() { azi_ = appenv::testing::useClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0))); }

    void dataTastata_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("cheie");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const struct {
            const char* typed;
            QDate date;
        } cases[] = {
            {"10.11.2026", QDate(2026, 11, 10)},
            {"11.06.2021", QDate(2021, 6, 11)},
            {"01.02.2019", QDate(2019, 2, 1)},
            {"1.2.2019", QDate(2019, 2, 1)},
            {"1.12.2019", QDate(2019, 12, 1)},  // a short day, then a full month
            {"4.7.2019", QDate(2019, 7, 4)},    // a digit that fills its part alone
            {"10112026", QDate(2026, 11, 10)},
        };
        // An empty picker starts from today at the first digit.
        for (const char* kind : {"DatePicker", "DateOptional", "DateOptional empty"})
            for (int cheie : {int(Qt::Key_Tab), int(Qt::Key_Return)})
                for (const auto& c : cases)
                    QTest::addRow("%s, %s, %s", kind, cheie == Qt::Key_Tab ? "Tab" : "Enter", c.typed)
                        << QString(kind) << cheie << QString(c.typed) << c.date;
    }
    void dataTastata() {
        QFETCH(QString, kind);
        QFETCH(int, cheie);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        Fereastra f(picker(kind));
        tasteazaDataDupa(f.inainte, f.data, typed, Qt::Key(cheie));
        QCOMPARE(f.data->date(), date);
        QTest::keyClick(f.data, Qt::Key_Tab);
        QCOMPARE(f.data->date(), date);
        QCOMPARE(f.data->text(), date.toString("dd.MM.yyyy"));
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
        Fereastra f(picker(kind));
        focalizeaza(f.data);
        f.data->setCurrentSectionIndex(parte);
        QTest::keyClick(f.data, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.dupa);
        QVERIFY(f.dlg.isVisible());
    }
};

ZV_TEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
