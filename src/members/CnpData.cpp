#include "members/CnpData.h"

#include "core/Cnp.h"
#include "core/Globals.h"

namespace {
// The number of two digits at `pos`; -1 when they are not both digits.
int doiDigiti(const QString& s, int pos) {
    if (s.size() < pos + 2) return -1;
    const QChar a = s[pos], b = s[pos + 1];
    if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9') return -1;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

int secol(QChar first) {
    switch (first.unicode()) {
    case '1': case '2': return 1900;
    case '3': case '4': return 1800;
    case '5': case '6': return 2000;
    default: return 0;
    }
}
}  // namespace

CnpData DataNasteriiDinCnp(const QString& cnp) {
    const int luna = doiDigiti(cnp, 3);
    if (luna < 1 || luna > 12) return {QDate(), QStringLiteral("Luna incorecta")};
    const int zi = doiDigiti(cnp, 5);
    if (zi < 1 || zi > 31) return {QDate(), QStringLiteral("Zi incorecta")};
    const int an = doiDigiti(cnp, 1);
    const int sec = cnp.isEmpty() ? 0 : secol(cnp[0]);
    if (an < 0 || sec == 0) return {QDate(), QStringLiteral("An necunoscut")};
    const QDate d(sec + an, luna, zi);
    if (!d.isValid()) return {QDate(), QStringLiteral("Zi incorecta")};
    return {d, QString::number(zi) + QChar(' ') + NumeLuni.value(luna - 1) + QChar(' ') + QString::number(d.year())};
}

int VarstaLaLunaDeLucru(const QDate& birth) {
    return ComputeVarsta(QDate(AnSetat, LunaSetata, 1), birth, QString());
}
