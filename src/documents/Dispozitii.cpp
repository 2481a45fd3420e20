#include "documents/Dispozitii.h"

#include "platform/Currency.h"

DispozitieAfisata CitesteDispozitia(db::Database& d, const QVariant& cerereID, const QVariant& cuantum,
                                    const QVariant& membruID1, const QVariant& familieID) {
    auto name = [&d](const QVariant& membruID) {
        if (membruID.isNull() || !membruID.isValid()) return QString();
        const db::Recordset m =
            d.query(QStringLiteral("SELECT Nume, Prenume FROM Membrii WHERE MembruID = ?"), {membruID});
        return m.eof() ? QString() : m.text("Nume") + QLatin1Char(' ') + m.text("Prenume");
    };
    const db::Recordset r = d.query(
        QStringLiteral("SELECT * FROM Dispozitii WHERE CerereID = ? ORDER BY DispozitieID LIMIT 1"), {cerereID});
    const db::Recordset fam = d.query(
        QStringLiteral("SELECT Localitate, Strada, Nr FROM Familii WHERE FamilieID = ?"), {familieID});
    DispozitieAfisata v;
    v.adresa = fam.eof() ? QString()
                         : fam.text("Localitate") + QStringLiteral(", ") + fam.text("Strada") + QStringLiteral(", ") +
                               fam.text("Nr");
    if (r.eof()) {
        v.cuantum = cuantum.isNull() ? QString() : cuantum.value<Currency>().toString();
        v.beneficiar = name(membruID1);
        v.actiune = 1;
        v.tipDomiciliu = 1;
        v.tipPlata = 3;
        return v;
    }
    // A row of the batch creation lacks the optional columns: they show empty.
    v.stocata = true;
    v.nrDisp = r.isNull("NrDisp") ? QString() : QString::number(r.integer("NrDisp"));
    v.dataDisp = r.date("DataDisp");
    v.dinData = r.date("DinData");
    v.actiune = r.value("Actiune");
    v.cuantum = r.isNull("Cuantum") ? QString() : r.currency("Cuantum").toString() + QStringLiteral(" lei");
    v.beneficiar = name(r.value("BeneficiarID"));
    v.tipDomiciliu = r.value("TipDomiciliu");
    v.motiv = r.text("Motiv");
    v.tipPlata = r.value("TipPlata");
    v.locPlata = r.text("LocPlata");
    v.perioadaPlata = r.text("PerioadaPlata");
    return v;
}

void SalveazaDispozitia(db::Database& d, const DispozitieValori& v) {
    db::Transaction t(d);
    const QVariant existing = d.scalar(
        QStringLiteral("SELECT DispozitieID FROM Dispozitii WHERE CerereID = ? ORDER BY DispozitieID LIMIT 1"), {v.cerereID});
    const QVariantList values{v.cerereID,     v.nrDisp,       v.dataDisp, v.dinData,  v.actiune,  v.cuantum,
                              v.beneficiarID, v.tipDomiciliu, v.motiv,    v.tipPlata, v.locPlata, v.perioadaPlata};
    if (existing.isValid()) {
        d.exec(QStringLiteral("UPDATE Dispozitii SET CerereID = ?, NrDisp = ?, DataDisp = ?, DinData = ?, "
                              "Actiune = ?, Cuantum = ?, BeneficiarID = ?, TipDomiciliu = ?, Motiv = ?, "
                              "TipPlata = ?, LocPlata = ?, PerioadaPlata = ? WHERE DispozitieID = ?"),
               values + QVariantList{existing});
    } else {
        const qint64 key = d.nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
        d.exec(QStringLiteral("INSERT INTO Dispozitii (CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, "
                              "BeneficiarID, TipDomiciliu, Motiv, TipPlata, LocPlata, PerioadaPlata, "
                              "DispozitieID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values + QVariantList{key});
    }
    t.commit();
}

DispozitiiGenerate GenereazaDispozitii(db::Database& d, int tipCerere, qint64 start, const QDate& dataDisp,
                                       const QDate& dinData, int an, int luna) {
    DispozitiiGenerate g;
    db::Transaction t(d);
    db::Recordset rs = d.query(
        QStringLiteral("SELECT CerereID, NrCerere, Cuantum FROM Cereri WHERE TipCerere = ? ORDER BY NrCerere, CerereID"),
        {tipCerere});
    qint64 key = rs.eof() ? 0 : d.nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
    qint64 n = 0;
    for (; !rs.eof(); rs.MoveNext(), ++n, ++key) {
        if (n == 0) g.primaNrCerere = rs.value("NrCerere");
        g.ultimaNrCerere = rs.value("NrCerere");
        d.exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, "
                              "Actiune, Cuantum, An, Luna) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)"),
               {key, rs.value("CerereID"), start + n, dataDisp, dinData, rs.value("Cuantum"), an, luna});
    }
    t.commit();
    g.adaugate = n;
    return g;
}
