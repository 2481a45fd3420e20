#include "request/CaseteCerere.h"

#include "core/Helpers.h"
#include "request/CalculCerere.h"
#include "request/DateOptional.h"
#include "request/IncarcaCerere.h"

#include <cmath>

namespace {

// A line box's own limit, for the boxes the editor gives none.
constexpr int kLungimeLinie = 32767;

// The row of `lista` holding `valoare`; -1 when none does.
int randulCu(const RanduriLista& lista, qint64 valoare) {
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].first == valoare) return i;
    return -1;
}

// The key of row `rand` of `lista`; 0 for no row.
int cheiaRandului(const RanduriLista& lista, int rand) {
    return rand < 0 || rand >= lista.size() ? 0 : lista[rand].first;
}

// The row a stored value chooses; a Null keeps the list where it stands.
void alegeDinLista(const db::Recordset& rec, const QString& coloana, const RanduriLista& lista, int& rand) {
    if (!rec.isNull(coloana)) rand = randulCu(lista, rec.value(coloana).toLongLong());
}

void puneText(CaseteCerere& k, int index, const QString& valoare) { k.Text[size_t(index)] = valoare.left(LungimeCaseta(index)); }

void puneNumar(CaseteCerere& k, int index, const db::Recordset& rs, const QString& coloana) {
    puneText(k, index, rs.text(coloana));
    k.Numere[index] = {k.Text[size_t(index)], rs.number(coloana)};
}

}  // namespace

ListeCerere CitesteListeCerere(db::Database& database) {
    return {ListaDateGen(database, 27), ListaDateGen(database, 12), ListaDateGen(database, 1)};
}

int LungimeCaseta(int index) {
    switch (index) {
    case 2: case 3: case 4: case 25: return 10;
    case 5: case 6: case 9: return 50;
    case 10: return 35;
    default: return kLungimeLinie;
    }
}

CaseteCerere CaseteInitiale(const ListeCerere& liste) {
    CaseteCerere k;
    if (k.ReprLegal >= liste.ReprLegal.size()) k.ReprLegal = -1;
    if (k.ModPlata >= liste.ModPlata.size()) k.ModPlata = -1;
    return k;
}

void CaseteDinFamilie(const db::Recordset& fam, CaseteCerere& k) {
    puneNumar(k, 0, fam, T("NrDosar"));
    k.Strada = fam.text(T("Strada")).left(LungimeStrada);
    const std::pair<int, const char*> casete[] = {{2, "Nr"},     {19, "Bloc"},        {3, "Sc"},      {4, "Ap"},
                                                  {5, "Localitate"}, {6, "Judet"},    {25, "NrR"},    {23, "BlocR"},
                                                  {24, "ScR"},   {26, "ApR"},         {27, "LocalitateR"},
                                                  {28, "JudetR"}, {7, "Telefon"},     {8, "Mobil"}};
    for (const auto& [index, coloana] : casete) puneText(k, index, fam.text(T(coloana)));
    k.StradaR = fam.text(T("StradaR")).left(kLungimeLinie);
}

NumarMembri NumaraMembrii(db::Database& database, int32_t cerereID) {
    db::Recordset rs = database.query(
        QStringLiteral("SELECT COUNT(*) AS Membri, COALESCE(SUM(Stare = 2), 0) AS Copii FROM CereriMembrii WHERE CerereID = ?"),
        {cerereID});
    return {int(rs.integer(T("Membri"))), int(rs.integer(T("Copii")))};
}

void CaseteDinCerere(db::Database& database, const db::Recordset& rec, const ListeCerere& liste, CaseteCerere& k) {
    puneNumar(k, 1, rec, T("NrCerere"));
    k.Data[0] = DataOptionala(DataDinColoana(rec, T("DataCerere"), T("Cereri.DataCerere")));
    k.Data[2] = DataOptionala(DataDinColoana(rec, T("DataDisp"), T("Cereri.DataDisp")));
    puneNumar(k, 20, rec, T("NrDisp"));

    alegeDinLista(rec, T("ReprLegal"), liste.ReprLegal, k.ReprLegal);
    alegeDinLista(rec, T("ModPlata"), liste.ModPlata, k.ModPlata);
    puneText(k, 9, rec.text(T("NumeTitularCont")));
    puneText(k, 10, rec.text(T("Cont")));
    puneText(k, 11, rec.text(T("Banca")));

    // The stored totals and counts; the income per member follows from the first two.
    puneText(k, 12, TextCaseta(rec.currency(T("VenitTotal"))));
    puneText(k, 13, rec.isNull(T("VenitPeMembru")) ? QString() : TextCaseta(rec.currency(T("VenitPeMembru"))));
    puneText(k, 14, TextCaseta(rec.currency(T("Cuantum"))));
    puneText(k, 15, rec.text(T("NrMembrii")));
    puneText(k, 16, rec.text(T("NrLucratori")));
    // A count not stored (converted data) is the request's members counted as the member list
    // counts them, so that an untouched save keeps the amount it shows.
    if (rec.isNull(T("NrMembrii")) || rec.isNull(T("NrLucratori"))) {
        const NumarMembri n = NumaraMembrii(database, int32_t(rec.integer(T("CerereID"))));
        if (rec.isNull(T("NrMembrii"))) puneText(k, 15, QString::number(n.Membri));
        if (rec.isNull(T("NrLucratori"))) puneText(k, 16, QString::number(n.Copii));
    }
    const int membri = int(ValInRange(k.Text[15], 0, 255));
    if (const auto v = VenitPeMembru(SumaDinCaseta(k.Text[12]), membri)) puneText(k, 13, TextCaseta(*v));
    puneText(k, 18, rec.text(T("NrOreLucrate")));
    puneText(k, 17, rec.text(T("DePlata")));
    k.Plata = TextCaseta(rec.currency(T("Plata")));
    k.NrOre = rec.isNull(T("NrOreTeoretic")) ? QStringLiteral("0") : rec.text(T("NrOreTeoretic"));

    alegeDinLista(rec, T("Stare"), liste.Stare, k.Stare);
    k.Data[1] = DataOptionala(DataDinColoana(rec, T("DataStare"), T("Cereri.DataStare")));
    k.Motiv = rec.text(T("MotivStare")).left(kLungimeLinie);
    puneText(k, 21, rec.text(T("Incalzire")));
    k.Ancheta = rec.yes(T("Ancheta"));
    k.FinAncheta = rec.yes(T("FinAncheta"));
    puneText(k, 22, rec.isNull(T("LuniRetro")) ? QStringLiteral("0") : rec.text(T("LuniRetro")));
}

double NumarDinText(const QString& text, const NumarIncarcat* incarcat, bool intreg) {
    if (incarcat && text == incarcat->afisat) return incarcat->valoare;
    // A typed dossier or request number is whole: what follows a point is not part of it. The
    // check and the save read it alike.
    const double numar = NumarCaseta(text);
    return intreg ? std::trunc(numar) : numar;
}

CampuriCerere CampuriDinCasete(db::Database& database, const CaseteCerere& k, const ListeCerere& liste,
                               QString* mesaj) {
    CampuriCerere c;
    const auto text = [&](int i) { return k.Text[size_t(i)].trimmed(); };
    const auto numar = [&](int i) { return NumarCaseta(k.Text[size_t(i)]); };
    const auto incarcat = [&](int i, bool intreg) {
        const auto it = k.Numere.find(i);
        return NumarDinText(k.Text[size_t(i)], it == k.Numere.end() ? nullptr : &it->second, intreg);
    };
    c.NrDosar = incarcat(0, true);
    c.Judet = text(6);
    c.Localitate = text(5);
    c.Strada = k.Strada.trimmed();
    c.Nr = text(2);
    c.Bloc = text(19);
    c.Sc = text(3);
    c.Ap = text(4);
    c.Telefon = text(7);
    c.Mobil = text(8);
    c.JudetR = text(28);
    c.LocalitateR = text(27);
    c.StradaR = k.StradaR.trimmed();
    c.NrR = text(25);
    c.BlocR = text(23);
    c.ScR = text(24);
    c.ApR = text(26);

    c.NrCerere = incarcat(1, true);
    c.DataCerere = k.Data[0];
    c.MotivStare = k.Motiv.trimmed();
    c.DataStart = k.Data[1];
    c.VenitTotal = numar(12);
    c.VenitPeMembru = numar(13);
    c.NrMembrii = numar(15);
    c.NrLucratori = numar(16);
    c.NrOreTeoretic = NumarCaseta(k.NrOre);
    c.NrOreLucrate = numar(18);
    c.DePlata = numar(17);
    c.ReprLegal = uint8_t(cheiaRandului(liste.ReprLegal, k.ReprLegal));
    c.ModPlata = uint8_t(cheiaRandului(liste.ModPlata, k.ModPlata));
    c.NumeTitularCont = text(9);
    c.Cont = text(10);
    c.Banca = text(11);
    c.NrDisp = incarcat(20, false);
    c.DataDisp = k.Data[2];
    c.Incalzire = numar(21);
    c.Ancheta = k.Ancheta;
    c.FinAncheta = k.FinAncheta;
    c.LuniRetro = numar(22);

    // The state and the amount are decided together, before either is written.
    IntrariCuantum in;
    in.NrMembrii = int(ValInRange(k.Text[15], 0, 255));
    in.VenitPeMembru = SumaDinCaseta(k.Text[13]);
    in.NrCopii = int(ValInRange(k.Text[16], 0, 255));
    in.Stare = cheiaRandului(liste.Stare, k.Stare);
    const RezultatCuantum cuantum = ComputeCuantum(database, in);
    if (mesaj) *mesaj = cuantum.Mesaj;
    c.Stare = uint8_t(cuantum.Respinsa ? StareRespinsa : in.Stare);
    c.Cuantum = cuantum.Cuantum;
    return c;
}

CerereScrisa CerereaScrisa(db::Database& database, const db::Recordset& cerere, const ListeCerere& liste) {
    CaseteCerere k = CaseteInitiale(liste);
    CaseteDinCerere(database, cerere, liste, k);
    CerereEditata randul;
    IncarcaDinRandCerere(cerere, randul);
    return {CampuriDinCasete(database, k, liste), randul.DateLocuintaCerere, randul.BifeCerere,
            randul.ActeBifeCerere};
}

CampuriCerere FamiliaScrisa(db::Database& database, const db::Recordset& familie) {
    CaseteCerere k;
    CaseteDinFamilie(familie, k);
    return CampuriDinCasete(database, k, ListeCerere());
}
