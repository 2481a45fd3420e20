/*
 * Edits the current request's ticks and goods quantities, held in Definitii, in a dialog with a
 * checkable list, a goods grid whose only editable column is the quantity, and a total field; it
 * can also print or preview the grid. The constructor builds the widgets, calls Form_Load, and
 * only then sizes the dialog, because the sizes depend on how many rows were loaded. Form_Load
 * reads the list from BazaDate into lista_, and every later step indexes lista_.Bunuri by grid
 * row. Print and preview first call PrepareBunuriPrint to switch the grid to its paper layout,
 * then call paintPages, and hand RestoreBunuriGrid to a seam::Restore to bring back the screen
 * layout. cmdOK_Click is the only method that writes to Definitii.
 */
#include "request/frmBife.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "request/Seams.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "request/CerereEditata.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <limits>

namespace {

using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

// A single static slot holds the printer factory. By default it returns a high-resolution printer
// for the system default, or null when no default printer exists. cmdPrint_Click handles null with
// a message.
seam::Slot<PrinterFactory>& printerSlot() {
    static seam::Slot<PrinterFactory> slot{[]() -> std::unique_ptr<QPrinter> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }};
    return slot;
}

// Background of the cells the user cannot edit; the quantity column stays white.
const QColor kReadOnly(255, 255, 200);
// Background of the current row's quantity cell. It is the only mark of the cursor, because the
// grid has no selection.
const QColor kCurrent(255, 255, 0);
// Widths and heights in the grid's pixels; the printout draws them at 96 to the inch.
constexpr int kWidths[frmBife::NrColoane] = {22, 24, 374, 80, 80, 0};
// Height of a screen row; the dialog's grid is sized for kVisibleRows of these.
constexpr int kScreenRowHeight = 18;
constexpr int kVisibleRows = 18;
// Row height used while printing, with the 8-point font that PrepareBunuriPrint sets.
constexpr int kPrintRowHeight = 14;
// Width that the otherwise hidden total column gets while printing.
constexpr int kPrintTotalWidth = 200;
// Grid pixels are scaled by printer dpi / 96. For example, at 600 dpi the scale is 6.25, so a
// 14-pixel print row is 87.5 device pixels tall.
constexpr double kGridDpi = 96.0;

// Shown once per run of overflowing totals; totalRefused_ holds back repeats until the total reads
// again.
const QString kTotalPreaMare = QStringLiteral("Totalul bunurilor depaseste suma maxima admisa: verificati cantitatile.");

// The request editor's common grid look: lines, frame, background and header cells.
const QString kGridStyle = QStringLiteral(
    "QTableWidget { gridline-color: rgb(90, 158, 214); background-color: rgb(231, 235, 247);"
    " border: 1px solid rgb(90, 158, 214); }"
    "QHeaderView::section { background-color: rgb(231, 235, 247); border: none;"
    " border-right: 1px solid rgb(148, 190, 231); border-bottom: 1px solid rgb(148, 190, 231); padding: 1px; }"
    "QTableCornerButton::section { background-color: rgb(231, 235, 247); border: none; }");

// The characters a quantity may contain: digits, plus either "." or "," as the decimal point.
bool allowedInQuantity(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(',');
}

}  // namespace

// Replaces the printer factory, for example with one that returns null to exercise the no-printer
// path; the result comes straight from the slot's override.
seam::Restore request::testing::useBunuriPrinter(std::function<std::unique_ptr<QPrinter>()> factory) {
    return printerSlot().override(std::move(factory));
}

// The quantity cells' editor takes digits, the point, the comma and Backspace only; the
// dialog can close it with its text kept when OK is pressed while a cell is being typed in.
class CantitateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Remembers the last quantity editor created so that finish() can commit it. editor_ is
    // mutable because createEditor is const.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            ui::acceptAmount(e, e->maxLength());
            e->setAlignment(Qt::AlignCenter);
            editor_ = e;
        }
        return w;
    }

    // Commits and closes the editor only while it is still visible. A closed or deleted editor is
    // skipped, because QPointer nulls itself. The pointer is cleared in every case.
    void finish() {
        if (QLineEdit* e = editor_.data(); e && e->isVisible()) {
            emit commitData(e);
            emit closeEditor(e);
        }
        editor_.clear();
    }

private:
    mutable QPointer<QLineEdit> editor_;
};

// Form_Load runs from here, before the sizing code, so the list and grid already hold their rows
// when the heights and widths are computed.
frmBife::frmBife(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBife"));
    setWindowTitle(QStringLiteral("Bunuri care duc la excludere"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    lblBunuri = new QLabel(QStringLiteral("Bunuri ce duc la excludere:"), this);
    lblBunuri->setObjectName(QStringLiteral("lblBunuri"));
    lstBife = new QListWidget(this);
    lstBife->setObjectName(QStringLiteral("lstBife"));
    lstBife->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // The delegate is owned by Grid and serves only the quantity column, so only that column gets
    // the filtered editor.
    delegate_ = new CantitateDelegate(Grid);
    Grid->setItemDelegateForColumn(ColCantitate, delegate_);
    // The cursor is the only mark: a selection colour would hide the current quantity's yellow.
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    // With AnyKeyPressed, typing starts an edit. eventFilter drops characters that are not allowed
    // before they can open the editor.
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setWordWrap(false);
    QHeaderView* columns = Grid->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setMinimumSectionSize(0);
    columns->setHighlightSections(false);
    // "Cantitate (ha, buc)" is wider than its column: the header takes two lines.
    columns->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    QHeaderView* rows = Grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setHighlightSections(false);
    rows->setDefaultAlignment(Qt::AlignCenter);
    // The filter handles Enter and drops keystrokes that cannot belong to a quantity; see
    // eventFilter.
    Grid->installEventFilter(this);
    // Every cursor move normalises the row being left, moves the yellow mark and refreshes the
    // total.
    connect(Grid, &QTableWidget::currentCellChanged, this, &frmBife::Grid_CellChange);

    lblTotal = new QLabel(QStringLiteral("Total"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    txtVenituri = new QLineEdit(this);
    txtVenituri->setObjectName(QStringLiteral("txtVenituri"));
    txtVenituri->setAlignment(Qt::AlignRight);
    txtVenituri->setFixedWidth(160);
    lblTotal->setBuddy(txtVenituri);

    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdPrint = ui::makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Ti&parire <ALT-P>"));
    cmdPreview = ui::makeButton(this, QStringLiteral("cmdPreview"), QStringLiteral("&Vizualizare <ALT-V>"));
    cmdCancel = ui::makeCancelButton(this);

    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(lblTotal);
    total->addWidget(txtVenituri);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdPreview);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(lblBunuri);
    top->addWidget(lstBife);
    top->addWidget(Grid);
    top->addLayout(total);
    top->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmBife::cmdOK_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBife::cmdPrint_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmBife::cmdPreview_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBife::cmdCancel_Click);
    new ui::FocusConvention(this, cmdOK, cmdCancel);

    Form_Load();

    // Sized to show every check row and every column whole.
    const int listRows = std::max<int>(NrRanduriBife, lstBife->count());
    // When the list is empty, no row is there to measure, so the font height plus 2 stands in for
    // the row height.
    const int rowHeight = lstBife->count() > 0 ? lstBife->sizeHintForRow(0) : lstBife->fontMetrics().height() + 2;
    // The list is never shorter than NrRanduriBife rows, even when fewer ticks were read.
    lstBife->setFixedHeight(listRows * rowHeight + 2 * lstBife->frameWidth() + 2);
    // The width is the row-number header, the two frame edges, the always-on vertical scroll bar,
    // and the column widths, which add up to 580 pixels (the last column has width 0).
    int gridWidth = rows->sizeHint().width() + 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < NrColoane; ++c) gridWidth += kWidths[c];
    // The height is the two-line header plus 18 rows of 18 pixels (324), plus the frame.
    Grid->setFixedSize(gridWidth, columns->height() + kVisibleRows * kScreenRowHeight + 2 * Grid->frameWidth());
    const int listWidth = lstBife->sizeHintForColumn(0) + 2 * lstBife->frameWidth() + 4;
    lstBife->setMinimumWidth(std::max(listWidth, gridWidth));
    // The dialog's size is fixed at the layout's size hint, taken after the list and grid sizes
    // are fixed.
    setFixedSize(sizeHint());
}

void frmBife::Form_Load() {
    ListaBifeCitita lista;
    // The list is assigned only when CitesteListaBife returns. If it throws, lista stays
    // default-constructed, and the grid and list are built from that.
    const bool read = ui::guarded([&] { lista = CitesteListaBife(*BazaDate); });
    lista_ = std::move(lista);
    LoadListaBife();
    LoadBunuriGrid();
    if (!read) {
        // What could not be shown must not be stored: without the list only Renunt is left.
        cmdOK->setEnabled(false);
        return;
    }
    const CerereEditata& c = Definitii;
    // A short text leaves the remaining rows unticked.
    for (int k = 0; k < lstBife->count(); ++k)
        lstBife->item(k)->setCheckState(c.BifeCerere.mid(k, 1) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    // Quantities are taken by grid row. A zero amount leaves its cell empty rather than showing 0.
    for (int i = 0; i < Grid->rowCount(); ++i) {
        const Currency q = c.CantitatiBunuri[size_t(i)];
        if (q != Currency()) Grid->item(i, ColCantitate)->setText(q.toString());
    }
    ShowTotalBunuri();
}

// Each item reads "number. - name", is user-checkable, and starts unticked; Form_Load sets the
// ticks afterwards.
void frmBife::LoadListaBife() {
    lstBife->clear();
    for (const RandBife& b : lista_.Bife) {
        auto* item = new QListWidgetItem(QString::number(b.NrBifa) + QStringLiteral(". - ") + b.Denumire, lstBife);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// The signals stay blocked for the whole rebuild. This includes setCurrentCell below, so
// Grid_CellChange does not run and the first row is coloured by hand.
void frmBife::LoadBunuriGrid() {
    FormatBunuriGrid();
    const QSignalBlocker quiet(Grid);
    Grid->setColumnCount(NrColoane);
    Grid->setRowCount(0);
    // Width 0 hides a column, so the last column is hidden on screen.
    for (int c = 0; c < NrColoane; ++c) setColumnWidth(c, kWidths[c]);
    Grid->setHorizontalHeaderLabels({QString(), QString(), QString(), QStringLiteral("Valoare (EUR)"),
                                     QStringLiteral("Cantitate (ha, buc)"), QString()});
    Grid->setRowCount(int(lista_.Bunuri.size()));
    const Qt::ItemFlags readOnly = Qt::ItemIsEnabled;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const RandBife& b = lista_.Bunuri[r];
        // One text per column: type, code, name and value. The quantity and the last column start
        // empty.
        const QString texts[NrColoane] = {b.Tip, QString::number(b.Cod), b.Denumire, b.Valoare.toString(), QString(),
                                          QString()};
        const Qt::Alignment align[NrColoane] = {Qt::AlignCenter,
                                                Qt::AlignCenter,
                                                Qt::AlignLeft | Qt::AlignVCenter,
                                                Qt::AlignRight | Qt::AlignVCenter,
                                                Qt::AlignCenter,
                                                Qt::AlignCenter};
        for (int c = 0; c < NrColoane; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(align[c]);
            // Only the quantity column is editable; every other cell is enabled but read-only.
            item->setFlags(c == ColCantitate ? readOnly | Qt::ItemIsEditable : readOnly);
            // Columns before ColCantitate get the read-only colour; the quantity and later columns
            // stay white.
            item->setBackground(c < ColCantitate ? kReadOnly : QColor(Qt::white));
            Grid->setItem(r, c, item);
        }
    }
    // The total goes in row RandTotal, or the last row when the grid is shorter. For example, with
    // RandTotal 40 and 12 rows, row 11 is used. An empty grid gives -1 and is skipped.
    if (const int r = std::min(RandTotal, Grid->rowCount() - 1); r >= 0) {
        QFont bold = Grid->font();
        bold.setBold(true);
        Grid->item(r, ColTotal)->setFont(bold);
    }
    // Turns back on the updates that FormatBunuriGrid turned off.
    Grid->setUpdatesEnabled(true);
    if (Grid->rowCount() > 0) {
        Grid->setCurrentCell(0, ColCantitate);
        colourQuantity(0, true);
    }
}

// Clears contents, but not the row count, and sets the look and the screen font. Updates are left
// off until LoadBunuriGrid has filled the grid.
void frmBife::FormatBunuriGrid() {
    Grid->setUpdatesEnabled(false);
    Grid->clearContents();
    Grid->setStyleSheet(kGridStyle);
    QPalette p = Grid->palette();
    p.setColor(QPalette::Highlight, QColor(110, 160, 230));
    Grid->setPalette(p);
    // Font slot 0 of the settings; the application font stands in for what they lack.
    screenFont_ = font();
    if (!FontName[0].isEmpty()) screenFont_.setFamily(FontName[0]);
    if (FontSize[0] > 0) screenFont_.setPointSize(FontSize[0]);
    screenFont_.setBold(FontB[0] != 0);
    Grid->setFont(screenFont_);
    Grid->verticalHeader()->setDefaultSectionSize(kScreenRowHeight);
    // Two text lines plus 6 pixels make room for the wrapped quantity title.
    Grid->horizontalHeader()->setFixedHeight(2 * QFontMetrics(screenFont_).height() + 6);
}

// Hiding leaves the stored width alone; only a positive width is applied, and it also shows the
// column.
void frmBife::setColumnWidth(int col, int width) {
    Grid->setColumnHidden(col, width == 0);
    if (width > 0) Grid->setColumnWidth(col, width);
}

void frmBife::colourQuantity(int row, bool current) {
    if (QTableWidgetItem* it = Grid->item(row, ColCantitate)) it->setBackground(current ? kCurrent : QColor(Qt::white));
}

// Returns an empty string for a missing cell, which the readers treat like an empty quantity.
QString frmBife::quantityText(int row) const {
    const QTableWidgetItem* it = Grid->item(row, ColCantitate);
    return it ? it->text() : QString();
}

// Rows are numbered from 1 in the message. The limit shown is the largest raw Currency value,
// formatted. A bad row gives an empty name, through QList::value.
void frmBife::tooLarge(int row) {
    ui::MsgBox(QStringLiteral("Cantitatea %1 de pe randul %2 (%3) este prea mare: cel mult %4.")
                   .arg(quantityText(row).trimmed(), QString::number(row + 1), lista_.Bunuri.value(row).Denumire,
                        Currency::fromRaw(std::numeric_limits<int64_t>::max()).toString()),
               ui::OKOnly, ui::Exclamation);
}

// An empty cell is left as it is. A quantity that is too large keeps the typed text and gets a
// message; any other quantity is rewritten in Currency's own text form.
bool frmBife::normaliseQuantity(int row) {
    QTableWidgetItem* it = Grid->item(row, ColCantitate);
    if (!it || it->text().isEmpty()) return true;
    const Cantitate q = CitesteCantitate(it->text());
    if (q.PreaMare) {
        tooLarge(row);
        return false;
    }
    it->setText(q.Valoare.toString());
    return true;
}

void frmBife::Grid_CellChange(int row, int col, int prevRow, int /*prevCol*/) {
    // Calling setCurrentCell below fires this signal again. The flag makes that nested call return
    // at once, and QScopedValueRollback clears the flag on exit.
    if (inCellChange_) return;
    const QScopedValueRollback<bool> busy(inCellChange_, true);
    if (prevRow >= 0 && prevRow < Grid->rowCount()) {
        // The result is not used here: a quantity that is too large gets its message but stays in
        // the cell until OK rejects it.
        normaliseQuantity(prevRow);
        colourQuantity(prevRow, false);
    }
    if (row >= 0) {
        // Only the quantities take the cursor.
        if (col != ColCantitate) Grid->setCurrentCell(row, ColCantitate);
        colourQuantity(row, true);
    }
    ShowTotalBunuri();
}

// Each row's quantity is read next to its value from lista_.Bunuri, which has one entry per grid
// row, and both are passed to CalculeazaTotal.
void frmBife::ShowTotalBunuri() {
    QVector<Cantitate> quantities;
    QVector<Currency> values;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        quantities << CitesteCantitate(quantityText(r));
        values << lista_.Bunuri[r].Valoare;
    }
    const TotalBunuri t = CalculeazaTotal(quantities, values);
    if (t.stare == TotalBunuri::Ok) {
        txtVenituri->setText(t.Total.toString());
        totalRefused_ = false;
        return;
    }
    // A quantity past the range has had its own message when its cell was left.
    txtVenituri->clear();
    // A total past the range shows the message only on the first refresh; a single quantity that
    // is too large just clears the field.
    if (t.stare == TotalBunuri::TotalPreaMare && !totalRefused_) {
        totalRefused_ = true;
        ui::MsgBox(kTotalPreaMare, ui::OKOnly, ui::Exclamation);
    }
}

void frmBife::finishEditing() { delegate_->finish(); }

// The editor is committed first so that a quantity still being typed is read.
void frmBife::cmdOK_Click() {
    finishEditing();
    CerereEditata& c = Definitii;
    // The copy starts from the stored amounts, so rows that the grid does not show keep theirs.
    std::array<Currency, NrBunuri> quantities = c.CantitatiBunuri;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const Cantitate q = CitesteCantitate(quantityText(r));
        // The first quantity that is too large stops the method: nothing is stored, and the cursor
        // goes to that cell.
        if (q.PreaMare) {
            tooLarge(r);
            Grid->setCurrentCell(r, ColCantitate);
            Grid->setFocus();
            return;
        }
        quantities[size_t(r)] = q.Valoare;
    }
    QVector<bool> ticks;
    for (int k = 0; k < lstBife->count(); ++k) ticks << (lstBife->item(k)->checkState() == Qt::Checked);
    // BifeDinLista receives the ticks together with the old text.
    c.BifeCerere = BifeDinLista(ticks, c.BifeCerere);
    // Rows a short list does not show keep their quantities.
    c.CantitatiBunuri = quantities;
    accept();
}

// Nothing in Definitii has been touched, so rejecting discards the edits.
void frmBife::cmdCancel_Click() { reject(); }

// Shows the total column at 200 pixels and hides the value column. It whitens every cell up to the
// quantity, so the yellow mark disappears, turns on borders, and sets the 8-point print font and
// row height.
void frmBife::PrepareBunuriPrint() {
    setColumnWidth(ColTotal, kPrintTotalWidth);
    setColumnWidth(ColValoare, 0);
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = ColTip; c <= ColCantitate; ++c) Grid->item(r, c)->setBackground(Qt::white);
    tableBorders_ = true;
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    Grid->setFont(arial);
    Grid->verticalHeader()->setDefaultSectionSize(kPrintRowHeight);
    if (const int r = std::min(RandTotal, Grid->rowCount() - 1); r >= 0) {
        // The total field is read back. A total that does not read as an amount is printed as
        // typed; otherwise it is printed through FormatSuma.
        const Cantitate total = CitesteCantitate(txtVenituri->text());
        const QString shown = total.PreaMare ? txtVenituri->text().trimmed() : FormatSuma(total.Valoare);
        Grid->item(r, ColTotal)->setText(QStringLiteral("VENITUL NET (EURO)     ") + shown);
    }
}

void frmBife::RestoreBunuriGrid() {
    setColumnWidth(ColTotal, 0);
    setColumnWidth(ColValoare, kWidths[ColValoare]);
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = ColTip; c < ColCantitate; ++c) Grid->item(r, c)->setBackground(kReadOnly);
    if (Grid->currentRow() >= 0) colourQuantity(Grid->currentRow(), true);
    tableBorders_ = false;
    Grid->setFont(screenFont_);
    Grid->verticalHeader()->setDefaultSectionSize(kScreenRowHeight);
}

// Always A4 portrait; the margins are given in millimetres.
void frmBife::setupPage(QPrinter& printer) const {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Left 1.4 cm, top 0.5, right 0.5, bottom 1.0.
    printer.setPageMargins(QMarginsF(14, 5, 5, 10), QPageLayout::Millimeter);
}

// Draws the grid as it stands, taking hidden columns, bold, backgrounds and alignment from the
// items, so it depends on PrepareBunuriPrint having run first. If the painter cannot start, a
// message names the printer and nothing is drawn.
void frmBife::paintPages(QPrinter& printer) {
    QPainter p;
    if (!p.begin(&printer)) {
        ui::MsgBox(QStringLiteral("Lista de bunuri nu a fost tiparita: imprimanta %1 nu poate fi folosita.")
                       .arg(printer.printerName()),
                   ui::OKOnly, ui::Exclamation);
        return;
    }
    const double s = printer.resolution() / kGridDpi;
    const double pageHeight = printer.pageRect(QPrinter::DevicePixel).height();
    // Row height scaled from grid pixels; the header takes two rows so that the wrapped title
    // fits.
    const double rowHeight = Grid->verticalHeader()->defaultSectionSize() * s;
    const double headerHeight = 2 * rowHeight;
    // The row-number column is at least 24 grid pixels wide.
    const double numberWidth = std::max(Grid->verticalHeader()->sizeHint().width(), 24) * s;
    const QFont gridFont = Grid->font();
    // The pens scale with the resolution but never go below 1 and 2 device pixels.
    const QPen thin(Qt::black, std::max(1.0, s * 0.75));
    const QPen thick(Qt::black, std::max(2.0, s * 2));
    const double pad = 2 * s;
    const int totalRow = std::min(RandTotal, Grid->rowCount() - 1);

    auto drawHeader = [&](double y) {
        p.setFont(gridFont);
        double x = numberWidth;
        for (int c = 0; c < NrColoane; ++c) {
            if (Grid->isColumnHidden(c)) continue;
            const double w = Grid->columnWidth(c) * s;
            if (const QTableWidgetItem* h = Grid->horizontalHeaderItem(c))
                p.drawText(QRectF(x, y, w, headerHeight), int(Qt::AlignCenter | Qt::TextWordWrap), h->text());
            x += w;
        }
    };

    double y = 0;
    drawHeader(y);
    y += headerHeight;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        // A row that would cross the page bottom starts a new page, which repeats the header.
        if (y + rowHeight > pageHeight) {
            printer.newPage();
            y = 0;
            drawHeader(y);
            y += headerHeight;
        }
        p.setFont(gridFont);
        p.setPen(thin);
        p.drawText(QRectF(0, y, numberWidth, rowHeight), Qt::AlignCenter, QString::number(r + 1));
        double x = numberWidth;
        for (int c = 0; c < NrColoane; ++c) {
            if (Grid->isColumnHidden(c)) continue;
            const QTableWidgetItem* it = Grid->item(r, c);
            const QRectF cell(x, y, Grid->columnWidth(c) * s, rowHeight);
            x += cell.width();
            if (!it) continue;
            if (it->background().style() != Qt::NoBrush) p.fillRect(cell, it->background());
            QFont f = gridFont;
            f.setBold(it->font().bold());
            p.setFont(f);
            p.setPen(thin);
            p.drawText(cell.adjusted(pad, 0, -pad, 0), int(it->textAlignment()), it->text());
            // Borders are drawn only in print mode, and only from the code column to the quantity
            // column.
            if (tableBorders_ && c >= ColCod && c <= ColCantitate) p.drawRect(cell);
            // The total cell gets a thick top, right and bottom edge; its left edge is the thin
            // quantity border.
            if (r == totalRow && c == ColTotal) {
                p.setPen(thick);
                p.drawLine(cell.topLeft(), cell.topRight());
                p.drawLine(cell.topRight(), cell.bottomRight());
                p.drawLine(cell.bottomLeft(), cell.bottomRight());
            }
        }
        y += rowHeight;
    }
    p.end();
}

// The user confirms first. The grid is put into its print layout before any printer is sought, so
// the no-printer return also relies on restore.
void frmBife::cmdPrint_Click() {
    if (ui::MsgBox(QStringLiteral("Doriti sa tipariti lista de bunuri?"), ui::YesNo, ui::NoIcon) != ui::Yes) return;
    finishEditing();
    PrepareBunuriPrint();
    const seam::Restore restore([this] { RestoreBunuriGrid(); });
    std::unique_ptr<QPrinter> printer = printerSlot().get()();
    if (!printer) {
        ui::MsgBox(QStringLiteral("Nu este instalata nicio imprimanta: lista de bunuri nu poate fi tiparita."),
                   ui::OKOnly, ui::Exclamation);
        return;
    }
    setupPage(*printer);
    paintPages(*printer);
}

// No confirmation is asked. The grid stays in print layout while the preview is open, because
// paintRequested can call paintPages again for each redraw.
void frmBife::cmdPreview_Click() {
    finishEditing();
    PrepareBunuriPrint();
    const seam::Restore restore([this] { RestoreBunuriGrid(); });
    QPrintPreviewDialog preview(this);
    preview.resize(900, 800);
    setupPage(*preview.printer());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { paintPages(*printer); });
    // Shown at its real size.
    if (auto* view = preview.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    ui::ShowModal(&preview);
}

// Only the grid itself is watched; the editor's input is limited by ui::acceptAmount.
bool frmBife::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter is consumed without moving the cursor down or opening the editor; it only
            // returns the cursor to the current row's quantity.
            if (Grid->currentRow() >= 0) Grid->setCurrentCell(Grid->currentRow(), ColCantitate);
            return true;
        }
        // Characters other than a quantity's are dropped; shortcuts and moves go on.
        const QString text = k->text();
        const bool command = k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        // For example, "a" is dropped before AnyKeyPressed can open the editor, while Alt+O still
        // reaches the OK button.
        if (!command && text.size() == 1 && text[0].isPrint() && !allowedInQuantity(text[0])) return true;
    }
    return QDialog::eventFilter(watched, event);
}
