#pragma once
// The CNP box's list: every stored person's CNP in stored order, the person's key beside it.
// An office holds over a hundred thousand persons, so the list is a plain model over two
// arrays with an index by CNP rather than a combo filled row by row.
#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <cstdint>

class MembruListaCnp : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Reads the list from the database; throws on a database error, keeping what it held.
    void Incarca();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display and edit: the CNP ("" when empty); Qt::UserRole: the MembruID.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int32_t Id(int row) const { return row >= 0 && row < ids_.size() ? ids_[row] : 0; }
    QString Cnp(int row) const { return cnps_.value(row); }
    // The first row whose CNP is exactly `cnp`; -1 when none.
    int RandDupaCnp(const QString& cnp) const { return first_.value(cnp, -1); }

private:
    QVector<int32_t> ids_;
    QStringList cnps_;
    QHash<QString, int> first_;
};
