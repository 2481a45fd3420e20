-- Rows that come with the shipped database: the code lists of DateGen and the counties.
-- ListaVenituri, ListaBife and ListaActe are not seeded here: the build loads them from
-- Venituri.txt, bife.txt and acte.txt with the program's own import code.

-- DateGen: one list per Tip; DataID is the code stored in the using column, Ordine the
-- position in the list control.
-- Request states (Tip 1): the paid states 2, 6, 7 and 8 take the list positions 2, 3, 7 and 8,
-- which the main window's state filter ticks by position.
-- Kinship (Tip 2): 1 titular, 2 partner, 3 and 6 to 11 children, 4 and 5 other persons.
-- Occupations (Tip 3), civil states (Tip 21), education (Tip 22) and legal representation
-- (Tip 27, codes 1 and 2) follow the boxes of the printed request form; identity documents
-- (Tip 28) are the codes of its footnote, printed into three cells.
-- Tip 0 is no list: its one row records the maintenance window's one-time kinship
-- renumbering (Continut empty until it has run, then the time it ran).

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 1, 'FARA DISPOZITIE', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 2, 'APROBATA', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 3, 'SUSPENDATA', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 4, 'INCETATA', 6);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 5, 'RESPINSA', 9);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 6, 'REPUSA IN PLATA', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 7, 'MODIFICARE CUANTUM', 7);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 8, 'SCHIMBARE TITULAR', 8);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STATUT', 1, 9, 'SUSPENDATA - ore munca', 4);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 1, 'TITULARUL', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 2, 'SOT/SOTIE', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 3, 'COPIL NATURAL', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 4, 'ALTA PERSOANA', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 5, 'PARINTE', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 6, 'COPIL IN TUTELA', 7);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 7, 'COPIL ADOPTAT', 8);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 8, 'COPIL IN CURATELA', 9);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 9, 'COPIL IN PLASAMENT FAMILIAL', 10);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 10, 'COPIL INCREDINTAT SPRE ADOPTIE', 11);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RUDENIE', 2, 11, 'COPIL IN INTRETINERE CU PARINTI PLECATI LA MUNCA IN STRAINATATE', 12);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RENUMEROTARE RUDENIE', 0, 1, NULL, 0);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 1, 'SALARIAT', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 2, 'INDEPENDENT', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 3, 'SOMER', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 4, 'LUCRATOR OCAZIONAL', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 5, 'PENSIONAR', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 6, 'FARA OCUPATIE', 6);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 7, 'CASNIC(A)', 7);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 8, 'ELEV', 8);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 9, 'STUDENT', 9);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 10, 'LUCRATOR AGRICOL', 10);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 11, 'PRESCOLAR', 11);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 12, 'IN CONCEDIU PENTRU CRESTEREA COPILULUI', 12);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, 13, 'ALTELE', 13);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTAANCHETA', 4, 1, 'CASA', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTAANCHETA', 4, 2, 'APARTAMENT', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTAANCHETA', 4, 3, 'GARSONIERA', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTAANCHETA', 4, 4, 'CAMERA IN CAMIN', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTAANCHETA', 4, 5, 'LOCUINTA IMPROVIZATA', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTAANCHETA', 4, 6, 'ALTELE', 6);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REGIMJURIDIC', 5, 1, 'PROPRIETATE PERSONALA', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REGIMJURIDIC', 5, 2, 'CHIRIE LA STAT', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REGIMJURIDIC', 5, 3, 'CHIRIE LA PARTICULAR', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REGIMJURIDIC', 5, 4, 'COMODAT', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REGIMJURIDIC', 5, 5, 'LOCUINTA SOCIALA', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REGIMJURIDIC', 5, 6, 'LOCUINTA DE SERVICIU', 6);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REGIMJURIDIC', 5, 7, 'FARA ACTE', 7);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('INCALZIRE', 6, 1, 'EN. TERMICA', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('INCALZIRE', 6, 2, 'GAZE NATURALE', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('INCALZIRE', 6, 3, 'LEMNE, CARBUNI, COMBUSTIBILI PETROLIERI', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('INCALZIRE', 6, 4, 'EN. ELECTRICA', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('INCALZIRE', 6, 5, 'FARA INCALZIRE', 5);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUIRE', 7, 1, 'DA', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUIRE', 7, 2, 'NU', 2);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPDETINERE', 8, 1, 'DA', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPDETINERE', 8, 2, 'NU', 2);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OPTIUNE', 9, 1, 'IN BANI', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OPTIUNE', 9, 2, 'IN NATURA', 2);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIUNE', 10, 1, 'APROBARE', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIUNE', 10, 2, 'SUSPENDARE', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIUNE', 10, 3, 'INCETARE', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIUNE', 10, 4, 'RESPINGERE', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIUNE', 10, 5, 'REPUNERE', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIUNE', 10, 6, 'MODIFICARE', 6);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RESEDINTA', 11, 1, 'DOMICILIU', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RESEDINTA', 11, 2, 'RESEDINTA', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RESEDINTA', 11, 3, 'FARA DOMICILIU SAU RESEDINTA', 3);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('MODPLATA', 12, 1, 'MANDAT POSTAL', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('MODPLATA', 12, 2, 'CONT BANCAR', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('MODPLATA', 12, 3, 'TICHETE SOCIALE', 3);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STCIVILA', 21, 1, 'CASATORIT(A)', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STCIVILA', 21, 2, 'NECASATORIT(A)', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STCIVILA', 21, 3, 'VADUV(A)', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STCIVILA', 21, 4, 'DIVORTAT(A)', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STCIVILA', 21, 5, 'DESPARTIT(A) IN FAPT', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('STCIVILA', 21, 6, 'UNIUNE CONSENSUALA', 6);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARA', 22, 1, 'FARA STUDII', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARA', 22, 2, 'GENERALE', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARA', 22, 3, 'MEDII', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARA', 22, 4, 'SUPERIOARE', 4);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('DRASSOCIALA', 24, 1, 'NU BENEFICIAZA', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('DRASSOCIALA', 24, 2, 'AJUTOR SOCIAL SAU ALOCATIE PENTRU SUSTINEREA FAMILIEI', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('DRASSOCIALA', 24, 3, 'ALTE DREPTURI', 3);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('CETATENIE', 25, 1, 'ROMANA', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('CETATENIE', 25, 2, 'UE, SEE SAU CONF. ELVETIANA', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('CETATENIE', 25, 3, 'ALT STAT SAU APATRID', 3);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('LOCUIESTE', 26, 1, 'SEPARAT', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('LOCUIESTE', 26, 2, 'IMPREUNA CU ALTE FAMILII SAU PERSOANE', 2);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REPREZENTANT', 27, 1, 'PARINTE MAJOR', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REPREZENTANT', 27, 2, 'REPREZENTANT LEGAL AL PARINTELUI MINOR', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('REPREZENTANT', 27, 3, 'IN NUME PROPRIU', 0);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 1, 'CN', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 2, 'CI', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 3, 'BI', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 4, 'CIP', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 5, 'P', 5);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 6, 'PST', 6);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 7, 'DI', 7);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 8, 'PSTL', 8);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 9, 'CIN', 9);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('ACTIDENTITATE', 28, 10, 'CR', 10);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTA', 29, 1, 'TIP A', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPLOCUINTA', 29, 2, 'TIP B', 2);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPACT', 30, 1, 'AJOFM (somaj)', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPACT', 30, 2, 'Finante', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPACT', 30, 3, 'de la scoala (pt elevi)', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPACT', 30, 4, 'medicala (pt scutire de munca)', 4);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPACT', 30, 5, 'Pensie', 5);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RESEDINTA_DISP', 31, 1, 'CU DOMICILIU IN', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RESEDINTA_DISP', 31, 2, 'CU RESEDINTA IN', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('RESEDINTA_DISP', 31, 3, 'CARE LOCUIESTE IN', 3);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPDOBANDIRE', 32, 1, 'CUMPARARE', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPDOBANDIRE', 32, 2, 'MOSTENIRE', 2);

INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARAELEV', 33, 1, 'PRESCOLAR', 1);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARAELEV', 33, 2, 'FARA STUDII', 2);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARAELEV', 33, 3, 'ELEV CL I-VIII', 3);
INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('SITSCOLARAELEV', 33, 4, 'ELEV CL IX-XII', 4);

-- Judete: the 41 counties in alphabetical order (JudetID 1 to 41), then BUCURESTI (42).
INSERT INTO Judete (JudetID, Denumire) VALUES (1, 'ALBA');
INSERT INTO Judete (JudetID, Denumire) VALUES (2, 'ARAD');
INSERT INTO Judete (JudetID, Denumire) VALUES (3, 'ARGES');
INSERT INTO Judete (JudetID, Denumire) VALUES (4, 'BACAU');
INSERT INTO Judete (JudetID, Denumire) VALUES (5, 'BIHOR');
INSERT INTO Judete (JudetID, Denumire) VALUES (6, 'BISTRITA-NASAUD');
INSERT INTO Judete (JudetID, Denumire) VALUES (7, 'BOTOSANI');
INSERT INTO Judete (JudetID, Denumire) VALUES (8, 'BRAILA');
INSERT INTO Judete (JudetID, Denumire) VALUES (9, 'BRASOV');
INSERT INTO Judete (JudetID, Denumire) VALUES (10, 'BUZAU');
INSERT INTO Judete (JudetID, Denumire) VALUES (11, 'CALARASI');
INSERT INTO Judete (JudetID, Denumire) VALUES (12, 'CARAS-SEVERIN');
INSERT INTO Judete (JudetID, Denumire) VALUES (13, 'CLUJ');
INSERT INTO Judete (JudetID, Denumire) VALUES (14, 'CONSTANTA');
INSERT INTO Judete (JudetID, Denumire) VALUES (15, 'COVASNA');
INSERT INTO Judete (JudetID, Denumire) VALUES (16, 'DAMBOVITA');
INSERT INTO Judete (JudetID, Denumire) VALUES (17, 'DOLJ');
INSERT INTO Judete (JudetID, Denumire) VALUES (18, 'GALATI');
INSERT INTO Judete (JudetID, Denumire) VALUES (19, 'GIURGIU');
INSERT INTO Judete (JudetID, Denumire) VALUES (20, 'GORJ');
INSERT INTO Judete (JudetID, Denumire) VALUES (21, 'HARGHITA');
INSERT INTO Judete (JudetID, Denumire) VALUES (22, 'HUNEDOARA');
INSERT INTO Judete (JudetID, Denumire) VALUES (23, 'IALOMITA');
INSERT INTO Judete (JudetID, Denumire) VALUES (24, 'IASI');
INSERT INTO Judete (JudetID, Denumire) VALUES (25, 'ILFOV');
INSERT INTO Judete (JudetID, Denumire) VALUES (26, 'MARAMURES');
INSERT INTO Judete (JudetID, Denumire) VALUES (27, 'MEHEDINTI');
INSERT INTO Judete (JudetID, Denumire) VALUES (28, 'MURES');
INSERT INTO Judete (JudetID, Denumire) VALUES (29, 'NEAMT');
INSERT INTO Judete (JudetID, Denumire) VALUES (30, 'OLT');
INSERT INTO Judete (JudetID, Denumire) VALUES (31, 'PRAHOVA');
INSERT INTO Judete (JudetID, Denumire) VALUES (32, 'SALAJ');
INSERT INTO Judete (JudetID, Denumire) VALUES (33, 'SATU MARE');
INSERT INTO Judete (JudetID, Denumire) VALUES (34, 'SIBIU');
INSERT INTO Judete (JudetID, Denumire) VALUES (35, 'SUCEAVA');
INSERT INTO Judete (JudetID, Denumire) VALUES (36, 'TELEORMAN');
INSERT INTO Judete (JudetID, Denumire) VALUES (37, 'TIMIS');
INSERT INTO Judete (JudetID, Denumire) VALUES (38, 'TULCEA');
INSERT INTO Judete (JudetID, Denumire) VALUES (39, 'VALCEA');
INSERT INTO Judete (JudetID, Denumire) VALUES (40, 'VASLUI');
INSERT INTO Judete (JudetID, Denumire) VALUES (41, 'VRANCEA');
INSERT INTO Judete (JudetID, Denumire) VALUES (42, 'BUCURESTI');
