/*
 * Seeds an office data file with communication items and the rows they refer to, opens a document
 * on it, and gives derived tests short ways to read values back by SQL. The rows come from
 * DataScript, and SetUp then writes the document files two of them need. The readers all go
 * through Scalar on the same data file, so a test can compare what a dialog or an import stored
 * with what the seed held. The subsystem registry is shared by the whole process, so it is emptied
 * on both sides of a test.
 */
#pragma once
// Kinds (numbered "P7/x", numbered bare, unnumbered mail, received mail), the
// two lookups, clients with a contact person and e-mail addresses, documents
// with files, and stored items: one full, one of NULLs, one with items and
// an expense.
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "tests/support/office/OfficeFixture.h"

class PostaFixture : public COfficeFixture
{
protected:
    // Tests rely on the exact numbers here. The highest Dokument ID is 2 and the Doklad counter
    // stands at 40, so the first document a test makes gets ID 3 and number DK40. Partner 2 has no
    // Email row, which lets a test open item 3 without an address chooser. Entry 2 of item 3 has
    // ID_Dokument 0: it is plain text with no document behind it.
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Správca', NULL), (2, 'Kováč', 'Ján');"
            "INSERT INTO Posta_druh (ID, Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix) VALUES"
            " (1, 'List', 0, 0, -1, 'P', 7, '/x'), (2, 'Holé', 0, 0, -1, '', 3, ''),"
            " (3, 'E-mail', 0, 1, 0, 'E', 5, ''), (4, 'Došlý e-mail', 1, 1, 0, '', 1, '');"
            "INSERT INTO Posta_rozl (ID, Nazov) VALUES (1, 'Dôležité');"
            "INSERT INTO Posta_doruc (ID, Nazov) VALUES (1, 'Doporučene');"
            "INSERT INTO Forma (ID, Nazov) VALUES (1, 's.r.o.');"
            "INSERT INTO Partner (ID, Nazov, Ulica, Mesto, PSC, ID_Forma) VALUES"
            " (1, 'Alfa', 'Hlavná 1', 'Nitra', '94901', 1), (2, 'Beta', 'Dlhá 2', 'Levice', '93401', 1);"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno, Ulica, Mesto, PSC) VALUES"
            " (11, 1, 'Malý', 'Peter', 'Krátka 3', 'Trnava', '91701');"
            "INSERT INTO Email (ID_Subjekt, Subjekt, Email) VALUES (1, 1, 'alfa@alfa.sk'), (11, 3, "
            "'maly@alfa.sk'),"
            " (11, 2, 'peter@domov.sk');"
            "INSERT INTO Dokument (ID, FID, Cislo, ID_Partner, ID_Autor, Nazov, JeSubor, Ext, Druh) VALUES"
            " (1, 1, 'D1', 1, 2, 'Zmluva', -1, 'txt', 0), (2, 2, 'D2', 1, 1, 'Bez prípony', -1, NULL, 0);"
            "INSERT OR REPLACE INTO Doklad (ID, Prefix, Cislo, Postfix) VALUES (1, 'DK', 40, '');"
            "INSERT INTO Posta (ID, Cislo, Nazov, Datum, ID_Partner, ID_Kontakt, ID_Projekt, ID_Rozl, "
            "ID_Druh,"
            " ID_Autor, ID_AdrPartner, ID_AdrKontakt, Privat, ID_Doruc, Dorucene, Postovne, SID, Nova,"
            " ID_Vybavuje, Adresa) VALUES"
            " (1, 'P1/x', 'Plná', 45000, 1, 11, 0, 1, 1, 2, 0, 0, 0, 1, 45001, 1.5, '', -1, 2, 'Voľná "
            "adresa'),"
            " (2, NULL, 'Prázdna', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            " NULL, NULL, -1, NULL, NULL),"
            " (3, '', 'S položkami', 45000, 1, 0, 0, NULL, 3, 1, 1, 0, 0, NULL, NULL, 0, '', 0, NULL, '');"
            "INSERT INTO Posta_polozky (ID, ID_Posta, ID_Autor, ID_Dokument, Nazov) VALUES"
            " (1, 3, 2, 1, 'D1 Zmluva'), (2, 3, 1, 0, 'Poznámka ručne'), (3, 3, 2, 2, 'D2 Bez prípony');"
            "INSERT INTO Vydavky (ID, ID_Partner, ID_Posta, Nazov) VALUES (1, 1, 3, 'poštovné'), (2, 1, 1, "
            "'kolok');"
            "INSERT INTO Diar (ID, ID_Posta, Nazov) VALUES (1, 3, 'odpovedať');");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        // Registrations left by an earlier test in the same process would otherwise still be there
        // when the document opens.
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
        // File names follow the Dokument rows: ID 1 has Ext 'txt' and so lives in "1.txt", while
        // ID 2 has a NULL Ext and its file has no suffix.
        m_office.WriteFile(QStringLiteral("dokumenty/1.txt"), "text zmluvy");
        m_office.WriteFile(QStringLiteral("dokumenty/2"), "bez prípony");
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // A NULL or non-numeric result also comes back as 0, so a 0 alone does not prove that the
    // column holds zero.
    long Count(const QString& sql, const QList<QVariant>& params = {})
    {
        return Scalar(sql, params).toLongLong();
    }
    // NULL reads as an empty string. In SQLite one NULL operand makes a whole || chain NULL, so a
    // joined text comes back empty if any column in it is NULL.
    QString Text(const QString& sql, const QList<QVariant>& params = {})
    {
        return Scalar(sql, params).toString();
    }
    // The counter holds the next number to hand out: kind 3 starts at 5, so its first numbered
    // item becomes "E5" and the counter moves to 6.
    long DruhCislo(long id)
    {
        return Count(QStringLiteral("SELECT Cislo FROM Posta_druh WHERE ID = %1").arg(id));
    }
    // Sets all three links at once, so nothing from an earlier call stays behind; 0 stands for
    // none.
    void SetContext(long partner, long kontakt, long spis)
    {
        m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = static_cast<int>(partner);
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = static_cast<int>(kontakt);
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = static_cast<int>(spis);
    }
};
