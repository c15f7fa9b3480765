-- The starter rows of a new office, loaded by tools/newoffice after the
-- schema and its seed rows: what a Slovak law office needs before its first
-- client, its first colleague and its first day's mail, documents and bills. Each is an ordinary row the office may
-- rename or delete in its code lists; nothing relies on these IDs. Tests and
-- the demo generator start from seed.sql alone.

-- Legal forms of clients.
INSERT INTO Forma (Nazov) VALUES
    ('s.r.o.'),
    ('a.s.'),
    ('j.s.a.'),
    ('k.s.'),
    ('v.o.s.'),
    ('družstvo'),
    ('štátny podnik'),
    ('fyzická osoba - podnikateľ'),
    ('fyzická osoba'),
    ('občianske združenie'),
    ('nadácia'),
    ('nezisková organizácia'),
    ('obec'),
    ('rozpočtová organizácia'),
    ('príspevková organizácia'),
    ('organizačná zložka podniku');

-- Academic titles before the name.
INSERT INTO Titul (Nazov) VALUES
    ('Bc.'),
    ('Mgr.'),
    ('Mgr. art.'),
    ('Ing.'),
    ('Ing. arch.'),
    ('JUDr.'),
    ('MUDr.'),
    ('MVDr.'),
    ('MDDr.'),
    ('PhDr.'),
    ('RNDr.'),
    ('PaedDr.'),
    ('PharmDr.'),
    ('ThDr.'),
    ('doc.'),
    ('prof.');

-- Salutations of letters.
INSERT INTO Oslovenie (Nazov) VALUES
    ('Vážený pán'),
    ('Vážená pani'),
    ('Vážený pán doktor'),
    ('Vážená pani doktorka'),
    ('Vážený pán inžinier'),
    ('Vážená pani inžinierka'),
    ('Vážený pán magister'),
    ('Vážená pani magisterka'),
    ('Vážený pán docent'),
    ('Vážená pani docentka'),
    ('Vážený pán profesor'),
    ('Vážená pani profesorka'),
    ('Vážení');

-- The VAT rates in force in Slovakia since 1 January 2025, and none.
INSERT INTO DPH (Nazov, Sadzba) VALUES
    ('Základná sadzba', 23),
    ('Znížená sadzba 19 %', 19),
    ('Znížená sadzba 5 %', 5),
    ('Bez DPH', 0);

-- One group for the office's staff: every right except the code lists (and
-- the users, which only the administrator manages), as the administrator has
-- them. Rights words: view 1, edit 2, add 4, delete 8, print 16; the "other"
-- areas (PIne, KIne, ProjIne) view, edit and print; the areas of one right
-- only view.
INSERT INTO Skupiny (Nazov, Partner, PBanka, PZameranie, PVztah, PZvlastnosti, PIne, Kontakt, KStyky,
                     KOdbornosti, KZvlastnosti, KIne, Projekt, ProjPolozka, ProjIne, Dokument, Diar, Ciselnik,
                     Vydavky, Faktury, PDokument, PPlanovanie, PVydavky, KDokumenty, KPlanovanie, KVydavky)
    VALUES ('Zamestnanci', 31, 31, 31, 31, 31, 19, 31, 31, 31, 31, 19, 31, 31, 19, 31, 31, 0, 31, 1, 1, 1, 1, 1,
            1, 1);

-- Communication kinds (Typ 0 sent, 1 received; Akcia 0 none, 1 the mailbox
-- the mail import reads and sending files into, 2 the call centre's calls).
INSERT INTO Posta_druh (Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix) VALUES
    ('List odoslaný', 0, 0, 0, '', 1, ''),
    ('List prijatý', 1, 0, 0, '', 1, ''),
    ('E-mail odoslaný', 0, 1, 0, '', 1, ''),
    ('E-mail prijatý', 1, 1, 0, '', 1, ''),
    ('Telefonát prijatý', 1, 2, 0, '', 1, ''),
    ('Osobné stretnutie', 1, 0, 0, '', 1, '');

-- Expense kinds.
INSERT INTO Vydavky_druh (Nazov) VALUES
    ('Súdny poplatok'),
    ('Správny poplatok'),
    ('Cestovné'),
    ('Poštovné'),
    ('Znalecký posudok'),
    ('Preklad'),
    ('Notárske poplatky'),
    ('Výpis z registra'),
    ('Kopírovanie');

-- Functions of contact persons.
INSERT INTO Funkcia (Nazov) VALUES
    ('konateľ'),
    ('riaditeľ'),
    ('predseda predstavenstva'),
    ('člen predstavenstva'),
    ('prokurista'),
    ('ekonóm'),
    ('právnik'),
    ('asistent'),
    ('sekretariát');

-- Payment forms of invoices.
INSERT INTO Forma_uhrady (Nazov) VALUES
    ('Bankovým prevodom'),
    ('V hotovosti');

-- Editors of documents, one per format the template fill knows; newoffice
-- puts a blank document of each (E<ID>.<Ext>) into vzory/.
INSERT INTO Editor (Nazov, Path, Ext) VALUES
    ('Textový dokument ODT', '', 'odt'),
    ('Dokument Word DOCX', '', 'docx');

-- A letter template per format, its addressee filled from the client
-- (newoffice puts its file <ID>.<Ext> into vzory/).
INSERT INTO Vzor (Nazov, ID_Sanon, ID_Editor)
    SELECT 'List klientovi (ODT)', 0, ID FROM Editor WHERE Ext = 'odt';
INSERT INTO Vzor (Nazov, ID_Sanon, ID_Editor)
    SELECT 'List klientovi (DOCX)', 0, ID FROM Editor WHERE Ext = 'docx';

-- Invoice and advance-invoice numbers read "1/2026".
UPDATE DokladFaktury SET Postfix = '/';
UPDATE DokladZalohy SET Postfix = '/';
