/*
 * Checks, inside a write, that a request still stands under its family, and gives the text the
 * clerk sees when it does not.
 */
#include "request/CerereExista.h"

#include "request/CerereSalvare.h"

void VerificaCerereaExista(db::Database& d, const QVariant& cerereID, const QVariant& familieID) {
    // IS rather than = lets a null family key match a stored null.
    if (!d.scalar(QStringLiteral("SELECT 1 FROM Cereri WHERE CerereID = ? AND FamilieID IS ?"), {cerereID, familieID})
             .isValid())
        throw CerereStearsa();
}

QString MesajCerereStearsa() {
    return QStringLiteral("Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea loc. "
                          "Aceasta fereastra se va inchide!");
}
