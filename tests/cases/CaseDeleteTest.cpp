// Deleting case files: everything that names the case goes in one
// transaction, the rows that stay lose their links to what went, an invoiced
// case is refused, a failure leaves the data file as it was, and the list's
// Delete stops at the first refusal.
#include "cases/ProjektView.h"
#include "cases/SpisDlg.h"
#include "core/SqlHelpers.h"
#include "core/ViewKind.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"

#include <set>

namespace {

TEST_F(CaseDialogs, DeletingACaseLeavesNoRowThatNamesItAndTouchesNoOtherCase)
{
    const QString case2 = RowsOfCase(2), case3 = RowsOfCase(3);
    {
        CSpisDlg dlg(*m_doc);
        EXPECT_TRUE(dlg.DeleteRecord(5));
    }
    EXPECT_EQ(RowsOfCase(5), QStringLiteral("0 0 0 0 0 0 0 0 0 0"));
    // The diary entry under the case's entry, and the items of its communication.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID = 2")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta_polozky WHERE Nazov = 'a'")), 0);
    // The other cases lose only their links to the deleted one.
    EXPECT_EQ(RowsOfCase(2), QStringLiteral("1 2 0 1 1 1 1 1 1 0"));
    EXPECT_EQ(case2, QStringLiteral("1 2 0 1 2 1 1 1 1 0"));
    EXPECT_EQ(RowsOfCase(3), QStringLiteral("1 2 0 0 1 0 0 0 0 1"));
    EXPECT_EQ(case3, QStringLiteral("1 2 0 0 2 0 0 0 0 1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta_polozky WHERE Nazov = 'b'")), 1);
}

TEST_F(CaseDialogs, RowsOfOtherCasesLoseTheirLinksToTheRowsADeletedCaseTakesAlong)
{
    // Of case 2: an item of its communication naming document 1 of case 5, an
    // expense naming document 1, communication 1 and the act 2 under act 1
    // of case 5, and an act of communication 1.
    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Posta_polozky (ID_Posta, ID_Dokument, Nazov) VALUES (2, 1, 'r');"
                       "INSERT INTO Vydavky (ID, ID_Projekt, ID_Dokument, ID_Posta, ID_Diar, Suma) VALUES"
                       " (9, 2, 1, 1, 2, 10);"
                       "INSERT INTO Diar (ID, ID_Projekt, ID_Posta) VALUES (9, 2, 1);"));
    const QString links = QStringLiteral(
        "SELECT (SELECT ID_Dokument FROM Posta_polozky WHERE Nazov = 'r') || '|' ||"
        " (SELECT IFNULL(ID_Dokument, 'n') || ',' || IFNULL(ID_Posta, 'n') || ',' || IFNULL(ID_Diar, 'n') ||"
        " ',' || ID_Projekt FROM Vydavky WHERE ID = 9) || '|' || (SELECT ID_Posta FROM Diar WHERE ID = 9)");
    ASSERT_EQ(Scalar(links).toString(), QStringLiteral("1|1,1,2,2|1"));
    {
        CSpisDlg dlg(*m_doc);
        EXPECT_TRUE(dlg.DeleteRecord(5));
    }
    EXPECT_EQ(Scalar(links).toString(), QStringLiteral("0|n,n,0,2|0"));
}

TEST_F(CaseDialogs, AnInvoiceNeverIssuedDoesNotKeepItsCase)
{
    // Case 5 has an invoice row whose new dialog died (marked, nobody holds it),
    // with a line and a payment; case 3's issued invoice still refuses.
    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Faktura (ID, ID_Spis) VALUES (7, 5);"
                       "INSERT INTO Faktura_body (ID_Faktura, Suma) VALUES (7, 10);"
                       "INSERT INTO Faktura_uhrada (ID_Faktura, Ciastka) VALUES (7, 10);"
                       "INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ('Faktura', 7)"));
    {
        CSpisDlg dlg(*m_doc);
        EXPECT_TRUE(dlg.DeleteRecord(5));
    }
    EXPECT_EQ(RowsOfCase(5), QStringLiteral("0 0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE ID_Faktura = 7")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada WHERE ID_Faktura = 7")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID = 1")), 1);

    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Faktura (ID, ID_Spis) VALUES (8, 3);"
                       "INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ('Faktura', 8)"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Spis 2/2024 nie je možné vymazať"));
    CSpisDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.DeleteRecord(3));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID_Spis = 3")), 2);
}

struct RefusedCase
{
    const char* name;
    long id;
    const char* trigger; // made to fail; null: none
    const char* message;
};

TEST_F(CaseDialogs, ARefusedOrFailedDeleteChangesNothingAndSaysWhy)
{
    const RefusedCase cases[] = {
        {"an invoice names the case", 3, nullptr,
         "Spis 2/2024 nie je možné vymazať, pretože sú k nemu vystavené"},
        {"a statement in the middle fails", 5, "Posta", "Problém pri mazaní spisu."},
        {"the diary fails", 5, "Diar", "Problém pri mazaní spisu."},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger)
            Session().ExecuteScript(
                QStringLiteral(
                    "CREATE TRIGGER Keep BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'kept'); END;")
                    .arg(QString::fromUtf8(c.trigger)));
        const QString before = Counts();
        {
            CScriptedMessages messages;
            messages.Expect(QString::fromUtf8(c.message));
            CSpisDlg dlg(*m_doc);
            EXPECT_FALSE(dlg.DeleteRecord(c.id));
        }
        EXPECT_EQ(Counts(), before);
        if (c.trigger)
            Exec(QStringLiteral("DROP TRIGGER Keep"));
    }
}

TEST_F(CaseDialogs, TheListsDeleteStopsAtTheInvoicedCase)
{
    m_doc->m_nViewKind = ViewKind::Spisy;
    CProjektView view(*m_doc, ViewKind::Spisy);
    view.resize(900, 400);
    view.OnInitialUpdate();
    // Cases 1, 3 and 5, in the list's order.
    // (A case with two clients is listed twice: its first row is taken.)
    std::vector<int> rows;
    std::set<long> taken;
    for (int row = 0; row < view.GetItemCount(); ++row) {
        view.MoveToItem(row);
        const long id = view.CurrentRecordId();
        if ((id == 1 || id == 3 || id == 5) && taken.insert(id).second) {
            rows.push_back(row);
            view.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    ASSERT_EQ(rows.size(), 3u);
    std::vector<long> order;
    for (int row : rows) {
        view.MoveToItem(row);
        order.push_back(view.CurrentRecordId());
    }
    ASSERT_EQ(order[1], 3) << "the invoiced case lies between the two others";
    CListHost host(&view, *m_doc);
    std::vector<int> hints;
    const int cookie = m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h.m_nCode); });
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Počet vybraných položiek: 3"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES)
            .Expect(QStringLiteral("nie je možné vymazať"));
        m_doc->OnDelete();
    }
    m_doc->RemoveViewListener(cookie);
    m_doc->m_pFrame = nullptr;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ?"),
                    {QVariant::fromValue<qlonglong>(order[0])}),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID IN (3, ?)"),
                    {QVariant::fromValue<qlonglong>(order[2])}),
              2);
    EXPECT_EQ(hints, std::vector<int>{UpdateHint::DeletedMany});
}

// Between the list's two questions another workstation (a second connection)
// files a document and an expense under case 4: the delete names them and
// asks again; "Nie" deletes nothing, "Áno" deletes them with the case.
TEST_F(CaseDialogs, RowsFiledUnderACaseAfterItsDeleteWasAskedAreNamedAndAskedAbout)
{
    CSession other;
    other.Open(DataFile());
    for (const int answer : {mb::IDNO, mb::IDYES}) {
        SCOPED_TRACE(answer == mb::IDNO ? "Nie" : "Áno");
        Session().ExecuteScript(QStringLiteral("UPDATE Dokument SET ID_Projekt = 2 WHERE ID = 2;"
                                               "UPDATE Vydavky SET ID_Projekt = 2 WHERE ID = 2;"));
        m_doc->m_nViewKind = ViewKind::Spisy;
        CProjektView view(*m_doc, ViewKind::Spisy);
        view.resize(900, 400);
        view.OnInitialUpdate();
        for (int row = 0; row < view.GetItemCount(); ++row) {
            view.MoveToItem(row);
            view.SetItemState(row, view.CurrentRecordId() == 4 ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        CListHost host(&view, *m_doc);
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES,
                    [&] {
                        ExecuteSql(other,
                                   QStringLiteral("UPDATE Dokument SET ID_Projekt = 4, Nazov = 'Žaloba' "
                                                  "WHERE ID = 2"));
                        ExecuteSql(other, QStringLiteral("UPDATE Vydavky SET ID_Projekt = 4 WHERE ID = 2"));
                    })
            .Expect(QStringLiteral("dokument „Žaloba“\nvýdavok"), answer);
        m_doc->OnDelete();
        messages.VerifyAllUsed();
        m_doc->m_pFrame = nullptr;
        const bool deleted = answer == mb::IDYES;
        EXPECT_EQ(RowsOfCase(4).startsWith(QLatin1Char('0')), deleted);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID = 2")), deleted ? 0 : 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID = 2")), deleted ? 0 : 1);
    }
}

} // namespace
