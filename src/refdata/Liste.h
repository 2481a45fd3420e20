#pragma once
// The lookup lists that the editors' boxes offer, without the boxes: each list is its rows of
// key and text, in the order the boxes show them, read before any box changes.
#include "db/Db.h"

#include <QString>
#include <QVector>
#include <utility>

using RanduriLista = QVector<std::pair<int, QString>>;

RanduriLista ListaMotive(db::Database& database);
RanduriLista ListaScoli(db::Database& database);
RanduriLista ListaPolitii(db::Database& database);
RanduriLista ListaAniScolari(db::Database& database);
RanduriLista ListaStrazi(db::Database& database);
// List `tip` of DateGen, by Ordine. Its codes are stored in byte columns: a code no byte holds
// is refused with an overflow, as storing it would be.
RanduriLista ListaDateGen(db::Database& database, int tip);
