// The dialogs' keyboard and focus convention.
#include "fixtures/TestMain.h"
#include "ui/FocusConvention.h"
#include "ui/Widgets.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Test dialog with two line edits, then OK and Cancel, in that order in a vertical layout. The
// spies count each button's clicked signals from construction on, so every count starts at zero.
struct Dialog {
    QDialog dlg;
    QLineEdit* first = new QLineEdit("unu", &dlg);
    QLineEdit* second = new QLineEdit("doi", &dlg);
    QPushButton* ok = ui::makeButton(&dlg, "cmdOK", "&OK <ALT-O>");
    QPushButton* cancel = ui::makeButton(&dlg, "cmdCancel", "&Renunt <ESC>");
    QSignalSpy okClicks{ok, &QPushButton::clicked};
    QSignalSpy cancelClicks{cancel, &QPushButton::clicked};

    // The test waits for the window to be active before setting the focus, so the focus change
    // below lands in an active window.
    explicit Dialog(ui::FocusOptions options) {
        auto* l = new QVBoxLayout(&dlg);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(ok),
                           static_cast<QWidget*>(cancel)})
            l->addWidget(w);
        new ui::FocusConvention(&dlg, ok, cancel, options);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // TabFocusReason makes the focus arrive as if by tabbing, which is when the text gets
        // selected. processEvents lets the focus-in be handled before the checks run.
        first->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
};
// The checks read the Base colour to see whether the convention painted kFocusColourRgb or left
// the box white.
QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }
}  // namespace

class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void convention() {
        Dialog d({});
        // QTRY is used because the selection can come a moment after the focus.
        QTRY_COMPARE(d.first->selectedText(), QString("unu"));
        QCOMPARE(base(d.first), QColor::fromRgb(ui::kFocusColourRgb));

        QTest::keyClick(d.first, Qt::Key_Return);  // Enter moves on, presses nothing
        QTRY_VERIFY(d.second->hasFocus());
        QCOMPARE(base(d.first), QColor(Qt::white));
        QTRY_COMPARE(d.second->selectedText(), QString("doi"));
        QCOMPARE(d.okClicks.count() + d.cancelClicks.count(), 0);

        // Alt-O and Alt-R may arrive as the buttons' own shortcuts, which click a moment later.
        QTest::keyClick(d.second, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(d.okClicks.count(), 1);
        // Escape is expected to click Cancel before keyClick returns, so a plain QCOMPARE follows,
        // unlike the QTRY checks for Alt-O and Alt-R.
        QTest::keyClick(d.second, Qt::Key_Escape);
        QCOMPARE(d.cancelClicks.count(), 1);
        QTest::keyClick(d.second, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(d.cancelClicks.count(), 2);
    }

    void enterPressesOkAndNothingIsSelected() {
        Dialog d({.colourOnFocus = false, .selectAllOnFocus = false, .enterPressesOk = true});
        // Tabbing in selects the whole text; the convention takes the selection away once
        // the focus has arrived.
        QTRY_COMPARE(d.first->selectedText(), QString());
        QCOMPARE(base(d.first), QColor(Qt::white));
        QTest::keyClick(d.first, Qt::Key_Return);
        QCOMPARE(d.okClicks.count(), 1);
        QVERIFY(d.first->hasFocus());
    }

    // With default options Enter moves on from a line edit, yet on a focused button it clicks that
    // button and not OK.
    void enterOnAFocusedButtonPressesThatButton() {
        Dialog d({});
        d.cancel->setFocus();
        QTest::keyClick(d.cancel, Qt::Key_Return);
        QCOMPARE(d.cancelClicks.count(), 1);
        QCOMPARE(d.okClicks.count(), 0);
    }
};

ZV_TEST_MAIN(TestFocus)
#include "tst_focus.moc"
