// The communication search dialog: criteria → condition → rows, and the
// refused reversed date range of it and of the document search.
#include "communication/SelePostaDlg.h"
#include "documents/SeleDokumentDlg.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"
#include "tests/support/ScriptedMessages.h"

namespace {

using DokumentSearch = SearchFixture;

using PostaSearch = SearchFixture;

// Each case names what it tests, fills in the dialog, and gives the expected condition and the IDs
// that condition finds in the database. The name is matched from its start ('vý%'), the other two
// texts anywhere ('%dlh%'). Postage accepts a decimal comma and writes a point, so "1,60" becomes
// 1.600000 and the comma never reaches the SQL.
TEST_F(PostaSearch, CriteriaGiveTheirConditionsAndRows)
{
    CheckCases<CSelePostaDlg>(
        *m_doc,
        {
            {"client, then a contact replaces it",
             [](QWidget* d) {
                 // Client and contact are chosen through the same control, so the later choice
                 // must remove the earlier one's condition instead of being joined to it with AND.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 Relate(d, "1412", ChooseRow(1, "Čer"));
             },
             "(Posta.ID_Kontakt = 2 )", "2"},
            {"client", [](QWidget* d) { Relate(d, "1412", ChooseRow(0, "Alfa")); }, "(Posta.ID_Partner = 1 )",
             "1"},
            {"texts",
             [](QWidget* d) {
                 Type(d, "1042", "vý");
                 Type(d, "1185", "dlh");
                 Type(d, "1184", "urg");
             },
             "(Posta.Nazov LIKE 'vý%'  AND Posta.Obsah LIKE '%dlh%'  AND Posta.Poznamka LIKE '%urg%' )", "1"},
            {"code lists",
             [](QWidget* d) {
                 Pick(d, "1066", 1);
                 Pick(d, "1142", 1);
                 Pick(d, "1115", 1);
                 Pick(d, "1322", 1);
             },
             "(Posta.ID_Autor = 1  AND Posta.ID_Rozl = 1  AND Posta.ID_Druh = 1  AND Posta.ID_Doruc = 1 )",
             "1"},
            {"received", [](QWidget* d) { PickText(d, "1433", "Prijatá"); }, "(Posta_druh.Typ = 1 )", "2"},
            {"sent", [](QWidget* d) { PickText(d, "1433", "Odoslaná"); }, "(Posta_druh.Typ = 0 )", "1"},
            {"the empty direction adds nothing", [](QWidget* d) { PickText(d, "1433", ""); }, "", "1,2,3"},
            {"dates",
             [](QWidget* d) {
                 // Dates are written month first. The to-date is extended to 23:59:59 so that
                 // items from later that day are found, and a delivery range with only its start
                 // gets no upper bound.
                 SetDay(d, "1197", 2004, 3, 1);
                 SetDay(d, "1069", 2004, 3, 10);
                 SetDay(d, "1199", 2004, 3, 3);
             },
             "(Posta.Datum >= #3/1/2004#  AND Posta.Datum <= #3/10/2004 23:59:59#  AND Posta.Dorucene >= "
             "#3/3/2004# )",
             "1"},
            {"a reversed delivery range is accepted and finds nothing",
             [](QWidget* d) {
                 // Unlike the item's own date range, this one is not checked for order, so the
                 // condition is built as entered and no row can meet it.
                 SetDay(d, "1199", 2004, 3, 10);
                 SetDay(d, "1073", 2004, 3, 1);
             },
             "(Posta.Dorucene >= #3/10/2004#  AND Posta.Dorucene <= #3/1/2004 23:59:59# )", ""},
            {"postage with a decimal comma", [](QWidget* d) { Type(d, "1376", "1,60"); },
             "(Posta.Postovne >= 1.600000 )", "3"},
            {"postage upper bound", [](QWidget* d) { Type(d, "1378", "0.5"); },
             "(Posta.Postovne <= 0.500000 )", "2"},
        },
        [this](const QString& cond) {
            // Conditions on the direction name Posta_druh.Typ, so the kinds have to be joined; the
            // left join keeps items without a kind. An empty condition leaves out WHERE and
            // returns every item.
            return Column("SELECT Posta.ID FROM Posta LEFT JOIN Posta_druh ON Posta.ID_Druh = Posta_druh.ID" +
                          (cond.isEmpty() ? QString() : " WHERE " + cond) + " ORDER BY Posta.ID");
        });
}

// A from date after the to date keeps the dialog open; equal dates pass.
template <class Dlg>
void CheckRangeRefused(CTessaroDoc& doc, const char* from, const char* to, const char* expected)
{
    CScriptedMessages msgs;
    // Exactly one message is expected, so the corrected second attempt must pass without another.
    msgs.Expect("Dátum Od: je väčší ako dátum Do:  ");
    Dlg dlg(doc);
    QString condition;
    int notEmpty = 0;
    bool stayedOpen = false;
    EXPECT_EQ(RunSearch(dlg, condition, notEmpty,
                        [&](QWidget* d) {
                            // The range is reversed by one day, from 2 March to 1 March, and
                            // confirmed while the dialog is still running. Its visibility is noted
                            // at once, because by the time RunSearch returns the dialog has been
                            // accepted.
                            SetDay(d, from, 2004, 3, 2);
                            SetDay(d, to, 2004, 3, 1);
                            PressOk(d);
                            stayedOpen = d->isVisible();
                            EXPECT_EQ(msgs.Shown().size(), 1u);
                            EXPECT_EQ(msgs.Shown().front().caption, "Vestoria");
                            // Moving the end to 2 March makes both dates equal, the narrowest
                            // range that is accepted. The condition checked below comes from these
                            // corrected dates.
                            SetDay(d, to, 2004, 3, 2);
                        }),
              1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(condition, QString::fromUtf8(expected));
}

TEST_F(PostaSearch, AOneDayRangeTakesTheWholeDay)
{
    // Item 1 dated 1 March 2004 at 16:20 and delivered on 3 March at 11:00.
    Exec(QStringLiteral(
        "UPDATE Posta SET Datum = 38047 + 980 / 1440.0, Dorucene = 38049 + 660 / 1440.0 WHERE ID = 1"));
    CheckCases<CSelePostaDlg>(
        *m_doc,
        {
            OneDayCase("dated that day", "1197", "1069", QDate(2004, 3, 1),
                       "(Posta.Datum >= #3/1/2004#  AND Posta.Datum <= #3/1/2004 23:59:59# )", "1"),
            OneDayCase("delivered that day", "1199", "1073", QDate(2004, 3, 3),
                       "(Posta.Dorucene >= #3/3/2004#  AND Posta.Dorucene <= #3/3/2004 23:59:59# )", "1"),
        },
        [this](const QString& cond) {
            // These conditions use columns of Posta alone and are never empty, so neither the join
            // nor the check for an empty condition is needed.
            return Column("SELECT Posta.ID FROM Posta WHERE " + cond + " ORDER BY Posta.ID");
        });
}

// Both dialogs use the same control numbers for the range, so one helper serves them and only the
// table name in the condition differs.
TEST_F(DokumentSearch, AReversedDateRangeIsRefused)
{
    CheckRangeRefused<CSeleDokumentDlg>(
        *m_doc, "1197", "1069", "(Dokument.Datum >= #3/2/2004#  AND Dokument.Datum <= #3/2/2004 23:59:59# )");
    CheckRangeRefused<CSelePostaDlg>(*m_doc, "1197", "1069",
                                     "(Posta.Datum >= #3/2/2004#  AND Posta.Datum <= #3/2/2004 23:59:59# )");
}

TEST_F(PostaSearch, ALongPastedTextSearchesNoMoreThanItsColumnHolds)
{
    CSelePostaDlg dlg(*m_doc);
    ExpectTypedTextLimits(&dlg, {{"1042", 150}, {"1185", 255}, {"1184", 255}}, {"1376", "1378"});

    // A page pasted into "Obsah" becomes a pattern of the note's search length.
    CSelePostaDlg pasted(*m_doc);
    QString condition;
    int notEmpty = 0;
    // The 10000 characters are cut to 255 before the pattern is built; the two percent signs are
    // added around them and do not count towards the limit.
    ASSERT_EQ(RunSearch(pasted, condition, notEmpty,
                        [](QWidget* d) { Type(d, "1185", QString(10000, QLatin1Char('x'))); }),
              1);
    EXPECT_EQ(condition, QStringLiteral("(Posta.Obsah LIKE '%") + QString(255, QLatin1Char('x')) +
                             QStringLiteral("%' )"));
}

} // namespace
