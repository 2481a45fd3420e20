// The save's members: each person found by CNP or added, the member rows of the request and
// the certificates.
#include "request/CerereSalvare.h"

#include "request/CampuriMembru.h"
#include "request/IncarcaCerere.h"

#include <type_traits>

namespace {

// A member loaded with his person and his CNP as loaded, or one without a CNP, is the person of
// his key: another family's person under the same CNP stays as he is.
bool persoanaProprie(const MembruRecord& m) {
    return m.MembruID != 0 && (m.CNP.isEmpty() || (m.Citita && m.Citita->DupaCheie && m.Citita->Cheie == m.CNP));
}

// Which person a member is: his own (persoanaProprie), else the one under the CNP typed in the
// editor, or else a person of his own (his place in the list).
QString cheiePersoana(const MembruRecord& m, int index) {
    if (persoanaProprie(m)) return QStringLiteral("id:") + QString::number(m.MembruID);
    if (!m.CNP.isEmpty()) return QStringLiteral("cnp:") + m.CNP;
    return QStringLiteral("nou:") + QString::number(index);
}

// A field's value as a statement binds it.
template <class T>
QVariant caValoare(const T& v) {
    if constexpr (std::is_same_v<T, Currency>) return QVariant::fromValue(v);
    else if constexpr (std::is_same_v<T, uint8_t>) return int(v);
    else return QVariant(v);
}

// A field's value as the clerk reads it.
QString caText(const QString& v) { return v; }
QString caText(const QDate& v) { return v.toString(QStringLiteral("dd.MM.yyyy")); }
QString caText(uint8_t v) { return QString::number(v); }

// The person's columns as the member would leave them, read as the loader reads them.
PersoanaCitita caScrisa(const MembruRecord& m, const PersoanaCitita& gasita) {
    PersoanaCitita p = gasita;
    PentruCampuriPersoana([&](const char*, auto camp, auto scris) { p.*scris = m.*camp; });
    return p;
}

// The member's person rewritten when the member changes any of its values, or added; returns
// the person's key. `p` is the person as stored, and becomes the person as written.
qint64 scriePersoana(db::Database& d, const MembruRecord& m, PersoanaCitita& p) {
    // A stored person gets only the values that read otherwise than he holds them: the rest of
    // his row keeps what it holds, a Null as much as the rest.
    QStringList coloane;
    QVariantList valori;
    PentruCampuriPersoana([&](const char* coloana, auto camp, auto stocat) {
        if (p.Exista && m.*camp == p.*stocat) return;
        coloane << QLatin1String(coloana);
        valori << caValoare(m.*camp);
    });
    const PersoanaCitita scrisa = caScrisa(m, p);
    if (p.Exista) {
        if (coloane.isEmpty()) return p.MembruID;
        valori << p.MembruID;
        d.exec(QStringLiteral("UPDATE Membrii SET ") + coloane.join(QStringLiteral(" = ?, ")) +
                   QStringLiteral(" = ? WHERE MembruID = ?"),
               valori);
        p = scrisa;
        return p.MembruID;
    }
    const qint64 key = d.nextKey(T("Membrii"), T("MembruID"));
    valori.prepend(key);
    d.exec(QStringLiteral("INSERT INTO Membrii (MembruID, ") + coloane.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(coloane.size()) + QChar(')'),
           valori);
    p = scrisa;
    p.Exista = true;
    p.MembruID = int32_t(key);
    return key;
}

void scrieMembruCerere(db::Database& d, const MembruRecord& m, int32_t cerereID, qint64 membruID, uint8_t anScolar) {
    QStringList coloane;
    QVariantList valori{cerereID, membruID, anScolar};
    PentruCampuriMembruCerere([&](const char* coloana, auto camp) {
        coloane << QLatin1String(coloana);
        // A Null the member was read with, and which still reads so, is no 0 or "" to write.
        const auto& valoare = m.*camp;
        const bool nul = valoare == std::decay_t<decltype(valoare)>{} && m.Nule.contains(QLatin1String(coloana));
        valori << (nul ? QVariant() : caValoare(valoare));
    });
    d.exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, AnScolar, ") + coloane.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (?, ?, ?") + QStringLiteral(", ?").repeated(coloane.size()) + QChar(')'),
           valori);
}

}  // namespace

PersoanaCitita PersoanaMembrului(db::Database& d, const MembruRecord& m) {
    return CitestePersoana(d, m.CNP, m.MembruID, persoanaProprie(m));
}

PersoanaCitita PersoanaSursei(db::Database& d, const MembruRecord& m) {
    if (!m.Sursa) return {};
    return CitestePersoana(d, m.Sursa->Cheie, m.Sursa->MembruID, m.Sursa->DupaCheie);
}

namespace {

// The person values of `m` brought from `citita` up to `acum`, the same person as stored now.
void laPersoanaDeAcum(MembruRecord& m, const PersoanaCitita& citita, const PersoanaCitita& acum,
                      QList<ValoareInlocuita>* inlocuite) {
    PentruCampuriPersoana([&](const char* coloana, auto camp, auto citit) {
        auto& valoare = m.*camp;
        // What the clerk did not change here takes the stored value.
        if (valoare == citita.*citit) {
            valoare = acum.*citit;
        } else if (inlocuite && acum.*citit != citita.*citit && acum.*citit != valoare) {
            inlocuite->append({QLatin1String(coloana), caText(acum.*citit), caText(valoare)});
        }
    });
}

}  // namespace

MembruRecord CuPersoanaDeAcum(MembruRecord m, const PersoanaCitita& acum, QList<ValoareInlocuita>* inlocuite) {
    if (!m.Citita) return m;
    const PersoanaCitita citita = *m.Citita;
    m.Citita = acum;
    // A person gone since keeps what the member holds; the save stores him anew.
    if (!acum.Exista) return m;
    laPersoanaDeAcum(m, citita, acum, inlocuite);
    // Read by his key, the person is the member's whatever code he holds now.
    if (m.Citita->DupaCheie && m.CNP == acum.CNP) m.Citita->Cheie = m.CNP;
    return m;
}

MembruRecord CuSursaDeAcum(MembruRecord m, const PersoanaCitita& acum, QList<ValoareInlocuita>* inlocuite) {
    if (!m.Sursa) return m;
    const PersoanaCitita citita = *m.Sursa;
    m.Sursa = acum;
    if (acum.Exista) laPersoanaDeAcum(m, citita, acum, inlocuite);
    return m;
}

PersoanaModificata::PersoanaModificata(const MembruRecord& m) : PersoanaModificata(m, m.CNP) {}

PersoanaModificata::PersoanaModificata(const MembruRecord& m, const QString& cnp)
    : db::DbError(db::engineError(db::ErrDataChanged)) {
    QString cine = (m.Nume.trimmed() + QChar(' ') + m.Prenume.trimmed()).trimmed();
    if (!cnp.isEmpty()) cine += QStringLiteral(" (CNP ") + cnp + QChar(')');
    mesaj_ = QStringLiteral("Datele persoanei ") + cine +
             QStringLiteral(" au fost modificate de alt utilizator. Deschideti-o cu Modificare membru pentru a vedea "
                            "datele actuale, apoi dati OK din nou.");
}

PersoaneGasite VerificaPersoanele(db::Database& d, const SalvareCerere& s) {
    PersoaneGasite gasite;
    const QVector<MembruRecord>& membri = s.Cerere.MatriceMembrii;
    for (int i = 0; i < membri.size(); ++i) {
        const MembruRecord& m = membri[i];
        const QString cheie = cheiePersoana(m, i);
        auto it = gasite.find(cheie);
        if (it == gasite.end()) it = gasite.insert(cheie, PersoanaMembrului(d, m));
        // Changed, added or removed on another workstation since this editor read the person: the
        // values it holds would go over a correction made there. Compared with what was read, not
        // with what the clerk typed, so the clerk's own changes are written.
        if (m.Citita && m.Citita->Cheie == m.CNP && !(*m.Citita == *it)) throw PersoanaModificata(m);
        // Written as a new person with another person's values, which must still be his. He is
        // named by the code he is stored under, not the one typed here, which no person holds.
        if (m.Sursa) {
            const PersoanaCitita sursa = PersoanaSursei(d, m);
            if (!(*m.Sursa == sursa)) throw PersoanaModificata(m, sursa.Exista ? sursa.CNP : m.Sursa->CNP);
        }
    }
    return gasite;
}

void ScrieMembrii(db::Database& d, SalvareCerere& s, int32_t cerereID, PersoaneGasite persoane) {
    d.exec(QStringLiteral("DELETE FROM CereriMembrii WHERE CerereID = ?"), {cerereID});
    // All the request's certificates go first: those of a member taken off the list and those
    // of a member whose list was emptied must not stay behind.
    d.exec(QStringLiteral("DELETE FROM Adeverinte WHERE CerereID = ?"), {cerereID});
    QVariant titular, partener;
    // The certificates written for each person: two members standing for one person (converted
    // data lists him twice) each carry his certificates, which are still written once.
    QHash<qint64, QVector<AdeverintaRecord>> scrise;
    const QVector<MembruRecord>& membri = s.Cerere.MatriceMembrii;
    for (int i = 0; i < membri.size(); ++i) {
        const MembruRecord& m = membri[i];
        const qint64 persoana = scriePersoana(d, m, persoane[cheiePersoana(m, i)]);
        if (m.RudenieID == 1) titular = persoana;
        else if (m.RudenieID == 2) partener = persoana;
        scrieMembruCerere(d, m, cerereID, persoana, s.AnScolar);
        QVector<AdeverintaRecord>& aleLui = scrise[persoana];
        QVector<AdeverintaRecord> deja = aleLui;
        for (const AdeverintaRecord& a : m.Adeverinte) {
            if (deja.removeOne(a)) continue;
            aleLui << a;
            d.exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, "
                                  "DataAdeverinta, DataExpAdev, DataDepunerii) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {a.AdevID, cerereID, persoana, a.TipAdeverinta, a.NrAdev, a.DataAdeverinta, a.DataExpAdev,
                    a.DataDepunerii});
        }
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
    // The set stands on the row as this save wrote it.
    rc.Update();
    rc.MoveToLastModified();
}
