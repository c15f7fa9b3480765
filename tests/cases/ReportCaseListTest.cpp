// The case list report: the list's rows and order cut to the take-over
// window, each placeholder of the row block filled wherever it stands, those
// of the head and tail left as typed.
#include "core/ReportTemplate.h"
#include "tests/cases/CaseListFixture.h"
#include "tests/support/FakeShell.h"

#include <QFile>

namespace {

using ReportCaseList = CaseListFixture;

// Prints the case list through its view into an HTML template and compares the written file with
// the expected text. One view serves every window, so a window must not leave the list cut down
// for the next round. The fake shell collects the paths of the files handed to it, and the test
// reads the last one.
COleDate Day(int y, int m, int d)
{
    COleDate date;
    date.SetDate(y, m, d);
    return date;
}

TEST_F(ReportCaseList, TheListsRowsInTheWindowWithEveryPlaceholderOfTheBlock)
{
    CFakeShell shell;
    // The subject gets a line break and markup: the break must come out as <br>, and the angle
    // brackets as entities.
    Exec(QStringLiteral(
        "UPDATE Spisy SET Vec = 'Krádež' || char(13) || char(10) || '<i>a spol.</i>' WHERE ID = 1"));
    // The row block stands between two equal markers. Neither the markers nor the line breaks
    // around them reach the output.
    m_office.WriteFile(
        QStringLiteral("Sablony/s.htm"),
        "<h1>#CISLO#</h1>\r\n<!--[B1]-->\r\n<tr><td>#CISLO#</td><td>#DRUH#</td><td>#PREVZATE#</td>"
        "<td>#UKONCENE#</td><td>#VEC#</td><td>#ZNACKA#</td><td>#KLIENT#</td><td>#CISLO#</td></tr>\r\n"
        "<!--[B1]-->\r\n<p>#KLIENT#</p>");
    auto view = Build(3);
    struct Window
    {
        const char* what;
        // A default-built date leaves that end of the window open.
        COleDate od, doo;
        std::vector<int> cases;
    };
    // Case 4 has no take-over date, so it shows only when no window is set. Case 2, taken over at
    // 15:45 on 1 March, still falls within a window ending that day.
    const Window windows[] = {
        {"none: the list's rows in its order", {}, {}, {4, 1, 2, 3, 5}},
        {"to only: the whole day", {}, Day(2004, 3, 1), {1, 2}},
        {"from only", Day(2005, 1, 10), {}, {3, 5}},
        {"both", Day(2004, 3, 2), Day(2005, 1, 10), {3}},
    };
    // Keyed by case ID, so the expected text can be put together in the order each window lists
    // its cases.
    const QMap<int, QString> rows = {
        {1, QStringLiteral("<tr><td>T1/2004</td><td>Trestné veci</td><td>01.03.2004 10:30</td><td></td>"
                           "<td>Krádež<br>&lt;i&gt;a spol.&lt;/i&gt;</td><td>T/1</td>"
                           "<td>Alfa s.r.o., Bratislava, Hlavná 1</td><td>T1/2004</td></tr>")},
        {2,
         QStringLiteral(
             "<tr><td>2-S/2004</td><td>Sporová agenda</td><td>01.03.2004 15:45</td><td>30.06.2004 12:00</td>"
             "<td>Náhrada škody</td><td></td><td>Cibuľa</td><td>2-S/2004</td></tr>")},
        {3, QStringLiteral(
                "<tr><td>1/2005</td><td>Nesporová obchodná agenda</td><td>10.01.2005 00:00</td><td></td>"
                "<td>Zmluva</td><td>N/3</td><td>Chrobák, Nitra</td><td>1/2005</td></tr>")},
        {4, QStringLiteral("<tr><td>0/0</td><td>Nesporová agenda - "
                           "občania</td><td></td><td></td><td></td><td></td><td></td>"
                           "<td>0/0</td></tr>")},
        {5, QStringLiteral(
                "<tr><td>2/2005</td><td>Trestné veci</td><td>01.02.2005 08:00</td><td></td><td>Podvod</td>"
                "<td></td><td>Čierny, Dlhá 2</td><td>2/2005</td></tr>")},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        view->PrintReport(QStringLiteral("s.htm"), w.od, w.doo);
        QString expected = QStringLiteral("<h1>#CISLO#</h1>");
        for (int id : w.cases)
            expected += rows.value(id);
        expected += QStringLiteral("<p>#KLIENT#</p>");
        // Calling last() on an empty list is not allowed, so the round stops here if nothing was
        // printed.
        ASSERT_FALSE(shell.files.isEmpty());
        QFile file(shell.files.last());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
    }
}

} // namespace
