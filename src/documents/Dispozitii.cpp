/*
 * Reads, shows, compares and stores a request's disposition, and adds dispositions in bulk. A row
 * becomes a DispozitieAfisata (DispozitiaDinRand, CitesteDispozitia), then the editor's boxes
 * (CaseteDinAfisata), then the values to store (ValoriDinCasete). SalveazaDispozitia inserts those
 * values or writes them over the row inside one transaction. The same chain, run on the row as
 * read and on the row as it is now, decides whether someone else changed it: two rows that would
 * show and save alike count as unchanged. GenereazaDispozitii adds one numbered row for every
 * request of a kind, also in one transaction.
 */
#include "documents/Dispozitii.h"

#include "platform/Currency.h"
#include "request/CerereExista.h"
#include "request/DateOptional.h"

namespace {

// The code a list shows for `cod`: its own when the list holds it, else none.
QVariant codulAratat(const RanduriLista& lista, const QVariant& cod) {
    // A code is kept only when some list entry has that id, so an unknown code shows as no
    // selection. For example, code 4 against ids 1..3 gives Null.
    if (cod.isNull() || !cod.isValid()) return {};
    for (const auto& [id, continut] : lista)
        if (id == cod.toInt()) return id;
    return {};
}

// A stored row as the editor shows it and its save writes it back.
DispozitieValori DispozitiaScrisa(const db::Recordset& rand, const ListeDispozitie& liste) {
    // The null azi is never used here, because DispozitiaDinRand marks the row as stored and
    // stored rows keep their own dates.
    return ValoriDinCasete(CaseteDinAfisata(DispozitiaDinRand(rand), liste, QDate()));
}

db::SameRow AceeasiDispozitie(db::Database& d) {
    // The lists are read at the moment of comparison, so a code missing from a list counts as none
    // on both sides.
    return [&d](const db::Recordset& citit, const db::Recordset& acum) {
        const ListeDispozitie liste = CitesteListeDispozitie(d);
        return DispozitiaScrisa(citit, liste) == DispozitiaScrisa(acum, liste);
    };
}

}  // namespace

ListeDispozitie CitesteListeDispozitie(db::Database& d) {
    // The order matches the coduri array in CaseteDispozitie: kind, residence, payment.
    return {ListaDateGen(d, 10), ListaDateGen(d, 31), ListaDateGen(d, 12)};
}

db::Recordset DeschideDispozitia(db::Database& d, const QVariant& cerereID) {
    // Ordered by DispozitieID, so the set stands first on the request's row with the lowest key.
    return d.openTable(QStringLiteral("Dispozitii"), QStringLiteral("CerereID = ?"), {cerereID},
                       QStringLiteral("DispozitieID"));
}

DispozitieAfisata DispozitiaDinRand(const db::Recordset& r) {
    // A row of the batch creation lacks the optional columns: they show empty.
    DispozitieAfisata v;
    // Marks the number, the dates and the texts as coming from the row, so the boxes show the
    // row's dates rather than today's.
    v.stocata = true;
    v.nrDisp = r.isNull("NrDisp") ? QString() : QString::number(r.integer("NrDisp"));
    v.dataDisp = r.date("DataDisp");
    v.dinData = r.date("DinData");
    v.actiune = r.value("Actiune");
    // A stored amount gets " lei" appended; the no-row path in CitesteDispozitia shows the amount
    // without it.
    v.cuantum = r.isNull("Cuantum") ? QString() : r.currency("Cuantum").toString() + QStringLiteral(" lei");
    v.beneficiarID = r.value("BeneficiarID");
    v.tipDomiciliu = r.value("TipDomiciliu");
    v.motiv = r.text("Motiv");
    v.tipPlata = r.value("TipPlata");
    v.locPlata = r.text("LocPlata");
    v.perioadaPlata = r.text("PerioadaPlata");
    return v;
}

DispozitieAfisata CitesteDispozitia(db::Database& d, const db::Recordset& rand, const QVariant& cuantum,
                                    const QVariant& membruID1, const QVariant& familieID) {
    DispozitieAfisata v;
    // With no row: the request's amount, its first member as beneficiary and codes 1, 1 and 3. The
    // number, dates and texts stay empty, and stocata stays false so the boxes show today's date.
    if (rand.eof()) {
        v.cuantum = cuantum.isNull() ? QString() : cuantum.value<Currency>().toString();
        v.beneficiarID = membruID1;
        v.actiune = 1;
        v.tipDomiciliu = 1;
        v.tipPlata = 3;
    } else {
        v = DispozitiaDinRand(rand);
    }
    const db::Recordset fam = d.query(
        QStringLiteral("SELECT Localitate, Strada, Nr FROM Familii WHERE FamilieID = ?"), {familieID});
    // The address is read from the family every time, whether or not a disposition is stored.
    v.adresa = fam.eof() ? QString()
                         : fam.text("Localitate") + QStringLiteral(", ") + fam.text("Strada") + QStringLiteral(", ") +
                               fam.text("Nr");
    // The name is looked up only for a non-null key; a key with no member behind it leaves
    // beneficiar empty.
    if (!v.beneficiarID.isNull() && v.beneficiarID.isValid()) {
        const db::Recordset m =
            d.query(QStringLiteral("SELECT Nume, Prenume FROM Membrii WHERE MembruID = ?"), {v.beneficiarID});
        if (!m.eof()) v.beneficiar = m.text("Nume") + QLatin1Char(' ') + m.text("Prenume");
    }
    return v;
}

CaseteDispozitie CaseteDinAfisata(const DispozitieAfisata& v, const ListeDispozitie& liste, const QDate& azi) {
    CaseteDispozitie k;
    k.nrDisp = v.nrDisp;
    k.dataDisp = v.stocata ? DataOptionala(v.dataDisp) : azi;
    k.dinData = v.stocata ? DataOptionala(v.dinData) : azi;
    const QVariant coduri[] = {v.actiune, v.tipDomiciliu, v.tipPlata};
    // The codes and the lists share one order, so list i judges code i.
    for (size_t i = 0; i < k.coduri.size(); ++i) k.coduri[i] = codulAratat(liste[i], coduri[i]);
    // Each text is cut to its column width: reason 255, place of payment 50, period 5. The
    // number's width, 8, is not applied here.
    k.motiv = v.motiv.left(LungimiDispozitie[1]);
    k.locPlata = v.locPlata.left(LungimiDispozitie[2]);
    k.perioadaPlata = v.perioadaPlata.left(LungimiDispozitie[3]);
    return k;
}

DispozitieValori ValoriDinCasete(const CaseteDispozitie& k) {
    DispozitieValori v;
    // A blank or non-numeric number becomes 0, because toLongLong returns 0 when conversion fails.
    v.nrDisp = k.nrDisp.trimmed().toLongLong();
    v.dataDisp = k.dataDisp;
    v.dinData = k.dinData;
    v.actiune = k.coduri[0];
    v.tipDomiciliu = k.coduri[1];
    v.tipPlata = k.coduri[2];
    v.motiv = k.motiv;
    v.locPlata = k.locPlata;
    v.perioadaPlata = k.perioadaPlata;
    return v;
}

void SalveazaDispozitia(db::Database& d, db::Recordset& rand, const DispozitieValori& v) {
    db::Transaction t(d);
    // Throws CerereStearsa when the request is gone or its key now names another family's request.
    VerificaCerereaExista(d, v.cerereID, v.familieID);
    // The titular was read with the request when the editor opened; another workstation may have
    // given the request another one since and deleted him. 0 is no one. A request that still
    // names him has lost its titular, which no other user did and no OK here mends.
    if (!v.beneficiarID.isNull() && v.beneficiarID.toLongLong() != 0 &&
        !d.scalar(QStringLiteral("SELECT 1 FROM Membrii WHERE MembruID = ?"), {v.beneficiarID}).isValid()) {
        // The request still names the missing member: TitularLipsa, which no retry mends.
        // Otherwise the titular was changed elsewhere, and the save fails with the data-changed
        // error.
        if (d.scalar(QStringLiteral("SELECT MembruID1 FROM Cereri WHERE CerereID = ?"), {v.cerereID}).toLongLong() ==
            v.beneficiarID.toLongLong())
            throw TitularLipsa();
        throw db::engineError(db::ErrDataChanged);
    }
    if (rand.eof()) {
        // The request had none when the editor opened: one it has now is another workstation's.
        if (d.scalar(QStringLiteral("SELECT DispozitieID FROM Dispozitii WHERE CerereID = ? LIMIT 1"), {v.cerereID})
                .isValid())
            throw db::engineError(db::ErrDataChanged);
        // The key is taken inside the transaction, so the key and the insert stand or fall
        // together.
        const qint64 key = d.nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
        d.exec(QStringLiteral("INSERT INTO Dispozitii (CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, "
                              "BeneficiarID, TipDomiciliu, Motiv, TipPlata, LocPlata, PerioadaPlata, "
                              "DispozitieID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {v.cerereID, v.nrDisp, v.dataDisp, v.dinData, v.actiune, v.cuantum, v.beneficiarID, v.tipDomiciliu,
                v.motiv, v.tipPlata, v.locPlata, v.perioadaPlata, key});
    } else {
        // Every column is rewritten, CerereID included, whether it changed or not.
        rand.Edit();
        const std::pair<const char*, QVariant> coloane[] = {
            {"CerereID", v.cerereID},         {"NrDisp", v.nrDisp},       {"DataDisp", v.dataDisp},
            {"DinData", v.dinData},           {"Actiune", v.actiune},     {"Cuantum", v.cuantum},
            {"BeneficiarID", v.beneficiarID}, {"TipDomiciliu", v.tipDomiciliu}, {"Motiv", v.motiv},
            {"TipPlata", v.tipPlata},         {"LocPlata", v.locPlata},   {"PerioadaPlata", v.perioadaPlata}};
        for (const auto& [coloana, valoare] : coloane) rand.setValue(QLatin1String(coloana), valoare);
        // Update is given the comparison that judges whether the row still reads as it did when
        // the editor opened it.
        rand.Update(AceeasiDispozitie(d));
    }
    t.commit();
}

// Raised with the no-current-record code and Mesaj() as its text, so handlers of db::DbError
// receive it too.
TitularLipsa::TitularLipsa() : db::DbError(db::ErrNoCurrentRecord, Mesaj()) {}

QString TitularLipsa::Mesaj() {
    return QStringLiteral("Dispozitia nu poate fi salvata: titularul cererii nu se gaseste in baza de date. Deschideti "
                          "cererea cu Corectare cerere si salvati-o, apoi deschideti din nou aceasta fereastra.");
}

DispozitiiGenerate GenereazaDispozitii(db::Database& d, int tipCerere, qint64 start, const QDate& dataDisp,
                                       const QDate& dinData, int an, int luna) {
    DispozitiiGenerate g;
    db::Transaction t(d);
    db::Recordset rs = d.query(
        QStringLiteral("SELECT CerereID, NrCerere, Cuantum FROM Cereri WHERE TipCerere = ? ORDER BY NrCerere, CerereID"),
        {tipCerere});
    // n counts the rows added and offsets their numbers: start 100 with three requests gives 100,
    // 101 and 102.
    qint64 n = 0;
    for (; !rs.eof(); rs.MoveNext(), ++n) {
        // The first and last request numbers are recorded as the loop passes; with no requests of
        // the kind, both stay empty.
        if (n == 0) g.primaNrCerere = rs.value("NrCerere");
        g.ultimaNrCerere = rs.value("NrCerere");
        // A key given for each row: keys counted on from one given would be given again once
        // the last rows are deleted.
        const qint64 key = d.nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
        // The action is fixed at 1; the remaining columns are not set here.
        d.exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, "
                              "Actiune, Cuantum, An, Luna) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)"),
               {key, rs.value("CerereID"), start + n, dataDisp, dinData, rs.value("Cuantum"), an, luna});
    }
    t.commit();
    // 0 when no request has this kind.
    g.adaugate = n;
    return g;
}
