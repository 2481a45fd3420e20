#pragma once
// The CNP box of the member editor. An office stores over a hundred thousand persons, so the
// box never holds them all: as the clerk types, it reads from the CNP index the few stored
// codes that begin with the text so far, completes the text to the first of them, and lists
// them when its drop-down is opened. Its opening reads nothing.
#include "db/Db.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QStringList>
#include <QVector>
#include <cstdint>

class QCompleter;

// The stored persons whose CNP begins with a text, at most kMax of them, smallest CNP first
// (a CNP stored twice: the first stored first).
class MembruListaCnp : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kMax = 50;
    using QAbstractListModel::QAbstractListModel;

    // Reads the rows for `inceput` from `database` (none for an empty text); throws on a
    // database error, keeping what it held.
    void Incarca(db::Database& database, const QString& inceput);
    void Goleste();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display and edit: the CNP ("" when empty); Qt::UserRole: the MembruID.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int32_t Id(int row) const { return row >= 0 && row < ids_.size() ? ids_[row] : 0; }
    QString Cnp(int row) const { return cnps_.value(row); }

private:
    QVector<int32_t> ids_;
    QStringList cnps_;
};

class CasetaCnp : public QComboBox {
    Q_OBJECT
public:
    explicit CasetaCnp(QWidget* parent = nullptr);

    // Empties the list and the text.
    void Goleste();
    // The MembruID of the list row the box shows, when the clerk picked one; 0 otherwise.
    int32_t IdAles() const;
    // The drop-down lists the stored codes that begin with the text typed.
    void showPopup() override;

private:
    void Completeaza(const QString& text);

    MembruListaCnp* lista_ = nullptr;       // the drop-down's rows
    MembruListaCnp* completare_ = nullptr;  // the rows the typing completes from
    QCompleter* completer_ = nullptr;
};
