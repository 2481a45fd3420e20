#include "refdata/RegisterWindow.h"

#include "core/Globals.h"
#include "refdata/RegisterStrips.h"
#include "refdata/Registru.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

RegisterWindow::RegisterWindow(Register reg, QWidget* parent) : QDialog(parent), reg_(std::move(reg)) {
    setObjectName(reg_.objectName);
    setWindowTitle(reg_.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    const TitleStrip top = makeTitleStrip(this, reg_.title);
    picSus = top.strip;
    imgInfo = top.image;
    lblInfo = top.title;

    lvwSate = new QTreeWidget(this);
    lvwSate->setObjectName(QStringLiteral("lvwSate"));
    lvwSate->setRootIsDecorated(false);
    lvwSate->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwSate->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwSate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwSate->setHeaderLabels(reg_.headers);
    for (int i = 0; i < reg_.widthsTwips.size(); ++i) lvwSate->setColumnWidth(i, ui::tw(reg_.widthsTwips[i]));
    lvwSate->setColumnHidden(0, true);
    lvwSate->installEventFilter(this);
    lvwSate->viewport()->installEventFilter(this);

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(ui::tw(570));
    cmdAdd = makeStripButton(picJos, "cmdAdd", QStringLiteral("&Adaugare"), QStringLiteral("ALT-A: Adaugare"), 150,
                             1455);
    cmdEdit = makeStripButton(picJos, "cmdEdit", QStringLiteral("&Modificare"), QStringLiteral("ALT-M: Modificare"),
                              1650, 1455);
    cmdDelete = makeStripButton(picJos, "cmdDelete", QStringLiteral("&Stergere"), QStringLiteral("ALT-S: Stergere"),
                                3525, 1455);
    cmdClose = makeStripButton(picJos, "cmdClose", QStringLiteral("&Iesire <Alt-I>"),
                               QStringLiteral("ALT-I: Inchide fereastra"), 5400, 1575);

    connect(cmdAdd, &QPushButton::clicked, this, &RegisterWindow::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &RegisterWindow::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &RegisterWindow::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &RegisterWindow::cmdClose_Click);

    resize(ui::tw(8175), ui::tw(5070));
}

void RegisterWindow::Form_Load() {
    ui::guarded([this] {
        openWorkingSet();
        loadList();
    });
}

void RegisterWindow::openWorkingSet() {
    Rec = DeschideRegistru(*BazaDate, reg_.table, reg_.keyColumn);
}

void RegisterWindow::loadList() {
    if (Rec.RecordCount() == 0) {
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    // Every row is read before the list changes.
    QList<QTreeWidgetItem*> lines;
    try {
        for (Rec.MoveFirst(); !Rec.eof(); Rec.MoveNext()) {
            QStringList cells{QString::number(Rec.integer(reg_.keyColumn))};
            for (const QString& c : reg_.columns) cells << Rec.text(c);
            lines << new QTreeWidgetItem(cells);
        }
    } catch (...) {
        qDeleteAll(lines);
        throw;
    }
    lvwSate->clear();
    lvwSate->addTopLevelItems(lines);
    cmdEdit->setEnabled(true);
    cmdDelete->setEnabled(true);
}

void RegisterWindow::RereadRec(qint64 key) {
    const QTreeWidgetItem* line = selectedLine();
    const qint64 selectedKey = line ? line->text(0).toLongLong() : -1;
    Rec.Requery();
    if (Rec.RecordCount() == 0) lvwSate->clear();
    loadList();
    selectLine(positionOf(selectedKey));
    seek(key);  // past the last row when it is gone
}

bool RegisterWindow::seek(qint64 key) {
    if (Rec.RecordCount() == 0) return false;
    for (Rec.MoveFirst(); !Rec.eof(); Rec.MoveNext())
        if (Rec.integer(reg_.keyColumn) == key) return true;
    return false;
}

int RegisterWindow::positionOf(qint64 key) const {
    for (int i = 0; i < lvwSate->topLevelItemCount(); ++i)
        if (lvwSate->topLevelItem(i)->text(0).toLongLong() == key) return i;
    return -1;
}

QTreeWidgetItem* RegisterWindow::selectedLine() const {
    const auto items = lvwSate->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void RegisterWindow::selectLine(int position) {
    QTreeWidgetItem* item = lvwSate->topLevelItem(position);
    if (!item) return;
    // The current cell must be a shown one: from the hidden key column the list's keys
    // (Up, End) would start from its top line instead of this one.
    lvwSate->setCurrentItem(item, 1);
    item->setSelected(true);
    lvwSate->scrollToItem(item);
}

void RegisterWindow::cmdAdd_Click() {
    Adaug = 1;
    ShowEditDialog();
    if (!ESTE_OK) return;
    if (!ui::guarded([this] { loadList(); })) return;
    selectLine(lvwSate->topLevelItemCount() - 1);
    lvwSate->setFocus();
}

void RegisterWindow::cmdEdit_Click() {
    Adaug = 2;
    QTreeWidgetItem* line = selectedLine();
    if (!line) {
        ui::MsgBox(reg_.noSelectionEdit, ui::OKOnly);
        return;
    }
    const qint64 key = line->text(0).toLongLong();
    bool found = false;
    if (!ui::guarded([&] { found = seek(key); }) || !found) return;
    ShowEditDialog();
    if (!ESTE_OK) return;
    if (!ui::guarded([this] { loadList(); })) return;
    lvwSate->setFocus();
    // An edit moves no row; found by its key all the same, as a failed first try may have
    // read the working set again with other workstations' rows.
    selectLine(positionOf(key));
}

void RegisterWindow::cmdDelete_Click() {
    QTreeWidgetItem* line = selectedLine();
    if (!line) {
        ui::MsgBox(reg_.noSelectionDelete, ui::OKOnly);
        return;
    }
    const qint64 key = line->text(0).toLongLong();
    const QString name = line->text(1);
    const bool done = ui::guarded([&] {
        if (reg_.inUse(*BazaDate, key, name)) {
            ui::MsgBox(reg_.inUsePrefix + name + reg_.inUseSuffix, ui::OKOnly);
            return;
        }
        if (ui::MsgBox(reg_.askPrefix + name + " ?", ui::YesNo, ui::Question, QStringLiteral("Stergere")) != ui::Yes)
            return;
        const int position = lvwSate->indexOfTopLevelItem(line);
        if (!seek(key)) return;
        // Asked again under the write lock: a request saved meanwhile on another workstation may
        // have taken the row, which must not be left naming none.
        bool taken = false;
        {
            db::Transaction tr(*BazaDate);
            taken = reg_.inUse(*BazaDate, key, name);
            if (!taken) {
                Rec.Delete();
                tr.commit();
            }
        }
        // Said once the write has ended: the box may stay open for long, and a lock held meanwhile
        // would stop every save on the other workstations.
        if (taken) {
            ui::MsgBox(reg_.inUsePrefix + name + reg_.inUseSuffix, ui::OKOnly);
            return;
        }
        delete line;
        const int left = lvwSate->topLevelItemCount();
        if (left == 0) {
            cmdDelete->setEnabled(false);
            cmdEdit->setEnabled(false);
            openWorkingSet();
            return;
        }
        // The line that took the deleted one's place, or the one before when it was the last.
        selectLine(position < left ? position : position - 1);
        lvwSate->setFocus();
    });
    // The row may have gone or changed meanwhile on another workstation: show what the table holds.
    if (!done) ui::guarded([&] { RereadRec(key); });
}

void RegisterWindow::cmdClose_Click() { reject(); }

void RegisterWindow::Form_Resize() {
    if (isMinimized()) return;
    const int w = width();
    const int h = height();
    picSus->setGeometry(0, 0, w, picSus->height());
    picJos->setGeometry(0, h - picJos->height(), w, picJos->height());
    const int listWidth = w - ui::tw(100);
    const int listHeight = h - picSus->height() - picJos->height() - ui::tw(100);
    // A window too small for the list leaves it where it was.
    if (listWidth > 0 && listHeight > 0) lvwSate->setGeometry(0, picSus->height() + ui::tw(50), listWidth, listHeight);
    cmdClose->move(w - ui::tw(100) - cmdClose->width(), cmdClose->y());
}

void RegisterWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool RegisterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwSate && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            cmdEdit_Click();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            cmdDelete_Click();
            return true;
        }
    }
    if (watched == lvwSate->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        cmdEdit_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
