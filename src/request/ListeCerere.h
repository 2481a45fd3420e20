#pragma once
// The lists the request editor's small dialogs offer (documents, incomes), without the
// dialogs; each is read whole before a dialog changes.
#include "db/Db.h"

#include <QString>
#include <QStringList>

// The documents of ListaActe by NrAct, each as the list shows it: "NrAct. - Denumire".
QStringList CitesteListaActe(db::Database& database);

// The names of the first `maxim` income categories of ListaVenituri, by CodVenit.
QStringList CitesteDenumiriVenituri(db::Database& database, int maxim);
