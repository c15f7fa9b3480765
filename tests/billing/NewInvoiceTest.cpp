// New invoices on a real data file: the number proposed from the series and
// advanced only when the invoice is issued (OK or at print), the series lock
// against other workstations and the series editor, what Cancel removes, the
// customer block and the rate of a foreign case currency.
#include "billing/BillingRegistration.h"
#include "billing/FaktVypocetDlg.h"
#include "billing/FakturaDlg.h"
#include "billing/FakturaRecord.h"
#include "billing/InvoiceMerge.h"
#include "billing/InvoiceNumbering.h"
#include "cases/CaseFeeTerms.h"
#include "cases/SpisDlg.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "platform/db/Command.h"
#include "platform/db/RowLock.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/LockFileStandIns.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <set>

namespace {

// Names the test that the second process runs. It must match the suite and test name of
// NewInvoiceHelper below, so rename both together.
constexpr const char* kHelper = "NewInvoiceHelper.Run";
// The question asked when another holder has the number series. "Áno" tries again and "Nie" gives
// up.
constexpr const char* kLocked = "Zápis novej faktúry je uzamknutý.";
// The case the invoices are made for. Both data scripts insert a case with this ID, so it cannot
// change on its own.
constexpr long kSpis = 7;
constexpr long kEUR = 4;

// The program's caption on every box shown; a Yes/No box has No as its default.
void ExpectBoxLook(const CScriptedMessages& messages)
{
    for (const CScriptedMessages::Box& box : messages.Shown()) {
        EXPECT_EQ(box.caption, QStringLiteral("Vestoria"));
        // The style packs the button set, the icon and the default button into one number, so the
        // button set is masked out before the comparison. A box that is not Yes/No gets only the
        // caption check.
        if ((box.style & mb::TypeMask) == mb::YESNO) {
            EXPECT_EQ(box.style & mb::DEFBUTTON2, mb::DEFBUTTON2) << "No is the default";
        }
    }
}

// One invoice made without the dialog, as the dialog's steps do it: held,
// read, inserted, issued with the proposed number, released. False on a
// lock conflict (nothing held afterwards).
bool NumberOne(CInvoiceNumbering& numbering, CSession& session)
{
    // A busy series can show itself in two ways, a false result or a lock conflict thrown as an
    // error. Both mean "try again later" to the caller, while other errors are passed on.
    try {
        if (!numbering.Reserve(session, DruhFaktura))
            return false;
    } catch (const CAppError& e) {
        if (e.IsLockConflict())
            return false;
        throw;
    }
    long id = 0;
    // The mark tells that the row is not issued yet. It is declared outside the loop because it
    // must last until the transaction below has dropped it.
    CNewRow mark;
    // A conflict leaves id at 0 and the insert is tried again. The proposed number stays valid
    // meanwhile, because the series is still reserved.
    while (id == 0) {
        try {
            id = CInvoiceNumbering::InsertInvoice(session, kSpis, DruhFaktura, mark);
        } catch (const CAppError& e) {
            // The data file busy with the other's write: the series stays held.
            if (!e.IsLockConflict())
                throw;
        }
    }
    {
        // The number on the invoice, the advanced counter and the removal of the mark are
        // committed together. Another session therefore cannot see an invoice numbered 15 while
        // the counter still says 15.
        CTransaction transaction(session);
        FakturaRow row;
        ReadFaktura(session, id, row);
        const CNumberSeries& proposal = numbering.Proposal();
        row.strPrefix = proposal.m_strPrefix;
        row.strCislo2 = QString::number(proposal.m_nCislo);
        row.strPostfix = proposal.m_strPostfix;
        row.nRok = proposal.m_nRok;
        WriteFaktura(session, row);
        // The counter is told which number and year were really used, since only those decide
        // whether it moves.
        numbering.Advance(session, row.strCislo2, row.nRok);
        mark.Drop(session);
        transaction.Commit();
    }
    mark.Release();
    // The series is let go only after the commit. Released earlier, it could be reserved by the
    // other workstation, which would read the old counter and propose the same number again.
    numbering.Release();
    return true;
}

} // namespace

// Not a test of its own: the other workstation of the tests below.
TEST(NewInvoiceHelper, Run)
{
    // The mode arrives as parts: "lock", data file and table, or "number", data file and how many
    // invoices to make. An ordinary test run has no such parts and skips.
    const QStringList mode = HelperMode();
    if (mode.size() < 3)
        GTEST_SKIP() << "runs only as the helper process";
    if (mode[0] == QLatin1String("lock")) {
        // Holds row 1 of the given table. The parent test ends this by ending the process.
        HoldRowLock(mode[1], mode[2], 1);
    } else if (mode[0] == QLatin1String("number")) {
        CSession session;
        session.Open(mode[1]);
        CInvoiceNumbering numbering;
        HelperSay("ready");
        // Only a success counts. When the series is busy, NumberOne returns false and the same
        // round is tried again, so the helper ends with exactly the number asked for.
        for (int made = 0; made < mode[2].toInt();)
            if (NumberOne(numbering, session))
                ++made;
        // The parent waits for this word before it counts the invoices.
        HelperSay("done");
    }
}

// Every test starts with two separate series, F15/2005 for invoices and Z3/2005 for advance
// invoices, and with case 7, which has an agreed fee of 500 and one billable act. Create drives
// the real dialog through a script, and the small query helpers then read the data file to see
// what was left behind.
class NewInvoice : public COfficeFixture
{
protected:
    // Cases 11 to 15 exist for the customer block. A client row with Klient -1 marks the client,
    // Typ 1 points to Partner and Typ 2 to Kontakt. Case 11 has two rows of which only Alfa is
    // marked, 12 has a blank street and no legal form, 13 is a person, 14 has no marked row and 15
    // has an unknown type.
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Admin', 'Adam'), (2, 'Novák', 'Ján');"
            "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov, Ulica, Mesto, PSC, ICO) "
            "VALUES (3, 'Hlavný', 'AK Šťastná', 'Hlavná 1', 'Bratislava', '811 01', '123');"
            "INSERT INTO Forma (ID, Nazov) VALUES (1, 's.r.o.');"
            "INSERT INTO Titul (ID, Nazov) VALUES (1, 'JUDr.');"
            "INSERT INTO Partner (ID, Nazov, ID_Forma, Ulica, Mesto, PSC, ICO, DIC, ICDPH) VALUES "
            "(1, 'Alfa', 1, 'Hlavná 1', 'Nitra', '949 01', '123', '456', 'SK456'),"
            "(2, 'Beta', NULL, '  ', 'Trnava', '917 01', NULL, NULL, NULL);"
            "INSERT INTO Kontakt (ID, Priezvisko, Meno, ID_Titul, Ulica, Mesto, PSC) "
            "VALUES (1, 'Malá', 'Eva', 1, 'Krátka 2', 'Žilina', '010 01');"
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 1, 2024, 2), (11, 2, 2024, 2), "
            "(12, 3, 2024, 2), (13, 4, 2024, 2), (14, 5, 2024, 2), (15, 6, 2024, 2);"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES "
            "(7, 1, 1, -1), (11, 2, 1, 0), (11, 1, 1, -1), (12, 2, 1, -1), (13, 1, 2, -1), (14, 1, 1, 0), "
            "(15, 1, 3, -1);"
            "UPDATE DokladFaktury SET Prefix = 'F', Cislo = 15, Postfix = '/', Rok = 2005;"
            "UPDATE DokladZalohy SET Prefix = 'Z', Cislo = 3, Postfix = '/', Rok = 2005;");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
        // The fee terms are set directly, without opening the case dialog. They carry the case's
        // ID so that they match the current case in the context.
        m_doc->Part<CaseFeeTerms>().nKind = 2;
        m_doc->Part<CaseFeeTerms>().dAmount = 500;
        m_doc->Part<CaseFeeTerms>().nSpisId = kSpis;
        // The office counts as a VAT payer. NewOfficeInvoice switches this value from case to
        // case.
        m_doc->m_bDph = 1;
        // One billable act of the case: a fee of 100 and an overhead of 20.
        Exec(
            QStringLiteral(
                "INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, Koniec) VALUES (?, ?, 100, 20, ?)"),
            {IdParam(kSpis), true, OleFromDate(QDate(2024, 2, 1))});
    }
    void TearDown() override
    {
        // The print task is static in CFakturaDlg, and tests install lambdas that capture their
        // own locals. It has to be removed before another test runs.
        CFakturaDlg::SetPrintTask(nullptr);
        COfficeFixture::TearDown();
    }

    // The counter is the next number to be given and not the last one used: 15 means that the next
    // invoice is F15. Each series is the single row with ID 1 in its table.
    long Counter(const char* table)
    {
        return Scalar(QStringLiteral("SELECT Cislo FROM %1 WHERE ID = 1").arg(QLatin1String(table)))
            .toLongLong();
    }
    long Count(const QString& sql, const QList<QVariant>& params = {})
    {
        return Scalar(sql, params).toLongLong();
    }
    // The rows an invoice left: Faktura, Faktura_body, Faktura_uhrada.
    QString RowsOf(long id)
    {
        // "1 1 0" is an invoice with one line and no payment, and "0 0 0" means that nothing is
        // left. A single comparison therefore covers leftover lines and payments as well.
        return QStringLiteral("%1 %2 %3")
            .arg(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID = ?"), {IdParam(id)}))
            .arg(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE ID_Faktura = ?"),
                       {IdParam(id)}))
            .arg(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada WHERE ID_Faktura = ?"),
                       {IdParam(id)}));
    }
    // Also answers true when the holder is a dialog in this same process, which is how the tests
    // see the lock while their own dialog is open.
    bool SeriesHeld(const char* table = "DokladFaktury")
    {
        return CRowLock::IsLockedElsewhere(DataFile(), QString::fromLatin1(table), 1);
    }
    // A new invoice of `druh` with `act` in its dialog; `id` gets its row.
    bool Create(int druh, const std::function<void(CFakturaDlg&)>& act, long* id = nullptr)
    {
        CModalScript script;
        script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
            // The ID is taken before the action runs, so the caller has it even when the action
            // cancels and the row is deleted.
            if (id)
                *id = d.RecordId();
            act(d);
        });
        CFakturaDlg dlg(*m_doc);
        // The result is true when the invoice stays. That includes one which was printed and then
        // cancelled, because printing has already issued it.
        return dlg.ForKind(druh).RunNew();
    }
};

TEST_F(NewInvoice, TheSeriesProposesTheNumberAndOnlyTheIssueAdvancesIt)
{
    struct Row
    {
        const char* name;
        int druh;
        long start;        // the series' counter before
        const char* typed; // over the proposal; null: kept
        const char* rok;
        bool ok;
        const char* shown;
        long after;
    };
    // The counter moves only when the number used is at least the proposed one and the year is the
    // same. From 15, keeping the proposal gives 16 and typing 40 gives 41, while 12 fills a gap
    // and leaves 15. Number 20 in 2006 leaves 15 too, and a counter of 0 proposes nothing and
    // stays at 0.
    const Row rows[] = {
        {"a counter of 0 proposes nothing", 1, 0, nullptr, nullptr, true, "", 0},
        {"the proposal kept", 1, 15, nullptr, nullptr, true, "15", 16},
        {"a gap filled", 1, 15, "12", nullptr, true, "15", 15},
        {"typed higher", 1, 15, "40", nullptr, true, "15", 41},
        {"another year", 1, 15, "20", "2006", true, "15", 15},
        {"cancelled", 1, 15, nullptr, nullptr, false, "15", 15},
        {"a cost statement shares the invoices' series", 3, 15, nullptr, nullptr, true, "15", 16},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The lines go along with the invoices and the counter is reset, so no row of the table
        // depends on the one before it.
        Exec(QStringLiteral("DELETE FROM Faktura_body"));
        Exec(QStringLiteral("DELETE FROM Faktura"));
        Exec(QStringLiteral("UPDATE DokladFaktury SET Cislo = ?"), {IdParam(r.start)});
        long id = 0;
        QString shown, year;
        bool held = false;
        CScriptedMessages messages;
        const bool made = Create(
            r.druh,
            [&](CFakturaDlg& d) {
                shown = d.Edit(1117)->text();
                year = d.Edit(1046)->text();
                // Asked from inside the dialog, since the lock is expected only for as long as the
                // dialog is open.
                held = SeriesHeld();
                EXPECT_EQ(d.Edit(1146)->text(), QStringLiteral("F"));
                EXPECT_EQ(d.m_row.bDph, r.druh != DruhTrovy) << "a cost statement is without VAT";
                // A null entry leaves the proposed text untouched, so that the case tests the
                // proposal itself.
                if (r.typed)
                    d.Edit(1117)->setText(QString::fromUtf8(r.typed));
                if (r.rok)
                    d.Edit(1046)->setText(QString::fromUtf8(r.rok));
                if (r.ok)
                    d.OkButton()->click();
                else
                    d.reject();
            },
            &id);
        EXPECT_EQ(made, r.ok);
        EXPECT_TRUE(held) << "the series is held while the dialog is open";
        EXPECT_FALSE(SeriesHeld()) << "and free once it ended";
        EXPECT_EQ(shown, QString::fromUtf8(r.shown));
        EXPECT_EQ(year, QStringLiteral("2005"));
        EXPECT_EQ(Counter("DokladFaktury"), r.after);
        // The advance invoices have a counter of their own, which must stay at 3 whatever happens
        // in the invoice series.
        EXPECT_EQ(Counter("DokladZalohy"), 3);
        if (r.ok) {
            // The row is read back from the data file, so these checks cover what was stored and
            // not what the dialog held.
            FakturaRow row;
            ASSERT_TRUE(ReadFaktura(Session(), id, row));
            EXPECT_EQ(row.nSpis, kSpis);
            EXPECT_EQ(row.nDruh, r.druh);
            EXPECT_EQ(row.nVybavuje, 1);
            EXPECT_EQ(row.strDodavatel, QStringLiteral("AK Šťastná")) << "the first profile";
            EXPECT_EQ(row.dZmluvnaOdmena, 500);
            EXPECT_EQ(row.strCislo2, QString::fromUtf8(r.typed ? r.typed : r.shown));
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE ID_Faktura = ?"),
                            {IdParam(id)}),
                      1);
        } else {
            EXPECT_EQ(RowsOf(id), QStringLiteral("0 0 0"));
        }
    }
}

TEST_F(NewInvoice, AnAdvanceInvoiceHasItsOwnSeriesNoAmountsAndNoLines)
{
    long id = 0;
    // Starting at -1 makes sure that the zeros checked below were really read from the dialog.
    double odmena = -1, rezia = -1, zmluvna = -1;
    CScriptedMessages messages;
    EXPECT_TRUE(Create(
        DruhZalohova,
        [&](CFakturaDlg& d) {
            EXPECT_EQ(d.Edit(1146)->text(), QStringLiteral("Z"));
            EXPECT_EQ(d.Edit(1117)->text(), QStringLiteral("3"));
            odmena = d.m_dOdmena;
            rezia = d.m_dRezia;
            zmluvna = d.m_row.dZmluvnaOdmena;
            d.OkButton()->click();
        },
        &id));
    EXPECT_EQ(odmena, 0);
    EXPECT_EQ(rezia, 0);
    // The case has an agreed fee of 500, but an advance invoice does not take it over.
    EXPECT_EQ(zmluvna, 0);
    EXPECT_EQ(RowsOf(id), QStringLiteral("1 0 0"));
    // Only the advance series moves, from 3 to 4, and the invoice series keeps its 15.
    EXPECT_EQ(Counter("DokladZalohy"), 4);
    EXPECT_EQ(Counter("DokladFaktury"), 15);
}

TEST_F(NewInvoice, AForeignCaseCurrencyWithoutASheetWarnsAndBillsOnlyWhatNeedsNoRate)
{
    // The case is billed in EUR and the data has no exchange-rate sheet, so the rate lookup finds
    // nothing and the user is warned.
    m_doc->Part<CaseFeeTerms>().nMena = kEUR;
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Nenašiel sa záznam v kurzovom lístku."));
    FakturaRow row;
    double odmena = -1, rezia = -1, vydavky = -1;
    Create(DruhFaktura, [&](CFakturaDlg& d) {
        row = d.m_row;
        odmena = d.m_dOdmena;
        rezia = d.m_dRezia;
        vydavky = d.m_dVydavky;
        d.reject();
    });
    // The test stops here if the count is wrong, because the next line reads the first box.
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Kurzový lístok"));
    EXPECT_EQ(row.nMena, kEUR);
    EXPECT_EQ(row.nFaktMena, kEUR);
    // Without a sheet both the rate and its units stay 0, and the dialog still opens.
    EXPECT_EQ(row.dKurz, 0);
    EXPECT_EQ(row.nMnozstvo2, 0);
    EXPECT_EQ(odmena, 100) << "fees are in the case currency";
    // The overhead of 20 would have to be converted with a rate and so comes out as 0. The act's
    // fee of 100 and the agreed 500 are already in the case currency and stay.
    EXPECT_EQ(rezia, 0);
    EXPECT_EQ(vydavky, 0);
    EXPECT_EQ(row.dZmluvnaOdmena, 500);
}

TEST_F(NewInvoice, CancelRemovesWhatWasAttachedAndAFailedOkKeepsEverythingOpen)
{
    // Payments, a settled advance and "&Tlačiť" (its preview only): Cancel leaves nothing.
    CFakturaDlg::SetPrintTask([](CTessaroDoc&, long, int, std::function<bool()>, QWidget*) {});
    long id = 0;
    long stored = 0;
    CScriptedMessages messages;
    EXPECT_FALSE(Create(
        DruhFaktura,
        [&](CFakturaDlg& d) {
            // The payments are written while the dialog is open, as rows attached to an invoice
            // that is not issued yet. Cancel has to find and remove them.
            Exec(QStringLiteral(
                     "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (?, 1, 10), (?, 2, 20)"),
                 {IdParam(d.RecordId()), IdParam(d.RecordId())});
            d.m_btnTlacit->click();
            // Counted before Cancel, because the row is gone afterwards. It shows that the print
            // button stored the number 15 without issuing the invoice.
            stored = Count(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID = ? AND Cislo2 = '15'"),
                           {IdParam(d.RecordId())});
            d.reject();
        },
        &id));
    EXPECT_EQ(stored, 1) << "\"&Tlačiť\" writes at once";
    EXPECT_EQ(RowsOf(id), QStringLiteral("0 0 0"));
    EXPECT_EQ(Counter("DokladFaktury"), 15);

    // The series advance fails: nothing is written, the dialog and the lock stay.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER Keep BEFORE UPDATE ON DokladFaktury BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    // The text of the trigger's RAISE reaches the user as the error message, so exactly this word
    // is expected once.
    CScriptedMessages failing;
    failing.Expect(QStringLiteral("kept"));
    bool stayed = false, held = false;
    QString written;
    EXPECT_TRUE(Create(
        DruhFaktura,
        [&](CFakturaDlg& d) {
            d.OkButton()->click();
            stayed = d.isVisible();
            held = SeriesHeld();
            // The stored number is appended with "-" standing for NULL, so "1 0 0-" means one row
            // with no lines, no payments and no number. The failed OK has to take back everything
            // it wrote in the same attempt.
            written = RowsOf(d.RecordId()) +
                      Scalar(QStringLiteral("SELECT ifnull(Cislo2, '-') FROM Faktura WHERE ID = ?"),
                             {IdParam(d.RecordId())})
                          .toString();
            // With the obstacle gone, the same open dialog must succeed on the second OK, without
            // being reopened.
            Session().ExecuteScript(QStringLiteral("DROP TRIGGER Keep;"));
            d.OkButton()->click();
        },
        &id));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(held);
    EXPECT_EQ(written, QStringLiteral("1 0 0-")) << "the empty row only";
    EXPECT_EQ(RowsOf(id), QStringLiteral("1 1 0"));
    EXPECT_EQ(Counter("DokladFaktury"), 16);
}

TEST_F(NewInvoice, PrintingIssuesTheInvoiceAndAPreviewDoesNot)
{
    struct Case
    {
        const char* name;
        bool print;     // "&Tlač" runs the check; the preview does not
        bool duplicate; // another invoice took the number meanwhile
        bool kept;
        long counter;
    };
    // Printing issues the invoice and moves the counter to 16, so Cancel afterwards no longer
    // removes it. A preview and a failed number check both leave 15 and no invoice.
    const Case cases[] = {
        {"printed, then cancelled", true, false, true, 16},
        {"previewed, then cancelled", false, false, false, 15},
        {"the number taken meanwhile", true, true, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM Faktura"));
        Exec(QStringLiteral("UPDATE DokladFaktury SET Cislo = 15"));
        int printed = 0;
        // Stands in for the print window. The function passed as "before" is the check that issues
        // the invoice, so calling it means printing and leaving it alone means a preview.
        CFakturaDlg::SetPrintTask([&](CTessaroDoc&, long, int, std::function<bool()> before, QWidget*) {
            // The other invoice is added only now, after the dialog has already proposed 15. The
            // proposal was free when the dialog opened, and the clash shows up only in the check
            // before printing.
            if (c.duplicate)
                Exec(QStringLiteral(
                    "INSERT INTO Faktura (Prefix, Cislo2, Postfix, Rok) VALUES ('F', '15', '/', 2005)"));
            // The count rises only when the check agrees. With the number taken it returns false
            // and nothing is printed.
            if (c.print && before())
                ++printed;
        });
        CScriptedMessages messages;
        if (c.duplicate)
            messages.Expect(QStringLiteral("Číslo faktúry: F15/2005 je už evidované.  "));
        long id = 0;
        const bool made = Create(
            DruhFaktura,
            [&](CFakturaDlg& d) {
                d.m_btnTlacit->click();
                // Edits after printing are dropped with Cancel.
                d.TextEdit(1187)->setPlainText(QStringLiteral("zmena"));
                d.reject();
            },
            &id);
        // Create reports true after a Cancel when the invoice had already been issued by printing.
        EXPECT_EQ(made, c.kept);
        EXPECT_EQ(printed, c.kept ? 1 : 0);
        EXPECT_EQ(RowsOf(id), c.kept ? QStringLiteral("1 1 0") : QStringLiteral("0 0 0"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0)
            << "issued at print an ordinary invoice, cancelled gone with its mark";
        EXPECT_EQ(Counter("DokladFaktury"), c.counter);
        EXPECT_FALSE(SeriesHeld());
        if (c.kept) {
            // The customer text typed after printing must not reach the stored invoice, which
            // keeps what was printed.
            EXPECT_NE(Scalar(QStringLiteral("SELECT Odberatel FROM Faktura WHERE ID = ?"), {IdParam(id)})
                          .toString(),
                      QStringLiteral("zmena"));
        }
    }
}

TEST_F(NewInvoice, UntilItIsIssuedANewInvoiceIsNoInvoiceOfItsCase)
{
    // While its dialog is open the row is marked and held: the case counts
    // no invoice and a start in between leaves it. OK issues it.
    CSubsystemRegistry::Instance().Clear();
    RegisterBilling(CSubsystemRegistry::Instance());
    // Both variables start with values the test would fail on, so a dialog action that never ran
    // is noticed.
    bool counted = true;
    int removed = -1;
    long id = 0;
    CScriptedMessages messages;
    EXPECT_TRUE(Create(
        DruhFaktura,
        [&](CFakturaDlg& d) {
            counted = CSpisDlg::HasInvoices(Session(), kSpis);
            // Runs the clean-up of a program start while the dialog is open. The row has its mark
            // but is also held, so the clean-up must leave it alone and return 0.
            removed = RemoveAbandonedNewRows(*m_doc);
            d.OkButton()->click();
        },
        &id));
    EXPECT_FALSE(counted);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(CSpisDlg::HasInvoices(Session(), kSpis));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);

    // One whose program died with the dialog open (its mark left, held by
    // nobody) goes at the next start with its lines and payments.
    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Faktura (ID, ID_Spis) VALUES (90, 7);"
                       "INSERT INTO Faktura_body (ID_Faktura, Suma) VALUES (90, 10);"
                       "INSERT INTO Faktura_uhrada (ID_Faktura, Ciastka) VALUES (90, 10);"
                       "INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ('Faktura', 90)"));
    // Row 90 has a mark and no holder, so it is the only one removed. The invoice issued above has
    // lost its mark and stays with its line.
    EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 1);
    EXPECT_EQ(RowsOf(90), QStringLiteral("0 0 0"));
    EXPECT_EQ(RowsOf(id), QStringLiteral("1 1 0"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
    // The registry is shared by the whole process, so it is left empty for the tests that follow.
    CSubsystemRegistry::Instance().Clear();
}

TEST_F(NewInvoice, TheCustomerBlockComesFromTheCaseClient)
{
    struct Case
    {
        const char* name;
        long spis;
        const char* block;
        const char* ico;
        const char* dic;
        const char* icdph;
    };
    // The block has one line per part that is present, joined with CR LF. In case 12 the street is
    // only blanks and gets no line. A person's name is followed by a space, and the company
    // numbers stay empty for a person.
    const Case cases[] = {
        {"company with legal form and address", 11, "Alfa s.r.o.\r\nHlavná 1\r\nNitra\r\n949 01", "123",
         "456", "SK456"},
        {"company without street", 12, "Beta\r\nTrnava\r\n917 01", "", "", ""},
        {"person with a title", 13, "JUDr. Eva Malá \r\nKrátka 2\r\nŽilina\r\n010 01", "", "", ""},
        {"no client row", 14, "", "", "", ""},
        {"a client of another type", 15, "", "", "", ""},
    };
    // The dialog is never opened. FillCustomer works from the case ID it is given, so one dialog
    // serves all the cases.
    CFakturaDlg dlg(*m_doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomerBlock b = dlg.FillCustomer(c.spis);
        EXPECT_EQ(b.strBlock, QString::fromUtf8(c.block));
        EXPECT_EQ(b.strIco, QString::fromUtf8(c.ico));
        EXPECT_EQ(b.strDic, QString::fromUtf8(c.dic));
        EXPECT_EQ(b.strIcdph, QString::fromUtf8(c.icdph));
    }
}

TEST_F(NewInvoice, AHeldSeriesIsWaitedForOnRequestAndTheOtherSeriesIsFree)
{
    {
        // "Nie": nothing is inserted; an advance invoice is made meanwhile
        // without a question.
        CHelperProcess other(kHelper, QStringLiteral("lock|%1|DokladFaktury").arg(DataFile()));
        {
            CScriptedMessages messages;
            messages.Expect(QString::fromUtf8(kLocked), mb::IDNO);
            CFakturaDlg dlg(*m_doc);
            // A cost statement is asked for while the table DokladFaktury is locked, which shows
            // that it takes its number from the invoices' series.
            EXPECT_FALSE(dlg.ForKind(DruhTrovy).RunNew());
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura")), 0);
            ExpectBoxLook(messages);
        }
        CScriptedMessages none;
        // No message is expected here although the helper still holds the invoice series, because
        // the advance invoices lock a different table.
        EXPECT_TRUE(Create(DruhZalohova, [](CFakturaDlg& d) { d.OkButton()->click(); }));
        EXPECT_EQ(Counter("DokladZalohy"), 4);
    }
    // "Áno" while it holds asks again; once the holder is gone (killed: the
    // system frees its locks) the next "Áno" goes through.
    CHelperProcess other(kHelper, QStringLiteral("lock|%1|DokladFaktury").arg(DataFile()));
    CScriptedMessages messages;
    // The first "Áno" meets the lock again and brings the second question. The helper is killed
    // while that one is being answered, so the attempt after it finds the series free.
    messages.Expect(QString::fromUtf8(kLocked), mb::IDYES)
        .Expect(QString::fromUtf8(kLocked), mb::IDYES, [&other] { other.Kill(); });
    EXPECT_TRUE(Create(DruhFaktura, [](CFakturaDlg& d) { d.OkButton()->click(); }));
    EXPECT_EQ(Counter("DokladFaktury"), 16);
    ExpectBoxLook(messages);
}

// Something other than the lock file in its place: the new invoice says
// why, once, and nothing is made.
TEST_F(NewInvoice, ARefusedLockFileIsToldOnceAndNoInvoiceIsMade)
{
    // The first function is the attempt, made with a new dialog each time. The second one checks
    // afterwards that no row was added and that the counter still says 15.
    ExpectEachLockFileStandInToldOnce<CFakturaDlg>(
        DataFile() + QStringLiteral("-locks"),
        [&] { return CFakturaDlg(*m_doc).ForKind(DruhFaktura).RunNew(); },
        [&] {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura")), 0);
            EXPECT_EQ(Counter("DokladFaktury"), 15);
        });
}

TEST_F(NewInvoice, AnOpenNewInvoiceHoldsItsSeriesInThisProgramToo)
{
    CScriptedMessages messages;
    // The order matters: the series editor's refusal comes first, then the question of the second
    // new invoice, which is answered with "Nie".
    messages.Expect(QStringLiteral("Tento číselný rad práve používa iný užívateľ."), mb::IDOK)
        .Expect(QString::fromUtf8(kLocked), mb::IDNO);
    bool editorRefused = false, nested = true;
    EXPECT_FALSE(Create(DruhFaktura, [&](CFakturaDlg& d) {
        // Confirms that the open dialog holds the series before the editor and the second dialog
        // are tried against it.
        editorRefused = SeriesHeld();
        // The series editor says so and shows nothing.
        m_doc->OnNumberingFaktury();
        CFakturaDlg same(*m_doc);
        // A cost statement shares the series, so it meets the lock held by the outer dialog of the
        // same program. It must end with false and leave the outer dialog open.
        nested = same.ForKind(DruhTrovy).RunNew();
        d.reject();
    }));
    EXPECT_TRUE(editorRefused) << "the series editor meets the lock";
    EXPECT_FALSE(nested);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura")), 0);
    ExpectBoxLook(messages);
}

TEST_F(NewInvoice, TwoWorkstationsNumberingAtOnceGiveDistinctNumbers)
{
    constexpr int kEach = 20;
    // The helper begins its twenty invoices in a process of its own while the loop below makes
    // twenty here, so the two compete for the same series.
    CHelperProcess other(kHelper, QStringLiteral("number|%1|%2").arg(DataFile()).arg(kEach));
    CSession session;
    session.Open(DataFile());
    CInvoiceNumbering numbering;
    // As in the helper, a busy series does not count as a round, and the loop goes on until twenty
    // invoices are made.
    for (int made = 0; made < kEach;)
        if (NumberOne(numbering, session))
            ++made;
    // Counting has to wait for the helper, or some of its invoices would still be missing.
    other.WaitFor("done");
    CCommand numbers(session);
    numbers.Prepare(QStringLiteral("SELECT Cislo2 FROM Faktura"), CCommand::kReadOnly);
    // The set drops repeated numbers while the row count keeps them, so the two differ as soon as
    // one number is given twice.
    std::set<long> distinct;
    int rows = 0;
    while (numbers.Step()) {
        distinct.insert(numbers.Value(0).toString().toLong());
        ++rows;
    }
    EXPECT_EQ(rows, 2 * kEach);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(2 * kEach));
    EXPECT_EQ(*distinct.begin(), 15);
    // Forty distinct numbers with 15 the lowest and 54 the highest leave no room for a gap. The
    // counter then stands at 55.
    EXPECT_EQ(*distinct.rbegin(), 15 + 2 * kEach - 1);
    EXPECT_EQ(Counter("DokladFaktury"), 15 + 2 * kEach);
}

// A new office as newoffice makes it: its starter rows, a profile and a first case.
class NewOfficeInvoice : public NewInvoice
{
protected:
    // This replaces the parent's script entirely, so the number series are those of the starter
    // rows and not F15 and Z3. The parent's SetUp still runs, which is why the case must have ID 7
    // here too.
    QString DataScript() const override
    {
        QFile starter(QStringLiteral(":/office/starter.sql"));
        EXPECT_TRUE(starter.open(QIODevice::ReadOnly));
        return QString::fromUtf8(starter.readAll()) +
               QStringLiteral(
                   "INSERT INTO Uzivatel (ID, Priezvisko) VALUES (1, 'Správca');"
                   "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov) VALUES (1, 'Kancelária', 'AK Šťastná');"
                   "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa');"
                   "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 1, 2026, 2);"
                   "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (7, 1, 1, -1);");
    }
};

TEST_F(NewOfficeInvoice, TheFirstInvoiceAndTheFirstAdvanceInvoiceAreBothIssued)
{
    CScriptedMessages messages;
    QStringList issued;
    // The kinds alternate, so each series is used, left while the other one moves, and used again.
    // This shows that the two count independently.
    for (const int druh : {DruhFaktura, DruhZalohova, DruhFaktura, DruhZalohova}) {
        SCOPED_TRACE(druh);
        bool stayed = false;
        long id = 0;
        const bool made = Create(
            druh,
            [&](CFakturaDlg& d) {
                d.OkButton()->click();
                stayed = d.isVisible();
                // A dialog that refused OK is closed here. Otherwise the test would hang in it
                // instead of reporting the refusal.
                if (stayed)
                    d.reject();
            },
            &id);
        EXPECT_TRUE(made);
        EXPECT_FALSE(stayed) << "refused";
        FakturaRow row;
        if (ReadFaktura(Session(), id, row))
            issued << FormatInvoiceNumber(row.strPrefix, row.strCislo2, row.strPostfix, row.nRok);
    }
    // The starter series run in the current year. Invoices have no prefix and advance invoices
    // have "Z", and both begin at 1.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(issued, QStringList({QStringLiteral("1/%1").arg(year), QStringLiteral("Z1/%1").arg(year),
                                   QStringLiteral("2/%1").arg(year), QStringLiteral("Z2/%1").arg(year)}));
}

// A contract fee of 1000 in a new office: a VAT payer's new invoice carries
// the base rate of the VAT code list, shown and changeable in "K úhrade", and
// prints with its VAT; it prints exempt for an office that pays no VAT, or
// when its user cleared the rate.
TEST_F(NewOfficeInvoice, AVatPayersNewInvoiceCarriesTheBaseRateUnlessItsUserClearsIt)
{
    // Removes the act that SetUp added, so the agreed fee of 1000 is the only amount on the
    // invoice.
    Exec(QStringLiteral("DELETE FROM Diar"));
    m_doc->Part<CaseFeeTerms>().dAmount = 1000;
    const auto sections = LoadInvoiceTemplate(nullptr, m_doc->m_strAppDir, QStringLiteral("Faktura.htm"));
    // The template is dereferenced for every case below, so the test ends here if it could not be
    // loaded.
    ASSERT_TRUE(sections);
    struct Case
    {
        const char* name;
        bool payer;
        bool cleared; // the rate emptied in "K úhrade", then computed and OK'd
        const char* shown;
        const char* due; // the dialog's total once "K úhrade" closed
        double stored;
        const char* summary;
    };
    // With the rate of 23, a fee of 1000 gives 230 VAT and a total of 1230. With the rate cleared,
    // or for an office that pays no VAT, the whole 1000 moves from the tax base to the exempt
    // amount and the total stays 1000.
    const Case cases[] = {
        {"a VAT payer's invoice OK'd as it comes", true, false, "23", "1230.00 Sk", 23,
         "Základ dane 1000.00 Sk Oslobodené od DPH 0.00 Sk Sadzba DPH 23% DPH 230.00 Sk "
         "Suma na úhradu 1230.00 Sk"},
        {"the rate cleared by its user", true, true, "23", "1000.00 Sk", 0,
         "Základ dane 0.00 Sk Oslobodené od DPH 1000.00 Sk Sadzba DPH 0% DPH 0.00 Sk "
         "Suma na úhradu 1000.00 Sk"},
        {"an office that pays no VAT", false, false, "", "1000.00 Sk", 0,
         "Základ dane 0.00 Sk Oslobodené od DPH 1000.00 Sk Sadzba DPH 0% DPH 0.00 Sk "
         "Suma na úhradu 1000.00 Sk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc->m_bDph = c.payer ? 1 : 0;
        CScriptedMessages messages;
        QString shown, due;
        bool editable = false;
        long id = 0;
        EXPECT_TRUE(Create(
            DruhFaktura,
            [&](CFakturaDlg& d) {
                // This second script has to exist before the button is clicked, because the click
                // returns only once the inner dialog has closed.
                CModalScript inner;
                inner.Then<CFaktVypocetDlg>([&](CFaktVypocetDlg& v) {
                    auto* rate = v.findChild<QComboBox*>(QStringLiteral("1401"));
                    shown = rate->currentText();
                    editable = rate->isEnabled();
                    // Leaving by Cancel changes nothing, so this path shows what the invoice
                    // carries without any action of its user.
                    if (!c.cleared) {
                        v.reject();
                        return;
                    }
                    // The rate is emptied with real key presses, as a user would do it, so
                    // whatever the box does on editing takes place as well.
                    rate->lineEdit()->selectAll();
                    QTest::keyClick(rate->lineEdit(), Qt::Key_Backspace);
                    // The amounts are computed again before the dialog is accepted, so that they
                    // follow the emptied rate.
                    v.OnCompute();
                    v.accept();
                });
                d.m_btnKUhrade->click();
                // The total is read after the inner dialog has closed, because only then does the
                // invoice dialog show its outcome.
                due = d.Static(1551)->text();
                d.OkButton()->click();
            },
            &id));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(due, QString::fromUtf8(c.due));
        EXPECT_EQ(editable, c.payer);
        FakturaRow row;
        ASSERT_TRUE(ReadFaktura(Session(), id, row));
        // Clearing the rate does not change the VAT mark of the invoice. It stays set for a payer,
        // while the stored rate becomes 0.
        EXPECT_EQ(row.bDph, c.payer);
        EXPECT_EQ(row.dSadzbaDph, c.stored);
        const auto merged = MergeInvoice(*m_doc, id, *sections, {}, nullptr);
        ASSERT_TRUE(merged);
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        // Matches from the tax base to the total and then takes two more words, the amount and the
        // currency. Without a match the captured text is empty and the comparison fails.
        static const QRegularExpression summary(QStringLiteral("Základ dane.*Suma na úhradu \\S+ \\S+"));
        // Tags become spaces and runs of white space shrink to one, so the check depends on the
        // words and amounts of the print and not on its layout.
        const QString text = QString(*merged).replace(tag, QStringLiteral(" ")).simplified();
        EXPECT_EQ(summary.match(text).captured(), QString::fromUtf8(c.summary)) << text.toStdString();
    }
}
