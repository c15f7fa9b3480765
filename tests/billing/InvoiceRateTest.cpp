// An invoice and the rate between its currencies: a known rate stays when a
// new day's sheet has none, and the warning names the day and the currency;
// an invoice in another currency than its case's is not saved without a rate
// between them; one stored without its rate is named so wherever its amount
// shows (never 0.00, never paid in full by less) and takes the rate once its
// tax-point day's sheet has one; "K úhrade" bills what the lines bill, and no
// amount of one currency is shown as another's.
#include "billing/FaktVypocetDlg.h"
#include "billing/FakturaDlg.h"
#include "billing/FakturaLines.h"
#include "billing/FakturaRecord.h"
#include "billing/FakturyPage.h"
#include "billing/FakturyView.h"
#include "billing/KurzMenaDlg.h"
#include "billing/SeleFakturyDlg.h"
#include "controls/DateCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "core/ViewKind.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/OleDate.h"
#include "tests/billing/PickCurrency.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr long kSpis = 7;
constexpr long kEUR = 4;
constexpr long kUSD = 13;
const QDate kDay(2024, 3, 1);      // the day of the exchange-rate sheet
const QDate kNoSheet(2024, 2, 28); // a day without one
const QString kMissing = QStringLiteral("chýba kurz");

// An invoice as stored: its terms and its act lines (fee in the case
// currency, overhead in Sk).
struct Stored
{
    long mena = 0, faktMena = 0;
    double kurz = 1, kurz2 = 0;
    int mnozstvo2 = 0;
    QDate day = kDay;  // issued and taxed
    double fee = 0;    // the contract fee, in the case currency
    double sadzba = 0; // its VAT rate; VAT billed when not 0
    double act = 0, overhead = 0;
};

class InvoiceRate : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 1, 2024, 2);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
        Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, 30, 1)"),
             {OleFromDate(kDay)});
    }
    void TearDown() override
    {
        CFakturaDlg::SetPrintTask(nullptr);
        COfficeFixture::TearDown();
    }

    long Store(const Stored& s)
    {
        FakturaRow f;
        f.strPrefix = QStringLiteral("F");
        f.strCislo2 = QString::number(++m_nNumber);
        f.nRok = 2024;
        f.nDruh = 1;
        f.nSpis = kSpis;
        f.vystavene = f.danPlnenie = s.day;
        f.bDph = s.sadzba != 0;
        f.dSadzbaDph = s.sadzba;
        f.dZmluvnaOdmena = s.fee;
        f.bUkony = f.bRezia = f.bVydavky = true;
        f.nMena = s.mena;
        f.nFaktMena = s.faktMena;
        f.dKurz = s.kurz;
        f.dKurz2 = s.kurz2;
        f.nMnozstvo2 = s.mnozstvo2;
        CTransaction transaction(Session());
        const long id = WriteFaktura(Session(), f);
        if (s.act != 0 || s.overhead != 0)
            Exec(QStringLiteral("INSERT INTO Faktura_body (ID_Faktura, Druh, DPH, Suma, Rezia) "
                                "VALUES (?, 1, ?, ?, ?)"),
                 {IdParam(id), s.sadzba, s.act, s.overhead});
        transaction.Commit();
        return id;
    }

    // Opens the invoice's dialog and runs `act` on it (the script closes it).
    void Open(long id, const std::function<void(CFakturaDlg&)>& act)
    {
        CModalScript script;
        script.Then<CFakturaDlg>(act);
        CFakturaDlg dlg(*m_doc);
        dlg.RunById(id);
    }

    // The invoice list's amount cells, in ID order, and its band.
    QStringList ListAmounts(std::array<QString, 3>* band = nullptr)
    {
        m_doc->m_nViewKind = ViewKind::Fakturacia;
        auto list = ShownList<CFakturyView>(*m_doc, ViewKind::Fakturacia);
        QStringList cells;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            list->MoveToItem(i);
            cells << CFakturyView::FieldTextOf(list->m_query, 2);
        }
        if (band)
            *band = list->StatusTexts();
        return cells;
    }

    // The invoices the search finds paid in full (1) or not (0), by ID.
    QStringList Found(int uhradene)
    {
        CSeleFakturyDlg search(*m_doc);
        search.m_bUhradene = uhradene;
        const QString command = CFakturaListAccessor::GetDefaultCommand();
        const QString sql = QStringLiteral("SELECT Faktura.ID") + command.mid(command.indexOf(" FROM ")) +
                            QStringLiteral(" WHERE ") + search.BuildConditions().join(" AND ") +
                            QStringLiteral(" ORDER BY Faktura.ID");
        CCommand cmd(Session());
        cmd.Prepare(sql, CCommand::kReadOnly);
        QStringList ids;
        while (cmd.Step())
            ids << cmd.Value(0).toString();
        return ids;
    }

    static void Redate(CFakturaDlg& d, const QDate& day)
    {
        d.m_dtDanPlnenie->SetYMD(day.year(), day.month(), day.day());
        d.m_dtVystavene->SetYMD(day.year(), day.month(), day.day());
        emit d.m_dtVystavene->dateTimeChange();
    }

    static QString Text(QWidget& w, int id) { return w.findChild<QLabel*>(QString::number(id))->text(); }

    int m_nNumber = 0;
};

// A 10,000 Sk fee at 19 % invoiced in EUR at 33.6, and a case kept in EUR at
// 33.6: a new issue date whose tax-point day has no sheet keeps both rates
// and says which sheet lacks which currency; "K úhrade" keeps the rate too.
TEST_F(InvoiceRate, ANewDayWithoutASheetKeepsTheKnownRateAndSaysWhatIsMissing)
{
    struct Case
    {
        const char* what;
        Stored stored;
        const char *kurz, *total, *converted, *list;
    };
    const Case cases[] = {
        {"a fee in Sk invoiced in EUR",
         {.faktMena = kEUR, .kurz2 = 33.6, .mnozstvo2 = 1, .fee = 10000, .sadzba = 19},
         "33.600",
         "11897.80 Sk",
         "354.10 EUR",
         "11897.80"},
        {"a case kept in EUR",
         {.mena = kEUR, .faktMena = kEUR, .kurz = 33.6, .kurz2 = 33.6, .mnozstvo2 = 1, .fee = 100},
         "1",
         "100.00 EUR",
         "100.00 EUR",
         "3360.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session().ExecuteScript(QStringLiteral("DELETE FROM Faktura_body; DELETE FROM Faktura;"));
        const long id = Store(c.stored);
        Open(id, [&](CFakturaDlg& d) {
            {
                CScriptedMessages messages;
                messages.Expect(
                    QStringLiteral("UPOZORNENIE  \r\n\r\nDátum: 28.02.2024  \r\nMena: EUR  \r\n\r\n"
                                   "Nenašiel sa záznam v kurzovom lístku."));
                Redate(d, kNoSheet);
                messages.VerifyAllUsed();
            }
            EXPECT_EQ(d.Static(1555)->text(), QString::fromUtf8(c.kurz));
            EXPECT_EQ(d.Static(1551)->text(), QString::fromUtf8(c.total));
            EXPECT_EQ(d.Static(1560)->text(), QString::fromUtf8(c.converted));
            // "K úhrade" on that day keeps the rate it was given.
            CModalScript inner;
            inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
                v.OnCompute();
                EXPECT_EQ(Text(v, 1552), QString::fromUtf8(c.kurz));
                EXPECT_EQ(Text(v, 1551), QString::fromUtf8(c.total));
                v.accept();
            });
            d.m_btnKUhrade->click();
            EXPECT_EQ(d.m_row.dKurz2, 33.6);
            EXPECT_EQ(d.Static(1551)->text(), QString::fromUtf8(c.total));
            d.OkButton()->click();
        });
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Kurz2 || '/' || Mnozstvo2 FROM Faktura")).toString(),
                  QStringLiteral("33.6/1"));
        EXPECT_EQ(ListAmounts(), QStringList{QString::fromUtf8(c.list)});
    }
}

// "K úhrade" of a home case with EUR chosen on a tax-point day without a
// sheet: OK names the day and the currency and the dialog stays as typed;
// nothing is written. A case kept in EUR invoiced in USD has no rate between
// them at all: nothing is converted under the other's name, nor saved.
TEST_F(InvoiceRate, AnInvoiceInAnotherCurrencyThanItsCaseIsNotSavedWithoutARate)
{
    const long home = Store({.day = kNoSheet, .fee = 10000, .sadzba = 19});
    Open(home, [&](CFakturaDlg& d) {
        CModalScript inner;
        inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
            PickCurrency(*static_cast<CDbComboBox*>(v.findChild<QComboBox*>(QStringLiteral("1392"))), kEUR);
            v.OnCompute();
            EXPECT_EQ(Text(v, 1552), QStringLiteral("nezadané"));
            v.accept();
        });
        d.m_btnKUhrade->click();
        EXPECT_EQ(d.Static(1555)->text(), QStringLiteral("nezadané"));
        EXPECT_EQ(d.Static(1551)->text(), kMissing);
        CScriptedMessages messages;
        messages.Expect(
            QStringLiteral("Faktúre chýba kurz.  \r\n\r\nDátum: 28.02.2024  \r\nMena: EUR  \r\n\r\n"
                           "Nenašiel sa záznam v kurzovom lístku."));
        d.OkButton()->click();
        messages.VerifyAllUsed();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.m_row.nFaktMena, kEUR);
        d.reject();
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ifnull(ID_FaktMena, 0) FROM Faktura")).toInt(), 0);

    const long usd =
        Store({.mena = kEUR, .faktMena = kUSD, .kurz = 30, .kurz2 = 30, .mnozstvo2 = 1, .act = 100});
    Open(usd, [&](CFakturaDlg& d) {
        EXPECT_EQ(d.Static(1551)->text(), kMissing);
        EXPECT_FALSE(d.Static(1560)->text().contains(QStringLiteral("USD")))
            << d.Static(1560)->text().toStdString();
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Faktúre chýba kurz.  \r\n\r\nMena spisu: EUR  \r\nMena faktúry: USD  "
                                       "\r\n\r\nNepodporovaná mena."));
        d.OkButton()->click();
        messages.VerifyAllUsed();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_EQ(ListAmounts(), (QStringList{QStringLiteral("11900.00"), kMissing}));

    // A case kept in EUR invoiced in EUR on a day without a sheet is saved,
    // as lacking its rate, but not printed.
    int printed = 0;
    CFakturaDlg::SetPrintTask([&](CTessaroDoc&, long, int, std::function<bool()>, QWidget*) { ++printed; });
    const long eur = Store({.mena = kEUR, .faktMena = kEUR, .kurz = 0, .day = kNoSheet, .fee = 100});
    Open(eur, [&](CFakturaDlg& d) {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Faktúre chýba kurz.  \r\n\r\nDátum: 28.02.2024  \r\nMena: EUR"));
        d.m_btnTlacit->click();
        messages.VerifyAllUsed();
        d.OkButton()->click();
    });
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(ListAmounts().value(2), kMissing);
}

// An invoice an earlier version stored without its rate (a fee in Sk
// invoiced in EUR on a day without a sheet) beside one in Sk: the list, the
// band, the case's page and the report name it as lacking its rate; a
// payment of 1.00 leaves it unpaid. Typing its day's sheet gives it the rate;
// an invoice whose day's sheet came some other way takes it when opened.
TEST_F(InvoiceRate, AnInvoiceStoredWithoutItsRateIsNamedSoUntilItsDaysSheetHasOne)
{
    const long plain = Store({.fee = 100});
    const long lacking = Store({.faktMena = kEUR, .day = kNoSheet, .fee = 10000, .sadzba = 19});
    for (const long id : {plain, lacking})
        Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (?, 1, ?)"),
             {IdParam(id), id == plain ? 100.0 : 1.0});

    std::array<QString, 3> band;
    EXPECT_EQ(ListAmounts(&band), (QStringList{QStringLiteral("100.00"), kMissing}));
    EXPECT_EQ(band, (std::array<QString, 3>{kMissing, QStringLiteral("101.00"), kMissing}));
    EXPECT_EQ(Found(1), QStringList{QString::number(plain)});
    EXPECT_EQ(Found(0), QStringList{QString::number(lacking)});
    {
        QWidget host;
        CFakturyPage page(*m_doc, false);
        page.Create(&host);
        page.Reload();
        ASSERT_EQ(page.List()->GetItemCount(), 2);
        const QStringList cells{page.List()->GetItemText(0, 2), page.List()->GetItemText(1, 2)};
        EXPECT_TRUE(cells.contains(kMissing)) << cells.join('|').toStdString();
    }
    {
        m_office.WriteFile(QStringLiteral("Sablony/r.htm"),
                           "<!--[B1]-->[#K_UHRADE#]<!--[B1]-->{#K_UHRADE_S#|#SALDO#}\r\n");
        CFakeShell shell;
        m_doc->m_nViewKind = ViewKind::Fakturacia;
        auto list = ShownList<CFakturyView>(*m_doc, ViewKind::Fakturacia);
        list->PrintReport(QStringLiteral("r.htm"), COleDate(), COleDate());
        QFile file(shell.files.value(shell.files.size() - 1));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(report.contains(QStringLiteral("[100.00]"))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("[") + kMissing + QStringLiteral("]")))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("{") + kMissing + QStringLiteral("|") + kMissing +
                                    QStringLiteral("}")))
            << report.toStdString();
    }

    // The sheet of its day, typed.
    CModalScript script;
    script.Then<CKurzMenaDlg>([](CKurzMenaDlg& d) {
        d.m_dtDatum->setDate(kNoSheet);
        d.m_editKurz[kEUR - 1]->setText(QStringLiteral("33.6"));
        d.accept();
    });
    CKurzMenaDlg sheet(*m_doc);
    ASSERT_TRUE(sheet.NewSheet());
    EXPECT_EQ(ListAmounts(&band), (QStringList{QStringLiteral("100.00"), QStringLiteral("11897.80")}));
    EXPECT_EQ(band, (std::array<QString, 3>{QStringLiteral("11997.80"), QStringLiteral("101.00"),
                                            QStringLiteral("11896.80")}));

    // A sheet that came without the sheet dialog: the invoice takes it when opened.
    const long later = Store({.faktMena = kEUR, .day = kDay, .fee = 300});
    Open(later, [&](CFakturaDlg& d) {
        EXPECT_EQ(d.Static(1555)->text(), QStringLiteral("30.000"));
        EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("300.00 Sk"));
        EXPECT_EQ(d.Static(1560)->text(), QStringLiteral("10.00 EUR"));
        d.OkButton()->click();
    });
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Kurz2 || '/' || Mnozstvo2 FROM Faktura WHERE ID = ?"), {IdParam(later)})
            .toString(),
        QStringLiteral("30.0/1"));
}

// A case kept in EUR invoiced in Sk whose own rate Kurz is missing while the
// rate between the currencies is there: the list and the print bill the Sk
// overhead, and so does "K úhrade", whose total is the invoice's.
TEST_F(InvoiceRate, KUhradeBillsTheOverheadsAndExpensesTheListBills)
{
    Exec(QStringLiteral("INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, DPH, Koniec) "
                        "VALUES (7, -1, 100, 60, 0, ?)"),
         {OleFromDate(kDay)});
    const long id = Store({.mena = kEUR, .kurz = 0, .kurz2 = 30, .mnozstvo2 = 1, .act = 100, .overhead = 60});
    EXPECT_EQ(ListAmounts(), QStringList{QStringLiteral("3060.00")});
    Open(id, [&](CFakturaDlg& d) {
        EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("102.00 EUR"));
        EXPECT_EQ(d.Static(1560)->text(), QStringLiteral("3060.00 Sk"));
        CModalScript inner;
        inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
            v.OnCompute();
            EXPECT_EQ(Text(v, 1551), QStringLiteral("102.00 EUR"));
            EXPECT_EQ(Text(v, 1553), QStringLiteral("3060.00 Sk"));
            v.accept();
        });
        d.m_btnKUhrade->click();
        EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("102.00 EUR"));
        EXPECT_EQ(d.Static(1560)->text(), QStringLiteral("3060.00 Sk"));
        d.OkButton()->click();
    });
    EXPECT_EQ(ListAmounts(), QStringList{QStringLiteral("3060.00")});
}

} // namespace
