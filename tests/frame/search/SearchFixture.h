/*
 * Supplies the rows and the setup that the search tests share. The script reaches the base fixture
 * through the DataScript override, and SetUp then attaches the document and empties the link text
 * cache. From there tests work on the document's session, and Column reads tables back as one
 * string to compare. Expected values in the tests are written against the exact IDs, names and
 * dates in the script, so changing a row can shift results in several tests. A link of 0 matches
 * no row in the script, and true is stored as -1.
 */
#pragma once
// A temporary office with a fresh data file holding a few rows of every kind
// the search dialogs and the link chooser look at, and the document open on it.
#include "frame/Title.h"
#include "platform/db/Command.h"
#include "tests/support/office/OfficeFixture.h"

#include <QStringList>

// Dates are OLE day numbers: 38047 = 1 March 2004, 38048 = 2 March, 38049 = 3 March,
// 38051 = 5 March, 38056 = 10 March, 38061 = 15 March, 38078 = 1 April,
// 38108 = 1 May, 38168 = 30 June 2004, 38362 = 10 January 2005.
inline const char* kSearchData = R"SQL(
INSERT INTO Uzivatel (ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) VALUES
  (1, 'Správca', 'Peter', 'x', 0, 0), (2, 'Horák', 'Ivan', 'y', 0, 0);
INSERT INTO DPH (ID, Nazov, Sadzba) VALUES (1, 'základná', 20), (2, 'znížená', 10), (3, 'stará', 19.6);
INSERT INTO Forma (ID, Nazov) VALUES (1, 's.r.o.'), (2, 'a.s.');
INSERT INTO Titul (ID, Nazov) VALUES (1, 'Ing.');
INSERT INTO Oslovenie (ID, Nazov) VALUES (1, 'Pán');
INSERT INTO Funkcia (ID, Nazov) VALUES (1, 'Konateľ');
INSERT INTO Banka (ID, Nazov, Kod) VALUES (1, 'Tatra banka', '1100'), (2, 'Slovenská sporiteľňa', '0900');
INSERT INTO Vztah_ciselnik (ID, Nazov) VALUES (1, 'Dodávateľ');
INSERT INTO Zameranie_ciselnik (ID, Nazov) VALUES (1, 'Stavebníctvo');
INSERT INTO Zvlastnosti_partnera_ciselnik (ID, Nazov) VALUES (1, 'VIP');
INSERT INTO Styky_ciselnik (ID, Nazov) VALUES (1, 'Osobné');
INSERT INTO Odbornost_ciselnik (ID, Nazov) VALUES (1, 'Právo');
INSERT INTO Zvlastnosti_kontaktu_ciselnik (ID, Nazov) VALUES (1, 'Fajčiar');

INSERT INTO Partner (ID, Nazov, ID_Forma, Interne_cislo, ICO, DIC, ID_Autor, Ulica, Mesto, PSC, Stat, Ine) VALUES
  (1, 'Alfa', 1, 'A-1', '123', 'SK1', 1, 'Hlavná 1', 'Žilina', '01001', 'SR', 'veľký klient'),
  (2, 'Čierny', 0, 'B-2', '456', 'SK2', 2, 'Dlhá 2', 'Košice', '04001', 'SR', NULL),
  (3, 'O''Neil', 2, NULL, NULL, NULL, 1, NULL, 'Dublin', NULL, 'IE', NULL),
  (4, '100% Servis', 0, NULL, NULL, NULL, 2, NULL, 'Nitra', NULL, 'SR', NULL),
  (5, 'cesta_plus', 0, NULL, NULL, NULL, 2, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Bank_ucet (ID_Partner, ID_Banka, Ucet) VALUES (1, 1, '2620001'), (2, 2, '0011002');
INSERT INTO Vztah (ID_Partner, ID_VztahCis) VALUES (1, 1);
INSERT INTO Zameranie (ID_Partner, ID_ZamCis) VALUES (2, 1);
INSERT INTO Zvlastnosti_partnera (ID_Partner, ID_ZvlParCis) VALUES (1, 1);

INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno, ID_Titul, ID_Oslovenie, ID_Autor, Ulica, Mesto, PSC, Okres,
                     Stat, ID_Funkcia, Ine) VALUES
  (1, 1, 'Novák', 'Ján', 1, 1, 1, 'Krátka 3', 'Žilina', '01001', 'ZA', 'SR', 1, 'rybár'),
  (2, 1, 'Čermák', 'Eva', 0, 0, 2, NULL, 'Košice', NULL, 'KE', 'SR', 0, NULL),
  (3, 0, 'D''Artagnan', 'Karol', 0, 0, 2, NULL, 'Paríž', NULL, NULL, 'FR', 0, NULL);
INSERT INTO Styky (ID_Kontakt, ID_StykyCis) VALUES (2, 1);
INSERT INTO Odbornost (ID_Kontakt, ID_OdborCis) VALUES (1, 1);
INSERT INTO Zvlastnosti_kontaktu (ID_Kontakt, ID_ZvlKonCis) VALUES (1, 1);
INSERT INTO Projekt (Nazov, ID_Partner, ID_Kontakt) VALUES ('Stará zmluva', 2, 2);

INSERT INTO Spisy (ID, Cislo, Rok, Prefix, Postfix, ID_Druh, Prevzate, Ukoncene, ID_Autor, ID_Vybavuje, Znacka, Vec,
                   Poznamka) VALUES
  (1, 1, 2004, 'T', NULL, 1, 38047, NULL, 1, 2, '3T/12/04', 'Krádež', 'väzba'),
  (2, 2, 2004, NULL, '/S', 2, 38108, 38168, 2, 1, '5C/1/04', 'Náhrada škody', NULL),
  (3, 1, 2005, NULL, NULL, 3, 38362, NULL, 1, 1, NULL, 'Založenie s.r.o.', NULL);
INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES
  (1, 1, 1, -1), (1, 3, 2, 0), (2, 2, 2, -1), (2, 2, 1, 0);
INSERT INTO Spisy_trestne (ID_Spis, CK1) VALUES (1, 'ČK-100'), (3, 'ČK-100');
INSERT INTO Spisy_sporova (ID_Spis, CK2) VALUES (2, 'ČK-100');

INSERT INTO Sanon (ID, Nazov) VALUES (1, 'Zmluvy');
INSERT INTO Editor (ID, Nazov, Ext) VALUES (1, 'Writer', 'odt'), (2, 'Calc', 'ods');
INSERT INTO Vzor (ID, Nazov, ID_Sanon, ID_Editor) VALUES (1, 'Vzor žaloby', 0, 1);
INSERT INTO Dokument (ID, Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_Sanon, ID_Vzor, ID_Editor, Poznamka, Datum,
                      Dolezity, Tajny, JeSubor, ID_Autor, Cislo) VALUES
  (1, 'Zmluva o dielo', 1, 0, 1, 1, 0, 1, 'podpísaná', 38047, -1, 0, -1, 1, 'Z-1'),
  (2, 'Žaloba', 2, 2, 0, 0, 1, 1, NULL, 38051, 0, -1, 0, 2, NULL),
  (3, 'Plná moc', 0, 1, 0, 1, 1, 2, 'kópia', 38078, 0, 0, 0, 1, NULL);

INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súdne');
INSERT INTO Diar (ID, Nazov, ID_Autor, ID_Vybavuje, ID_UdalostTyp, ID_Partner, ID_Kontakt, ID_Projekt, ID_Kategoria,
                  Miesto, Popis, Privatna, Zaciatok, Koniec, Vybavene, Upozornenie) VALUES
  (1, 'Pojednávanie', 1, 2, 1, 1, 0, 1, 1, 'Súd Žilina', 'prvé', -1, 38047.354166666664, 38047.395833333336,
   NULL, 38047.333333333336),
  (2, 'Porada', 2, 1, 3, 0, 2, 0, 0, 'kancelária', NULL, 0, 38047.416666666664, 38047.5, 38048.5, NULL),
  (3, 'Pojednávanie 2', 1, 1, 1, 2, 0, 2, 0, NULL, NULL, 0, 38056.354166666664, 38056.4, NULL, NULL);

INSERT INTO Posta_druh (ID, Nazov, Typ) VALUES (1, 'List odoslaný', 0), (2, 'List prijatý', 1);
INSERT INTO Posta_rozl (ID, Nazov) VALUES (1, 'Bežná');
INSERT INTO Posta_doruc (ID, Nazov) VALUES (1, 'Doporučene');
INSERT INTO Posta (ID, Nazov, Obsah, Poznamka, Datum, Dorucene, Postovne, ID_Partner, ID_Kontakt, ID_Projekt, ID_Druh,
                   ID_Rozl, ID_Doruc, ID_Autor) VALUES
  (1, 'Výzva', 'zaplaťte dlh', 'urgentné', 38047, 38049, 1.5, 1, 0, 0, 1, 1, 1, 1),
  (2, 'Odpoveď', NULL, NULL, 38056, NULL, 0.5, 0, 2, 0, 2, 0, 0, 2),
  (3, 'Bez druhu', NULL, NULL, 38078, NULL, 3, 0, 0, 1, 0, 0, 0, 1);

INSERT INTO Vydavky (ID, Nazov, Poznamka, Zapisane, Uhradene, Suma, DPH, ID_Mena, ID_Autor, ID_Partner, ID_Kontakt,
                     ID_Projekt) VALUES
  (1, 'Kolok', 'súd', 38047, 38048, 100, 19.600000381469727, 0, 1, 1, 0, 0),
  (2, 'Cestovné', NULL, 38078, NULL, 50.5, 20, 4, 2, 0, 2, 1),
  (3, 'Poštovné', NULL, 38078, NULL, 10, 0, NULL, 1, 0, 0, 1);

INSERT INTO Faktura (ID, Odberatel, Vec, Zmluvna_odmena, Kurz, DPH, DPH_Sadzba, ID_Vybavuje, Vystavene, Splatnost,
                     Dan_plnenie) VALUES
  (1, 'Alfa s.r.o.', 'Právne služby', 100, 1, -1, 20, 1, 38047.583333333336, 38061, 38047),
  (2, 'Čierny', 'Poradenstvo', 50, 1, 0, 20, 2, 38047.979166666664, 38061, 38047),
  (3, 'O''Neil', 'Preklad', NULL, NULL, 0, NULL, 1, 38056, 38078, 38056),
  (4, 'Beta', 'Zmluva', 200, 1, 0, NULL, 2, 38078, 38108, 38078);
INSERT INTO Faktura_body (ID_Faktura, Suma, DPH, Rezia) VALUES
  (1, 23.45, 20, NULL), (3, 0.1, NULL, NULL), (3, 0.2, NULL, NULL);
INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES
  (1, 1, 100), (1, 1, 48.14), (3, 1, 0.3), (4, 1, 100);
)SQL";

// Some values repeat across tables, so a condition on the wrong table or column shows up as a
// wrong row list. ID 2 is both the client Čierny and the contact Čermák. The text ČK-100 is in CK1
// for cases 1 and 3 and in CK2 for case 2, so the value alone does not pick out one case. Add new
// rows with fresh IDs and check the row counts the tests expect.
class SearchFixture : public COfficeFixture
{
protected:
    // Runs before each test, so a test may delete rows or drop tables without affecting the next
    // one. The order of the steps matters: the document needs the office, and the cache is cleared
    // once both are there.
    void SetUp() override
    {
        COfficeFixture::SetUp();
        // Column and the tests go through m_doc, so it has to be attached before a test body runs.
        AttachDocument();
        // The context is reached through a static call and outlives a single test. A text left
        // under client 2 by one test, such as Čierny nový, would otherwise answer for client 2 in
        // the next one without reading its fresh table. Clearing it last also drops anything read
        // during setup.
        CTitle::Context() = {};
    }
    // The text is decoded as UTF-8 to keep the Slovak letters. Several rows are edge cases: O'Neil
    // holds a quote, 100% Servis and cesta_plus hold LIKE wildcards, and 38047.979 is 23:30, still
    // 1 March. Invoice 1 comes to 123.45 plus 20 percent, 148.14, exactly its payments of 100 and
    // 48.14. Invoice 3 sums 0.1 and 0.2 against a payment of 0.3, which differ slightly as
    // doubles. Invoice 4 has 100 paid of 200.
    QString DataScript() const override { return QString::fromUtf8(kSearchData); }

    // Runs a statement in the system's dialect on the document's session: the
    // first column of every row joined by ',' (NULL as "NULL").
    QString Column(const QString& sql)
    {
        // Using the document's own session means the statement sees what a test has just written
        // through that session.
        CCommand cmd(m_doc->m_session);
        // The statement is prepared for reading only, so changes to the data belong in Exec.
        cmd.Prepare(sql, CCommand::kReadOnly);
        QStringList out;
        // For example, SELECT ID FROM Forma ORDER BY ID gives "1,2". Rows come in the statement's
        // order, so a query for several rows needs an ORDER BY to compare reliably. Spelling out
        // NULL keeps it apart from an empty text.
        while (cmd.Step())
            out << (cmd.IsNull(0) ? QStringLiteral("NULL") : cmd.Value(0).toString());
        // No rows give an empty string, the same as one row holding an empty text. A comma inside
        // a value is not escaped, so IDs and single values are the best fit.
        return out.join(QLatin1Char(','));
    }
};
