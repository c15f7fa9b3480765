// The employer page of a contact person on a real data file: the person's
// work phones and e-mail addresses (Subjekt 3) through the address page's
// machinery, and the employer fields the owner sets and reads back.
#include "clients/PartnerTDlg.h"
#include "clients/TelefonEmailPanel.h"
#include "codelists/FaceComboBox.h"
#include "codelists/FunkciaBox.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Opens a data file whose phones and e-mails all carry the owner ID 5 and differ in Subjekt, so a
// query that matched the ID alone would show or delete rows of others. The tests load the page for
// kOwner, work it through its widgets and save it with OwnerSave, which stands in for the dialog
// that owns the page. The stored rows are then compared as one line of text.
class PartnerPage : public COfficeFixture
{
protected:
    // Contact 5 has no employer; its own phone and address (Subjekt 2) and a
    // client's with the same ID (Subjekt 1) are not its work rows.
    QString DataScript() const override
    {
        // The code lists are emptied first, so that the IDs used here are free and each list holds
        // just the entries the tests look up by text.
        return QStringLiteral(
            "INSERT INTO Kontakt (ID, Priezvisko) VALUES (5, 'Malý');"
            "DELETE FROM Telefon_typ; INSERT INTO Telefon_typ (ID, Nazov) VALUES (1, 'Mobil'), (2, 'Fax');"
            "DELETE FROM Funkcia; INSERT INTO Funkcia (ID, Nazov) VALUES (4, 'konateľ'), (6, 'ekonóm');"
            "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES "
            "(10, 1, 5, 3, '111', ''), (11, 1, 5, 2, '222', ''), (12, 1, 5, 1, '333', '');"
            "INSERT INTO Email (ID, ID_Subjekt, Subjekt, email) VALUES "
            "(20, 5, 3, 'w@x.sk'), (21, 5, 2, 'o@x.sk'), (22, 5, 1, 'c@x.sk');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }

    QString Stored(const char* sql) { return Scalar(QString::fromUtf8(sql)).toString(); }
    // Gives the phones in ID order as Subjekt/ID_Typ:Cislo. The rows above read
    // "3/1:111,2/1:222,1/1:333".
    QString StoredPhones()
    {
        return Stored(
            "SELECT group_concat(r, ',') FROM (SELECT Subjekt || '/' || ID_Typ || ':' || Cislo AS r "
            "FROM Telefon WHERE ID_Subjekt = 5 ORDER BY ID)");
    }
    QString StoredEmails()
    {
        return Stored("SELECT group_concat(r, ',') FROM (SELECT Subjekt || '/' || email AS r FROM Email "
                      "WHERE ID_Subjekt = 5 ORDER BY ID)");
    }

    // Saves the page inside a transaction, as its owner would. A failed save or commit = false
    // returns without Commit, and the tables stay as they were. OnSaveCommitted comes only after
    // Commit: told earlier, the page could take rows for stored that were rolled back.
    long OwnerSave(CPartnerTDlg& page, bool commit)
    {
        CTransaction transaction(m_doc->m_session);
        const long hr = page.Save(kOwner);
        if (hr != 0 || !commit)
            return hr;
        transaction.Commit();
        page.OnSaveCommitted();
        return hr;
    }

    static constexpr PageOwner kOwner{PageOwnerKind::KontaktPartner, 5};
};

TEST_F(PartnerPage, WorkRowsAreTheContactsSubjekt3RowsWrittenOnce)
{
    QDialog host;
    CPartnerTDlg page(*m_doc);
    ASSERT_EQ(page.Load(kOwner), 0);
    page.Create(&host);
    CTelefonEmailPanel& panel = *page.Panel();
    // Of the three phones with owner ID 5 only number 10 has Subjekt 3.
    ASSERT_EQ(panel.PhoneList()->GetItemCount(), 1);
    EXPECT_EQ(panel.PhoneList()->GetItemText(0, 1), QStringLiteral("111"));
    ASSERT_EQ(panel.EmailList()->count(), 1);
    EXPECT_EQ(panel.EmailList()->item(0)->text(), QStringLiteral("w@x.sk"));

    // Delete the stored phone, then add one: the list maps its rows past the deleted item.
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
        panel.PhoneList()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        // Deletes the selected phone, after the question that the script answers with yes.
        panel.Button(1129)->click();
        messages.VerifyAllUsed();
    }
    page.OddelenieEdit()->setText(QStringLiteral("právne"));
    panel.TypBox()->setCurrentIndex(panel.TypBox()->findText(QStringLiteral("Fax")));
    TypeInto(panel.CisloEdit(), QStringLiteral("444"));
    // Adds the typed phone to the list. It empties the number field but must leave the page's
    // other fields alone, hence the check of the department.
    panel.Button(1127)->click();
    EXPECT_TRUE(panel.CisloEdit()->text().isEmpty());
    EXPECT_EQ(page.OddelenieEdit()->text(), QStringLiteral("právne"));
    TypeInto(panel.EmailEdit(), QStringLiteral("n@x.sk"));
    panel.Button(1130)->click();

    EXPECT_EQ(OwnerSave(page, false), 0);
    // Not committed, so the tables still show the seeded rows. The page must keep its changes
    // pending for the next save.
    EXPECT_EQ(StoredPhones(), QStringLiteral("3/1:111,2/1:222,1/1:333"));
    // Round 0 deletes 111 and adds 444 and the new address. Round 1 saves the same page again and
    // must change nothing; rows still marked as new would be stored twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(OwnerSave(page, true), 0);
        EXPECT_EQ(StoredPhones(), QStringLiteral("2/1:222,1/1:333,3/2:444"));
        EXPECT_EQ(StoredEmails(), QStringLiteral("3/w@x.sk,2/o@x.sk,1/c@x.sk,3/n@x.sk"));
    }
}

TEST_F(PartnerPage, EmployerFieldsGoBackToTheOwner)
{
    QDialog host;
    CPartnerTDlg page(*m_doc);
    // The owner sets the fields before Create, which then shows them in the controls.
    page.FunkciaBox()->m_nID = 6;
    page.m_strOddelenie = QStringLiteral("účtovné");
    page.m_strPopis = QStringLiteral("a\nb");
    page.Create(&host);
    EXPECT_EQ(page.FunkciaBox()->currentText(), QStringLiteral("ekonóm"));
    EXPECT_EQ(page.OddelenieEdit()->text(), QStringLiteral("účtovné"));

    page.FunkciaBox()->setCurrentIndex(page.FunkciaBox()->findText(QStringLiteral("konateľ")));
    // Seven characters with the line break plus 1100 make 1107, more than the 1023 that
    // ReadControls keeps.
    page.PopisBox()->setPlainText(QStringLiteral("riadok\n") + QString(1100, u'x'));
    page.ReadControls();
    EXPECT_EQ(page.FunkciaBox()->m_nID, 4);
    EXPECT_EQ(page.m_strPopis.size(), 1023);
    EXPECT_TRUE(page.m_strPopis.startsWith(QStringLiteral("riadok\nx")));
}

TEST_F(PartnerPage, FailuresNameThePage)
{
    QDialog host;
    CPartnerTDlg page(*m_doc);
    ASSERT_EQ(page.Load(kOwner), 0);
    page.Create(&host);
    // A pending new address gives the save something to write to Email.
    TypeInto(page.Panel()->EmailEdit(), QStringLiteral("n@x.sk"));
    page.Panel()->Button(1130)->click();
    // Dropped only after Load, so the failure comes from the save alone.
    Exec(QStringLiteral("DROP TABLE Email"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém s tabuľkou \"Email\"."));
    EXPECT_NE(OwnerSave(page, true), 0);
    messages.VerifyAllUsed();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.contains(QStringLiteral("(PartnerTDlg /")))
        << messages.Shown()[0].text.toStdString();
}

} // namespace
