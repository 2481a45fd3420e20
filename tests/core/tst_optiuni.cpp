/*
 * Tests the Options dialog frmOptiuni. It checks that it shows the current settings, writes every
 * key in a fixed order when OK is pressed, stops at the first key it cannot store, and keeps
 * colour changes only in memory on Cancel. It also checks the font and colour pickers, which are
 * replaced through seams, and the length and size limits on input. seedSettings sets key values in
 * memory before each dialog is built. logWrites records each key write while still passing it on
 * to StoreSetting, so the file and the log can both be checked.
 */
#include "fixtures/TestMain.h"
#include "core/Seams.h"
#include "core/frmOptiuni.h"
#include "ui/Seams.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One recorded key write, compared field by field through the defaulted ==.
struct Write {
    QString section, key, value;
    bool operator==(const Write&) const = default;
};

// Settings as start-up would leave them, with a few flags set and some values changed.
void seedSettings() {
    // Each seed is "Section.Name" paired with the value to set.
    const std::pair<const char*, const char*> seeds[] = {
        {"Ordonari.NrCerereAnexa3", "NrCerere"}, {"Fonturi.FontSize0", "10"},
        {"Fonturi.FontName0", "Times New Roman"}, {"Fonturi.FontB0", "255"},
        {"Fonturi.FontI0", "1"},  // any non-zero value counts as set
        {"Fonturi.FontU0", "0"}, {"Afisari.AfisCereri", "1"}, {"Fisiere.Anexa3", "Centralizator.xls"},
        {"Fisiere.Anexa4", "Statistica.xls"}, {"Fisiere.StatPlata", " Plata.xls "}, {"Generale.Anexa2ExportWord", "0"},
        {"Generale.StrSat", "Sat"}, {"Generale.AfisSerieStatPlata", "1"}, {"Generale.PermiteCerere", "0"},
        {"Generale.ReteaSetat", "1"}, {"StPlata.StPlTabelat", "0"}, {"StPlata.HeightRowStPlata", "36"},
        {"StPlata.StPlColNrC", "1"}, {"Sanatate.SanatZecimale", "1"}, {"Sanatate.SanatShowSuspend", "0"},
        {"Sanatate.SanatCateg", "ACC"}, {"Sanatate.SanatShowAsigurati", "1"}, {"Sanatate.Sanat18Ani", "0"},
        {"Sanatate.SanatParinti", "1"}, {"Sanatate.SanatAnexa3Sume", "0"}, {"Sanatate.SanatReprLegal", "2"},
        {"App.AppWord", "2"}, {"Setari.TotiLucratorii", "1"}, {"Anexe.ShowRepusiAnexa14", "0"},
        {"Generale.DataCerereTiparita", "3"}, {"Generale.NrCerereTiparita", "1"}, {"Cereri.Cerere13Pag", "0"},
        {"Cereri.Ancheta14Pag", "1"}, {"Generale.CuloareVenit", "16777215"}, {"Generale.CuloareCerere", "0"},
        {"Generale.OpresteActualizareAutomata", "1"}, {"Anexa3.Afis1Luna", "0"},
    };
    // Each seed is matched to a key by its id. A seed that matches no key is skipped without any
    // error.
    for (const auto& [id, value] : seeds)
        for (const settings::Key& k : settings::keys())
            if (k.id() == QLatin1String(id)) k.set(QString::fromLatin1(value));
}

// The colour is sampled at the centre of the button icon drawn at 16 by 16 pixels.
QColor iconColour(const QPushButton* b) {
    return b->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
}

}  // namespace

class TestOptiuni : public QObject {
    Q_OBJECT

    QList<Write> writes_;

    // The returned seam::Restore has to be kept, because the logging lasts only while it lives.
    // Each write still goes on to StoreSetting, so the settings file is written as usual.
    [[nodiscard]] seam::Restore logWrites() {
        writes_.clear();
        return core::testing::useKeyWriter(
            [this](const settings::Key& k, const QString& v) {
                writes_.append({QString::fromLatin1(k.section), QString::fromLatin1(k.name), v});
                return StoreSetting(k.section, k.name, v);
            });
    }

private slots:
    // Qt Test runs init before each test function, so no test sees another's writes.
    void init() { writes_.clear(); }

    void okWithoutChangeRewritesEveryKeyInOrder() {
        TestEnv env(false);
        seedSettings();
        frmOptiuni dlg;
        {
            // The block limits logging to the click on OK.
            const auto logged = logWrites();
            dlg.cmdOK->click();
        }

        // Values are listed as the dialog writes them, which is not always as they were seeded.
        // FontI0 goes from "1" to "255", CuloareCerere from "0" to " 0" with a leading blank, and
        // StatPlata keeps its blanks. The order also differs from the seeds, for example
        // StPlColNrC before HeightRowStPlata.
        const QList<Write> expected = {
            {"Ordonari", "NrCerereAnexa3", "NrCerere"},
            {"Generale", "CuloareVenit", "16777215"},
            {"Generale", "CuloareCerere", " 0"},
            {"Fonturi", "FontSize0", "10"},
            {"Fonturi", "FontName0", "Times New Roman"},
            {"Fonturi", "FontB0", "255"},
            {"Fonturi", "FontI0", "255"},
            {"Fonturi", "FontU0", "0"},
            {"Afisari", "AfisCereri", "1"},
            {"Fisiere", "Anexa3", "Centralizator.xls"},
            {"Fisiere", "Anexa4", "Statistica.xls"},
            {"Fisiere", "StatPlata", " Plata.xls "},
            {"Generale", "AfisSerieStatPlata", "1"},
            {"Generale", "Anexa2ExportWord", "0"},
            {"Generale", "StrSat", "Sat"},
            {"Generale", "PermiteCerere", "0"},
            {"Generale", "ReteaSetat", "1"},
            {"StPlata", "StPlTabelat", "0"},
            {"StPlata", "StPlColNrC", "1"},
            {"StPlata", "HeightRowStPlata", "36"},
            {"Sanatate", "SanatCateg", "ACC"},
            {"Sanatate", "SanatReprLegal", "2"},
            {"Sanatate", "SanatZecimale", "1"},
            {"Sanatate", "SanatShowSuspend", "0"},
            {"Sanatate", "SanatShowAsigurati", "1"},
            {"Sanatate", "Sanat18Ani", "0"},
            {"Sanatate", "SanatParinti", "1"},
            {"Sanatate", "SanatAnexa3Sume", "0"},
            {"Setari", "TotiLucratorii", "1"},
            {"Anexe", "ShowRepusiAnexa14", "0"},
            {"App", "AppWord", "2"},
            {"Anexa3", "Afis1Luna", "0"},
            {"Generale", "DataCerereTiparita", "3"},
            {"Generale", "NrCerereTiparita", "1"},
            {"Cereri", "Cerere13Pag", "0"},
            {"Cereri", "Ancheta14Pag", "1"},
            {"Generale", "OpresteActualizareAutomata", "1"},
        };
        QCOMPARE(writes_.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(writes_[i].section + '.' + writes_[i].key, expected[i].section + '.' + expected[i].key);
            QCOMPARE(writes_[i].value, expected[i].value);
            // Read back from the file, each key equals the written value without its outer blanks.
            QCOMPARE(env.readSettings(expected[i].section, expected[i].key), expected[i].value.trimmed());
        }
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The globals take the written forms, including the 255 for a non-zero flag and the blanks
        // of StatPlata.
        QCOMPARE(FontI[0], uint8_t(255));
        QCOMPARE(StatPlata, QStringLiteral(" Plata.xls "));
        QVERIFY(ui::testing::shownTexts().isEmpty());
    }

    // A key that is not stored stops OK: the clerk is told which, the window stays open, the
    // keys before it are stored and the ones after it keep their old values.
    void okStopsAtAKeyNotStored() {
        TestEnv env(false);
        seedSettings();
        frmOptiuni dlg;
        dlg.show();
        // Three changes fall on the first key written, on the failing key and on a key after it.
        dlg.cboNrCerereAnexa3->setCurrentIndex(2);
        dlg.chkReteaSetat->setChecked(false);
        dlg.chkStPlTabelat->setChecked(true);
        {
            // The settings file turns into something nothing can be written into, after PermiteCerere.
            const auto logged = core::testing::useKeyWriter(
                [&env](const settings::Key& k, const QString& v) {
                    // Just before ReteaSetat is stored, the settings file is replaced by a folder
                    // of the same name, so this write and every later one fail.
                    if (QByteArray(k.name) == "ReteaSetat") {
                        QFile::remove(env.settingsFile());
                        QDir(env.dir()).mkdir("setari248.ini");
                    }
                    return StoreSetting(k.section, k.name, v);
                });
            dlg.cmdOK->click();
        }

        // The message names the key as section.name and the settings file by its native path.
        QCOMPARE(ui::testing::shownTexts(),
                 QStringList{"Setarea Generale.ReteaSetat nu a fost salvata in fisierul "
                             + QDir::toNativeSeparators(env.settingsFile()) + ": fisierul nu poate fi citit."});
        QVERIFY(dlg.isVisible());
        // NrCerereAnexa3 is written first, so its change reached memory. ReteaSetat failed and
        // StPlTabelat comes after it, so both keep their seeded values.
        QCOMPARE(NrCerereAnexa3, QStringLiteral("NrDispozitie"));
        QCOMPARE(ReteaSetat, uint8_t(1));
        QCOMPARE(StPlTabelat, uint8_t(0));
    }

    // The height takes the number at the start of the text and gives 0 when the box is empty or
    // the value does not fit a byte, for example "300". CuloareCerere is written with a leading
    // blank when it is not negative, so 255 becomes " 255" and a negative value has none.
    void okWritesTypedValue_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("culoareCerere");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");

        QTest::newRow("empty height") << "txtHeightRowStPlata" << "" << 0 << "HeightRowStPlata" << "0";
        QTest::newRow("height begins the text") << "txtHeightRowStPlata" << "24px" << 0 << "HeightRowStPlata" << "24";
        QTest::newRow("height too big for a byte") << "txtHeightRowStPlata" << "300" << 0 << "HeightRowStPlata" << "0";
        QTest::newRow("street word trimmed") << "txtStrSat" << "  Sat.  " << 0 << "StrSat" << "Sat.";
        QTest::newRow("colour 255") << "" << "" << 255 << "CuloareCerere" << " 255";
        QTest::newRow("negative colour") << "" << "" << -2147483646 << "CuloareCerere" << "-2147483646";
    }
    void okWritesTypedValue() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, culoareCerere);
        QFETCH(QString, key);
        QFETCH(QString, written);
        TestEnv env(false);
        seedSettings();
        CuloareCerere = culoareCerere;
        frmOptiuni dlg;
        // Colour rows leave the text boxes alone and only set the global.
        if (!field.isEmpty()) dlg.findChild<QLineEdit*>(field)->setText(typed);
        // The handler is called directly, without showing the window.
        dlg.cmdOK_Click();

        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString file = QString::fromUtf8(f.readAll());
        // Each key is written as key=value followed by CRLF.
        QVERIFY2(file.contains(key + '=' + written + "\r\n"), qPrintable(file));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // A box whose setting has a declared length takes no more, typed or pasted, so OK writes
    // what the box shows.
    void textBoxTakesNoMoreThanItsSetting_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("pasted");
        // Each box name, its settings key and the declared length it must keep to.
        const std::tuple<const char*, const char*, int> boxes[] = {
            {"txtStrSat", "Generale.StrSat", 15},
            {"txtAnexa3", "Fisiere.Anexa3", 255},
            {"txtAnexa4", "Fisiere.Anexa4", 255},
            {"txtStatPlata", "Fisiere.StatPlata", 255},
        };
        for (const auto& [box, key, length] : boxes)
            for (const bool pasted : {false, true})
                QTest::addRow("%s %s", box, pasted ? "pasted" : "typed") << box << key << length << pasted;
    }
    void textBoxTakesNoMoreThanItsSetting() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(int, length);
        QFETCH(bool, pasted);
        TestEnv env(false);
        seedSettings();
        frmOptiuni dlg;
        dlg.show();
        auto* edit = dlg.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        // Boxes on the second page are hidden until it is shown, and a hidden box would not take
        // the clicks.
        if (!edit->isVisible()) dlg.opt[1]->click();
        QTest::mouseClick(edit, Qt::LeftButton);
        // Ctrl+A selects the box's seeded text, so the typed or pasted text replaces it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);

        QString text;
        // The text cycles through the letters until it is five longer than the limit. For length
        // 15 that is "a" to "t", and the box keeps "a" to "o".
        for (int i = 0; text.size() < length + 5; ++i) text += QChar('a' + i % 26);
        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, text);
        }
        QCOMPARE(edit->text(), text.left(length));

        dlg.cmdOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QStringList sectionAndName = key.split('.');
        QCOMPARE(env.readSettings(sectionAndName[0], sectionAndName[1]), text.left(length));
        // The value kept in memory for the key matches the file.
        QCOMPARE(settings::key(qPrintable(sectionAndName[0]), qPrintable(sectionAndName[1])).memory(), text.left(length));
    }

    void loadShowsSettings_data() {
        QTest::addColumn<int>("appWord");
        QTest::addColumn<int>("reprLegal");
        QTest::addColumn<int>("dataCerere");
        QTest::addColumn<QString>("categ");
        QTest::addColumn<QString>("nrAnexa3");
        QTest::addColumn<QString>("strSat");
        QTest::addColumn<QStringList>("shown");  // AppWord, ReprLegal, DataCerere, Categ, NrAnexa3, StrSat

        // An empty StrSat shows the default label text "Str/Sat:" in its box.
        QTest::newRow("first entries") << 1 << 1 << 1 << "TAS" << "" << ""
                                       << QStringList{"Microsoft WORD", "Primar", "Nimic", "TAS", "Nr crt", "Str/Sat:"};
        QTest::newRow("last entries") << 5 << 2 << 3 << "S" << "NrDispozitie" << "Sat"
                                      << QStringList{"Kingsoft Writer 2013", "As Social", "Data Calculator", "S",
                                                     "NrDispozitie", "Sat"};
        // A value with no entry in its list leaves that combo box's text empty.
        QTest::newRow("values no list holds") << 6 << 0 << 9 << "X" << "Altceva" << "Str"
                                              << QStringList{"", "", "", "", "", "Str"};
    }
    void loadShowsSettings() {
        QFETCH(int, appWord);
        QFETCH(int, reprLegal);
        QFETCH(int, dataCerere);
        QFETCH(QString, categ);
        QFETCH(QString, nrAnexa3);
        QFETCH(QString, strSat);
        QFETCH(QStringList, shown);
        TestEnv env(false);
        seedSettings();
        AppWord = uint8_t(appWord);
        SanatReprLegal = uint8_t(reprLegal);
        DataCerereTiparita = uint8_t(dataCerere);
        SanatCateg = categ;
        NrCerereAnexa3 = nrAnexa3;
        StrSat = strSat;
        frmOptiuni dlg;
        dlg.Form_Load();  // a second load shows the same

        QCOMPARE(QStringList({dlg.cboAppWord->currentText(), dlg.cboSanatReprLegal->currentText(),
                              dlg.cboDataCerere->currentText(), dlg.cboSanatCateg->currentText(),
                              dlg.cboNrCerereAnexa3->currentText(), dlg.txtStrSat->text()}),
                 shown);
        QCOMPARE(dlg.cboAppWord->count(), 5);
        QCOMPARE(dlg.cboNrCerere->count(), 3);
        // cboNrCerere is filled with three entries but none is selected.
        QCOMPARE(dlg.cboNrCerere->currentIndex(), -1);
    }

    // The option buttons switch between the two pages, one shown at a time. Some controls stay
    // hidden on every page.
    void pagesAndHiddenControls() {
        TestEnv env(false);
        seedSettings();
        frmOptiuni dlg;
        QVERIFY(!dlg.pic[0]->isHidden());
        QVERIFY(dlg.pic[1]->isHidden());
        dlg.opt[1]->click();
        QVERIFY(dlg.pic[0]->isHidden());
        QVERIFY(!dlg.pic[1]->isHidden());
        QVERIFY(dlg.chkAfisCereri->isVisibleTo(&dlg));
        dlg.opt[0]->click();
        QVERIFY(dlg.chkPermiteCerere->isVisibleTo(&dlg));
        for (QWidget* w : {static_cast<QWidget*>(dlg.cboNrCerereAnexa3), static_cast<QWidget*>(dlg.cmdFont[0]),
                           static_cast<QWidget*>(dlg.lblFont[0]), static_cast<QWidget*>(dlg.lblFont1[0])})
            QVERIFY(!w->isVisibleTo(&dlg));
        // FontB0 of 255 shows as B. FontI0 is still written as 255 on OK (see
        // okWithoutChangeRewritesEveryKeyInOrder).
        QCOMPARE(dlg.lblFont1[0]->text(), QStringLiteral("Times New Roman, 10, B"));  // FontI0 is 1, not 255
    }

    void colourKeptInMemoryButNotWrittenOnCancel() {
        TestEnv env(false);
        seedSettings();
        // The settings file exists here, so it can be checked byte for byte after Cancel.
        env.writeSettings("Generale", "CuloareCerere", " 0");
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        QList<QColor> offered;
        frmOptiuni dlg;
        {
            // The first pick is offered white, from CuloareVenit 16777215, and returns blue. The
            // second is offered black, from CuloareCerere 0, and returns red.
            const auto pick = core::testing::useColourPicker([&](QWidget*, QColor initial) -> std::optional<QColor> {
                offered << initial;
                return offered.size() == 1 ? QColor(0, 0, 255) : QColor(255, 0, 0);
            });
            dlg.cmdCuloareVenituri->click();
            dlg.cmdCuloareCerere->click();
        }
        {
            const auto cancel = core::testing::useColourPicker(
                [](QWidget*, QColor) -> std::optional<QColor> { return std::nullopt; });
            dlg.cmdCuloareCerere->click();  // a cancelled dialog changes nothing
        }
        dlg.cmdCancel->click();

        QCOMPARE(offered, QList<QColor>({QColor(Qt::white), QColor(Qt::black)}));
        // Colours are stored as red + green·256 + blue·65536. Blue (0,0,255) is therefore
        // 255·65536 = 16711680, and red (255,0,0) is 255.
        QCOMPARE(CuloareVenit, QStringLiteral("16711680"));
        QCOMPARE(CuloareCerere, 255);
        QCOMPARE(iconColour(dlg.cmdCuloareCerere), QColor(255, 0, 0));
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Cancel leaves the file exactly as it was, even though the globals changed.
        QCOMPARE(f.readAll(), before);

        frmOptiuni again;  // shows the colours kept in memory
        QCOMPARE(iconColour(again.cmdCuloareVenituri), QColor(0, 0, 255));
        QCOMPARE(iconColour(again.cmdCuloareCerere), QColor(255, 0, 0));
    }

    void fontChooserChangesWhatOkWrites() {
        TestEnv env(false);
        seedSettings();
        QFont offered;
        // The picker records the font it was offered and returns an underlined font of 11.6
        // points.
        auto pick = core::testing::useFontPicker([&](QWidget*, QFont initial) -> std::optional<QFont> {
            offered = initial;
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPointSizeF(11.6);
            f.setUnderline(true);
            return f;
        });
        frmOptiuni dlg;
        dlg.cmdFont_Click(0);
        // The picker seam ends before OK, so OK cannot call it.
        pick.reset();
        dlg.cmdOK->click();

        QCOMPARE(offered.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(offered.pointSize(), 10);
        // Italic is offered here from FontI0 = 1, even though the label does not show it.
        QVERIFY(offered.bold() && offered.italic());
        QCOMPARE(dlg.lblFont1[0]->text(), QStringLiteral("Liberation Sans, 12, U"));
        QCOMPARE(env.readSettings("Fonturi", "FontName0"), QStringLiteral("Liberation Sans"));
        // The point size 11.6 is written rounded to 12. Bold is cleared to 0 and underline set to
        // 255.
        QCOMPARE(env.readSettings("Fonturi", "FontSize0"), QStringLiteral("12"));
        QCOMPARE(env.readSettings("Fonturi", "FontB0"), QStringLiteral("0"));
        QCOMPARE(env.readSettings("Fonturi", "FontU0"), QStringLiteral("255"));
        QCOMPARE(FontU[0], uint8_t(255));
    }

    // Font sizes must lie between 2 and 72. A size outside that range, whether stored or chosen,
    // stops OK before any key is written.
    void fontSizeOutOfRangeWritesNothing_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");  // 0: the font chooser is not used
        QTest::addColumn<QString>("message");
        QTest::newRow("100 from the file") << 100 << 0 << "Marimea caracterelor nu poate fi mai mare de 72";
        QTest::newRow("1 from the file") << 1 << 0 << "Marimea caracterelor nu poate fi mai mica de 2";
        QTest::newRow("73 chosen") << 10 << 73 << "Marimea caracterelor nu poate fi mai mare de 72";
    }
    void fontSizeOutOfRangeWritesNothing() {
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        TestEnv env(false);
        seedSettings();
        FontSize[0] = uint8_t(stored);
        const auto logged = logWrites();
        // The picker returns the offered font at the chosen size, and is used only when "chosen"
        // is not zero.
        const auto pick = core::testing::useFontPicker([chosen](QWidget*, QFont f) -> std::optional<QFont> {
            f.setPointSize(chosen);
            return f;
        });
        frmOptiuni dlg;
        if (chosen) dlg.cmdFont_Click(0);
        // These two changes are made to show that nothing reaches the globals when OK is stopped.
        dlg.cboNrCerereAnexa3->setCurrentIndex(0);
        dlg.chkReteaSetat->setChecked(false);
        dlg.cmdOK->click();

        QCOMPARE(ui::testing::shownTexts(), QStringList{message});
        QCOMPARE(ui::testing::shown().first().buttons, int(ui::OKOnly));
        QCOMPARE(dlg.result(), 0);  // still open
        QVERIFY(writes_.isEmpty());
        // seedSettings sets keys only in memory, so the file stays absent when nothing is stored.
        QVERIFY(!QFile::exists(env.settingsFile()));
        QCOMPARE(NrCerereAnexa3, QStringLiteral("NrCerere"));
        QCOMPARE(ReteaSetat, uint8_t(1));
        // The out-of-range size stays as it was stored.
        QCOMPARE(FontSize[0], uint8_t(stored));
    }
};

ZV_TEST_MAIN(TestOptiuni)
#include "tst_optiuni.moc"
