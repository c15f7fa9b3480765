// The two e-mail choosers on a real data file, run modally as their callers
// run them: which stored addresses each offers, in which order, what OK
// returns and how a failure leaves the list.
#include "clients/EmailSelect2Dlg.h"
#include "clients/EmailSelectDlg.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QListWidget>
#include <QTest>

namespace {

class EmailSelect : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Client 1 with contact 11 (own and work address); client 2 without own
        // addresses, its contact 12 at work with an address, a NULL and an
        // empty one. Case 7 names client 1 twice (client and opponent),
        // contact 11, and two rows without type or person.
        return QStringLiteral(
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (11, 1, 'Malý'), (12, 2, 'Veľký');"
            "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES "
            "(1, 1, 'alfa@a.sk'), (11, 2, 'peter@doma.sk'), (11, 3, 'peter@alfa.sk'),"
            "(12, 3, 'z@b.sk'), (12, 3, NULL), (12, 3, ''), (12, 3, 'Bohuš@b.sk');"
            "INSERT INTO Spisy (ID) VALUES (7), (8);"
            "INSERT INTO Spisy2Klient (ID_Klient, ID_Spis, ID_Vztah, Klient, Typ) VALUES "
            "(1, 7, NULL, -1, 1), (11, 7, 1, 0, 2), (1, 7, 2, 0, 1), (2, 7, NULL, 0, NULL),"
            "(NULL, 7, NULL, 0, 1), (12, 8, NULL, -1, 2);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    void SetContext(long spis, long partner, long kontakt)
    {
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = spis;
        m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = partner;
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = kontakt;
    }
    static QStringList Lines(const QListWidget* list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    // Toggles line `row` with a click, as the user does.
    static void Click(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
};

struct SingleCase
{
    const char* name;
    long owner;
    int subjekt;
    QStringList lines;
};

TEST_F(EmailSelect, OneOwnersAddressesAndTheFirstChosen)
{
    const std::vector<SingleCase> cases = {
        // The contact's own address (Subjekt 2) is not the client's.
        {"client: own, then its contacts' work", 1, 1, {"alfa@a.sk", "peter@alfa.sk"}},
        {"client without own addresses", 2, 1, {"z@b.sk", "", "Bohuš@b.sk"}},
        {"contact's own", 11, 2, {"peter@doma.sk"}},
        {"contact at work", 11, 3, {"peter@alfa.sk"}},
        {"another kind", 1, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        CModalScript script;
        script.Then<CEmailSelectDlg>([&](CEmailSelectDlg& d) {
            lines = Lines(d.List());
            d.accept();
        });
        CEmailSelectDlg dlg(*m_doc, c.owner, c.subjekt);
        EXPECT_EQ(dlg.DoModal(), mb::IDOK);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(dlg.m_strEmail, c.lines.value(0));
    }
}

struct CaseListCase
{
    const char* name;
    long spis, partner, kontakt;
    QStringList lines;
};

TEST_F(EmailSelect, PersonsOfTheCaseOrTheCurrentClientAndContact)
{
    const std::vector<CaseListCase> cases = {
        // Client 1 is client and opponent: listed twice. The current client and
        // contact are not persons of the case and stay out.
        {"case", 7, 2, 12, {"alfa@a.sk", "alfa@a.sk", "peter@alfa.sk", "peter@doma.sk"}},
        // Sorted as Slovak, case ignored; no NULL or empty line; a client's
        // contacts are not the client.
        {"client and contact", 0, 1, 12, {"alfa@a.sk", "Bohuš@b.sk", "z@b.sk"}},
        {"contact alone", 0, 0, 11, {"peter@alfa.sk", "peter@doma.sk"}},
        {"nothing current", 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetContext(c.spis, c.partner, c.kontakt);
        QStringList lines;
        CModalScript script;
        script.Then<CEmailSelect2Dlg>([&](CEmailSelect2Dlg& d) {
            lines = Lines(d.List());
            EXPECT_TRUE(d.List()->selectedItems().isEmpty());
            d.accept();
        });
        CEmailSelect2Dlg dlg(*m_doc);
        EXPECT_EQ(dlg.DoModal(), mb::IDOK);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(dlg.m_strEmails, QString());
    }
}

TEST_F(EmailSelect, ChosenLinesJoinInListOrder)
{
    SetContext(7, 0, 0);
    CModalScript script;
    script.Then<CEmailSelect2Dlg>([&](CEmailSelect2Dlg& d) {
        // Each click toggles its own line and leaves the others chosen.
        for (int row : {3, 0, 1, 1, 2})
            Click(d.List(), row);
        d.accept();
    });
    CEmailSelect2Dlg dlg(*m_doc);
    ASSERT_EQ(dlg.DoModal(), mb::IDOK);
    EXPECT_EQ(dlg.m_strEmails, QStringLiteral("alfa@a.sk;peter@alfa.sk;peter@doma.sk"));
}

TEST_F(EmailSelect, FailureKeepsTheLinesReadSoFar)
{
    // The contacts' work addresses and the case's persons can no longer be read.
    Exec("ALTER TABLE Kontakt RENAME COLUMN ID_Partner TO ID_Firma");
    Exec("ALTER TABLE Spisy2Klient RENAME COLUMN Typ TO Druh");
    CScriptedMessages messages;
    messages.Expect("Popis: Problém s tabuľkou \"Email\".").Expect("EmailSelect2Dlg");
    QStringList single, multi;
    CModalScript script;
    script
        .Then<CEmailSelectDlg>([&](CEmailSelectDlg& d) {
            single = Lines(d.List());
            d.accept();
        })
        .Then<CEmailSelect2Dlg>([&](CEmailSelect2Dlg& d) {
            multi = Lines(d.List());
            d.accept();
        });
    CEmailSelectDlg one(*m_doc, 1, 1);
    EXPECT_EQ(one.DoModal(), mb::IDOK);
    EXPECT_EQ(single, QStringList({"alfa@a.sk"}));
    SetContext(0, 1, 0);
    CEmailSelect2Dlg several(*m_doc);
    EXPECT_EQ(several.DoModal(), mb::IDOK);
    EXPECT_EQ(multi, QStringList({"alfa@a.sk"}));
    messages.VerifyAllUsed();
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_TRUE(messages.Shown()[0].text.contains(QStringLiteral("Riadok: (EmailSelectDlg / ")));
}

// The multi-select chooser as it shows: its buttons and lines are not cut.
// VESTORIA_SHOTS names a folder the picture goes to for a look.
LOOK_TEST_F(EmailSelect, ChooserLooksWhole)
{
    SetContext(7, 0, 0);
    CModalScript script;
    script.Then<CEmailSelect2Dlg>([&](CEmailSelect2Dlg& d) {
        Click(d.List(), 0);
        Click(d.List(), 2);
        QApplication::processEvents();
        for (auto* button : d.findChildren<QAbstractButton*>())
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
                << button->text().toStdString();
        QListWidget* list = d.List();
        for (int i = 0; i < list->count(); ++i)
            EXPECT_GE(list->viewport()->width(),
                      list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        const QString folder = ShotsFolder();
        if (!folder.isEmpty()) {
            EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/email-select2.png")));
        }
        d.reject();
    });
    CEmailSelect2Dlg dlg(*m_doc);
    EXPECT_EQ(dlg.DoModal(), mb::IDCANCEL);
}

} // namespace
