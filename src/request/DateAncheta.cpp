#include "request/DateAncheta.h"

#include "core/Helpers.h"
#include "db/Db.h"
#include "request/CerereExista.h"
#include "request/DateOptional.h"
#include "request/IncarcaCerere.h"
#include "ui/Widgets.h"

#include <QLocale>

#include <utility>

namespace {

std::optional<double> numar(const db::Recordset& rs, const QString& column) {
    if (rs.isNull(column)) return std::nullopt;
    return rs.number(column);
}

QVariant cod(uint8_t value) { return value == 0 ? QVariant() : QVariant(int(value)); }

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QString n(const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i + 1); }

// The text an inquiry's box shows, by the box's index; none for a number box.
QString* textAncheta(AnchetaRecord& a, int index) {
    switch (index) {
    case 2: return &a.Bunuri;
    case 3: return &a.Igiena;
    case 4: return &a.Cladiri;
    case 5: return &a.Spatii;
    case 6: return &a.AlteBunuri;
    case 7: case 8: case 9: return &a.Teren[size_t(index - 7)];
    case 13: return &a.StareSanatate;
    case 14: return &a.Nevoi;
    case 15: return &a.Aspecte;
    case 16: return &a.Propunere;
    case 17: return &a.Neacordare;
    case 18: return &a.Intocmitor;
    default: return nullptr;
    }
}

// The number a number box shows, by the box's index.
std::optional<double>& numarAncheta(AnchetaRecord& a, int index) {
    switch (index) {
    case 0: return a.NrCamere;
    case 1: return a.SuprUtila;
    default: return a.Supr[size_t(index - 10)];
    }
}

// The code list cboCerere(`lista`) shows.
uint8_t& codAncheta(AnchetaRecord& a, int lista) {
    uint8_t* const coduri[] = {&a.TipLocuinta, &a.RegimJuridic, &a.Incalzire, &a.TipLocuire, &a.TipDetinere, &a.Optiune};
    return *coduri[lista];
}

// Fixed notation whatever the size, so that the text reads back as the same number.
QString textNumarAncheta(const std::optional<double>& v) {
    return v ? QLocale::c().toString(*v, 'f', QLocale::FloatingPointShortest) : QString();
}

// The columns the save writes from `a`, with their values; the keys aside.
QVector<std::pair<QString, QVariant>> coloaneScriseAncheta(const AnchetaRecord& a) {
    QVector<std::pair<QString, QVariant>> c{
        {QStringLiteral("Intocmitor"), a.Intocmitor},
        {QStringLiteral("DataAncheta"), data(a.DataAncheta)},
        {QStringLiteral("TipLocuinta"), cod(a.TipLocuinta)},
        {QStringLiteral("RegimJuridic"), cod(a.RegimJuridic)},
        {QStringLiteral("NrCamere"), a.NrCamere.value_or(0)},
        {QStringLiteral("SuprUtila"), a.SuprUtila.value_or(0)},
        {QStringLiteral("Bunuri"), a.Bunuri},
        {QStringLiteral("Igiena"), a.Igiena},
        {QStringLiteral("Incalzire"), cod(a.Incalzire)},
        {QStringLiteral("TipLocuire"), cod(a.TipLocuire)},
        {QStringLiteral("TipDetinere"), cod(a.TipDetinere)},
        {QStringLiteral("Cladiri"), a.Cladiri},
        {QStringLiteral("Spatii"), a.Spatii},
        {QStringLiteral("AlteBunuri"), a.AlteBunuri}};
    for (int i = 0; i < 3; ++i) {
        c.append({n("Teren", i), a.Teren[size_t(i)]});
        c.append({n("Supr", i), a.Supr[size_t(i)].value_or(0)});
    }
    c.append({{QStringLiteral("StareSanatate"), a.StareSanatate},
              {QStringLiteral("Nevoi"), a.Nevoi},
              {QStringLiteral("Aspecte"), a.Aspecte},
              {QStringLiteral("Propunere"), a.Propunere},
              {QStringLiteral("Optiune"), cod(a.Optiune)},
              {QStringLiteral("Neacordare"), a.Neacordare}});
    return c;
}

// A stored inquiry as the editor loads it and an untouched save writes it back.
QVector<std::pair<QString, QVariant>> anchetaScrisa(const db::Recordset& rs, const ListeAncheta& liste) {
    const AnchetaRecord a = AnchetaDinRand(rs);
    const CaseteAncheta k = CaseteDinAncheta(a, liste);
    return coloaneScriseAncheta(AnchetaDinCasete(k, liste, {a, k}));
}

db::SameRow aceeasiAncheta(db::Database& d) {
    return [&d](const db::Recordset& citit, const db::Recordset& acum) {
        const ListeAncheta liste = CitesteListeAncheta(d);
        return anchetaScrisa(citit, liste) == anchetaScrisa(acum, liste);
    };
}

}  // namespace

ListeAncheta CitesteListeAncheta(db::Database& database) {
    ListeAncheta liste;
    for (int i = 0; i < 6; ++i) liste[size_t(i)] = ListaDateGen(database, i + 4);
    return liste;
}

db::Recordset DeschideAncheta(db::Database& database, int32_t cerereID) {
    return database.openTable(QStringLiteral("Anchete"), QStringLiteral("CerereID = ?"), {cerereID},
                              QStringLiteral("AnchetaID"));
}

AnchetaRecord AnchetaDinRand(const db::Recordset& rs) {
    AnchetaRecord a;
    a.Intocmitor = rs.text(QStringLiteral("Intocmitor"));
    a.DataAncheta = DataDinColoana(rs, QStringLiteral("DataAncheta"), QStringLiteral("Anchete.DataAncheta"));
    a.TipLocuinta = OctetDinColoana(rs, QStringLiteral("TipLocuinta"));
    a.RegimJuridic = OctetDinColoana(rs, QStringLiteral("RegimJuridic"));
    a.Incalzire = OctetDinColoana(rs, QStringLiteral("Incalzire"));
    a.TipLocuire = OctetDinColoana(rs, QStringLiteral("TipLocuire"));
    a.TipDetinere = OctetDinColoana(rs, QStringLiteral("TipDetinere"));
    a.Optiune = OctetDinColoana(rs, QStringLiteral("Optiune"));
    a.NrCamere = numar(rs, QStringLiteral("NrCamere"));
    a.SuprUtila = numar(rs, QStringLiteral("SuprUtila"));
    for (int i = 0; i < 3; ++i) {
        a.Supr[size_t(i)] = numar(rs, n("Supr", i));
        a.Teren[size_t(i)] = rs.text(n("Teren", i));
    }
    a.Bunuri = rs.text(QStringLiteral("Bunuri"));
    a.Igiena = rs.text(QStringLiteral("Igiena"));
    a.Cladiri = rs.text(QStringLiteral("Cladiri"));
    a.Spatii = rs.text(QStringLiteral("Spatii"));
    a.AlteBunuri = rs.text(QStringLiteral("AlteBunuri"));
    a.StareSanatate = rs.text(QStringLiteral("StareSanatate"));
    a.Nevoi = rs.text(QStringLiteral("Nevoi"));
    a.Aspecte = rs.text(QStringLiteral("Aspecte"));
    a.Propunere = rs.text(QStringLiteral("Propunere"));
    a.Neacordare = rs.text(QStringLiteral("Neacordare"));
    return a;
}

int RandulAles(const RanduriLista& lista, const ListaAncheta& caseta) {
    // The boxes show their items in lower case.
    return ui::rowNamed(int(lista.size()), [&](int i) { return lista[i].second.toLower(); }, caseta.Text, caseta.Rand);
}

CaseteAncheta CaseteDinAncheta(const AnchetaRecord& citita, const ListeAncheta& liste) {
    AnchetaRecord a = citita;
    CaseteAncheta k;
    for (int i = 0; i < NrCaseteAncheta; ++i) {
        const QString* text = textAncheta(a, i);
        k.Text[size_t(i)] = text ? text->left(LungimiCaseteAncheta[size_t(i)]) : textNumarAncheta(numarAncheta(a, i));
    }
    for (int l = 0; l < 6; ++l) {
        const RanduriLista& lista = liste[size_t(l)];
        const int valoare = codAncheta(a, l);
        ListaAncheta& caseta = k.Liste[size_t(l)];
        for (int i = 0; valoare != 0 && i < lista.size() && caseta.Rand < 0; ++i)
            if (lista[i].first == valoare) caseta = {i, lista[i].second.toLower()};
    }
    k.Data = DataOptionala(a.DataAncheta);
    return k;
}

AnchetaRecord AnchetaDinCasete(const CaseteAncheta& k, const ListeAncheta& liste, const AnchetaIncarcata& incarcata) {
    AnchetaRecord a = incarcata.Citita;
    const CaseteAncheta& afisata = incarcata.Afisata;
    for (int i = 0; i < NrCaseteAncheta; ++i) {
        const QString& text = k.Text[size_t(i)];
        if (text == afisata.Text[size_t(i)]) continue;
        if (QString* camp = textAncheta(a, i)) *camp = text.trimmed();
        else numarAncheta(a, i) = Val(text);
    }
    for (int l = 0; l < 6; ++l) {
        const ListaAncheta& caseta = k.Liste[size_t(l)];
        if (caseta == afisata.Liste[size_t(l)]) continue;
        const int rand = RandulAles(liste[size_t(l)], caseta);
        codAncheta(a, l) = rand < 0 ? 0 : uint8_t(liste[size_t(l)][rand].first);
    }
    if (k.Data != afisata.Data) a.DataAncheta = k.Data;
    return a;
}

void ScrieAncheta(db::Database& database, db::Recordset& rand, int32_t cerereID, const QVariant& familieID,
                  const AnchetaRecord& a) {
    // The key is taken, and the row checked and written, under one lock, so two workstations
    // cannot take the same key nor write over each other.
    db::Transaction tr(database);
    VerificaCerereaExista(database, cerereID, familieID);
    if (rand.eof()) {
        // The request had none when the editor opened: one it has now is another workstation's.
        if (database.scalar(QStringLiteral("SELECT AnchetaID FROM Anchete WHERE CerereID = ? LIMIT 1"), {cerereID})
                .isValid())
            throw db::engineError(db::ErrDataChanged);
        const qint64 key = database.nextKey(QStringLiteral("Anchete"), QStringLiteral("AnchetaID"));
        rand.AddNew();
        rand.setValue(QStringLiteral("AnchetaID"), key);
    } else {
        rand.Edit();
    }
    rand.setValue(QStringLiteral("CerereID"), cerereID);
    for (const auto& [coloana, valoare] : coloaneScriseAncheta(a)) rand.setValue(coloana, valoare);
    rand.Update(aceeasiAncheta(database));
    tr.commit();
}
