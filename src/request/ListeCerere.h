#pragma once
// The lists the request editor's small dialogs offer (documents, incomes, housing), without
// the dialogs; each is read whole before a dialog changes.
#include "db/Db.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <utility>

// The documents of ListaActe by NrAct, each as the list shows it: "NrAct. - Denumire".
QStringList CitesteListaActe(db::Database& database);

// The names of the first `maxim` income categories of ListaVenituri, by CodVenit.
QStringList CitesteDenumiriVenituri(db::Database& database, int maxim);

// List `tip` of DateGen by Ordine, its codes kept in the byte the housing data stores them in.
QVector<std::pair<uint8_t, QString>> CitesteListaLocuinta(db::Database& database, int tip);
