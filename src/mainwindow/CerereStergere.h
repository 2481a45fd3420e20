#pragma once
// The delete of one request without its window. The whole delete is one transaction: a
// failure at any step leaves the database as it was, and no row of the request stays behind
// (the file has no cascading deletes to remove them).
#include "db/Db.h"

class CerereStergere {
public:
    // Payments recorded for the request; a request that has any is never deleted.
    static qint64 plati(db::Database& db, qint64 cerereID);

    // Begins the transaction; the object rolls it back when it goes before commit().
    CerereStergere(db::Database& db, qint64 cerereID);

    // Deletes the persons of the request found in no other request (as a member, its titular or
    // its partner), the request's own rows (members, incomes, housing, goods, certificates,
    // dispositions, inquiry, hours) and the request; when it was the family's only request, the
    // family as well, otherwise the family's newest remaining request (by DataStart) becomes its
    // current request again.
    // False, with nothing deleted, when by then the request is gone already (deleted elsewhere:
    // cerere() has no rows) or has payments (recorded meanwhile elsewhere).
    bool run();
    void commit() { tx_.commit(); }

    // The request as read inside the transaction: no rows when run() found it gone.
    db::Recordset& cerere() { return cerere_; }
    qint64 familieID() const { return familieID_; }
    bool familieStearsa() const { return familieStearsa_; }

private:
    db::Database& db_;
    db::Transaction tx_;
    qint64 cerereID_;
    db::Recordset cerere_;
    qint64 familieID_ = 0;
    bool familieStearsa_ = false;
};
