// The postal address builder over a real data file: the three forms, what a
// NULL column leaves out, the cut at 50 characters and the error box.
#include "clients/Adresa.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <functional>

namespace {

// Checks what CAdresa returns for a client, for a contact's own address and for a contact at the
// employer. The fixture stores rows with NULL, empty and overlong columns, then opens the document
// the builder reads through. One test runs a table of calls through a single builder and compares
// both the returned text and the members each call leaves behind. The other makes the contact
// query fail and expects one error box and an empty result.
class Adresa : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Partner 2 has a form but no name, and its expected address drops the form as well. The
        // IDs 0 and NULL point at none of the rows inserted here.
        return QStringLiteral(
            "INSERT INTO Forma (ID, Nazov) VALUES (501, 'a.s.');"
            "INSERT INTO Titul (ID, Nazov) VALUES (501, 'Ing.');"
            "INSERT INTO Partner (ID, Nazov, ID_Forma, Ulica, PSC, Mesto, Stat) VALUES "
            "(1, 'Alfa', 501, 'Hlavná 1', '811 01', 'Bratislava', NULL),"
            "(2, NULL, 501, 'Dlhá 2', NULL, 'Košice', 'Slovensko'),"
            "(3, 'Beta', 0, NULL, '010 01', NULL, 'SR'),"
            "(4, 'Gama', NULL, '', '040 01', NULL, NULL),"
            "(5, 'Obchodná spoločnosť s dlhým názvom, ktorý presahuje päťdesiat znakov', NULL, NULL, NULL, "
            "NULL, NULL);"
            "INSERT INTO Kontakt (ID, ID_Partner, ID_Titul, Meno, Priezvisko, Ulica, PSC, Mesto, Stat) "
            "VALUES "
            "(11, 1, 501, 'Peter', 'Malý', 'Krátka 3', '917 01', 'Trnava', NULL),"
            "(12, 0, 0, NULL, NULL, NULL, NULL, 'Senica', NULL),"
            "(13, 0, 0, 'Eva', 'Čech', 'Nová 5', '901 01', 'Malacky', 'SR');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
};

struct AddressCase
{
    const char* name;
    std::function<QString(CAdresa&)> build;
    QString text;
    // Expected members after the call. A contact's postcode keeps its two separating spaces ("917
    // 01  "), a partner's does not ("811 01").
    QString nazov, ulica, psc, mesto;
};

TEST_F(Adresa, FormsAndLeftOutParts)
{
    // The inner lambda copies id because it runs after this call has returned.
    auto partner = [](long id) { return [id](CAdresa& a) { return a.GetPartnerAddress(id); }; };
    auto own = [](long id) { return [id](CAdresa& a) { return a.GetKontaktAddress(id, true); }; };
    auto atWork = [](long id) { return [id](CAdresa& a) { return a.GetKontaktAddress(id, false); }; };
    // A NULL street drops its line, while an empty one leaves a blank line (Beta against Gama).
    // Beta has no town, so SR follows the postcode on the same line; Gama has neither town nor
    // country, so its text ends in the two spaces.
    const std::vector<AddressCase> cases = {
        {"client", partner(1), "Alfa a.s.\r\nHlavná 1\r\n811 01  Bratislava\r\n", "Alfa a.s.", "Hlavná 1",
         "811 01", "Bratislava"},
        // One builder for every case: each call starts from empty parts.
        {"no row", partner(99), "", "", "", "", ""},
        {"form without a name", partner(2), "Dlhá 2\r\nKošice\r\nSlovensko\r\n", "", "Dlhá 2", "", "Košice"},
        {"code without city", partner(3), "Beta\r\n010 01  SR\r\n", "Beta", "", "010 01", ""},
        {"code ends the text", partner(4), "Gama\r\n\r\n040 01  ", "Gama", "", "040 01", ""},
        {"cut at 50", partner(5), "Obchodná spoločnosť s dlhým názvom, ktorý presahuj\r\n",
         "Obchodná spoločnosť s dlhým názvom, ktorý presahuj", "", "", ""},
        {"contact's own", own(11), "Ing. Peter Malý\r\nKrátka 3\r\n917 01  Trnava\r\n", "Ing. Peter Malý",
         "Krátka 3", "917 01  ", "Trnava"},
        {"contact at the employer", atWork(11),
         "Alfa a.s.\r\nIng. Peter Malý\r\nHlavná 1\r\n811 01  Bratislava\r\n", "Alfa a.s.", "Hlavná 1",
         "811 01  ", "Bratislava"},
        {"all-NULL person", own(12), "\r\nSenica\r\n", "", "", "", "Senica"},
        {"without employer", atWork(13), "Eva Čech\r\n", "", "", "", ""},
        {"contact no row", own(99), "", "", "", "", ""},
    };
    CAdresa adresa(*m_doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come first: this call refills the members the next four checks read.
        EXPECT_EQ(c.build(adresa), c.text);
        EXPECT_EQ(adresa.m_strNazov, c.nazov);
        EXPECT_EQ(adresa.m_strUlica, c.ulica);
        EXPECT_EQ(adresa.m_strPSC, c.psc);
        EXPECT_EQ(adresa.m_strMesto, c.mesto);
    }
}

TEST_F(Adresa, FailureShowsTheErrorBoxAndReturnsNothing)
{
    Exec("ALTER TABLE Titul RENAME TO Titul_stary");
    CScriptedMessages messages;
    // Queued beforehand, because the box opens inside GetKontaktAddress.
    messages.Expect("Problém s generovaním adresy Kontaktu.");
    CAdresa adresa(*m_doc);
    EXPECT_EQ(adresa.GetKontaktAddress(11, true), QString());
    // The partner's query does not need the renamed table.
    EXPECT_EQ(adresa.GetPartnerAddress(3), QStringLiteral("Beta\r\n010 01  SR\r\n"));
    messages.VerifyAllUsed();
    // A wrong count must stop the test here, as the next checks index the first message.
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Chyba ..."));
    EXPECT_TRUE(messages.Shown()[0].text.contains(QStringLiteral("Riadok: (Adresa / ")));
}

} // namespace
