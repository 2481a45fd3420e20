#pragma once
// The bulk repairs of the maintenance window, without widgets. Each reads what it would
// change, asks (Yes/No) with the number of rows before it changes any, writes everything in
// one transaction and then reports. Nothing to change: nothing is asked and the report says 0.
// A database error is thrown with nothing written; run them inside RunRepair.
#include <QString>

namespace db {
class Database;
}

namespace maintenance {

// Certificates and housing rows whose request no longer exists are deleted (rows without a
// request key are left alone).
void EliminareActeOrfane(db::Database& db);
// Kinship codes of the older list one step down (3->2, 4->3, 5->4, 6->5), once per database:
// the DateGen marker row records the run and a second run is refused.
void RenumberRudenie(db::Database& db);
// DataStare = DataCerere for the granted requests dated in month `luna` of year `an`; `suprascrie`:
// also those whose DataStare is already set.
void SetDataStareFromDataCerere(db::Database& db, bool suprascrie, int luna, int an);
// An empty DataStart takes DataStare.
void DataStartDinDataStare(db::Database& db);
// Each family's NrDosar takes the NrCerere of its request read last (in key order).
void NrDosarDinNrCerere(db::Database& db);
// Requests without a disposition (1) become granted (2).
void StareFaraDispLaAprobate(db::Database& db);
// DataNast from the CNP; a CNP that gives no valid date leaves DataNast as it is and is
// counted in the closing message.
void DataNastDinCNP(db::Database& db);
// NrMembrii = the number of the request's member rows; an empty NrMembrii is left alone.
void NrMembriiRecalcul(db::Database& db);
// Plata = Cuantum on every request, after the warning question.
void CopiereCuantumPestePlata(db::Database& db);

}  // namespace maintenance
