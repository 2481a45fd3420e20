-- Schema of the database that ships with the program (Zarvel.mdb, SQLite format).
-- The build creates the shipped database from this file and the seed data; the program
-- itself creates no table but KeysGiven, in a file made before it (its schema upgrade at start,
-- which also adds the indexes a file made before it lacks). Declared types tell the
-- db layer how to convert a value: TINYINT = Byte, SMALLINT = Integer (16-bit), INTEGER =
-- Long, DOUBLE = Double, CURRENCY = Currency (4 decimals), BOOLEAN = Yes/No (-1/0), DATETIME =
-- Date ('YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS'), VARCHAR(n)/TEXT = Text. Constraints named
-- ovf_<column> guard a numeric width, len_<column> a text length. No foreign keys.

-- a family's dossier
CREATE TABLE Familii (
    FamilieID SMALLINT NOT NULL PRIMARY KEY CONSTRAINT ovf_FamilieID CHECK (FamilieID BETWEEN -32768 AND 32767),
    NrDosar DOUBLE,
    Judet VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Judet CHECK (length(Judet) <= 50),
    Localitate VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Localitate CHECK (length(Localitate) <= 50),
    Strada VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Strada CHECK (length(Strada) <= 50),
    Nr VARCHAR(10) COLLATE NOCASE CONSTRAINT len_Nr CHECK (length(Nr) <= 10),
    Bloc TEXT COLLATE NOCASE,
    Sc VARCHAR(10) COLLATE NOCASE CONSTRAINT len_Sc CHECK (length(Sc) <= 10),
    Ap VARCHAR(10) COLLATE NOCASE CONSTRAINT len_Ap CHECK (length(Ap) <= 10),
    Telefon TEXT COLLATE NOCASE,
    Mobil TEXT COLLATE NOCASE,
    Stare TINYINT CONSTRAINT ovf_Stare CHECK (Stare BETWEEN 0 AND 255),
    JudetR TEXT COLLATE NOCASE,
    LocalitateR TEXT COLLATE NOCASE,
    StradaR TEXT COLLATE NOCASE,
    NrR VARCHAR(10) COLLATE NOCASE CONSTRAINT len_NrR CHECK (length(NrR) <= 10),
    BlocR TEXT COLLATE NOCASE,
    ScR TEXT COLLATE NOCASE,
    ApR TEXT COLLATE NOCASE
);

-- one request of a family
CREATE TABLE Cereri (
    CerereID INTEGER PRIMARY KEY CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN 1 AND 2147483647),
    FamilieID SMALLINT CONSTRAINT ovf_FamilieID CHECK (FamilieID BETWEEN -32768 AND 32767),
    NrCerere DOUBLE,
    DataCerere DATETIME,
    MembruID1 INTEGER CONSTRAINT ovf_MembruID1 CHECK (MembruID1 BETWEEN -2147483648 AND 2147483647),
    MembruID2 INTEGER CONSTRAINT ovf_MembruID2 CHECK (MembruID2 BETWEEN -2147483648 AND 2147483647),
    Stare TINYINT CONSTRAINT ovf_Stare CHECK (Stare BETWEEN 0 AND 255),
    MotivStare TEXT COLLATE NOCASE,
    DataStare DATETIME,
    VenitTotal DOUBLE,
    VenitPeMembru DOUBLE,
    NrMembrii DOUBLE,
    Salar TINYINT CONSTRAINT ovf_Salar CHECK (Salar BETWEEN 0 AND 255),
    Cuantum CURRENCY,
    VenitMinim CURRENCY,
    Plata CURRENCY,
    NrOreTeoretic DOUBLE,
    NrOreLucrate DOUBLE,
    DePlata DOUBLE,
    NrLucratori DOUBLE,
    ReprLegal TINYINT CONSTRAINT ovf_ReprLegal CHECK (ReprLegal BETWEEN 0 AND 255),
    ModPlata TINYINT CONSTRAINT ovf_ModPlata CHECK (ModPlata BETWEEN 0 AND 255),
    NumeTitularCont VARCHAR(50) COLLATE NOCASE CONSTRAINT len_NumeTitularCont CHECK (length(NumeTitularCont) <= 50),
    Cont VARCHAR(35) COLLATE NOCASE CONSTRAINT len_Cont CHECK (length(Cont) <= 35),
    Banca TEXT COLLATE NOCASE,
    GospodLoc TINYINT CONSTRAINT ovf_GospodLoc CHECK (GospodLoc BETWEEN 0 AND 255),
    NrCamere TINYINT CONSTRAINT ovf_NrCamere CHECK (NrCamere BETWEEN 0 AND 255),
    TipDobandire TINYINT CONSTRAINT ovf_TipDobandire CHECK (TipDobandire BETWEEN 0 AND 255),
    RegimJuridLoc TINYINT CONSTRAINT ovf_RegimJuridLoc CHECK (RegimJuridLoc BETWEEN 0 AND 255),
    TipIncalzire TINYINT CONSTRAINT ovf_TipIncalzire CHECK (TipIncalzire BETWEEN 0 AND 255),
    TipLocuinta TINYINT CONSTRAINT ovf_TipLocuinta CHECK (TipLocuinta BETWEEN 0 AND 255),
    Polita BOOLEAN,
    SocietatePolita VARCHAR(50) COLLATE NOCASE CONSTRAINT len_SocietatePolita CHECK (length(SocietatePolita) <= 50),
    NrPolita VARCHAR(15) COLLATE NOCASE CONSTRAINT len_NrPolita CHECK (length(NrPolita) <= 15),
    DataStartPolita DATETIME,
    DataStopPolita DATETIME,
    AcoperaRiscuri BOOLEAN,
    Bife VARCHAR(9) COLLATE NOCASE CONSTRAINT len_Bife CHECK (length(Bife) <= 9),
    ActeBife VARCHAR(28) COLLATE NOCASE CONSTRAINT len_ActeBife CHECK (length(ActeBife) <= 28),
    NrDisp DOUBLE,
    DataDisp DATETIME,
    DataStart DATETIME,
    DataStop DATETIME,
    Incalzire DOUBLE,
    Ancheta BOOLEAN,
    FinAncheta BOOLEAN,
    LuniRetro DOUBLE,
    AnScolar TINYINT CONSTRAINT ovf_AnScolar CHECK (AnScolar BETWEEN 0 AND 255),
    TipCerere TINYINT CONSTRAINT ovf_TipCerere CHECK (TipCerere BETWEEN 0 AND 255),
    Gospodarire TINYINT CONSTRAINT ovf_Gospodarire CHECK (Gospodarire BETWEEN 0 AND 255)
);

-- a person, shared by every request that lists him or her
CREATE TABLE Membrii (
    MembruID INTEGER PRIMARY KEY CONSTRAINT ovf_MembruID CHECK (MembruID BETWEEN 1 AND 2147483647),
    Nume VARCHAR(20) COLLATE NOCASE CONSTRAINT len_Nume CHECK (length(Nume) <= 20),
    Prenume VARCHAR(30) COLLATE NOCASE CONSTRAINT len_Prenume CHECK (length(Prenume) <= 30),
    CNP VARCHAR(13) COLLATE NOCASE CONSTRAINT len_CNP CHECK (length(CNP) <= 13),
    DataNast DATETIME,
    TipAct TINYINT CONSTRAINT ovf_TipAct CHECK (TipAct BETWEEN 0 AND 255),
    SerieBI VARCHAR(3) COLLATE NOCASE CONSTRAINT len_SerieBI CHECK (length(SerieBI) <= 3),
    NrBI VARCHAR(9) COLLATE NOCASE CONSTRAINT len_NrBI CHECK (length(NrBI) <= 9),
    Eliberat TEXT COLLATE NOCASE,
    DataElib DATETIME,
    Dizabilitate TINYINT CONSTRAINT ovf_Dizabilitate CHECK (Dizabilitate BETWEEN 0 AND 255)
);

-- a person within one request; identified by (CerereID, MembruID)
CREATE TABLE CereriMembrii (
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    MembruID INTEGER CONSTRAINT ovf_MembruID CHECK (MembruID BETWEEN -2147483648 AND 2147483647),
    RudenieID TINYINT CONSTRAINT ovf_RudenieID CHECK (RudenieID BETWEEN 0 AND 255),
    CetatenieID TINYINT CONSTRAINT ovf_CetatenieID CHECK (CetatenieID BETWEEN 0 AND 255),
    TaraCetatenie VARCHAR(50) COLLATE NOCASE CONSTRAINT len_TaraCetatenie CHECK (length(TaraCetatenie) <= 50),
    ResedintaID TINYINT CONSTRAINT ovf_ResedintaID CHECK (ResedintaID BETWEEN 0 AND 255),
    LocResedinta VARCHAR(50) COLLATE NOCASE CONSTRAINT len_LocResedinta CHECK (length(LocResedinta) <= 50),
    TaraResedinta VARCHAR(50) COLLATE NOCASE CONSTRAINT len_TaraResedinta CHECK (length(TaraResedinta) <= 50),
    StCivila TINYINT CONSTRAINT ovf_StCivila CHECK (StCivila BETWEEN 0 AND 255),
    Studii TINYINT CONSTRAINT ovf_Studii CHECK (Studii BETWEEN 0 AND 255),
    DrAsSociala TINYINT CONSTRAINT ovf_DrAsSociala CHECK (DrAsSociala BETWEEN 0 AND 255),
    OcupatieID TINYINT CONSTRAINT ovf_OcupatieID CHECK (OcupatieID BETWEEN 0 AND 255),
    LucreazaAfara BOOLEAN,
    GradinitaID TINYINT CONSTRAINT ovf_GradinitaID CHECK (GradinitaID BETWEEN 0 AND 255),
    Perioada1 TEXT COLLATE NOCASE,
    TaraAfara1 TEXT COLLATE NOCASE,
    Perioada2 TEXT COLLATE NOCASE,
    TaraAfara2 TEXT COLLATE NOCASE,
    LocuitAfara BOOLEAN,
    Perioada11 TEXT COLLATE NOCASE,
    TaraAfara11 TEXT COLLATE NOCASE,
    Perioada22 TEXT COLLATE NOCASE,
    TaraAfara22 TEXT COLLATE NOCASE,
    Venit CURRENCY,
    AnScolar TINYINT CONSTRAINT ovf_AnScolar CHECK (AnScolar BETWEEN 0 AND 255),
    VMG TINYINT CONSTRAINT ovf_VMG CHECK (VMG BETWEEN 0 AND 255),
    Alocatie TINYINT CONSTRAINT ovf_Alocatie CHECK (Alocatie BETWEEN 0 AND 255),
    Incalzire TINYINT CONSTRAINT ovf_Incalzire CHECK (Incalzire BETWEEN 0 AND 255),
    TipIncalzTrecut TINYINT CONSTRAINT ovf_TipIncalzTrecut CHECK (TipIncalzTrecut BETWEEN 0 AND 255),
    Stare TINYINT CONSTRAINT ovf_Stare CHECK (Stare BETWEEN 0 AND 255),
    MotivStare TEXT COLLATE NOCASE,
    DataStare DATETIME,
    Scutit BOOLEAN,
    Lucrator BOOLEAN,
    UScolara INTEGER CONSTRAINT ovf_UScolara CHECK (UScolara BETWEEN -2147483648 AND 2147483647),
    Clasa TEXT COLLATE NOCASE,
    RealizeazaVenit BOOLEAN
);

-- the incomes of a request by category
CREATE TABLE Venituri (
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    CodVenit SMALLINT CONSTRAINT ovf_CodVenit CHECK (CodVenit BETWEEN -32768 AND 32767),
    Valoare CURRENCY
);

-- the housing kinds ticked for a request
CREATE TABLE Locuinte (
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    Cod SMALLINT CONSTRAINT ovf_Cod CHECK (Cod BETWEEN -32768 AND 32767)
);

-- the quantities of goods declared for a request
CREATE TABLE BifeText (
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    NrBifa SMALLINT CONSTRAINT ovf_NrBifa CHECK (NrBifa BETWEEN -32768 AND 32767),
    Valoare CURRENCY
);

-- the certificates a member presented in a request
CREATE TABLE Adeverinte (
    AdevID INTEGER CONSTRAINT ovf_AdevID CHECK (AdevID BETWEEN -2147483648 AND 2147483647),
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    MembruID INTEGER CONSTRAINT ovf_MembruID CHECK (MembruID BETWEEN -2147483648 AND 2147483647),
    TipAdeverinta TINYINT CONSTRAINT ovf_TipAdeverinta CHECK (TipAdeverinta BETWEEN 0 AND 255),
    NrAdev TEXT COLLATE NOCASE,
    DataAdeverinta DATETIME,
    DataExpAdev DATETIME,
    DataDepunerii DATETIME
);

-- the dispositions issued for requests
CREATE TABLE Dispozitii (
    DispozitieID INTEGER PRIMARY KEY CONSTRAINT ovf_DispozitieID CHECK (DispozitieID BETWEEN 1 AND 2147483647),
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    NrDisp INTEGER CONSTRAINT ovf_NrDisp CHECK (NrDisp BETWEEN -2147483648 AND 2147483647),
    DataDisp DATETIME,
    DinData DATETIME,
    Actiune TINYINT CONSTRAINT ovf_Actiune CHECK (Actiune BETWEEN 0 AND 255),
    Cuantum CURRENCY,
    An DOUBLE,
    Luna TINYINT CONSTRAINT ovf_Luna CHECK (Luna BETWEEN 0 AND 255),
    Stare TINYINT CONSTRAINT ovf_Stare CHECK (Stare BETWEEN 0 AND 255),
    BeneficiarID INTEGER CONSTRAINT ovf_BeneficiarID CHECK (BeneficiarID BETWEEN -2147483648 AND 2147483647),
    TipDomiciliu TINYINT CONSTRAINT ovf_TipDomiciliu CHECK (TipDomiciliu BETWEEN 0 AND 255),
    Motiv VARCHAR(255) COLLATE NOCASE CONSTRAINT len_Motiv CHECK (length(Motiv) <= 255),
    TipPlata TINYINT CONSTRAINT ovf_TipPlata CHECK (TipPlata BETWEEN 0 AND 255),
    LocPlata VARCHAR(50) COLLATE NOCASE CONSTRAINT len_LocPlata CHECK (length(LocPlata) <= 50),
    PerioadaPlata VARCHAR(5) COLLATE NOCASE CONSTRAINT len_PerioadaPlata CHECK (length(PerioadaPlata) <= 5)
);

-- the field inquiry of a request
CREATE TABLE Anchete (
    AnchetaID INTEGER PRIMARY KEY CONSTRAINT ovf_AnchetaID CHECK (AnchetaID BETWEEN 1 AND 2147483647),
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    Intocmitor TEXT COLLATE NOCASE,
    DataAncheta DATETIME,
    TipLocuinta TINYINT CONSTRAINT ovf_TipLocuinta CHECK (TipLocuinta BETWEEN 0 AND 255),
    RegimJuridic TINYINT CONSTRAINT ovf_RegimJuridic CHECK (RegimJuridic BETWEEN 0 AND 255),
    NrCamere DOUBLE,
    SuprUtila DOUBLE,
    Bunuri TEXT COLLATE NOCASE,
    Igiena TEXT COLLATE NOCASE,
    Incalzire TINYINT CONSTRAINT ovf_Incalzire CHECK (Incalzire BETWEEN 0 AND 255),
    TipLocuire TINYINT CONSTRAINT ovf_TipLocuire CHECK (TipLocuire BETWEEN 0 AND 255),
    TipDetinere TINYINT CONSTRAINT ovf_TipDetinere CHECK (TipDetinere BETWEEN 0 AND 255),
    Cladiri TEXT COLLATE NOCASE,
    Spatii TEXT COLLATE NOCASE,
    AlteBunuri TEXT COLLATE NOCASE,
    Teren1 TEXT COLLATE NOCASE,
    Teren2 TEXT COLLATE NOCASE,
    Teren3 TEXT COLLATE NOCASE,
    Supr1 DOUBLE,
    Supr2 DOUBLE,
    Supr3 DOUBLE,
    StareSanatate TEXT COLLATE NOCASE,
    Nevoi TEXT COLLATE NOCASE,
    Aspecte TEXT COLLATE NOCASE,
    Propunere TEXT COLLATE NOCASE,
    Optiune TINYINT CONSTRAINT ovf_Optiune CHECK (Optiune BETWEEN 0 AND 255),
    Neacordare TEXT COLLATE NOCASE
);

-- payments of a request
CREATE TABLE Plati (
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647)
);

-- archived hours of work
CREATE TABLE IstoricOre (
    CerereID INTEGER CONSTRAINT ovf_CerereID CHECK (CerereID BETWEEN -2147483648 AND 2147483647),
    An SMALLINT CONSTRAINT ovf_An CHECK (An BETWEEN -32768 AND 32767),
    Luna SMALLINT CONSTRAINT ovf_Luna CHECK (Luna BETWEEN -32768 AND 32767),
    NrOre DOUBLE
);

-- school years
CREATE TABLE AniScolari (
    AnScolarID INTEGER PRIMARY KEY CONSTRAINT ovf_AnScolarID CHECK (AnScolarID BETWEEN 1 AND 2147483647),
    AnScolar VARCHAR(9) COLLATE NOCASE CONSTRAINT len_AnScolar CHECK (length(AnScolar) <= 9),
    Venit DOUBLE,
    ValoareTichet DOUBLE,
    Activ BOOLEAN
);

-- the town hall (one row)
CREATE TABLE DatePrimarie (
    Denumire VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Denumire CHECK (length(Denumire) <= 50),
    CodFiscal VARCHAR(50) COLLATE NOCASE CONSTRAINT len_CodFiscal CHECK (length(CodFiscal) <= 50),
    CodJudet VARCHAR(50) COLLATE NOCASE CONSTRAINT len_CodJudet CHECK (length(CodJudet) <= 50),
    Judet VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Judet CHECK (length(Judet) <= 50),
    Localitate VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Localitate CHECK (length(Localitate) <= 50),
    Str VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Str CHECK (length(Str) <= 50),
    Nr VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Nr CHECK (length(Nr) <= 50),
    Primar VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Primar CHECK (length(Primar) <= 50),
    Secretar VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Secretar CHECK (length(Secretar) <= 50),
    AsSocial VARCHAR(50) COLLATE NOCASE CONSTRAINT len_AsSocial CHECK (length(AsSocial) <= 50),
    CNPAsSocial VARCHAR(50) COLLATE NOCASE CONSTRAINT len_CNPAsSocial CHECK (length(CNPAsSocial) <= 50),
    OfPostal VARCHAR(50) COLLATE NOCASE CONSTRAINT len_OfPostal CHECK (length(OfPostal) <= 50),
    CodPostal VARCHAR(50) COLLATE NOCASE CONSTRAINT len_CodPostal CHECK (length(CodPostal) <= 50),
    TipLocalitate INTEGER CONSTRAINT ovf_TipLocalitate CHECK (TipLocalitate BETWEEN -2147483648 AND 2147483647)
);

-- counties
CREATE TABLE Judete (
    JudetID INTEGER PRIMARY KEY CONSTRAINT ovf_JudetID CHECK (JudetID BETWEEN 1 AND 2147483647),
    Denumire TEXT COLLATE NOCASE
);

-- the town hall's locality (one row)
CREATE TABLE Localitati (
    LocalitateID INTEGER PRIMARY KEY CONSTRAINT ovf_LocalitateID CHECK (LocalitateID BETWEEN 1 AND 2147483647),
    Denumire TEXT COLLATE NOCASE,
    JudetID INTEGER CONSTRAINT ovf_JudetID CHECK (JudetID BETWEEN -2147483648 AND 2147483647)
);

-- kindergartens
CREATE TABLE Scoli (
    ScoalaID INTEGER PRIMARY KEY CONSTRAINT ovf_ScoalaID CHECK (ScoalaID BETWEEN 1 AND 2147483647),
    Denumire VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Denumire CHECK (length(Denumire) <= 50),
    Adresa VARCHAR(100) COLLATE NOCASE CONSTRAINT len_Adresa CHECK (length(Adresa) <= 100),
    LocalitateID INTEGER CONSTRAINT ovf_LocalitateID CHECK (LocalitateID BETWEEN -2147483648 AND 2147483647)
);

-- villages and streets
CREATE TABLE Strazi (
    StradaID INTEGER PRIMARY KEY CONSTRAINT ovf_StradaID CHECK (StradaID BETWEEN 1 AND 2147483647),
    Denumire VARCHAR(50) COLLATE NOCASE CONSTRAINT len_Denumire CHECK (length(Denumire) <= 50),
    LocalitateID INTEGER CONSTRAINT ovf_LocalitateID CHECK (LocalitateID BETWEEN -2147483648 AND 2147483647),
    OfPostal TEXT COLLATE NOCASE,
    CodPostal TEXT COLLATE NOCASE
);

-- offices that issue identity documents
CREATE TABLE Politii (
    PolitiaID INTEGER PRIMARY KEY CONSTRAINT ovf_PolitiaID CHECK (PolitiaID BETWEEN 1 AND 2147483647),
    Denumire TEXT COLLATE NOCASE,
    LocalitateID INTEGER CONSTRAINT ovf_LocalitateID CHECK (LocalitateID BETWEEN -2147483648 AND 2147483647)
);

-- reasons of a state
CREATE TABLE Motive (
    MotivID INTEGER PRIMARY KEY CONSTRAINT ovf_MotivID CHECK (MotivID BETWEEN 1 AND 2147483647),
    Denumire TEXT COLLATE NOCASE
);

-- the code lists; a row is identified by (Tip, DataID)
CREATE TABLE DateGen (
    Denumire TEXT COLLATE NOCASE,
    Tip TINYINT CONSTRAINT ovf_Tip CHECK (Tip BETWEEN 0 AND 255),
    DataID TINYINT CONSTRAINT ovf_DataID CHECK (DataID BETWEEN 0 AND 255),
    Continut TEXT COLLATE NOCASE,
    Ordine SMALLINT CONSTRAINT ovf_Ordine CHECK (Ordine BETWEEN -32768 AND 32767)
);

-- income categories
CREATE TABLE ListaVenituri (
    CodVenit SMALLINT NOT NULL PRIMARY KEY CONSTRAINT ovf_CodVenit CHECK (CodVenit BETWEEN -32768 AND 32767),
    Denumire TEXT COLLATE NOCASE
);

-- the check list (1 to 9) and the goods (10 to 84)
CREATE TABLE ListaBife (
    NrBifa SMALLINT NOT NULL PRIMARY KEY CONSTRAINT ovf_NrBifa CHECK (NrBifa BETWEEN -32768 AND 32767),
    Tip TEXT COLLATE NOCASE,
    Cod SMALLINT CONSTRAINT ovf_Cod CHECK (Cod BETWEEN -32768 AND 32767),
    Denumire TEXT COLLATE NOCASE,
    Valoare CURRENCY
);

-- documents presented with a request
CREATE TABLE ListaActe (
    NrAct SMALLINT NOT NULL PRIMARY KEY CONSTRAINT ovf_NrAct CHECK (NrAct BETWEEN -32768 AND 32767),
    Denumire TEXT COLLATE NOCASE
);

-- income thresholds of an older calculation
CREATE TABLE Barem (
    NrPers TINYINT CONSTRAINT ovf_NrPers CHECK (NrPers BETWEEN 0 AND 255),
    Barem DOUBLE,
    PerPers DOUBLE,
    BaremPerPers DOUBLE,
    DataInceput DATETIME,
    DataStop DATETIME
);

-- monthly payroll data of an older calculation
CREATE TABLE StatePlata (
    StatPlataID INTEGER PRIMARY KEY CONSTRAINT ovf_StatPlataID CHECK (StatPlataID BETWEEN 1 AND 2147483647),
    An SMALLINT CONSTRAINT ovf_An CHECK (An BETWEEN -32768 AND 32767),
    Luna TINYINT CONSTRAINT ovf_Luna CHECK (Luna BETWEEN 0 AND 255),
    SalarMinim CURRENCY,
    NumarOre DOUBLE
);

-- the database layer's own: the highest key each table has given, so that a key freed by a
-- delete is never given to another row; one row per table whose keys the program gives (the
-- build and the schema upgrade at start record each table's highest key)
CREATE TABLE KeysGiven (
    TableName TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    LastKey INTEGER NOT NULL
);

CREATE INDEX idx_Cereri_FamilieID ON Cereri (FamilieID);
CREATE INDEX idx_Cereri_NrCerere ON Cereri (NrCerere);
CREATE INDEX idx_Familii_NrDosar ON Familii (NrDosar);
CREATE INDEX idx_CereriMembrii_CerereID ON CereriMembrii (CerereID);
CREATE INDEX idx_CereriMembrii_MembruID ON CereriMembrii (MembruID);
CREATE INDEX idx_Membrii_CNP ON Membrii (CNP);
CREATE INDEX idx_Venituri_CerereID ON Venituri (CerereID);
CREATE INDEX idx_Locuinte_CerereID ON Locuinte (CerereID);
CREATE INDEX idx_BifeText_CerereID ON BifeText (CerereID);
CREATE INDEX idx_Adeverinte_CerereID_MembruID ON Adeverinte (CerereID, MembruID);
CREATE INDEX idx_Dispozitii_CerereID ON Dispozitii (CerereID);
CREATE INDEX idx_Anchete_CerereID ON Anchete (CerereID);
CREATE INDEX idx_Plati_CerereID ON Plati (CerereID);
CREATE INDEX idx_IstoricOre_CerereID ON IstoricOre (CerereID);
-- who still names a person, a kindergarten or a street, asked inside a delete's write
CREATE INDEX idx_Cereri_MembruID1 ON Cereri (MembruID1);
CREATE INDEX idx_Cereri_MembruID2 ON Cereri (MembruID2);
CREATE INDEX idx_CereriMembrii_GradinitaID ON CereriMembrii (GradinitaID);
CREATE INDEX idx_Familii_Strada ON Familii (Strada);
-- a code's text is the first of its rows in the list's order: found by this index, not sorted
CREATE INDEX idx_DateGen_Tip_DataID_Ordine ON DateGen (Tip, DataID, Ordine);
CREATE INDEX idx_Scoli_Denumire ON Scoli (Denumire);
CREATE INDEX idx_Strazi_Denumire ON Strazi (Denumire);
CREATE INDEX idx_Politii_Denumire ON Politii (Denumire);
CREATE INDEX idx_Motive_Denumire ON Motive (Denumire);
