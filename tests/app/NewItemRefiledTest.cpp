// A new planning item made on a communication item's "Úkon/Plánovanie" tab
// while another workstation (a second connection of the data file) deletes
// that communication item through its list's delete, which keeps the
// planning items naming it without the link: OK is refused naming it and
// stores nothing, and "&Preradiť" files the item with everything typed under
// a client, without the link to the item that went.
#include "communication/PostaRecord.h"
#include "controls/OwnerDrawListCtrl.h"
#include "frame/DeleteCascade.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiaryDlg.h"
#include "platform/db/Session.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class NewItemRefiled : public CTwoWorkstationsFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa');"
                              "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd');"
                              "INSERT INTO Posta (ID, Nazov, ID_Partner) VALUES (5, 'Výzva', 1);");
    }
};

TEST_F(NewItemRefiled, APlanningItemWhoseCommunicationItemWentMeanwhileIsFiledUnderAClient)
{
    bool open = false;
    bool after = false;
    long stored = -1;
    CModalScript script;
    script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
        QPushButton* reassign = d.findChild<QPushButton*>(QStringLiteral("1169"));
        d.UkonPage()->NameBox()->setEditText(QStringLiteral("Odpovedať"));
        ASSERT_TRUE(RunDeleteCascade(m_other, &m_doc->m_propsRowset, PostaCascade(), 5));
        {
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Komunikáciu"));
            d.OkButton()->click();
            messages.VerifyAllUsed();
        }
        open = d.isVisible();
        stored = Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE Nazov = 'Odpovedať'")).toLongLong();
        after = reassign->isEnabled();
        reassign->click();
        {
            CScriptedMessages none; // saved without a word
            d.OkButton()->click();
        }
        if (d.isVisible())
            d.reject();
    });
    script.Then<CSuvisSheet>([](CSuvisSheet& sheet) {
        ASSERT_TRUE(SelectListItem(*sheet.GetPage(0)->m_wndList, 0)); // Alfa
        sheet.accept();
    });
    // As the communication item's planning tab opens a new item.
    m_doc->m_Context = {};
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 1;
    m_doc->m_Context[OwnerLinkIds::CurrentPostaId] = 5;
    CDiaryDlg dlg(*m_doc);
    dlg.m_nIdPartner = 1;
    EXPECT_TRUE(dlg.RunNew());
    EXPECT_TRUE(open) << "the refusal keeps the dialog open";
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(after);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ID_Partner || ',' || ID_Posta) FROM Diar WHERE "
                                    "Nazov = 'Odpovedať'"))
                  .toString(),
              QStringLiteral("1,0"));
}

} // namespace
