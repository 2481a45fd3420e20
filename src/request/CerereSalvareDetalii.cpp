// The save's detail rows and the closing of the request before the saved one.
#include "request/CerereSalvare.h"

#include "request/CampuriMembru.h"
#include "request/IncarcaCerere.h"

#include <algorithm>

void ScrieDetalii(db::Database& d, const CerereEditata& c, int32_t cerereID) {
    // Only amounts above 0 become rows, so an income set back to 0 leaves none.
    d.exec(QStringLiteral("DELETE FROM Venituri WHERE CerereID = ?"), {cerereID});
    for (int i = 0; i < NrCoduriVenit; ++i)
        if (c.VenituriCerere[size_t(i)] > Currency())
            d.exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, ?)"),
                   {cerereID, i + 1, QVariant::fromValue(c.VenituriCerere[size_t(i)])});

    d.exec(QStringLiteral("DELETE FROM Locuinte WHERE CerereID = ?"), {cerereID});
    for (int i = 0; i < NrCoduriLocuinta; ++i)
        if (c.LocuinteCerere[size_t(i)].Bifat)
            d.exec(QStringLiteral("INSERT INTO Locuinte (CerereID, Cod) VALUES (?, ?)"), {cerereID, i + 1});

    // Stored one below the goods' own number; the loader reads them back the same way.
    d.exec(QStringLiteral("DELETE FROM BifeText WHERE CerereID = ?"), {cerereID});
    for (int i = 0; i < NrBunuri; ++i)
        if (c.CantitatiBunuri[size_t(i)] > Currency())
            d.exec(QStringLiteral("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (?, ?, ?)"),
                   {cerereID, i + 9, QVariant::fromValue(c.CantitatiBunuri[size_t(i)])});
}

CerereEditata DetaliiScrise(CerereEditata c) {
    const auto caScrise = [](auto& sume) {
        for (Currency& suma : sume)
            if (!(suma > Currency())) suma = Currency();
    };
    caScrise(c.VenituriCerere);
    caScrise(c.CantitatiBunuri);
    for (LocuintaRecord& l : c.LocuinteCerere) l.Cod = 0;
    // The request row's own values, compared with that row.
    c.DateLocuintaCerere = DateLocuintaRecord();
    c.BifeCerere.clear();
    c.ActeBifeCerere.clear();
    for (MembruRecord& m : c.MatriceMembrii) {
        MembruRecord rand;
        rand.MembruID = m.MembruID;
        PentruCampuriMembruCerere([&](const char*, auto camp) { rand.*camp = m.*camp; });
        rand.Adeverinte = m.Adeverinte;
        // The loader does not read the certificate's own key.
        for (AdeverintaRecord& a : rand.Adeverinte) a.AdevID = 0;
        m = rand;
    }
    return c;
}

void VerificaRandurileCitite(db::Database& d, const SalvareCerere& s) {
    if ((s.Mod != 2 && s.Mod != 3) || !s.Citita) return;
    int32_t cerereID = s.CerereIDParinte;
    if (s.Mod == 2) {
        cerereID = int32_t(s.Cereri.integer(T("CerereID")));
        // Deleted meanwhile: the write of its own row says so.
        if (!d.scalar(QStringLiteral("SELECT 1 FROM Cereri WHERE CerereID = ?"), {cerereID}).isValid()) return;
    } else {
        // The new request copies the row it was made from (VerificaCerereaCurenta found it there).
        s.Cereri.CheckUnchanged(AceeasiCerere(d));
    }
    // Read again as the editor read them: a request saved meanwhile with the same content, its
    // rows written anew under new row ids, is no change.
    CerereEditata acum;
    try {
        acum = IncarcaDetaliiCerere(d, cerereID);
    } catch (const ValoareNecitita&) {
        // Readable when the editor read it: changed since.
        throw db::engineError(db::ErrDataChanged);
    }
    if (!(DetaliiScrise(acum) == DetaliiScrise(*s.Citita))) throw db::engineError(db::ErrDataChanged);
}

CerereStearsa::CerereStearsa() : db::DbError(db::engineError(db::ErrRecordDeleted)) {}

QList<qint64> CereriFamiliei(db::Database& d, qint64 familieID) {
    QList<qint64> chei;
    for (db::Recordset rs = d.query(QStringLiteral("SELECT CerereID FROM Cereri WHERE FamilieID = ? ORDER BY CerereID"),
                                    {familieID});
         !rs.eof(); rs.MoveNext())
        chei << rs.integer(QStringLiteral("CerereID"));
    return chei;
}

void VerificaCerereaCurenta(db::Database& d, const SalvareCerere& s) {
    qint64 familie = 0;
    if (s.Mod == 3) {
        // Two workstations adding a request from the same one would leave the family two open
        // requests: the second finds the request it would close closed already. A delete on
        // another workstation reopens the request before the deleted one: the request to close
        // is gone.
        // A key naming another family's request names none the editor read: a workstation on the
        // version before gives a deleted request's key again.
        db::Recordset parinte =
            d.query(QStringLiteral("SELECT DataStop FROM Cereri WHERE CerereID = ? AND FamilieID = ?"),
                    {s.CerereIDParinte, s.FamilieIDParinte});
        if (parinte.eof()) throw CerereStearsa();
        if (!parinte.isNull(QStringLiteral("DataStop"))) throw db::engineError(db::ErrDataChanged);
        familie = s.FamilieIDParinte;
    } else if (s.Mod == 2) {
        db::Recordset corectata =
            d.query(QStringLiteral("SELECT FamilieID, DataStop FROM Cereri WHERE CerereID = ? AND FamilieID IS ?"),
                    {s.Cereri.value(QStringLiteral("CerereID")), s.Cereri.value(QStringLiteral("FamilieID"))});
        if (corectata.eof()) throw CerereStearsa();
        const bool curenta = corectata.isNull(QStringLiteral("DataStop"));
        // Current when the editor read it, closed since by a new request of the family.
        if (s.Cereri.isNull(QStringLiteral("DataStop")) && !curenta) throw db::engineError(db::ErrDataChanged);
        if (!curenta) return;  // a closed request closes nothing
        familie = corectata.integer(QStringLiteral("FamilieID"));
    } else {
        return;
    }
    for (const qint64 cheie : CereriFamiliei(d, familie))
        if (!std::binary_search(s.CereriFamilie.cbegin(), s.CereriFamilie.cend(), cheie))
            throw db::engineError(db::ErrDataChanged);
}

QStringList InchideCerereaAnterioara(db::Database& d, const SalvareCerere& s, int32_t cerereID) {
    const QDate ziuaDinainte = s.Campuri.DataStart.addDays(-1);
    if (s.Mod == 3) {
        const int n = d.exec(QStringLiteral("UPDATE Cereri SET DataStop = ? WHERE CerereID = ? AND FamilieID = ?"),
                             {ziuaDinainte, s.CerereIDParinte, s.FamilieIDParinte});
        if (n == 0) return {QStringLiteral("Exceptie Brindova. Nu gasesc CerereaID Parinte. Sunati la 0700-000000!")};
        return {};
    }
    if (s.Mod != 2) return {};
    // A correction closes the request before it only when it is the family's current one: a
    // request closed already lies inside the chain, and closing another from it could end
    // that one before its own start.
    db::Recordset corectata = d.query(QStringLiteral("SELECT FamilieID, DataStop FROM Cereri WHERE CerereID = ?"),
                                      {cerereID});
    if (corectata.eof() || !corectata.isNull(QStringLiteral("DataStop"))) return {};
    // The family's latest request that starts before the corrected one.
    const QVariant anterioara = d.scalar(
        QStringLiteral("SELECT CerereID FROM Cereri WHERE FamilieID = ? AND CerereID <> ? AND readdate(DataStart) < ? "
                       "ORDER BY readdate(DataStart) DESC, CerereID DESC LIMIT 1"),
        {corectata.value(QStringLiteral("FamilieID")), cerereID, s.Campuri.DataStart});
    if (anterioara.isValid())
        d.exec(QStringLiteral("UPDATE Cereri SET DataStop = ? WHERE CerereID = ?"), {ziuaDinainte, anterioara});
    return {};
}
