// The save's order and the reference names it learns.
#include "request/CerereSalvare.h"

#include "core/Helpers.h"
#include "refdata/frmAddGradinite.h"
#include "ui/Widgets.h"

namespace {

// The key of the row named `name` in `table` (letter case aside); none when no row is.
QVariant cheieDupaNume(db::Database& d, const QString& table, const QString& keyColumn, const QString& name) {
    // The name is a bound value; the table and key names are the program's own.
    return d.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE Denumire = ? COLLATE NOCASE_RO ORDER BY %1 LIMIT 1").arg(keyColumn, table),
        {name});
}

void adaugaNume(db::Database& d, const QString& table, const QString& keyColumn, qint64 key, const QString& name,
                bool cuLocalitate) {
    if (cuLocalitate)
        d.exec(QStringLiteral("INSERT INTO %2 (%1, Denumire, LocalitateID) VALUES (?, ?, 1)").arg(keyColumn, table),
               {key, name});
    else
        d.exec(QStringLiteral("INSERT INTO %2 (%1, Denumire) VALUES (?, ?)").arg(keyColumn, table), {key, name});
}

void invata(db::Database& d, const QString& table, const QString& keyColumn, const QString& name, bool cuLocalitate) {
    if (name.isEmpty() || cheieDupaNume(d, table, keyColumn, name).isValid()) return;
    adaugaNume(d, table, keyColumn, d.nextKey(table, keyColumn), name, cuLocalitate);
}

// The kindergarten key `m` holds is the one the request was read with, under the same name: the
// child's own, which stays his while its row is there, renamed or not.
bool gradinitaCitita(const SalvareCerere& s, const MembruRecord& m) {
    if (!s.Citita || m.MembruID == 0) return false;
    for (const MembruRecord& r : s.Citita->MatriceMembrii)
        if (r.MembruID == m.MembruID && r.GradinitaID == m.GradinitaID && r.Gradinita == m.Gradinita) return true;
    return false;
}

// The key `m`'s kindergarten is written under: the key it holds while its row is the one the
// editor showed; else the key of a row bearing its name, or of one added.
qint64 cheieGradinita(db::Database& d, const SalvareCerere& s, const MembruRecord& m) {
    const QString scoli = QStringLiteral("Scoli"), cheie = QStringLiteral("ScoalaID");
    if (m.GradinitaID != 0) {
        // A key freed by a delete may name another kindergarten now (a workstation on the version
        // before gives it again): a key chosen here stands only while its row bears the name the
        // box showed, matched as the box matches its items.
        const QVariant numeAcum = d.scalar(QStringLiteral("SELECT Denumire FROM Scoli WHERE ScoalaID = ?"),
                                           {int(m.GradinitaID)});
        if (numeAcum.isValid() && (gradinitaCitita(s, m) || ui::itemNamed(numeAcum.toString(), m.Gradinita)))
            return m.GradinitaID;
    }
    const QVariant gasita = cheieDupaNume(d, scoli, cheie, m.Gradinita);
    if (gasita.isValid()) return gasita.toLongLong();
    const qint64 key = d.nextKey(scoli, cheie);
    // Refused before the row is added, and said by the editor once the write has ended.
    const QString refuz = RefuzCheieGradinita(key);
    if (!refuz.isEmpty()) throw GradinitaRefuzata(refuz);
    adaugaNume(d, scoli, cheie, key, m.Gradinita, true);
    return key;
}

}  // namespace

GradinitaRefuzata::GradinitaRefuzata(const QString& mesaj)
    : db::DbError(db::ErrOverflow, QStringLiteral("Overflow"), QStringLiteral("DAO (GradinitaID)")), mesaj_(mesaj) {}

double NumarCaseta(const QString& text) {
    QString fara;
    fara.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) fara += c;
    return Val(fara);
}

void InvataNume(db::Database& d, SalvareCerere& s) {
    const QString strazi = QStringLiteral("Strazi"), politii = QStringLiteral("Politii"),
                  motive = QStringLiteral("Motive");
    // A name is learnt only when the clerk typed it: a name loaded into a box and left there may
    // be one renamed on another workstation since, which its list must not gain again.
    if (s.StradaTastata) invata(d, strazi, QStringLiteral("StradaID"), s.Campuri.Strada, true);
    if (s.MotivTastat) invata(d, motive, QStringLiteral("MotivID"), s.Campuri.MotivStare, false);
    for (MembruRecord& m : s.Cerere.MatriceMembrii) {
        // The issuer is the person's own text; typed when it reads otherwise than the person read.
        if (!m.Citita || m.Eliberat != m.Citita->Eliberat)
            invata(d, politii, QStringLiteral("PolitiaID"), m.Eliberat, true);
        // A kindergarten loaded with the request is written by its key, whatever its name reads
        // now, while its row is there; one chosen here while its row bears the name chosen. A
        // name typed, or one whose row was deleted on another workstation since it was chosen,
        // gets the key of the row bearing it, or a new row. A child left with key 0, or with a
        // key no row holds (which the next kindergarten added would take), would drop out of the
        // kindergarten's reports or land in another's.
        if (m.Gradinita.isEmpty()) continue;
        const qint64 key = cheieGradinita(d, s, m);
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
