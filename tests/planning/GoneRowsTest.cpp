// A planning item whose client or case another workstation (a second
// connection of the data file) deletes while a tab of that record files a
// new item under it, or whose event type or category the code list loses
// meanwhile: OK is refused naming what is gone and nothing is stored; a
// code-list entry is chosen again.
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiaryDlg.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>

namespace {

class GonePlanningRows : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Ján');"
                              "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa');"
                              "INSERT INTO Spisy (ID, Cislo, Rok) VALUES (1, 1, 2024);"
                              "INSERT INTO Udalost_Typ (ID, Nazov) VALUES (5, 'Pojednávanie');"
                              "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd'), (2, 'Klient');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
        m_other.Open(DataFile());
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    CSession m_other;
};

TEST_F(GonePlanningRows, ANewItemNamingARowDeletedMeanwhileIsRefusedNamingIt)
{
    struct Case
    {
        const char* name;
        int context;      // the owner the record's tab gives the item; -1 none
        const char* pick; // a type or category chosen before the other's delete
        bool category;
        const char* gone;
        const char* refusal;
        const char* pickAfter; // chosen after the refusal, then OK again; null: Cancel
    };
    const Case cases[] = {
        {"under a client deleted meanwhile", OwnerLinkIds::CurrentPartnerId, nullptr, false,
         "DELETE FROM Partner WHERE ID = 1",
         "Klienta „Alfa“ medzitým zmazal iný používateľ. Záznam sa neuložil.", nullptr},
        {"under a case deleted meanwhile", OwnerLinkIds::CurrentSpisId, nullptr, false,
         "DELETE FROM Spisy WHERE ID = 1", "medzitým zmazal iný používateľ. Záznam sa neuložil.", nullptr},
        {"an event type deleted meanwhile", -1, "Pojednávanie", false, "DELETE FROM Udalost_Typ WHERE ID = 5",
         "Položku „Pojednávanie“ číselníka „Typ“ medzitým zmazal iný používateľ. Vyberte prosím inú.",
         "Úkon"},
        {"a category deleted meanwhile", -1, "Klient", true, "DELETE FROM Kategoria WHERE ID = 2",
         "Položku „Klient“ číselníka „Kategória“ medzitým zmazal iný používateľ. Vyberte prosím inú.", "Súd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(
            QStringLiteral("DELETE FROM Diar; DELETE FROM Partner; DELETE FROM Spisy;"
                           "DELETE FROM Udalost_Typ WHERE ID = 5; DELETE FROM Kategoria;") +
            DataScript().section(QLatin1Char(';'), 1));
        m_doc->m_Context = {};
        if (c.context >= 0)
            m_doc->m_Context[c.context] = 1;
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(c.refusal));
        bool open = false;
        CModalScript script;
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            d.UkonPage()->NameBox()->setEditText(QStringLiteral("Porada"));
            QComboBox* box = c.category ? d.CategoryBox() : d.TypeBox();
            if (c.pick)
                Pick(box, QString::fromUtf8(c.pick));
            ExecuteSql(m_other, QString::fromUtf8(c.gone));
            d.OkButton()->click();
            open = d.isVisible();
            messages.VerifyAllUsed();
            if (open && c.pickAfter) {
                Pick(box, QString::fromUtf8(c.pickAfter));
                d.OkButton()->click();
            }
            if (d.isVisible())
                d.reject();
        });
        // The owner as the record's planning tab gives it to a new item.
        CDiaryDlg dlg(*m_doc);
        dlg.m_nIdPartner = m_doc->m_Context[OwnerLinkIds::CurrentPartnerId];
        dlg.m_nIdProjekt = m_doc->m_Context[OwnerLinkIds::CurrentSpisId];
        EXPECT_EQ(dlg.RunNew(), c.pickAfter != nullptr);
        EXPECT_TRUE(open) << "the refusal keeps the dialog open";
        if (c.pickAfter) {
            // The entry chosen again: Úkon (1), Súd (1).
            EXPECT_EQ(Scalar(c.category ? QStringLiteral("SELECT ID_Kategoria FROM Diar")
                                        : QStringLiteral("SELECT ID_UdalostTyp FROM Diar"))
                          .toLongLong(),
                      1);
        } else {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar")).toInt(), 0) << "nothing stored";
        }
    }
}

} // namespace
