// The delete cascades of a client and of a contact person: complete, one
// transaction each, refused for the client of a case file on every path, the
// rows that stay losing their links to the rows that go, and the document's
// Delete over a list that re-reads its rows while it deletes.
#include "clients/KontaktDlg.h"
#include "clients/KontaktTDlg.h"
#include "clients/KontaktView.h"
#include "clients/PartnerDlg.h"
#include "clients/PartnerView.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/NewRows.h"
#include "tests/clients/ClientDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/ListHost.h"

#include <QLineEdit>

#include <functional>

namespace {

// One table with the SQL condition for its rows that a cascade must delete. The condition is
// pasted behind WHERE as it stands, so overlapping parts have to be joined with OR in one entry:
// two entries for a table would subtract a shared row twice.
struct Naming
{
    const char* table;
    const char* where; // the rows that name a deleted record
};

// A delete to run together with the full list of rows it may take. A table missing from `naming`
// counts as untouched, so a new step in a cascade needs its entry here too.
struct CascadeCase
{
    const char* name;
    std::function<bool(CTessaroDoc&)> remove;
    std::vector<Naming> naming;
};

// The tests pick their case by position: 0 is the client, 1 the contact person. Keep that order
// when adding cases.
const std::vector<CascadeCase>& Cascades()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<CascadeCase> cases = {
        {"client 1 with its contact persons 11 and 14",
         [](CTessaroDoc& doc) { return CPartnerDlg(doc).DeleteRecord(1); },
         {{"Partner", "ID = 1"},
          {"Kontakt", "ID_Partner = 1 OR ID IN (11, 14)"},
          {"Telefon", "(Subjekt = 1 AND ID_Subjekt = 1) OR (Subjekt IN (2, 3) AND ID_Subjekt IN (11, 14))"},
          {"Email", "(Subjekt = 1 AND ID_Subjekt = 1) OR (Subjekt IN (2, 3) AND ID_Subjekt IN (11, 14))"},
          {"Dokument", "ID_Partner = 1 OR ID_Kontakt IN (11, 14)"},
          {"Posta", "ID_Partner = 1 OR ID_Kontakt IN (11, 14)"},
          {"Posta_polozky", "ID_Posta IN (1, 2)"},
          {"Vydavky", "ID_Partner = 1 OR ID_Kontakt IN (11, 14)"},
          {"Diar", "ID_Partner = 1 OR ID_Kontakt IN (11, 14) OR ID_Rodic = 1"},
          {"Spisy2Klient", "(Typ = 1 AND ID_Klient = 1) OR (Typ = 2 AND ID_Klient IN (11, 14))"},
          {"Bank_ucet", "ID_Partner = 1"},
          {"Vztah", "ID_Partner = 1"},
          {"Zameranie", "ID_Partner = 1"},
          {"Zvlastnosti_partnera", "ID_Partner = 1"},
          {"Styky", "ID_Kontakt IN (11, 14)"},
          {"Odbornost", "ID_Kontakt IN (11, 14)"},
          {"Zvlastnosti_kontaktu", "ID_Kontakt IN (11, 14)"}}},
        {"contact person 11",
         [](CTessaroDoc& doc) { return CKontaktDlg(doc).DeleteRecord(11); },
         {{"Kontakt", "ID = 11"},
          {"Telefon", "Subjekt IN (2, 3) AND ID_Subjekt = 11"},
          {"Email", "Subjekt IN (2, 3) AND ID_Subjekt = 11"},
          {"Dokument", "ID_Kontakt = 11"},
          {"Posta", "ID_Kontakt = 11"},
          {"Posta_polozky", "ID_Posta = 2"},
          {"Vydavky", "ID_Kontakt = 11"},
          {"Diar", "ID_Kontakt = 11"},
          {"Spisy2Klient", "Typ = 2 AND ID_Klient = 11"},
          {"Styky", "ID_Kontakt = 11"},
          {"Odbornost", "ID_Kontakt = 11"},
          {"Zvlastnosti_kontaktu", "ID_Kontakt = 11"}}},
    };
    return cases;
}

// Compares the row counts of all fixture tables before and after a delete, so a row deleted too
// many is noticed as well as one left behind.
class ClientCascade : public ClientDialogs
{
protected:
    // Only the rows that name the deleted record go; case files and projects stay.
    void Check(const CascadeCase& c)
    {
        SCOPED_TRACE(c.name);
        // Starts from the present count of each table; tables that no condition mentions keep this
        // number as their expectation. Deleting contact 11, for example, must leave Partner and
        // Bank_ucet unchanged.
        std::map<QString, long> expected;
        for (const QString& t : Tables())
            expected[t] = Rows(t);
        for (const Naming& n : c.naming) {
            const QString table = QString::fromUtf8(n.table);
            // Counted before the delete, while the rows still exist. For client 1, Telefon has 7
            // rows and 3 match ('a', 'b', 'c'), so 4 must remain. Among them is 'g', which has the
            // number 11 but Subjekt 1 and so does not belong to contact 11.
            const long named = Count(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, QString::fromUtf8(n.where)));
            // A condition that matches nothing would let the comparison pass without testing that
            // table.
            ASSERT_GT(named, 0) << n.table << ": the fixture has rows to delete";
            expected[table] -= named;
        }
        ASSERT_TRUE(c.remove(*m_doc));
        for (const QString& t : Tables())
            EXPECT_EQ(Rows(t), expected[t]) << t.toStdString();
        // Fixed numbers beside the relative ones: the project of client 1 and the case file it is
        // a party of are both still there.
        EXPECT_EQ(Rows(QStringLiteral("Projekt")), 2);
        EXPECT_EQ(Rows(QStringLiteral("Spisy")), 1);
    }
};

TEST_F(ClientCascade, AClientGoesWithEveryRowThatNamesItOrItsContactPersons)
{
    Check(Cascades()[0]);
}

TEST_F(ClientCascade, AContactPersonGoesWithEveryRowThatNamesIt)
{
    Check(Cascades()[1]);
}

TEST_F(ClientDialogs, ACascadeThatFailsInTheMiddleLeavesTheDataFileAsItWas)
{
    // The failing table is the one holding the record itself, Partner or Kontakt, so the rows in
    // the dependent tables are what a partial cascade would lose.
    struct Case
    {
        const char* name;
        std::function<bool(CTessaroDoc&)> remove;
        const char* table; // whose delete fails, after most of the steps ran
        const char* message;
    };
    const Case cases[] = {
        {"client", [](CTessaroDoc& doc) { return CPartnerDlg(doc).DeleteRecord(1); }, "Partner",
         "Problém pri mazaní fyzickej/právnickej osoby."},
        {"contact", [](CTessaroDoc& doc) { return CKontaktDlg(doc).DeleteRecord(11); }, "Kontakt",
         "Problém pri mazaní položky Kontakty/Klienti občania."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RAISE(ABORT) undoes just the statement that failed and leaves SQLite's transaction open.
        // Rows deleted by earlier steps come back only if the cascade rolls the whole transaction
        // back.
        Session().ExecuteScript(
            QStringLiteral("CREATE TRIGGER Keep BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, "
                           "'kept'); END;")
                .arg(QString::fromUtf8(c.table)));
        // Taken anew in each round, with the trigger already in place. The second round needs
        // contact 11, which belongs to client 1, so it also relies on the first round having
        // restored everything.
        const QString before = Counts();
        {
            CScriptedMessages messages;
            messages.Expect(QString::fromUtf8(c.message));
            EXPECT_FALSE(c.remove(*m_doc));
        }
        EXPECT_EQ(Counts(), before);
        // The next round creates a trigger of the same name, which would fail while this one
        // exists.
        Exec(QStringLiteral("DROP TRIGGER Keep"));
    }
}

// The selection is made by row number, but each delete moves the rows below it up by one. Row
// numbers looked up again after the first delete would hit the wrong clients.
TEST_F(ClientDialogs, DeletingSelectedRowsDeletesExactlyThoseAlthoughTheListReadsAgain)
{
    // Alfa, Beta, Gama, P01 ... P60 by name.
    for (int i = 1; i <= 60; ++i)
        Exec(QStringLiteral("INSERT INTO Partner (Nazov) VALUES (?)"),
             {QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))});
    CPartnerView view(*m_doc);
    // A list of about one row: the rows further down are read from the data
    // file when they are asked for, after the first delete.
    view.resize(600, 40);
    view.OnInitialUpdate();
    // The 3 clients of the fixture and the 60 added here.
    ASSERT_EQ(view.GetItemCount(), 63);
    CListHost host(&view, *m_doc);
    m_doc->m_nViewKind = ViewKind::Partner;
    std::vector<int> hints;
    // Records the code of each hint the document sends, to show later that three deletes are
    // announced once. The lambda holds a reference to the local `hints`, so it is unregistered
    // before the test ends.
    const int cookie = m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h.m_nCode); });
    // Rows 0 to 2 are Alfa, Beta and Gama, and P01 is row 3, so rows 25 and 26 are P23 and P24.
    // Once Alfa is gone, row 25 is P24 and row 26 is P25: a delete by stale row numbers would
    // spare P23 and take P25.
    for (int row : {0, 25, 26})
        view.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Počet vybraných položiek: 3"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES);
        m_doc->OnDelete();
    }
    m_doc->RemoveViewListener(cookie);
    m_doc->m_pFrame = nullptr;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov IN ('Alfa', 'P23', 'P24')")), 0);
    // 63 less the 3 selected. Together with the check by name this shows that no other client
    // went.
    EXPECT_EQ(Rows(QStringLiteral("Partner")), 60);
    EXPECT_EQ(hints, std::vector<int>{UpdateHint::DeletedMany});
}

// Beta is the client of case file 1, the contact person Malý Peter (11, of
// Alfa) of case files 2 and 3; Čech Eva (13) is only a party of case file 3.
class CaseClients : public ClientDialogs
{
protected:
    void SetUp() override
    {
        // Has to come first: it opens the document and loads the rows that the script below
        // updates and refers to.
        ClientDialogs::SetUp();
        // Klient = -1 makes a party the client of the case file. Contact 11 is also a party of
        // case file 1, but without that mark, so the messages below count 2 case files for him and
        // not 3.
        Session().ExecuteScript(QStringLiteral(
            "INSERT INTO Spisy (ID) VALUES (2), (3);"
            "UPDATE Spisy2Klient SET Klient = -1 WHERE ID_Spis = 1 AND Typ = 1 AND ID_Klient = 2;"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (2, 11, 2, -1), (3, 11, 2, "
            "-1),"
            " (3, 13, 2, 0);"));
    }

    // Selects the rows of `ids` in a list, and only those.
    static void Select(CListViewEx& view, const std::vector<long>& ids)
    {
        // Selection works by row, so the ids are first matched with the positions at which the
        // list shows them. An id that is not listed is passed over silently.
        const std::vector<long> listed = ListIds(view);
        for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
            const bool chosen = std::find(ids.begin(), ids.end(), listed[row]) != ids.end();
            // The mask is given for unchosen rows too, which clears a selection the list may
            // already have.
            view.SetItemState(row, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }

    // The document's Delete over a list with the rows of `ids` selected.
    template <class TView> void DeleteFromList(int kind, const std::vector<long>& ids)
    {
        // The kind has to fit TView: the callers pair ViewKind::Partner with CPartnerView and
        // ViewKind::Kontakt with CKontaktView.
        m_doc->m_nViewKind = kind;
        auto view = ShownList<TView>(*m_doc);
        Select(*view, ids);
        // Declared after `view`, so it is destroyed before the list whose bare pointer it was
        // given.
        CListHost host(view.get(), *m_doc);
        m_doc->OnDelete();
    }
};

TEST_F(CaseClients, AClientOfACaseFileStaysOnEveryDeletePathAndTheMessageCountsItsCaseFiles)
{
    struct Path
    {
        const char* name;
        std::function<void()> remove;
        const char* question; // asked before the refusal; null: none
        const char* message;  // the part that names the record and its case files
        const char* advice;
    };
    // The advice agrees in number with the count in the message: this one for 1 case file, the
    // next for 2.
    const char* one = "Ten spis treba najprv vymazať alebo mu určiť iného klienta.";
    const char* more = "Tie spisy treba najprv vymazať alebo im určiť iného klienta.";
    // All paths work on the same records without a reset between them. That holds because each one
    // must be refused and leave the counts as they were.
    const Path paths[] = {
        {"the client's delete", [this] { EXPECT_FALSE(CPartnerDlg(*m_doc).DeleteRecord(2)); }, nullptr,
         "Klient/Subjekt \"Beta\" je klientom 1 spisu.", one},
        {"the client whose contact person goes with it",
         [this] { EXPECT_FALSE(CPartnerDlg(*m_doc).DeleteRecord(1)); }, nullptr,
         "Kontakt/Klient občan \"Malý Peter\" (kontakt klienta \"Alfa\") je klientom 2 spisov.", more},
        {"the contact person's delete", [this] { EXPECT_FALSE(CKontaktDlg(*m_doc).DeleteRecord(11)); },
         nullptr, "Kontakt/Klient občan \"Malý Peter\" je klientom 2 spisov.", more},
        {"the client list, Beta and Gama selected: nothing asked, nothing deleted",
         [this] {
             // Gama is no case file's client and could go by itself. The unchanged counts show
             // that one refused client stops the delete of the whole selection.
             DeleteFromList<CPartnerView>(ViewKind::Partner, {2, 3});
         },
         nullptr, "Klient/Subjekt \"Beta\" je klientom 1 spisu.", one},
        {"the contact list, Malý Peter and Čech Eva selected",
         [this] {
             DeleteFromList<CKontaktView>(ViewKind::Kontakt, {11, 13});
         },
         nullptr, "Kontakt/Klient občan \"Malý Peter\" je klientom 2 spisov.", more},
        {"the contacts tab of the client dialog",
         [this] {
             // The steps are laid down before RunById, which runs the dialog modally and returns
             // after the script has closed it.
             CModalScript script;
             script.Then<CPartnerDlg>([](CPartnerDlg& d) {
                 d.Tabs()->setCurrentIndex(1);
                 CKontaktTDlg& page = *d.m_pKontakty;
                 // Moves the query from row to row to find the one with contact 11, so the test
                 // does not depend on how the list is sorted.
                 for (int row = 0; row < page.List()->GetItemCount(); ++row)
                     if (page.ListQuery().MoveToRow(row) == S_OK && page.ListQuery().m_ID == 11)
                         page.SelectRow(row);
                 d.Button(RecordDlgIds::Delete)->click();
                 // Contacts 11 and 14 of client 1 are both still listed after the refusal.
                 EXPECT_EQ(page.List()->GetItemCount(), 2);
                 d.reject();
             });
             CPartnerDlg(*m_doc).RunById(1);
         },
         "Určite zrušiť položku?", "Kontakt/Klient občan \"Malý Peter\" je klientom 2 spisov.", more},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        const QString before = Counts();
        {
            CScriptedMessages messages;
            // Only the contacts tab asks first. Answering Yes is what leads on to the refusal; a
            // No would end the path before the check.
            if (p.question)
                messages.Expect(QString::fromUtf8(p.question), mb::IDYES);
            messages.Expect(QString::fromUtf8(p.message));
            p.remove();
            messages.VerifyAllUsed();
            // Guards the next line, since back() on an empty list is undefined.
            ASSERT_FALSE(messages.Shown().empty());
            EXPECT_TRUE(messages.Shown().back().text.contains(QString::fromUtf8(p.advice)));
        }
        EXPECT_EQ(Counts(), before);
    }
    // A party that is not the case file's client is no reason to stay.
    EXPECT_TRUE(CKontaktDlg(*m_doc).DeleteRecord(13));
}

TEST_F(CaseClients, ANewClientThatACaseFileNamesIsSavedOrItsCaseFileGoesBeforeCancel)
{
    const QString before = Counts();
    // Filled in by the script step; the check for a value above 0 at the end proves that the step
    // really ran.
    long id = 0;
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        id = d.RecordId();
        TypeInto(d.NameEdit(), QStringLiteral("Nový"));
        // Saved before the cancel, so cancelling has to remove a row that is already stored and
        // not just drop the input.
        ASSERT_TRUE(d.SaveNow());
        // A case file made on the "Spisy " tab names it as its client.
        Exec(
            QStringLiteral("INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (2, ?, 1, -1)"),
            {QVariant::fromValue<qlonglong>(id)});
        {
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Nový záznam nie je možné zrušiť"));
            // First cancel: refused with a single message, and the dialog stays open with the
            // record kept.
            d.reject();
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_TRUE(messages.Shown()[0].text.contains(
                QStringLiteral("Klient/Subjekt \"Nový\" je klientom 1 spisu.")));
        }
        EXPECT_TRUE(d.isVisible());
        // With the naming row gone nothing holds the client any more, so the second cancel goes
        // through.
        Exec(QStringLiteral("DELETE FROM Spisy2Klient WHERE ID_Spis = 2 AND ID_Klient = ?"),
             {QVariant::fromValue<qlonglong>(id)});
        d.reject();
    });
    EXPECT_FALSE(CPartnerDlg(*m_doc).RunNew());
    EXPECT_GT(id, 0);
    // Neither the saved client nor the row made for the case file is left over.
    EXPECT_EQ(Counts(), before);
}

TEST_F(CaseClients, AnAbandonedNewClientThatACaseFileNamesStaysWithoutAWord)
{
    // Beta (2) and Gama (3) as rows of new-client dialogs that died; only Beta
    // is the client of a case file.
    Exec(QStringLiteral("INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ('Partner', 2), ('Partner', 3)"));
    CScriptedMessages messages;
    RemoveAbandonedNewRows(*m_doc);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE ID = 2")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE ID = 3")).toInt(), 0);
    // The marker of the kept client goes as well, not just that of Gama, so Beta is an ordinary
    // record from here on.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")).toInt(), 0);
}

TEST_F(ClientDialogs, RowsThatStayLoseTheirLinksToTheRowsAClientOrContactTakesAlong)
{
    // Of client 2: an item of communication 3 naming document 5 of contact 11,
    // an expense naming document 1 of client 1 and communication 2 and act 3
    // of contact 11, an act of communication 2; communication 3 is addressed
    // to client 1 and contact 11.
    Session().ExecuteScript(QStringLiteral(
        "INSERT INTO Posta_polozky (ID_Posta, ID_Dokument, Nazov) VALUES (3, 5, 'r');"
        "INSERT INTO Vydavky (ID, ID_Partner, ID_Dokument, ID_Posta, ID_Diar) VALUES (4, 2, 1, 2, 3);"
        "INSERT INTO Diar (ID, ID_Partner, ID_Posta) VALUES (6, 2, 2);"
        "UPDATE Posta SET ID_AdrPartner = 1, ID_AdrKontakt = 11 WHERE ID = 3;"));
    // Puts all the links into one text, in this order: the item's document; the expense's
    // document, communication, act and client; the act's communication; the addressees of
    // communication 3; the client and contact of both projects. In SQL, joining with NULL gives
    // NULL, so the expense's links are written as 'n' when NULL. The other links have no such
    // guard: a NULL there would empty the whole text, so the test also requires 0 for them.
    const QString links = QStringLiteral(
        "SELECT (SELECT ID_Dokument FROM Posta_polozky WHERE Nazov = 'r') || '|' ||"
        " (SELECT IFNULL(ID_Dokument, 'n') || ',' || IFNULL(ID_Posta, 'n') || ',' || IFNULL(ID_Diar, 'n') ||"
        " ',' || ID_Partner FROM Vydavky WHERE ID = 4) || '|' ||"
        " (SELECT ID_Posta FROM Diar WHERE ID = 6) || '|' ||"
        " (SELECT ID_AdrPartner || ',' || ID_AdrKontakt FROM Posta WHERE ID = 3) || '|' ||"
        " (SELECT group_concat(ID_Partner || ',' || ID_Kontakt, ';') FROM Projekt)");
    ASSERT_EQ(Scalar(links).toString(), QStringLiteral("5|1,2,3,2|2|1,11|1,11;2,12"));
    struct Case
    {
        const char* name;
        std::function<bool(CTessaroDoc&)> remove;
        const char* links;
    };
    // The cases build on each other: client 1 is deleted from the data that the delete of contact
    // 11 left. Contact 11 takes document 5, communication 2 and act 3, so the expense goes from
    // 1,2,3,2 to 1,n,0,2. Document 1 goes with client 1, giving n,n,0,2. A lost document or
    // communication becomes NULL in an expense, a lost act 0.
    const Case cases[] = {
        {"contact person 11", [](CTessaroDoc& doc) { return CKontaktDlg(doc).DeleteRecord(11); },
         "0|1,n,0,2|0|1,0|1,0;2,12"},
        {"client 1 with it", [](CTessaroDoc& doc) { return CPartnerDlg(doc).DeleteRecord(1); },
         "0|n,n,0,2|0|0,0|0,0;2,12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.remove(*m_doc));
        EXPECT_EQ(Scalar(links).toString(), QString::fromUtf8(c.links));
    }
}

} // namespace
