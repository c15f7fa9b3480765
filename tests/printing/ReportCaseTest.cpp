// The case reports: the engine's blocks and sums over Part-typical numbers,
// the date window, the head of each agenda with its client, detail row and
// party lists, the dispatch of the print command, and the errors that leave
// no report behind.
#include "planning/ActSpan.h"
#include "printing/CaseReportEngine.h"
#include "tests/printing/ReportCaseFixture.h"
#include "tests/support/DateCases.h"
#include "tests/support/ScriptedMessages.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace {

using ReportCase = ReportCaseFixture;

// Eight markers cut this template into nine segments: the head, then rows and sums for the U, V
// and P blocks, the Z rows and the closing totals. Three placeholders sit where they don't belong
// on purpose: #SUCET1_U# in the head and #CISLO# in the SU and T segments. They must come out
// unfilled, which shows that a segment is filled only with its own values.
const QString kBlocks =
    QStringLiteral("H[#CISLO#|#MENA#|#DATUM1#|#DATUM2#|#SUCET1_U#]<!--[B1]-->"
                   "U[#D_U#|#T_U#|#POLOZKA_U#|#PODLA_U#|#CENA_U#|#DP_U#|#DPH_U#|#SPOLU_U#]<!--[B1]-->"
                   "SU[#SUCET1_U#|#SUCET2_U#|#SUCET3_U#|#CISLO#]<!--[B2]-->"
                   "V[#D_V#|#POLOZKA_V#|#CENA_V#|#DP_V#|#DPH_V#|#SPOLU_V#]<!--[B2]-->"
                   "SV[#SUCET1_V#|#SUCET2_V#|#SUCET3_V#]<!--[B3]-->"
                   "P[#D_P#|#POLOZKA_P#|#SPOLU_P#]<!--[B3]-->"
                   "SP[#SUCET3_P#]<!--[B4]-->"
                   "Z[#D_Z#|#POLOZKA_Z#|#ZALOHA#|#ZAPLATENE#]<!--[B4]-->"
                   "T[#SUCET1_Z#|#SUCET2_Z#|#CISLO#]");

// Describes case 1 of the fixture. A default COleDate is unset, so a call without arguments gives
// a window open at both ends and a call with one argument leaves the end open.
CaseReportData Case1(const COleDate& od = COleDate(), const COleDate& doo = COleDate())
{
    CaseReportData d;
    d.nID = 1;
    d.strCislo = QStringLiteral("T7/2004");
    d.strMena = QStringLiteral("EUR");
    d.dtOd = od;
    d.dtDo = doo;
    return d;
}

COleDate Day(int y, int m, int d)
{
    COleDate date;
    date.SetDate(y, m, d);
    return date;
}

// The expected text can be checked by hand. 20% of 100.26 is 20.052, printed as 20.10, so the tax
// goes to the nearest tenth before it is added: 100.26 + 20.10 = 120.36. The U sum is 100.26 -
// 100.26 + 0 + 150 + 10 = 160.00, with tax 20.10 - 20.10 + 0 + 30 + 0 = 30.00. A negative rate
// works the same way: -5% of 3050.00 is -152.50, which brings the V tax to 20.00 - 152.50 =
// -132.50.
TEST_F(ReportCase, BlocksRowsAndSums)
{
    WriteTemplate(QStringLiteral("bloky.htm"), kBlocks);
    BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("bloky.htm"), Case1());
    EXPECT_EQ(LastReport(), QStringLiteral(
                                // An unset window leaves the dates empty; totals stay in their own segment.
                                "H[T7/2004|EUR|||#SUCET1_U#]"
                                "U[01.03.2004|01:30|Porada|zmluvy|100.26|20.00%|20.10|120.36]"
                                "U[02.03.2004|26:05|Pojednávanie||-100.26|20.00%|-20.10|-120.36]"
                                "U[03.03.2004|00:00|||0.00|20.00%|0.00|0.00]"
                                "U[||režijný polatok||150.00|20.00%|30.00|180.00]"
                                "U[01.04.2004||List||10.00|0.00%|0.00|10.00]"
                                "SU[160.00|30.00|190.00|#CISLO#]"
                                "V[05.03.2004|Kolok|100.00|20.00%|20.00|120.00]"
                                "V[02.03.2004|Preklad|3050.00|-5.00%|-152.50|2897.50]"
                                "SV[3150.00|-132.50|3017.50]"
                                "P[05.03.2004|Cestovné|100.00]"
                                "P[02.03.2004|Poštovné|0.00]"
                                "P[|Parkovné|3050.00]"
                                "SP[3150.00]"
                                "Z[02.03.2004|Z7|192.00|100.00]"
                                "Z[01.05.2004|Z8/2004|0.00|0.00]"
                                "T[192.00|100.00|#CISLO#]"));
}

// Both ends of the window are inclusive days. The act of 03.03.2004 stays in a window that ends on
// that day. Parkovné, the expense without a date, appears in none of the three reports, because
// each of them has at least one bound.
TEST_F(ReportCase, TheDateWindowCutsEveryBlockByWholeDays)
{
    // The sum segments between the blocks are left empty, so the report is just the window's dates
    // and the names of the rows that passed. The letter before each name tells which block printed
    // it.
    WriteTemplate(
        QStringLiteral("okno.htm"),
        QStringLiteral("#DATUM1#-#DATUM2#<!--[B1]-->u#POLOZKA_U#;<!--[B1]--><!--[B2]-->v#POLOZKA_V#;"
                       "<!--[B2]--><!--[B3]-->p#POLOZKA_P#;<!--[B3]--><!--[B4]-->z#POLOZKA_Z#;<!--[B4]-->"));
    struct Window
    {
        COleDate od, doo;
        QString report;
    };
    // One window closed at both ends, one without an end and one without a start. An open side
    // prints as nothing beside the hyphen, and a block with no row in the window adds nothing to
    // the text, as V, P and Z do in the last case.
    const Window windows[] = {
        {Day(2004, 3, 2), Day(2004, 3, 3),
         QStringLiteral("02.03.2004-03.03.2004uPojednávanie;u;urežijný polatok;vPreklad;pPoštovné;zZ7;")},
        {Day(2004, 3, 5), COleDate(), QStringLiteral("05.03.2004-uList;vKolok;pCestovné;zZ8/2004;")},
        {COleDate(), Day(2004, 3, 1), QStringLiteral("-01.03.2004uPorada;")},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.report.toStdString());
        BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("okno.htm"), Case1(w.od, w.doo));
        EXPECT_EQ(LastReport(), w.report);
    }
}

// The same template is filled for four agendas. A placeholder that the agenda doesn't know stays
// in the text as written, while one it knows but has no data for becomes empty. That difference is
// what the expected strings check.
TEST_F(ReportCase, EachAgendaFillsItsOwnHead)
{
    // Only the head has text. The eight markers still have to be there, in order, or the template
    // can't be cut and no report opens.
    const QString head = QStringLiteral(
        "#KLIENT#|#NAVRHOVATEL#|#ODPORCA#|#ZAKLADATEL#|#ZASTUPCA#|#UCASTNIK#|#VAZBA#|#SUD4#|#POLICIA#"
        "<!--[B1]--><!--[B1]--><!--[B2]--><!--[B2]--><!--[B3]--><!--[B3]--><!--[B4]--><!--[B4]-->");
    WriteTemplate(QStringLiteral("hlava.htm"), head);
    struct AgendaCase
    {
        int agenda;
        long id;
        QString report;
    };
    // The client's text as the criminal head prints it: name, address, register entry and the two
    // numbers, joined by <br>.
    const QString alfa =
        QStringLiteral("Alfa s.r.o.<br>Hlavná 1, 81101 Bratislava SR<br>O.r.O.s.: OR BA I<br>"
                       "IČO: 123<br>IČ DPH: SK1");
    // In the civil case each party ends with <br>, so two parties give two of them, and a party
    // without an address keeps the bare separators, as in "Beta , <br>". The empty field after it
    // is #ODPORCA#, known to this agenda but without a party.
    const AgendaCase cases[] = {
        {1, 1,
         alfa + QStringLiteral(
                    "|#NAVRHOVATEL#|#ODPORCA#|#ZAKLADATEL#|#ZASTUPCA#|#UCASTNIK#|01.03.2004|#SUD4#|OR PZ")},
        // Civil: no client text; the parties of relation 1, the client among them; none of relation 2.
        {2, 2,
         QStringLiteral("#KLIENT#|Alfa s.r.o., Hlavná 1, 81101 Bratislava, SR<br>Beta , <br>||#ZAKLADATEL#|"
                        "#ZASTUPCA#|#UCASTNIK#|#VAZBA#|Krajský súd|#POLICIA#")},
        // Commercial: a founder who is a contact person.
        {3, 3,
         QStringLiteral("Beta <br><br>|#NAVRHOVATEL#|#ODPORCA#|Ing. Eva Ďurica, Nová 2, 94901 Nitra, SR<br>||"
                        "#UCASTNIK#|#VAZBA#|#SUD4#|#POLICIA#")},
        // Citizens: the only party is the client, a contact person.
        {4, 4,
         QStringLiteral(
             "Ing. Eva Ďurica<br>Nová 2, 94901 Nitra SR|#NAVRHOVATEL#|#ODPORCA#|#ZAKLADATEL#|#ZASTUPCA#||"
             "#VAZBA#|#SUD4#|#POLICIA#")},
    };
    for (const AgendaCase& c : cases) {
        SCOPED_TRACE(c.agenda);
        // Only the ID is set. The number, the currency and the window aren't part of this head, so
        // they can stay at their defaults.
        CaseReportData d;
        d.nID = c.id;
        BuildCaseReport(*m_doc, nullptr, c.agenda, QStringLiteral("hlava.htm"), d);
        EXPECT_EQ(LastReport(), c.report);
    }
}

// The window, the custody, an act, an expense and a deposit write the year's
// digits only.
TEST_F(ReportCase, DatesWriteTheYearWithoutPadding)
{
    // The head holds the custody date and both ends of the window, with no letter U before the
    // first block. That lets the test split the head from the rows at the first U.
    WriteTemplate(QStringLiteral("dni.htm"),
                  QStringLiteral("#VAZBA#|#DATUM1#|#DATUM2#<!--[B1]-->U#D_U#|#POLOZKA_U#;"
                                 "<!--[B1]--><!--[B2]-->V#D_V#|#POLOZKA_V#;<!--[B2]-->"
                                 "<!--[B3]--><!--[B3]--><!--[B4]-->Z#D_Z#|#POLOZKA_Z#;"
                                 "<!--[B4]-->"));
    // Finds the date printed in front of a named row. For "U" and "Porada" the pattern is
    // U([^|;]*)\|Porada; and the bracket excludes both separators, so a match can't begin in one
    // row and end in another.
    const auto cell = [this](const char* block, const char* item) {
        const QRegularExpression re(
            QStringLiteral("%1([^|;]*)\\|%2;").arg(QLatin1String(block), QLatin1String(item)));
        return re.match(LastReport()).captured(1);
    };
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        const QString expected = QString::fromUtf8(c.plainYear);
        // The same stored value goes into the custody start, an act, an expense and an invoice, so
        // one pass compares how four different columns are read and printed.
        Exec(QStringLiteral("UPDATE Spisy_trestne SET Vazba1 = ?"), {c.stored});
        Exec(QStringLiteral("UPDATE Diar SET Zaciatok = ? WHERE ID = 1"), {c.stored});
        Exec(QStringLiteral("UPDATE Vydavky SET Uhradene = ? WHERE ID = 1"), {c.stored});
        Exec(QStringLiteral("UPDATE Faktura SET Vystavene = ? WHERE ID = 1"), {c.stored});
        // A null must become an unset date. Converted to a number it would be 0, which is a real
        // day, 30.12.1899.
        const COleDate day = c.stored.isNull() ? COleDate() : COleDate(c.stored.toDouble());
        // The first build uses the day as both ends of the window, so that #DATUM1# and #DATUM2#
        // print it beside the custody date. Only the head is compared, since the window may cut
        // the rows.
        BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("dni.htm"), Case1(day, day));
        EXPECT_EQ(LastReport().section(QLatin1Char('U'), 0, 0), QStringLiteral("%1|%1|%1").arg(expected));

        // The second build has no window, so no row is dropped for its date and the cells can be
        // looked up by name.
        BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("dni.htm"), Case1());
        EXPECT_EQ(cell("U", "Porada"), expected);
        EXPECT_EQ(cell("Z", "Z7"), expected);
        // A stored day outside the range is read as no day at all.
        if (c.stored.isNull() || IsValidOleDate(c.stored.toDouble())) {
            EXPECT_EQ(cell("V", "Kolok"), expected);
        }
    }
}

// Covers the three ways custody can be bounded, then a criminal case whose detail row is gone. In
// the last case the report still opens, and the placeholders fed from that row are emptied instead
// of being left in the text.
TEST_F(ReportCase, CustodyDatesAndAMissingDetailRow)
{
    WriteTemplate(QStringLiteral("vazba.htm"),
                  QStringLiteral("#VAZBA#|#SUD1#|#CK1#<!--[B1]--><!--[B1]--><!--[B2]--><!--[B2]--><!--[B3]-->"
                                 "<!--[B3]--><!--[B4]--><!--[B4]-->"));
    // SQL text for an OLE date, which counts days from 30.12.1899. Subtracting the two Julian days
    // cancels their half-day offset and leaves a whole number, here 38047. It is an expression and
    // not a bound value, so NULL can take its place in the same statement.
    const QString d1 = QStringLiteral("julianday('2004-03-01') - julianday('1899-12-30')");
    const QString d2 = QStringLiteral("julianday('2004-03-15') - julianday('1899-12-30')");
    struct Custody
    {
        QString vazba1, vazba2, report;
    };
    // A start alone prints as the plain date, an end alone keeps a hyphen in front of it, and both
    // are joined by the hyphen.
    const Custody rows[] = {
        {d1, QStringLiteral("NULL"), QStringLiteral("01.03.2004|Okresný súd|")},
        {QStringLiteral("NULL"), d2, QStringLiteral("-15.03.2004|Okresný súd|")},
        {d1, d2, QStringLiteral("01.03.2004-15.03.2004|Okresný súd|")},
    };
    CaseReportData d;
    d.nID = 1;
    for (const Custody& c : rows) {
        SCOPED_TRACE(c.report.toStdString());
        Exec(QStringLiteral("UPDATE Spisy_trestne SET Vazba1 = %1, Vazba2 = %2").arg(c.vazba1, c.vazba2));
        BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("vazba.htm"), d);
        EXPECT_EQ(LastReport(), c.report);
    }
    // This comes after the loop, because the updates in it need a detail row to write to.
    Exec(QStringLiteral("DELETE FROM Spisy_trestne"));
    BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("vazba.htm"), d);
    EXPECT_EQ(LastReport(), QStringLiteral("||"));
}

// Three failures at three stages: cutting the template, reading it and querying the data. Each
// must show its message, and none may hand a file to the shell.
TEST_F(ReportCase, ADatabaseErrorOrABrokenTemplateOpensNoReport)
{
    WriteTemplate(QStringLiteral("bloky.htm"), kBlocks);
    // The second B2 marker is missing, so the cut gets past both B1 markers and the first B2
    // before it fails. The message must name B2, the marker it was looking for at that point.
    WriteTemplate(QStringLiteral("bez.htm"), QStringLiteral("#CISLO#<!--[B1]--><!--[B1]--><!--[B2]-->"));
    {
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("Vzor zostavy \"bez.htm\" nemá značku \"<!--[B2]-->\"."));
        BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("bez.htm"), Case1());
        msgs.VerifyAllUsed();
    }
    {
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("sa nepodarilo otvoriť."));
        // The template bloky.htm exists and is valid, but the name leads out of the template
        // folder, so the message is the same one as for a file that can't be opened.
        BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("../bloky.htm"), Case1());
        msgs.VerifyAllUsed();
    }
    // Dropping the view breaks the queries of later case reports too, so this step has to stay
    // last.
    Exec(QStringLiteral("DROP VIEW FakturaUhrady"));
    {
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("Zdroj:"));
        BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("bloky.htm"), Case1());
        msgs.VerifyAllUsed();
        EXPECT_NE(msgs.Shown().front().text.indexOf(QStringLiteral("(ProjektView /")), -1);
    }
    // Checked once for all three attempts, since the shell's list of files is never cleared in
    // this test.
    EXPECT_TRUE(m_shell.files.isEmpty());
}

TEST(ActSpanText, SpansRoundedToTheSecondAndNeverNegative)
{
    // OLE dates count in days, so a minute is 1/1440 of one and a second 1/86400.
    const double minute = 1.0 / 1440.0;
    // The start is 100.0 in each case. An end 0.4 s short of 90 minutes still gives 01:30, where
    // cutting off the fraction would give 01:29. 26 * 60 + 5 = 1565 minutes give 26:05, because
    // hours run on past a day instead of wrapping to 02:05. An end before the start gives 00:00.
    const struct
    {
        double end;
        const char* text;
    } cases[] = {
        {100.0, "00:00"},
        {100.0 + 90 * minute, "01:30"},
        {100.0 + 90 * minute - 0.4 / 86400.0, "01:30"},
        {100.0 + (26 * 60 + 5) * minute, "26:05"},
        {100.0 - 90 * minute, "00:00"},
        {100.0 - 60 * minute, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActSpanText(100.0, c.end), QString::fromLatin1(c.text)) << c.text;
}

// The shipped criminal case report of a case with an act stored ending before
// its start prints that act's time as 00:00, nowhere a negative one.
TEST_F(ReportCase, TheShippedCaseReportPrintsAnActEndingBeforeItsStartAsNoTime)
{
    BuildCaseReport(*m_doc, nullptr, 1, QStringLiteral("SpisTrestny.htm"), Case1());
    const QString report = LastReport();
    // Stops here if the template was not the one expected, as the absence of a negative time would
    // prove nothing on an empty report.
    ASSERT_TRUE(report.contains(QStringLiteral("Spis - trestná vec")));
    EXPECT_TRUE(report.contains(QStringLiteral("<tr><td>03.03.2004</td><td>00:00</td>")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("<tr><td>01.03.2004</td><td>01:30</td>")));
    // Matches a cell that opens with a minus, digits and a colon. Negative amounts such as -100.26
    // have no colon and don't trip it.
    EXPECT_FALSE(report.contains(QRegularExpression(QStringLiteral(">-\\d+:"))));
}

} // namespace

namespace {

// The print command of a case list with the print-job dialog answered by the test.
class ReportDispatch : public ReportCaseFixture
{
protected:
    // The base fixture goes first, because the templates are written into its office. The dialog
    // is then replaced by a function that notes the register it was asked for and returns
    // m_choice. It reads the member when called, so a test can set the answer after SetUp.
    void SetUp() override
    {
        ReportCaseFixture::SetUp();
        WriteTemplate(QStringLiteral("zoznam.htm"), QStringLiteral("L<!--[B1]-->#CISLO#;<!--[B1]-->"));
        WriteTemplate(
            QStringLiteral("spis.htm"),
            QStringLiteral("S#CISLO#|#VEC#<!--[B1]--><!--[B1]--><!--[B2]--><!--[B2]--><!--[B3]--><!--[B3]-->"
                           "<!--[B4]--><!--[B4]-->"));
        CSubsystemRegistry::Instance().RegisterExtension(
            PrintJobDialog{[this](CTessaroDoc&, int reg) -> std::optional<ReportChoice> {
                m_registers.push_back(reg);
                return m_choice;
            }});
    }

    // Makes a list view of the given kind with exactly the given rows selected. The document's
    // kind is set before the view is created and loaded, and the rows can be selected only once
    // OnInitialUpdate has filled the list.
    std::unique_ptr<CProjektView> Build(int kind, const std::vector<int>& selected)
    {
        m_doc->m_nViewKind = kind;
        auto view = std::make_unique<CProjektView>(*m_doc, kind);
        view->OnInitialUpdate();
        // Item -1 addresses all rows, as in a Windows list control, so this clears the selection
        // that loading may have left.
        view->SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : selected)
            view->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        return view;
    }

    // The answer the dialog will give; no value stands for a cancelled dialog.
    std::optional<ReportChoice> m_choice;
    // One entry for each time the dialog was asked, so the length shows how often that happened.
    std::vector<int> m_registers;
};

// Scope 0 prints the whole list and scope 1 one case file with the template of its agenda's data.
// No report opens without a selected row, for a case without an agenda, after a cancel or for any
// other scope tried here.
TEST_F(ReportDispatch, ScopeRegisterAndTheFirstSelectedCase)
{
    struct Dispatch
    {
        const char* what;
        int kind;
        std::vector<int> selected;
        std::optional<ReportChoice> choice;
        QString report; // empty: no report opened
    };
    const ReportChoice list{0, QStringLiteral("zoznam.htm"), {}, {}};
    const ReportChoice item{1, QStringLiteral("spis.htm"), {}, {}};
    // Rows count from 0. The selection {4, 2, 3} must print 8-S/2004, which is row 2: the topmost
    // selected row decides, not the one selected first.
    const Dispatch cases[] = {
        {"list of all case files",
         3,
         {0},
         list,
         QStringLiteral("L0/0;T7/2004;8-S/2004;9/2005;10/2005;11/2005;")},
        {"list of an agenda", 5, {0}, list, QStringLiteral("L8-S/2004;")},
        {"three selected: the first in list order", 3, {4, 2, 3}, item, QStringLiteral("S8-S/2004|Náhrada")},
        {"a criminal case from the same list", 3, {1}, item, QStringLiteral("ST7/2004|Krádež")},
        {"a case without an agenda", 3, {5}, item, {}},
        {"no row selected", 3, {}, item, {}},
        {"cancelled", 3, {1}, std::nullopt, {}},
        {"another scope", 3, {1}, ReportChoice{2, QStringLiteral("spis.htm"), {}, {}}, {}},
    };
    // Inserted before the loop, so that the views built in it all load the same cases.
    Exec(QStringLiteral("INSERT INTO Spisy (ID, ID_Druh) VALUES (6, 1)"));
    for (const Dispatch& c : cases) {
        SCOPED_TRACE(c.what);
        // The shell and the register list collect across calls. Without clearing them, a case that
        // should open nothing would see the report of the one before.
        m_shell.files.clear();
        m_registers.clear();
        m_choice = c.choice;
        auto view = Build(c.kind, c.selected);
        // Printing is available even with no row selected, since a list report needs no selection.
        // Whether a case can be printed is decided after the dialog.
        ASSERT_TRUE(view->CanPrint());
        view->Print();
        // The dialog is asked exactly once, with the view's own kind as the register, also when
        // nothing gets printed afterwards.
        EXPECT_EQ(m_registers, std::vector<int>{c.kind});
        if (c.report.isEmpty())
            EXPECT_TRUE(m_shell.files.isEmpty());
        else
            EXPECT_EQ(LastReport(), c.report);
        // Qt returns null when no override cursor is active. A path that returned early without
        // restoring a wait cursor would be caught here, the cancelled one included.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ReportDispatch, ACaseFileWritesWhenItWasTakenOnAndClosedToTheMinute)
{
    // Only the head has text; the markers are there so that the template can be cut.
    WriteTemplate(
        QStringLiteral("dni.htm"),
        QStringLiteral("#PREVZATE#|#UKONCENE#<!--[B1]--><!--[B1]--><!--[B2]--><!--[B2]--><!--[B3]-->"
                       "<!--[B3]--><!--[B4]--><!--[B4]-->"));
    m_choice = ReportChoice{1, QStringLiteral("dni.htm"), {}, {}};
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // Both columns get the same stored value in every case file, so whichever row is printed
        // has it.
        Exec(QStringLiteral("UPDATE Spisy SET Prevzate = ?, Ukoncene = ?"), {c.stored, c.stored});
        // The view lives only until the end of this statement. The report is read back from the
        // file handed to the shell, so it doesn't need the view any more.
        Build(3, {1})->Print();
        EXPECT_EQ(LastReport(), QStringLiteral("%1|%1").arg(QString::fromUtf8(c.dateTime)));
    }
}

} // namespace
