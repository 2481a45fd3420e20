#include "reports/frmRapoarte.h"

#include "core/Globals.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "reports/Exportatori.h"
#include "reports/TichetActiv.h"
#include "office/Office.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

using namespace reports;

namespace {

template <class W>
W* place(W* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QLatin1String(name));
    w->setGeometry(ui::tw(left), ui::tw(top), ui::tw(width), ui::tw(height));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h, bool right) {
    auto* lab = place(new QLabel(text, parent), name, l, t, w, h);
    lab->setFont(ui::formFont(8.25, true));
    if (right) lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return lab;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip, int l, int t, int w,
                    int h) {
    auto* b = ui::makeButton(parent, QLatin1String(name), text, tip);
    b->setGeometry(ui::tw(l), ui::tw(t), ui::tw(w), ui::tw(h));
    b->setFont(ui::formFont(8.25, true));
    return b;
}

QComboBox* editableBox(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* box = place(new QComboBox(parent), name, l, t, w, h);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

}  // namespace

frmRapoarte::frmRapoarte(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRapoarte"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    picSus = new QFrame(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    picSus->setFixedHeight(ui::tw(2235));
    picJos = new QFrame(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(ui::tw(405));
    Grid = new QTableWidget(30, 5, this);
    Grid->setObjectName(QStringLiteral("Grid"));

    QWidget* s = picSus;
    cmdPrint = button(s, "cmdPrint", QStringLiteral("&Tiparire"), QStringLiteral("ALT-T: Tiparire"), 60, 75, 1050, 405);
    cmdPreview = button(s, "cmdPreview", QStringLiteral("&Vizualizare"), QString(), 1140, 75, 1485, 405);
    Label8 = label(s, "Label8", QStringLiteral("Tip Raport:"), 2700, 210, 1005, 225, true);
    cboTipRaport = editableBox(s, "cboTipRaport", 3705, 120, 4200, 345);
    cmdOK = button(s, "cmdOK", QStringLiteral("&OK"), QStringLiteral("ALT-O"), 7950, 90, 810, 405);
    cmdClose = button(s, "cmdClose", QStringLiteral("&Iesire <Alt-I>"), QStringLiteral("ALT-I: Inchide fereastra"), 8790,
                      90, 1695, 405);
    // The caption wraps onto two lines, as the button's height is made for.
    cmdPrintPage = button(s, "cmdPrintPage", QStringLiteral("Tiparire\n&pagina"), QStringLiteral("ALT-P: Tiparire pagina"),
                          60, 540, 1020, 555);
    cmdExport = button(s, "cmdExport", QStringLiteral("Export &Excel"), QString(), 1140, 540, 1485, 405);
    Label9 = label(s, "Label9", QStringLiteral("Format pagina"), 2700, 600, 1245, 225, true);
    cboFormatPagina = editableBox(s, "cboFormatPagina", 4005, 540, 900, 345);
    chkPortret = place(new QCheckBox(QStringLiteral("Portret"), s), "chkPortret", 5040, 600, 915, 225);
    chkPortret->setFont(ui::formFont(8.25, true));
    lblAnexa3 = label(s, "lblAnexa3", QStringLiteral("Ordonare 1 dupa:"), 6120, 570, 1545, 315, false);
    cboOrd[0] = place(new QComboBox(s), "cboOrd(0)", 7620, 540, 2025, 315);
    Label1 = label(s, "Label1", QStringLiteral("Ordonare 2 dupa:"), 6120, 930, 1545, 315, false);
    cboOrd[1] = place(new QComboBox(s), "cboOrd(1)", 7620, 870, 2025, 315);
    chkNrDosar = place(new QCheckBox(QStringLiteral("Nr dosar"), s), "chkNrDosar", 3330, 1020, 1335, 225);
    chkNrDosar->setFont(ui::formFont(8.25, true));
    BorderRosu = place(new QFrame(s), "BorderRosu", 60, 1170, 3225, 990);
    BorderRosu->setStyleSheet(QStringLiteral("QFrame#BorderRosu { border: 1px solid rgb(192, 0, 0); background: transparent; }"));
    BorderRosu->setAttribute(Qt::WA_TransparentForMouseEvents);
    BorderRosu->hide();
    lstGradinite = place(new QListWidget(s), "lstGradinite", 90, 1200, 3165, 930);
    lstGradinite->hide();
    lstGradinite->viewport()->installEventFilter(this);
    lblLuna = label(s, "lblLuna", QStringLiteral("Luna:"), 4110, 1410, 615, 195, true);
    cboLuna = editableBox(s, "cboLuna", 4785, 1320, 1470, 345);
    lbl = label(s, "lbl", QStringLiteral("An:"), 4350, 1800, 375, 225, true);
    cboAn = editableBox(s, "cboAn", 4785, 1710, 1470, 345);
    Label10 = label(s, "Label10", QStringLiteral("Varsta"), 8250, 1380, 615, 225, false);
    txtVarsta = place(new QLineEdit(QStringLiteral("2"), s), "txtVarsta", 8850, 1320, 465, 285);
    Label11 = label(s, "Label11", QStringLiteral("ani"), 9330, 1350, 495, 195, false);
    cboPrinters = place(new QComboBox(s), "cboPrinters", 6540, 1740, 3105, 315);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);

    // The grid lies 50 twips from the sides and 30 twips from the panels.
    auto* gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(ui::tw(50), ui::tw(30), ui::tw(50), ui::tw(30));
    gridBox->addWidget(Grid);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(picSus);
    top->addLayout(gridBox, 1);
    top->addWidget(picJos);
    setMinimumWidth(ui::tw(10600));

    connect(cmdOK, &QPushButton::clicked, this, &frmRapoarte::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRapoarte::cmdClose_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmRapoarte::cmdPreview_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRapoarte::cmdPrint_Click);
    connect(cmdPrintPage, &QPushButton::clicked, this, &frmRapoarte::cmdPrintPage_Click);
    connect(cboTipRaport, &QComboBox::currentIndexChanged, this, &frmRapoarte::cboTipRaport_Change);
    connect(cboTipRaport, &QComboBox::editTextChanged, this, &frmRapoarte::cboTipRaport_Change);
    connect(lstGradinite, &QListWidget::itemChanged, this, &frmRapoarte::lstGradinite_Click);
    connect(Timer1, &QTimer::timeout, this, &frmRapoarte::Timer1_Timer);

    Form_Load();
}

void frmRapoarte::Form_Load() {
    FillRapoarteLists();
    FillLunaAnCombos();
    LoadRapoartePrinters();
    ValoareTichetActiv = ValoareTichetActiva(*BazaDate);
}

void frmRapoarte::FillRapoarteLists() {
    cboTipRaport->addItems({QStringLiteral("Anexa 2 - Centralizator Prezenta"),
                            QStringLiteral("Anexa 4 - Situatia tichetelor distribuite"), QStringLiteral("Raport A.J.P.I.S"),
                            QStringLiteral("Anexa 5 - Situatie Centralizatoare")});
    cboTipRaport->setCurrentIndex(-1);
    cboTipRaport->setEditText(QString());
    cboFormatPagina->addItems({QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")});
    cboFormatPagina->setCurrentIndex(1);
    const QStringList ord = {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"),
                             QStringLiteral("NrDisp"), QStringLiteral("Nume, Prenume"), QStringLiteral("Strada")};
    cboOrd[0]->addItems(ord);
    cboOrd[1]->addItems(ord);
    cboOrd[1]->addItem(QStringLiteral("Nr"));
    cboOrd[0]->setCurrentIndex(-1);
    cboOrd[1]->setCurrentIndex(-1);
    db::Recordset rs = BazaDate->query(QStringLiteral("SELECT * FROM Scoli"));
    const QSignalBlocker quiet(lstGradinite);
    for (; !rs.eof(); rs.MoveNext()) {
        auto* row = new QListWidgetItem(rs.text(QStringLiteral("Denumire")), lstGradinite);
        row->setData(Qt::UserRole, rs.integer(QStringLiteral("ScoalaID")));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Checked);
    }
}

void frmRapoarte::FillLunaAnCombos() {
    cboLuna->clear();
    for (int i = 1; i <= 12; ++i) cboLuna->addItem(NumeLuni.value(i - 1), i);
    const int luna = cboLuna->findData(int(LunaSetata));
    cboLuna->setCurrentIndex(luna);
    if (luna < 0) cboLuna->setEditText(QString());
    cboAn->clear();
    for (int y = 2008; y <= 2029; ++y) cboAn->addItem(QString::number(y), y);
    const int an = cboAn->findData(int(AnSetat));
    cboAn->setCurrentIndex(an);
    if (an < 0) cboAn->setEditText(QString());
}

void frmRapoarte::LoadRapoartePrinters() {
    cboPrinters->clear();
    cboPrinters->addItems(QPrinterInfo::availablePrinterNames());
    cboPrinters->setCurrentIndex(ui::rowNamed(cboPrinters, QPrinterInfo::defaultPrinterName()));
}

ParametriRaport frmRapoarte::Parametri() const {
    ParametriRaport p;
    const int luna = ui::shownRow(cboLuna);
    p.Luna = luna < 0 ? 0 : cboLuna->itemData(luna).toInt();
    p.AnText = cboAn->currentText().trimmed();
    bool ok = false;
    const int an = p.AnText.toInt(&ok);
    p.An = ok ? an : 0;
    p.AnScolarID = AnScolarIDActiv;
    p.ValoareTichet = ValoareTichetActiv;
    p.FormatPagina = ui::shownRow(cboFormatPagina);
    p.Portret = chkPortret->isChecked();
    return p;
}

void frmRapoarte::cboTipRaport_Change() {
    if (lstGradinite->count() > 0 && ui::shownRow(cboTipRaport) == 0) {
        lstGradinite->show();
        return;
    }
    lstGradinite->hide();
    StopBlink();
}

void frmRapoarte::lstGradinite_Click() { StopBlink(); }

void frmRapoarte::StopBlink() {
    Timer1->stop();
    BorderRosu->hide();
}

void frmRapoarte::Timer1_Timer() { BorderRosu->setVisible(BorderRosu->isHidden()); }

bool frmRapoarte::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstGradinite->viewport() && event->type() == QEvent::MouseButtonPress) lstGradinite_Click();
    return QDialog::eventFilter(watched, event);
}

bool frmRapoarte::CheckLunaAn() {
    if (ui::shownRow(cboLuna) < 0) {
        ui::MsgBox(QStringLiteral("Selectati luna."), ui::OKOnly, ui::Exclamation, QStringLiteral("Atentie"));
        cboLuna->setFocus();
        return false;
    }
    // A year the list lacks is kept as typed, checked before any export.
    const QString an = cboAn->currentText().trimmed();
    if (an.isEmpty() || an == QLatin1String("0")) {
        ui::MsgBox(QStringLiteral("Selectati anul."), ui::OKOnly, ui::Exclamation, QStringLiteral("Atentie"));
        cboAn->setFocus();
        return false;
    }
    return true;
}

bool frmRapoarte::CheckInainteDeExport(int index) {
    const ParametriRaport p = Parametri();
    if (p.An < 1900 || p.An > 9999) {
        ui::MsgBox(QStringLiteral("Anul \"") + cboAn->currentText() + QStringLiteral("\" nu este un an. Alegeti anul din lista."),
                   ui::OKOnly, ui::Exclamation, QStringLiteral("Atentie"));
        cboAn->setFocus();
        return false;
    }
    if (index != 0) return true;
    // The request data keeps a child's kindergarten in one byte.
    for (int i = 0; i < lstGradinite->count(); ++i) {
        const QListWidgetItem* row = lstGradinite->item(i);
        const qint64 key = row->data(Qt::UserRole).toLongLong();
        if (row->checkState() == Qt::Checked && (key < 1 || key > 255)) {
            ui::MsgBox(QStringLiteral("Gradinita \"") + row->text() + QStringLiteral("\" are codul ") + QString::number(key) +
                           QStringLiteral(", in afara domeniului 1-255 pe care il pot avea copiii din cereri. "
                                          "Debifati-o ca sa exportati celelalte gradinite."),
                       ui::OKOnly, ui::Exclamation, QStringLiteral("Atentie"));
            lstGradinite->setCurrentRow(i);
            return false;
        }
    }
    return true;
}

void frmRapoarte::cmdOK_Click() {
    ui::guarded([this] {
        if (cboTipRaport->currentText().isEmpty()) {
            ui::MsgBox(QStringLiteral("Selectati tipul de raport"), ui::OKOnly, ui::Information, QStringLiteral("Info"));
            cboTipRaport->setFocus();
            return;
        }
        if (!CheckLunaAn()) return;
        const int index = ui::shownRow(cboTipRaport);
        if (!CheckInainteDeExport(index)) return;
        if (AppWord == 2) {
            DispatchRaportOds();
            return;
        }
        RunReport(index, Familie::Excel);
    });
}

bool frmRapoarte::IsOpenOfficeInstalled() { return office::canStart(); }

void frmRapoarte::DispatchRaportOds() {
    bool instalat = false;
    {
        ui::WaitCursor busy;  // the check may start LibreOffice
        instalat = IsOpenOfficeInstalled();
    }
    if (!instalat) {
        ui::MsgBox(QStringLiteral("Nu aveti instalat Open/Libre Office! "), ui::OKOnly, ui::Information);
        return;
    }
    RunReport(ui::shownRow(cboTipRaport), Familie::Ods);
}

Rezultat frmRapoarte::Exporta1(TipRaport tip, Familie familie, const ParametriRaport& p, uint8_t gradinitaID,
                                const QString& gradinita) {
    ui::WaitCursor busy;
    return Exporta(*BazaDate, tip, familie, p, gradinitaID, gradinita);
}

void frmRapoarte::RunReport(int index, Familie familie) {
    switch (index) {
    case 0: Anexa2Loop(familie); break;
    case 1: Exporta1(TipRaport::Anexa4, familie, Parametri()); break;
    case 2: Exporta1(TipRaport::AJPIS, familie, Parametri()); break;
    case 3: Exporta1(TipRaport::Anexa5, familie, Parametri()); break;
    default: break;
    }
}

void frmRapoarte::Anexa2Loop(Familie familie) {
    const ParametriRaport p = Parametri();
    QList<const QListWidgetItem*> bifate;
    for (int i = 0; i < lstGradinite->count(); ++i)
        if (lstGradinite->item(i)->checkState() == Qt::Checked) bifate << lstGradinite->item(i);
    if (bifate.isEmpty()) {
        if (lstGradinite->count() == 0) {
            ui::MsgBox(QStringLiteral("Nu exista gradinite"), ui::OKOnly, ui::Information, QStringLiteral("Info"));
        } else {
            Timer1->start();
            ui::MsgBox(familie == Familie::Excel ? QStringLiteral("Trebuie sa selectati cel putin o gradinita.")
                                                 : QStringLiteral("Trebuie sa selectati cel putin o gradinita"),
                       ui::OKOnly, ui::Exclamation);
        }
        return;
    }

    // Each kindergarten takes a while: several show how many are done, and the clerk may stop
    // the run after the current one. The dialog, modal to this window, also keeps its buttons
    // from being pressed meanwhile.
    const int n = int(bifate.size());
    std::unique_ptr<QProgressDialog> progres;
    if (n > 1) {
        progres = std::make_unique<QProgressDialog>(this);
        progres->setObjectName(QStringLiteral("progresAnexa2"));
        progres->setWindowTitle(QStringLiteral("Export Anexa 2"));
        progres->setWindowModality(Qt::WindowModal);
        progres->setCancelButtonText(QStringLiteral("Anulare"));
        progres->setAutoReset(false);
        progres->setAutoClose(false);
        progres->setMinimumDuration(0);
        auto* bar = new QProgressBar;
        bar->setFormat(QStringLiteral("%v din %m gradinite"));
        progres->setBar(bar);
        progres->setRange(0, n);
        progres->setMinimumWidth(ui::tw(6000));
    }
    QStringList esuate, oprite;
    bool nedeschise = false;
    for (int i = 0; i < n; ++i) {
        const QListWidgetItem* row = bifate[i];
        if (progres) {
            progres->setValue(i);
            // A press of Anulare during the export before waits in the queue until now. The
            // export's wait for Calc takes no input, and under X the press it set aside is only
            // read when the event loop is woken, so wake it before asking.
            if (auto* loop = QAbstractEventDispatcher::instance()) loop->wakeUp();
            QCoreApplication::processEvents();
            if (progres->wasCanceled()) {
                for (int j = i; j < n; ++j) oprite << bifate[j]->text();
                break;
            }
            progres->setLabelText(QStringLiteral("Se exporta Anexa 2 pentru ") + row->text());
            progres->show();
            QCoreApplication::processEvents();  // painted before the export holds the window
        }
        const auto key = uint8_t(row->data(Qt::UserRole).toLongLong());
        const Rezultat r = Exporta1(TipRaport::Anexa2, familie, p, key, row->text());
        if (r == Rezultat::SablonRefuzat) {
            // Every kindergarten's copy is made of that template: said once, the run ends here.
            if (progres) progres->hide();
            if (i == 0) return;
            for (int j = i; j < n; ++j) oprite << bifate[j]->text();
            break;
        }
        if (r == Rezultat::Esuat) esuate << row->text();
        nedeschise = nedeschise || r == Rezultat::Nedeschis;
    }
    if (progres) {
        progres->setValue(n - int(oprite.size()));
        progres->hide();
    }
    // Only a run that went through every ticked kindergarten is said to be done.
    if (!oprite.isEmpty()) {
        QString text = QStringLiteral("Exportul Anexei 2 a fost oprit. Nu au fost exportate: ") +
                       oprite.join(QStringLiteral(", "));
        if (!esuate.isEmpty())
            text += QStringLiteral("\nExportul nu a reusit pentru: ") + esuate.join(QStringLiteral(", "));
        ui::MsgBox(text, ui::OKOnly, esuate.isEmpty() ? ui::Information : ui::Exclamation);
    } else if (esuate.isEmpty()) {
        // A copy Calc could not open has had its own message; "terminat" would say all were shown.
        if (!nedeschise) ui::MsgBox(QStringLiteral("Export Anexa 2 terminat!"), ui::OKOnly, ui::Information);
    } else {
        ui::MsgBox(QStringLiteral("Exportul Anexei 2 nu a reusit pentru: ") + esuate.join(QStringLiteral(", ")),
                   ui::OKOnly, ui::Exclamation);
    }
}

void frmRapoarte::cmdClose_Click() { reject(); }

// ---- The grid's page setup, preview and printing ----

void frmRapoarte::SetupGridPage() {
    static const QPageSize::PageSizeId sizes[] = {QPageSize::A3, QPageSize::A4, QPageSize::A5};
    const int format = ui::shownRow(cboFormatPagina);
    if (format >= 0) pageSetup_.setPageSize(QPageSize(sizes[format]));
    pageSetup_.setOrientation(chkPortret->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape);
    pageSetup_.setUnits(QPageLayout::Inch);
    pageSetup_.setMargins(QMarginsF(0.5, 1.4, 0.5, 1.0));  // left, top, right, bottom
}

void frmRapoarte::PrintGrid(QPrinter& printer) {
    printer.setPageLayout(pageSetup_);
    QPainter painter(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(1.0, double(page.width()) / Grid->width()) * printer.resolution() / 96.0;
    painter.scale(scale, scale);
    Grid->render(&painter);
}

void frmRapoarte::cmdPreview_Click() {
    SetupGridPage();
    QPrintPreviewDialog preview(this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintGrid(*printer); });
    ui::ShowModal(&preview);
}

void frmRapoarte::cmdPrint_Click() {
    if (ui::MsgBox(QStringLiteral("Doriti sa tipariti toate paginile?"), ui::YesNo) != ui::Yes) return;
    SetupGridPage();
    QPrinter printer;
    PrintGrid(printer);
}

void frmRapoarte::cmdPrintPage_Click() {
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("InputBox"));
    ask.setWindowTitle(QStringLiteral("?"));
    ask.setLabelText(QStringLiteral("Introduceti nr paginii pe care doriti sa o tipariti"));
    if (ui::ShowModal(&ask) != QDialog::Accepted) return;
    const long n = std::lround(ask.textValue().trimmed().toDouble());
    if (n == 0) return;
    SetupGridPage();
    // The empty grid fills one page.
    if (n != 1) return;
    QPrinter printer;
    PrintGrid(printer);
}
