// The wheel changes only the box that has the focus, in every window: the application delivers
// a wheel over a date picker, a spin box or a list box without the focus nowhere.
#include "fixtures/Rotita.h"
#include "fixtures/TestMain.h"
#include "ui/DatePicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>


class TestWheel : public QObject {
    Q_OBJECT

private slots:
    void numaiCuFocus_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"date picker", "spin box", "combo box"}) QTest::newRow(kind) << QString(kind);
    }
    void numaiCuFocus() {
        QFETCH(QString, kind);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(other);
        QWidget* box = nullptr;
        std::function<QString()> value;
        if (kind == "date picker") {
            auto* d = new ui::DatePicker(&window);
            d->setDate(QDate(2026, 5, 6));
            value = [d] { return d->date().toString(Qt::ISODate); };
            box = d;
        } else if (kind == "spin box") {
            auto* s = new QSpinBox(&window);
            s->setValue(5);
            value = [s] { return QString::number(s->value()); };
            box = s;
        } else {
            auto* c = new QComboBox(&window);
            c->addItems({"unu", "doi", "trei"});
            c->setCurrentIndex(1);
            value = [c] { return c->currentText(); };
            box = c;
        }
        layout->addWidget(box);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::MouseFocusReason);
        const QString before = value();

        rotita(box, 1);
        QCOMPARE(value(), before);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(other));

        // With the focus, the box takes the wheel.
        box->setFocus(Qt::MouseFocusReason);
        rotita(QApplication::focusWidget(), 1);
        QVERIFY(value() != before);
    }
};

ZV_TEST_MAIN(TestWheel)
#include "tst_wheel.moc"
