#pragma once
// The lookup lists that the editors' boxes offer, without the boxes: each list is its rows of
// key and text, in the order the boxes show them, read before any box changes.
#include "db/Db.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

using RanduriLista = QVector<std::pair<int, QString>>;

RanduriLista ListaMotive(db::Database& database);
RanduriLista ListaScoli(db::Database& database);
RanduriLista ListaPolitii(db::Database& database);
RanduriLista ListaAniScolari(db::Database& database);
RanduriLista ListaStrazi(db::Database& database);
// The order of a DateGen list: its own (Ordine, rows of equal Ordine as they were added), or
// the table's, for the one place that shows the rows as they were added.
enum class OrdineLista { Ordine, Tabel };
// List `tip` of DateGen. Its codes are stored in byte columns: a code no byte holds is refused
// with an overflow, as storing it would be.
RanduriLista ListaDateGen(db::Database& database, int tip, OrdineLista ordine = OrdineLista::Ordine);
// The text of code `cod` of list `tip`, as its list shows it (of two rows with one code, the
// first in the list's order); none when the code is Null or the list has no such row.
std::optional<QString> TextDateGen(db::Database& database, int tip, const QVariant& cod);
// The same text inside a statement that reads it with its rows: a sub-select of the text of the
// code `codSql` (an SQL expression) of list `tip`, Null when there is none.
QString TextDateGenSql(int tip, const QString& codSql);
