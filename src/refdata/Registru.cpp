#include "refdata/Registru.h"

#include <QHash>
#include <QList>

db::Recordset DeschideRegistru(db::Database& database, const QString& table, const QString& key) {
    return database.openTable(table, {}, {}, key);
}

bool NumeExistent(db::Database& database, const RegistruTabel& tabel, const QString& name,
                  std::optional<qint64> exceptKey) {
    // Equality, so the name is never read as a pattern.
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE_RO")
                               .arg(tabel.key, tabel.name, tabel.columns[0]);
    const QVariant other = !exceptKey ? database.scalar(select, {name})
                                      : database.scalar(select + QStringLiteral(" AND %1 <> ?").arg(tabel.key),
                                                        {name, *exceptKey});
    return other.isValid() && !other.isNull();
}

bool SalveazaRandRegistru(db::Database& database, db::Recordset& rs, const RegistruTabel& tabel, bool adding,
                          const QStringList& texts, const std::function<bool(qint64)>& keyAllowed) {
    db::Transaction tr(database);
    if (adding) {
        const qint64 key = database.nextKey(tabel.name, tabel.key);
        if (!keyAllowed(key)) return false;
        rs.AddNew();
        rs.setValue(tabel.key, key);
    } else {
        rs.Edit();
    }
    for (int i = 0; i < texts.size(); ++i) rs.setValue(tabel.columns[i], texts[i]);
    rs.Update();
    tr.commit();
    return true;
}

bool GradinitaFolosita(db::Database& database, qint64 scoalaID) {
    return database.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM CereriMembrii WHERE GradinitaID = ?)"), {scoalaID})
               .toLongLong() != 0;
}

namespace {

// Every character that NOCASE_RO takes for `c`: those of the same case folding.
QList<char32_t> sameFolding(char32_t c) {
    // Folded -> the other characters folding to it. Case exists in the first two planes only.
    static const QHash<char32_t, QList<char32_t>> others = [] {
        QHash<char32_t, QList<char32_t>> m;
        for (char32_t x = 0; x < 0x20000; ++x)
            if (QChar::toCaseFolded(x) != x) m[QChar::toCaseFolded(x)].append(x);
        return m;
    }();
    const char32_t folded = QChar::toCaseFolded(c);
    QList<char32_t> out{folded};
    out += others.value(folded);
    return out;
}

// The beginnings, as NOCASE orders them (ASCII letters lower case), that every name reading as
// `name` under NOCASE_RO starts with: its first few characters, each in each of its forms.
QList<QByteArray> beginnings(const QString& name) {
    constexpr int kMost = 16;
    QList<QByteArray> out{QByteArray()};
    const QList<uint> chars = name.toUcs4();
    for (int i = 0; i < chars.size() && i < 4; ++i) {
        QList<QByteArray> longer;
        for (const char32_t form : sameFolding(chars[i])) {
            const QByteArray bytes = QString::fromUcs4(&form, 1).toUtf8().toLower();  // toLower: ASCII only on bytes
            for (const QByteArray& b : out)
                if (!longer.contains(b + bytes)) longer.append(b + bytes);
        }
        if (longer.size() > kMost) break;
        out = longer;
    }
    return out;
}

}  // namespace

bool StradaFolosita(db::Database& database, const QString& denumire) {
    // The index orders by NOCASE, blind to the case of ASCII letters only: a search of each
    // beginning the name may have in the file, and of those rows the ones that read as it.
    for (const QByteArray& from : beginnings(denumire)) {
        if (from.isEmpty()) {
            // NOCASE and NOCASE_RO agree on the empty text alone.
            if (database.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Familii WHERE Strada = ?)"), {denumire})
                    .toLongLong() != 0)
                return true;
            continue;
        }
        // Above every text beginning with `from`, in NOCASE's order.
        QByteArray to = from;
        to[to.size() - 1] = char(uchar(to.back()) + 1);
        if (database
                .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Familii WHERE Strada >= ? AND Strada < CAST(? AS TEXT) "
                                       "AND Strada = ? COLLATE NOCASE_RO)"),
                        {QString::fromUtf8(from), to, denumire})
                .toLongLong() != 0)
            return true;
    }
    return false;
}
