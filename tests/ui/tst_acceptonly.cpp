// A filtered box: what the clerk puts in by any route is judged, what the program sets is not.
// Every one-line box of every window holds one line once the clerk changes it.
#include "fixtures/TestMain.h"
#include "ui/DatePicker.h"
#include "ui/FocusConvention.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {
const QString kDigits = QStringLiteral("0123456789");

// The text arrives as the clerk would send it; false when the box declined a drop.
bool deliver(QLineEdit* box, const QString& route, const QString& text) {
    if (route == "keys") {
        QTest::keyClicks(box, text);
        return true;
    }
    if (route == "ime") {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(box, &commit);
        return true;
    }
    if (route == "end") {
        QTest::keyClick(box, Qt::Key_End);
        return true;
    }
    if (route == "drop") {
        QMimeData mime;
        mime.setText(text);
        const QPoint at = box->rect().center();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(at), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
    }
    QGuiApplication::clipboard()->setText(text);
    if (route == "ctrl+v") QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else if (route == "shift+ins") QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    else if (route == "menu") {
        // The box's own menu, opened as a right click opens it, Paste chosen in it.
        const QPoint at = box->rect().center();
        QContextMenuEvent open(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QCoreApplication::sendEvent(box, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("&Paste")) && a->isEnabled()) a->trigger();
        menu->close();
    }
    return true;
}

// `text` dragged from another program, whose window is the active one, and dropped on the
// middle of `box`; what the drop reports back to that program.
Qt::DropAction dropFromElsewhere(QLineEdit* box, const QString& text) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other) || box->window()->isActiveWindow()) return Qt::IgnoreAction;
    QMimeData mime;
    mime.setText(text);
    const QPoint at = box->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(at), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}
}  // namespace

class TestAcceptOnly : public QObject {
    Q_OBJECT
    std::unique_ptr<QLineEdit> box;

    void open(const QString& accepted, const QString& text) {
        box = std::make_unique<QLineEdit>();
        box->resize(300, 30);
        ui::acceptOnly(box.get(), accepted, 9);
        box->setText(text);
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
    }

private slots:
    void cleanup() { box.reset(); }
    void routes_data();
    void routes();
    void textSetByCode();
    void oneLine_data();
    void oneLine();
    void undoAfterArrival_data();
    void undoAfterArrival();
};

void TestAcceptOnly::routes_data() {
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("before");  // set by code; the cursor at its end
    QTest::addColumn<bool>("selected");   // the whole text selected first
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    const QString point = kDigits + ".";
    const QString many(10000, QLatin1Char('9'));
    const QString invisible = QString(QChar(0x200B)) + "7" + QChar(0x00A0) + QChar(0xFEFF);
    const QString arabic = QString(QChar(0x0661)) + QChar(0x0662) + QChar(0x0663);

    QTest::newRow("keys: a refused key dropped") << kDigits << "12" << false << "keys" << "a-5 " << "125";
    QTest::newRow("keys: none beyond the length") << kDigits << "12345678" << false << "keys" << "90" << "123456789";
    QTest::newRow("Ctrl+V: blanks dropped") << kDigits << "" << false << "ctrl+v" << "123 456 789" << "123456789";
    QTest::newRow("Shift+Ins: invisible characters dropped") << kDigits << "12" << false << "shift+ins" << invisible
                                                             << "127";
    QTest::newRow("menu: a minus refuses the whole") << kDigits << "12" << false << "menu" << "-3" << "12";
    QTest::newRow("drop: an exponent refuses the whole") << kDigits << "12" << false << "drop" << "1e5" << "12";
    QTest::newRow("input method: other digits refuse the whole") << kDigits << "12" << false << "ime" << arabic
                                                                 << "12";
    QTest::newRow("Ctrl+V: 10,000 digits refused, not cut") << kDigits << "12" << false << "ctrl+v" << many << "12";
    QTest::newRow("menu: too long with what stays") << kDigits << "12345678" << false << "menu" << "12"
                                                    << "12345678";
    QTest::newRow("Ctrl+V: the selection replaced makes room") << kDigits << "12345678" << true << "ctrl+v"
                                                               << "987654321" << "987654321";
    QTest::newRow("drop: blanks dropped") << kDigits << "12" << false << "drop" << "3 4" << "1234";
    QTest::newRow("input method: a digit") << kDigits << "12" << false << "ime" << "5" << "125";
    QTest::newRow("Ctrl+V: a point where it is accepted") << point << "" << false << "ctrl+v" << "0.5" << "0.5";
    QTest::newRow("Ctrl+V: a point where it is not") << kDigits << "" << false << "ctrl+v" << "0.5" << "";
}

void TestAcceptOnly::routes() {
    QFETCH(QString, accepted);
    QFETCH(QString, before);
    QFETCH(bool, selected);
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, after);
    open(accepted, before);
    box->setCursorPosition(int(before.size()));
    if (selected) box->selectAll();
    const bool taken = deliver(box.get(), route, text);
    QCOMPARE(box->text(), after);
    // A refused drop is declined, so that where it came from keeps it.
    if (route == "drop") QCOMPARE(taken, after != before);
}

// A stored value is shown as it is, and what the clerk adds to it is judged alone; going back
// to it (undo) is not new input, and the box still refuses what follows.
void TestAcceptOnly::oneLine_data() {
    QTest::addColumn<QString>("box");     // the kind of box, made as the windows make it
    QTest::addColumn<QString>("before");  // set by code once shown; the cursor at its end
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("a dialog's box: CR LF pasted") << "plain" << "" << "ctrl+v" << "Popescu\r\nIon" << "Popescu Ion";
    QTest::newRow("a list box's text: a line break pasted") << "combo" << "Str. " << "ctrl+v" << "Lunga\n12"
                                                            << "Str. Lunga 12";
    QTest::newRow("a digits box: a stored line break, a digit typed after")
        << "digits" << "12\n3" << "keys" << "4" << "12 34";
    QTest::newRow("a digits box: a stored line break, a refused key")
        << "digits" << "12\n3" << "keys" << "a" << "12\n3";
    QTest::newRow("a window's box without the convention: CR LF dropped")
        << "window" << "" << "drop" << "Ion\r\n" << "Ion ";
    QTest::newRow("a dialog's box: a stored line break left untouched")
        << "plain" << "SPCLEP\nZarvel" << "end" << "" << "SPCLEP\nZarvel";
}

// Each kind of box gets the rule from being made, in a dialog under the focus convention or in
// a window without it; a box's own filter keeps it too.
void TestAcceptOnly::oneLine() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QWidget window;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* plain = new QLineEdit(&dialog);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    auto* digits = new QLineEdit(&dialog);
    ui::acceptOnly(digits, kDigits, 9);
    auto* ok = ui::makeButton(&dialog, "cmdOK", "&OK");
    for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(combo), static_cast<QWidget*>(digits),
                       static_cast<QWidget*>(ok)})
        layout->addWidget(w);
    new ui::FocusConvention(&dialog, ok, ui::makeCancelButton(&dialog));
    auto* search = new QLineEdit(&window);
    search->resize(300, 30);
    QLineEdit* edit = box == "plain"    ? plain
                      : box == "combo"  ? combo->lineEdit()
                      : box == "digits" ? digits
                                        : search;
    edit->setFocus();
    QWidget* shown = edit->window();
    shown->resize(300, 200);
    shown->show();
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QVERIFY(edit->hasFocus());
    // The convention's selection on the focus's arrival done, the cursor goes to the end.
    QCoreApplication::processEvents();
    // Shown by the window as stored, as a record read after it opened.
    edit->setText(before);
    edit->deselect();
    edit->setCursorPosition(int(before.size()));
    deliver(edit, route, text);
    QCOMPARE(edit->text(), after);
}

void TestAcceptOnly::textSetByCode() {
    open(kDigits, "1234567890");
    QCOMPARE(box->text(), QStringLiteral("1234567890"));
    QTest::keyClick(box.get(), Qt::Key_5);
    QCOMPARE(box->text(), QStringLiteral("1234567890"));
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("123456789"));

    box->setText("-7");
    QCOMPARE(box->text(), QStringLiteral("-7"));
    QTest::keyClicks(box.get(), "x5");
    QCOMPARE(box->text(), QStringLiteral("-75"));
    QTest::keyClick(box.get(), Qt::Key_Home);
    QTest::keyClick(box.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box.get(), Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("75"));
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("-75"));
    QTest::keyClick(box.get(), Qt::Key_End);
    QTest::keyClicks(box.get(), "x");
    QCOMPARE(box->text(), QStringLiteral("-75"));

    box->setText("12.5");
    QCOMPARE(box->text(), QStringLiteral("12.5"));
}

// What arrives in a box keeps the box's undo history: one Ctrl+Z takes back the paste, the
// drop or the input method's text whole, the box then as before it, and the typing before it
// is taken back after.
void TestAcceptOnly::undoAfterArrival_data() {
    QTest::addColumn<QString>("box");    // the kind of box, as the windows make it
    QTest::addColumn<QString>("typed");  // by keys, after the text set by code
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("Ctrl+V: CR LF") << "plain" << "Popescu" << "ctrl+v" << " Ion\r\nVasile" << "stored Popescu Ion Vasile";
    QTest::newRow("Shift+Ins: a line break") << "plain" << "Popescu" << "shift+ins" << "\nIon" << "stored Popescu Ion";
    QTest::newRow("menu: two lines") << "plain" << "Str. " << "menu" << "Lunga\n12" << "stored Str. Lunga 12";
    QTest::newRow("a list box, Ctrl+V in it: a line break") << "combo" << "Str. " << "ctrl+v" << "Lunga\n12"
                                                             << "stored Str. Lunga 12";
    QTest::newRow("a list box, its menu: a line break") << "combo" << "Str. " << "menu" << "Lunga\n12"
                                                         << "stored Str. Lunga 12";
    QTest::newRow("a drop from another program: CR LF") << "plain" << "Ion" << "drop" << "\r\nVasile\r\n"
                                                        << "stored Ion Vasile ";
    QTest::newRow("input method: a line break") << "plain" << "Ion" << "ime" << "\nVasile" << "stored Ion Vasile";
    QTest::newRow("a list box, input method: a line break") << "combo" << "Ion" << "ime" << "\nVasile"
                                                             << "stored Ion Vasile";
    QTest::newRow("a digits box, Ctrl+V: blanks dropped") << "digits" << "12" << "ctrl+v" << "3 4\n" << "1234";
    QTest::newRow("a digits box, a drop: blanks dropped") << "digits" << "12" << "drop" << "3 4" << "1234";
    QTest::newRow("a date picker, Ctrl+V: a date on three lines") << "picker" << "" << "ctrl+v" << "1\n2\n2019"
                                                                  << "1 2 2019";
    QTest::newRow("a date picker, Ctrl+V: a part of a date on two lines") << "picker" << "1" << "ctrl+v" << "\n5"
                                                                          << "01.01.20001 5";
}

void TestAcceptOnly::undoAfterArrival() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* digits = new QLineEdit(&window);
    ui::acceptOnly(digits, kDigits, 9);
    auto* picker = new ui::DatePicker(&window);
    for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(combo), static_cast<QWidget*>(digits),
                       static_cast<QWidget*>(picker)})
        layout->addWidget(w);
    QLineEdit* edit = box == "plain"    ? plain
                      : box == "combo"  ? combo->lineEdit()
                      : box == "digits" ? digits
                                        : picker;
    // The keys go where the clerk's focus is: a list box hands them to its line edit.
    QWidget* keys = box == "combo" ? static_cast<QWidget*>(combo) : edit;
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    keys->setFocus();
    QVERIFY(keys->hasFocus());
    const QString stored = box == "picker" ? QStringLiteral("01.01.2000") : box == "digits" ? "" : "stored ";
    if (box != "picker") edit->setText(stored);
    QCOMPARE(edit->text(), stored);
    edit->deselect();
    edit->setCursorPosition(int(edit->text().size()));
    QTest::keyClicks(keys, typed);
    const QString before = edit->text();
    QCOMPARE(before, stored + typed);

    if (route == "drop") {
        QCOMPARE(dropFromElsewhere(edit, text), Qt::CopyAction);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    } else if (route == "ime") {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(keys, &commit);
    } else if (route == "menu") {
        QVERIFY(deliver(edit, route, text));
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(keys, route == "ctrl+v" ? Qt::Key_V : Qt::Key_Insert,
                        route == "ctrl+v" ? Qt::ControlModifier : Qt::ShiftModifier);
    }
    QCOMPARE(edit->text(), after);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), before);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), stored);
}

ZV_TEST_MAIN(TestAcceptOnly)
#include "tst_acceptonly.moc"
