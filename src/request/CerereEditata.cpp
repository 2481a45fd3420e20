#include "request/CerereEditata.h"

#include "core/Helpers.h"

void CerereEditata::Goleste() {
    ClearArray(MatriceMembrii);
    for (Currency& v : VenituriCerere) v = Currency();
    for (Currency& q : CantitatiBunuri) q = Currency();
    for (LocuintaRecord& l : LocuinteCerere) {
        l.Bifat = false;
        l.Cod = 0;
    }
    BifeCerere.clear();
    ActeBifeCerere.clear();

    DateLocuintaRecord& d = DateLocuintaCerere;
    d.NrCamere = 0;
    d.GospodLoc = 0;
    d.TipDobandire = 0;
    d.RegimJuridLoc = 0;
    d.TipIncalzire = 0;
    d.TipLocuinta = 0;
    d.Polita = false;
    d.SocietatePolita.clear();
    d.NrPolita.clear();
    // No date, not the zero date: an empty date must stay empty through the next save.
    d.DataStartPolita = QDate();
    d.DataStopPolita = QDate();
    d.AcoperaRiscuri = false;
}
