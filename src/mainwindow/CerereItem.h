#pragma once
// One row of the request list. It keeps the row's texts and colour itself instead of a value
// per cell and role, and a row of a fill makes them only when first shown or sorted, so that
// tens of thousands of rows are listed quickly. To the list it reads like any other item
// (text, alignment, colour, sorting by text).
#include "mainwindow/CereriList.h"

#include <QTreeWidgetItem>
#include <memory>

class CerereItem : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    explicit CerereItem(const cereri::Row& row);
    // Row `index` of a fill's rows.
    CerereItem(std::shared_ptr<const cereri::ListRows> rows, int index);

    // Writes a row read again; the key column stays when `keepId`, and the colour stays
    // unless the new state sets one.
    void rewrite(const cereri::Row& row, bool keepId);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    void make() const;

    mutable std::array<QString, cereri::ColumnCount> cells_;
    mutable cereri::Colour colour_ = cereri::Colour::Keep;
    mutable std::shared_ptr<const cereri::ListRows> source_;   // until the texts are made
    int index_ = -1;
};
