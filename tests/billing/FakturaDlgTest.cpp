// The invoice dialog: what an open and OK keep, the number check of OK and
// "&Tlačiť" in one transaction with the row and its lines, a failing save,
// the amounts shown, the delete, the tabs and their buttons, the supplier
// block, the new issue date and the context.
#include "billing/FakturaDlg.h"
#include "billing/FaktDruhDlg.h"
#include "billing/FaktVecPage.h"
#include "billing/FaktVypocetDlg.h"
#include "billing/FakturaLines.h"
#include "billing/FakturaListQuery.h"
#include "billing/FakturaRecord.h"
#include "billing/FakturyView.h"
#include "billing/InvoiceMerge.h"
#include "cases/CaseFeeTerms.h"
#include "codelists/AutorBox.h"
#include "codelists/FaktUdajBox.h"
#include "codelists/FormaUhradyBox.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "frame/PageDlg.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "tests/support/FieldQuestion.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The case that DataScript inserts and that Row gives to its invoices. Acts and expenses must be
// stored under this ID to be billed.
constexpr long kSpis = 7;
// The ID of the foreign currency, shown as "EUR". ID 0 stands for the home currency, shown as
// "Sk".
constexpr long kEUR = 4;

// Every member of the row, named, for a readable comparison.
QStringList Fields(const FakturaRow& r)
{
    // An invalid date becomes "-", so two invoices without a period compare equal and a lost date
    // reads differently from a real one.
    const auto d = [](const QDate& day) {
        return day.isValid() ? day.toString(Qt::ISODate) : QStringLiteral("-");
    };
    // The tests compare two of these lists position by position, so a new member needs one entry
    // here and nothing else. The name in front of the value makes a failed comparison say which
    // member differs. The row's nID is not listed, so rows with different IDs can be compared by
    // content.
    return {QStringLiteral("danPlnenie=") + d(r.danPlnenie),
            QStringLiteral("datum1=") + d(r.datum1),
            QStringLiteral("datum2=") + d(r.datum2),
            QStringLiteral("nDodavatel=%1").arg(r.nDodavatel),
            QStringLiteral("Dodavatel=") + r.strDodavatel,
            QStringLiteral("banka=") + r.strDodavatelBanka,
            QStringLiteral("dic=") + r.strDodavatelDic,
            QStringLiteral("ico=") + r.strDodavatelIco,
            QStringLiteral("mesto=") + r.strDodavatelMesto,
            QStringLiteral("pobocka=") + r.strDodavatelPobocka,
            QStringLiteral("psc=") + r.strDodavatelPsc,
            QStringLiteral("ucet=") + r.strDodavatelUcet,
            QStringLiteral("ulica=") + r.strDodavatelUlica,
            QStringLiteral("icdph=") + r.strDodavatelIcdph,
            QStringLiteral("bDph=%1").arg(r.bDph),
            QStringLiteral("nFormaUhrady=%1").arg(r.nFormaUhrady),
            QStringLiteral("nSpis=%1").arg(r.nSpis),
            QStringLiteral("nKS=%1").arg(r.nKS),
            QStringLiteral("Odberatel=") + r.strOdberatel,
            QStringLiteral("oDic=") + r.strOdberatelDic,
            QStringLiteral("oIco=") + r.strOdberatelIco,
            QStringLiteral("oIcdph=") + r.strOdberatelIcdph,
            QStringLiteral("Prefix=") + r.strPrefix,
            QStringLiteral("Cislo2=") + r.strCislo2,
            QStringLiteral("Postfix=") + r.strPostfix,
            QStringLiteral("Rok=%1").arg(r.nRok),
            QStringLiteral("splatnost=") + d(r.splatnost),
            QStringLiteral("Vec=") + r.strVec,
            QStringLiteral("Vybavuje=") + r.strVybavuje,
            QStringLiteral("nVybavuje=%1").arg(r.nVybavuje),
            QStringLiteral("vystavene=") + d(r.vystavene),
            QStringLiteral("ZmluvnaOdmena=%1").arg(r.dZmluvnaOdmena),
            QStringLiteral("nMena=%1").arg(r.nMena),
            QStringLiteral("Kurz=%1").arg(r.dKurz),
            QStringLiteral("Ukony=%1").arg(r.bUkony),
            QStringLiteral("Rezia=%1").arg(r.bRezia),
            QStringLiteral("Vydavky=%1").arg(r.bVydavky),
            QStringLiteral("SadzbaDph=%1").arg(r.dSadzbaDph),
            QStringLiteral("nDruh=%1").arg(r.nDruh),
            QStringLiteral("nFaktMena=%1").arg(r.nFaktMena),
            QStringLiteral("Kurz2=%1").arg(r.dKurz2),
            QStringLiteral("Mnozstvo2=%1").arg(r.nMnozstvo2)};
}

// A payment page as the payments part will register it: it says whether its
// list has rows and counts the commands it gets.
class CFakePaymentPage : public CPageDlg, public IPageButtons
{
public:
    using CPageDlg::CPageDlg;
    bool IsEmpty() const override { return s_bEmpty; }
    // Derived from the same flag as IsEmpty, so the list state and the buttons cannot contradict
    // each other: an empty page offers New, a filled one Change and Delete too.
    CRecordDlg::ButtonStates PageButtonStates() const override { return PaymentTabButtons(!s_bEmpty); }
    void OnNew() override { ++s_nNew; }
    // Static because the dialog gets its page from a registered factory and the test holds no
    // pointer to it. The values outlive the page, so a test sets the flag itself before it relies
    // on it.
    static inline bool s_bEmpty = true;
    static inline int s_nNew = 0;
};

// Runs the real dialog against a data file. Insert, AddLine and Exec prepare rows behind the
// dialog's back, Open lets a test act inside the modal dialog, and Read, Lines and LinesSum then
// look at what was stored, so a test sees the saved data and not just the widgets.
class FakturaDlg : public COfficeFixture
{
protected:
    // The tests refer to these rows by ID: payment forms 1 and 2, constant symbols 5 and 6,
    // billing profile 3, user 2 and case 7. The case has no acts or expenses here, so rebuilding
    // the lines of its invoice yields none until a test adds some.
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Admin', 'Adam'), (2, 'Novák', 'Ján');"
            "INSERT INTO Forma_uhrady (ID, Nazov) VALUES (1, 'Hotovosť'), (2, 'Prevodom');"
            "INSERT INTO Konstantny_symbol (ID, Nazov) VALUES (5, '0308'), (6, '0008');"
            "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov, Ulica, Mesto, PSC, ICO, DIC, ICDPH, Banka, "
            "Pobocka, "
            "Ucet) VALUES (3, 'Hlavný', 'AK Šťastná', 'Hlavná 1', 'Bratislava', '811 01', '123', '456', "
            "'SK456', "
            "'VÚB', 'Ružinov', '1/0200');"
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 1, 2024, 2);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        // Deliberately a different case from the one the invoices belong to. An open dialog must
        // switch the context to 7 and put 99 back; with equal values neither step could be seen.
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 99;
    }
    void TearDown() override
    {
        // The print task is static and its lambdas refer to local variables of the test that set
        // it, so it has to go before the next test can press the button.
        CFakturaDlg::SetPrintTask(nullptr);
        COfficeFixture::TearDown();
    }
    // The smallest usable invoice: one date for issue and tax, due two weeks later, home currency
    // at rate 1. The number is shown as its parts joined, so "F", "5", "/" and 2024 read F5/2024.
    // A year of 0 means no year.
    static FakturaRow Row(const char* prefix, const char* cislo2, const char* postfix, int rok, long druh = 1)
    {
        FakturaRow r;
        r.strPrefix = QString::fromUtf8(prefix);
        r.strCislo2 = QString::fromUtf8(cislo2);
        r.strPostfix = QString::fromUtf8(postfix);
        r.nRok = rok;
        r.nDruh = druh;
        r.nSpis = kSpis;
        r.vystavene = r.danPlnenie = QDate(2024, 3, 1);
        r.splatnost = QDate(2024, 3, 15);
        r.dKurz = 1;
        return r;
    }
    // Takes the row by value: clearing nID makes WriteFaktura add a new invoice, and the caller's
    // row stays as it was for a later comparison. The number is not checked for duplicates on this
    // path, which lets tests store the same number twice.
    long Insert(FakturaRow row)
    {
        CTransaction transaction(Session());
        row.nID = 0;
        const long id = WriteFaktura(Session(), row);
        transaction.Commit();
        return id;
    }
    FakturaRow Read(long id)
    {
        FakturaRow row;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // When the read fails the test goes on with a default row and the comparisons after it
        // fail too.
        EXPECT_TRUE(ReadFaktura(Session(), id, row));
        return row;
    }
    // Puts a line straight into the table, past the rebuild. Kind 1 is a fee and kind 2 an
    // expense. A save that rebuilds the lines removes it, which makes it a marker for whether a
    // rebuild took place.
    void AddLine(long id, int druh, double suma)
    {
        Exec(QStringLiteral("INSERT INTO Faktura_body (ID_Faktura, Druh, Suma, Rezia) VALUES (?, ?, ?, 0)"),
             {IdParam(id), druh, suma});
    }
    long Lines(long id)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE ID_Faktura = ?"), {IdParam(id)})
            .toLongLong();
    }
    // Opens invoice `id` and lets `act` work in the dialog; true when OK saved it.
    bool Open(long id, const std::function<void(CFakturaDlg&)>& act)
    {
        // The step must be registered before RunById, which blocks until the dialog is gone. For
        // the same reason act may refer to the caller's locals. A step may also leave the dialog
        // open, as the test of the failing save does; Open then returns false.
        CModalScript script;
        script.Then<CFakturaDlg>([&](CFakturaDlg& d) { act(d); });
        CFakturaDlg dlg(*m_doc);
        return dlg.RunById(id);
    }
    // Lets "&Tlačiť" merge the invoice's amount due ("[#SUMA#]") into `printed`.
    static void CapturePrintedSum(QString& printed)
    {
        // The task keeps a reference to printed, so that variable must live for as long as the
        // button may be pressed. The dialog has already saved when it calls the task, so the merge
        // reads the stored invoice and its lines.
        CFakturaDlg::SetPrintTask(
            [&printed](CTessaroDoc& doc, long id, int, std::function<bool()>, QWidget* parent) {
                QStringList sections;
                // MergeInvoice gets one text for each of the kInvoiceSectionCount sections. With
                // the others empty the result holds little but the amount. The bracket marks where
                // the number starts: a search for "[50.00 " does not find 150.00.
                for (int i = 0; i < kInvoiceSectionCount; ++i)
                    sections << QString();
                sections[20] = QStringLiteral("[#SUMA#]");
                printed = MergeInvoice(doc, id, sections, {}, parent).value_or(QString());
            });
    }
    double LinesSum(long id)
    {
        return Scalar(QStringLiteral("SELECT Sum(Suma) FROM Faktura_body WHERE ID_Faktura = ?"),
                      {IdParam(id)})
            .toDouble();
    }
    static void SetNumber(CFakturaDlg& d, const QString& prefix, const QString& cislo, const QString& postfix,
                          const QString& rok)
    {
        // Types the four parts as text, the year too, since an empty year field is a case the
        // number check has to tell from a given one.
        d.Edit(1146)->setText(prefix);
        d.Edit(1117)->setText(cislo);
        d.Edit(1202)->setText(postfix);
        d.Edit(1046)->setText(rok);
    }
};

// Saving an untouched dialog must change nothing in the row. Four rows cover the members between
// them; the line of 5 added to each shows whether OK rebuilt the lines.
TEST_F(FakturaDlg, OpenAndOkKeepTheRowAndTheContext)
{
    FakturaRow full = Row("F", "0042", "/", 2024);
    full.datum1 = QDate(2024, 1, 1);
    full.datum2 = QDate(2024, 1, 31);
    full.nDodavatel = 3;
    full.strDodavatel = QStringLiteral("AK Šťastná\nAdvokáti");
    full.strDodavatelUlica = QStringLiteral("Hlavná 1");
    full.strDodavatelMesto = QStringLiteral("Bratislava");
    full.strDodavatelPsc = QStringLiteral("811 01");
    full.strDodavatelIco = QStringLiteral("123");
    full.strDodavatelDic = QStringLiteral("456");
    full.strDodavatelIcdph = QStringLiteral("SK456");
    full.strDodavatelBanka = QStringLiteral("VÚB");
    full.strDodavatelPobocka = QStringLiteral("Ružinov");
    full.strDodavatelUcet = QStringLiteral("1/0200");
    full.strOdberatel = QStringLiteral("Alfa s.r.o.\nNábrežie 5");
    full.strOdberatelIco = QStringLiteral("111");
    full.strOdberatelDic = QStringLiteral("222");
    full.strOdberatelIcdph = QStringLiteral("SK222");
    full.nFormaUhrady = 2;
    full.nKS = 5;
    full.nVybavuje = 2;
    full.strVybavuje = QStringLiteral("Novák Ján");
    full.strVec = QStringLiteral("Zastupovanie v konaní\no dlh");
    full.dZmluvnaOdmena = 150.25;
    full.bDph = true;
    full.dSadzbaDph = 20.5;
    full.bUkony = full.bVydavky = true;

    // Kind 3 with empty number parts and year 0: the year field must show nothing instead of "0",
    // and the numeric column Cislo must end up NULL.
    FakturaRow bare = Row("", "", "", 0, 3);
    bare.nFormaUhrady = 1;
    bare.nKS = 6;

    // Bills in EUR and converts to the home currency at 34.567 per 100 units, so both rates and
    // the unit count have to survive the round trip through the text shown.
    FakturaRow foreign = Row("Z", "7", "-", 2025);
    foreign.nMena = kEUR;
    foreign.dKurz = 30.5;
    foreign.nFaktMena = 0;
    foreign.dKurz2 = 34.567;
    foreign.nMnozstvo2 = 100;
    foreign.nFormaUhrady = 1;
    foreign.nKS = 5;

    // Kind 2 differs in two ways: it has one tab less, and OK leaves its lines alone, so the
    // marker line survives.
    FakturaRow advance = Row("ZF", "12", "", 2024, 2);
    advance.nFormaUhrady = 1;
    advance.nKS = 5;

    struct Case
    {
        const char* what;
        FakturaRow row;
        const char* rokShown;
        const char* feesShown;
        int tabs;
        QVariant cislo;  // Faktura.Cislo after OK
        long linesAfter; // the marker line goes with a rebuild
    };
    // The column Cislo is the number part read as an integer: "0042" gives 42, "7" gives 7 and an
    // empty part gives NULL. The text in Cislo2 keeps its leading zeros.
    const Case cases[] = {
        {"full, with a period", full, "2024", "5.00 Sk", 3, 42, 0},
        {"empty parts, no year", bare, "", "5.00 Sk", 3, QVariant(), 0},
        {"foreign currency", foreign, "2025", "5.00 EUR", 3, 7, 0},
        {"advance invoice", advance, "2024", "5.00 Sk", 2, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = Insert(c.row);
        AddLine(id, 1, 5);
        CScriptedMessages messages;
        const bool saved = Open(id, [&](CFakturaDlg& d) {
            EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], kSpis);
            EXPECT_EQ(d.Edit(1046)->text(), QString::fromUtf8(c.rokShown));
            EXPECT_EQ(d.Edit(1117)->text(), c.row.strCislo2);
            EXPECT_EQ(d.Static(1550)->text(), QString::fromUtf8(c.feesShown));
            EXPECT_EQ(d.Tabs()->GetItemCount(), c.tabs);
            d.OkButton()->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(saved);
        // The expected row is the one inserted, not one read back before the dialog ran, so a
        // value lost on the way in would show as well.
        FakturaRow expected = c.row;
        expected.nID = id;
        const QStringList stored = Fields(Read(id)), wanted = Fields(expected);
        // value(i) gives an empty string beyond the end of the list, so a shorter stored list
        // fails the comparison instead of running out of bounds.
        for (int i = 0; i < wanted.size(); ++i)
            EXPECT_EQ(stored.value(i), wanted[i]);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Cislo FROM Faktura WHERE ID = ?"), {IdParam(id)}), c.cislo);
        EXPECT_EQ(Lines(id), c.linesAfter);
        EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], 99) << "the context is put back";
    }
}

TEST_F(FakturaDlg, OkChecksTheNumberAgainstOtherInvoices)
{
    // Two taken numbers: F1/2024, and a bare 7 without a year. The invoice being edited starts as
    // F5/2024.
    Insert(Row("F", "1", "/", 2024));
    Insert(Row("", "7", "", 0));
    const long own = Insert(Row("F", "5", "/", 2024));
    struct Case
    {
        const char* prefix;
        const char* cislo;
        const char* postfix;
        const char* rok;
        const char* refusal; // empty: saved
    };
    // A clash needs prefix, number, postfix and year to match together. "F1/" in 2025 and "G1/" in
    // 2024 are free, and so is 7 with the year 2024 although 7 without a year is taken. The
    // invoice's own number does not count against it.
    const Case cases[] = {
        {"F", "5", "/", "2024", ""}, // unchanged
        {"F", "1", "/", "2025", ""}, // the same number in another year
        {"", "7", "", "2024", ""},   // a year where the other has none
        {"F", "1", "/", "2024", "Číslo faktúry: F1/2024 je už evidované.  "},
        {"", "7", "", "", "Číslo faktúry: 7 je už evidované.  "},
        {"G", "1", "/", "2024", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + c.cislo + c.postfix + c.rok);
        // A case that saves changes the number, so the invoice is set back to F5/2024 before each
        // one. Otherwise a refused case could not be checked against a known stored number.
        Exec(QStringLiteral(
                 "UPDATE Faktura SET Prefix = 'F', Cislo2 = '5', Postfix = '/', Rok = 2024 WHERE ID = ?"),
             {IdParam(own)});
        const bool refused = *c.refusal != 0;
        CScriptedMessages messages;
        if (refused)
            messages.Expect(QString::fromUtf8(c.refusal));
        const bool saved = Open(own, [&](CFakturaDlg& d) {
            SetNumber(d, QString::fromUtf8(c.prefix), QString::fromUtf8(c.cislo),
                      QString::fromUtf8(c.postfix), QString::fromUtf8(c.rok));
            d.OkButton()->click();
            EXPECT_EQ(d.isVisible(), refused);
            if (refused) {
                // After a refusal the number is selected, so the user can type another one
                // straight away.
                EXPECT_EQ(d.Edit(1117)->selectedText(), QString::fromUtf8(c.cislo));
            }
        });
        EXPECT_EQ(saved, !refused);
        const FakturaRow row = Read(own);
        const QString stored = FormatInvoiceNumber(row.strPrefix, row.strCislo2, row.strPostfix, row.nRok);
        const QString typed = QString::fromUtf8(c.prefix) + QString::fromUtf8(c.cislo) +
                              QString::fromUtf8(c.postfix) +
                              (*c.rok ? QString::fromUtf8(c.rok) : QStringLiteral("0"));
        // A refusal must leave F5/2024 in the file, while a saved case must hold the typed parts
        // joined. Without a postfix the number and the year run together: 7 with 2024 reads
        // "72024".
        EXPECT_EQ(stored, refused ? QStringLiteral("F5/2024") : typed);
    }
}

TEST_F(FakturaDlg, PrintSavesAsOkDoesAndTheInvoiceCanThenBeConfirmed)
{
    Insert(Row("F", "1", "/", 2024));
    // Kind 3, so that the kind passed to the print task can be told from the default kind 1.
    const long own = Insert(Row("F", "5", "/", 2024, 3));
    struct Call
    {
        long id = 0;
        int druh = 0;
        bool before = false;
        QString stored; // the number in the data file when the task ran
    };
    std::vector<Call> calls;
    CFakturaDlg::SetPrintTask([&](CTessaroDoc&, long id, int druh, std::function<bool()> before, QWidget*) {
        // The braces matter: the elements of a braced list are evaluated from left to right, so
        // before() has run by the time the query reads Cislo2. As ordinary function arguments the
        // two could run in either order.
        calls.push_back(
            {id, druh, before(),
             Scalar(QStringLiteral("SELECT Cislo2 FROM Faktura WHERE ID = ?"), {IdParam(id)}).toString()});
    });
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Číslo faktúry: F1/2024 je už evidované.  "));
    const bool saved = Open(own, [&](CFakturaDlg& d) {
        EXPECT_TRUE(d.m_btnTlacit->isEnabled());
        // A taken number prints nothing and writes nothing.
        SetNumber(d, QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("/"), QStringLiteral("2024"));
        d.m_btnTlacit->click();
        EXPECT_TRUE(calls.empty());
        SetNumber(d, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("/"), QStringLiteral("2024"));
        // Printing saves the number 9 but leaves the dialog open. The OK that follows checks the
        // number again and now meets the invoice's own stored F9/2024, which must not count as
        // taken.
        d.m_btnTlacit->click();
        EXPECT_TRUE(d.isVisible());
        // Its own row no longer counts against it.
        d.OkButton()->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    // Two clicks on the button, one call: the click with the taken number did not reach the task.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, own);
    EXPECT_EQ(calls[0].druh, 3);
    EXPECT_TRUE(calls[0].before);
    EXPECT_EQ(calls[0].stored, QStringLiteral("9"));

    // With no print task there is nothing to call, so a dialog opened now shows the button
    // disabled.
    CFakturaDlg::SetPrintTask(nullptr);
    Open(own, [](CFakturaDlg& d) { EXPECT_FALSE(d.m_btnTlacit->isEnabled()); });
}

TEST_F(FakturaDlg, AFailingSaveKeepsTheDialogOpenWithNothingWritten)
{
    const long own = Insert(Row("F", "5", "/", 2024));
    // The trigger below fires per deleted row, so without a line to delete the rebuild would go
    // through and nothing would fail.
    AddLine(own, 1, 5);
    // The rebuild of the lines fails after the row is written.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER Fail BEFORE DELETE ON Faktura_body BEGIN SELECT RAISE(ABORT, 'zlyhanie'); END;"));
    int printed = 0;
    CFakturaDlg::SetPrintTask([&](CTessaroDoc&, long, int, std::function<bool()>, QWidget*) { ++printed; });
    CScriptedMessages messages;
    // One message for OK and one for the print button, since both go through the same save.
    messages.Expect(QStringLiteral("zlyhanie")).Expect(QStringLiteral("zlyhanie"));
    const bool saved = Open(own, [&](CFakturaDlg& d) {
        d.Edit(1117)->setText(QStringLiteral("77"));
        d.OkButton()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Edit(1117)->text(), QStringLiteral("77"));
        d.m_btnTlacit->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_FALSE(saved);
    // A failed save must not reach the print task, or a paper would go out that differs from the
    // stored invoice.
    EXPECT_EQ(printed, 0);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Chyba ..."));
    EXPECT_TRUE(messages.Shown()[0].text.contains(QStringLiteral("FakturaDlg")));
    // The row had been written with 77 before the trigger stopped the rebuild. Reading 5 and one
    // line shows that the row and the lines are rolled back together.
    EXPECT_EQ(Read(own).strCislo2, QStringLiteral("5"));
    EXPECT_EQ(Lines(own), 1);
}

TEST_F(FakturaDlg, AmountsAndTheConversionShowAsTheCurrenciesSay)
{
    const long own = Insert(Row("F", "5", "/", 2024));
    struct Case
    {
        const char* what;
        long mena, faktMena;
        double kurz2;
        int mnozstvo2;
        const char* total;
        const char* kurz;
        const char* prepocitane;
    };
    // Fee 400 and act 250 in the case currency, expense 350 in Sk: the
    // expense reaches a foreign currency only by the invoice's rate Kurz2,
    // as the print takes it; each total is the print's, rounded to tenths,
    // and there is none without that rate.
    const Case cases[] = {
        {"one currency", 0, 0, 0, 0, "1000.00 Sk", "1", "1000.00 Sk"},
        {"one foreign currency without a rate", kEUR, kEUR, 0, 0, "chýba kurz", "1", "chýba kurz"},
        {"one foreign currency", kEUR, kEUR, 35, 1, "660.00 EUR", "1", "660.00 EUR"},
        {"no units", kEUR, 0, 30, 0, "chýba kurz", "nezadané", ""},
        {"per 100 units, into the home currency", kEUR, 0, 34.567, 100, "1662.50 EUR", "34.567/100",
         "574.70 Sk"},
        {"home into foreign: the print's amount and its conversion back", 0, kEUR, 30, 1, "999.00 Sk",
         "30.000", "33.30 EUR"},
        {"no rate", kEUR, 0, 0, 100, "chýba kurz", "0.000/100", ""},
    };
    // Traced: in one currency 400 + 250 + 350 gives 1000. In EUR at 35 the expense is 350 / 35 =
    // 10, so 660. At 34.567 per 100 it is 1012.53, the total 1662.53 becomes 1662.50, and back
    // that is 574.68, shown as 574.70. From Sk into EUR at 30 the 1000 becomes 33.33, rounded to
    // 33.30, and back that is 999.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(
            QStringLiteral("UPDATE Faktura SET Zmluvna_odmena = 400, ID_Mena = ?, ID_FaktMena = ?, Kurz = 1, "
                           "Kurz2 = ?, Mnozstvo2 = ? WHERE ID = ?"),
            {IdParam(c.mena), IdParam(c.faktMena), c.kurz2, c.mnozstvo2, IdParam(own)});
        // The case before left its own two lines on the same invoice; kept, they would add up.
        Exec(QStringLiteral("DELETE FROM Faktura_body"));
        AddLine(own, 1, 250); // fees
        AddLine(own, 2, 350); // expenses
        Open(own, [&](CFakturaDlg& d) {
            EXPECT_EQ(d.Static(1551)->text(), QString::fromUtf8(c.total));
            // The rate reads "1" when both currencies are the same, "34.567/100" when it is quoted
            // for several units, plain "30.000" for one unit and "nezadané" when the unit count is
            // 0.
            EXPECT_EQ(d.Static(1555)->text(), QString::fromUtf8(c.kurz));
            EXPECT_EQ(d.Static(1560)->text(), QString::fromUtf8(c.prepocitane));
            EXPECT_TRUE(d.Static(1551)->font().bold());
        });
    }
}

TEST_F(FakturaDlg, DeleteTakesRowAndLinesOrNothing)
{
    struct Case
    {
        const char* what;
        bool payment;
        bool failRow;
        bool deleted;
        const char* box;
    };
    // A payment refuses the delete before anything is touched. In the third case the delete of the
    // row itself fails, and the invoice must still have its line afterwards, so the two deletes
    // have to share one transaction.
    const Case cases[] = {
        {"no payment", false, false, true, ""},
        {"a payment", true, false, false,
         "Faktúra F5/2024 má zaznamenané platby.  \r\n\r\nAk chcete faktúru vymazať, vymažte najprv platby. "
         " "},
        {"the row's delete fails", false, true, false, "zlyhanie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The invoices that survive earlier cases carry the same number. That does no harm, as the
        // counts below ask by ID.
        const long id = Insert(Row("F", "5", "/", 2024));
        AddLine(id, 1, 5);
        if (c.payment)
            Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (?, 1, 10)"),
                 {IdParam(id)});
        if (c.failRow)
            Session().ExecuteScript(QStringLiteral(
                "CREATE TRIGGER Fail BEFORE DELETE ON Faktura BEGIN SELECT RAISE(ABORT, 'zlyhanie'); END;"));
        CScriptedMessages messages;
        if (*c.box)
            messages.Expect(QString::fromUtf8(c.box));
        CFakturaDlg dlg(*m_doc);
        EXPECT_EQ(dlg.DeleteRecord(id), c.deleted);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID = ?"), {IdParam(id)}).toLongLong(),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(Lines(id), c.deleted ? 0 : 1);
        if (c.payment) {
            EXPECT_EQ(messages.Shown().at(0).style & mb::IconMask, mb::ICONERROR);
        }
        // One of the cases creates the trigger, hence IF EXISTS. Left in place it would stop later
        // deletes from this table.
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS Fail"));
    }
}

TEST_F(FakturaDlg, TabsAndTheirButtonsFollowTheKindAndThePaymentPages)
{
    const long invoice = Insert(Row("F", "5", "/", 2024));
    const long advance = Insert(Row("Z", "6", "/", 2024, 2));
    // Before the payments part is there its tabs are shown disabled.
    Open(invoice, [](CFakturaDlg& d) {
        ASSERT_EQ(d.Tabs()->GetItemCount(), 3);
        EXPECT_EQ(d.Tabs()->tabText(1), QStringLiteral("Úhrady "));
        EXPECT_EQ(d.Tabs()->tabText(2), QStringLiteral("Zálohové platby "));
        // A pending tab has a caption and no page yet. This has to be checked before the
        // registration below, which adds the page to the registry shared through Instance().
        EXPECT_TRUE(d.IsPending(1));
        EXPECT_FALSE(d.Tabs()->IsTabEnabled(1));
        for (int id : {RecordDlgIds::New, RecordDlgIds::Change, RecordDlgIds::Delete})
            EXPECT_FALSE(d.Button(id)->isEnabled());
    });

    // From here on, a dialog that is opened finds a page for tab 1 and enables it. The factory
    // makes a new page for the dialog, which becomes its parent.
    CSubsystemRegistry::Instance().RegisterRecordPage(
        295, 1, [](CTessaroDoc&, QWidget* parent) -> QWidget* { return new CFakePaymentPage(parent); });
    Open(advance, [&](CFakturaDlg& d) {
        EXPECT_EQ(d.Tabs()->GetItemCount(), 2);
        EXPECT_TRUE(d.Tabs()->IsTabEnabled(1));
        // The customer, the company number and the person in charge are typed before New is
        // pressed, since the receipt request takes them from the open dialog and not from the
        // stored row, where they are empty.
        d.TextEdit(1187)->setPlainText(QStringLiteral("Alfa s.r.o."));
        d.Edit(1556)->setText(QStringLiteral("111"));
        d.m_cbVybavuje->SelectID(2);
        CFakePaymentPage::s_bEmpty = true;
        d.Tabs()->SelectTab(1);
        // The buttons follow the page's list only when asked: changing the flag does not move them
        // until UpdateTabButtons reads the states again.
        d.UpdateTabButtons();
        EXPECT_TRUE(d.Button(RecordDlgIds::New)->isEnabled());
        EXPECT_FALSE(d.Button(RecordDlgIds::Change)->isEnabled());
        EXPECT_FALSE(d.Button(RecordDlgIds::Delete)->isEnabled());
        EXPECT_FALSE(d.Button(RecordDlgIds::Search)->isVisible());
        EXPECT_EQ(d.Button(RecordDlgIds::Change)->text(), QStringLiteral("&Zmeniť..."));
        d.Button(RecordDlgIds::New)->click();
        EXPECT_EQ(CFakePaymentPage::s_nNew, 1);
        // The receipt of a payment takes the invoice's parties.
        const ReceiptRequest& receipt = d.m_receipt;
        EXPECT_EQ(receipt.texts[0], QStringLiteral("Alfa s.r.o."));
        EXPECT_EQ(receipt.texts[1], QStringLiteral("111"));
        EXPECT_EQ(receipt.nSelection, 2);
        EXPECT_EQ(receipt.dtDatum, OleFromDate(QDate(2024, 3, 1)));
        CFakePaymentPage::s_bEmpty = false;
        d.UpdateTabButtons();
        EXPECT_TRUE(d.Button(RecordDlgIds::Change)->isEnabled());
        EXPECT_TRUE(d.Button(RecordDlgIds::Delete)->isEnabled());
        // Back on the first tab there is no list of payments, so New must not stay enabled from
        // the page left behind.
        d.Tabs()->SelectTab(0);
        d.UpdateTabButtons();
        EXPECT_FALSE(d.Button(RecordDlgIds::New)->isEnabled());
    });
}

TEST_F(FakturaDlg, TheBillingProfileFillsTheSupplierBlock)
{
    const long own = Insert(Row("F", "5", "/", 2024));
    // Qt emits activated when a user picks an item, not on setCurrentIndex, so the signal the
    // dialog listens to is sent by hand.
    const auto choose = [](CFakturaDlg& d, int index) {
        d.m_cbDodavatel->setCurrentIndex(index);
        emit d.m_cbDodavatel->activated(index);
    };
    const char* const filled[] = {"Hlavná 1", "Bratislava", "811 01",  "123",   "456",
                                  "SK456",    "VÚB",        "Ružinov", "1/0200"};
    // Runs in step with filled: the value at a position is expected in the field at the same
    // position. The name is checked apart because 1579 is a multi-line field.
    const int ids[] = {1580, 1581, 1582, 1583, 1584, 1588, 1585, 1586, 1587};
    Open(own, [&](CFakturaDlg& d) {
        // A field of the customer, there to show that filling and emptying the supplier block
        // leaves the other party alone.
        d.Edit(1556)->setText(QStringLiteral("typed"));
        choose(d, 1);
        EXPECT_EQ(d.TextEdit(1579)->toPlainText(), QStringLiteral("AK Šťastná"));
        for (size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(d.Edit(ids[i])->text(), QString::fromUtf8(filled[i])) << ids[i];
        // The empty item empties the block and nothing else.
        choose(d, 0);
        EXPECT_EQ(d.TextEdit(1579)->toPlainText(), QString());
        for (int id : ids)
            EXPECT_EQ(d.Edit(id)->text(), QString()) << id;
        EXPECT_EQ(d.Edit(1556)->text(), QStringLiteral("typed"));
    });
    // A new invoice starts from the first profile.
    CModalScript script;
    script.Then<CFakturaDlg>([](CFakturaDlg& d) {
        EXPECT_EQ(d.m_cbDodavatel->m_nID, 3);
        EXPECT_EQ(d.Edit(1587)->text(), QStringLiteral("1/0200"));
    });
    CFakturaDlg dlg(*m_doc);
    // The stored invoice has no supplier, so profile 3 can come only from the dialog treating it
    // as new.
    dlg.m_bNewInvoice = true;
    dlg.RunById(own);
}

TEST_F(FakturaDlg, ANewIssueDateRenewsTheRateAndTheAmounts)
{
    // One billable act on 1 February with a fee of 100 and an overhead of 20. These are the
    // figures that the new issue date has to bring back.
    Exec(QStringLiteral(
             "INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, Koniec) VALUES (?, ?, 100, 20, ?)"),
         {IdParam(kSpis), true, OleFromDate(QDate(2024, 2, 1))});
    struct Case
    {
        const char* what;
        long druh;
        long mena;
        long feeSpis; // the case whose fee terms the document holds
        bool warning;
        double odmena, rezia, kurz;
    };
    // In the home currency the rate goes back to 1, although the row held 2. In EUR without a rate
    // sheet the 2 stays and the overhead of 20 is converted with it to 10, while the fee of 100 is
    // taken as it is. An advance invoice keeps both amounts at 0.
    const Case cases[] = {
        {"invoice of the case being edited", 1, 0, kSpis, false, 100, 20, 1},
        {"fee terms of another case", 3, 0, 8, false, 100, 20, 1},
        // The invoice's own rate 2 stays when the new day's sheet has none.
        {"no sheet for a foreign currency", 1, kEUR, kSpis, true, 100, 10, 2},
        {"an advance invoice renews only its rate", 2, kEUR, kSpis, true, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakturaRow row = Row("F", "5", "/", 2024, c.druh);
        row.nMena = c.mena;
        row.bUkony = row.bRezia = true;
        // An amount unlike the 500 in the document's fee terms, so a lump sum overwritten from
        // those terms would show at once.
        row.dZmluvnaOdmena = 9;
        row.dKurz = 2;
        const long id = Insert(row);
        // The document holds the fee terms of one case at a time. One of the cases below leaves
        // those of case 8 there, which must have no effect on an invoice of case 7.
        m_doc->Part<CaseFeeTerms>().nKind = 2;
        m_doc->Part<CaseFeeTerms>().dAmount = 500;
        m_doc->Part<CaseFeeTerms>().nSpisId = c.feeSpis;
        CScriptedMessages messages;
        if (c.warning)
            messages.Expect(QStringLiteral("Nenašiel sa záznam v kurzovom lístku."));
        Open(id, [&](CFakturaDlg& d) {
            d.m_dtVystavene->SetYMD(2024, 4, 2);
            // Sends the change signal that the date field gives when a user edits it; the dialog
            // renews its figures in answer.
            emit d.m_dtVystavene->dateTimeChange();
            EXPECT_EQ(d.m_row.dZmluvnaOdmena, 9) << "the invoice's own lump sum stays";
            EXPECT_EQ(d.m_dOdmena, c.odmena);
            EXPECT_EQ(d.m_dRezia, c.rezia);
            EXPECT_EQ(d.m_row.dKurz, c.kurz);
            EXPECT_EQ(d.m_row.vystavene, QDate(2024, 4, 2));
            EXPECT_EQ(d.m_row.splatnost, QDate(2024, 3, 15)) << "the due date stays";
        });
        if (c.warning) {
            EXPECT_EQ(messages.Shown().at(0).caption, QStringLiteral("Kurzový lístok"));
        }
    }
}

// Types `text` into a date field and confirms it with Enter.
void TypeDay(CDateCtrl* ctrl, const QString& text)
{
    // The typed text goes to the line edit inside the date control. Selecting everything first
    // makes it replace the old day instead of being inserted into it, and Enter makes the control
    // take the value.
    auto* edit = ctrl->findChild<QLineEdit*>(QStringLiteral("dateEdit"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Acts of 50 on 1.12 and 16.12: a new invoice billed in "K úhrade" over
// 16.12-17.12, over the whole case file, or without its acts, keeps that
// choice when its issue date changes afterwards: the dialog, the print and
// the saved lines all ask for the same sum.
TEST_F(FakturaDlg, ANewIssueDateKeepsThePeriodAndTheTicksOnScreenInThePrintAndInTheLines)
{
    for (const QDate day : {QDate(2024, 12, 1), QDate(2024, 12, 16)})
        Exec(QStringLiteral("INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, Koniec) "
                            "VALUES (?, ?, 50, 0, ?)"),
             {IdParam(kSpis), true, OleFromDateTime(day, QTime(10, 0))});
    // A new invoice has no row to name its case, so it comes from the context; the 99 set by the
    // fixture has no acts.
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    struct Case
    {
        const char* what;
        bool period;
        const char* untick; // a tick cleared in "K úhrade"
        double billed;
    };
    // Two acts of 50 make 100 for the whole case. The period from 16.12 to 17.12 catches the
    // second one alone and gives 50. With the acts unticked nothing is left to bill.
    const Case cases[] = {
        {"a period invoice", true, nullptr, 50},
        {"a whole-case invoice", false, nullptr, 100},
        {"an invoice without its acts", false, "1565", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString amount = FormatC(QStringLiteral("%.2f"), {c.billed});
        const QString shown = amount + QStringLiteral(" Sk");
        QString printed;
        CapturePrintedSum(printed);
        long id = 0;
        CModalScript script;
        script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
            // RunNew tells only whether the invoice was saved, so its ID is noted while the dialog
            // is open; the checks after it need it.
            id = d.RecordId();
            // The script for the inner dialog must exist before the button is clicked, as the
            // click does not return until that dialog closes.
            CModalScript inner;
            inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
                v.findChild<QRadioButton*>(QString::fromLatin1(c.period ? "1085" : "1560"))->click();
                if (c.period) {
                    TypeDay(v.findChild<CDateCtrl*>(QStringLiteral("1561")), QStringLiteral("16.12.2024"));
                    TypeDay(v.findChild<CDateCtrl*>(QStringLiteral("1562")), QStringLiteral("17.12.2024"));
                }
                if (c.untick)
                    v.findChild<QCheckBox*>(QString::fromLatin1(c.untick))->click();
                v.findChild<QPushButton*>(QStringLiteral("1568"))->click();
                v.findChild<QPushButton*>(QStringLiteral("1"))->click();
            });
            d.m_btnKUhrade->click();
            EXPECT_EQ(d.Static(1550)->text(), shown);
            // The day typed lies after the period on purpose. Renewing the fees must use the
            // period chosen before, not one drawn from the new issue date.
            TypeDay(d.m_dtVystavene, QStringLiteral("20.12.2024"));
            EXPECT_EQ(d.m_row.vystavene, QDate(2024, 12, 20));
            EXPECT_EQ(d.Static(1550)->text(), shown) << "Úkony";
            EXPECT_EQ(d.Static(1551)->text(), shown) << "K úhrade";
            d.m_btnTlacit->click();
            d.OkButton()->click();
        });
        CFakturaDlg dlg(*m_doc);
        ASSERT_TRUE(dlg.ForKind(DruhFaktura).RunNew());
        // The leading bracket keeps 50.00 from matching inside a larger amount such as 150.00.
        EXPECT_TRUE(printed.contains(QStringLiteral("[") + amount + QLatin1Char(' '))) << printed.toStdString();
        EXPECT_EQ(LinesSum(id), c.billed);
        // A whole-case invoice must store no dates at all, as a stored period would narrow the
        // acts when it is opened again.
        const FakturaRow saved = Read(id);
        EXPECT_EQ(saved.datum1, c.period ? QDate(2024, 12, 16) : QDate());
        EXPECT_EQ(saved.datum2, c.period ? QDate(2024, 12, 17) : QDate());
        Open(id, [&](CFakturaDlg& d) {
            EXPECT_EQ(d.Static(1551)->text(), shown) << "opened again";
        });
    }
}

// A case with a lump sum of 500, an act of 50 on 1.12 that its first invoice
// billed and one of 45 on 16.12. Opening the issue date's calendar and
// closing it, with Escape or on a new day, renews the fees and leaves the
// lump sum as the invoice holds it: billed once by the invoice that took it,
// 0 where "K úhrade" unticked it, a stored amount whatever case's fee terms
// the document last held. Screen, print, row and lines agree.
TEST_F(FakturaDlg, ANewIssueDateLeavesTheLumpSumAsTheInvoiceHoldsIt)
{
    // Unequal fees make the sums tell which acts were taken: 95 is both, 45 the later one alone
    // and 50 the earlier one alone.
    for (const auto& [day, odmena] : {std::pair{QDate(2024, 12, 1), 50}, std::pair{QDate(2024, 12, 16), 45}})
        Exec(QStringLiteral("INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, Koniec) "
                            "VALUES (?, ?, ?, 0, ?)"),
             {IdParam(kSpis), true, odmena, OleFromDateTime(day, QTime(10, 0))});
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    // The earlier invoice that already took the lump sum of 500. It is written directly and has no
    // lines of its own.
    FakturaRow first = Row("F", "1", "/", 2024);
    first.dZmluvnaOdmena = 500;
    first.bUkony = true;
    Insert(first);
    struct Case
    {
        const char* what;
        double stored;    // a stored invoice's lump sum; < 0: a new invoice
        long feeSpis;     // the case whose fee terms the document holds
        bool laterPeriod; // "K úhrade": "Obdobie:" 16.12-17.12, "Zmluvná odmena" unticked
        double lumpSum, acts;
    };
    // The amounts due come to 595, 45, 595 and 395. The last two hold whatever the document's fee
    // terms say: the terms of case 8 must not reach the invoice, and the stored 300 must not go
    // back to the 500 of the case.
    const Case cases[] = {
        {"a new invoice bills the lump sum once, as made", -1, kSpis, false, 500, 95},
        {"a later invoice with its lump sum unticked", -1, kSpis, true, 0, 45},
        {"a stored invoice after another case's fees were loaded", 500, 8, false, 500, 95},
        {"a stored invoice whose lump sum was changed in K úhrade", 300, kSpis, false, 300, 95},
    };
    const struct
    {
        const char* what;
        QDate day; // invalid: closed with Escape
    } ways[] = {{"the calendar closed with Escape", QDate()}, {"a new day chosen", QDate(2024, 12, 20)}};
    for (const Case& c : cases) {
        // Closing the calendar counts as a date change for the dialog even when the day stays the
        // same, so both ways are tried on each of the four invoices.
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.what);
            // Set again in every round, so that none starts from what an earlier dialog left in
            // the document.
            m_doc->Part<CaseFeeTerms>().nKind = 2;
            m_doc->Part<CaseFeeTerms>().dAmount = 500;
            m_doc->Part<CaseFeeTerms>().nSpisId = c.feeSpis;
            long id = 0;
            if (c.stored >= 0) {
                FakturaRow row = Row("F", "2", "/", 2024);
                row.dZmluvnaOdmena = c.stored;
                row.bUkony = row.bRezia = row.bVydavky = true;
                id = Insert(row);
            }
            const auto money = [](double v) { return FormatC(QStringLiteral("%.2f"), {v}); };
            // The explicit QString matters: with Qt's string builder, operator+ yields a proxy
            // that may refer to temporaries, and the lambda would return that instead of a
            // finished string.
            const auto shown = [&](double v) { return QString(money(v) + QStringLiteral(" Sk")); };
            const QString total = money(c.lumpSum + c.acts);
            QString printed;
            CapturePrintedSum(printed);
            CModalScript script;
            script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
                id = d.RecordId();
                if (c.laterPeriod) {
                    CModalScript inner;
                    inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
                        v.findChild<QRadioButton*>(QStringLiteral("1085"))->click();
                        TypeDay(v.findChild<CDateCtrl*>(QStringLiteral("1561")),
                                QStringLiteral("16.12.2024"));
                        TypeDay(v.findChild<CDateCtrl*>(QStringLiteral("1562")),
                                QStringLiteral("17.12.2024"));
                        v.findChild<QCheckBox*>(QStringLiteral("1564"))->click();
                        v.findChild<QPushButton*>(QStringLiteral("1568"))->click();
                        v.findChild<QPushButton*>(QStringLiteral("1"))->click();
                    });
                    d.m_btnKUhrade->click();
                    EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("45.00 Sk")) << "K úhrade";
                }
                // Noted for the way with Escape, after which the issue date must be the one from
                // before.
                const QDate before = d.m_row.vystavene;
                // A real click on the drop button, since it is opening and closing the calendar
                // that starts the renewal under test. The calendar does not block, so the step
                // goes on while it is open.
                QTest::mouseClick(d.m_dtVystavene->findChild<QToolButton*>(QStringLiteral("dropButton")),
                                  Qt::LeftButton);
                auto* calendar = d.m_dtVystavene->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
                EXPECT_TRUE(calendar->isVisible());
                if (way.day.isValid())
                    calendar->setSelectedDate(way.day);
                // The keys go to the table inside the calendar widget, the part that handles them.
                // Enter confirms the day selected above, while Escape closes without taking one.
                QTest::keyClick(calendar->findChild<QTableView*>(),
                                way.day.isValid() ? Qt::Key_Return : Qt::Key_Escape);
                EXPECT_FALSE(calendar->isVisible());
                EXPECT_EQ(d.m_row.vystavene, way.day.isValid() ? way.day : before);
                EXPECT_EQ(d.Static(1474)->text(), shown(c.lumpSum)) << "Odmena";
                EXPECT_EQ(d.Static(1550)->text(), shown(c.acts)) << "Úkony";
                EXPECT_EQ(d.Static(1551)->text(), shown(c.lumpSum + c.acts)) << "K úhrade";
                // Print comes before OK, so the paper, the row and the lines are compared for the
                // same state of the dialog.
                d.m_btnTlacit->click();
                d.OkButton()->click();
            });
            CFakturaDlg dlg(*m_doc);
            if (c.stored >= 0)
                EXPECT_TRUE(dlg.RunById(id));
            else
                EXPECT_TRUE(dlg.ForKind(DruhFaktura).RunNew());
            EXPECT_TRUE(printed.contains(QLatin1Char('[') + total + QLatin1Char(' ')))
                << printed.toStdString();
            EXPECT_EQ(Read(id).dZmluvnaOdmena, c.lumpSum);
            // The lump sum is kept in the row and not among the lines: an invoice over 595 has
            // lines of 95.
            EXPECT_EQ(LinesSum(id), c.acts);
        }
    }
}

TEST_F(FakturaDlg, EscapeInTheSubjectCancels)
{
    const long own = Insert(Row("F", "5", "/", 2024));
    // The test depends on keyboard focus, so the window has to be activated; the other scripts do
    // without it.
    CModalScript script(CModalScript::Focus::Activate);
    script.Then<CFakturaDlg>([](CFakturaDlg& d) {
        QPlainTextEdit* edit = d.m_pVec->TextEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("text"));
        // Enter must stay in the text and start a new line instead of pressing the default button,
        // while Escape must leave the text field and close the dialog.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(edit->toPlainText().contains(QLatin1Char('\n')));
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    CFakturaDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.RunById(own));
    EXPECT_EQ(Read(own).strVec, QString());
}

TEST_F(FakturaDlg, KUhradeStartsFromTheInvoiceAndOnlyOkTakesItsValuesBack)
{
    FakturaRow row = Row("F", "5", "/", 2024);
    row.datum1 = QDate(2024, 1, 1);
    row.datum2 = QDate(2024, 1, 31);
    row.bDph = true;
    row.dSadzbaDph = 20.5;
    row.dZmluvnaOdmena = 300;
    row.bRezia = true;
    const long own = Insert(row);
    CModalScript script;
    script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
        // A copy, not a reference: it is compared with the live row after the cancelled run.
        const FakturaRow before = d.m_row;
        CModalScript inner;
        // The inner dialog is opened twice and the steps are used in this order: the first looks
        // at the starting values and cancels, the second changes them and confirms.
        inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
            EXPECT_EQ(v.m_nObdobie, 1);
            EXPECT_EQ(v.PeriodFrom(), QDate(2024, 1, 1));
            EXPECT_EQ(v.PeriodTo(), QDate(2024, 1, 31));
            EXPECT_TRUE(v.m_bDph);
            // The row has no flag for the lump sum; the tick is derived from the stored amount of
            // 300. The tick for the acts stays off because bUkony was not set.
            EXPECT_TRUE(v.m_bZmluvnaOdmena);
            EXPECT_TRUE(v.m_bRezia);
            EXPECT_FALSE(v.m_bUkony);
            EXPECT_EQ(v.m_fSadzbaDph, 20.5);
            EXPECT_EQ(v.m_dZmluvnaOdmena, 300);
            v.reject();
        });
        inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
            v.m_nObdobie = 0;
            v.m_dOdmena = 77;
            v.m_bUkony = true;
            v.m_bDph = false;
            v.m_nFaktMena = kEUR;
            v.m_dKurz2 = 25;
            v.m_nMnozstvo2 = 1;
            // done closes with the accepted result without going through accept, so the members
            // set above are handed back as they are.
            v.done(QDialog::Accepted);
        });
        d.m_btnKUhrade->click();
        EXPECT_EQ(Fields(d.m_row), Fields(before)) << "Cancel changes nothing";
        d.m_btnKUhrade->click();
        // The choice 0 stands for the whole case, and taking it back has to clear both dates of
        // the old period.
        EXPECT_FALSE(d.m_row.datum1.isValid());
        EXPECT_FALSE(d.m_row.datum2.isValid());
        EXPECT_EQ(d.m_dOdmena, 77);
        EXPECT_TRUE(d.m_row.bUkony);
        EXPECT_FALSE(d.m_row.bDph);
        EXPECT_EQ(d.m_row.nFaktMena, kEUR);
        EXPECT_EQ(d.Static(1555)->text(), QStringLiteral("25.000"));
        // The 77 comes from the inner dialog. No act is stored for the case, so the outer dialog
        // cannot have computed it itself.
        EXPECT_EQ(d.Static(1550)->text(), QStringLiteral("77.00 Sk"));
    });
    CFakturaDlg dlg(*m_doc);
    dlg.RunById(own);
}

TEST(FakturaDlgKind, TheChooserWaitsForAKind)
{
    // The chooser takes no document, which is why this test needs no fixture.
    CFaktDruhDlg dlg;
    CModalScript script;
    script.Then<CFaktDruhDlg>([](CFaktDruhDlg& d) {
        EXPECT_FALSE(d.OkButton()->isEnabled());
        EXPECT_EQ(d.KindBox()->count(), 2);
        d.KindBox()->setCurrentIndex(1);
        EXPECT_TRUE(d.OkButton()->isEnabled());
        d.OkButton()->click();
    });
    EXPECT_EQ(dlg.DoModal(), mb::IDOK);
    // m_nIndex counts from 0 and the kinds from 1, so the second item is kind 2.
    EXPECT_EQ(dlg.m_nIndex + 1, 2);
}

TEST_F(FakturaDlg, TheCustomerTypedHereAndTheSubjectSavedElsewhereAreBothKept)
{
    const long id = Insert(Row("F", "1", "", 2024));
    // A second connection to the same data file plays another user who saves while the dialog is
    // open.
    CSession other;
    other.Open(DataFile());
    // The two sides change different fields, so nothing has to be asked. OK must not write back
    // the subject that the dialog read when it opened, or the other user's text would be lost.
    EXPECT_TRUE(Open(id, [&](CFakturaDlg& d) {
        d.TextEdit(1187)->setPlainText(QStringLiteral("Beta a.s."));
        ExecuteSql(other, QStringLiteral("UPDATE Faktura SET Vec = 'Spor o dlh' WHERE ID = ?"), {IdParam(id)});
        d.OkButton()->click();
    }));
    EXPECT_EQ(Read(id).strOdberatel, QStringLiteral("Beta a.s."));
    EXPECT_EQ(Read(id).strVec, QStringLiteral("Spor o dlh"));
}

// The question names each field as the dialog labels it (within its group
// where two share a label) and writes each value as the dialog shows it: a
// payment form by its name, a day, an amount with its currency, a tick.
TEST_F(FakturaDlg, AFieldChangedOnBothSidesIsAskedUnderItsLabelWithItsValuesAsShown)
{
    // A question needs three different values: the row starts with form 1, this side picks 2 and
    // the other side stores 3.
    Exec(QStringLiteral("INSERT INTO Forma_uhrady (ID, Nazov) VALUES (3, 'Kartou')"));
    FakturaRow row = Row("F", "1", "", 2024);
    row.strOdberatelIco = QStringLiteral("111");
    row.nFormaUhrady = 1;
    row.dZmluvnaOdmena = 100;
    const long id = Insert(row);
    CSession other;
    other.Open(DataFile());
    CScriptedMessages messages;
    // One answer for each field in conflict, given in advance; Yes keeps the value typed here.
    for (int i = 0; i < 5; ++i)
        messages.Expect(QString(), mb::IDYES);
    EXPECT_TRUE(Open(id, [&](CFakturaDlg& d) {
        d.Edit(1556)->setText(QStringLiteral("222"));
        Pick(d.m_cbFormaUhrady, QStringLiteral("Prevodom"));
        d.m_dtSplatnost->SetYMD(2024, 4, 2);
        CModalScript inner;
        inner.Then<CFaktVypocetDlg>([](CFaktVypocetDlg& v) {
            v.m_bZmluvnaOdmena = true;
            v.m_dZmluvnaOdmena = 1500;
            v.m_bDph = true;
            v.done(QDialog::Accepted);
        });
        d.m_btnKUhrade->click();
        // A flag has two values: only a NULL differs from both sides' values.
        ExecuteSql(
            other,
            QStringLiteral("UPDATE Faktura SET Odberatel_ICO = '333', ID_Forma_uhrady = 3, Splatnost = ?, "
                           "DPH = NULL, Zmluvna_odmena = 2000 WHERE ID = ?"),
            {OleFromDate(QDate(2024, 4, 30)), IdParam(id)});
        d.OkButton()->click();
    }));
    messages.VerifyAllUsed();
    // The questions must come in this order, with the value typed here before the one stored by
    // the other side. The NULL flag is written as "nie".
    EXPECT_EQ(ShownTexts(messages),
              QStringList({FieldQuestion("Odberateľ – IČO", "222", "333"),
                           FieldQuestion("Úhrada", "Prevodom", "Kartou"),
                           FieldQuestion("Dátum splatnosti", "02.04.2024", "30.04.2024"),
                           FieldQuestion("Fakturovať s DPH", "áno", "nie"),
                           FieldQuestion("Odmena", "1500.00 Sk", "2000.00 Sk")}));
    // The form picked here has won over the stored 3, as the Yes answers ask.
    EXPECT_EQ(Read(id).nFormaUhrady, 2);
}

// A contract fee typed as a negative amount is a credit: the amount due is
// reduced by it and the invoice keeps it.
TEST_F(FakturaDlg, ANegativeContractFeeIsACreditOnTheInvoice)
{
    // An act of 1000 and a fee of -500 leave 500 to pay.
    Exec(QStringLiteral(
             "INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, Koniec) VALUES (?, ?, 1000, 0, ?)"),
         {IdParam(kSpis), true, OleFromDate(QDate(2024, 2, 1))});
    FakturaRow row = Row("F", "9", "", 2024);
    row.bUkony = true;
    const long id = Insert(row);
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    EXPECT_TRUE(Open(id, [&](CFakturaDlg& d) {
        CScriptedMessages messages;
        CModalScript inner;
        inner.Then<CFaktVypocetDlg>([](CFaktVypocetDlg& v) {
            auto* tick = v.findChild<QCheckBox*>(QStringLiteral("1564"));
            // The row has no lump sum, so the tick may start cleared; clicking it regardless would
            // clear a tick that is already set.
            if (!tick->isChecked())
                tick->click();
            auto* fee = v.findChild<QLineEdit*>(QStringLiteral("1470"));
            fee->clear();
            // Typed key by key, because setText would get past an input check that rejects the
            // minus sign.
            QTest::keyClicks(fee, QStringLiteral("-500"));
            v.OnCompute();
            EXPECT_EQ(v.m_dZmluvnaOdmena, -500);
            EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("1551"))->text(), QStringLiteral("500.00 Sk"));
            v.accept();
        });
        d.m_btnKUhrade->click();
        EXPECT_TRUE(messages.Shown().empty()) << "no refusal";
        EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("500.00 Sk"));
        d.OkButton()->click();
    }));
    // The sign has to survive saving too, as a stored 500 would turn the credit into a charge.
    EXPECT_EQ(Read(id).dZmluvnaOdmena, -500);
}

} // namespace

// One invoice with VAT: fees of 172.50 at 20 % and a VAT-free expense of 351.
// Its dialog, the amount-due computation, the invoice list and the printed
// invoice ask for the same 558.00; without VAT 523.50.
TEST_F(FakturaDlg, TheAmountDueIsTheSameInTheDialogTheListAndThePrint)
{
    // The amounts make a wrong VAT base visible: 172.50 * 1.2 = 207.00, plus 351 gives 558.00. VAT
    // on the whole sum would give 628.20, and without VAT it is 523.50.
    Exec(QStringLiteral("INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, DPH, Koniec) "
                        "VALUES (?, ?, 172.5, 0, 20, ?)"),
         {IdParam(kSpis), true, OleFromDate(QDate(2024, 2, 1))});
    Exec(QStringLiteral("INSERT INTO Vydavky (ID_Projekt, Fakturovat, Suma, Kurz, DPH) VALUES (?, ?, 351, 1, 0)"),
         {IdParam(kSpis), true});
    FakturaRow row = Row("F", "5", "/", 2024);
    row.bDph = true;
    row.dSadzbaDph = 20;
    row.bUkony = row.bRezia = row.bVydavky = true;
    const long own = Insert(row);
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    {
        // Insert writes the row alone, so the lines are built here with the same choices that the
        // row holds. The list and the print come before the dialog is opened and could not find
        // the amounts otherwise.
        CTransaction transaction(Session());
        RebuildInvoiceLines(Session(), {.nFakturaId = own, .datum1 = {}, .datum2 = {}, .bUkony = true,
                                        .bRezia = true, .bVydavky = true, .dKurz = 1, .nSpisId = kSpis});
        transaction.Commit();
    }

    CFakturaListQuery list;
    // Narrowed to this one invoice; the parameter has to be set before Open runs the query.
    list.m_strWhere = QStringLiteral("Faktura.ID = ?");
    list.SetParameters({IdParam(own)});
    list.Open(Session(), m_doc->m_propsRowset);
    ASSERT_EQ(list.MoveFirst(), S_OK);
    EXPECT_EQ(FormatC(QStringLiteral("%.2f"), {CFakturyView::ListAmount(list)}), QStringLiteral("558.00"));

    QStringList sections;
    for (int i = 0; i < kInvoiceSectionCount; ++i)
        sections << QString();
    sections[20] = QStringLiteral("#SUMA#");
    const auto printed = MergeInvoice(*m_doc, own, sections, {}, nullptr);
    ASSERT_TRUE(printed);
    EXPECT_TRUE(printed->contains(QStringLiteral("558.00"))) << printed->toStdString();

    Open(own, [&](CFakturaDlg& d) {
        EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("558.00 Sk"));
        CModalScript inner;
        // The loop queues two steps, one for each click below: the first with VAT, the second
        // without. The lambda copies vat because it runs after the loop has ended.
        for (const bool vat : {true, false})
            inner.Then<CFaktVypocetDlg>([vat](CFaktVypocetDlg& v) {
                v.findChild<QCheckBox*>(QStringLiteral("1543"))->setChecked(vat);
                v.OnCompute();
                EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("1551"))->text(),
                          vat ? QStringLiteral("558.00 Sk") : QStringLiteral("523.50 Sk"));
                v.accept();
            });
        d.m_btnKUhrade->click();
        EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("558.00 Sk"));
        // The second run starts from the values the first one handed back. The amount has to drop
        // to 523.50 in the outer dialog too, before anything is saved.
        d.m_btnKUhrade->click();
        EXPECT_EQ(d.Static(1551)->text(), QStringLiteral("523.50 Sk"));
    });
}
