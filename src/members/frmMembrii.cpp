#include "members/frmMembrii.h"

#include "core/Globals.h"
#include "db/Db.h"
#include "members/Persoane.h"
#include "members/frmAddMembrii2.h"
#include "refdata/RegisterStrips.h"
#include "ui/FocusConvention.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QCollator>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

// Box i searches list column kColumn[i]; its label names it in the not-found message.
constexpr int kColumn[3] = {persoane::colNume, persoane::colPrenume, persoane::colCNP};
const char* const kLabel[3] = {"Numele: ", "Prenumele: ", "CNP-ul: "};

}  // namespace

frmMembrii::frmMembrii(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMembrii"));
    setWindowTitle(QStringLiteral("Persoane (membrii familiilor)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    const TitleStrip top = makeTitleStrip(this, QStringLiteral("Membrii familiilor"));
    picSus = top.strip;
    imgInfo = top.image;
    lblInfo = top.title;

    // Top to bottom: CNP, Nume, Prenume.
    picCautare = new QWidget(this);
    picCautare->setObjectName(QStringLiteral("picCautare"));
    lblCautare = new QLabel(QStringLiteral("Cautare membru dupa:"), picCautare);
    lblCautare->setObjectName(QStringLiteral("lblCautare"));
    lblCautare->setFont(ui::formFont(8.25, true));
    const QString labels[3] = {QStringLiteral("Nume:"), QStringLiteral("Prenume:"), QStringLiteral("CNP:")};
    const int widths[3] = {2400, 3000, 2400};
    auto* grid = new QGridLayout(picCautare);
    grid->setContentsMargins(ui::tw(120), ui::tw(60), ui::tw(120), ui::tw(60));
    grid->addWidget(lblCautare, 0, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        lbl[i] = new QLabel(labels[i], picCautare);
        lbl[i]->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        txt[i] = new QLineEdit(picCautare);
        txt[i]->setObjectName(QStringLiteral("txt(%1)").arg(i));
        txt[i]->setFixedWidth(ui::tw(widths[i]));
        lbl[i]->setBuddy(txt[i]);
    }
    const int row[3] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(lbl[i], row[i], 0);
        grid->addWidget(txt[i], row[i], 1);
    }
    grid->setColumnStretch(2, 1);
    picCautare->setFixedHeight(grid->sizeHint().height());

    lvwMembrii = new QTreeWidget(this);
    lvwMembrii->setObjectName(QStringLiteral("lvwMembrii"));
    lvwMembrii->setRootIsDecorated(false);
    lvwMembrii->setUniformRowHeights(true);   // every person of the office in one list
    lvwMembrii->setAllColumnsShowFocus(true);
    lvwMembrii->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwMembrii->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwMembrii->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwMembrii->header()->setSectionsClickable(true);
    lvwMembrii->move(ui::tw(50), 0);

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(ui::tw(570));
    cmdAdd = makeStripButton(picJos, "cmdAdd", QStringLiteral("&Adaugare"), QStringLiteral("ALT-A: Adaugare"), 3300,
                             1455);
    cmdAdd->setVisible(false);
    cmdEdit = makeStripButton(picJos, "cmdEdit", QStringLiteral("&Modificare"), QStringLiteral("ALT-M: Modificare"),
                              150, 1455);
    cmdDelete = makeStripButton(picJos, "cmdDelete", QStringLiteral("&Stergere"), QStringLiteral("ALT-S: Stergere"),
                                1725, 1455);
    cmdClose = makeStripButton(picJos, "cmdClose", QStringLiteral("&Iesire <Alt-I>"),
                               QStringLiteral("ALT-I: Inchide fereastra"), 5400, 1575);

    setTabOrder(txt[2], txt[0]);
    setTabOrder(txt[0], txt[1]);
    setTabOrder(txt[1], lvwMembrii);
    setTabOrder(lvwMembrii, cmdEdit);
    setTabOrder(cmdEdit, cmdDelete);
    setTabOrder(cmdDelete, cmdClose);

    connect(cmdEdit, &QPushButton::clicked, this, &frmMembrii::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMembrii::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmMembrii::cmdClose_Click);
    connect(lvwMembrii->header(), &QHeaderView::sectionClicked, this, &frmMembrii::lvwMembrii_ColumnClick);
    for (int i = 0; i < 3; ++i)
        connect(txt[i], &QLineEdit::textChanged, this, [this, i] { txt_Change(i); });

    // The search boxes take the focus colour and select nothing; Enter is theirs (below).
    new ui::FocusConvention(this, nullptr, nullptr, {.colourOnFocus = true, .selectAllOnFocus = false});
    for (QLineEdit* t : txt) t->installEventFilter(this);
    lvwMembrii->installEventFilter(this);
    lvwMembrii->viewport()->installEventFilter(this);

    // Never so small that the strips' controls overlap or the list has no room.
    const int narrowest = cmdDelete->geometry().right() + ui::tw(150) + cmdClose->width() + ui::tw(100);
    setMinimumSize(std::max(narrowest, picCautare->sizeHint().width()),
                   picSus->height() + picCautare->height() + picJos->height() + ui::tw(1600));
    resize(ui::tw(9600), ui::tw(7200));
    setWindowState(windowState() | Qt::WindowMaximized);
    Form_Load();
}

// ---- Load and list ----

void frmMembrii::Form_Load() {
    SetupMembriiList();
    ui::guarded([this] {
        tipuri_ = persoane::tipuriActe(*BazaDate);
        Rec = BazaDate->openTable(QStringLiteral("Membrii"), {}, {}, QStringLiteral("MembruID"));
        LoadMembriiList();
    });
}

void frmMembrii::SetupMembriiList() {
    const auto& cols = persoane::columns();
    QStringList headers;
    for (const auto& c : cols) headers << QString::fromLatin1(c.header);
    lvwMembrii->setColumnCount(int(cols.size()));
    lvwMembrii->setHeaderLabels(headers);
    const QFontMetrics fm = lvwMembrii->header()->fontMetrics();
    for (int i = 0; i < int(cols.size()); ++i) {
        // A header never shows cut off, however narrow its column was drawn.
        const int fits = fm.horizontalAdvance(headers[i]) + ui::tw(240);
        lvwMembrii->setColumnWidth(i, std::max(ui::tw(cols[size_t(i)].twips), fits));
    }
    lvwMembrii->setColumnHidden(persoane::colID, true);
}

void frmMembrii::LoadMembriiList() {
    const bool any = Rec.RecordCount() > 0;
    if (any) {
        // Every row is read before the list changes.
        QList<QTreeWidgetItem*> lines;
        lines.reserve(Rec.RecordCount());
        try {
            for (Rec.MoveFirst(); !Rec.eof(); Rec.MoveNext()) lines << new QTreeWidgetItem(persoane::cells(Rec, tipuri_));
        } catch (...) {
            qDeleteAll(lines);
            throw;
        }
        lvwMembrii->clear();
        lvwMembrii->addTopLevelItems(lines);
        if (sortColumn_ >= 0) sortBy(sortColumn_);
    } else {
        lvwMembrii->clear();
    }
    cmdEdit->setEnabled(any);
    cmdDelete->setEnabled(any);
}

void frmMembrii::AddMembruListItem() {
    const QStringList c = persoane::cells(Rec, tipuri_);
    QTreeWidgetItem* line = Adaug == 2 ? selectedLine() : nullptr;
    if (!line) {
        if (Adaug == 2) return;
        line = new QTreeWidgetItem;
        lvwMembrii->addTopLevelItem(line);
    }
    for (int i = 0; i < c.size(); ++i) line->setText(i, c[i]);
}

void frmMembrii::RereadRec(qint64 key) {
    const QTreeWidgetItem* line = selectedLine();
    const QString selectedKey = line ? line->text(persoane::colID) : QString();
    Rec.Requery();
    LoadMembriiList();
    for (int i = 0; i < lvwMembrii->topLevelItemCount(); ++i)
        if (lvwMembrii->topLevelItem(i)->text(persoane::colID) == selectedKey) selectLine(lvwMembrii->topLevelItem(i));
    seek(key);  // past the last row when it is gone
}

bool frmMembrii::seek(qint64 key) {
    if (Rec.RecordCount() == 0) return false;
    for (Rec.MoveFirst(); !Rec.eof(); Rec.MoveNext())
        if (Rec.integer(QStringLiteral("MembruID")) == key) return true;
    return false;
}

QTreeWidgetItem* frmMembrii::selectedLine() const {
    const auto items = lvwMembrii->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void frmMembrii::selectLine(QTreeWidgetItem* item) {
    if (!item) return;
    // The current cell must be a shown one: from the hidden key column the list's keys
    // (Up, End) would start from its top line instead of this one.
    lvwMembrii->setCurrentItem(item, persoane::colNume);
    item->setSelected(true);
    lvwMembrii->scrollToItem(item);
}

// ---- Sorting and the search boxes ----

void frmMembrii::sortBy(int column) {
    // Ascending and blind to letter case, Romanian letters in their places.
    QCollator order(QLocale(QLocale::Romanian, QLocale::Romania));
    order.setCaseSensitivity(Qt::CaseInsensitive);
    QTreeWidgetItem* selected = selectedLine();
    const QList<QTreeWidgetItem*> taken = lvwMembrii->invisibleRootItem()->takeChildren();
    std::vector<std::pair<QCollatorSortKey, QTreeWidgetItem*>> keyed;
    keyed.reserve(size_t(taken.size()));
    for (QTreeWidgetItem* it : taken) keyed.emplace_back(order.sortKey(it->text(column)), it);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(taken.size());
    for (const auto& k : keyed) sorted << k.second;
    lvwMembrii->addTopLevelItems(sorted);
    sortColumn_ = column;
    lvwMembrii->header()->setSortIndicatorShown(true);
    lvwMembrii->header()->setSortIndicator(column, Qt::AscendingOrder);
    selectLine(selected);
}

void frmMembrii::lvwMembrii_ColumnClick(int column) { sortBy(column); }

bool frmMembrii::txt_Change(int index) {
    const int column = kColumn[index];
    if (sortColumn_ != column) sortBy(column);
    const QString typed = db::searchFolded(txt[index]->text().trimmed());
    for (int i = 0; i < lvwMembrii->topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = lvwMembrii->topLevelItem(i);
        if (db::searchFolded(line->text(column).left(typed.size())) == typed) {
            selectLine(line);
            return true;
        }
    }
    return false;
}

void frmMembrii::txt_Enter(int index) {
    if (txt_Change(index)) {
        cmdEdit_Click();
        return;
    }
    ui::MsgBox(QStringLiteral("Nu s-a gasit ") + QLatin1String(kLabel[index]) + txt[index]->text(), ui::OKOnly);
}

// ---- Commands ----

void frmMembrii::cmdEdit_Click() {
    Adaug = 2;
    if (lvwMembrii->topLevelItemCount() == 0) return;
    QTreeWidgetItem* line = selectedLine();
    if (!line) {
        ui::MsgBox(QStringLiteral("Selectati mai intai o persoana"), ui::OKOnly);
        return;
    }
    const qint64 key = line->text(persoane::colID).toLongLong();
    bool found = false;
    if (!ui::guarded([&] { found = seek(key); }) || !found) return;
    {
        frmAddMembrii2 dlg(this, this);
        ui::ShowModal(&dlg);
    }
    if (!ESTE_OK) return;
    if (!ui::guarded([this] { AddMembruListItem(); })) return;
    lvwMembrii->setFocus();
}

void frmMembrii::cmdDelete_Click() {
    if (lvwMembrii->topLevelItemCount() == 0) return;
    QTreeWidgetItem* line = selectedLine();
    if (!line) {
        ui::MsgBox(QStringLiteral("Selectati mai intai o persoana"), ui::OKOnly);
        return;
    }
    const qint64 key = line->text(persoane::colID).toLongLong();
    const QString nume = line->text(persoane::colNume);
    const QString prenume = line->text(persoane::colPrenume);
    const QString folosita = QStringLiteral("Datele persoanei ") + nume + QChar(' ') + prenume +
                             QStringLiteral(" nu pot fi sterse pentru ca fac parte din cel putin o cerere");
    const bool done = ui::guarded([&] {
        if (persoane::usedByRequest(*BazaDate, key)) {
            ui::MsgBox(folosita, ui::OKOnly);
            return;
        }
        if (ui::MsgBox(QStringLiteral("Sigur doriti sa stergeti datele persoanei ") + nume + QStringLiteral(" ?"),
                       ui::YesNo, ui::Question) != ui::Yes)
            return;
        if (!seek(key)) return;
        // Told once the write has ended: a request saved meanwhile elsewhere took the person in.
        if (!persoane::deletePerson(*BazaDate, Rec)) {
            ui::MsgBox(folosita, ui::OKOnly);
            return;
        }
        const int position = lvwMembrii->indexOfTopLevelItem(line);
        delete line;
        const int left = lvwMembrii->topLevelItemCount();
        if (left == 0) {
            cmdEdit->setEnabled(false);
            cmdDelete->setEnabled(false);
            return;
        }
        // The row that took the deleted one's place, or the one before when it was the last.
        selectLine(lvwMembrii->topLevelItem(position < left ? position : position - 1));
        lvwMembrii->setFocus();
    });
    // The person may have gone meanwhile on another workstation: show what the table holds.
    if (!done) ui::guarded([&] { RereadRec(key); });
}

void frmMembrii::cmdClose_Click() { reject(); }

// ---- Layout and keys ----

void frmMembrii::Form_Resize() {
    if (isMinimized()) return;
    const int w = width();
    const int h = height();
    picSus->setGeometry(0, 0, w, picSus->height());
    picCautare->setGeometry(0, picSus->height(), w, picCautare->height());
    picJos->setGeometry(0, h - picJos->height(), w, picJos->height());
    const int listWidth = w - ui::tw(100);
    const int listHeight = h - picSus->height() - picCautare->height() - picJos->height() - ui::tw(100);
    // A window too small for the list leaves it where it was.
    if (listWidth > 0 && listHeight > 0)
        lvwMembrii->setGeometry(lvwMembrii->x(), picCautare->height() + picSus->height() + ui::tw(50), listWidth,
                                listHeight);
    cmdClose->move(w - ui::tw(100) - cmdClose->width(), cmdClose->y());
}

void frmMembrii::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool frmMembrii::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        for (int i = 0; i < 3; ++i)
            if (watched == txt[i] && enter) {
                txt_Enter(i);
                return true;
            }
        if (watched == lvwMembrii && enter) {
            cmdEdit_Click();
            return true;
        }
        if (watched == lvwMembrii && key == Qt::Key_Delete) {
            cmdDelete_Click();
            return true;
        }
    }
    if (watched == lvwMembrii->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        cmdEdit_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
