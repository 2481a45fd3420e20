#pragma once
// The birth date the member editor reads from a CNP, without widgets. A date is made only
// where the CNP gives a century and a real calendar day: no day rolls over into the next
// month, and no year is left without its century.
#include <QDate>
#include <QString>

struct CnpData {
    QDate DataNast;  // invalid: no birth date can be read
    QString Text;    // "15 Aprilie 1990", or why there is no date
};

// `cnp`: a 13-character code. Its month is read first ("Luna incorecta"), then its day ("Zi
// incorecta", also for a day the month does not have, such as 29 February of a common year),
// then its century from the first digit: 1 and 2 the 1900s, 3 and 4 the 1800s, 5 and 6 the
// 2000s; any other first character gives "An necunoscut".
CnpData DataNasteriiDinCnp(const QString& cnp);

// The age the member editor shows for `birth`: ComputeVarsta against the first day of the
// working month (AnSetat, LunaSetata).
int VarstaLaLunaDeLucru(const QDate& birth);
