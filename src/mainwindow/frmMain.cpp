// The main window's controls and layout.
#include "mainwindow/frmMain.h"

#include "platform/AppEnv.h"
#include "ui/DatePicker.h"
#include "ui/Widgets.h"
#include "ui/Ui.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives controls kept in arrays names such as "txtCauta(0)", so each element has its own object
// name; the index is written exactly as passed.
QString arrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Every bar button is made through ui::makeButton and then set bold; hiddenButton builds on this
// too.
QPushButton* barButton(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    QPushButton* b = ui::makeButton(parent, QLatin1String(name), caption, tip);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLabel* fieldLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    return l;
}

}  // namespace

// Builds each part in turn, then lays them out top to bottom: search frame, button bar, request
// list, a spacing band, the tab row and the history panel. The build calls must run first, because
// the layout below reads fraCaut, picSus, lvwCereri, opt, picJos and picMain, and these exist only
// once built.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ui::programTitle());
    // This size is the one the window returns to when it leaves the maximized state set next.
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    buildSearchFrame();
    buildButtonBar();
    buildLists();
    buildStatusBar();
    buildMenus();
    connectDocumentCommands();

    // The request list alone grows with the window; a free band stays between it and the tabs.
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(ui::tw(120), 0, ui::tw(120), 0);
    frameRow->addWidget(fraCaut);
    column->addLayout(frameRow);
    column->addWidget(picSus);
    auto* listRow = new QHBoxLayout;
    // 100 / 15 is 6 in integer division, so the right margin is 6 pixels, not 6.67.
    listRow->setContentsMargins(0, 0, 100 / 15, 0);  // 100 twips, cut down to whole pixels
    listRow->addWidget(lvwCereri);
    column->addLayout(listRow, 1);
    // The band and the tab row together span 1000 twips. Example: 1000 / 15 gives 66; with a
    // 23-pixel tab button the band is 66 - 23 = 43 pixels. This needs opt[0], which buildLists
    // makes.
    column->addSpacing(1000 / 15 - opt[0]->sizeHint().height());  // 1000 twips, cut down
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    // All four tabs go into the row, but only the first is visible, and hidden widgets take no
    // room in a Qt layout.
    for (auto* o : opt) tabs->addWidget(o);
    tabs->addWidget(cmdPrintDispIncalz);
    tabs->addWidget(cmdDispozOre);
    tabs->addWidget(cmdPrintI);
    tabs->addWidget(picJos[0]);
    tabs->addStretch(1);
    column->addLayout(tabs);
    column->addWidget(picMain[0]);

    // Single-shot: each start fires TimerMSG_UPD_Timer once, 1567 ms later, and the timer does not
    // fire again until it is started again.
    TimerMSG_UPD = new QTimer(this);
    TimerMSG_UPD->setObjectName(QStringLiteral("TimerMSG_UPD"));
    TimerMSG_UPD->setInterval(1567);
    TimerMSG_UPD->setSingleShot(true);
    connect(TimerMSG_UPD, &QTimer::timeout, this, &frmMain::TimerMSG_UPD_Timer);
}

frmMain::~frmMain() = default;

QPushButton* frmMain::hiddenButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = barButton(parent, name, caption, QString());
    b->setVisible(false);
    return b;
}

void frmMain::setColumnTwips(QTreeWidget* list, int column, int twips) {
    // The widths were drawn for the older list control, whose captions needed less margin; a
    // caption cut short ("Nr membr") says nothing, so its column grows to show it. The twips
    // are cut down to whole pixels, not rounded: the lists were drawn that way.
    const int width = twips == 0 ? 0 : std::max(twips / 15, list->header()->sectionSizeHint(column));
    // Example: 800 twips give 53 pixels, which is raised to the header's size hint when the
    // caption needs more. A twips value of 0 stays 0, even if the caption has a size hint.
    list->setColumnWidth(column, width);
}

void frmMain::buildSearchFrame() {
    fraCaut = new QGroupBox(QStringLiteral("Cautare"), this);
    fraCaut->setObjectName(QStringLiteral("fraCaut"));
    QFont bold = fraCaut->font();
    bold.setBold(true);
    fraCaut->setFont(bold);
    // The height is fixed and only a minimum width is set, so as the window grows the frame can
    // only widen.
    fraCaut->setFixedHeight(ui::tw(2865));
    fraCaut->setMinimumWidth(ui::tw(10635));
    QFont normal = bold;
    normal.setBold(false);

    // Five text fields: 0 CNP, 1 Nume, 2 Prenume, 3 Nr cerere and 4 a hidden Nr field. Enter in
    // any of them runs the same slot as the Cauta button.
    for (int i = 0; i < 5; ++i) {
        txtCauta[i] = new QLineEdit(fraCaut);
        txtCauta[i]->setObjectName(arrayName("txtCauta", i));
        txtCauta[i]->setFont(normal);
        connect(txtCauta[i], &QLineEdit::returnPressed, this, &frmMain::cmdCauta_Click);
    }
    // A CNP has 13 digits, so the field accepts no more than 13 characters.
    txtCauta[0]->setMaxLength(13);
    txtCauta[4]->setVisible(false);

    lstStare = new QListWidget(fraCaut);
    lstStare->setObjectName(QStringLiteral("lstStare"));
    lstStare->setFont(normal);
    // These filters send the search controls' keys through eventFilter. There, Enter runs the
    // search, and Delete or Backspace empties cboAn.
    lstStare->installEventFilter(this);

    cboAn = new QComboBox(fraCaut);
    cboAn->setObjectName(QStringLiteral("cboAn"));
    cboAn->setFont(normal);
    cboAn->installEventFilter(this);

    cboStrada = new QComboBox(fraCaut);
    cboStrada->setObjectName(QStringLiteral("cboStrada"));
    cboStrada->setVisible(false);
    cboStrada->installEventFilter(this);
    cboLuna = new QComboBox(fraCaut);
    cboLuna->setObjectName(QStringLiteral("cboLuna"));
    cboLuna->setVisible(false);
    cboLuna->installEventFilter(this);

    cmdCauta = barButton(fraCaut, "cmdCauta", QStringLiteral("&Cauta"),
                         QStringLiteral("ALT-C: Cautare date conform filtrelor setate"));
    connect(cmdCauta, &QPushButton::clicked, this, &frmMain::cmdCauta_Click);
    cmdCautareCNP = barButton(fraCaut, "cmdCautareCNP", QStringLiteral("Cautare dupa CNP"), QString());
    connect(cmdCautareCNP, &QPushButton::clicked, this, &frmMain::cmdCautareCNP_Click);
    cmdExit = barButton(fraCaut, "cmdExit", QStringLiteral("&Iesire"), QStringLiteral("ALT-I: Iesire din program"));
    cmdExit->setVisible(false);
    // The hidden Exit button is wired to the same slot as the menu's exit.
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::mnuExit2_Click);

    lblRezul = new QLabel(fraCaut);
    lblRezul->setObjectName(QStringLiteral("lblRezul"));
    lblRezul->setFrameShape(QFrame::Box);
    lblRezul->setAlignment(Qt::AlignCenter);
    // The label is tall enough for two lines of text plus 6 pixels for its box.
    lblRezul->setMinimumHeight(2 * lblRezul->fontMetrics().height() + 6);

    auto* g = new QGridLayout(fraCaut);
    // Puts a caption in grid column 0 and its field in column 1, linked as buddies. It returns the
    // label, so callers can hide a caption along with its hidden field.
    auto addField = [&](int row, const QString& caption, QWidget* field) {
        auto* l = fieldLabel(fraCaut, caption);
        l->setFont(normal);
        l->setBuddy(field);
        g->addWidget(l, row, 0);
        g->addWidget(field, row, 1);
        return l;
    };
    addField(0, QStringLiteral("CNP"), txtCauta[0]);
    addField(1, QStringLiteral("Nume"), txtCauta[1]);
    addField(2, QStringLiteral("Prenume"), txtCauta[2]);
    addField(3, QStringLiteral("Nr cerere"), txtCauta[3]);
    addField(4, QStringLiteral("An Scolar"), cboAn);
    // Rows 5 to 7 stay in the grid but are hidden, labels included, so only rows 0 to 4 show.
    addField(5, QStringLiteral("Str /sat"), cboStrada)->setVisible(false);
    addField(6, QStringLiteral("Nr"), txtCauta[4])->setVisible(false);
    addField(7, QStringLiteral("Luna"), cboLuna)->setVisible(false);
    // The state list spans the five visible rows in column 2; the buttons and the result label
    // fill column 3.
    g->addWidget(lstStare, 0, 2, 5, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(cmdCauta);
    right->addWidget(cmdCautareCNP);
    right->addWidget(lblRezul);
    right->addWidget(cmdExit);
    right->addStretch(1);
    g->addLayout(right, 0, 3, 5, 1);
    // Stretch factors of 2:2:1 share any extra width between the fields, the state list and the
    // buttons.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 2);
    g->setColumnStretch(3, 1);
}

void frmMain::buildButtonBar() {
    picSus = new QFrame(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    picSus->setFixedHeight(ui::tw(765));
    auto* row = new QHBoxLayout(picSus);
    row->setContentsMargins(ui::tw(60), ui::tw(60), ui::tw(60), ui::tw(60));

    cmdAdd = barButton(picSus, "cmdAdd", QStringLiteral("Dosar &nou"), QStringLiteral("Alt-N: Familie noua"));
    cmdAddCerere = barButton(picSus, "cmdAddCerere", QStringLiteral("Cerere nou&a"), QStringLiteral("Alt-A: Cerere noua"));
    cmdEdit = barButton(picSus, "cmdEdit", QStringLiteral("&Corectare cerere"),
                        QStringLiteral("Alt-C sau ENTER: corectare cerere"));
    cmdDelete = barButton(picSus, "cmdDelete", QStringLiteral("&Stergere cerere"),
                          QStringLiteral("Alt-S sau DEL: stergere cerere"));
    cmdAnexa1 = barButton(picSus, "cmdAnexa1", QStringLiteral("&Tiparire cerere"),
                          QStringLiteral("Alt-T: tiparire cerere si declaratie de venit"));
    cmdPrintAncheta = barButton(picSus, "cmdPrintAncheta", QStringLiteral("&Tiparire Ancheta"),
                                QStringLiteral("Alt-T: Tiparire Ancheta"));
    cmdPrintDisp = barButton(picSus, "cmdPrintDisp", QStringLiteral("Tiparire Dispozitie"),
                             QStringLiteral("Alt-A: cerere noua"));
    // Cerere noua, Corectare and Stergere start disabled, while the other four bar buttons start
    // enabled.
    cmdAddCerere->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);
    for (auto* b : {cmdAdd, cmdAddCerere, cmdEdit, cmdDelete, cmdAnexa1, cmdPrintAncheta, cmdPrintDisp})
        row->addWidget(b);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMain::cmdAdd_Click);
    connect(cmdAddCerere, &QPushButton::clicked, this, &frmMain::cmdAddCerere_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMain::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMain::cmdDelete_Click);
    connect(cmdAnexa1, &QPushButton::clicked, this, &frmMain::cmdAnexa1_Click);
    connect(cmdPrintAncheta, &QPushButton::clicked, this, &frmMain::cmdPrintAncheta_Click);
    connect(cmdPrintDisp, &QPushButton::clicked, this, &frmMain::cmdPrintDisp_Click);

    // The hidden buttons, the date pickers and the label below are children of picSus but are
    // never added to its row layout.
    cmdFisa = hiddenButton(picSus, "cmdFisa", QStringLiteral("&Fisa de calcul"));
    cmdFisa->setToolTip(QStringLiteral("Alt-F: Tiparire Fisa de calcul"));
    cmdComunicare = hiddenButton(picSus, "cmdComunicare", QStringLiteral("Comunicare"));
    cmdDeclaratie = hiddenButton(picSus, "cmdDeclaratie", QStringLiteral("&Declaratie"));
    cmdAnchetaU = hiddenButton(picSus, "cmdAnchetaU", QStringLiteral("Tiparire AnchetaU"));
    cmdAnchetaU->setToolTip(QStringLiteral("Alt-T: Tiparire Ancheta"));
    cmdCerereSprijin = hiddenButton(picSus, "cmdCerereSprijin", QStringLiteral("&Cerere sprijin"));
    lvButtons_H1 = hiddenButton(picSus, "lvButtons_H1", QStringLiteral("&Declaratie"));
    cmdAJOFM = hiddenButton(picSus, "cmdAJOFM", QStringLiteral("A"));
    cmdAJOFM->setToolTip(QStringLiteral("Adeverinta AJOFM"));
    cmdAdeverinta = hiddenButton(picSus, "cmdAdeverinta", QStringLiteral("C"));
    cmdAdeverinta->setToolTip(QStringLiteral("Cerere AJOFM"));
    cmdAdevAJOFMKorvesh = hiddenButton(picSus, "cmdAdevAJOFMKorvesh", QStringLiteral("A"));
    cmdAdevAJOFMKorvesh->setToolTip(QStringLiteral("Adeverinta AJOFM Korvesh"));
    auto datePicker = [&](const char* name) {
        auto* d = new ui::DatePicker(picSus);
        d->setObjectName(QLatin1String(name));
        d->setVisible(false);
        return d;
    };
    dtpDataFisa = datePicker("dtpDataFisa");
    dtpDataDeclaratie = datePicker("dtpDataDeclaratie");
    auto* fisaLabel = new QLabel(QStringLiteral("Data emiterii fisei"), picSus);
    fisaLabel->setVisible(false);
    // The stretch keeps the visible buttons packed to the left of the bar.
    row->addStretch(1);
}

void frmMain::buildLists() {
    lvwCereri = new QTreeWidget(this);
    lvwCereri->setObjectName(QStringLiteral("lvwCereri"));
    lvwCereri->setRootIsDecorated(false);
    lvwCereri->setUniformRowHeights(true);
    lvwCereri->setAllColumnsShowFocus(true);
    lvwCereri->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwCereri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwCereri->installEventFilter(this);
    lvwCereri->header()->setSectionsClickable(true);
    connect(lvwCereri->header(), &QHeaderView::sectionClicked, this,
            [this](int logical) { lvwCereri_ColumnClick(logical + 1); });
    connect(lvwCereri, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvwCereri_ItemClick(item); });
    // A double click anywhere on the list corrects the selected request, on a row or below them.
    lvwCereri->viewport()->installEventFilter(this);

    const char* tabCaptions[] = {"Istoric", "Dispozitii", "Plati", "Adeverinte"};
    for (int i = 0; i < 4; ++i) {
        // All four tabs are made with the placeholder name "opt" and renamed opt(0) to opt(3) on
        // the next line; only Istoric is visible.
        opt[i] = barButton(this, "opt", QString::fromLatin1(tabCaptions[i]), QString());
        opt[i]->setObjectName(arrayName("opt", i));
        opt[i]->setCheckable(true);
        opt[i]->setVisible(i == 0);
    }
    opt[0]->setChecked(true);
    // The tab has no action: it only titles the history list.
    connect(opt[0], &QPushButton::toggled, opt[0], [b = opt[0]] { b->setChecked(true); });
    cmdPrintDispIncalz = hiddenButton(this, "cmdPrintDispIncalz", QStringLiteral("Tiparire Dispozitie Incalzire"));
    cmdDispozOre = hiddenButton(this, "cmdDispozOre", QStringLiteral("Tiparire dispozitie Ore"));
    cmdPrintI = hiddenButton(this, "cmdPrintI", QStringLiteral("Tiparire &cerere"));
    picJos[0] = new QFrame(this);
    picJos[0]->setObjectName(arrayName("picJos", 0));
    picJos[0]->setVisible(false);

    picMain[0] = new QFrame(this);
    picMain[0]->setObjectName(arrayName("picMain", 0));
    // The panel's fixed 2265 twips hold the 1845-twip list and the 375-twip button strip; the
    // stretch below takes the 45 twips left over.
    picMain[0]->setFixedHeight(ui::tw(2265));
    auto* panel = new QVBoxLayout(picMain[0]);
    panel->setContentsMargins(0, 0, 100 / 15, 0);  // 100 twips, cut down to whole pixels
    panel->setSpacing(0);

    lvw[0] = new QTreeWidget(picMain[0]);
    lvw[0]->setObjectName(arrayName("lvw", 0));
    lvw[0]->setRootIsDecorated(false);
    lvw[0]->setUniformRowHeights(true);
    lvw[0]->setAllColumnsShowFocus(true);
    lvw[0]->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw[0]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw[0]->setFixedHeight(ui::tw(1845));
    panel->addWidget(lvw[0]);

    picButt[0] = new QFrame(picMain[0]);
    picButt[0]->setObjectName(arrayName("picButt", 0));
    picButt[0]->setFixedHeight(ui::tw(375));
    auto* strip = new QHBoxLayout(picButt[0]);
    strip->setContentsMargins(0, 0, 0, 0);
    cmdEditCerere = hiddenButton(picButt[0], "cmdEditCerere", QStringLiteral("Vizualizare cerere"));
    cmdDelCerere = hiddenButton(picButt[0], "cmdDelCerere", QStringLiteral("Stergere cerere"));
    cmdPrintCerere = hiddenButton(picButt[0], "cmdPrintCerere", QStringLiteral("Tiparire Cerere"));
    for (auto* b : {cmdEditCerere, cmdDelCerere, cmdPrintCerere}) strip->addWidget(b);
    strip->addStretch(1);
    panel->addWidget(picButt[0]);
    panel->addStretch(1);
}

void frmMain::buildStatusBar() {
    sbrMain = new QStatusBar(this);
    sbrMain->setObjectName(QStringLiteral("sbrMain"));
    sbrMain->setSizeGripEnabled(false);
    setStatusBar(sbrMain);
    // Five panels, named with 1-based numbers from sbrMain.Panels(1) to sbrMain.Panels(5). Only
    // the last one has stretch, and it is hidden below.
    for (int i = 0; i < 5; ++i) {
        Panels[i] = new QLabel(sbrMain);
        Panels[i]->setObjectName(QStringLiteral("sbrMain.Panels(%1)").arg(i + 1));
        Panels[i]->setFrameShape(QFrame::StyledPanel);
        Panels[i]->installEventFilter(this);
        sbrMain->addPermanentWidget(Panels[i], i == 4 ? 1 : 0);
    }
    // Panel 2 is a clock the status bar keeps by itself.
    auto* clock = new QTimer(this);
    // Shows hours and minutes from appenv::now in panel 2 (index 1). It runs once straight away so
    // the clock is not blank for the first second, then every 1000 ms.
    auto tick = [this] { Panels[1]->setText(appenv::now().time().toString(QStringLiteral("HH:mm"))); };
    connect(clock, &QTimer::timeout, this, tick);
    tick();
    clock->start(1000);
    Panels[4]->setVisible(false);
}

// Routes double clicks, keys and focus on the watched controls to the form's handlers. Any event
// not handled here goes on to QMainWindow's filter.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lvwCereri->viewport()) {
            lvwCereri_DblClick();
            // Returns false so the viewport still receives the double click after the handler has
            // run.
            return false;
        }
        for (int i = 0; i < 5; ++i) {
            if (watched == Panels[i]) {
                sbrMain_PanelDblClick(i + 1);
                // The panel is passed to its handler by 1-based number, and the double click goes
                // no further.
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == lvwCereri) {
            int code = 0;
            // Enter, Delete and A are passed to the handler as key codes 13, 46 and 65. The filter
            // then consumes them, so the list never receives them.
            if (enter) code = 13;
            else if (key->key() == Qt::Key_Delete) code = 46;
            else if (key->key() == Qt::Key_A) code = 65;
            if (code) {
                lvwCereri_KeyDown(code);
                return true;
            }
            // Moving with the keys selects a request as a click does.
            QTreeWidgetItem* before = lvwCereri->currentItem();
            // Any other key goes straight to the list, so it moves its current item before the
            // comparison. Returning true afterwards keeps the key from being handled a second
            // time.
            static_cast<QObject*>(lvwCereri)->event(event);
            QTreeWidgetItem* now = lvwCereri->currentItem();
            // Only a real change of row counts as a click; a key that stays on the same row, or
            // leaves no current item, calls nothing.
            if (now && now != before) lvwCereri_ItemClick(now);
            return true;
        } else if (watched == cboAn && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)) {
            // An emptied school year searches every year.
            cboAn->setCurrentIndex(-1);
            return true;
        } else if (enter && (watched == lstStare || watched == cboAn || watched == cboLuna || watched == cboStrada)) {
            cmdCauta_Click();
            return true;
        }
    }
    // LoadStrazi runs every time the street combo gains focus; the focus event itself still passes
    // on.
    if (event->type() == QEvent::FocusIn && watched == cboStrada) LoadStrazi();
    return QMainWindow::eventFilter(watched, event);
}
