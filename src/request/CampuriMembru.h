#pragma once
// A member's stored columns, each beside its field of MembruRecord, in one list: what the loader
// reads, the save writes, the save's check compares and the editors carry over are taken from
// here, so a column added to one is added to all.
#include "request/MembruRecord.h"

// The person's own columns (Membrii), each with its field in MembruRecord and in PersoanaCitita.
// `f(column, &MembruRecord::X, &PersoanaCitita::X)`.
template <class F>
void PentruCampuriPersoana(F&& f) {
    f("Nume", &MembruRecord::Nume, &PersoanaCitita::Nume);
    f("Prenume", &MembruRecord::Prenume, &PersoanaCitita::Prenume);
    f("CNP", &MembruRecord::CNP, &PersoanaCitita::CNP);
    f("DataNast", &MembruRecord::DataNast, &PersoanaCitita::DataNast);
    f("TipAct", &MembruRecord::TipAct, &PersoanaCitita::TipAct);
    f("SerieBI", &MembruRecord::SerieBI, &PersoanaCitita::SerieBI);
    f("NrBI", &MembruRecord::NrBI, &PersoanaCitita::NrBI);
    f("Eliberat", &MembruRecord::Eliberat, &PersoanaCitita::Eliberat);
    f("DataElib", &MembruRecord::DataElib, &PersoanaCitita::DataElib);
    f("Dizabilitate", &MembruRecord::Dizabilitate, &PersoanaCitita::Dizabilitate);
}

// A member's column in the request that holds a DateGen list's code: 0 is no choice made.
inline bool CodDeLista(const char* coloana) {
    for (const char* cod : {"RudenieID", "CetatenieID", "ResedintaID", "StCivila", "Studii", "DrAsSociala",
                            "OcupatieID", "TipIncalzTrecut"})
        if (qstrcmp(cod, coloana) == 0) return true;
    return false;
}

// The member's columns in the request (CereriMembrii), but for the keys and the school year,
// which every save stamps anew. `f(column, &MembruRecord::X)`.
template <class F>
void PentruCampuriMembruCerere(F&& f) {
    f("RudenieID", &MembruRecord::RudenieID);
    f("CetatenieID", &MembruRecord::CetatenieID);
    f("TaraCetatenie", &MembruRecord::TaraCetatenie);
    f("ResedintaID", &MembruRecord::ResedintaID);
    f("LocResedinta", &MembruRecord::LocResedinta);
    f("TaraResedinta", &MembruRecord::TaraResedinta);
    f("StCivila", &MembruRecord::StCivila);
    f("Studii", &MembruRecord::Studii);
    f("DrAsSociala", &MembruRecord::DrAsSociala);
    f("OcupatieID", &MembruRecord::OcupatieID);
    f("LucreazaAfara", &MembruRecord::LucreazaAfara);
    f("GradinitaID", &MembruRecord::GradinitaID);
    f("Perioada1", &MembruRecord::Perioada1);
    f("TaraAfara1", &MembruRecord::TaraAfara1);
    f("Perioada2", &MembruRecord::Perioada2);
    f("TaraAfara2", &MembruRecord::TaraAfara2);
    f("LocuitAfara", &MembruRecord::LocuitAfara);
    f("Perioada11", &MembruRecord::Perioada11);
    f("TaraAfara11", &MembruRecord::TaraAfara11);
    f("Perioada22", &MembruRecord::Perioada22);
    f("TaraAfara22", &MembruRecord::TaraAfara22);
    f("Venit", &MembruRecord::Venit);
    f("VMG", &MembruRecord::VMG);
    f("Alocatie", &MembruRecord::Alocatie);
    f("Incalzire", &MembruRecord::Incalzire);
    f("TipIncalzTrecut", &MembruRecord::TipIncalzTrecut);
    f("Stare", &MembruRecord::Stare);
    f("MotivStare", &MembruRecord::MotivStare);
    f("DataStare", &MembruRecord::DataStare);
    f("Scutit", &MembruRecord::Scutit);
    f("Lucrator", &MembruRecord::Lucrator);
}
