#pragma once
// The town hall's own data without its window: the one row of DatePrimarie and its locality
// in Localitati.
#include "db/Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The text columns of DatePrimarie in the order the window's fields show them.
inline constexpr const char* kColoaneDatePrimarie[12] = {"Denumire", "CodFiscal", "CodJudet", "Localitate",
                                                         "Str",      "Nr",        "Primar",   "Secretar",
                                                         "AsSocial", "CNPAsSocial", "OfPostal", "CodPostal"};

// The counties by name, each with its JudetID.
QList<std::pair<QString, qint64>> ListaJudete(db::Database& database);

// What the table holds: how many rows, and the texts of the row when there is exactly one.
struct DatePrimarieCitite {
    int randuri = 0;
    QStringList valori;  // one per column of kColoaneDatePrimarie
    qint64 tipLocalitate = 0;
    QString judet;
};
DatePrimarieCitite CitesteDatePrimarie(db::Database& database);

// Writes the one row (added when there is none, else the last one changed) and the
// locality's row, both or neither.
void SalveazaDatePrimarie(db::Database& database, const QStringList& valori, const QString& judet, qint64 judetID,
                          int tipLocalitate, const QString& localitate);

// The county and locality of the first row, the defaults of a new request; none without a row.
struct LocalitatePrimarie {
    QString judet;
    QString localitate;
};
std::optional<LocalitatePrimarie> CitesteLocalitatePrimarie(db::Database& database);
