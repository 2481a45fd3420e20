#include "mainwindow/CerereItem.h"

#include <QBrush>
#include <QTreeWidget>

namespace {
bool ours(int column) { return column >= 0 && column < cereri::ColumnCount; }
}  // namespace

CerereItem::CerereItem(const cereri::Row& row) : QTreeWidgetItem(Type), cells_(row.cells), colour_(row.colour) {}

CerereItem::CerereItem(std::shared_ptr<const cereri::ListRows> rows, int index)
    : QTreeWidgetItem(Type), source_(std::move(rows)), index_(index) {}

void CerereItem::make() const {
    if (!source_) return;
    // The set holds every column a row needs (ListRows::covers): nothing here reads the database.
    cereri::Row row = source_->row(index_);
    cells_ = std::move(row.cells);
    colour_ = row.colour;
    source_.reset();
}

void CerereItem::rewrite(const cereri::Row& row, bool keepId) {
    make();
    for (int c = keepId ? 1 : 0; c < cereri::ColumnCount; ++c) cells_[c] = row.cells[c];
    if (row.colour != cereri::Colour::Keep) colour_ = row.colour;
    emitDataChanged();
}

QVariant CerereItem::data(int column, int role) const {
    if (ours(column)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: make(); return cells_[column];
        case Qt::TextAlignmentRole:
            if (cereri::rightAligned(column)) return int(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Qt::ForegroundRole:
            make();
            if (colour_ == cereri::Colour::Black) return QBrush(Qt::black);
            if (colour_ == cereri::Colour::Red) return QBrush(Qt::red);
            break;
        default: break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void CerereItem::setData(int column, int role, const QVariant& value) {
    make();
    if (ours(column) && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        cells_[column] = value.toString();
        emitDataChanged();
        return;
    }
    // A colour set from outside takes over from the state's.
    if (role == Qt::ForegroundRole) colour_ = cereri::Colour::Keep;
    QTreeWidgetItem::setData(column, role, value);
}

bool CerereItem::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (other.type() == Type && ours(column)) {
        const auto& o = static_cast<const CerereItem&>(other);
        make();
        o.make();
        return cells_[column] < o.cells_[column];
    }
    return QTreeWidgetItem::operator<(other);
}
