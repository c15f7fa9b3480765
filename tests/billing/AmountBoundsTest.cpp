// The amount bounds of every search dialog read a number as the amount
// fields of the records do: a decimal comma or point, blanks around it. A
// bound that is no number keeps the dialog open on its field.
#include "billing/FakturaListQuery.h"
#include "billing/FakturaRecord.h"
#include "billing/SeleFakturyDlg.h"
#include "billing/SeleVydavkyDlg.h"
#include "communication/SelePostaDlg.h"
#include "platform/db/Transaction.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <memory>

namespace {

// A dialog with amount bounds: its two edits with their captions, and the
// statement that lists the keys of the rows a condition finds.
struct BoundDialog
{
    // Shown in failure traces, and also compared by KeyOf: "invoices" stands for the key that
    // SetUp got back, any other name for key 4.
    const char* name;
    std::function<std::unique_ptr<CSearchDlg>(CTessaroDoc&)> make;
    // Control ids hold only within their own dialog: 1395 is the upper bound for invoices and for
    // expenses alike.
    const char* from;
    const char* to;
    // The captions go word for word into the expected message, so a caption renamed in a dialog
    // has to change here too.
    const char* fromCaption;
    const char* toCaption;
    QString rows; // %1: the condition
};

// Gives each dialog class the one signature that BoundDialog::make stores; the dialog comes back
// as its base class and belongs to the caller.
template <class Dlg> std::unique_ptr<CSearchDlg> Make(CTessaroDoc& doc)
{
    return std::make_unique<Dlg>(doc);
}

class AmountBounds : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // 965.30 in each searched column. The invoice asks it as billed: a
        // lump sum of 784.75 at 23 % (base 784.80, VAT 180.50).
        FakturaRow f;
        f.nDruh = 1;
        f.strOdberatel = QStringLiteral("Gama");
        f.vystavene = f.danPlnenie = QDate(2024, 3, 1);
        f.bDph = true;
        f.dSadzbaDph = 23;
        // Without the rounding the total would be 784.75 * 1.23 = 965.2425, and a search from
        // 965,30 to 965,30 would miss the invoice.
        f.dZmluvnaOdmena = 784.75;
        f.dKurz = 1;
        CTransaction transaction(Session());
        m_nInvoice = WriteFaktura(Session(), f);
        transaction.Commit();
        Exec(QStringLiteral(
            "INSERT INTO Posta (ID, Nazov, Datum, Postovne) VALUES (4, 'Balík', 38078, 965.3)"));
        Exec(
            QStringLiteral("INSERT INTO Vydavky (ID, Nazov, Zapisane, Suma, DPH) VALUES (4, 'Znalec', 38078, "
                           "965.3, 0)"));
    }

    std::vector<BoundDialog> Dialogs() const
    {
        // Takes the joins from the list's own command, so the condition is run on the tables it is
        // meant for. The cut keeps the blank before FROM, and the WHERE added below needs a
        // command that ends with its joins.
        const QString invoices = CFakturaListAccessor::GetDefaultCommand().mid(
            CFakturaListAccessor::GetDefaultCommand().indexOf(QStringLiteral(" FROM ")));
        return {
            {"invoices", Make<CSeleFakturyDlg>, "1604", "1395", "K úhrade od", "K úhrade do",
             QStringLiteral("SELECT Faktura.ID") + invoices +
                 QStringLiteral(" WHERE %1 ORDER BY Faktura.ID")},
            {"expenses", Make<CSeleVydavkyDlg>, "1389", "1395", "Výška bez DPH od", "Výška bez DPH do",
             QStringLiteral("SELECT Vydavky.ID FROM Vydavky WHERE %1 ORDER BY Vydavky.ID")},
            {"communication", Make<CSelePostaDlg>, "1376", "1378", "Poštovné od", "Poštovné do",
             QStringLiteral(
                 "SELECT Posta.ID FROM Posta LEFT JOIN Posta_druh ON Posta.ID_Druh = Posta_druh.ID "
                 "WHERE %1 ORDER BY Posta.ID")},
        };
    }

    // The one key a range around 965.30 has to find. Column gives all keys found as one text, so a
    // further row within the bounds fails the comparison as well.
    QString KeyOf(const BoundDialog& d) const
    {
        return QString::number(QLatin1String(d.name) == QLatin1String("invoices") ? m_nInvoice : 4);
    }

    long m_nInvoice = 0;
};

TEST_F(AmountBounds, ACommaOrAPointReadsTheAmountAsTheRecordsTakeIt)
{
    // The acceptance case first: the invoice of 965.30 is what "K úhrade"
    // of 965,30 to 965,30 finds.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM Faktura LEFT JOIN FakturaSuma ON Faktura.ID = "
                                    "FakturaSuma.ID_Faktura WHERE Faktura.ID = ?")
                         .arg(QLatin1String(kInvoiceDueSql)),
                     {QVariant::fromValue<qlonglong>(m_nInvoice)})
                  .toDouble(),
              965.3);
    // The first three rows set both bounds to the amount itself, so they pass only if both ends
    // are included. The last one, 965,29 to 965,31, lies a cent to each side.
    const struct
    {
        const char* from;
        const char* to;
        const char* stored; // the lower bound as the condition holds it
    } typed[] = {{"965,30", "965,30", "965.300000"},
                 {"965.30", "965.30", "965.300000"},
                 {" 965,3 ", " 965,3 ", "965.300000"},
                 {"965,29", "965,31", "965.290000"}};
    for (const BoundDialog& d : Dialogs()) {
        for (const auto& t : typed) {
            SCOPED_TRACE(std::string(d.name) + " from '" + t.from + "' to '" + t.to + "'");
            std::unique_ptr<CSearchDlg> dlg = d.make(*m_doc);
            QString condition;
            int notEmpty = 0;
            ASSERT_EQ(RunSearch(*dlg, condition, notEmpty,
                                [&](QWidget* w) {
                                    Type(w, d.from, QString::fromUtf8(t.from));
                                    Type(w, d.to, QString::fromUtf8(t.to));
                                }),
                      1);
            // The condition, kept with the list and stored with the user,
            // holds the number with a point, whatever the locale.
            EXPECT_TRUE(condition.contains(QStringLiteral(">= %1").arg(QLatin1String(t.stored))))
                << condition.toStdString();
            // Only the lower bound is compared as text above; running the condition puts the upper
            // one to use too.
            EXPECT_EQ(Column(d.rows.arg(condition)), KeyOf(d)) << condition.toStdString();
        }
        // Blanks alone are no bound.
        std::unique_ptr<CSearchDlg> dlg = d.make(*m_doc);
        // Starts from an old condition and a set flag, so the empty results below show that the
        // dialog cleared them and not that it left them alone.
        QString condition = QStringLiteral("(Stare = 1)");
        int notEmpty = 1;
        ASSERT_EQ(RunSearch(*dlg, condition, notEmpty,
                            [&](QWidget* w) {
                                Type(w, d.from, QStringLiteral("  "));
                                Type(w, d.to, QStringLiteral(" "));
                            }),
                  1)
            << d.name;
        EXPECT_EQ(condition, QString()) << d.name;
        EXPECT_EQ(notEmpty, 0) << d.name;
    }
}

TEST_F(AmountBounds, ABoundThatIsNoNumberKeepsTheDialogOpenOnItsField)
{
    // Each entry breaks the number in another way: a letter after it, a blank inside it, a second
    // comma, no digit at all, an exponent. Blanks are accepted around a number only, so 1 000 is
    // refused.
    const struct
    {
        bool upper;
        const char* typed;
    } wrong[] = {{false, "965,3x"}, {true, "1 000"}, {false, "9,65,3"}, {true, "abc"}, {false, "1e3"}};
    for (const BoundDialog& d : Dialogs()) {
        for (const auto& c : wrong) {
            const char* id = c.upper ? d.to : d.from;
            const QString caption = QString::fromUtf8(c.upper ? d.toCaption : d.fromCaption);
            SCOPED_TRACE(std::string(d.name) + " " + id + " '" + c.typed + "'");
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Hodnota poľa „%1“ nie je číslo.").arg(caption));
            std::unique_ptr<CSearchDlg> dlg = d.make(*m_doc);
            QString condition = QStringLiteral("(Stare = 1)");
            int notEmpty = 1;
            bool stayedOpen = false;
            QWidget* focused = nullptr;
            QWidget* field = nullptr;
            ASSERT_EQ(RunSearch(*dlg, condition, notEmpty,
                                [&](QWidget* w) {
                                    field = Ctl<QLineEdit>(w, id);
                                    // The other bound gets a good amount, so only the field under
                                    // test can bring up the message.
                                    Type(w, c.upper ? d.from : d.to, QStringLiteral("965,30"));
                                    Type(w, id, QString::fromUtf8(c.typed));
                                    PressOk(w);
                                    // Read before the correction, because the dialog closes once
                                    // both bounds are numbers.
                                    stayedOpen = w->isVisible();
                                    focused = w->focusWidget();
                                    // Corrected, the search runs.
                                    Type(w, id, QStringLiteral("965,30"));
                                }),
                      1);
            EXPECT_TRUE(stayedOpen);
            // dlg still owns the widgets here, so the pointers taken in the callback are good
            // after the dialog has closed.
            EXPECT_EQ(focused, field);
            // One message for the refused OK, none for the OK after the correction.
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_EQ(Column(d.rows.arg(condition)), KeyOf(d)) << condition.toStdString();
        }
    }
}

} // namespace
