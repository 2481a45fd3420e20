#include "core/frmOptiuni.h"
#include "core/Seams.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "ui/FocusConvention.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {
// The colour and font dialogs; no value means cancelled.
seam::Slot<std::function<std::optional<QColor>(QWidget*, QColor)>> pickColour{[](QWidget* parent, QColor initial) {
    const QColor c = QColorDialog::getColor(initial, parent);
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}};

seam::Slot<std::function<std::optional<QFont>(QWidget*, QFont)>> pickFont{[](QWidget* parent, QFont initial) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional<QFont>(f) : std::nullopt;
}};

// Stores one key (file and variable), telling the clerk when it was not stored.
seam::Slot<std::function<bool(const settings::Key&, const QString&)>> writeKey{
    [](const settings::Key& key, const QString& value) { return StoreSetting(key.section, key.name, value); }};
}  // namespace

seam::Restore core::testing::useColourPicker(std::function<std::optional<QColor>(QWidget*, QColor)> pick) {
    return pickColour.override(std::move(pick));
}
seam::Restore core::testing::useFontPicker(std::function<std::optional<QFont>(QWidget*, QFont)> pick) {
    return pickFont.override(std::move(pick));
}
seam::Restore core::testing::useKeyWriter(std::function<bool(const settings::Key&, const QString&)> write) {
    return writeKey.override(std::move(write));
}

QColor frmOptiuni::colourFromNumber(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int32_t frmOptiuni::numberFromColour(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QComboBox* comboBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLineEdit* textBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

void fill(QComboBox* c, const QStringList& entries) {
    c->clear();
    c->addItems(entries);
    c->setCurrentIndex(-1);
}

// A list entry by its setting (index plus 1); a value the list cannot show selects nothing.
void selectByNumber(QComboBox* c, int value) {
    c->setCurrentIndex(value >= 1 && value <= c->count() ? value - 1 : -1);
}

void showColour(QPushButton* b, const QColor& c) {
    QPixmap swatch(16, 16);
    swatch.fill(c);
    b->setIcon(swatch);
}

// A stored colour the button can show: a plain colour number, no system colour.
std::optional<QColor> storedColour(int64_t n) {
    if (n < 0 || n > 0xFFFFFF) return std::nullopt;
    return frmOptiuni::colourFromNumber(int32_t(n));
}

// CuloareVenit is kept as text; empty means no colour.
std::optional<QColor> venitColour() {
    bool ok = false;
    const qlonglong n = CuloareVenit.trimmed().toLongLong(&ok);
    return ok ? storedColour(n) : std::nullopt;
}

QString flagText(bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); }
QString fontFlagText(bool set) { return set ? QStringLiteral("255") : QStringLiteral("0"); }

}  // namespace

frmOptiuni::frmOptiuni(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptiuni"));
    setWindowTitle(QStringLiteral("Optiuni"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    opt[0] = ui::makeButton(this, QStringLiteral("opt(0)"), QStringLiteral("Date generale"));
    opt[1] = ui::makeButton(this, QStringLiteral("opt(1)"), QStringLiteral("Date generale 2"));
    for (int i = 0; i < 2; ++i) {
        opt[i]->setCheckable(true);
        opt[i]->setAutoExclusive(true);
        connect(opt[i], &QPushButton::clicked, this, [this, i] { opt_Click(i); });
    }
    opt[0]->setChecked(true);

    for (int i = 0; i < 2; ++i) {
        pic[i] = new QWidget(this);
        pic[i]->setObjectName(QStringLiteral("pic(%1)").arg(i));
        // Both pages keep their place, so the window has one size whichever page shows.
        QSizePolicy sp = pic[i]->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        pic[i]->setSizePolicy(sp);
    }
    buildPage0();
    buildPage1();
    pic[1]->setAutoFillBackground(true);
    QPalette white = pic[1]->palette();
    white.setColor(QPalette::Window, Qt::white);
    pic[1]->setPalette(white);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdOK->setToolTip(QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));
    cmdCancel->setToolTip(QStringLiteral("ESC sau ALT-R: Inchide fereastra"));

    auto* pageButtons = new QHBoxLayout;
    pageButtons->addWidget(opt[0]);
    pageButtons->addWidget(opt[1]);
    pageButtons->addStretch();
    auto* pages = new QGridLayout;
    pages->addWidget(pic[0], 0, 0);
    pages->addWidget(pic[1], 0, 0);
    auto* bar = ui::okCancelRow(cmdOK, cmdCancel, nullptr, ui::ButtonsAt::Right);
    auto* top = new QVBoxLayout(this);
    top->addLayout(pageButtons);
    top->addLayout(pages, 1);
    top->addLayout(bar);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCuloareVenituri, &QPushButton::clicked, this, &frmOptiuni::cmdCuloareVenituri_Click);
    connect(cmdCuloareCerere, &QPushButton::clicked, this, &frmOptiuni::cmdCuloareCerere_Click);
    connect(cmdFont[0], &QPushButton::clicked, this, [this] { cmdFont_Click(0); });
    connect(cmdOK, &QPushButton::clicked, this, &frmOptiuni::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptiuni::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    Form_Load();
    opt_Click(0);
}

void frmOptiuni::buildPage0() {
    QWidget* p = pic[0];
    chkPermiteCerere = checkBox(p, "chkPermiteCerere", QStringLiteral("Permite repetarea Nr Cerere in Adaugare Cerere"));
    chkReteaSetat = checkBox(p, "chkReteaSetat", QStringLiteral("Functioneaza in retea"));
    chkStPlTabelat = checkBox(p, "chkStPlTabelat", QStringLiteral("Stat de Plata - Tabelat"));
    chkStPlColNrC = checkBox(p, "chkStPlColNrC", QStringLiteral("Stat de Plata - Afisare coloana cu Nr Cerere"));
    txtHeightRowStPlata = textBox(p, "txtHeightRowStPlata");
    txtHeightRowStPlata->setMaximumWidth(50);
    txtStrSat = textBox(p, "txtStrSat");
    txtStrSat->setText(QStringLiteral("Str/Sat:"));
    chkAfis1Luna = checkBox(p, "chkAfis1Luna", QStringLiteral("Nu se afiseaza coloanele: Nr luni si Total"));
    cboAppWord = comboBox(p, "cboAppWord");
    cmdCuloareVenituri = ui::makeButton(p, QStringLiteral("cmdCuloareVenituri"), QStringLiteral("Culoare Fond Venituri"));
    cmdCuloareCerere = ui::makeButton(p, QStringLiteral("cmdCuloareCerere"), QStringLiteral("Culoare Text Cerere"));
    chk_update_off = checkBox(p, "chk_update_off", QStringLiteral("Opreste actualizare automata"));

    auto* height = new QHBoxLayout;
    height->addWidget(new QLabel(QStringLiteral("Stat de Plata - Inaltimea implicita a randului"), p));
    height->addWidget(txtHeightRowStPlata);
    height->addWidget(new QLabel(QStringLiteral("pixeli"), p));
    height->addStretch();
    auto* strSat = new QHBoxLayout;
    strSat->addWidget(new QLabel(QStringLiteral("Denumirea strazii sau a satului:"), p));
    strSat->addWidget(txtStrSat);
    auto* colours = new QHBoxLayout;
    colours->addWidget(cmdCuloareVenituri);
    colours->addWidget(cmdCuloareCerere);

    // Kept for the settings it carries, but never shown.
    auto* hidden = new QGroupBox(QStringLiteral("Situatiile centralizatoare (Anexa 3) si Statele de plata"), p);
    cboNrCerereAnexa3 = comboBox(hidden, "cboNrCerereAnexa3");
    cmdFont[0] = ui::makeButton(hidden, QStringLiteral("cmdFont(0)"), QStringLiteral("Schimba font..."));
    lblFont[0] = new QLabel(hidden);
    lblFont[0]->setObjectName(QStringLiteral("lblFont(0)"));
    lblFont1[0] = new QLabel(hidden);
    lblFont1[0]->setObjectName(QStringLiteral("lblFont1(0)"));
    auto* hiddenLayout = new QVBoxLayout(hidden);
    hiddenLayout->addWidget(new QLabel(QStringLiteral("Nr Crt. dinCentralizator (Anexa 3) si Stat de Plata sa coincida cu:"), hidden));
    hiddenLayout->addWidget(cboNrCerereAnexa3);
    hiddenLayout->addWidget(cmdFont[0]);
    hiddenLayout->addWidget(lblFont[0]);
    hiddenLayout->addWidget(lblFont1[0]);
    hidden->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(chkPermiteCerere);
    left->addWidget(chkReteaSetat);
    left->addWidget(chkStPlTabelat);
    left->addWidget(chkStPlColNrC);
    left->addLayout(height);
    left->addLayout(strSat);
    left->addWidget(chkAfis1Luna);
    left->addWidget(new QLabel(QStringLiteral("Aplicatia folosita pentru a deschide Dispozitiile,etc"), p));
    left->addWidget(cboAppWord);
    left->addLayout(colours);
    left->addWidget(chk_update_off);
    left->addWidget(hidden);
    left->addStretch();

    auto* health = new QGroupBox(QStringLiteral("Rapoarte Sanatate"), p);
    cboSanatCateg = comboBox(health, "cboSanatCateg");
    cboSanatReprLegal = comboBox(health, "cboSanatReprLegal");
    chkSanatZecimale = checkBox(health, "chkSanatZecimale", QStringLiteral("Afisare cu zecimale"));
    chkSanatShowSuspend = checkBox(health, "chkSanatShowSuspend", QStringLiteral("Afiseaza Suspendatii  in Anexa 2a"));
    chkSanatShowAsigurati = checkBox(health, "chkSanatShowAsigurati", QStringLiteral("Afiseaza Asiguratii in Anexa 2a"));
    chkSanat18Ani = checkBox(health, "chkSanat18Ani", QStringLiteral("Afiseaza Persoanele sub 18 ani in Anexa 2a"));
    chkSanatParinti = checkBox(health, "chkSanatParinti", QStringLiteral("Afiseaza Parintii in Anexa 2a"));
    chkSanatAnexa3Sume = checkBox(health, "chkSanatAnexa3Sume", QStringLiteral("Afiseaza Suma in Anexa 3a in primele 2 coloane"));
    chkTotiLucratorii = checkBox(health, "chkTotiLucratorii", QStringLiteral("In Borderou Ore Munca (Anexa 8)  sa apara Toti Lucratorii"));
    chkShowRepusiAnexa14 = checkBox(health, "chkShowRepusiAnexa14", QStringLiteral("In Anexa 14 sa apara Repusii pe o coloana separata"));
    cboDataCerere = comboBox(health, "cboDataCerere");
    chkNrCerere = checkBox(health, "chkNrCerere", QStringLiteral("Tipareste Nr si Data Cerere"));
    chkCerere13Pag = checkBox(health, "chkCerere13Pag", QStringLiteral(" In Cerere se tiparesc minim 13 pagini"));
    chkAncheta14Pag = checkBox(health, "chkAncheta14Pag", QStringLiteral(" In Ancheta se tiparesc minim 14 pagini"));

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Categoria in Anexa 2a:"), health), 0, 0);
    lists->addWidget(cboSanatCateg, 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("Reprezentant legal:"), health), 1, 0);
    lists->addWidget(cboSanatReprLegal, 1, 1);
    auto* right = new QVBoxLayout(health);
    right->addLayout(lists);
    for (QWidget* w : {static_cast<QWidget*>(chkSanatZecimale), static_cast<QWidget*>(chkSanatShowSuspend),
                       static_cast<QWidget*>(chkSanatShowAsigurati), static_cast<QWidget*>(chkSanat18Ani),
                       static_cast<QWidget*>(chkSanatParinti), static_cast<QWidget*>(chkSanatAnexa3Sume),
                       static_cast<QWidget*>(chkTotiLucratorii), static_cast<QWidget*>(chkShowRepusiAnexa14)})
        right->addWidget(w);
    right->addWidget(new QLabel(QStringLiteral("Data Cerere din Cererea tiparita:"), health));
    right->addWidget(cboDataCerere);
    right->addWidget(chkNrCerere);
    right->addWidget(chkCerere13Pag);
    right->addWidget(chkAncheta14Pag);
    right->addStretch();

    auto* page = new QHBoxLayout(p);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(left);
    page->addWidget(health);
}

void frmOptiuni::buildPage1() {
    QWidget* p = pic[1];
    chkAfisCereri = checkBox(p, "chkAfisCereri", QStringLiteral("Se afiseaza Cererile la pornirea programului"));

    auto* files = new QGroupBox(QStringLiteral("Denumire fisiere exportate in Excel"), p);
    txtAnexa3 = textBox(files, "txtAnexa3");
    txtAnexa4 = textBox(files, "txtAnexa4");
    txtStatPlata = textBox(files, "txtStatPlata");
    auto* filesLayout = new QGridLayout(files);
    filesLayout->addWidget(new QLabel(QStringLiteral("Denumire Anexa 3 (Situatie centralizatoare):"), files), 0, 0);
    filesLayout->addWidget(txtAnexa3, 0, 1);
    filesLayout->addWidget(new QLabel(QStringLiteral("Denumire Anexa 4 (Raport statistic):"), files), 1, 0);
    filesLayout->addWidget(txtAnexa4, 1, 1);
    filesLayout->addWidget(new QLabel(QStringLiteral("Denumire Stat de plata:"), files), 2, 0);
    filesLayout->addWidget(txtStatPlata, 2, 1);

    auto* other = new QGroupBox(QStringLiteral("Alte setari"), p);
    chkSerieStatPlata = checkBox(other, "chkSerieStatPlata", QStringLiteral("Se afiseaza in Statul de Plata coloana cu Serie si Nr Act"));
    cboNrCerere = comboBox(other, "cboNrCerere");
    chkAnexa2ExportWord = checkBox(other, "chkAnexa2ExportWord", QStringLiteral("Dispozitia nu se exporta in Word"));
    auto* nrCerere = new QHBoxLayout;
    nrCerere->addWidget(new QLabel(QStringLiteral("Nr cerere se aloca"), other));
    nrCerere->addWidget(cboNrCerere, 1);
    auto* otherLayout = new QVBoxLayout(other);
    otherLayout->addWidget(chkSerieStatPlata);
    otherLayout->addLayout(nrCerere);
    otherLayout->addWidget(chkAnexa2ExportWord);

    auto* page = new QVBoxLayout(p);
    page->addWidget(chkAfisCereri);
    page->addWidget(files);
    page->addWidget(other);
    page->addStretch();
}

void frmOptiuni::Form_Load() {
    fill(cboAppWord, {QStringLiteral("Microsoft WORD"), QStringLiteral("Open/Libre Office WRITER"), QStringLiteral("WordPad"),
                      QStringLiteral("Kingsoft Writer"), QStringLiteral("Kingsoft Writer 2013")});
    fill(cboSanatCateg, {QStringLiteral("TAS"), QStringLiteral("ACC"), QStringLiteral("S")});
    fill(cboSanatReprLegal, {QStringLiteral("Primar"), QStringLiteral("As Social")});
    fill(cboDataCerere, {QStringLiteral("Nimic"), QStringLiteral("Data Cerere"), QStringLiteral("Data Calculator")});
    fill(cboNrCerereAnexa3, {QStringLiteral("Nr crt"), QStringLiteral("NrCerere"), QStringLiteral("NrDispozitie")});
    fill(cboNrCerere, {QStringLiteral("Nu"), QStringLiteral("Urmatorul din perioada activa"),
                       QStringLiteral("Urmatorul din cele nealocate")});

    font_.name = FontName[0];
    font_.size = FontSize[0];
    font_.bold = FontB[0] != 0;
    font_.italic = FontI[0] != 0;
    font_.underline = FontU[0] != 0;
    showFontCopy(FontB[0] == 255, FontI[0] == 255, FontU[0] == 255);

    // Each key's control shows its setting: a check box ticked when not 0, a text box its
    // text, a list the entry of its number (index plus 1) or of its text.
    for (const settings::Key& k : settings::keys()) {
        QWidget* c = control(k);
        if (auto* box = qobject_cast<QCheckBox*>(c)) {
            box->setChecked(k.number() != 0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            // The box takes no more than the setting keeps, so nothing typed is cut unseen.
            if (k.type == settings::Type::Text) edit->setMaxLength(k.length);
            edit->setText(k.memory());
        } else if (auto* list = qobject_cast<QComboBox*>(c)) {
            if (k.type == settings::Type::Byte) selectByNumber(list, int(k.number()));
            else list->setCurrentIndex(ui::rowNamed(list, k.memory()));
        }
    }
    if (StrSat.isEmpty()) txtStrSat->setText(QStringLiteral("Str/Sat:"));
    if (NrCerereAnexa3.isEmpty()) cboNrCerereAnexa3->setCurrentIndex(0);  // "Nr crt"

    cmdCuloareVenituri->setIcon(QIcon());
    cmdCuloareCerere->setIcon(QIcon());
    if (auto c = venitColour()) showColour(cmdCuloareVenituri, *c);
    if (auto c = storedColour(CuloareCerere)) showColour(cmdCuloareCerere, *c);
}

void frmOptiuni::showFontCopy(bool bold, bool italic, bool underline) {
    QString text = font_.name + QStringLiteral(", ") + QString::number(font_.size);
    if (bold) text += QStringLiteral(", B");
    if (italic) text += QStringLiteral(", I");
    if (underline) text += QStringLiteral(", U");
    lblFont1[0]->setText(text);

    QFont sample(font_.name);
    if (font_.size > 0) sample.setPointSize(font_.size);
    sample.setBold(font_.bold);
    sample.setItalic(font_.italic);
    sample.setUnderline(font_.underline);
    lblFont[0]->setFont(sample);
    lblFont[0]->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + QChar('\n') + QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
}

void frmOptiuni::opt_Click(int Index) {
    for (QWidget* page : pic) page->hide();
    pic[Index]->show();
    opt[Index]->setChecked(true);
}

void frmOptiuni::cmdCuloareVenituri_Click() {
    const auto chosen = (*pickColour)(this, venitColour().value_or(QColor(Qt::white)));
    if (!chosen) return;
    showColour(cmdCuloareVenituri, *chosen);
    CuloareVenit = QString::number(numberFromColour(*chosen));
}

void frmOptiuni::cmdCuloareCerere_Click() {
    const auto chosen = (*pickColour)(this, storedColour(CuloareCerere).value_or(QColor(Qt::black)));
    if (!chosen) return;
    showColour(cmdCuloareCerere, *chosen);
    CuloareCerere = numberFromColour(*chosen);
}

void frmOptiuni::cmdFont_Click(int Index) {
    if (Index != 0) return;
    QFont current(font_.name);
    if (font_.size > 0) current.setPointSize(font_.size);
    current.setBold(font_.bold);
    current.setItalic(font_.italic);
    current.setUnderline(font_.underline);
    const auto chosen = (*pickFont)(this, current);
    if (!chosen) return;
    font_.name = chosen->family();
    font_.size = qRound(chosen->pointSizeF());
    font_.bold = chosen->bold();
    font_.italic = chosen->italic();
    font_.underline = chosen->underline();
    showFontCopy(font_.bold, font_.italic, font_.underline);
}

QWidget* frmOptiuni::control(const settings::Key& k) const {
    return k.control ? findChild<QWidget*>(QLatin1String(k.control)) : nullptr;
}

QString frmOptiuni::newValue(const settings::Key& k) const {
    QWidget* c = control(k);
    if (auto* box = qobject_cast<QCheckBox*>(c)) return flagText(box->isChecked());
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        // A height that does not fit the byte counts as none, so the next start brings the default back.
        if (k.type == settings::Type::Byte) return QString::number(ValInRange(edit->text(), 0, 255));
        return edit == txtStrSat ? edit->text().trimmed() : edit->text();
    }
    if (auto* list = qobject_cast<QComboBox*>(c)) {
        if (k.type == settings::Type::Byte) return QString::number(list->currentIndex() + 1);
        if (list == cboNrCerereAnexa3 && list->currentIndex() <= 0) return QString();  // "Nr crt": its own number
        return list->currentText();
    }
    // The colour buttons change the variables at once; OK only writes them.
    if (c == cmdCuloareVenituri) return CuloareVenit;
    if (c == cmdCuloareCerere)
        return CuloareCerere >= 0 ? QChar(' ') + QString::number(CuloareCerere) : QString::number(CuloareCerere);
    // The font keys come from the window's copy of font slot 0.
    const QByteArray name(k.name);
    if (name == "FontSize0") return QString::number(font_.size);
    if (name == "FontName0") return font_.name;
    if (name == "FontB0") return fontFlagText(font_.bold);
    if (name == "FontI0") return fontFlagText(font_.italic);
    if (name == "FontU0") return fontFlagText(font_.underline);
    throw std::logic_error("the options window has no control for " + k.id().toStdString());
}

void frmOptiuni::cmdOK_Click() {
    // Checked before anything is written, so a refused OK leaves the file and memory as they were.
    if (font_.size > 72) {
        ui::MsgBox(QStringLiteral("Marimea caracterelor nu poate fi mai mare de 72"));
        return;
    }
    if (font_.size < 2) {
        ui::MsgBox(QStringLiteral("Marimea caracterelor nu poate fi mai mica de 2"));
        return;
    }

    // Every value is taken from the window first, then the keys are written in the window's
    // order; each variable follows its key once the key is stored.
    std::vector<std::pair<const settings::Key*, QString>> writes;
    for (const settings::Key& k : settings::keys())
        if (k.optionsOrder > 0) writes.emplace_back(&k, newValue(k));
    std::sort(writes.begin(), writes.end(),
              [](const auto& a, const auto& b) { return a.first->optionsOrder < b.first->optionsOrder; });
    for (const auto& [k, value] : writes)
        if (!(*writeKey)(*k, value)) return;  // the clerk was told what was not stored; the window stays open

    accept();
}

void frmOptiuni::cmdCancel_Click() { reject(); }
