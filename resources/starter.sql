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

-- A print layout shared by the office for each list that prints record by
-- record (1 clients, 2 contact persons, 8 documents, 10 planning), so that a
-- first print or preview shows the list: a line per record, the columns
-- fitting an A4 page in portrait with the gaps between them. Field = table * 256 + field of Fields.
INSERT INTO PrintSetting (ID_User, Name, FontSize, FontName, Header, Footer, Type, Setting) VALUES
    (0, 'Základná zostava', 100, 'DejaVu Sans', 225, 0, 1, 0),
    (0, 'Základná zostava', 100, 'DejaVu Sans', 225, 0, 2, 0),
    (0, 'Základná zostava', 100, 'DejaVu Sans', 225, 0, 8, 0),
    (0, 'Základná zostava', 100, 'DejaVu Sans', 225, 0, 10, 0);
WITH Chosen (Type, Field, Length, Position) AS (VALUES
    (1, 257, 48, 1), (1, 261, 18, 2), (1, 288, 35, 3), (1, 290, 14, 4), (1, 289, 25, 5),
    (2, 516, 30, 1), (2, 515, 22, 2), (2, 518, 25, 3), (2, 544, 35, 4), (2, 545, 25, 5),
    (8, 1026, 20, 1), (8, 1025, 70, 2), (8, 1029, 22, 3), (8, 1027, 30, 4),
    (10, 1283, 35, 1), (10, 1287, 55, 2), (10, 1288, 35, 3), (10, 1282, 22, 4))
INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, "Order", NewLine, Indent)
    SELECT Chosen.Field, PrintSetting.ID, Chosen.Type, Fields.Name, Chosen.Length, Chosen.Position, 0, 0
    FROM Chosen
    JOIN PrintSetting ON PrintSetting.Type = Chosen.Type AND PrintSetting.ID_User = 0
    JOIN Fields ON Fields.ID_Table * 256 + Fields.ID_Field = Chosen.Field
    ORDER BY Chosen.Type, Chosen.Position;

-- Invoice numbers read "1/2026", advance-invoice numbers "Z1/2026": the two
-- series count on their own, so each kind's numbers must differ from the other's.
UPDATE DokladFaktury SET Postfix = '/';
UPDATE DokladZalohy SET Prefix = 'Z', Postfix = '/';
