#pragma once
// The request editor's figures without its widgets: total income, income per member, the
// counts, the eligibility decision and the amount. The window passes in what its boxes and
// lists hold and shows what comes back; every message returned is shown once, in order.
#include "db/Db.h"
#include "request/CerereEditata.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Request states that give no amount: 3 suspended, 4 ceased, 5 rejected.
inline constexpr int StareRespinsa = 5;

// The text of an amount in a box: "." and at most four decimals, no grouping, no trailing
// zeros, whatever the locale ("1234.56", "3000"), so that SumaDinCaseta reads it back exactly.
QString TextCaseta(Currency suma);
// The amount a box holds; "," is read as the decimal separator as well. An empty box or a text
// that is not an amount reads as 0; an amount past the range is error 6 "Overflow".
Currency SumaDinCaseta(QStringView text);

// `SumVenituri`: the sum of all 83 incomes. A total past the range of amounts is refused with
// a message and no total.
struct TotalVenituri {
    bool Refuzat = false;
    Currency Total;
    QString Mesaj;
};
TotalVenituri SumVenituri(const std::array<Currency, NrCoduriVenit>& venituri);

// The income per member: the total divided by the members, rounded half to even to four
// decimals (the value the eligibility rule compares). None without members: the box keeps
// its text.
std::optional<Currency> VenitPeMembru(Currency venitTotal, int nrMembrii);

// What `ComputeCuantum` reads from the window: the member count, income per member and children
// count of its boxes and the value of the request state list (0 when none is chosen).
struct IntrariCuantum {
    int NrMembrii = 0;
    Currency VenitPeMembru;
    int NrCopii = 0;
    int Stare = 0;
};
struct RezultatCuantum {
    Currency Cuantum;
    bool Respinsa = false;  // the window sets the request state list to StareRespinsa
    QString Mesaj;          // empty: nothing to show
};
// `ComputeCuantum`: the amount and the eligibility decision against the active school year,
// read from the database only when the decision needs it.
RezultatCuantum ComputeCuantum(db::Database& database, const IntrariCuantum& in);

// Shown when the member list has another number of rows than the request has members; `Calcule`
// and the save both compare them.
QString MesajNepotrivireMembrii();

// `Calcule`: the counts from the member list, then the income per member and the amount.
struct RezultatCalcule {
    int NrMembrii = 0;
    int NrCopii = 0;
    std::optional<Currency> VenitPeMembru;  // none: the box keeps its text
    RezultatCuantum Cuantum;                // its message is moved into Mesaje
    QStringList Mesaje;                     // in the order they arose
};
// `randuriLista`: the rows of the window's member list, which must match the members;
// `venitTotal` and `stare`: what the total income box and the state list hold.
RezultatCalcule Calcule(db::Database& database, const CerereEditata& cerere, int randuriLista, Currency venitTotal, int stare);
