-- The data file of an office: every table and saved query, with the indexes
-- the lists and lookups need. Loaded once into a new, empty data file; later
-- changes go into the forward-only steps of core/SchemaMigration.cpp, never
-- into an existing office through this script.
--
-- Types:
--   INTEGER        4-byte integer (IDs and references)
--   SMALLINT       2-byte integer
--   TINYINT        1-byte unsigned integer
--   BOOLEAN        -1 true, 0 false (NULL where a writer leaves it unset)
--   DOUBLE         amounts, rates and VAT percentages, double precision
--   DATETIME REAL  an OLE day number: days since 1899-12-30, the time of day
--                  as the fraction (REAL affinity, so date arithmetic works)
--   VARCHAR(n)     text of at most n characters (the limit is declared; the
--                  data layer cuts longer text as the old column buffers did)
--   TEXT           text without a declared limit (notes, layouts, searches)
-- Every text column compares and sorts by the Slovak collation.
--
-- Many reference columns hold 0 for "none". A foreign key is declared only
-- where "none" is NULL (or never occurs) and the program's own deletes keep
-- it valid; the rows that belong to one parent go with it (ON DELETE CASCADE).

-- The schema's own bookkeeping: one row, read at every open.
CREATE TABLE SchemaVersion (
    ID INTEGER PRIMARY KEY,
    Version INTEGER NOT NULL,
    CollationVersion INTEGER NOT NULL
);

-- Users, groups and number series --------------------------------------

CREATE TABLE Uzivatel (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Priezvisko VARCHAR(50) COLLATE SLOVAK,
    Meno VARCHAR(50) COLLATE SLOVAK,
    Heslo TEXT COLLATE SLOVAK,              -- salted password hash, never the password
    Blokuj BOOLEAN,
    ID_Skupina INTEGER,                     -- 0 = no group
    PartnerColumn TEXT COLLATE SLOVAK,
    KontaktColumn TEXT COLLATE SLOVAK,
    ProjektColumn TEXT COLLATE SLOVAK,
    DokumentColumn TEXT COLLATE SLOVAK,
    DiarColumn TEXT COLLATE SLOVAK,
    PostaColumn TEXT COLLATE SLOVAK,
    VydavkyColumn TEXT COLLATE SLOVAK,
    PartnerExport TEXT COLLATE SLOVAK,
    KontaktExport TEXT COLLATE SLOVAK,
    ProjektExport TEXT COLLATE SLOVAK,
    DokumentExport TEXT COLLATE SLOVAK,
    DiarExport TEXT COLLATE SLOVAK,
    PostaExport TEXT COLLATE SLOVAK,
    VydavkyExport TEXT COLLATE SLOVAK,
    PartnerSQL TEXT COLLATE SLOVAK,
    KontaktSQL TEXT COLLATE SLOVAK,
    ProjektSQL TEXT COLLATE SLOVAK,
    DokumentSQL TEXT COLLATE SLOVAK,
    DiarSQL TEXT COLLATE SLOVAK,
    PostaSQL TEXT COLLATE SLOVAK,
    VydavkySQL TEXT COLLATE SLOVAK,
    StdToolBar TINYINT,
    ProjektStatus TINYINT,
    PartnerFilter TINYINT,
    KontaktFilter TINYINT,
    ProjektFilter TINYINT,
    DokumentFilter TINYINT,
    DiarFilter TINYINT,
    PostaFilter TINYINT,
    VydavkyFilter TINYINT,
    Outlook TINYINT,
    PartnerLievik TEXT COLLATE SLOVAK,
    KontaktLievik TEXT COLLATE SLOVAK,
    ProjektLievik TEXT COLLATE SLOVAK,
    DokumentLievik TEXT COLLATE SLOVAK,
    DiarLievik TEXT COLLATE SLOVAK,
    PostaLievik TEXT COLLATE SLOVAK,
    VydavkyLievik TEXT COLLATE SLOVAK,
    IntitDevice VARCHAR(50) COLLATE SLOVAK,
    Call VARCHAR(50) COLLATE SLOVAK,
    Ready VARCHAR(50) COLLATE SLOVAK,
    Clip VARCHAR(50) COLLATE SLOVAK,
    Clip1 SMALLINT,
    Zodvihni VARCHAR(50) COLLATE SLOVAK,
    Poloz VARCHAR(50) COLLATE SLOVAK,
    CloseDevice VARCHAR(50) COLLATE SLOVAK,
    Port VARCHAR(20) COLLATE SLOVAK,
    BaudRate INTEGER,
    ByteSize TINYINT,
    Parity TINYINT,
    StopBits TINYINT,
    Voice SMALLINT,
    Vytacat TINYINT,
    Prijimat TINYINT,
    VydavkyStatus TINYINT,
    DiarTyp TINYINT,
    FakturyColumn TEXT COLLATE SLOVAK,
    FakturyExport TEXT COLLATE SLOVAK,
    FakturaciaSQL TEXT COLLATE SLOVAK,
    FakturySQL TEXT COLLATE SLOVAK,
    ZalohoveSQL TEXT COLLATE SLOVAK,
    TrovySQL TEXT COLLATE SLOVAK,
    FakturyStatus TINYINT,
    FakturyFilter TINYINT,
    FakturaciaLievik TEXT COLLATE SLOVAK,
    FakturyLievik TEXT COLLATE SLOVAK,
    ZalohoveLievik TEXT COLLATE SLOVAK,
    TrovyLievik TEXT COLLATE SLOVAK,
    TrestnaSQL TEXT COLLATE SLOVAK,
    SporovaSQL TEXT COLLATE SLOVAK,
    NesporObchodSQL TEXT COLLATE SLOVAK,
    NesporObcanSQL TEXT COLLATE SLOVAK,
    TrestnaLievik TEXT COLLATE SLOVAK,
    SporovaLievik TEXT COLLATE SLOVAK,
    NesporObchodLievik TEXT COLLATE SLOVAK,
    NesporObcanLievik TEXT COLLATE SLOVAK,
    DiarPohlad TINYINT,
    SpisySpolu TINYINT,
    Kod VARCHAR(10) COLLATE SLOVAK
);
CREATE INDEX IX_Uzivatel_Meno ON Uzivatel (Priezvisko, Meno);
CREATE INDEX IX_Uzivatel_ID_Skupina ON Uzivatel (ID_Skupina);

CREATE TABLE Skupiny (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Partner SMALLINT,
    PBanka SMALLINT,
    PZameranie SMALLINT,
    PVztah SMALLINT,
    PZvlastnosti SMALLINT,
    PIne SMALLINT,
    Kontakt SMALLINT,
    KStyky SMALLINT,
    KOdbornosti SMALLINT,
    KZvlastnosti SMALLINT,
    KIne SMALLINT,
    Projekt SMALLINT,
    ProjPolozka SMALLINT,
    ProjIne SMALLINT,
    Dokument SMALLINT,
    Diar SMALLINT,
    Ciselnik SMALLINT,
    Vydavky SMALLINT,
    Faktury SMALLINT,
    PDokument SMALLINT,
    PPlanovanie SMALLINT,
    PVydavky SMALLINT,
    KDokumenty SMALLINT,
    KPlanovanie SMALLINT,
    KVydavky SMALLINT
);
CREATE INDEX IX_Skupiny_Nazov ON Skupiny (Nazov);

-- Counter rows of the number series: Cislo is the next number to give.
CREATE TABLE Doklad (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Cislo INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK,
    Rok SMALLINT
);

CREATE TABLE DokladSpisy (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Cislo INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK,
    Rok SMALLINT
);

CREATE TABLE DokladFaktury (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Cislo INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK,
    Rok SMALLINT
);

CREATE TABLE DokladZalohy (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Cislo INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK,
    Rok SMALLINT
);

CREATE TABLE DokladPokladna (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Cislo INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK,
    Rok SMALLINT
);

-- Code lists ------------------------------------------------------------

CREATE TABLE Forma (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Forma_Nazov ON Forma (Nazov);

CREATE TABLE Titul (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Titul_Nazov ON Titul (Nazov);

CREATE TABLE Oslovenie (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Oslovenie_Nazov ON Oslovenie (Nazov);

CREATE TABLE Funkcia (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Funkcia_Nazov ON Funkcia (Nazov);

CREATE TABLE Telefon_typ (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);

CREATE TABLE Banka (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Kod VARCHAR(10) COLLATE SLOVAK
);
CREATE INDEX IX_Banka_Nazov ON Banka (Nazov);
CREATE INDEX IX_Banka_Kod ON Banka (Kod);

-- The six attribute code lists of clients and contact persons.
CREATE TABLE Vztah_ciselnik (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Anotacia TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Vztah_ciselnik_Nazov ON Vztah_ciselnik (Nazov);

CREATE TABLE Zameranie_ciselnik (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Anotacia TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Zameranie_ciselnik_Nazov ON Zameranie_ciselnik (Nazov);

CREATE TABLE Zvlastnosti_partnera_ciselnik (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Anotacia TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Zvlastnosti_partnera_ciselnik_Nazov ON Zvlastnosti_partnera_ciselnik (Nazov);

CREATE TABLE Styky_ciselnik (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Anotacia TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Styky_ciselnik_Nazov ON Styky_ciselnik (Nazov);

CREATE TABLE Odbornost_ciselnik (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Anotacia TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Odbornost_ciselnik_Nazov ON Odbornost_ciselnik (Nazov);

CREATE TABLE Zvlastnosti_kontaktu_ciselnik (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Anotacia TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Zvlastnosti_kontaktu_ciselnik_Nazov ON Zvlastnosti_kontaktu_ciselnik (Nazov);

-- Event types of planning items; rows 1 to 4 are built in.
CREATE TABLE Udalost_Typ (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    System TINYINT                          -- 0x80 built in, 0x01 edited in the mail client
);

CREATE TABLE Kategoria (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Kategoria_Nazov ON Kategoria (Nazov);

CREATE TABLE Diar_nazov (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(100) COLLATE SLOVAK
);
CREATE INDEX IX_Diar_nazov_Nazov ON Diar_nazov (Nazov);

-- Binders of documents, each with an optional number series.
CREATE TABLE Sanon (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Cislovat BOOLEAN,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Cislo INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK
);
CREATE INDEX IX_Sanon_Nazov ON Sanon (Nazov);

-- External editors; the blank document of each is vzory/E<ID>.<Ext>.
CREATE TABLE Editor (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Path VARCHAR(250) COLLATE SLOVAK,
    Ext VARCHAR(10) COLLATE SLOVAK
);
CREATE INDEX IX_Editor_Nazov ON Editor (Nazov);

-- Document templates; the file of each is vzory/<ID>.<Editor.Ext>.
CREATE TABLE Vzor (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    ID_Sanon INTEGER,                       -- 0 = not filed
    ID_Editor INTEGER
);
CREATE INDEX IX_Vzor_Nazov ON Vzor (Nazov);
CREATE INDEX IX_Vzor_ID_Sanon ON Vzor (ID_Sanon);
CREATE INDEX IX_Vzor_ID_Editor ON Vzor (ID_Editor);

CREATE TABLE Posta_druh (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Typ TINYINT,                            -- 0 sent, 1 received
    Akcia TINYINT,                          -- 0 none, 1 mail client, 2 call centre
    Cislovana BOOLEAN,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Cislo INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK
);
CREATE INDEX IX_Posta_druh_Nazov ON Posta_druh (Nazov);

CREATE TABLE Posta_rozl (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Posta_rozl_Nazov ON Posta_rozl (Nazov);

CREATE TABLE Posta_doruc (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Posta_doruc_Nazov ON Posta_doruc (Nazov);

CREATE TABLE Vydavky_druh (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Platnost_do DATETIME REAL               -- NULL = valid without end
);
CREATE INDEX IX_Vydavky_druh_Nazov ON Vydavky_druh (Nazov);

CREATE TABLE DPH (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Sadzba DOUBLE                           -- percent
);

CREATE TABLE Forma_uhrady (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Forma_uhrady_Nazov ON Forma_uhrady (Nazov);

CREATE TABLE Konstantny_symbol (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(10) COLLATE SLOVAK
);
CREATE INDEX IX_Konstantny_symbol_Nazov ON Konstantny_symbol (Nazov);

-- Currencies: IDs 1 to 15 are fixed (each names a column pair of
-- Kurzovy_listok); 0 is the home currency and has no row.
CREATE TABLE Mena (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Platnost_do DATETIME REAL               -- NULL = in use
);

-- One exchange-rate sheet per day.
CREATE TABLE Kurzovy_listok (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Datum DATETIME REAL,
    AUD_kurz DOUBLE,
    AUD_mnoz SMALLINT,
    CAD_kurz DOUBLE,
    CAD_mnoz SMALLINT,
    CZK_kurz DOUBLE,
    CZK_mnoz SMALLINT,
    DKK_kurz DOUBLE,
    DKK_mnoz SMALLINT,
    EUR_kurz DOUBLE,
    EUR_mnoz SMALLINT,
    GBP_kurz DOUBLE,
    GBP_mnoz SMALLINT,
    HUF_kurz DOUBLE,
    HUF_mnoz SMALLINT,
    CHF_kurz DOUBLE,
    CHF_mnoz SMALLINT,
    JPY_kurz DOUBLE,
    JPY_mnoz SMALLINT,
    NOK_kurz DOUBLE,
    NOK_mnoz SMALLINT,
    PLN_kurz DOUBLE,
    PLN_mnoz SMALLINT,
    SEK_kurz DOUBLE,
    SEK_mnoz SMALLINT,
    SIT_kurz DOUBLE,
    SIT_mnoz SMALLINT,
    USD_kurz DOUBLE,
    USD_mnoz SMALLINT,
    ZAR_kurz DOUBLE,
    ZAR_mnoz SMALLINT
);
CREATE INDEX IX_Kurzovy_listok_Datum ON Kurzovy_listok (Datum);

-- Billing profiles: the supplier blocks of invoices.
CREATE TABLE Fakturacne_udaje (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Banka VARCHAR(50) COLLATE SLOVAK,
    DIC VARCHAR(20) COLLATE SLOVAK,
    ICO VARCHAR(20) COLLATE SLOVAK,
    Mesto VARCHAR(50) COLLATE SLOVAK,
    Nazov VARCHAR(250) COLLATE SLOVAK,
    Profil VARCHAR(50) COLLATE SLOVAK,
    Pobocka VARCHAR(50) COLLATE SLOVAK,
    PSC VARCHAR(10) COLLATE SLOVAK,
    Ucet VARCHAR(50) COLLATE SLOVAK,
    ICDPH VARCHAR(20) COLLATE SLOVAK,
    Ulica VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Fakturacne_udaje_Profil ON Fakturacne_udaje (Profil);

-- Invoice and cash-receipt templates (files in Sablony).
CREATE TABLE Faktura_vzor (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    Subor VARCHAR(250) COLLATE SLOVAK,
    Druh SMALLINT                           -- 1 invoice, 2 advance, 3 cost statement, 4 cash receipt
);
CREATE INDEX IX_Faktura_vzor_Druh ON Faktura_vzor (Druh);

-- Clients and contact persons ------------------------------------------

CREATE TABLE Partner (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    ID_Forma INTEGER,                       -- 0 = none
    Nazov1 VARCHAR(50) COLLATE SLOVAK,
    Interne_cislo VARCHAR(50) COLLATE SLOVAK,
    ICO VARCHAR(50) COLLATE SLOVAK,
    DIC VARCHAR(50) COLLATE SLOVAK,
    Datum DATETIME REAL,
    ID_Autor INTEGER,
    Autor VARCHAR(50) COLLATE SLOVAK,
    Privat SMALLINT,
    Ulica VARCHAR(50) COLLATE SLOVAK,
    Mesto VARCHAR(50) COLLATE SLOVAK,
    PSC VARCHAR(50) COLLATE SLOVAK,
    Okres VARCHAR(50) COLLATE SLOVAK,
    Stat VARCHAR(50) COLLATE SLOVAK,
    www VARCHAR(250) COLLATE SLOVAK,
    ICDPH VARCHAR(50) COLLATE SLOVAK,
    Ine TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Partner_Nazov ON Partner (Nazov);
CREATE INDEX IX_Partner_ID_Forma ON Partner (ID_Forma);
CREATE INDEX IX_Partner_ID_Autor ON Partner (ID_Autor);
CREATE INDEX IX_Partner_ICO ON Partner (ICO);
CREATE INDEX IX_Partner_Mesto ON Partner (Mesto);

CREATE TABLE Kontakt (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Partner INTEGER,                     -- employer; 0 = none (a private client)
    Priezvisko VARCHAR(50) COLLATE SLOVAK,
    Meno VARCHAR(50) COLLATE SLOVAK,
    ID_Titul INTEGER,                       -- 0 = none
    ID_Oslovenie INTEGER,                   -- 0 = none
    Datum DATETIME REAL,
    ID_Autor INTEGER,
    Autor VARCHAR(50) COLLATE SLOVAK,
    Ulica VARCHAR(50) COLLATE SLOVAK,
    Mesto VARCHAR(50) COLLATE SLOVAK,
    PSC VARCHAR(50) COLLATE SLOVAK,
    Okres VARCHAR(50) COLLATE SLOVAK,
    Stat VARCHAR(50) COLLATE SLOVAK,
    ID_Funkcia INTEGER,                     -- 0 = none
    Oddelenie VARCHAR(50) COLLATE SLOVAK,
    Popis TEXT COLLATE SLOVAK,
    www VARCHAR(250) COLLATE SLOVAK,
    Ine TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Kontakt_Meno ON Kontakt (Priezvisko, Meno);
CREATE INDEX IX_Kontakt_ID_Partner ON Kontakt (ID_Partner);
CREATE INDEX IX_Kontakt_ID_Titul ON Kontakt (ID_Titul);
CREATE INDEX IX_Kontakt_ID_Oslovenie ON Kontakt (ID_Oslovenie);
CREATE INDEX IX_Kontakt_ID_Autor ON Kontakt (ID_Autor);
CREATE INDEX IX_Kontakt_ID_Funkcia ON Kontakt (ID_Funkcia);
CREATE INDEX IX_Kontakt_Mesto ON Kontakt (Mesto);

-- Phones and e-mail addresses. Subjekt: 1 a client's (ID_Subjekt =
-- Partner.ID), 2 a contact person's own, 3 a contact person's at the
-- employer (ID_Subjekt = Kontakt.ID).
CREATE TABLE Telefon (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Typ INTEGER,
    ID_Subjekt INTEGER,
    Subjekt TINYINT,
    Cislo VARCHAR(50) COLLATE SLOVAK,
    Klapka VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Telefon_Subjekt ON Telefon (ID_Subjekt, Subjekt, ID_Typ);
CREATE INDEX IX_Telefon_ID_Typ ON Telefon (ID_Typ);
CREATE INDEX IX_Telefon_Cislo ON Telefon (Cislo);

CREATE TABLE Email (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Subjekt INTEGER,
    Subjekt TINYINT,
    email VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Email_Subjekt ON Email (ID_Subjekt, Subjekt);
CREATE INDEX IX_Email_email ON Email (email);

-- Bank accounts of clients.
CREATE TABLE Bank_ucet (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Partner INTEGER REFERENCES Partner (ID) ON DELETE CASCADE,
    ID_Banka INTEGER REFERENCES Banka (ID),
    Ucet VARCHAR(50) COLLATE SLOVAK
);
CREATE INDEX IX_Bank_ucet_ID_Partner ON Bank_ucet (ID_Partner);
CREATE INDEX IX_Bank_ucet_ID_Banka ON Bank_ucet (ID_Banka);
CREATE INDEX IX_Bank_ucet_Ucet ON Bank_ucet (Ucet);

-- Attribute rows: owner, code (0 = none chosen) and a free text.
CREATE TABLE Vztah (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Partner INTEGER REFERENCES Partner (ID) ON DELETE CASCADE,
    ID_VztahCis INTEGER,
    Popis TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Vztah_ID_Partner ON Vztah (ID_Partner);
CREATE INDEX IX_Vztah_ID_VztahCis ON Vztah (ID_VztahCis);

CREATE TABLE Zameranie (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Partner INTEGER REFERENCES Partner (ID) ON DELETE CASCADE,
    ID_ZamCis INTEGER,
    Popis TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Zameranie_ID_Partner ON Zameranie (ID_Partner);
CREATE INDEX IX_Zameranie_ID_ZamCis ON Zameranie (ID_ZamCis);

CREATE TABLE Zvlastnosti_partnera (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Partner INTEGER REFERENCES Partner (ID) ON DELETE CASCADE,
    ID_ZvlParCis INTEGER,
    Popis TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Zvlastnosti_partnera_ID_Partner ON Zvlastnosti_partnera (ID_Partner);
CREATE INDEX IX_Zvlastnosti_partnera_ID_ZvlParCis ON Zvlastnosti_partnera (ID_ZvlParCis);

CREATE TABLE Styky (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Kontakt INTEGER REFERENCES Kontakt (ID) ON DELETE CASCADE,
    ID_StykyCis INTEGER,
    Popis TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Styky_ID_Kontakt ON Styky (ID_Kontakt);
CREATE INDEX IX_Styky_ID_StykyCis ON Styky (ID_StykyCis);

CREATE TABLE Odbornost (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Kontakt INTEGER REFERENCES Kontakt (ID) ON DELETE CASCADE,
    ID_OdborCis INTEGER,
    Popis TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Odbornost_ID_Kontakt ON Odbornost (ID_Kontakt);
CREATE INDEX IX_Odbornost_ID_OdborCis ON Odbornost (ID_OdborCis);

CREATE TABLE Zvlastnosti_kontaktu (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Kontakt INTEGER REFERENCES Kontakt (ID) ON DELETE CASCADE,
    ID_ZvlKonCis INTEGER,
    Popis TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Zvlastnosti_kontaktu_ID_Kontakt ON Zvlastnosti_kontaktu (ID_Kontakt);
CREATE INDEX IX_Zvlastnosti_kontaktu_ID_ZvlKonCis ON Zvlastnosti_kontaktu (ID_ZvlKonCis);

-- Case files -------------------------------------------------------------

CREATE TABLE Spisy_druh (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);

-- Relations of a party to a case file, per agenda (ID_Druh).
CREATE TABLE Klient_vztah (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK,
    ID_Druh INTEGER
);
CREATE INDEX IX_Klient_vztah_ID_Druh ON Klient_vztah (ID_Druh);

-- Default overhead fee per agenda (ID = agenda).
CREATE TABLE Spisy_rezia (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Poplatok DOUBLE,
    Poplatok2 DOUBLE
);

CREATE TABLE Spisy (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cislo INTEGER,
    ID_Druh INTEGER REFERENCES Spisy_druh (ID),   -- agenda; NULL = none
    ID_Autor INTEGER,
    ID_Vybavuje INTEGER,
    Postfix VARCHAR(30) COLLATE SLOVAK,
    Poznamka VARCHAR(250) COLLATE SLOVAK,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Prevzate DATETIME REAL,
    Rok SMALLINT,
    Ukoncene DATETIME REAL,
    Vec VARCHAR(100) COLLATE SLOVAK,
    Znacka VARCHAR(50) COLLATE SLOVAK,
    Odmena_druh TINYINT,
    Odmena_tarifna DOUBLE,
    Odmena_zmluvna DOUBLE,
    Text_tarif VARCHAR(50) COLLATE SLOVAK,
    Text_tarif2 VARCHAR(50) COLLATE SLOVAK,
    ID_Mena INTEGER,                        -- 0 = home currency
    Rezia DOUBLE,
    Delenie_hodiny SMALLINT,
    Ine TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Spisy_Cislo ON Spisy (Rok, Cislo);
CREATE INDEX IX_Spisy_ID_Druh ON Spisy (ID_Druh);
CREATE INDEX IX_Spisy_ID_Autor ON Spisy (ID_Autor);
CREATE INDEX IX_Spisy_ID_Vybavuje ON Spisy (ID_Vybavuje);
CREATE INDEX IX_Spisy_Prevzate ON Spisy (Prevzate);
CREATE INDEX IX_Spisy_Znacka ON Spisy (Znacka);

-- Parties of a case file: ID_Klient is a Partner row (Typ 1) or a Kontakt
-- row (Typ 2); Klient marks the office's client. Writers store 0 as NULL.
CREATE TABLE Spisy2Klient (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Klient INTEGER,
    ID_Spis INTEGER REFERENCES Spisy (ID) ON DELETE CASCADE,
    ID_Vztah INTEGER REFERENCES Klient_vztah (ID),
    Klient BOOLEAN,
    Typ TINYINT
);
CREATE INDEX IX_Spisy2Klient_ID_Spis ON Spisy2Klient (ID_Spis, Klient);
CREATE INDEX IX_Spisy2Klient_ID_Klient ON Spisy2Klient (ID_Klient, Typ);
CREATE INDEX IX_Spisy2Klient_ID_Vztah ON Spisy2Klient (ID_Vztah);

-- Detail row of a criminal case (agenda 1).
CREATE TABLE Spisy_trestne (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    CK1 VARCHAR(50) COLLATE SLOVAK,
    CK2 VARCHAR(50) COLLATE SLOVAK,
    CK3 VARCHAR(50) COLLATE SLOVAK,
    CK4 VARCHAR(50) COLLATE SLOVAK,
    E VARCHAR(50) COLLATE SLOVAK,
    ID_Spis INTEGER REFERENCES Spisy (ID) ON DELETE CASCADE,
    Policia VARCHAR(50) COLLATE SLOVAK,
    Pravoplat1 DATETIME REAL,
    Pravoplat2 DATETIME REAL,
    Pravoplat3 DATETIME REAL,
    Prokuratura VARCHAR(50) COLLATE SLOVAK,
    Rozhod1 DATETIME REAL,
    Rozhod2 DATETIME REAL,
    Rozhod3 DATETIME REAL,
    Sud1 VARCHAR(50) COLLATE SLOVAK,
    Sud2 VARCHAR(50) COLLATE SLOVAK,
    Sud3 VARCHAR(50) COLLATE SLOVAK,
    Text VARCHAR(100) COLLATE SLOVAK,
    UstPm TINYINT,                          -- 0 appointed ("UST"), 1 power of attorney ("PM")
    Vazba1 DATETIME REAL,
    Vazba2 DATETIME REAL,
    Vykon1 DATETIME REAL,
    Vykon2 DATETIME REAL,
    Vykon3 DATETIME REAL
);
CREATE INDEX IX_Spisy_trestne_ID_Spis ON Spisy_trestne (ID_Spis);

-- Detail row of a civil litigation case (agenda 2).
CREATE TABLE Spisy_sporova (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    CK1 VARCHAR(50) COLLATE SLOVAK,
    CK2 VARCHAR(50) COLLATE SLOVAK,
    CK3 VARCHAR(50) COLLATE SLOVAK,
    CK4 VARCHAR(50) COLLATE SLOVAK,
    E VARCHAR(50) COLLATE SLOVAK,
    ID_Spis INTEGER REFERENCES Spisy (ID) ON DELETE CASCADE,
    Pravoplat1 DATETIME REAL,
    Pravoplat2 DATETIME REAL,
    Pravoplat3 DATETIME REAL,
    Pravoplat4 DATETIME REAL,
    Pravoplat5 DATETIME REAL,
    Rozhod1 DATETIME REAL,
    Rozhod2 DATETIME REAL,
    Rozhod3 DATETIME REAL,
    Rozhod4 DATETIME REAL,
    Rozhod5 DATETIME REAL,
    Sud1 VARCHAR(50) COLLATE SLOVAK,
    Sud2 VARCHAR(50) COLLATE SLOVAK,
    Sud3 VARCHAR(50) COLLATE SLOVAK,
    Sud4 VARCHAR(50) COLLATE SLOVAK,
    Sud5 VARCHAR(50) COLLATE SLOVAK,
    Vykon1 DATETIME REAL,
    Vykon2 DATETIME REAL,
    Vykon3 DATETIME REAL,
    Vykon4 DATETIME REAL,
    Vykon5 DATETIME REAL
);
CREATE INDEX IX_Spisy_sporova_ID_Spis ON Spisy_sporova (ID_Spis);

-- Related case files, one row per direction.
CREATE TABLE Spisy_suvis (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Spis1 INTEGER REFERENCES Spisy (ID) ON DELETE CASCADE,
    ID_Spis2 INTEGER REFERENCES Spisy (ID) ON DELETE CASCADE
);
CREATE INDEX IX_Spisy_suvis_ID_Spis1 ON Spisy_suvis (ID_Spis1);
CREATE INDEX IX_Spisy_suvis_ID_Spis2 ON Spisy_suvis (ID_Spis2);

-- Ready-made subjects of case files, one list per agenda.
CREATE TABLE Spisy_trestne_vec (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(100) COLLATE SLOVAK
);
CREATE INDEX IX_Spisy_trestne_vec_Nazov ON Spisy_trestne_vec (Nazov);

CREATE TABLE Spisy_sporova_vec (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(100) COLLATE SLOVAK
);
CREATE INDEX IX_Spisy_sporova_vec_Nazov ON Spisy_sporova_vec (Nazov);

CREATE TABLE Spisy_nespor_obch_vec (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(100) COLLATE SLOVAK
);
CREATE INDEX IX_Spisy_nespor_obch_vec_Nazov ON Spisy_nespor_obch_vec (Nazov);

CREATE TABLE Spisy_nespor_obcan_vec (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(100) COLLATE SLOVAK
);
CREATE INDEX IX_Spisy_nespor_obcan_vec_Nazov ON Spisy_nespor_obcan_vec (Nazov);

-- The older case table that a few statements still read.
CREATE TABLE Projekt_rozl (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);

CREATE TABLE Projekt (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cislo VARCHAR(50) COLLATE SLOVAK,
    Nazov VARCHAR(250) COLLATE SLOVAK,
    ID_Partner INTEGER,
    ID_Kontakt INTEGER,
    ID_Autor INTEGER,
    ID_Rozl INTEGER
);
CREATE INDEX IX_Projekt_ID_Partner ON Projekt (ID_Partner);
CREATE INDEX IX_Projekt_ID_Kontakt ON Projekt (ID_Kontakt);
CREATE INDEX IX_Projekt_ID_Autor ON Projekt (ID_Autor);
CREATE INDEX IX_Projekt_ID_Rozl ON Projekt (ID_Rozl);
CREATE INDEX IX_Projekt_Nazov ON Projekt (Nazov);

-- Planning and diary -----------------------------------------------------

CREATE TABLE Diar (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_UdalostTyp INTEGER,
    ID_Partner INTEGER,                     -- owners: NULL or 0 = none
    ID_Projekt INTEGER,
    ID_Kontakt INTEGER,
    ID_Autor INTEGER,
    ID_Vybavuje INTEGER,
    ID_Rodic INTEGER,                       -- parent item; NULL = top level
    ID_Kategoria INTEGER,                   -- 0 or NULL = none
    ID_Outlook VARCHAR(255) COLLATE SLOVAK, -- the mail client's entry ID
    Zaciatok DATETIME REAL,
    Koniec DATETIME REAL,
    Upozornenie DATETIME REAL,
    Vybavene DATETIME REAL,
    Popis TEXT COLLATE SLOVAK,
    Nazov VARCHAR(100) COLLATE SLOVAK,
    Miesto VARCHAR(100) COLLATE SLOVAK,
    Privatna BOOLEAN,
    Neupozornovat BOOLEAN,
    Reschedule DATETIME REAL,
    ID_Posta INTEGER,
    Hodiny DATETIME REAL,
    Odmena DOUBLE,
    Podla VARCHAR(50) COLLATE SLOVAK,
    Rezia DOUBLE,
    DPH DOUBLE,
    ID_Mena INTEGER,
    Fakturovat BOOLEAN,
    Kluc DATETIME REAL                      -- the calendar date of Zaciatok
);
CREATE INDEX IX_Diar_Zaciatok ON Diar (Zaciatok);
CREATE INDEX IX_Diar_Kluc ON Diar (Kluc);
CREATE INDEX IX_Diar_Upozornenie ON Diar (Upozornenie);
CREATE INDEX IX_Diar_ID_UdalostTyp ON Diar (ID_UdalostTyp);
CREATE INDEX IX_Diar_ID_Partner ON Diar (ID_Partner);
CREATE INDEX IX_Diar_ID_Projekt ON Diar (ID_Projekt, Fakturovat);
CREATE INDEX IX_Diar_ID_Kontakt ON Diar (ID_Kontakt);
CREATE INDEX IX_Diar_ID_Autor ON Diar (ID_Autor);
CREATE INDEX IX_Diar_ID_Vybavuje ON Diar (ID_Vybavuje, Zaciatok);
CREATE INDEX IX_Diar_ID_Rodic ON Diar (ID_Rodic);
CREATE INDEX IX_Diar_ID_Kategoria ON Diar (ID_Kategoria);
CREATE INDEX IX_Diar_ID_Posta ON Diar (ID_Posta);
CREATE INDEX IX_Diar_ID_Outlook ON Diar (ID_Outlook);

-- A category that planning items still name stays: the categories command
-- deletes without counting first and reports what the data file refuses.
-- (Diar.ID_Kategoria holds 0 for "none", so no foreign key can say this.)
CREATE TRIGGER Kategoria_InUse BEFORE DELETE ON Kategoria
WHEN EXISTS (SELECT 1 FROM Diar WHERE ID_Kategoria = OLD.ID)
BEGIN
    SELECT RAISE(ABORT, 'Kategória je použitá v plánovaní.');
END;

-- Documents --------------------------------------------------------------

CREATE TABLE Dokument (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FID INTEGER,                            -- the file is dokumenty/<FID>.<Ext>
    Cislo VARCHAR(50) COLLATE SLOVAK,
    ID_Partner INTEGER,                     -- owners: 0 = none
    ID_Kontakt INTEGER,
    ID_Projekt INTEGER,
    ID_Autor INTEGER,
    Nazov VARCHAR(150) COLLATE SLOVAK,
    ID_Sanon INTEGER,                       -- 0 = not filed
    ID_Vzor INTEGER,                        -- 0 = no template
    ID_Editor INTEGER,
    Poznamka TEXT COLLATE SLOVAK,
    Datum DATETIME REAL,
    Druh TINYINT,                           -- 0 sent, 1 received
    Dolezity BOOLEAN,
    Tajny BOOLEAN,
    JeSubor BOOLEAN,
    Ext VARCHAR(20) COLLATE SLOVAK
);
CREATE INDEX IX_Dokument_Datum ON Dokument (Datum);
CREATE INDEX IX_Dokument_Nazov ON Dokument (Nazov);
CREATE INDEX IX_Dokument_Cislo ON Dokument (Cislo);
CREATE INDEX IX_Dokument_ID_Partner ON Dokument (ID_Partner);
CREATE INDEX IX_Dokument_ID_Kontakt ON Dokument (ID_Kontakt);
CREATE INDEX IX_Dokument_ID_Projekt ON Dokument (ID_Projekt);
CREATE INDEX IX_Dokument_ID_Autor ON Dokument (ID_Autor);
CREATE INDEX IX_Dokument_ID_Sanon ON Dokument (ID_Sanon);
CREATE INDEX IX_Dokument_ID_Vzor ON Dokument (ID_Vzor);
CREATE INDEX IX_Dokument_ID_Editor ON Dokument (ID_Editor);

-- Communication ----------------------------------------------------------

CREATE TABLE Posta (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cislo VARCHAR(50) COLLATE SLOVAK,
    EntryID VARCHAR(255) COLLATE SLOVAK,    -- the mail client's entry ID
    Nazov VARCHAR(150) COLLATE SLOVAK,
    Datum DATETIME REAL,
    ID_Partner INTEGER,                     -- owners: 0 = none
    ID_Kontakt INTEGER,
    ID_Projekt INTEGER,
    ID_Rozl INTEGER,
    ID_Druh INTEGER,                        -- 0 = no kind chosen
    ID_Autor INTEGER,
    ID_AdrPartner INTEGER,                  -- addressee: 0 = none
    ID_AdrKontakt INTEGER,
    Privat BOOLEAN,
    ID_Doruc INTEGER,
    Dorucene DATETIME REAL,
    Postovne DOUBLE,
    SID VARCHAR(50) COLLATE SLOVAK,
    Poznamka TEXT COLLATE SLOVAK,
    Nova BOOLEAN,
    ID_Vybavuje INTEGER,
    Adresa TEXT COLLATE SLOVAK,
    Obsah TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Posta_Datum ON Posta (Datum);
CREATE INDEX IX_Posta_Nazov ON Posta (Nazov);
CREATE INDEX IX_Posta_EntryID ON Posta (EntryID);
CREATE INDEX IX_Posta_ID_Partner ON Posta (ID_Partner);
CREATE INDEX IX_Posta_ID_Kontakt ON Posta (ID_Kontakt);
CREATE INDEX IX_Posta_ID_Projekt ON Posta (ID_Projekt);
CREATE INDEX IX_Posta_ID_Rozl ON Posta (ID_Rozl);
CREATE INDEX IX_Posta_ID_Druh ON Posta (ID_Druh);
CREATE INDEX IX_Posta_ID_Autor ON Posta (ID_Autor);
CREATE INDEX IX_Posta_ID_Doruc ON Posta (ID_Doruc);
CREATE INDEX IX_Posta_ID_Vybavuje ON Posta (ID_Vybavuje);

-- Items of a communication item: a document, or a line of free text
-- (ID_Dokument 0).
CREATE TABLE Posta_polozky (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Posta INTEGER REFERENCES Posta (ID) ON DELETE CASCADE,
    ID_Autor INTEGER,
    ID_Dokument INTEGER,
    Nazov VARCHAR(100) COLLATE SLOVAK
);
CREATE INDEX IX_Posta_polozky_ID_Posta ON Posta_polozky (ID_Posta);
CREATE INDEX IX_Posta_polozky_ID_Dokument ON Posta_polozky (ID_Dokument);

-- Expenses and invoicing -------------------------------------------------

-- An expense with up to six owners (NULL or 0 = none).
CREATE TABLE Vydavky (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Partner INTEGER,
    ID_Kontakt INTEGER,
    ID_Projekt INTEGER,
    ID_Dokument INTEGER,
    ID_Diar INTEGER,
    ID_Posta INTEGER,
    ID_Autor INTEGER,
    Zapisane DATETIME REAL,
    Uhradene DATETIME REAL,
    Nazov TEXT COLLATE SLOVAK,
    Suma DOUBLE,
    DPH DOUBLE,
    ID_Mena INTEGER,                        -- NULL or 0 = home currency
    Kurz DOUBLE,
    ID_Druh INTEGER REFERENCES Vydavky_druh (ID),
    Fakturovat BOOLEAN,
    Poznamka TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Vydavky_Zapisane ON Vydavky (Zapisane);
CREATE INDEX IX_Vydavky_Uhradene ON Vydavky (Uhradene);
CREATE INDEX IX_Vydavky_ID_Partner ON Vydavky (ID_Partner);
CREATE INDEX IX_Vydavky_ID_Kontakt ON Vydavky (ID_Kontakt);
CREATE INDEX IX_Vydavky_ID_Projekt ON Vydavky (ID_Projekt, Fakturovat);
CREATE INDEX IX_Vydavky_ID_Dokument ON Vydavky (ID_Dokument);
CREATE INDEX IX_Vydavky_ID_Diar ON Vydavky (ID_Diar);
CREATE INDEX IX_Vydavky_ID_Posta ON Vydavky (ID_Posta);
CREATE INDEX IX_Vydavky_ID_Autor ON Vydavky (ID_Autor);
CREATE INDEX IX_Vydavky_ID_Mena ON Vydavky (ID_Mena);
CREATE INDEX IX_Vydavky_ID_Druh ON Vydavky (ID_Druh);

-- Invoices (ID_Druh 1), advance invoices (2) and cost statements (3) of a
-- case file. Reference columns hold NULL for "none".
CREATE TABLE Faktura (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cislo INTEGER,
    Dan_plnenie DATETIME REAL,
    Datum1 DATETIME REAL,
    Datum2 DATETIME REAL,
    ID_Dodavatel INTEGER,
    Dodavatel VARCHAR(250) COLLATE SLOVAK,
    Dodavatel_banka VARCHAR(50) COLLATE SLOVAK,
    Dodavatel_DIC VARCHAR(20) COLLATE SLOVAK,
    Dodavatel_ICO VARCHAR(20) COLLATE SLOVAK,
    Dodavatel_mesto VARCHAR(50) COLLATE SLOVAK,
    Dodavatel_pobocka VARCHAR(50) COLLATE SLOVAK,
    Dodavatel_PSC VARCHAR(10) COLLATE SLOVAK,
    Dodavatel_ucet VARCHAR(50) COLLATE SLOVAK,
    Dodavatel_ulica VARCHAR(50) COLLATE SLOVAK,
    DPH BOOLEAN,
    ID_Forma_uhrady INTEGER REFERENCES Forma_uhrady (ID),
    ID_Spis INTEGER,
    ID_KS INTEGER REFERENCES Konstantny_symbol (ID),
    Odberatel TEXT COLLATE SLOVAK,
    Odberatel_DIC VARCHAR(20) COLLATE SLOVAK,
    Odberatel_ICO VARCHAR(20) COLLATE SLOVAK,
    Postfix VARCHAR(30) COLLATE SLOVAK,
    Prefix VARCHAR(30) COLLATE SLOVAK,
    Rok SMALLINT,
    Splatnost DATETIME REAL,
    Vec TEXT COLLATE SLOVAK,
    Vybavuje VARCHAR(100) COLLATE SLOVAK,
    Vystavene DATETIME REAL,
    Zmluvna_odmena DOUBLE,
    ID_Mena INTEGER,
    Kurz DOUBLE,
    Storno BOOLEAN,
    ID_Vybavuje INTEGER,
    Ukony BOOLEAN,
    Rezia BOOLEAN,
    Vydavky BOOLEAN,
    DPH_Sadzba DOUBLE,
    ID_Druh INTEGER,
    Dodavatel_ICDPH VARCHAR(20) COLLATE SLOVAK,
    Odberatel_ICDPH VARCHAR(20) COLLATE SLOVAK,
    Cislo2 VARCHAR(30) COLLATE SLOVAK,
    ID_FaktMena INTEGER,
    Kurz2 DOUBLE,
    Mnozstvo2 SMALLINT
);
CREATE INDEX IX_Faktura_Vystavene ON Faktura (Vystavene);
CREATE INDEX IX_Faktura_Splatnost ON Faktura (Splatnost);
CREATE INDEX IX_Faktura_Cislo ON Faktura (Rok, Cislo);
CREATE INDEX IX_Faktura_Cislo2 ON Faktura (Prefix, Cislo2, Postfix, Rok);
CREATE INDEX IX_Faktura_ID_Spis ON Faktura (ID_Spis, ID_Druh);
CREATE INDEX IX_Faktura_ID_Druh ON Faktura (ID_Druh);
CREATE INDEX IX_Faktura_ID_Vybavuje ON Faktura (ID_Vybavuje);
CREATE INDEX IX_Faktura_ID_Dodavatel ON Faktura (ID_Dodavatel);
CREATE INDEX IX_Faktura_ID_Forma_uhrady ON Faktura (ID_Forma_uhrady);
CREATE INDEX IX_Faktura_ID_KS ON Faktura (ID_KS);

-- Lines of an invoice: Druh 1 an act (from Diar), 2 an expense.
CREATE TABLE Faktura_body (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DPH DOUBLE,
    ID_Faktura INTEGER REFERENCES Faktura (ID) ON DELETE CASCADE,
    ID_Mena INTEGER,
    Koniec DATETIME REAL,
    Kurz DOUBLE,
    Nazov TEXT COLLATE SLOVAK,
    Podla VARCHAR(50) COLLATE SLOVAK,
    Rezia DOUBLE,
    Suma DOUBLE,
    Zaciatok DATETIME REAL,
    Druh SMALLINT,
    Nazov2 TEXT COLLATE SLOVAK
);
CREATE INDEX IX_Faktura_body_ID_Faktura ON Faktura_body (ID_Faktura, Druh);

-- Payments (Typ 1) and settled advance invoices (Typ 2) of an invoice.
CREATE TABLE Faktura_uhrada (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Faktura INTEGER REFERENCES Faktura (ID),
    Typ TINYINT,
    ID_Sposob INTEGER,                      -- 1 bank transfer, 2 cash; NULL none
    Datum DATETIME REAL,
    Doklad VARCHAR(50) COLLATE SLOVAK,
    Ciastka DOUBLE
);
CREATE INDEX IX_Faktura_uhrada_ID_Faktura ON Faktura_uhrada (ID_Faktura, Typ);

-- Printing and reports ---------------------------------------------------

-- Report catalogue: HTML templates in Sablony, per list (Register).
CREATE TABLE Zostavy (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Druh SMALLINT,                          -- 0 the whole list, 1 the selected item
    Nazov VARCHAR(255) COLLATE SLOVAK,
    Register SMALLINT,
    Subor VARCHAR(255) COLLATE SLOVAK
);
CREATE INDEX IX_Zostavy_Register ON Zostavy (Register);

CREATE TABLE Zostavy_register (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nazov VARCHAR(50) COLLATE SLOVAK
);

-- The print fields on offer: field ID = ID_Table * 256 + ID_Field.
CREATE TABLE Fields (
    ID_Table TINYINT NOT NULL,
    ID_Field TINYINT NOT NULL,
    Name VARCHAR(50) COLLATE SLOVAK,
    Length SMALLINT,                        -- default width, mm
    PRIMARY KEY (ID_Table, ID_Field)
);

-- Named print settings; ID_User 0 or NULL = shared by all users.
CREATE TABLE PrintSetting (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_User INTEGER,
    Name VARCHAR(50) COLLATE SLOVAK,
    FontSize SMALLINT,                      -- tenths of a point
    FontName VARCHAR(50) COLLATE SLOVAK,
    Header TINYINT,
    Footer TINYINT,
    HeaderText VARCHAR(100) COLLATE SLOVAK,
    FooterText VARCHAR(100) COLLATE SLOVAK,
    Type TINYINT,
    Setting INTEGER
);
CREATE INDEX IX_PrintSetting_ID_User ON PrintSetting (ID_User, Type);
CREATE INDEX IX_PrintSetting_Name ON PrintSetting (Name);

-- The chosen fields of a print setting, in Order.
CREATE TABLE FieldSetting (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Field SMALLINT,
    ID_Setting INTEGER,
    Type INTEGER,
    DisplayName VARCHAR(50) COLLATE SLOVAK,
    Lenght SMALLINT,
    "Order" TINYINT,
    NewLine BOOLEAN,
    Indent SMALLINT
);
CREATE INDEX IX_FieldSetting_ID_Setting ON FieldSetting (ID_Setting, Type, "Order");

-- Label sheets and envelopes (geometry in mm); ID_User as PrintSetting.
CREATE TABLE PrintMedia (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_User INTEGER,
    Name VARCHAR(50) COLLATE SLOVAK,
    Type INTEGER,                           -- list type; +256 label sheet, +512 envelope
    PageLeftMargin SMALLINT,
    PageTopMargin SMALLINT,
    Width SMALLINT,
    Height SMALLINT
);
CREATE INDEX IX_PrintMedia_ID_User ON PrintMedia (ID_User);
CREATE INDEX IX_PrintMedia_Name ON PrintMedia (Name);

-- Detail rows of a PrintMedia row, which they share the ID with.
CREATE TABLE Label (
    LeftMargin SMALLINT,
    TopMargin SMALLINT,
    RightMargin SMALLINT,
    BottomMargin SMALLINT,
    PitchHorz SMALLINT,
    PitchVert SMALLINT,
    CountHorz TINYINT,
    CountVert TINYINT,
    ID INTEGER PRIMARY KEY REFERENCES PrintMedia (ID) ON DELETE CASCADE
);

CREATE TABLE Envelope (
    AdressLeft SMALLINT,
    AddressTop SMALLINT,
    ReturnAddress SMALLINT,
    RetAddressLeft SMALLINT,
    RetAddressTop SMALLINT,
    Orientation TINYINT,
    Rotation SMALLINT,
    FontName VARCHAR(50) COLLATE SLOVAK,
    FontSize INTEGER,
    ID_Address INTEGER,
    Address TEXT COLLATE SLOVAK,
    ID INTEGER PRIMARY KEY REFERENCES PrintMedia (ID) ON DELETE CASCADE
);

-- What each user chose last per list: Typ = list type for the setting,
-- list type + 768 for the medium; ID_Setting 0 = none.
CREATE TABLE LastSetting (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Uzivatel INTEGER,
    ID_Setting INTEGER,
    Typ INTEGER
);
CREATE INDEX IX_LastSetting_ID_Uzivatel ON LastSetting (ID_Uzivatel, Typ);
CREATE INDEX IX_LastSetting_ID_Setting ON LastSetting (ID_Setting);

-- Saved queries ----------------------------------------------------------

-- Per invoice: the sums of its lines and their VAT, and of its payments.
CREATE VIEW FakturaBody AS
SELECT ID_Faktura,
       Sum(Suma) AS SumOfSuma,
       Sum(Suma * ifnull(DPH, 0) / 100) AS DphOfSuma,
       Sum(Rezia) AS SumOfRezia,
       Sum(Rezia * ifnull(DPH, 0) / 100) AS DphOfRezia
FROM Faktura_body
WHERE ID_Faktura IS NOT NULL
GROUP BY ID_Faktura;

CREATE VIEW FakturaUhrady AS
SELECT ID_Faktura, Sum(Ciastka) AS SumOfCiastka
FROM Faktura_uhrada
WHERE ID_Faktura IS NOT NULL
GROUP BY ID_Faktura;

-- The first further party of each case file (a party that is not the
-- office's client): the shown "other party".
CREATE VIEW Spis2Klient2 AS
SELECT s.ID_Spis AS ID_Spis, s.Typ AS FirstOfTyp, s.ID_Klient AS FirstOfID_Klient
FROM Spisy2Klient AS s
WHERE s.Klient = 0 AND s.ID_Spis IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM Spisy2Klient AS t
                  WHERE t.ID_Spis = s.ID_Spis AND t.Klient = 0 AND t.ID < s.ID);

-- One number of one phone kind (Telefon_typ 1 telephone, 2 mobile, 3 fax,
-- 4 switchboard) per owner: the first one entered. Suffix 1 reads a client's
-- numbers (Subjekt 1), suffix 3 a contact person's at the employer
-- (Subjekt 3). One row per owner keeps the lists' joins one-to-one.
CREATE VIEW Telefon1 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 1 AND t.ID_Typ = 1
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 1 AND u.ID_Typ = 1 AND u.ID < t.ID);

CREATE VIEW Mobil1 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 1 AND t.ID_Typ = 2
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 1 AND u.ID_Typ = 2 AND u.ID < t.ID);

CREATE VIEW Fax1 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 1 AND t.ID_Typ = 3
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 1 AND u.ID_Typ = 3 AND u.ID < t.ID);

CREATE VIEW Ustredna1 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 1 AND t.ID_Typ = 4
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 1 AND u.ID_Typ = 4 AND u.ID < t.ID);

CREATE VIEW Telefon3 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 3 AND t.ID_Typ = 1
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 3 AND u.ID_Typ = 1 AND u.ID < t.ID);

CREATE VIEW Mobil3 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 3 AND t.ID_Typ = 2
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 3 AND u.ID_Typ = 2 AND u.ID < t.ID);

CREATE VIEW Fax3 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 3 AND t.ID_Typ = 3
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 3 AND u.ID_Typ = 3 AND u.ID < t.ID);

CREATE VIEW Ustredna3 AS
SELECT t.ID_Subjekt AS ID_Subjekt, t.Cislo AS Cislo
FROM Telefon AS t
WHERE t.Subjekt = 3 AND t.ID_Typ = 4
  AND NOT EXISTS (SELECT 1 FROM Telefon AS u
                  WHERE u.ID_Subjekt = t.ID_Subjekt AND u.Subjekt = 3 AND u.ID_Typ = 4 AND u.ID < t.ID);

-- The first e-mail address of a client (Mail1) and of a contact person at
-- the employer (Mail3).
CREATE VIEW Mail1 AS
SELECT e.ID_Subjekt AS ID_Subjekt, e.email AS email
FROM Email AS e
WHERE e.Subjekt = 1
  AND NOT EXISTS (SELECT 1 FROM Email AS f
                  WHERE f.ID_Subjekt = e.ID_Subjekt AND f.Subjekt = 1 AND f.ID < e.ID);

CREATE VIEW Mail3 AS
SELECT e.ID_Subjekt AS ID_Subjekt, e.email AS email
FROM Email AS e
WHERE e.Subjekt = 3
  AND NOT EXISTS (SELECT 1 FROM Email AS f
                  WHERE f.ID_Subjekt = e.ID_Subjekt AND f.Subjekt = 3 AND f.ID < e.ID);
