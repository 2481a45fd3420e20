#pragma once
// The month's children for the reports: one row per child for whom the voucher is asked in an
// active request (granted, resumed, modified) of the active school year, in request-number order.
#include "db/Db.h"

#include <QDate>
#include <optional>

namespace reports {

// A request counts when DataStare < D1 and (DataStop IS NULL OR DataStop >= D2).
struct LimiteData {
    QDate D1;
    QDate D2;
};

// Anexa 2: D1 the first of the month after, D2 the last day of the month.
LimiteData LimiteAnexa2(int luna, int an);
// Anexa 4, Raport A.J.P.I.S and Anexa 5, both families alike: D1 the first of the month after,
// D2 the first of the month, so a request closed the day before the month (replaced by a new
// one) is not listed beside its successor.
LimiteData LimiteLunare(int luna, int an);

// Columns: CerereID, NrCerere, DataCerere, NrDisp, DataDisp, MembruID1, FamilieID (the request),
// MembruID, Nume, Prenume, CNP (the child), GradinitaID (the child's kindergarten); and read in
// the same pass, Null where the row is missing: TitularGasit, TitularNume, TitularPrenume,
// TitularCNP (the titular), FamilieGasita, FamLocalitate, FamStrada, FamNr, FamSc, FamAp (the
// family), GradinitaGasita, Gradinita (the kindergarten's name).
// `gradinita` limits the rows to one kindergarten (Anexa 2). `ultimaPeFamilie`: of a family
// with several requests in force in the month only the latest counts.
db::Recordset SelectieCopii(db::Database& d, const LimiteData& limite, uint8_t anScolar,
                            std::optional<int> gradinita = std::nullopt, bool ultimaPeFamilie = false);

}  // namespace reports
