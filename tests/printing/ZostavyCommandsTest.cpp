// The four billing and report settings commands: registered by their folders,
// reached by a user with the code-list right and by no one else.
#include "billing/BillingRegistration.h"
#include "billing/FaktUdajeDlg.h"
#include "billing/FaktVzorDlg.h"
#include "billing/KurzListDlg.h"
#include "core/Rights.h"
#include "core/SubsystemRegistry.h"
#include "platform/ui/CommandRouter.h"
#include "printing/PrintingRegistration.h"
#include "printing/ZostavyDlg.h"
#include "resources/CommandIds.h"
#include "tests/support/ModalScript.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// The tests send four command ids to the document and watch which dialogs open. SetUp registers
// billing and printing in the shared registry, and TearDown clears it so that nothing stays
// registered for the next test. Each test opens its own document, because the rights are given
// when it is opened.
class ZostavyCommands : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        RegisterBilling(CSubsystemRegistry::Instance());
        RegisterPrinting(CSubsystemRegistry::Instance());
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }
    // The document must also report the update as handled; otherwise the flag would only show its
    // starting value.
    bool Enabled(unsigned id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(m_doc->OnUpdateCmdUI(ui));
        return ui.m_bEnabled;
    }
};

const unsigned kCommands[] = {cmd::KurzovyListok, cmd::FakturacneUdaje, cmd::FakturaVzory, cmd::Zostavy};

TEST_F(ZostavyCommands, WithoutTheCodeListRightTheFourDoNothing)
{
    RightsWords rights = AdministratorRights();
    // Only this area of the administrator's rights is replaced, so it alone can block the
    // commands: Edit, Add and Delete together are not enough.
    rights[RightsArea::Ciselnik] = AccessRight::Edit | AccessRight::Add | AccessRight::Delete;
    OpenDocument(2, rights);
    CModalScript script;
    script.Never<CKurzListDlg>().Never<CFaktUdajeDlg>().Never<CFaktVzorDlg>().Never<CZostavyDlg>();
    for (unsigned id : kCommands) {
        EXPECT_FALSE(Enabled(id)) << id;
        // The command is sent although it is disabled, so the handler itself must refuse to open
        // the dialog.
        m_doc->OnCmdMsg(id);
    }
}

TEST_F(ZostavyCommands, TheAdministratorReachesAllFour)
{
    OpenDocument();
    int opened = 0;
    auto close = [&opened](QDialog& d) {
        ++opened;
        d.reject();
    };
    CModalScript script;
    // The steps follow the order of kCommands, and each one closes its dialog so that OnCmdMsg can
    // return.
    script.Then<CKurzListDlg>(close).Then<CFaktUdajeDlg>(close).Then<CFaktVzorDlg>(close).Then<CZostavyDlg>(
        close);
    for (unsigned id : kCommands) {
        EXPECT_TRUE(Enabled(id)) << id;
        m_doc->OnCmdMsg(id);
    }
    EXPECT_EQ(opened, 4);
}

} // namespace
