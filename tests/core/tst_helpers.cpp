/*
 * Tests the shared helper functions one by one: number parsing with Val and ValInRange, two-digit
 * padding, money formatting, capitalizing, the database path check, creating the export
 * application, and sending key sequences to the focused widget. Globals such as CaleBD and AppWord
 * are set directly inside a TestEnv. Messages the helpers show are read back through
 * ui::testing::shownTexts, and the export factory is replaced through a core::testing seam.
 */
#include "fixtures/TestMain.h"
#include "TestEnv.h"
#include "core/Helpers.h"
#include "core/Seams.h"
#include "ui/Seams.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

namespace {
// It stands for an export application and reports the class name it was made with, so the test can
// tell which class was asked for.
class FakeApp : public ExportApp {
public:
    explicit FakeApp(QString n) : name_(std::move(n)) {}
    QString name() const override { return name_; }

private:
    QString name_;
};
}  // namespace

class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void valInRange_data();
    void valInRange();
    void padTwoDigits_data();
    void padTwoDigits();
    void formatSuma_data();
    void formatSuma();
    void capitalize_data();
    void capitalize();
    void checkCaleBD_data();
    void checkCaleBD();
    void createExportApp_data();
    void createExportApp();
    void sendKeysToFocus();
};

void TestHelpers::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Parsing stops at the first character that does not continue a plain decimal number. A comma,
    // a second point or an "e" all end it, so "1e3" gives 1.
    QTest::newRow("comma ends the number") << "12,5" << 12.0;
    QTest::newRow("blanks, sign, trailing letters") << "  -3.5abc" << -3.5;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("empty") << "" << 0.0;
    // Leading blanks are skipped, and a sign with no digits gives 0.
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("no exponent") << "1e3" << 1.0;
}

void TestHelpers::val() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Val(text), value);
}

// Out-of-range values give 0, not the nearest limit. Rounding is half to even and happens before
// the range check, so 255.5 becomes 256 and then 0, while 255.4 stays 255.
void TestHelpers::valInRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("top of a byte") << "255" << qint64(255);
    QTest::newRow("above a byte") << "256" << qint64(0);
    QTest::newRow("negative") << "-1" << qint64(0);
    QTest::newRow("half to even, down") << "2.5" << qint64(2);
    QTest::newRow("half to even, up") << "3.5" << qint64(4);
    QTest::newRow("rounds into range") << "255.4" << qint64(255);
    QTest::newRow("rounds out of range") << "255.5" << qint64(0);
}

void TestHelpers::valInRange() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(qint64(ValInRange(text, 0, 255)), value);
}

// Single digits get a leading zero, and a negative single digit stays as it is. Any number that
// would need three characters, such as 100 or -10, gives an empty string.
void TestHelpers::padTwoDigits_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("7") << 7 << "07";
    QTest::newRow("12") << 12 << "12";
    QTest::newRow("-5") << -5 << "-5";
    QTest::newRow("100") << 100 << "";
    QTest::newRow("-10") << -10 << "";
}

void TestHelpers::padTwoDigits() {
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(PadTwoDigits(int16_t(n)), text);
}

// Amounts are stored in ten-thousandths, so 123450 is 12.345. The text always shows at least two
// decimals and keeps up to four when they are not zero. The limits of qint64 come out exact, so no
// double rounding is involved.
void TestHelpers::formatSuma_data() {
    QTest::addColumn<qint64>("raw");  // in ten-thousandths of a leu
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0.00";
    QTest::newRow("12") << qint64(120000) << "12.00";
    QTest::newRow("12.5") << qint64(125000) << "12.50";
    QTest::newRow("0.5") << qint64(5000) << "0.50";
    QTest::newRow("12.345") << qint64(123450) << "12.345";
    QTest::newRow("four decimals") << qint64(1) << "0.0001";
    QTest::newRow("-3") << qint64(-30000) << "-3.00";
    QTest::newRow("-0.5") << qint64(-5000) << "-0.50";
    QTest::newRow("large, no exponent") << qint64(12345678000) << "1234567.80";
    QTest::newRow("top") << std::numeric_limits<qint64>::max() << "922337203685477.5807";
    QTest::newRow("bottom") << std::numeric_limits<qint64>::min() << "-922337203685477.5808";
    QTest::newRow("whole lei at the top") << qint64(9223372036854770000) << "922337203685477.00";
}

void TestHelpers::formatSuma() {
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    // A regional decimal comma does not reach the text.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    const QString got = FormatSuma(Currency::fromRaw(raw));
    QLocale::setDefault(saved);
    QCOMPARE(got, text);
}

void TestHelpers::capitalize_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("capitalized");
    QTest::addColumn<QString>("proper");
    // Only the first character of the whole string changes, so a second word keeps its small
    // letter.
    QTest::newRow("lower") << "ion popescu" << "Ion popescu" << "Ion popescu";
    // CapitalizeFirst leaves the rest of the string alone. ProperCaseFirst also lowers it, as
    // "iON" shows.
    QTest::newRow("mixed") << "iON" << "ION" << "Ion";
    QTest::newRow("diacritic") << QString::fromUtf8("ştefan") << QString::fromUtf8("Ştefan") << QString::fromUtf8("Ştefan");
    QTest::newRow("empty") << "" << "" << "";
}

void TestHelpers::capitalize() {
    QFETCH(QString, in);
    QFETCH(QString, capitalized);
    QFETCH(QString, proper);
    QCOMPARE(CapitalizeFirst(in), capitalized);
    QCOMPARE(ProperCaseFirst(in), proper);
}

// A missing database file and a missing folder give different messages. Both return false.
void TestHelpers::checkCaleBD_data() {
    QTest::addColumn<QString>("where");  // present, no file, no folder
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::newRow("present") << "present" << true << "";
    QTest::newRow("file absent") << "no file" << false
                                 << "Baza de date nu a fost gasita. Probabil nu functioneaza reteaua. Verificati!";
    QTest::newRow("folder absent") << "no folder" << false
                                   << "Locatia bazei de date nu e corecta. Probabil nu functioneaza reteaua. Verificati!";
}

void TestHelpers::checkCaleBD() {
    QFETCH(QString, where);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    TestEnv env(false);
    // The test environment provides the database file, and the check fails here if it could not be
    // removed.
    if (where == "no file") QVERIFY(QFile::remove(env.path("Zarvel.mdb")));
    // The path points at a folder that does not exist inside the environment.
    if (where == "no folder") CaleBD = env.path("retea-cazuta");

    QCOMPARE(CheckCaleBD(), ok);
    QCOMPARE(ui::testing::shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The message box carries the program's title.
    if (!message.isEmpty()) QCOMPARE(ui::testing::shown().first().title, ui::programTitle());
}

// AppWord values 1, 4 and 5 ask the factory for one class each, and succeed only if it returns an
// object. Value 2 fails with its own message without asking. Values 3 and 0 succeed without
// creating anything.
void TestHelpers::createExportApp_data() {
    QTest::addColumn<int>("appWord");
    QTest::addColumn<QString>("factory");  // none, makes, fails
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("created");  // the class asked for and handed back; empty: app untouched
    QTest::addColumn<QString>("message");

    const QString cannot = QStringLiteral("Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!");
    QTest::newRow("1 Excel") << 1 << "makes" << true << "Excel.Application" << "";
    QTest::newRow("4 et") << 4 << "makes" << true << "et.Application" << "";
    QTest::newRow("5 Ket") << 5 << "makes" << true << "Ket.Application" << "";
    QTest::newRow("1 without a factory") << 1 << "none" << false << "" << cannot;
    // A null factory and a factory that returns null both give the same message.
    QTest::newRow("5 class not created") << 5 << "fails" << false << "" << cannot;
    QTest::newRow("2 OpenOffice") << 2 << "makes" << false << ""
                                  << "Exportul nu functioneaza deocamdata pt OpenOffice";
    QTest::newRow("3 WordPad") << 3 << "makes" << true << "" << "";
    QTest::newRow("0 other") << 0 << "makes" << true << "" << "";
}

void TestHelpers::createExportApp() {
    QFETCH(int, appWord);
    QFETCH(QString, factory);
    QFETCH(bool, ok);
    QFETCH(QString, created);
    QFETCH(QString, message);
    TestEnv env(false);
    AppWord = uint8_t(appWord);
    QStringList asked;
    // The "none" row installs a null factory. The others record each class asked for and return a
    // FakeApp, or null for "fails".
    const auto seam = factory == "none"
                          ? core::testing::useExportAppFactory(nullptr)
                          : core::testing::useExportAppFactory([&](const QString& cls) -> ExportApp* {
                                asked << cls;
                                return factory == "makes" ? new FakeApp(cls) : nullptr;
                            });

    // The pointer starts at an object on the stack, so the test can see whether CreateExportApp
    // replaced it.
    FakeApp before(QStringLiteral("before"));
    ExportApp* app = &before;
    QCOMPARE(CreateExportApp(app), ok);
    QCOMPARE(ui::testing::shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (created.isEmpty()) {
        QCOMPARE(app, static_cast<ExportApp*>(&before));
    } else {
        QCOMPARE(asked, QStringList{created});
        QCOMPARE(app->name(), created);
        // A replacement comes from the factory lambda with new, so the test deletes it.
        delete app;
    }
}

// "{Home}+{End}" moves to the start and then selects to the end with Shift, and "{tab}" moves
// focus to the next widget.
void TestHelpers::sendKeysToFocus() {
    QDialog dlg;
    auto* layout = new QVBoxLayout(&dlg);
    auto* edit = new QLineEdit(QStringLiteral("Popescu"));
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("Gradinita 1"));
    auto* spin = new QSpinBox;
    spin->setValue(42);
    layout->addWidget(edit);
    layout->addWidget(combo);
    layout->addWidget(spin);
    dlg.show();
    dlg.activateWindow();
    // Keys only reach the focused widget once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    edit->setFocus();
    // Removing the selection first means the selected text below can only come from the sent keys.
    edit->deselect();
    SendKeysToFocus(QStringLiteral("{Home}+{End}"));
    QCOMPARE(edit->selectedText(), QStringLiteral("Popescu"));

    SendKeysToFocus(QStringLiteral("{tab}"));
    // QTRY_COMPARE waits, in case the change of focus is applied by the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(combo));
    combo->lineEdit()->deselect();
    SendKeysToFocus(QStringLiteral("{Home}+{End}"));
    QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("Gradinita 1"));
    // Selecting the combo box's text leaves its current text unchanged.
    QCOMPARE(combo->currentText(), QStringLiteral("Gradinita 1"));

    SendKeysToFocus(QStringLiteral("{tab}"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin));
    // Tabbing into the spin box does not change its value.
    QCOMPARE(spin->value(), 42);
}

ZV_TEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
