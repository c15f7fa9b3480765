/*
 * Gives each database test a data file of its own, filled with a small known set of rows, and a
 * way to compare query results as one string. Constructing the fixture creates the file, opens a
 * session on it and runs the schema script, so a test can start querying at once. Tests either
 * pass a statement to the text helper, which prepares it, runs it and flattens the result, or work
 * on the open session directly. Expected values in the tests are computed from the rows inserted
 * here, so a changed row can break tests in other files.
 */
#pragma once
// A temporary office with a fresh data file holding small tables of the
// shapes the system's statements use (the real schema is not needed here).
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "tests/support/TempOffice.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// Yes/No columns hold -1 for true and 0 for false. Missing references appear both as 0 and as
// NULL, as in Vydavky.ID_Mena, so conditions have to deal with both. Dates are day numbers with
// the time as a fraction: 8:30 is 8.5 / 24 = 0.354166..., and 38139 is 1 June 2004, 92 days after
// 38047. The rows are inserted with explicit IDs, and AUTOINCREMENT continues after the highest
// one, so the next Partner gets 5. BEGIN and COMMIT make the whole script one transaction.
inline const char* kFixtureSchema = R"SQL(
BEGIN;
CREATE TABLE Forma(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK);
CREATE TABLE Titul(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK);
CREATE TABLE Partner(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK, ID_Forma INTEGER,
  Nazov1 TEXT COLLATE SLOVAK, Interne_cislo TEXT COLLATE SLOVAK, ICO TEXT COLLATE SLOVAK, DIC TEXT COLLATE SLOVAK,
  Datum REAL, ID_Autor INTEGER, Autor TEXT COLLATE SLOVAK, Privat INTEGER, Ulica TEXT COLLATE SLOVAK,
  Mesto TEXT COLLATE SLOVAK, PSC TEXT COLLATE SLOVAK, Okres TEXT COLLATE SLOVAK, Stat TEXT COLLATE SLOVAK,
  www TEXT COLLATE SLOVAK, Ine TEXT COLLATE SLOVAK);
CREATE TABLE Kontakt(ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_Partner INTEGER, Priezvisko TEXT COLLATE SLOVAK,
  Meno TEXT COLLATE SLOVAK, ID_Titul INTEGER);
CREATE TABLE Kategoria(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK);
CREATE TABLE Udalost_Typ(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK);
CREATE TABLE Diar(ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_Rodic INTEGER, Nazov TEXT COLLATE SLOVAK,
  Zaciatok REAL, Koniec REAL, ID_Projekt INTEGER, Odmena REAL, Rezia REAL, Fakturovat INTEGER,
  ID_Kategoria INTEGER, ID_UdalostTyp INTEGER);
CREATE TABLE Vydavky(ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_Projekt INTEGER, Suma REAL, Kurz REAL, DPH INTEGER,
  ID_Mena INTEGER, Fakturovat INTEGER, Uhradene REAL, ID_Diar INTEGER);
CREATE TABLE Spisy2Klient(ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_Spis INTEGER, ID_Klient INTEGER,
  Klient INTEGER, Typ INTEGER);
CREATE TABLE Faktura(ID INTEGER PRIMARY KEY AUTOINCREMENT, Zmluvna_odmena REAL, Kurz REAL, DPH_sadzba INTEGER,
  DPH INTEGER);
CREATE TABLE FieldSetting(ID INTEGER PRIMARY KEY AUTOINCREMENT, "Order" INTEGER);
CREATE TABLE Doklad(ID INTEGER PRIMARY KEY AUTOINCREMENT, Prefix TEXT COLLATE SLOVAK, Cislo INTEGER,
  Postfix TEXT COLLATE SLOVAK, Rok INTEGER);
CREATE TABLE Kurzovy_listok(ID INTEGER PRIMARY KEY AUTOINCREMENT, Datum REAL,
  AUD_kurz REAL, AUD_mnoz INTEGER, CAD_kurz REAL, CAD_mnoz INTEGER, CZK_kurz REAL, CZK_mnoz INTEGER,
  DKK_kurz REAL, DKK_mnoz INTEGER, EUR_kurz REAL, EUR_mnoz INTEGER, GBP_kurz REAL, GBP_mnoz INTEGER,
  HUF_kurz REAL, HUF_mnoz INTEGER, CHF_kurz REAL, CHF_mnoz INTEGER, JPY_kurz REAL, JPY_mnoz INTEGER,
  NOK_kurz REAL, NOK_mnoz INTEGER, PLN_kurz REAL, PLN_mnoz INTEGER, SEK_kurz REAL, SEK_mnoz INTEGER,
  SIT_kurz REAL, SIT_mnoz INTEGER, USD_kurz REAL, USD_mnoz INTEGER, ZAR_kurz REAL, ZAR_mnoz INTEGER);
CREATE TABLE Uzivatel(ID INTEGER PRIMARY KEY AUTOINCREMENT, Priezvisko TEXT COLLATE SLOVAK,
  Meno TEXT COLLATE SLOVAK, Heslo TEXT, Blokuj INTEGER, ID_Skupina INTEGER);
CREATE TABLE DPH(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK, Sadzba REAL);

INSERT INTO Forma VALUES(1, 's.r.o.'), (2, 'a.s.');
INSERT INTO Titul VALUES(1, 'Ing.');
-- Datum: 1 March 2004 8:30 and 2 March 2004 as OLE day numbers.
INSERT INTO Partner(ID, Nazov, ID_Forma, Datum, Privat, Mesto) VALUES
  (1, 'Alfa', 1, 38047.354166666664, -1, 'Žilina'), (2, 'Čierny', 0, 38048, 0, 'Košice'),
  (3, 'Beta', 2, NULL, 0, NULL), (4, 'Dlhý', 0, NULL, 0, NULL);
INSERT INTO Kontakt VALUES(1, 1, 'Novák', 'Ján', 1), (2, 1, 'Nováková', 'Eva', 0), (3, 0, 'Chalupa', 'Peter', 0);
INSERT INTO Kategoria VALUES(1, 'K1');
INSERT INTO Udalost_Typ VALUES(1, 'T1');
INSERT INTO Diar VALUES
  (1, 0, 'A', 38047.354166666664, 38047.854166666664, 5, 100, 10, -1, 1, 1),
  (2, 1, 'B', 38048.5, 38048.5, 5, 50, 5, 0, 0, 0),
  (3, 1, 'C', 38100, 38100, 5, 1, 1, -1, 0, 0),
  (4, 2, 'D', 38200, 38200, 6, 1, 1, 0, 0, 0),
  (5, 0, 'E', 38300, 38300, 6, 1, 1, 0, 0, 0);
INSERT INTO Vydavky VALUES(1, 5, 100, 1, 20, NULL, -1, 38139, 4), (2, 5, 50, 2, 20, 0, 0, 38139, 5),
  (3, 6, 10, 30, 10, 3, -1, NULL, NULL);
INSERT INTO Spisy2Klient VALUES(1, 7, 1, -1, 1), (2, 7, 2, 0, 2), (3, 7, 0, -1, 1);
INSERT INTO Faktura VALUES(1, 100, 1, 20, -1), (2, NULL, 1, 20, -1);
INSERT INTO FieldSetting VALUES(1, 2), (2, 1);
INSERT INTO Doklad VALUES(1, 'SP', 41, '/A', 2004);
INSERT INTO Uzivatel VALUES(1, 'Správca', NULL, 'x', 0, 1), (2, 'Horák', 'Ivan', 'y', 0, 2);
INSERT INTO DPH VALUES(1, 'základná', 19.6);
COMMIT;
)SQL";

// The office, its data file with the fixture tables, and an open session.
class CDbFixture
{
public:
    // The order matters: the session needs an existing file, and the script needs an open session.
    // An exception from any step leaves the constructor, so a test body never sees a half-filled
    // fixture.
    CDbFixture()
    {
        source.Create(office.File(QStringLiteral("Vestoria.db")));
        session.Open(source);
        session.ExecuteScript(QString::fromUtf8(kFixtureSchema));
    }

    QString Path() const { return source.Path(); }

    // The rows of a statement in the system's dialect: cells joined by '|',
    // rows by ';', NULL as "NULL"; a statement without rows gives "changed:<n>".
    QString Rows(const QString& sql)
    {
        // Errors from preparing or running are not caught here; callers that expect a refusal
        // catch CAppError themselves.
        CCommand cmd(session);
        cmd.Prepare(sql);
        // A statement without result columns is a write, so it is executed once instead of being
        // stepped for rows.
        if (cmd.ColumnCount() == 0)
            return QStringLiteral("changed:%1").arg(cmd.Execute());
        QStringList rows;
        while (cmd.Step()) {
            QStringList cells;
            for (int c = 0; c < cmd.ColumnCount(); ++c) {
                const QVariant v = cmd.Value(c);
                // Ten significant digits hide binary rounding, so a sum of 180 with a tiny
                // floating-point error still reads "180". NULL is tested first because converting
                // it to text would make it look like an empty string.
                cells << (v.isNull()                        ? QStringLiteral("NULL")
                          : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 10)
                                                            : v.toString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        // No rows give an empty string. Separators inside a cell are not escaped, so the data
        // under test should hold neither '|' nor ';'.
        return rows.join(QLatin1Char(';'));
    }

    // The declaration order is also the order of construction, and destruction runs backwards: the
    // session goes first, then the source, and the office that supplied the file's path last.
    CTempOffice office;
    CDataSource source;
    CSession session;
};
