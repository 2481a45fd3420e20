// The save's family and request rows, written through the sets the main window reads them from.
#include "request/CerereSalvare.h"

#include "request/CaseteCerere.h"

namespace {

QVariant suma(Currency c) { return QVariant::fromValue(c); }

// A set that was never opened (the main window before its first search) still takes a new row.
void deschisPentruAdaugare(db::Database& d, db::Recordset& rs, const QString& table) {
    if (!rs.updatable()) rs = d.openTable(table, QStringLiteral("0"));
}

}  // namespace

db::SameRow AceeasiFamilie(db::Database& d) {
    return [&d](const db::Recordset& citit, const db::Recordset& acum) {
        return FamiliaScrisa(d, citit) == FamiliaScrisa(d, acum);
    };
}

db::SameRow AceeasiCerere(db::Database& d) {
    return [&d](const db::Recordset& citit, const db::Recordset& acum) {
        const ListeCerere liste = CitesteListeCerere(d);
        return CerereaScrisa(d, citit, liste) == CerereaScrisa(d, acum, liste);
    };
}

int16_t ScrieFamilia(db::Database& d, SalvareCerere& s) {
    db::Recordset& fam = s.Familie;
    const CampuriCerere& c = s.Campuri;
    if (s.Mod == 3) {
        // The family's dossier and address stay as they are: only its latest state changes.
        fam.Edit();
        fam.setValue(T("Stare"), c.Stare);
        fam.Update(AceeasiFamilie(d));
        fam.MoveToLastModified();
        return s.FamilieIDParinte;
    }
    if (s.Mod == 1) {
        const qint64 key = d.nextKey(T("Familii"), T("FamilieID"));  // refused past 32767
        deschisPentruAdaugare(d, fam, T("Familii"));
        fam.AddNew();
        fam.setValue(T("FamilieID"), key);
    } else {
        fam.Edit();
    }
    fam.setValue(T("NrDosar"), c.NrDosar);
    fam.setValue(T("Judet"), c.Judet);
    fam.setValue(T("Localitate"), c.Localitate);
    fam.setValue(T("Strada"), c.Strada);
    fam.setValue(T("Nr"), c.Nr);
    fam.setValue(T("Bloc"), c.Bloc);
    fam.setValue(T("Sc"), c.Sc);
    fam.setValue(T("Ap"), c.Ap);
    fam.setValue(T("Telefon"), c.Telefon);
    fam.setValue(T("Mobil"), c.Mobil);
    fam.setValue(T("Stare"), c.Stare);
    fam.setValue(T("JudetR"), c.JudetR);
    fam.setValue(T("LocalitateR"), c.LocalitateR);
    fam.setValue(T("StradaR"), c.StradaR);
    fam.setValue(T("NrR"), c.NrR);
    fam.setValue(T("BlocR"), c.BlocR);
    fam.setValue(T("ScR"), c.ScR);
    fam.setValue(T("ApR"), c.ApR);
    fam.Update(AceeasiFamilie(d));
    fam.MoveToLastModified();
    return int16_t(fam.integer(T("FamilieID")));
}

int32_t ScrieCererea(db::Database& d, SalvareCerere& s, int16_t familieID) {
    db::Recordset& rc = s.Cereri;
    const CampuriCerere& c = s.Campuri;
    const DateLocuintaRecord& loc = s.Cerere.DateLocuintaCerere;
    // A new request is the one it follows written anew (the set stands on that row as the editor
    // read it): a list code or a text stored Null there, which still reads so (0, ""), stays Null.
    QStringList nule;
    if (s.Mod == 3)
        for (const char* coloana : {"MotivStare", "NumeTitularCont", "Cont", "Banca", "SocietatePolita", "NrPolita",
                                    "Bife", "ActeBife", "ReprLegal", "ModPlata", "GospodLoc", "TipDobandire",
                                    "RegimJuridLoc", "TipIncalzire", "TipLocuinta"})
            if (rc.isNull(T(coloana))) nule << T(coloana);
    const auto scrie = [&](const char* coloana, const QVariant& v) {
        const bool gol = v.typeId() == QMetaType::QString ? v.toString().isEmpty() : v.toLongLong() == 0;
        rc.setValue(T(coloana), gol && nule.contains(T(coloana)) ? QVariant() : v);
    };
    if (s.Mod == 2) {
        rc.Edit();
    } else {
        const qint64 key = d.nextKey(T("Cereri"), T("CerereID"));
        deschisPentruAdaugare(d, rc, T("Cereri"));
        rc.AddNew();
        rc.setValue(T("FamilieID"), familieID);
        rc.setValue(T("CerereID"), key);
    }
    rc.setValue(T("NrCerere"), c.NrCerere);
    rc.setValue(T("DataCerere"), c.DataCerere);
    // The members' step puts in the titular and the partner.
    rc.setValue(T("MembruID1"), 0);
    rc.setValue(T("MembruID2"), 0);
    rc.setValue(T("Stare"), c.Stare);
    scrie("MotivStare", c.MotivStare);
    rc.setValue(T("DataStare"), c.DataStart);
    rc.setValue(T("VenitTotal"), c.VenitTotal);
    rc.setValue(T("VenitPeMembru"), c.VenitPeMembru);
    rc.setValue(T("NrMembrii"), c.NrMembrii);
    rc.setValue(T("Salar"), 0);
    rc.setValue(T("Cuantum"), suma(c.Cuantum));
    rc.setValue(T("VenitMinim"), suma(Currency()));
    rc.setValue(T("Plata"), suma(Currency()));
    rc.setValue(T("NrOreTeoretic"), c.NrOreTeoretic);
    rc.setValue(T("NrOreLucrate"), c.NrOreLucrate);
    rc.setValue(T("DePlata"), c.DePlata);
    rc.setValue(T("NrLucratori"), c.NrLucratori);
    scrie("ReprLegal", c.ReprLegal);
    scrie("ModPlata", c.ModPlata);
    scrie("NumeTitularCont", c.NumeTitularCont);
    scrie("Cont", c.Cont);
    scrie("Banca", c.Banca);
    scrie("GospodLoc", loc.GospodLoc);
    rc.setValue(T("NrCamere"), loc.NrCamere);
    scrie("TipDobandire", loc.TipDobandire);
    scrie("RegimJuridLoc", loc.RegimJuridLoc);
    scrie("TipIncalzire", loc.TipIncalzire);
    scrie("TipLocuinta", loc.TipLocuinta);
    rc.setValue(T("Polita"), loc.Polita);
    scrie("SocietatePolita", loc.SocietatePolita);
    scrie("NrPolita", loc.NrPolita);
    rc.setValue(T("DataStartPolita"), loc.DataStartPolita);
    rc.setValue(T("DataStopPolita"), loc.DataStopPolita);
    rc.setValue(T("AcoperaRiscuri"), loc.AcoperaRiscuri);
    scrie("Bife", s.Cerere.BifeCerere);
    scrie("ActeBife", s.Cerere.ActeBifeCerere);
    rc.setValue(T("NrDisp"), c.NrDisp);
    rc.setValue(T("DataDisp"), c.DataDisp);
    rc.setValue(T("DataStart"), c.DataStart);
    rc.setValue(T("Incalzire"), c.Incalzire);
    rc.setValue(T("Ancheta"), c.Ancheta);
    rc.setValue(T("FinAncheta"), c.FinAncheta);
    rc.setValue(T("LuniRetro"), c.LuniRetro);
    rc.setValue(T("AnScolar"), s.AnScolar);
    rc.Update(AceeasiCerere(d));
    rc.MoveToLastModified();
    return int32_t(rc.integer(T("CerereID")));
}
