// The pick, list and row queries over the small data file, and the link texts.
#include "core/queries/DokumentQuery.h"
#include "core/queries/KontaktPickQuery.h"
#include "core/queries/KontaktTitulQuery.h"
#include "core/queries/PartnerFormaQuery.h"
#include "core/queries/PartnerPickQuery.h"
#include "core/queries/PostaQuery.h"
#include "core/queries/SpisyListQuery.h"
#include "core/queries/SpisyTable.h"
#include "frame/SuvisOwnedQuery.h"
#include "frame/Title.h"
#include "tests/frame/search/SearchFixture.h"
#include "tests/support/ScriptedMessages.h"

namespace {

using SearchQueries = SearchFixture;

// The IDs of every row of an open query, walking it from the start.
template <class Query, class Record> QString Walk(Query& q, long Record::*field)
{
    // Restart lets a query be walked again after it was positioned elsewhere. The loop ends on the
    // first result other than S_OK, which leaves the query past its rows, so callers move to a row
    // again before reading fields. Repeated IDs stay in the text, and no rows give an empty
    // string.
    QStringList ids;
    q.Restart();
    while (q.MoveNext() == S_OK)
        ids << QString::number(q.*field);
    return ids.join(QLatin1Char(','));
}

TEST_F(SearchQueries, ListAndPickQueriesOpenOverTheirJoins)
{
    CSpisyListQuery spisy;
    // Cases 1 and 2 have two party rows each and case 3 has none, hence 2 + 2 + 1 = 5 rows. The
    // second key fixes the order within a case.
    spisy.m_strOrderBy = "Spisy.ID, Spisy2Klient.ID";
    spisy.Open(m_doc->m_session, m_doc->m_propsRowset);
    EXPECT_EQ(spisy.m_nRowCount, 5); // a row per party, one for the case without parties
    EXPECT_EQ(Walk(spisy, &CSpisyListAccessor::m_ID), "1,1,2,2,3");
    spisy.Close();

    // The client restriction of the list view keeps one row per case.
    spisy.m_strWhere = "(Spisy2Klient.Klient Is Null OR Spisy2Klient.Klient = True)";
    // The Is Null half keeps case 3, whose party columns are empty. The True half keeps the rows
    // stored as -1, one each for cases 1 and 2.
    spisy.Open(m_doc->m_session, m_doc->m_propsRowset);
    EXPECT_EQ(Walk(spisy, &CSpisyListAccessor::m_ID), "1,2,3");
    // Rows count from 0, so this is case 2. The link kept has ID_Klient 2 and Typ 2, and 2 is the
    // ID of both the contact Čermák and the client Čierny.
    ASSERT_EQ(spisy.MoveToRow(1), S_OK);
    EXPECT_EQ(spisy.m_Typ, 2);
    EXPECT_EQ(spisy.m_KontaktPriezvisko, "Čermák");
    EXPECT_EQ(spisy.m_PartnerNazov, "Čierny"); // both groups join on ID_Klient; Typ chooses
    EXPECT_EQ(spisy.m_FirstOfTyp, 1);          // the further party
    EXPECT_EQ(spisy.m_Partner2Nazov, "Čierny");
    EXPECT_EQ(spisy.m_DruhNazov, "Sporová agenda");
    // The name follows ID_Vybavuje (1), not ID_Autor, which is 2 (Horák) for this case.
    EXPECT_EQ(spisy.m_UzivatelPriezvisko, "Správca");
    EXPECT_EQ(spisy.m_Postfix, "/S");
    EXPECT_EQ(spisy.GetStatus(CSpisyListAccessor::colPrefix), DBSTATUS_S_ISNULL);
    ASSERT_EQ(spisy.MoveToRow(2), S_OK);
    // With no party row to join, Typ has no value, and only the status tells that from a stored
    // number.
    EXPECT_EQ(spisy.GetStatus(CSpisyListAccessor::colTyp), DBSTATUS_S_ISNULL);

    CPartnerPickQuery partners;
    // The sort key is an aggregate because contact rows are folded into one row per client. The
    // names run 100% Servis, Alfa, cesta_plus, Čierny, O'Neil: case is ignored and Č follows C.
    partners.m_strOrderBy = "First(Partner.Nazov)";
    partners.Open(m_doc->m_session, m_doc->m_propsRowset);
    // One row per client although Alfa has two contact persons; Slovak order.
    EXPECT_EQ(Walk(partners, &CPartnerPickAccessor::m_ID), "4,1,5,2,3");

    CKontaktPickQuery kontakty;
    kontakty.m_strOrderBy = "Kontakt.Priezvisko, Kontakt.Meno";
    kontakty.Open(m_doc->m_session, m_doc->m_propsRowset);
    // By surname: Čermák (2), D'Artagnan (3), Novák (1). D'Artagnan has ID_Partner 0 and is still
    // listed, so a contact needs no client.
    EXPECT_EQ(Walk(kontakty, &CKontaktPickAccessor::m_ID), "2,3,1");
    ASSERT_EQ(kontakty.MoveToRow(2), S_OK);
    EXPECT_EQ(kontakty.m_TitulNazov, "Ing.");
    EXPECT_EQ(kontakty.m_PartnerNazov, "Alfa");
    EXPECT_EQ(kontakty.m_FormaNazov, "s.r.o.");

    CSuvisDokumentQuery dokumenty;
    // These three queries must keep rows whose links are 0: document 3 has no client, diary entry
    // 3 no category and mail item 3 no kind, yet each count stays 3.
    dokumenty.Open(m_doc->m_session, m_doc->m_propsRowset);
    EXPECT_EQ(dokumenty.m_nRowCount, 3);
    CSuvisDiarQuery diar;
    diar.Open(m_doc->m_session, m_doc->m_propsRowset);
    EXPECT_EQ(diar.m_nRowCount, 3);
    CSuvisPostaQuery posta;
    posta.Open(m_doc->m_session, m_doc->m_propsRowset);
    EXPECT_EQ(posta.m_nRowCount, 3);
}

TEST_F(SearchQueries, RowQueriesReadAndWriteTheirRecord)
{
    CPostaQuery posta;
    posta.m_strWhere = "ID = 1";
    posta.Open(m_doc->m_session, m_doc->m_propsRowset);
    ASSERT_EQ(posta.MoveFirst(), S_OK);
    // Accessor 1 is fetched before the members are compared, and the edited name goes back through
    // the same accessor. The check then uses a separate statement, so it sees the table and not
    // the member.
    posta.GetDataAccessor(1);
    EXPECT_EQ(posta.m_Nazov, "Výzva");
    EXPECT_DOUBLE_EQ(posta.m_Postovne, 1.5);
    posta.m_Nazov = "Výzva 2";
    posta.SetDataAccessor(1);
    EXPECT_EQ(Column("SELECT Nazov FROM Posta WHERE ID = 1"), "Výzva 2");

    CDokumentQuery dokument;
    dokument.m_strWhere = "Dokument.ID = 2";
    dokument.Open(m_doc->m_session, m_doc->m_propsRowset);
    ASSERT_EQ(dokument.MoveFirst(), S_OK);
    ASSERT_EQ(dokument.GetData(1), S_OK);
    EXPECT_EQ(dokument.m_Nazov, "Žaloba");
    // True is stored as -1, so comparing with 1 would fail.
    EXPECT_EQ(dokument.m_Tajny, -1);
    EXPECT_EQ(dokument.GetStatus(CDokumentAccessor::colPoznamka), DBSTATUS_S_ISNULL);

    // A case file written with only its agenda stores NULL everywhere else.
    CSpisyTable spis;
    EXPECT_EQ(spis.GetStatus(CSpisyAccessor::colVec), DBSTATUS_S_ISNULL);
    // The data has no case with ID 0, so the table opens without rows and serves only for the
    // insert.
    spis.m_strFilter = "ID = 0";
    ASSERT_EQ(spis.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
    // Value and status are set separately. With the status left at NULL, the 4 in the member would
    // not count as a value.
    spis.m_ID_Druh = 4;
    spis.SetStatus(CSpisyAccessor::colID_Druh, DBSTATUS_S_OK);
    ASSERT_EQ(spis.Insert(1), S_OK);
    // The new row is found by the highest ID, as the test sets none. Without ifnull, one NULL
    // operand would turn the whole joined text into NULL.
    EXPECT_EQ(Column("SELECT ID_Druh || '|' || ifnull(Vec, 'NULL') || '|' || ifnull(Rok, 'NULL') FROM Spisy "
                     "WHERE ID = (SELECT MAX(ID) FROM Spisy)"),
              "4|NULL|NULL");

    CKontaktTitulQuery kontakt;
    kontakt.m_strWhere = "Kontakt.ID = 1";
    kontakt.Open(m_doc->m_session, m_doc->m_propsRowset);
    ASSERT_EQ(kontakt.MoveFirst(), S_OK);
    EXPECT_EQ(kontakt.m_OslovenieNazov, "Pán");
    EXPECT_EQ(kontakt.m_TitulNazov, "Ing.");

    CPartnerFormaQuery partner;
    partner.m_strWhere = "Partner.ID = 2";
    partner.Open(m_doc->m_session, m_doc->m_propsRowset);
    ASSERT_EQ(partner.MoveFirst(), S_OK);
    EXPECT_EQ(partner.m_Nazov, "Čierny");
    // Client 2 has ID_Forma 0, which matches no form, so the joined name is NULL while the client
    // itself is still found.
    EXPECT_EQ(partner.GetStatus(CPartnerFormaAccessor::colFormaNazov), DBSTATUS_S_ISNULL);
}

TEST_F(SearchQueries, LinkTexts)
{
    struct Case
    {
        const char* what;
        QString text;
        const char* expected;
    };
    // The texts are computed while the array is built, in the order listed, and share one cache;
    // the loop below only compares them. The arguments are client, contact and case file, and the
    // Ex forms add document, diary entry and mail item. Case 2 reads 2/S/2004: number 2, postfix
    // /S, then the year.
    const Case cases[] = {
        {"nothing", CTitle::GetLinkText(0, 0, 0), ""},
        {"client with form, contact with title", CTitle::GetLinkText(1, 1, 0),
         "- Alfa s.r.o., Ing. Ján Novák"},
        {"client without form", CTitle::GetLinkText(2, 0, 0), "- Čierny"},
        {"case file alone", CTitle::GetLinkText(0, 0, 1), "- T1/2004 Krádež 3T/12/04"},
        {"case file without prefix", CTitle::GetLinkText(0, 0, 3), "- 1/2005 Založenie s.r.o."},
        {"no such record", CTitle::GetLinkText(99, 0, 0), ""},
        {"Ex: only the further links", CTitle::GetLinkTextEx(0, 0, 0, 2, 1, 3),
         "- Žaloba, Pojednávanie, Bez druhu"},
        {"Ex: all", CTitle::GetLinkTextEx(2, 0, 2, 0, 0, 1),
         "- Čierny, 2/S/2004 Náhrada škody 5C/1/04, Výzva"},
        {"lines", CTitle::GetLinkLines(1, 2, 1),
         "Partner: Alfa s.r.o.\r\nKontakt: Eva Čermák\r\nProjekt:  T1/2004 Krádež 3T/12/04"},
        {"lines: only a contact", CTitle::GetLinkLines(0, 3, 0), "Kontakt: Karol D'Artagnan"},
        {"lines: none", CTitle::GetLinkLines(0, 0, 0), ""},
        {"lines Ex", CTitle::GetLinkLinesEx(0, 0, 0, 1, 2, 0),
         "Dokument: Zmluva o dielo\r\nÚkon/Plánovanie: Porada"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected)) << c.what;

    // The cache answers without reading: a deleted record keeps its text, a
    // name edited in the client dialog shows at once.
    EXPECT_EQ(CTitle::GetLinkText(1, 0, 0), "- Alfa s.r.o.");
    Exec("DELETE FROM Partner WHERE ID = 1");
    EXPECT_EQ(CTitle::GetLinkText(1, 0, 0), "- Alfa s.r.o.");
    // Writing the cache entry directly, ID first and then text, stands for the dialog's edit. The
    // table still says Čierny, so the next text can only come from the cache.
    CTitle::Context().partner = {2, QStringLiteral("Čierny nový")};
    EXPECT_EQ(CTitle::GetLinkLines(2, 0, 0), "Partner: Čierny nový");
    // An empty text is not cached: the record is read again.
    Exec("INSERT INTO Kontakt (ID, Priezvisko) VALUES (9, NULL)");
    // Had the empty text been kept for ID 9, the call after the update would return it again.
    EXPECT_EQ(CTitle::GetLinkText(0, 9, 0), "");
    Exec("UPDATE Kontakt SET Priezvisko = 'Nový' WHERE ID = 9");
    EXPECT_EQ(CTitle::GetLinkText(0, 9, 0), "- Nový");
}

TEST_F(SearchQueries, LinkTextReadErrorShowsTheBoxAndKeepsTheCache)
{
    // This call puts client 1 into the cache, which the last check on the context relies on.
    EXPECT_EQ(CTitle::GetLinkText(1, 0, 0), "- Alfa s.r.o.");
    Exec("DROP TABLE Posta_polozky");
    Exec("DROP TABLE Posta");
    CScriptedMessages msgs;
    // The message has to be announced before the call, because the box appears while the call
    // runs.
    msgs.Expect("File: (Title / 259)");
    // The first three links still come back; the failing part is left out.
    EXPECT_EQ(CTitle::GetLinkTextEx(1, 0, 0, 0, 0, 5), "- Alfa s.r.o.");
    msgs.Expect("File: (Title / 485)");
    // Document 1 exists, yet its line is missing too: the failed mail read drops the whole further
    // part, not just the mail line. An ID that is merely absent gives an empty text, so it is the
    // dropped table that causes the error.
    EXPECT_EQ(CTitle::GetLinkLinesEx(1, 0, 0, 1, 0, 5), "Partner: Alfa s.r.o.");
    EXPECT_EQ(CTitle::Context().partner.nId, 1);
    EXPECT_EQ(msgs.Shown().front().caption, "Chyba ...");
}

} // namespace
