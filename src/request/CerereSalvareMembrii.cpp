// The save's members: each person found by CNP or added, the member rows of the request and
// the certificates.
#include "request/CerereSalvare.h"

#include "request/IncarcaCerere.h"

namespace {

// The person with the member's CNP, rewritten, or a new person; returns the person's key.
qint64 scriePersoana(db::Database& d, const MembruRecord& m) {
    const QVariantList date{m.Nume, m.Prenume, m.CNP, m.DataNast, m.TipAct, m.SerieBI,
                            m.NrBI, m.Eliberat, m.DataElib, m.Dizabilitate};
    // Of several persons with one CNP the first keeps being the one rewritten.
    const PersoanaCitita acum = CitestePersoana(d, m.CNP);
    // Changed, added or removed on another workstation since this editor read the person: the
    // values it holds would go over a correction made there. Compared with what was read, not
    // with what the clerk typed, so the clerk's own changes are written.
    if (m.Citita && m.Citita->Cheie == m.CNP && !(*m.Citita == acum)) throw db::engineError(db::ErrDataChanged);
    if (acum.Exista) {
        QVariantList params = date;
        params << acum.MembruID;
        d.exec(QStringLiteral("UPDATE Membrii SET Nume = ?, Prenume = ?, CNP = ?, DataNast = ?, TipAct = ?, SerieBI = ?, "
                              "NrBI = ?, Eliberat = ?, DataElib = ?, Dizabilitate = ? WHERE MembruID = ?"),
               params);
        return acum.MembruID;
    }
    const qint64 key = d.nextKey(T("Membrii"), T("MembruID"));
    QVariantList params{key};
    params << date;
    d.exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, DataNast, TipAct, SerieBI, NrBI, Eliberat, "
                          "DataElib, Dizabilitate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           params);
    return key;
}

void scrieMembruCerere(db::Database& d, const MembruRecord& m, int32_t cerereID, qint64 membruID, uint8_t anScolar) {
    d.exec(QStringLiteral(
               "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, CetatenieID, TaraCetatenie, ResedintaID, "
               "LocResedinta, TaraResedinta, StCivila, Studii, DrAsSociala, OcupatieID, LucreazaAfara, GradinitaID, "
               "Perioada1, TaraAfara1, Perioada2, TaraAfara2, LocuitAfara, Perioada11, TaraAfara11, Perioada22, "
               "TaraAfara22, Venit, AnScolar, VMG, Alocatie, Incalzire, TipIncalzTrecut, Stare, MotivStare, DataStare, "
               "Scutit, Lucrator) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {cerereID,      membruID,      m.RudenieID,     m.CetatenieID,    m.TaraCetatenie,
            m.ResedintaID, m.LocResedinta, m.TaraResedinta, m.StCivila,       m.Studii,
            m.DrAsSociala, m.OcupatieID,  m.LucreazaAfara, m.GradinitaID,    m.Perioada1,
            m.TaraAfara1,  m.Perioada2,   m.TaraAfara2,    m.LocuitAfara,    m.Perioada11,
            m.TaraAfara11, m.Perioada22,  m.TaraAfara22,   QVariant::fromValue(m.Venit),
            anScolar,      m.VMG,         m.Alocatie,      m.Incalzire,      m.TipIncalzTrecut,
            m.Stare,       m.MotivStare,  m.DataStare,     m.Scutit,         m.Lucrator});
}

}  // namespace

void ScrieMembrii(db::Database& d, SalvareCerere& s, int32_t cerereID) {
    d.exec(QStringLiteral("DELETE FROM CereriMembrii WHERE CerereID = ?"), {cerereID});
    // All the request's certificates go first: those of a member taken off the list and those
    // of a member whose list was emptied must not stay behind.
    d.exec(QStringLiteral("DELETE FROM Adeverinte WHERE CerereID = ?"), {cerereID});
    QVariant titular, partener;
    for (const MembruRecord& m : s.Cerere.MatriceMembrii) {
        const qint64 persoana = scriePersoana(d, m);
        if (m.RudenieID == 1) titular = persoana;
        else if (m.RudenieID == 2) partener = persoana;
        scrieMembruCerere(d, m, cerereID, persoana, s.AnScolar);
        for (const AdeverintaRecord& a : m.Adeverinte)
            d.exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, "
                                  "DataAdeverinta, DataExpAdev, DataDepunerii) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {a.AdevID, cerereID, persoana, a.TipAdeverinta, a.NrAdev, a.DataAdeverinta, a.DataExpAdev,
                    a.DataDepunerii});
    }
    // The kind of family, by which the dispositions are chosen, is known once the partner is;
    // a kind stored already is kept.
    db::Recordset& rc = s.Cereri;
    const bool faraTip = rc.isNull(T("TipCerere"));
    if (!titular.isValid() && !partener.isValid() && !faraTip) return;
    // Through the request's set, so that the main window sees the titular of the saved row.
    rc.Edit();
    if (titular.isValid()) rc.setValue(T("MembruID1"), titular);
    if (partener.isValid()) rc.setValue(T("MembruID2"), partener);
    if (faraTip) rc.setValue(T("TipCerere"), partener.toLongLong() != 0 ? TipCuPartener : TipMonoparental);
    rc.Update();
    rc.MoveToLastModified();
}
