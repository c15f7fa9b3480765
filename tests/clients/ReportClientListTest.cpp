// The client and contact list reports: the list's rows in its order and
// condition, cut to the window of entry dates, each value escaped and
// substituted once, and the print command's choice of scope.
#include "core/ReportTemplate.h"
#include "tests/clients/ClientListFixture.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedMessages.h"

namespace {

// Prints list reports from the partner and contact views on a test data file and compares the text
// that reaches the fake shell with the expected page. SetUp dates three partners and one contact
// around the edges of 1 March 2004 and writes the template k.htm. The tests then build their
// views, print through PrintReport or Print, and look at the files in m_shell, where no file means
// no report.
class ReportClientList : public ClientListFixture
{
protected:
    void SetUp() override
    {
        ClientListFixture::SetUp();
        // Gives SQL for a date as days since 1899-12-30, the zero day of COleDate, with the time
        // as the fraction: 2004-03-01 is 38047.0 and its noon 38047.5.
        auto day = [](const char* when) {
            return QStringLiteral("julianday('%1') - julianday('1899-12-30')").arg(QString::fromLatin1(when));
        };
        Exec(QStringLiteral("UPDATE Partner SET Datum = %1 WHERE ID = 1").arg(day("2004-03-01 00:00:00")));
        // The last second of the day as the program stores a time.
        Exec(QStringLiteral("UPDATE Partner SET Datum = ? WHERE ID = 2"),
             {COleDate::FromDateTime(QDateTime(QDate(2004, 3, 1), QTime(23, 59, 59))).m_dt});
        // Midnight of 2 March is the first moment after a window ending on 1 March; an upper bound
        // that took in the next midnight would show here.
        Exec(QStringLiteral("UPDATE Partner SET Datum = %1 WHERE ID = 3").arg(day("2004-03-02 00:00:00")));
        // The #ICO# inside the name looks like a placeholder; replaced in a second pass it would
        // turn into 999.
        Exec(QStringLiteral("UPDATE Partner SET Nazov = '<b>A&B</b> #ICO#', ICO = '999', "
                            "Nazov1 = 'OR BA' || char(13) || char(10) || 'vložka 1' WHERE ID = 2"));
        Exec(QStringLiteral("UPDATE Kontakt SET Datum = %1 WHERE ID = 11").arg(day("2004-03-01 12:00:00")));
        m_office.WriteFile(
            QStringLiteral("Sablony/k.htm"),
            "<p>#NAZOV#</p>\r\n<!--[B1]-->\r\n#NAZOV#|#NAZOV_1#|#ICO#;\r\n<!--[B1]-->\r\n<p>#ICO#</p>");
    }

    static COleDate Day(int y, int m, int d)
    {
        COleDate date;
        date.SetDate(y, m, d);
        return date;
    }

    CFakeShell m_shell;
};

TEST_F(ReportClientList, RowsOfTheListInTheDateWindowEscapedOnce)
{
    auto view = Build<CPartnerView>();
    // The list's condition and order as a search and a sort leave them.
    view->m_query.m_strWhere = QStringLiteral("Partner.ID <> 5 ");
    // Descending by Slovak letters gives Novák, Hruška, Čierny; by bytes Čierny would come first.
    view->m_query.m_strOrderBy = QStringLiteral("First(Partner.Nazov) DESC");
    const QString alfa2 = QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt; #ICO#|OR BA<br>vložka 1|999;");
    struct Window
    {
        const char* what;
        COleDate od, doo;
        QString rows;
    };
    // A default COleDate leaves that side open. From 2 March and to 1 March together cover every
    // date, yet Hruška is in neither, as fits a row without an entry date.
    const Window windows[] = {
        {"none", {}, {}, QStringLiteral("Novák||;Hruška||;Čierny||;") + alfa2},
        {"from only", Day(2004, 3, 2), {}, QStringLiteral("Čierny||;")},
        {"to only: the whole day", {}, Day(2004, 3, 1), QStringLiteral("Novák||;") + alfa2},
        {"both", Day(2004, 3, 1), Day(2004, 3, 2), QStringLiteral("Novák||;Čierny||;") + alfa2},
    };
    // One view prints all the windows, so a bound left behind in its query would cut the next
    // report: 2 March kept as the start would empty the window to 1 March.
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        view->PrintReport(QStringLiteral("k.htm"), w.od, w.doo);
        EXPECT_EQ(m_shell.LastFileText(),
                  QStringLiteral("<p>#NAZOV#</p>") + w.rows + QStringLiteral("<p>#ICO#</p>"));
    }
}

TEST_F(ReportClientList, ContactRowsFillTheirPlaceholders)
{
    m_office.WriteFile(QStringLiteral("Sablony/o.htm"),
                       "<!--[B1]-->#PRIEZVISKO#|#MENO#|#TITUL#|#OSLOVENIE#|#MESTO#|#PARTNER#|#FORMA#|"
                       "#PARTNER_ULICA#|#PARTNER_MESTO#|#TELEFON_1_CISLO#|#TELEFON_2_CISLO#|#MOBIL_1_CISLO#|"
                       "#MOBIL_2_CISLO#|#FAX_1_CISLO#|#USTREDNA_1_CISLO#|#MAIL#;<!--[B1]-->");
    auto view = Build<CKontaktView>();
    view->PrintReport(QStringLiteral("o.htm"), Day(2004, 3, 1), Day(2004, 3, 1));
    EXPECT_EQ(m_shell.LastFileText(),
              QStringLiteral("Malý|Peter|Ing.|Pán|Trnava|Novák|s.r.o.|Hlavná 1|Bratislava|02/111|033/1|"
                             "0905 111|0907 3|fax 1|ústredňa 1|p@m.sk;"));
}

TEST_F(ReportClientList, PrintOffersTheRegisterAndMakesOnlyListReports)
{
    auto partners = Build<CPartnerView>();
    auto contacts = Build<CKontaktView>();
    EXPECT_FALSE(partners->CanPrint());
    std::vector<int> registers;
    std::optional<ReportChoice> choice;
    CSubsystemRegistry::Instance().RegisterExtension(
        PrintJobDialog{[&](CTessaroDoc&, int reg) -> std::optional<ReportChoice> {
            registers.push_back(reg);
            return choice;
        }});
    EXPECT_TRUE(partners->CanPrint());
    EXPECT_TRUE(contacts->CanPrint());

    // With 1 as its first value the choice makes no list report in either view; an empty choice
    // makes none either.
    choice = ReportChoice{1, QStringLiteral("k.htm"), {}, {}};
    partners->Print();
    contacts->Print();
    choice.reset();
    partners->Print();
    EXPECT_TRUE(m_shell.files.isEmpty());

    choice = ReportChoice{0, QStringLiteral("k.htm"), {}, Day(2004, 3, 1)};
    partners->Print();
    EXPECT_EQ(registers, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(m_shell.files.size(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportClientList, ATemplateWithoutItsBlockOrADatabaseErrorGivesNoReport)
{
    m_office.WriteFile(QStringLiteral("Sablony/zly.htm"), "<p>#NAZOV#</p><!--[B1]-->#NAZOV#");
    auto view = Build<CPartnerView>();
    {
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("Vzor zostavy \"zly.htm\" nemá značku \"<!--[B1]-->\"."));
        view->PrintReport(QStringLiteral("zly.htm"), {}, {});
        msgs.VerifyAllUsed();
    }
    {
        // An unknown column makes the query itself fail, while the template is one that prints.
        view->m_query.m_strWhere = QStringLiteral("Partner.Chyba = 1");
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("PartnerView"));
        view->PrintReport(QStringLiteral("k.htm"), {}, {});
        msgs.VerifyAllUsed();
    }
    EXPECT_TRUE(m_shell.files.isEmpty());
}

} // namespace
