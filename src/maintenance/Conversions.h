#pragma once
// The two one-off conversions of the maintenance window, without widgets. Each asks its
// questions and reads first, then writes in one transaction and reports after the commit;
// a database error is thrown with nothing written. Run them inside RunRepair.
namespace db {
class Database;
}

namespace maintenance {

// July 2015: checks the June 2015 requests in payment, archives their June hours into
// IstoricOre and recomputes the hours of the July 2015 requests in payment.
void SchimbareNrOre(db::Database& db);

// July 2014: a modified request (state 7) for every open request in the states 1, 2, 6, 7, 8
// (the ones an earlier run generated excepted), with its child rows, and the old one closed on
// 30 June 2014. `pastreazaData`: the new requests keep the old request date. `luna`/`an`: the
// working month, which must be July 2014.
void GenerareCereri(db::Database& db, bool pastreazaData, int luna, int an);

}  // namespace maintenance
