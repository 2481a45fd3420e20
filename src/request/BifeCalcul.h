#pragma once
// The goods dialog's figures without its widgets: the fixed goods list as it reads it, a
// typed quantity, the total value of the goods and the check-list text of the request.
#include "db/Db.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringView>
#include <QVector>

// Rows of the exclusion check list and of the goods grid (the request keeps 9 and 75 values).
inline constexpr int NrRanduriBife = 9;

// One row of ListaBife.
struct RandBife {
    int NrBifa = 0;
    QString Tip;
    int Cod = 0;
    QString Denumire;
    Currency Valoare;  // reference value in euro
};

struct ListaBifeCitita {
    QVector<RandBife> Bife;    // NrBifa 1 to 9, at most nine, in NrBifa order
    QVector<RandBife> Bunuri;  // NrBifa from 10 on, at most 75, in NrBifa order
};
// Reads ListaBife; a shorter list gives fewer rows, never rows of the other part.
ListaBifeCitita CitesteListaBife(db::Database& database);

// A typed quantity: the number the text begins with (digits with at most one "." or ","
// as decimal separator, an optional sign); 0 when it begins with none.
struct Cantitate {
    bool PreaMare = false;  // past the range of amounts: no value
    Currency Valoare;
};
Cantitate CitesteCantitate(QStringView text);

// The sum of quantity times reference value over the rows, exact.
struct TotalBunuri {
    enum Stare { Ok, CantitatePreaMare, TotalPreaMare } stare = Ok;
    Currency Total;
};
TotalBunuri CalculeazaTotal(const QVector<Cantitate>& cantitati, const QVector<Currency>& valori);

// `BifeCerere` after OK: "1" or "0" per ticked row of the list; characters of rows the list
// does not show (a short ListaBife) are kept as they were, up to the ninth.
QString BifeDinLista(const QVector<bool>& bifate, const QString& bifeVechi);
