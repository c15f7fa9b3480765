// The document search dialog: criteria → condition → rows.
#include "documents/SeleDokumentDlg.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"

namespace {

using DokumentSearch = SearchFixture;

// Each case holds a label, the actions on the dialog, the exact condition text and the IDs that
// condition must find. Comparing both catches a condition that reads well but selects the wrong
// rows.
TEST_F(DokumentSearch, CriteriaGiveTheirConditionsAndRows)
{
    CheckCases<CSeleDokumentDlg>(
        *m_doc,
        {
            {"client chosen: the one text without a trailing blank",
             [](QWidget* d) {
                 // The first argument of ChooseRow picks the kind of owner, as the conditions
                 // show: 0 ends in ID_Partner, 1 in ID_Kontakt and 2 in ID_Projekt.
                 Relate(d, "1412", ChooseRow(0, "Č"));
                 Type(d, "1042", "Ž");
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "Klient: Čierny, IČO: 456, DIČ: SK2");
             },
             "(Dokument.ID_Partner = 2 AND Dokument.Nazov LIKE 'Ž%' )", "2"},
            {"a second choice replaces the first",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 Relate(d, "1412", ChooseRow(1, "Nov"));
             },
             "(Dokument.ID_Kontakt = 1 )", "3"},
            {"case file chosen", [](QWidget* d) { Relate(d, "1412", ChooseRow(2, "T")); },
             "(Dokument.ID_Projekt = 1 )", "1"},
            {"cancelling the chooser drops the relation",
             [](QWidget* d) {
                 // Cancelling does not keep Alfa: the condition becomes empty and all three
                 // documents are listed.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 Relate(d, "1412", CancelChooser());
             },
             "", "1,2,3"},
            {"not filed, no template",
             [](QWidget* d) {
                 // Item 0 in these boxes is a real criterion, "= 0", and differs from leaving the
                 // box alone, which adds no term. No document meets both terms, so no IDs are
                 // expected.
                 Pick(d, "1144", 0);
                 Pick(d, "1181", 0);
             },
             "(Dokument.ID_Sanon = 0  AND Dokument.ID_Vzor = 0 )", ""},
            {"binder and editor",
             [](QWidget* d) {
                 Pick(d, "1144", 1);
                 Pick(d, "1170", 2);
             },
             "(Dokument.ID_Sanon = 1  AND Dokument.ID_Editor = 2 )", "3"},
            {"note contains", [](QWidget* d) { Type(d, "1184", "PÍS"); }, "(Dokument.Poznamka LIKE '%PÍS%' )",
             "1"},
            {"flags ticked and cleared",
             [](QWidget* d) {
                 // A cleared flag also has to match NULL, or documents whose flag was never set
                 // would be missed. A flag left untouched adds nothing to the condition.
                 Tick(d, "1172", Qt::Unchecked);
                 Tick(d, "1173", Qt::Checked);
                 Tick(d, "1174", Qt::Unchecked);
             },
             "((Dokument.Dolezity = False OR Dokument.Dolezity IS NULL)  AND Dokument.Tajny = True  AND "
             "(Dokument.JeSubor = False OR Dokument.JeSubor IS NULL) )",
             "2"},
            {"important", [](QWidget* d) { Tick(d, "1172", Qt::Checked); }, "(Dokument.Dolezity = True )",
             "1"},
            {"author and dates",
             [](QWidget* d) {
                 Pick(d, "1066", 1);
                 // Both ends are the same day, written month first. The upper end gets 23:59:59 so
                 // that times later in the day still fall inside.
                 SetDay(d, "1197", 2004, 3, 1);
                 SetDay(d, "1069", 2004, 3, 1);
             },
             "(Dokument.ID_Autor = 1  AND Dokument.Datum >= #3/1/2004#  AND Dokument.Datum <= "
             "#3/1/2004 23:59:59# )",
             "1"},
        },
        [this](const QString& cond) {
            // An empty condition must drop the WHERE as well, and the ordering makes the ID list
            // comparable as text.
            return Column("SELECT Dokument.ID FROM Dokument" +
                          (cond.isEmpty() ? QString() : " WHERE " + cond) + " ORDER BY Dokument.ID");
        });
}

// Day 38051 counted from 30 December 1899 is 5 March 2004, and 795 minutes are 13 hours 15.
// Dividing by 1440.0 keeps the fraction; a whole-number division would give 0 and put the document
// at midnight, where the test would prove nothing.
TEST_F(DokumentSearch, AOneDayRangeTakesTheWholeDay)
{
    // Document 2 dated 5 March 2004 at 13:15.
    Exec(QStringLiteral("UPDATE Dokument SET Datum = 38051 + 795 / 1440.0 WHERE ID = 2"));
    CheckCases<CSeleDokumentDlg>(
        *m_doc,
        {
            OneDayCase("dated that day", "1197", "1069", QDate(2004, 3, 5),
                       "(Dokument.Datum >= #3/5/2004#  AND Dokument.Datum <= #3/5/2004 23:59:59# )", "2"),
        },
        [this](const QString& cond) {
            return Column("SELECT Dokument.ID FROM Dokument WHERE " + cond + " ORDER BY Dokument.ID");
        });
}

TEST_F(DokumentSearch, TypedTextsTakeNoMoreThanTheirColumnsHold)
{
    CSeleDokumentDlg dlg(*m_doc);
    // The name field stops at 150 characters, the same length at which the document dialog cuts a
    // longer stored name.
    ExpectTypedTextLimits(&dlg, {{"1042", 150}, {"1184", 255}});
}

} // namespace
