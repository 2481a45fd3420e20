#include "members/Persoane.h"

#include "refdata/Liste.h"

namespace persoane {

const std::array<ColumnSpec, ColumnCount>& columns() {
    static const std::array<ColumnSpec, ColumnCount> c{{{"ID", 0},
                                                        {"Nume", 1500},
                                                        {"Prenume", 2000},
                                                        {"CNP", 1500},
                                                        {"Tip Act", 800},
                                                        {"Serie BI", 800},
                                                        {"Nr BI", 1000},
                                                        {"Eliberat", 1500}}};
    return c;
}

const std::array<Field, 6>& fields() {
    // The limits are the columns' own, so that no text the box takes is refused on saving.
    static const std::array<Field, 6> f{{{"Nume", 20},
                                         {"Prenume", 30},
                                         {"CNP", 13},
                                         {"SerieBI", 3},
                                         {"NrBI", 9},
                                         {"Eliberat", 0}}};
    return f;
}

QHash<qint64, QString> tipuriActe(db::Database& database) {
    QHash<qint64, QString> out;
    for (const auto& [cod, text] : ListaDateGen(database, 28))
        if (!out.contains(cod)) out.insert(cod, text);
    return out;
}

QStringList cells(const db::Recordset& rec, const QHash<qint64, QString>& tipuri) {
    QStringList c;
    c.reserve(ColumnCount);
    c << rec.text(QStringLiteral("MembruID")) << rec.text(QStringLiteral("Nume")) << rec.text(QStringLiteral("Prenume"))
      << rec.text(QStringLiteral("CNP"));
    c << (rec.isNull(QStringLiteral("TipAct")) ? QString() : tipuri.value(rec.integer(QStringLiteral("TipAct"))));
    c << rec.text(QStringLiteral("SerieBI")) << rec.text(QStringLiteral("NrBI")) << rec.text(QStringLiteral("Eliberat"));
    return c;
}

bool usedByRequest(db::Database& database, qint64 membruID) {
    // A titular or partner without a request-member row counts too: deleting him or her
    // would leave the request pointing at nobody.
    return database
               .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM CereriMembrii WHERE MembruID = ?1) "
                                       "OR EXISTS (SELECT 1 FROM Cereri WHERE MembruID1 = ?1) "
                                       "OR EXISTS (SELECT 1 FROM Cereri WHERE MembruID2 = ?1)"),
                        {membruID})
               .toLongLong() != 0;
}

bool deletePerson(db::Database& database, db::Recordset& rs) {
    db::Transaction tr(database);
    if (usedByRequest(database, rs.integer(QStringLiteral("MembruID")))) return false;
    rs.Delete();
    tr.commit();
    return true;
}

std::optional<Person> firstWithCnp(db::Database& database, const QString& cnp) {
    db::Recordset rs = database.query(
        QStringLiteral("SELECT MembruID, Nume, Prenume FROM Membrii WHERE CNP = ? ORDER BY MembruID LIMIT 1"), {cnp});
    if (rs.eof()) return std::nullopt;
    return Person{rs.integer(QStringLiteral("MembruID")), rs.text(QStringLiteral("Nume")),
                  rs.text(QStringLiteral("Prenume"))};
}

void writePerson(db::Database& database, db::Recordset& rs, bool editing, const Texts& texts) {
    db::Transaction tr(database);
    // A request's save may have stored an empty text over a Null one: the same person still.
    rs.setBlankTextIsNull(true);
    if (editing) {
        rs.Edit();
    } else {
        const qint64 key = database.nextKey(QStringLiteral("Membrii"), QStringLiteral("MembruID"));
        rs.AddNew();
        rs.setValue(QStringLiteral("MembruID"), key);
    }
    // The update sets only the columns given a value: the others stay exactly as stored.
    for (size_t i = 0; i < fields().size(); ++i)
        if (texts[i]) rs.setValue(QString::fromLatin1(fields()[i].column), *texts[i]);
    rs.Update();
    tr.commit();
}

}  // namespace persoane
