-- Rows a new data file starts with: the counters of the number series, the
-- fixed code lists whose IDs the program relies on, and the print and report
-- catalogues that come with the data file. Loaded after schema.sql.

-- Number series: one counter row each, the next number 1 in the current year.
-- DokladSpisy: 1 the common series of all agendas, 2 to 5 the series of
-- agendas 1 to 4. Doklad numbers the documents of stored mail.
INSERT INTO Doklad (ID, Prefix, Cislo, Postfix, Rok)
    VALUES (1, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER));
INSERT INTO DokladSpisy (ID, Prefix, Cislo, Postfix, Rok)
    VALUES (1, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)),
           (2, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)),
           (3, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)),
           (4, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)),
           (5, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER));
INSERT INTO DokladFaktury (ID, Prefix, Cislo, Postfix, Rok)
    VALUES (1, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER));
INSERT INTO DokladZalohy (ID, Prefix, Cislo, Postfix, Rok)
    VALUES (1, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER));
INSERT INTO DokladPokladna (ID, Prefix, Cislo, Postfix, Rok)
    VALUES (1, '', 1, '', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER));

-- The four agendas of case files and their default overhead fees.
INSERT INTO Spisy_druh (ID, Nazov) VALUES
    (1, 'Trestné veci'),
    (2, 'Sporová agenda'),
    (3, 'Nesporová obchodná agenda'),
    (4, 'Nesporová agenda - občania');

INSERT INTO Spisy_rezia (ID, Poplatok, Poplatok2) VALUES
    (1, 0, 0),
    (2, 0, 0),
    (3, 0, 0),
    (4, 0, 0);

-- Relations of parties to a case file: proposer and opponent in civil
-- litigation, founder and representative in commercial matters.
INSERT INTO Klient_vztah (ID, Nazov, ID_Druh) VALUES
    (1, 'Navrhovateľ', 2),
    (2, 'Odporca', 2),
    (3, 'Zakladateľ', 3),
    (4, 'Zástupca', 3);

-- Currencies: the ID names the column pair of Kurzovy_listok.
INSERT INTO Mena (ID, Nazov, Platnost_do) VALUES
    (1, 'AUD', NULL),
    (2, 'CZK', NULL),
    (3, 'DKK', NULL),
    (4, 'EUR', NULL),
    (5, 'JPY', NULL),
    (6, 'CAD', NULL),
    (7, 'HUF', NULL),
    (8, 'NOK', NULL),
    (9, 'PLN', NULL),
    (10, 'SIT', NULL),
    (11, 'CHF', NULL),
    (12, 'SEK', NULL),
    (13, 'USD', NULL),
    (14, 'GBP', NULL),
    (15, 'ZAR', NULL);

-- Built-in event types (System 0x80): 1 the type of a new item; 2, 3 and 4
-- the kinds a mail client keeps as a note, an appointment and a task.
INSERT INTO Udalost_Typ (ID, Nazov, System) VALUES
    (1, 'Úkon', 128),
    (2, 'Poznámka', 128),
    (3, 'Stretnutie', 128),
    (4, 'Úloha', 128);

-- Phone kinds; the saved queries Telefon1 ... Ustredna3 read them by ID.
INSERT INTO Telefon_typ (ID, Nazov) VALUES
    (1, 'Telefón'),
    (2, 'Mobil'),
    (3, 'Fax'),
    (4, 'Ústredňa');

-- Registers of the report catalogue: the lists that print reports.
INSERT INTO Zostavy_register (ID, Nazov) VALUES
    (1, 'Klienti/Subjekty'),
    (2, 'Kontakty/Klienti občania'),
    (3, 'Spisy'),
    (4, 'Trestné veci'),
    (5, 'Sporová agenda'),
    (6, 'Nesporová obchodná agenda'),
    (7, 'Nesporová agenda - občania'),
    (8, 'Dokumenty'),
    (9, 'Úkon/Plánovanie'),
    (10, 'Komunikácia'),
    (11, 'Výdavky'),
    (12, 'Fakturácia'),
    (13, 'Faktúry'),
    (14, 'Zálohové faktúry'),
    (15, 'Trovy');

-- Print fields on offer per table: 1 client, 2 contact person, 4 document,
-- 5 diary entry, 7 phone, 9 author, 11 to 16 attributes, 17 e-mail address,
-- 18 handling user. A field number n above 128 is a sub-list of the fields
-- of table n - 128 (its width is that of its own fields, so 0 here).
INSERT INTO Fields (ID_Table, ID_Field, Name, Length) VALUES
    (1, 1, 'Názov', 60),
    (1, 2, 'Právna forma', 20),
    (1, 3, 'O.r.O.s.', 40),
    (1, 4, 'Interné číslo', 20),
    (1, 5, 'IČO', 20),
    (1, 6, 'DIČ', 20),
    (1, 7, 'Dátum', 20),
    (1, 8, 'Iné', 80),
    (1, 32, 'Ulica', 40),
    (1, 33, 'Mesto', 30),
    (1, 34, 'PSČ', 12),
    (1, 35, 'Okres', 30),
    (1, 36, 'Štát', 25),
    (1, 37, 'WWW', 40),
    (1, 130, 'Kontakty', 0),
    (1, 132, 'Dokumenty', 0),
    (1, 133, 'Plánovanie', 0),
    (1, 135, 'Telefóny', 0),
    (1, 137, 'Autor', 0),
    (1, 139, 'Zameranie', 0),
    (1, 140, 'Vzťah', 0),
    (1, 141, 'Zvláštnosti', 0),
    (1, 145, 'E-mail', 0),
    (2, 1, 'Oslovenie', 20),
    (2, 2, 'Titul', 15),
    (2, 3, 'Meno', 30),
    (2, 4, 'Priezvisko', 40),
    (2, 5, 'Dátum', 20),
    (2, 6, 'Funkcia', 30),
    (2, 7, 'Oddelenie', 30),
    (2, 8, 'Popis', 80),
    (2, 9, 'Iné', 80),
    (2, 32, 'Ulica', 40),
    (2, 33, 'Mesto', 30),
    (2, 34, 'PSČ', 12),
    (2, 35, 'Okres', 30),
    (2, 36, 'Štát', 25),
    (2, 37, 'WWW', 40),
    (2, 129, 'Zamestnávateľ', 0),
    (2, 132, 'Dokumenty', 0),
    (2, 133, 'Plánovanie', 0),
    (2, 135, 'Telefóny', 0),
    (2, 137, 'Autor', 0),
    (2, 142, 'Styky', 0),
    (2, 143, 'Odbornosti', 0),
    (2, 144, 'Zvláštnosti', 0),
    (2, 145, 'E-mail', 0),
    (4, 1, 'Názov', 60),
    (4, 2, 'Číslo', 20),
    (4, 3, 'Šanón', 30),
    (4, 4, 'Poznámka', 80),
    (4, 5, 'Dátum', 20),
    (4, 6, 'Druh', 10),
    (4, 129, 'Klient/Subjekt', 0),
    (4, 130, 'Kontakt', 0),
    (4, 137, 'Autor', 0),
    (5, 1, 'Typ udalosti', 25),
    (5, 2, 'Kategória', 25),
    (5, 3, 'Začiatok', 35),
    (5, 4, 'Koniec', 35),
    (5, 5, 'Vybavené', 35),
    (5, 6, 'Upozornenie', 35),
    (5, 7, 'Názov', 50),
    (5, 8, 'Miesto', 40),
    (5, 9, 'Popis', 80),
    (5, 129, 'Klient/Subjekt', 0),
    (5, 130, 'Kontakt', 0),
    (5, 137, 'Autor', 0),
    (5, 146, 'Vybavuje', 0),
    (7, 2, 'Telefón', 30),
    (7, 3, 'Telefón 2', 30),
    (7, 4, 'Mobil', 30),
    (7, 5, 'Fax', 30),
    (7, 6, 'Všetky telefóny', 30),
    (9, 1, 'Meno', 30),
    (9, 2, 'Priezvisko', 40),
    (9, 3, 'Kód', 10),
    (11, 1, 'Názov', 40),
    (11, 2, 'Anotácia', 60),
    (11, 3, 'Popis', 60),
    (12, 1, 'Názov', 40),
    (12, 2, 'Anotácia', 60),
    (12, 3, 'Popis', 60),
    (13, 1, 'Názov', 40),
    (13, 2, 'Anotácia', 60),
    (13, 3, 'Popis', 60),
    (14, 1, 'Názov', 40),
    (14, 2, 'Anotácia', 60),
    (14, 3, 'Popis', 60),
    (15, 1, 'Názov', 40),
    (15, 2, 'Anotácia', 60),
    (15, 3, 'Popis', 60),
    (16, 1, 'Názov', 40),
    (16, 2, 'Anotácia', 60),
    (16, 3, 'Popis', 60),
    (17, 2, 'E-mail', 40),
    (17, 3, 'E-mail 2', 40),
    (17, 4, 'Všetky e-maily', 40),
    (18, 1, 'Meno', 30),
    (18, 2, 'Priezvisko', 40),
    (18, 3, 'Kód', 10);
