// The save's order and the reference names it learns.
#include "request/CerereSalvare.h"

#include "core/Helpers.h"

namespace {

// The key of the row named `name` in `table` (letter case aside), added with the next key
// when there is none.
qint64 cheiePentruNume(db::Database& d, const QString& table, const QString& keyColumn, const QString& name,
                       bool cuLocalitate) {
    // The name is a bound value; the table and key names are the program's own.
    const QVariant gasit = d.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE Denumire = ? COLLATE NOCASE_RO ORDER BY %1 LIMIT 1").arg(keyColumn, table),
        {name});
    if (gasit.isValid()) return gasit.toLongLong();
    const qint64 key = d.nextKey(table, keyColumn);
    if (cuLocalitate)
        d.exec(QStringLiteral("INSERT INTO %2 (%1, Denumire, LocalitateID) VALUES (?, ?, 1)").arg(keyColumn, table),
               {key, name});
    else
        d.exec(QStringLiteral("INSERT INTO %2 (%1, Denumire) VALUES (?, ?)").arg(keyColumn, table), {key, name});
    return key;
}

void invata(db::Database& d, const QString& table, const QString& keyColumn, const QString& name, bool cuLocalitate) {
    if (!name.isEmpty()) cheiePentruNume(d, table, keyColumn, name, cuLocalitate);
}

}  // namespace

double NumarCaseta(const QString& text) {
    QString fara;
    fara.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) fara += c;
    return Val(fara);
}

void InvataNume(db::Database& d, SalvareCerere& s) {
    const QString strazi = QStringLiteral("Strazi"), politii = QStringLiteral("Politii"),
                  scoli = QStringLiteral("Scoli"), motive = QStringLiteral("Motive");
    // A name is learnt only when the clerk typed it: a name loaded into a box and left there may
    // be one renamed on another workstation since, which its list must not gain again.
    if (s.StradaTastata) invata(d, strazi, QStringLiteral("StradaID"), s.Campuri.Strada, true);
    if (s.MotivTastat) invata(d, motive, QStringLiteral("MotivID"), s.Campuri.MotivStare, false);
    for (MembruRecord& m : s.Cerere.MatriceMembrii) {
        // The issuer is the person's own text; typed when it reads otherwise than the person read.
        if (!m.Citita || m.Eliberat != m.Citita->Eliberat)
            invata(d, politii, QStringLiteral("PolitiaID"), m.Eliberat, true);
        // A kindergarten chosen from its list, or loaded, is written by its key, whatever its
        // name reads now, while its row is there; a name typed, or one whose row was deleted on
        // another workstation since it was chosen, gets the key of the row bearing it, or a new
        // row. A child left with key 0, or with a key no row holds (which the next kindergarten
        // added would take), would drop out of the kindergarten's reports or land in another's.
        if (m.Gradinita.isEmpty()) continue;
        if (m.GradinitaID != 0 &&
            d.scalar(QStringLiteral("SELECT 1 FROM Scoli WHERE ScoalaID = ?"), {int(m.GradinitaID)}).isValid())
            continue;
        const qint64 key = cheiePentruNume(d, scoli, QStringLiteral("ScoalaID"), m.Gradinita, true);
        if (key < 0 || key > 255)
            throw db::DbError(db::ErrOverflow, QStringLiteral("Overflow"), QStringLiteral("DAO (GradinitaID)"));
        m.GradinitaID = uint8_t(key);
    }
    // A member's reason only passes through the member editor, which has no box for it.
}

RezultatSalvare SalveazaCerere(db::Database& d, SalvareCerere& s) {
    RezultatSalvare r;
    // All or nothing: a failure at any step leaves the database as it was.
    db::Transaction tr(d);
    // Under the transaction's write lock, so no other save comes between the check and the writes.
    VerificaCerereaCurenta(d, s);
    // Everything the save writes over is compared with what the editor read before anything
    // is written, both as the editor loads them and an untouched save writes them back; the
    // family and request rows as they are written (AceeasiFamilie, AceeasiCerere).
    VerificaRandurileCitite(d, s);
    PersoaneGasite persoane = VerificaPersoanele(d, s);
    InvataNume(d, s);
    const int16_t familie = ScrieFamilia(d, s);
    r.CerereID = ScrieCererea(d, s, familie);
    ScrieMembrii(d, s, r.CerereID, std::move(persoane));
    ScrieDetalii(d, s.Cerere, r.CerereID);
    r.Mesaje = InchideCerereaAnterioara(d, s, r.CerereID);
    tr.commit();
    return r;
}
