#pragma once
// One row of the request list. It keeps the row's texts and colour itself instead of a value
// per cell and role, so that tens of thousands of rows are made quickly; to the list it reads
// like any other item (text, alignment, colour, sorting by text).
#include "mainwindow/CereriList.h"

#include <QTreeWidgetItem>

class CerereItem : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    explicit CerereItem(cereri::Row row);

    // Writes a row read again; the key column stays when `keepId`, and the colour stays
    // unless the new state sets one.
    void rewrite(const cereri::Row& row, bool keepId);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    std::array<QString, cereri::ColumnCount> cells_;
    cereri::Colour colour_ = cereri::Colour::Keep;
};
