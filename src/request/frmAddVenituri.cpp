#include "request/frmAddVenituri.h"

#include "core/Globals.h"
#include "core/frmOptiuni.h"
#include "platform/Error.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "request/CerereEditata.h"
#include "request/ListeCerere.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

const QColor kCuloareDenumire(255, 255, 200);

const QString kMesajSumaGresita = QStringLiteral(
    "Suma de pe randul %1 (\"%2\") nu este o suma. Scrieti doar cifre, cu cel mult un separator zecimal (virgula "
    "sau punct).");
const QString kMesajSumaPreaMare =
    QStringLiteral("Suma de pe randul %1 depaseste suma maxima admisa (%2 lei). Corectati suma.");
const QString kMesajTotalPreaMare = QStringLiteral(
    "Cu suma de pe randul %1 totalul veniturilor depaseste suma maxima admisa (%2 lei). Corectati sumele.");
const QString kMesajTotalCuAltele = QStringLiteral(
    "Totalul veniturilor, impreuna cu veniturile care nu apar in lista, depaseste suma maxima admisa (%1 lei). "
    "Corectati sumele.");
const QString kEtichetaFaraTotal = QStringLiteral("Total venituri: nu se poate calcula (randul %1)");
const QString kEtichetaTotalPreaMare = QStringLiteral("Total venituri: peste suma maxima admisa");

QString sumaMaxima() { return Currency::fromRaw(std::numeric_limits<int64_t>::max()).toString(); }

// The characters an amount is typed with; everything else is dropped, so no amount is negative.
bool caracterPermis(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('.')
           || c == QLatin1Char('\b');
}

bool esteEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
bool esteEsc(const QKeyEvent* k) { return k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier; }

// An empty cell is 0; `text` is what the clerk sees.
Currency::Parse citesteSuma(const QString& text, Currency& suma) {
    if (text.trimmed().isEmpty()) {
        suma = Currency();
        return Currency::Parse::Ok;
    }
    return Currency::parse(text, suma);
}

// The amount cells' editor: only the characters of an amount, pasted text included, and the
// dialog's own Enter and Esc before the view's.
class SumaDelegate : public QStyledItemDelegate {
public:
    SumaDelegate(QObject* parent, std::function<void(QLineEdit*)> creat,
                 std::function<bool(QLineEdit*, QKeyEvent*)> tasta)
        : QStyledItemDelegate(parent), creat_(std::move(creat)), tasta_(std::move(tasta)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("txtSuma"));
        e->setFrame(false);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::acceptAmount(e, e->maxLength());
        creat_(e);
        return e;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* e = qobject_cast<QLineEdit*>(watched);
            if (e && tasta_(e, static_cast<QKeyEvent*>(event))) return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    std::function<void(QLineEdit*)> creat_;
    std::function<bool(QLineEdit*, QKeyEvent*)> tasta_;
};

}  // namespace

frmAddVenituri::frmAddVenituri(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddVenituri"));
    setWindowTitle(QStringLiteral("Venituri"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    lblTotalVenituri = new QLabel(this);
    lblTotalVenituri->setObjectName(QStringLiteral("lblTotalVenituri"));
    lblTotalVenituri->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTotalVenituri->setContentsMargins(6, 2, 6, 2);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    cmdOK = ui::makeButton(picButtons, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"),
                           QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = ui::makeCancelButton(picButtons);
    auto* buttons = ui::okCancelRow(cmdOK, cmdCancel, picButtons);
    buttons->setContentsMargins(0, 0, 0, 0);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(lblTotalVenituri);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Grid, 1);
    top->addLayout(totalRow);
    top->addWidget(picButtons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddVenituri::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddVenituri::cmdCancel_Click);
    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { Grid_CurrentCellChanged(row, column); });
    connect(Grid, &QTableWidget::itemChanged, this, &frmAddVenituri::Grid_ItemChanged);

    // The grid keeps Enter and Esc for itself (below); the convention gives Alt-O and Alt-R.
    new ui::FocusConvention(this, cmdOK, cmdCancel);
    Grid->installEventFilter(this);

    Form_Load();

    const int latimeGrila = Grid->verticalHeader()->sizeHint().width() + Grid->columnWidth(ColDenumire)
                            + Grid->columnWidth(ColSuma) + Grid->verticalScrollBar()->sizeHint().width()
                            + 2 * Grid->frameWidth();
    Grid->setMinimumWidth(latimeGrila);
    setFixedSize(sizeHint().width(), 600);
}

void frmAddVenituri::Form_Load() {
    incarcat_ = SetupVenituriGrid();
    ShowVenituri();
}

bool frmAddVenituri::SetupVenituriGrid() {
    // Read first; after a failed read the grid has no rows and OK stores nothing.
    QStringList denumiri;
    const bool citit = ui::guarded([&] {
        // The request holds amounts for 79 categories only.
        denumiri = CitesteDenumiriVenituri(*BazaDate, NrRanduri);
    });

    QSignalBlocker blocare(Grid);
    Grid->setUpdatesEnabled(false);
    Grid->clearContents();
    Grid->setStyleSheet(QStringLiteral(
        "QTableWidget { gridline-color: rgb(148,190,231); background-color: rgb(231,235,247); }"
        "QHeaderView::section { background-color: rgb(90,158,214); border: none;"
        " border-right: 1px solid rgb(110,160,230); border-bottom: 1px solid rgb(110,160,230); padding: 0 3px; }"
        "QTableCornerButton::section { background-color: rgb(90,158,214); border: none; }"));
    QFont font = Grid->font();
    if (!FontName[0].isEmpty()) font.setFamily(FontName[0]);
    if (FontSize[0] > 0) font.setPointSize(FontSize[0]);
    font.setBold(FontB[0] != 0);
    Grid->setFont(font);

    Grid->setColumnCount(2);
    Grid->setRowCount(0);
    Grid->setHorizontalHeaderLabels({QString(), QString()});
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setStretchLastSection(false);
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->verticalHeader()->setSectionsClickable(false);
    Grid->setColumnWidth(ColDenumire, 500);
    // 100 pixels, or wider when the grid's font needs it for the greatest amount.
    Grid->setColumnWidth(ColSuma, std::max(100, QFontMetrics(font).horizontalAdvance(sumaMaxima()) + 12));
    // The current cell shows by its colour; nothing is drawn selected over it.
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Long category names wrap instead of being cut off.
    Grid->setWordWrap(true);
    // Tab leaves the grid for the buttons; the arrows move between the amounts.
    Grid->setTabKeyNavigation(false);
    Grid->setItemDelegateForColumn(
        ColSuma, new SumaDelegate(
                     Grid, [this](QLineEdit* e) { editor_ = e; },
                     [this](QLineEdit*, QKeyEvent* k) {
                         if (esteEsc(k)) {
                             cmdCancel->click();
                             return true;
                         }
                         if (!esteEnter(k)) return false;
                         CommitEditor();
                         Grid->setCurrentCell(Grid->currentRow(), ColSuma);
                         Grid->setFocus();
                         return true;
                     }));

    Grid->setRowCount(int(denumiri.size()));
    for (int r = 0; r < denumiri.size(); ++r) {
        auto* denumire = new QTableWidgetItem(denumiri[r]);
        denumire->setFlags(Qt::ItemIsEnabled);
        denumire->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        denumire->setBackground(kCuloareDenumire);
        Grid->setItem(r, ColDenumire, denumire);
        auto* suma = new QTableWidgetItem;
        suma->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        suma->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        suma->setBackground(Qt::white);
        Grid->setItem(r, ColSuma, suma);
    }
    Grid->resizeRowsToContents();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    blocare.unblock();
    if (Grid->rowCount() > 0) Grid->setCurrentCell(0, ColSuma);
    Grid->setFocus();
    Grid->setUpdatesEnabled(true);
    return citit;
}

void frmAddVenituri::ShowVenituri() {
    {
        QSignalBlocker blocare(Grid);
        for (int r = 0; r < Grid->rowCount(); ++r)
            Grid->item(r, ColSuma)->setText(Definitii.VenituriCerere[size_t(r)].toString());
    }
    ShowTotalVenituri();
}

frmAddVenituri::Verificare frmAddVenituri::Verifica() const {
    Verificare v;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const QString text = Grid->item(r, ColSuma)->text();
        Currency suma;
        switch (citesteSuma(text, suma)) {
        case Currency::Parse::Ok:
            break;
        case Currency::Parse::Invalid:
            return {r + 1, kMesajSumaGresita.arg(r + 1).arg(text), kEtichetaFaraTotal.arg(r + 1), false, {}};
        case Currency::Parse::OutOfRange:
            return {r + 1, kMesajSumaPreaMare.arg(r + 1).arg(sumaMaxima()), kEtichetaFaraTotal.arg(r + 1), false, {}};
        }
        try {
            v.total += suma;
        } catch (const AppError&) {
            // Only the checked addition throws here.
            return {r + 1, kMesajTotalPreaMare.arg(r + 1).arg(sumaMaxima()), kEtichetaTotalPreaMare, true, {}};
        }
    }
    return v;
}

void frmAddVenituri::ShowTotalVenituri() {
    const Verificare v = Verifica();
    lblTotalVenituri->setText(v.rand == 0 ? QStringLiteral("Total venituri: ") + v.total.toString() + QStringLiteral(" lei")
                                          : v.eticheta);
}

bool frmAddVenituri::StoreVenituri() {
    randDeRefuzat_ = -1;
    const Verificare v = Verifica();
    if (v.rand != 0) {
        RefuzaRand(v.rand, v.mesaj);
        return false;
    }
    // The editor adds codes 80 to 83, which the grid does not show, to the total.
    try {
        Currency total = v.total;
        for (size_t i = NrRanduri; i < NrCoduriVenit; ++i) total += Definitii.VenituriCerere[i];
    } catch (const AppError&) {
        RefuzaRand(1, kMesajTotalCuAltele.arg(sumaMaxima()));
        return false;
    }
    // Every cell reads: store them all, codes 80 to 83 stay as they are.
    for (int r = 0; r < Grid->rowCount(); ++r) {
        Currency suma;
        citesteSuma(Grid->item(r, ColSuma)->text(), suma);
        Definitii.VenituriCerere[size_t(r)] = suma;
    }
    return true;
}

QColor frmAddVenituri::CuloareRandCurent() {
    // A colour number as the settings keep it (&HBBGGRR); anything else, a system colour
    // included, is no colour.
    bool ok = false;
    const qlonglong n = CuloareVenit.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF) return Qt::white;
    return frmOptiuni::colourFromNumber(int32_t(n));
}

void frmAddVenituri::colourAmount(int row, const QColor& colour) {
    if (row < 0 || row >= Grid->rowCount()) return;
    QSignalBlocker blocare(Grid);
    Grid->item(row, ColSuma)->setBackground(colour);
}

void frmAddVenituri::Grid_CurrentCellChanged(int row, int column) {
    if (row < 0) return;
    // The names cannot be chosen or typed into: the row's amount is.
    if (column != ColSuma) {
        Grid->setCurrentCell(row, ColSuma);
        return;
    }
    if (row != randColorat_) {
        colourAmount(randColorat_, Qt::white);
        colourAmount(row, CuloareRandCurent());
        randColorat_ = row;
    }
    ShowTotalVenituri();
}

void frmAddVenituri::Grid_ItemChanged(QTableWidgetItem* item) {
    if (!item || item->column() != ColSuma) return;
    ShowTotalVenituri();
    const int rand = item->row() + 1;
    Currency suma;
    QString mesaj;
    switch (citesteSuma(item->text(), suma)) {
    case Currency::Parse::Ok:
        // The amount reads; it is refused only when it takes the total past the range.
        if (Verifica().totalPreaMare)
            mesaj = kMesajTotalPreaMare.arg(rand).arg(sumaMaxima());
        break;
    case Currency::Parse::Invalid:
        mesaj = kMesajSumaGresita.arg(rand).arg(item->text());
        break;
    case Currency::Parse::OutOfRange:
        mesaj = kMesajSumaPreaMare.arg(rand).arg(sumaMaxima());
        break;
    }
    if (mesaj.isEmpty()) return;
    // Shown once the move that committed the cell has finished, so the focus can come back.
    randDeRefuzat_ = rand;
    QTimer::singleShot(0, this, [this, rand, mesaj] {
        if (randDeRefuzat_ != rand) return;
        RefuzaRand(rand, mesaj);
    });
}

void frmAddVenituri::RefuzaRand(int rand, const QString& mesaj) {
    randDeRefuzat_ = -1;
    ui::MsgBox(mesaj, ui::OKOnly, ui::Exclamation);
    Grid->setCurrentCell(rand - 1, ColSuma);
    Grid->setFocus();
}

void frmAddVenituri::CommitEditor() {
    // An editor the view has already closed waits hidden for its deletion.
    if (!editor_ || editor_->isHidden()) return;
    QLineEdit* e = editor_;
    editor_ = nullptr;
    auto* delegat = Grid->itemDelegateForColumn(ColSuma);
    emit delegat->commitData(e);
    emit delegat->closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool frmAddVenituri::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Grid || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (esteEsc(k)) {
        cmdCancel->click();
        return true;
    }
    if (esteEnter(k)) {
        if (Grid->currentRow() >= 0) Grid->setCurrentCell(Grid->currentRow(), ColSuma);
        return true;
    }
    // A character that is not part of an amount does not even open the cell.
    const QString text = k->text();
    const bool comanda = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!comanda && !text.isEmpty() && text.at(0).isPrint() && !caracterPermis(text.at(0))) return true;
    return false;
}

void frmAddVenituri::cmdOK_Click() {
    CommitEditor();
    // A list that could not be read has nothing to store.
    if (incarcat_ && !StoreVenituri()) return;
    accept();
}

void frmAddVenituri::cmdCancel_Click() { reject(); }
