// The delete cascades of a client and of a contact person: complete, one
// transaction each, and the document's Delete over a list that re-reads its
// rows while it deletes.
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "clients/PartnerView.h"
#include "tests/clients/ClientDialogsFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"

#include <functional>

namespace {

struct Naming
{
    const char* table;
    const char* where; // the rows that name a deleted record
};

struct CascadeCase
{
    const char* name;
    std::function<bool(CTessaroDoc&)> remove;
    std::vector<Naming> naming;
};

const std::vector<CascadeCase>& Cascades()
{
    static const std::vector<CascadeCase> cases = {
        {"client 1 with its contact persons 11 and 14",
         [](CTessaroDoc& doc) { return CPartnerDlg(doc).DeletePartner(1); },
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
         [](CTessaroDoc& doc) { return CKontaktDlg(doc).DeleteContact(11) == 1; },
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

class ClientCascade : public ClientDialogs
{
protected:
    // Only the rows that name the deleted record go; case files and projects stay.
    void Check(const CascadeCase& c)
    {
        SCOPED_TRACE(c.name);
        std::map<QString, long> expected;
        for (const QString& t : Tables())
            expected[t] = Rows(t);
        for (const Naming& n : c.naming) {
            const QString table = QString::fromUtf8(n.table);
            const long named = Count(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, QString::fromUtf8(n.where)));
            ASSERT_GT(named, 0) << n.table << ": the fixture has rows to delete";
            expected[table] -= named;
        }
        ASSERT_TRUE(c.remove(*m_doc));
        for (const QString& t : Tables())
            EXPECT_EQ(Rows(t), expected[t]) << t.toStdString();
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
    struct Case
    {
        const char* name;
        std::function<bool(CTessaroDoc&)> remove;
        const char* table; // whose delete fails, after most of the steps ran
        const char* message;
    };
    const Case cases[] = {
        {"client", [](CTessaroDoc& doc) { return CPartnerDlg(doc).DeletePartner(1); }, "Partner",
         "Problém pri mazaní fyzickej/právnickej osoby."},
        {"contact", [](CTessaroDoc& doc) { return CKontaktDlg(doc).DeleteContact(11) == 1; }, "Kontakt",
         "Problém pri mazaní položky Kontakty/Klienti občania."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(
            QStringLiteral("CREATE TRIGGER Keep BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, "
                           "'kept'); END;")
                .arg(QString::fromUtf8(c.table)));
        const QString before = Counts();
        {
            CScriptedMessages messages;
            messages.Expect(QString::fromUtf8(c.message));
            EXPECT_FALSE(c.remove(*m_doc));
        }
        EXPECT_EQ(Counts(), before);
        Exec(QStringLiteral("DROP TRIGGER Keep"));
    }
}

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
    ASSERT_EQ(view.GetItemCount(), 63);
    CListHost host(&view, *m_doc);
    m_doc->m_nViewKind = ViewKind::Partner;
    std::vector<int> hints;
    const int cookie = m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h.m_nCode); });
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
    EXPECT_EQ(Rows(QStringLiteral("Partner")), 60);
    EXPECT_EQ(hints, std::vector<int>{UpdateHint::DeletedMany});
}

} // namespace
