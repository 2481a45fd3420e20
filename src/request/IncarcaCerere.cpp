#include "request/IncarcaCerere.h"

#include "request/CampuriMembru.h"

#include "core/Helpers.h"
#include "refdata/Liste.h"
#include "ui/Ui.h"

#include <QHash>

#include <type_traits>

namespace {

QString mesajCnpScurt() { return QStringLiteral("CNP gresit!"); }
QString mesajCnpLuna() { return QStringLiteral("CNP este gresit. Va rog sa corectati!"); }

// Code -> value of the first row found for it, for codes lo..hi stored at index code - lo.
template <size_t N>
std::array<Currency, N> valoriPeCod(db::Database& database, const QString& table, const QString& codeColumn,
                                    int32_t cerereID, int lo) {
    std::array<Currency, N> out{};
    std::array<bool, N> vazut{};
    // Row order is the order the rows were written, so "the first row" is the same every time.
    db::Recordset rs = database.query(
        QStringLiteral("SELECT %1, Valoare FROM %2 WHERE CerereID = ? ORDER BY rowid").arg(codeColumn, table), {cerereID});
    for (; !rs.eof(); rs.MoveNext()) {
        if (rs.isNull(codeColumn)) continue;
        const qint64 i = rs.integer(codeColumn) - lo;
        if (i < 0 || i >= qint64(N) || vazut[size_t(i)]) continue;
        vazut[size_t(i)] = true;
        out[size_t(i)] = rs.currency(QStringLiteral("Valoare"));
    }
    return out;
}

// A stored column into a field of its kind, as every editor reads it.
void citesteCamp(const db::Recordset& rs, const QString& camp, const QString&, uint8_t& v) { v = OctetDinColoana(rs, camp); }
void citesteCamp(const db::Recordset& rs, const QString& camp, const QString&, QString& v) { v = rs.text(camp); }
void citesteCamp(const db::Recordset& rs, const QString& camp, const QString&, bool& v) { v = rs.yes(camp); }
void citesteCamp(const db::Recordset& rs, const QString& camp, const QString&, Currency& v) { v = rs.currency(camp); }
void citesteCamp(const db::Recordset& rs, const QString& camp, const QString& coloana, QDate& v) {
    v = DataDinColoana(rs, camp, coloana);
}

}  // namespace

ValoareNecitita::ValoareNecitita(const QString& descriere) : AppError(13, descriere, ui::programTitle()) {}

QString MesajNecitita(const QString& ce, const ValoareNecitita& e) {
    return ce + QStringLiteral(" nu poate fi deschisa. ") + e.description();
}

QDate DataDinColoana(const db::Recordset& rs, const QString& field, const QString& coloana) {
    bool citita = true;
    db::readDate(rs.value(field), &citita);
    if (!citita)
        throw ValoareNecitita(QStringLiteral("Data din coloana ") + (coloana.isEmpty() ? field : coloana) +
                              QStringLiteral(" nu poate fi citita: '") + rs.text(field) + QChar('\''));
    const QDate d = rs.date(field);
    return d == db::zeroDate() ? QDate() : d;
}

uint8_t OctetDinColoana(const db::Recordset& rs, const QString& column) {
    const qint64 v = rs.integer(column);
    if (v < 0 || v > 255) throw db::DbError(db::ErrOverflow, QStringLiteral("Overflow"));
    return uint8_t(v);
}

std::array<Currency, NrBunuri> IncarcaCantitatiBunuri(db::Database& database, int32_t cerereID) {
    // Stored one below the goods' own number: NrBifa 9 is the first goods row.
    return valoriPeCod<NrBunuri>(database, QStringLiteral("BifeText"), QStringLiteral("NrBifa"), cerereID, 9);
}

std::array<bool, NrCoduriLocuinta> IncarcaLocuinte(db::Database& database, int32_t cerereID) {
    std::array<bool, NrCoduriLocuinta> out{};
    db::Recordset rs = database.query(QStringLiteral("SELECT Cod FROM Locuinte WHERE CerereID = ?"), {cerereID});
    for (; !rs.eof(); rs.MoveNext()) {
        if (rs.isNull(QStringLiteral("Cod"))) continue;
        const qint64 i = rs.integer(QStringLiteral("Cod")) - 1;
        if (i >= 0 && i < NrCoduriLocuinta) out[size_t(i)] = true;
    }
    return out;
}

std::array<Currency, NrCoduriVenit> IncarcaVenituri(db::Database& database, int32_t cerereID) {
    return valoriPeCod<NrCoduriVenit>(database, QStringLiteral("Venituri"), QStringLiteral("CodVenit"), cerereID, 1);
}

void IncarcaDinRandCerere(const db::Recordset& rec, CerereEditata& stare) {
    DateLocuintaRecord d;
    d.GospodLoc = uint8_t(GospodarieCitita(OctetDinColoana(rec, QStringLiteral("GospodLoc"))));
    d.NrCamere = OctetDinColoana(rec, QStringLiteral("NrCamere"));
    d.RegimJuridLoc = OctetDinColoana(rec, QStringLiteral("RegimJuridLoc"));
    d.TipDobandire = OctetDinColoana(rec, QStringLiteral("TipDobandire"));
    d.TipIncalzire = OctetDinColoana(rec, QStringLiteral("TipIncalzire"));
    d.TipLocuinta = OctetDinColoana(rec, QStringLiteral("TipLocuinta"));
    d.Polita = rec.yes(QStringLiteral("Polita"));
    d.SocietatePolita = rec.text(QStringLiteral("SocietatePolita"));
    d.NrPolita = rec.text(QStringLiteral("NrPolita"));
    d.DataStartPolita = DataDinColoana(rec, QStringLiteral("DataStartPolita"), QStringLiteral("Cereri.DataStartPolita"));
    d.DataStopPolita = DataDinColoana(rec, QStringLiteral("DataStopPolita"), QStringLiteral("Cereri.DataStopPolita"));
    d.AcoperaRiscuri = rec.yes(QStringLiteral("AcoperaRiscuri"));
    const bool areBife = !rec.isNull(QStringLiteral("Bife"));
    const QString bife = rec.text(QStringLiteral("Bife"));
    const bool areActe = !rec.isNull(QStringLiteral("ActeBife"));
    const QString acte = rec.text(QStringLiteral("ActeBife"));

    stare.DateLocuintaCerere = d;
    if (areBife) stare.BifeCerere = bife;
    if (areActe) stare.ActeBifeCerere = acte;
}

QString ColoanePersoana(const QString& alias, const QString& prefix) {
    QString sql = QStringLiteral("%1.MembruID AS %2MembruID").arg(alias, prefix);
    PentruCampuriPersoana([&](const char* coloana, auto, auto) {
        sql += QStringLiteral(", %1.%3 AS %2%3").arg(alias, prefix, QLatin1String(coloana));
    });
    return sql;
}

QString PersoanaDupaCnpSql(const QString& cnpSql) {
    // Of several persons with one CNP the save rewrites the first.
    return QStringLiteral("(SELECT q.MembruID FROM Membrii q WHERE q.CNP = %1 ORDER BY q.MembruID LIMIT 1)")
        .arg(cnpSql);
}

PersoanaCitita PersoanaDinRand(const db::Recordset& rs, const QString& cheie, const QString& prefix) {
    PersoanaCitita p;
    p.Cheie = cheie;
    if (rs.isNull(prefix + QStringLiteral("MembruID"))) return p;
    p.Exista = true;
    p.MembruID = int32_t(rs.integer(prefix + QStringLiteral("MembruID")));
    // A Null and an empty value, or the zero date, are the same; an unknown birth date stays
    // unknown, not 31.12.1899.
    PentruCampuriPersoana([&](const char* coloana, auto, auto camp) {
        citesteCamp(rs, prefix + QLatin1String(coloana), QStringLiteral("Membrii.") + QLatin1String(coloana), p.*camp);
    });
    return p;
}

PersoanaCitita CitestePersoana(db::Database& database, const QString& cnp, int32_t membruID, bool dupaCheie) {
    dupaCheie = dupaCheie || cnp.isEmpty();
    db::Recordset rs = database.query(QStringLiteral("SELECT ") + ColoanePersoana(QStringLiteral("p")) +
                                          QStringLiteral(" FROM Membrii p WHERE p.MembruID = ") +
                                          (dupaCheie ? QStringLiteral("?") : PersoanaDupaCnpSql(QStringLiteral("?"))),
                                      {dupaCheie ? QVariant(membruID) : QVariant(cnp)});
    PersoanaCitita p;
    if (!rs.eof()) p = PersoanaDinRand(rs, cnp);
    p.Cheie = cnp;
    p.DupaCheie = dupaCheie;
    return p;
}

MembriiCerere IncarcaMembriiCerere(db::Database& database, int32_t cerereID, bool deCopiat) {
    // The lookup texts come with the members: a code without its row gives Null, read as "".
    QString coloane;
    PentruCampuriMembruCerere([&](const char* coloana, auto) { coloane += QStringLiteral("cm.") + QLatin1String(coloana) + QStringLiteral(", "); });
    db::Recordset rs = database.query(
        QStringLiteral("SELECT ") + ColoanePersoana(QStringLiteral("m"), QStringLiteral("M")) + QStringLiteral(", ") +
            coloane + QStringLiteral("cm.AnScolar, cm.MembruID AS CMMembruID, ") +
            TextDateGenSql(2, QStringLiteral("cm.RudenieID")) + QStringLiteral(" AS TextRudenie, ") +
            TextDateGenSql(3, QStringLiteral("NULLIF(cm.OcupatieID, 0)")) + QStringLiteral(" AS TextOcupatie, "
            "(SELECT Denumire FROM Scoli WHERE ScoalaID = cm.GradinitaID LIMIT 1) AS TextGradinita "
            "FROM CereriMembrii cm LEFT JOIN Membrii m ON m.MembruID = cm.MembruID "
            "WHERE cm.CerereID = ? ORDER BY cm.RudenieID, cm.rowid"),
        {cerereID});
    db::Recordset adev = database.query(
        QStringLiteral("SELECT MembruID, TipAdeverinta, NrAdev, DataAdeverinta, DataDepunerii, DataExpAdev "
                       "FROM Adeverinte WHERE CerereID = ? ORDER BY readdate(DataDepunerii) DESC, rowid"),
        {cerereID});

    QHash<qint64, QVector<AdeverintaRecord>> adeverinte;
    for (; !adev.eof(); adev.MoveNext()) {
        AdeverintaRecord a;
        a.TipAdeverinta = OctetDinColoana(adev, QStringLiteral("TipAdeverinta"));
        a.NrAdev = adev.text(QStringLiteral("NrAdev"));
        a.DataAdeverinta = DataDinColoana(adev, QStringLiteral("DataAdeverinta"), QStringLiteral("Adeverinte.DataAdeverinta"));
        a.DataDepunerii = DataDinColoana(adev, QStringLiteral("DataDepunerii"), QStringLiteral("Adeverinte.DataDepunerii"));
        a.DataExpAdev = DataDinColoana(adev, QStringLiteral("DataExpAdev"), QStringLiteral("Adeverinte.DataExpAdev"));
        adeverinte[adev.integer(QStringLiteral("MembruID"))].append(a);
    }

    MembriiCerere out;
    QStringList faraPersoana;
    for (; !rs.eof(); rs.MoveNext()) {
        if (rs.isNull(QStringLiteral("MMembruID"))) {
            faraPersoana << QStringLiteral("membrul cu ID ") + rs.text(QStringLiteral("CMMembruID")) +
                                QStringLiteral(" (") + rs.text(QStringLiteral("TextRudenie")) + QChar(')');
            continue;
        }
        MembruRecord m;
        const PersoanaCitita persoana = PersoanaDinRand(rs, QString(), QStringLiteral("M"));
        m.MembruID = persoana.MembruID;
        PentruCampuriPersoana([&](const char*, auto camp, auto citit) { m.*camp = persoana.*citit; });
        PentruCampuriMembruCerere([&](const char* coloana, auto camp) {
            citesteCamp(rs, QLatin1String(coloana), QStringLiteral("CereriMembrii.") + QLatin1String(coloana), m.*camp);
            constexpr bool text = std::is_same_v<std::decay_t<decltype(m.*camp)>, QString>;
            if (deCopiat && (text || CodDeLista(coloana)) && rs.isNull(QLatin1String(coloana)))
                m.Nule << QLatin1String(coloana);
        });
        m.Rudenie = rs.text(QStringLiteral("TextRudenie"));
        m.Ocupatie = rs.text(QStringLiteral("TextOcupatie"));
        m.Gradinita = rs.text(QStringLiteral("TextGradinita"));
        m.AnScolar = OctetDinColoana(rs, QStringLiteral("AnScolar"));

        if (!rs.isNull(QStringLiteral("MCNP"))) {
            if (m.CNP.size() != 13) {
                out.Mesaje << mesajCnpScurt();
            } else if (Val(m.CNP.mid(3, 2)) > 12) {
                out.Mesaje << mesajCnpLuna();
                m.DataNastText = QStringLiteral("GRESIT");
            }
        }
        m.Adeverinte = adeverinte.value(m.MembruID);
        // The person the member is, whoever else holds the CNP: what is shown is what is compared.
        m.Citita = persoana;
        m.Citita->Cheie = m.CNP;
        m.Citita->DupaCheie = true;
        out.Membri.append(m);
    }
    if (!faraPersoana.isEmpty())
        throw ValoareNecitita(QStringLiteral("Datele personale lipsesc din baza de date pentru ") +
                              faraPersoana.join(QStringLiteral(", ")));
    return out;
}

void IncarcaRanduriCerere(db::Database& database, int32_t cerereID, CerereEditata& c) {
    const auto bunuri = IncarcaCantitatiBunuri(database, cerereID);
    const auto locuinte = IncarcaLocuinte(database, cerereID);
    const auto venituri = IncarcaVenituri(database, cerereID);
    c.CantitatiBunuri = bunuri;
    for (int i = 0; i < NrCoduriLocuinta; ++i) c.LocuinteCerere[size_t(i)].Bifat = locuinte[size_t(i)];
    c.VenituriCerere = venituri;
}

CerereEditata IncarcaDetaliiCerere(db::Database& database, int32_t cerereID) {
    CerereEditata c;
    IncarcaRanduriCerere(database, cerereID, c);
    c.MatriceMembrii = IncarcaMembriiCerere(database, cerereID).Membri;
    return c;
}
