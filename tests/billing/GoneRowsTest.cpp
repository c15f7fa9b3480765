// Rows that another workstation (a second connection of the data file)
// deletes while an expense or payment dialog here names them: the document
// or case a new expense is filed under, the client "&Preradiť" moves it to,
// the kind chosen from the code list, the advance a payment deducts. The save
// is refused naming what is gone and writes nothing; a code-list entry is
// chosen again. An advance that an invoice deducts is never deleted.
#include "billing/FakturaDlg.h"
#include "codelists/FormaUhradyBox.h"
#include "billing/UhradaDlg.h"
#include "billing/VydavokDlg.h"
#include "billing/VydavokPage.h"
#include "billing/ZalFaktDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "tests/billing/PaymentTestFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class GoneExpenseRows : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Admin', 'Adam');"
                              "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
                              "INSERT INTO Spisy (ID, Cislo, Rok) VALUES (4, 1, 2026);"
                              "INSERT INTO Dokument (ID, Nazov, ID_Partner) VALUES (3, 'Žaloba', 1);"
                              "INSERT INTO Vydavky_druh (ID, Nazov) VALUES (1, 'Poštovné'), (2, 'Kolok');"
                              "INSERT INTO Vydavky (ID, Suma, Nazov) VALUES (5, 10, 'Súdny poplatok');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        m_other.Open(DataFile());
    }
    long Count(const QString& sql) { return Scalar(sql).toLongLong(); }

    CSession m_other;
};

TEST_F(GoneExpenseRows, AnExpenseNamingARowDeletedMeanwhileIsRefusedNamingItAndNothingIsWritten)
{
    struct Case
    {
        const char* name;
        int context; // the owner a tab gives a new expense (-1: an existing expense)
        long owner;
        std::function<void(CVydavokDlg&)> act; // what the user does before the other's delete
        const char* gone;                      // the other workstation's delete
        const char* refusal;
        const char* pickAfter; // the kind chosen after the refusal, then OK again; null: Cancel
        const char* stored;    // expense 5, or the new one, afterwards: kind and client; null: none
    };
    const Case cases[] = {
        {"a new expense on the tab of a document deleted meanwhile", OwnerLinkIds::CurrentDokumentId, 3,
         nullptr, "DELETE FROM Dokument WHERE ID = 3",
         "Dokument „Žaloba“ medzitým zmazal iný používateľ. Záznam sa neuložil.", nullptr, nullptr},
        {"a new expense on the tab of a case deleted meanwhile", OwnerLinkIds::CurrentSpisId, 4, nullptr,
         "DELETE FROM Spisy WHERE ID = 4", "medzitým zmazal iný používateľ. Záznam sa neuložil.", nullptr,
         nullptr},
        {"moved with Preradiť to a client deleted meanwhile", -1, 0, [](CVydavokDlg& d) { d.OnReassign(); },
         "DELETE FROM Partner WHERE ID = 2", "Klienta „Beta“ medzitým zmazal iný používateľ.", nullptr,
         "0|0"},
        {"a kind deleted from the code list meanwhile is chosen again", -1, 0,
         [](CVydavokDlg& d) { Pick(&d.m_pPage->m_cbDruh, QStringLiteral("Kolok")); },
         "DELETE FROM Vydavky_druh WHERE ID = 2",
         "Položku „Kolok“ číselníka „Druh výdavku“ medzitým zmazal iný používateľ. Vyberte prosím inú.",
         "Poštovné", "1|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(
            QStringLiteral("DELETE FROM Vydavky; DELETE FROM Vydavky_druh; DELETE FROM Partner;"
                           "DELETE FROM Spisy; DELETE FROM Dokument;") +
            DataScript().section(QLatin1Char(';'), 1));
        m_doc->m_Context = {};
        const bool existing = c.context < 0;
        if (!existing)
            m_doc->m_Context[c.context] = static_cast<int>(c.owner);
        const long before = Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky"));
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(c.refusal));
        bool open = false;
        CModalScript script;
        script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
            if (!existing)
                QTest::keyClicks(d.m_pPage->m_editSuma, QStringLiteral("30"));
            if (c.act)
                c.act(d);
            ExecuteSql(m_other, QString::fromUtf8(c.gone));
            d.accept();
            open = d.isVisible();
            messages.VerifyAllUsed();
            if (open && c.pickAfter) {
                Pick(&d.m_pPage->m_cbDruh, QString::fromUtf8(c.pickAfter));
                d.accept();
            }
            if (d.isVisible())
                d.reject();
        });
        if (existing && c.act && !c.pickAfter)
            script.Then<CSuvisSheet>([](CSuvisSheet& sheet) {
                ASSERT_TRUE(SelectListItem(*sheet.GetPage(0)->m_wndList, 1)); // Beta
                sheet.accept();
            });
        CVydavokDlg dlg(*m_doc);
        const bool saved = existing ? dlg.RunById(5) : dlg.RunNew();
        EXPECT_TRUE(open) << "the refusal keeps the dialog open";
        EXPECT_EQ(saved, c.pickAfter != nullptr);
        if (c.stored) {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT IFNULL(ID_Druh, 0) || '|' || IFNULL(ID_Partner, 0) FROM "
                                            "Vydavky WHERE ID = 5"))
                          .toString(),
                      QString::fromUtf8(c.stored));
        } else {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky")), before) << "nothing written";
        }
    }
}

class GoneAdvance : public CPaymentFixture
{
protected:
    long LastPayment() { return Scalar(QStringLiteral("SELECT MAX(ID) FROM Faktura_uhrada")).toLongLong(); }
};

// Advance Z5 of case 7 was paid, settled on invoice F3, and then its own
// payment was deleted: the advance stays while F3 deducts it, whether F3's
// row names it or (an older row) carries its number.
TEST_F(GoneAdvance, AnAdvanceThatAnInvoiceDeductsIsNotDeletedAndTheRefusalNamesTheInvoice)
{
    struct Case
    {
        const char* name;
        bool named; // the settlement row names the advance (else only its number)
        long spis;  // the case of the invoice that carries the number
        bool deleted;
        const char* refusal;
    };
    const Case cases[] = {
        {"a settlement naming it", true, kSpis, false,
         "Zálohovú faktúru Z52026 nie je možné vymazať, pretože ju odpočítava faktúra F32026."},
        {"an older settlement with its number", false, kSpis, false, "ju odpočítava faktúra F32026"},
        {"its number on an invoice of another case", false, kOtherSpis, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM Faktura_uhrada"));
        Exec(QStringLiteral("DELETE FROM Faktura"));
        const long invoice = Invoice(1, c.spis, "F", 3);
        const long advance = Invoice(2, kSpis, "Z", 5);
        Pay(advance, 1, 16246.20);
        Pay(invoice, 2, 16246.20, QStringLiteral("Z5/2026"), c.named ? advance : 0);
        Exec(QStringLiteral("DELETE FROM Faktura_uhrada WHERE ID_Faktura = ?"), {Id(advance)});
        CScriptedMessages messages;
        if (c.refusal)
            messages.Expect(QString::fromUtf8(c.refusal));
        EXPECT_EQ(CFakturaDlg(*m_doc).DeleteRecord(advance), c.deleted);
        messages.VerifyAllUsed();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID = ?"), {Id(advance)}).toInt(),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada")).toInt(), 1);
    }
}

TEST_F(GoneAdvance, AnAdvanceDeletedWhileThePaymentDialogDeductsItIsChosenAgain)
{
    const long invoice = Invoice(1, kSpis, "F", 3);
    const long advance = Invoice(2, kSpis, "Z", 5);
    Pay(advance, 1, 100);
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    CSession other;
    other.Open(DataFile());
    const long payments = Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada")).toLongLong();
    CScriptedMessages messages;
    bool open = false;
    CModalScript script;
    script
        .Then<CUhradaDlg>([&](CUhradaDlg& u) {
            u.m_btnDoklad->click();
            ASSERT_EQ(u.m_editDoklad->text(), QStringLiteral("Z5/2026"));
            ExecuteSql(other, QStringLiteral("DELETE FROM Faktura_uhrada WHERE ID_Faktura = ?"),
                       {Id(advance)});
            ExecuteSql(other, QStringLiteral("DELETE FROM Faktura WHERE ID = ?"), {Id(advance)});
            // Said by the data file, which knows no voucher number.
            messages.Expect(QStringLiteral("Zálohovú faktúru medzitým zmazal iný používateľ."));
            u.accept();
            open = u.isVisible();
            messages.VerifyAllUsed();
            u.reject();
        })
        .Then<CZalFaktDlg>([](CZalFaktDlg& z) { z.accept(); });
    CUhradaDlg dlg(*m_doc, invoice, 2);
    EXPECT_FALSE(dlg.Edit(0));
    EXPECT_TRUE(open);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada")).toLongLong(), payments - 1)
        << "only the other's delete";
}

// The payment form is a code list's entry: one deleted while the invoice
// dialog shows it chosen is named and chosen again, never a failed key.
TEST_F(GoneAdvance, APaymentFormDeletedWhileTheInvoiceShowsItIsChosenAgain)
{
    Exec(QStringLiteral("INSERT INTO Forma_uhrady (ID, Nazov) VALUES (1, 'Prevodom'), (3, 'Kartou')"));
    const long invoice = Invoice(1, kSpis, "F", 3);
    CSession other;
    other.Open(DataFile());
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Položku „Kartou“ číselníka „Úhrada“ medzitým zmazal iný používateľ. Vyberte "
                                   "prosím inú."));
    bool open = false;
    CModalScript script;
    script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
        Pick(d.m_cbFormaUhrady, QStringLiteral("Kartou"));
        ExecuteSql(other, QStringLiteral("DELETE FROM Forma_uhrady WHERE ID = 3"));
        d.OkButton()->click();
        open = d.isVisible();
        messages.VerifyAllUsed();
        Pick(d.m_cbFormaUhrady, QStringLiteral("Prevodom"));
        d.OkButton()->click();
        if (d.isVisible())
            d.reject();
    });
    CFakturaDlg dlg(*m_doc);
    EXPECT_TRUE(dlg.RunById(invoice));
    EXPECT_TRUE(open) << "the refusal keeps the dialog open";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_Forma_uhrady FROM Faktura WHERE ID = ?"), {Id(invoice)}).toInt(), 1);
}

} // namespace
