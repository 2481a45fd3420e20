#include "db/Db.h"

#include "db/DbInternal.h"

#include <cmath>

namespace db {

using namespace detail;

namespace {

bool isNumber(const QVariant& v) {
    if (isIntegerValue(v)) return true;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return v.typeId() == qMetaTypeId<Currency>();
    }
}

// A number as a double: Yes/No counts as -1/0, a text as its numeric value (0 when none).
double toNumber(const QVariant& v, bool* ok = nullptr) {
    if (ok) *ok = true;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::QString: return v.toString().trimmed().toDouble(ok);
    default:
        if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
        return v.toDouble(ok);
    }
}

qint64 roundToInteger(double d, const QString& column) {
    const double r = roundHalfEven(d);
    if (!(std::fabs(r) < 9.2e18)) throw overflowError(column);
    return qint64(r);
}

// A value set into a field, turned into the column's own kind as the older engine does on
// assignment (3.6 into a Byte is 4), so that the width checks see what will be stored.
QVariant coerce(const ColumnInfo& c, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    const bool number = isNumber(v);
    bool ok = number;
    const double d = number || v.typeId() == QMetaType::QString ? toNumber(v, &ok) : 0;
    switch (c.type) {
    case ColType::Byte:
    case ColType::Integer:
    case ColType::Long:
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
        if (ok) return roundToInteger(d, c.name);
        break;
    case ColType::Double:
        if (ok) return d;
        break;
    case ColType::Currency:
        if (v.typeId() == qMetaTypeId<Currency>()) return v;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return QVariant::fromValue(Currency::fromInt(v.toLongLong()));
        if (ok) return QVariant::fromValue(Currency::fromDouble(d));
        break;
    case ColType::YesNo:
        if (number) return d != 0;
        break;
    case ColType::Text:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return numberText(v.toDouble());
        if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().toString();
        if (number && v.typeId() != QMetaType::Bool) return QString::number(v.toLongLong());
        break;
    default:
        break;
    }
    return v;
}

// The checks the table's constraints make, so that a table without them refuses the same values.
void checkFits(const ColumnInfo& c, const QVariant& v) {
    const IntegerType* integer = integerType(c.type);
    if (v.typeId() == QMetaType::LongLong && integer) {
        const qint64 n = v.toLongLong();
        if (n < integer->min || n > integer->max) throw overflowError(c.name);
    }
    if (v.typeId() == QMetaType::QString && c.type == ColType::Text && c.textLength > 0) {
        const QString s = v.toString();
        if (s.size() > c.textLength && s.toUcs4().size() > c.textLength) throw tooLongError(c.name);
    }
}

}  // namespace

// ---------------------------------------------------------------- navigation

bool Recordset::eof() const { return rows_.isEmpty() || pos_ >= rows_.size(); }

bool Recordset::bof() const { return rows_.isEmpty() || pos_ < 0; }

int Recordset::RecordCount() const { return int(rows_.size() - deleted_.count(true)); }

void Recordset::MoveFirst() {
    for (int i = 0; i < rows_.size(); ++i)
        if (!deleted_[i]) {
            mode_ = EditMode::None;
            pos_ = i;
            return;
        }
    throw errorOf(ErrNoCurrentRecord);
}

void Recordset::MoveLast() {
    for (int i = int(rows_.size()) - 1; i >= 0; --i)
        if (!deleted_[i]) {
            mode_ = EditMode::None;
            pos_ = i;
            return;
        }
    throw errorOf(ErrNoCurrentRecord);
}

void Recordset::MoveNext() {
    if (eof()) throw errorOf(ErrNoCurrentRecord);
    mode_ = EditMode::None;
    do ++pos_;
    while (pos_ < rows_.size() && deleted_[pos_]);
}

void Recordset::setAbsolutePosition(int pos) {
    if (pos < 0 || pos >= rows_.size()) throw DbError(3001, QStringLiteral("Invalid argument."));
    mode_ = EditMode::None;
    pos_ = pos;
}

void Recordset::MoveToLastModified() {
    if (lastModified_ < 0 || lastModified_ >= rows_.size()) throw errorOf(ErrNoCurrentRecord);
    mode_ = EditMode::None;
    pos_ = lastModified_;
}

// ---------------------------------------------------------------- reading

int Recordset::indexOf(const QString& name) const {
    // Callers nearly always spell the column as the schema does: try that first.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return i;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const QVariant& Recordset::cell(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0) throw errorOf(ErrNotInCollection);
    // While a row is being added or edited, its fields read from the pending values.
    if (mode_ != EditMode::None) return buffer_[i];
    if (pos_ < 0 || pos_ >= rows_.size()) throw errorOf(ErrNoCurrentRecord);
    if (deleted_[pos_]) throw errorOf(ErrRecordDeleted);
    return rows_[pos_][i];
}

QVariant Recordset::value(const QString& name) const { return cell(name); }

bool Recordset::isNull(const QString& name) const { return !cell(name).isValid(); }

QString Recordset::text(const QString& name) const {
    const QVariant& v = cell(name);
    if (!v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Double: return numberText(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().toString();
        return v.toString();
    }
}

qint64 Recordset::integer(const QString& name) const {
    const QVariant& v = cell(name);
    if (!v.isValid()) return 0;
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    bool ok = false;
    const double d = toNumber(v, &ok);
    return ok ? roundToInteger(d, name) : 0;
}

double Recordset::number(const QString& name) const {
    const QVariant& v = cell(name);
    if (!v.isValid()) return 0;
    bool ok = false;
    const double d = toNumber(v, &ok);
    return ok ? d : 0;
}

Currency Recordset::currency(const QString& name) const {
    const QVariant& v = cell(name);
    if (!v.isValid()) return {};
    if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (v.typeId() == QMetaType::LongLong) return Currency::fromInt(v.toLongLong());
    bool ok = false;
    const double d = toNumber(v, &ok);
    return ok ? Currency::fromDouble(d) : Currency();
}

bool Recordset::yes(const QString& name) const {
    const QVariant& v = cell(name);
    return isNumber(v) && toNumber(v) != 0;
}

QDate Recordset::date(const QString& name) const {
    const QVariant d = readDate(cell(name));
    return d.typeId() == QMetaType::QDateTime ? d.toDateTime().date() : d.toDate();
}

// ---------------------------------------------------------------- writing

void Recordset::AddNew() {
    if (!updatable()) throw errorOf(ErrReadOnly);
    buffer_ = QVector<QVariant>(names_.size());
    dirty_ = QVector<bool>(names_.size(), false);
    mode_ = EditMode::Add;
}

void Recordset::Edit() {
    if (!updatable()) throw errorOf(ErrReadOnly);
    mode_ = EditMode::None;
    if (pos_ < 0 || pos_ >= rows_.size()) throw errorOf(ErrNoCurrentRecord);
    if (deleted_[pos_]) throw errorOf(ErrRecordDeleted);
    buffer_ = rows_[pos_];
    dirty_ = QVector<bool>(names_.size(), false);
    mode_ = EditMode::Edit;
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    if (mode_ == EditMode::None) throw errorOf(ErrUpdateWithoutEdit);
    const int i = indexOf(name);
    if (i < 0) throw errorOf(ErrNotInCollection);
    buffer_[i] = coerce(info_[i], v);
    dirty_[i] = true;
}

QVector<QVariant> Recordset::storedNow(qint64 rowid) const {
    QStringList all;
    for (const QString& n : names_) all << quoted(n);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(all.join(QStringLiteral(", ")), quoted(table_));
    const Recordset now = db_->query(sql, {rowid});
    return now.rows_.isEmpty() ? QVector<QVariant>() : now.rows_.first();
}

void Recordset::CheckUnchanged(const SameRow& same) const {
    if (!updatable()) throw errorOf(ErrReadOnly);
    if (pos_ < 0 || pos_ >= rows_.size()) throw errorOf(ErrNoCurrentRecord);
    if (deleted_[pos_]) throw errorOf(ErrRecordDeleted);
    const QVector<QVariant> now = storedNow(rowids_[pos_]);
    if (now.isEmpty()) throw errorOf(ErrRecordDeleted);
    if (!sameRow(now, rows_[pos_], same)) throw errorOf(ErrDataChanged);
}

void Recordset::Update(const SameRow& same) {
    if (mode_ == EditMode::None) throw errorOf(ErrUpdateWithoutEdit);
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < names_.size(); ++i) {
        if (!dirty_[i]) continue;
        checkFits(info_[i], buffer_[i]);
        cols << quoted(names_[i]);
        vals << buffer_[i];
    }

    if (mode_ == EditMode::Add) {
        QString sql = QStringLiteral("INSERT INTO ") + quoted(table_);
        if (cols.isEmpty())
            sql += QStringLiteral(" DEFAULT VALUES");
        else
            sql += QStringLiteral(" (%1) VALUES (%2)")
                       .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        const qint64 rowid = db_->scalar(sql + QStringLiteral(" RETURNING rowid"), vals).toLongLong();
        const QVector<QVariant> fresh = storedNow(rowid);
        const bool atEnd = pos_ >= rows_.size();
        rows_ << (fresh.isEmpty() ? buffer_ : fresh);
        rowids_ << rowid;
        deleted_ << false;
        if (atEnd) pos_ = int(rows_.size());
        lastModified_ = int(rows_.size()) - 1;
    } else {
        // The check and the write share one transaction: BEGIN IMMEDIATE holds the write lock,
        // so no other workstation can change the row between them.
        Transaction tr(*db_);
        qint64 rowid = rowids_[pos_];
        const QVector<QVariant> now = storedNow(rowid);
        if (now.isEmpty()) throw errorOf(ErrRecordDeleted);  // deleted meanwhile by someone else
        // Saving over a row another user changed since it was read would silently undo his change.
        if (!sameRow(now, rows_[pos_], same)) {
            CancelUpdate();
            throw errorOf(ErrDataChanged);
        }
        if (!cols.isEmpty()) {
            // The row id is read back: changing an INTEGER PRIMARY KEY column changes it.
            QStringList sets;
            for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
            vals << rowid;
            const QVariant changed = db_->scalar(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? RETURNING rowid")
                                                     .arg(quoted(table_), sets.join(QStringLiteral(", "))),
                                                 vals);
            if (!changed.isValid()) throw errorOf(ErrRecordDeleted);  // deleted meanwhile by someone else
            rowid = changed.toLongLong();
        }
        const QVector<QVariant> fresh = storedNow(rowid);
        tr.commit();
        if (!fresh.isEmpty()) rows_[pos_] = fresh;
        rowids_[pos_] = rowid;
        lastModified_ = pos_;
    }
    mode_ = EditMode::None;
    buffer_.clear();
    dirty_.clear();
}

Recordset Recordset::oneRow(const QVector<QVariant>& row) const {
    Recordset r;
    r.db_ = db_;
    r.names_ = names_;
    r.info_ = info_;
    r.rows_ = {row};
    r.deleted_ = {false};
    r.pos_ = 0;
    return r;
}

bool Recordset::sameRow(const QVector<QVariant>& a, const QVector<QVariant>& b, const SameRow& same) const {
    if (a.size() != b.size()) return false;
    if (same) return same(oneRow(b), oneRow(a));
    if (!blankTextIsNull_) return a == b;
    const auto blank = [](const QVariant& v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    for (int i = 0; i < a.size(); ++i) {
        if (info_[i].type == ColType::Text && blank(a[i]) && blank(b[i])) continue;
        if (a[i] != b[i]) return false;
    }
    return true;
}

void Recordset::takeRowids(const QString& table) {
    // The row ids are kept aside for writing back; the set shows the table's columns only.
    names_.removeFirst();
    info_.removeFirst();
    rowids_.clear();
    rowids_.reserve(rows_.size());
    for (auto& row : rows_) {
        rowids_ << row.first().toLongLong();
        row.removeFirst();
    }
    table_ = table;
}

void Recordset::Requery() {
    if (!db_) throw errorOf(ErrNoCurrentRecord);
    const qint64 current = (updatable() && pos_ >= 0 && pos_ < rowids_.size()) ? rowids_[pos_] : -1;
    Recordset fresh = db_->query(sql_, params_);
    if (updatable()) fresh.takeRowids(table_);
    fresh.blankTextIsNull_ = blankTextIsNull_;
    *this = std::move(fresh);
    if (current >= 0) {
        const int at = int(rowids_.indexOf(current));
        if (at >= 0) pos_ = at;
    }
}

void Recordset::CancelUpdate() {
    if (mode_ == EditMode::None) throw errorOf(ErrUpdateWithoutEdit);
    mode_ = EditMode::None;
    buffer_.clear();
    dirty_.clear();
}

void Recordset::Delete() {
    if (!updatable()) throw errorOf(ErrReadOnly);
    mode_ = EditMode::None;
    if (pos_ < 0 || pos_ >= rows_.size()) throw errorOf(ErrNoCurrentRecord);
    if (deleted_[pos_]) throw errorOf(ErrRecordDeleted);
    const int n = db_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_)), {rowids_[pos_]});
    deleted_[pos_] = true;
    if (n == 0) throw errorOf(ErrRecordDeleted);  // someone else deleted it first
}

}  // namespace db
