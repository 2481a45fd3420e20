#include "members/MembruListaCnp.h"

#include "core/Globals.h"
#include "ui/Guard.h"
#include "ui/Widgets.h"

#include <QCompleter>
#include <QLineEdit>

void MembruListaCnp::Incarca(db::Database& database, const QString& inceput) {
    QVector<int32_t> ids;
    QStringList cnps;
    if (!inceput.isEmpty()) {
        // A range on the CNP index: every code that begins with the text sorts at or after it
        // and before the text followed by the highest character.
        db::Recordset rs = database.query(
            QStringLiteral("SELECT MembruID, CNP FROM Membrii WHERE CNP >= ? AND CNP < ? ORDER BY CNP, rowid LIMIT ?"),
            {inceput, inceput + QString::fromUcs4(U"\U0010FFFF"), kMax});
        for (; !rs.eof(); rs.MoveNext()) {
            ids.append(int32_t(rs.integer(QStringLiteral("MembruID"))));
            cnps.append(rs.text(QStringLiteral("CNP")));
        }
    }
    beginResetModel();
    ids_ = std::move(ids);
    cnps_ = std::move(cnps);
    endResetModel();
}

void MembruListaCnp::Goleste() {
    beginResetModel();
    ids_.clear();
    cnps_.clear();
    endResetModel();
}

int MembruListaCnp::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ids_.size()); }

QVariant MembruListaCnp::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= ids_.size()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cnps_[index.row()];
    case Qt::UserRole: return ids_[index.row()];
    default: return {};
    }
}

CasetaCnp::CasetaCnp(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lista_ = new MembruListaCnp(this);
    completare_ = new MembruListaCnp(this);
    // The list and the completion have models of their own: refilling the box's list while
    // the clerk types would wipe the text typed.
    setModel(lista_);
    completer_ = new QCompleter(completare_, this);
    completer_->setCompletionMode(QCompleter::InlineCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(completer_);
    // Each key is read before the line completes it.
    connect(lineEdit(), &QLineEdit::textEdited, this, &CasetaCnp::Completeaza);
}

void CasetaCnp::Goleste() {
    lista_->Goleste();
    completare_->Goleste();
    setCurrentIndex(-1);
    setEditText(QString());
}

int32_t CasetaCnp::IdAles() const {
    const int r = currentIndex();
    return ui::itemNamed(lista_->Cnp(r), currentText()) ? lista_->Id(r) : 0;
}

void CasetaCnp::Completeaza(const QString& text) {
    // Without the rows, the key is simply not completed.
    ui::guarded([&] { completare_->Incarca(*BazaDate, text); });
}

void CasetaCnp::showPopup() {
    const QString text = currentText();
    if (!ui::guarded([&] { lista_->Incarca(*BazaDate, text); })) return;
    // A new list empties the box's text: it is put back, on its row when it has one.
    setCurrentIndex(ui::rowNamed(this, text));
    setEditText(text);
    QComboBox::showPopup();
}
