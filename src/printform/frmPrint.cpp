#include "printform/frmPrint.h"

#include "platform/Currency.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "printform/PageDrivers.h"
#include "printform/PreviewBox.h"
#include "printform/PrintJob.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace printform {

namespace {

// The page box's size in twips: 210 by 297 mm.
constexpr double kPageWidth = 11907;
constexpr double kPageHeight = 16840;
constexpr double kScrollBarTwips = 255;
constexpr double kPicJosHeight = 885;
constexpr double kTwipsPerMm = 56.7;

// A scroll-bar step of 0 cannot be set: the rest of the resize is skipped.
int step(double value) {
    const int s = int(roundHalfEven(value));
    if (s < 1) throw std::range_error("invalid scroll step");
    return s;
}

}  // namespace

frmPrint::frmPrint(uint8_t tip, QWidget* parent) : QDialog(parent), Tip(tip) {
    setObjectName(QStringLiteral("frmPrint"));
    build();
    Form_Load();
}

frmPrint::~frmPrint() = default;

void frmPrint::build() {
    setWindowState(Qt::WindowMaximized);
    resize(ui::tw(12600), ui::tw(9600));

    picTata = new QFrame(this);
    picTata->setObjectName(QStringLiteral("picTata"));
    picTata->setAutoFillBackground(true);
    QPalette workspace = picTata->palette();
    workspace.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
    picTata->setPalette(workspace);

    picPrint = new PreviewBox(picTata);
    placePicPrint();

    HBar = new QScrollBar(Qt::Horizontal, this);
    HBar->setObjectName(QStringLiteral("HBar"));
    HBar->resize(ui::tw(3000), ui::tw(kScrollBarTwips));
    VBar = new QScrollBar(Qt::Vertical, this);
    VBar->setObjectName(QStringLiteral("VBar"));
    VBar->resize(ui::tw(kScrollBarTwips), ui::tw(3000));

    picJos = new QFrame(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(ui::tw(kPicJosHeight));

    pageGroup_ = new QButtonGroup(this);
    pageGroup_->setExclusive(true);

    const QString printAllTip = QStringLiteral("ALT-T: Listeaza toate datele");
    cmdPrintTot = ui::makeButton(picJos, QStringLiteral("cmdPrintTot"), QStringLiteral("Print &tot"), printAllTip);
    cmdPrintImpar = ui::makeButton(picJos, QStringLiteral("cmdPrintImpar"), QStringLiteral("Print &impare"), printAllTip);
    cmdPrintPar = ui::makeButton(picJos, QStringLiteral("cmdPrintPar"), QStringLiteral("Print &pare"), printAllTip);
    cmdPrint = ui::makeButton(picJos, QStringLiteral("cmdPrint"), QStringLiteral("&Print o pag"), QStringLiteral("ALT-P: Listare"));
    chkColor = new QCheckBox(QStringLiteral("Color"), picJos);
    chkColor->setObjectName(QStringLiteral("chkColor"));
    Label1 = new QLabel(QStringLiteral("Nr copii"), picJos);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNrPag = new QLineEdit(QStringLiteral("1"), picJos);
    txtNrPag->setObjectName(QStringLiteral("txtNrPag"));
    cboPrinters = new QComboBox(picJos);
    cboPrinters->setObjectName(QStringLiteral("cboPrinters"));
    cmdCancel = ui::makeButton(picJos, QStringLiteral("cmdCancel"), QStringLiteral("&Iesire <Alt-I>"),
                               QStringLiteral("ALT-I: Inchide fereastra"));

    // Left and width in twips; the row stands at 360 twips below the page buttons.
    const struct {
        QWidget* w;
        int left, width;
    } row[] = {{cmdPrintTot, 0, 1095},    {cmdPrintImpar, 1170, 1455}, {cmdPrintPar, 2700, 1545},
               {cmdPrint, 4320, 1515},    {chkColor, 5910, 855},       {Label1, 6840, 810},
               {txtNrPag, 7710, 375},     {cboPrinters, 8130, 3105},   {cmdCancel, 11400, 1335}};
    for (const auto& r : row) r.w->setGeometry(ui::tw(r.left), ui::tw(360), ui::tw(r.width), ui::tw(375));

    connect(cmdPrintTot, &QPushButton::clicked, this, &frmPrint::cmdPrintTot_Click);
    connect(cmdPrintImpar, &QPushButton::clicked, this, &frmPrint::cmdPrintImpar_Click);
    connect(cmdPrintPar, &QPushButton::clicked, this, &frmPrint::cmdPrintPar_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    connect(HBar, &QScrollBar::valueChanged, this, &frmPrint::HBar_Change);
    connect(VBar, &QScrollBar::valueChanged, this, &frmPrint::VBar_Change);
    connect(picPrint, &PreviewBox::mouseDown, this, &frmPrint::picPrint_MouseDown);
    connect(picPrint, &PreviewBox::mouseMove, this, &frmPrint::picPrint_MouseMove);
    connect(pageGroup_, &QButtonGroup::idClicked, this, &frmPrint::optPag_Click);
}

void frmPrint::Form_Load() {
    const int n = PageCount(Tip);
    int left = 75;
    for (int i = 0; i < n; ++i) {
        auto* b = new QPushButton(QStringLiteral("Pag. %1").arg(i + 1), picJos);
        b->setObjectName(QStringLiteral("optPag(%1)").arg(i));
        b->setToolTip(QStringLiteral("Vizualizare pagina"));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setGeometry(ui::tw(left), ui::tw(30), ui::tw(825), ui::tw(315));
        left += 825 + 50;
        pageGroup_->addButton(b, i);
        optPag << b;
    }
    setWindowTitle(QStringLiteral("Anexa 1"));
    optPag[0]->setChecked(true);
    ShowPage(0);
    LoadPrinterList();
}

void frmPrint::LoadPrinterList() {
    const Printers printers = InstalledPrinters();
    cboPrinters->clear();
    cboPrinters->addItems(printers.names);
    cboPrinters->setCurrentIndex(printers.current.isEmpty() ? -1 : int(printers.names.indexOf(printers.current)));
}

int frmPrint::PageShown() const { return pageGroup_->checkedId(); }

bool frmPrint::ShowPage(int index) {
    const QImage before = picPrint->image();
    const bool drawn = ui::guarded([&] {
        int i = index;
        DrawPrintPage(surface_, i, Tip);
    });
    if (drawn) {
        picPrint->setImage(surface_.image());
        shown_ = index;
    } else {
        surface_.setImage(before);
        if (shown_ >= 0 && shown_ < optPag.size()) optPag[shown_]->setChecked(true);
    }
    return drawn;
}

void frmPrint::optPag_Click(int index) { ShowPage(index); }

void frmPrint::PrintPages(PrintCommand command, bool waitPointer) {
    if (cboPrinters->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Selectati o imprimanta din lista!"));
        cboPrinters->setFocus();
        return;
    }
    // The pointer comes back however the job ends.
    struct Pointer {
        QWidget* w;
        bool on;
        Pointer(QWidget* w, bool on) : w(w), on(on) {
            if (on) w->setCursor(Qt::WaitCursor);
        }
        ~Pointer() {
            if (on) w->unsetCursor();
        }
    } pointer(this, waitPointer);
    const QList<int> pages = PagesOf(command, int(optPag.size()), PageShown());
    const QString printer = cboPrinters->currentText();
    ui::guarded([&] { PrintJobOn(printer, pages, Tip); });
}

void frmPrint::cmdPrintTot_Click() { PrintPages(PrintCommand::All, true); }
void frmPrint::cmdPrintImpar_Click() { PrintPages(PrintCommand::Odd, true); }
void frmPrint::cmdPrintPar_Click() { PrintPages(PrintCommand::Even, true); }
void frmPrint::cmdPrint_Click() { PrintPages(PrintCommand::OnePage, false); }
void frmPrint::cmdCancel_Click() { reject(); }

void frmPrint::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmPrint::Form_Resize() {
    if (isMinimized()) return;
    try {
        const double w = width() * 15.0, h = height() * 15.0;
        picJos->setGeometry(0, height() - picJos->height(), width(), picJos->height());
        const double tataW = w - kScrollBarTwips - 100;
        const double tataH = h - kScrollBarTwips - kPicJosHeight - 100;
        if (tataW < 0 || tataH < 0) throw std::range_error("invalid size");
        picTata->setGeometry(ui::tw(50), ui::tw(50), ui::tw(tataW), ui::tw(tataH));
        HBar->setGeometry(picTata->x(), picTata->y() + picTata->height(), picTata->width(), ui::tw(kScrollBarTwips));
        VBar->setGeometry(picTata->x() + picTata->width(), picTata->y(), ui::tw(kScrollBarTwips), picTata->height());
        SetScrollRanges();
    } catch (const std::exception&) {
        // A window too small to lay out keeps the rest as it was.
    }
}

void frmPrint::SetScrollRanges() {
    const int vmax = int(roundHalfEven(kPageHeight - picTata->height() * 15.0 + 600));
    // A page smaller than its viewport needs no bar, and stays where the bar left it at 0.
    VBar->setRange(0, std::max(vmax, 0));
    if (vmax > 0) {
        VBar->setVisible(true);
        VBar->setPageStep(step(vmax / 500.0));
        VBar->setSingleStep(step(vmax / 50.0));
    } else {
        VBar->setVisible(false);
    }
    const int hmax = int(roundHalfEven(kPageWidth - picTata->width() * 15.0 + 600));
    HBar->setRange(0, std::max(hmax, 0));
    if (hmax > 0) {
        HBar->setVisible(true);
        HBar->setPageStep(step(hmax / 500.0));
        HBar->setSingleStep(step(hmax / 5.0));
    } else {
        HBar->setVisible(false);
    }
}

void frmPrint::HBar_Change() {
    left_ = 200 - HBar->value();
    placePicPrint();
}

void frmPrint::VBar_Change() {
    top_ = 200 - VBar->value();
    placePicPrint();
}

void frmPrint::placePicPrint() { picPrint->move(ui::tw(left_), ui::tw(top_)); }

void frmPrint::picPrint_MouseDown(Qt::MouseButton button, double x, double y) {
    if (button != Qt::LeftButton) return;
    dragX_ = int(roundHalfEven(x));
    dragY_ = int(roundHalfEven(y));
}

void frmPrint::picPrint_MouseMove(Qt::MouseButtons buttons, double x, double y) {
    if (!(buttons & Qt::LeftButton)) return;
    left_ += (x - dragX_) * kTwipsPerMm;
    top_ += (y - dragY_) * kTwipsPerMm;
    placePicPrint();
}

}  // namespace printform
