// The case-file dialog on a real data file: the row and its detail row loaded
// and saved by the NULL rules, the checks of OK, the client's records, the
// tabs by agenda and rights.
#include "cases/CaseFeeTerms.h"
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "cases/SpisSporovaPage.h"
#include "cases/SpisTrestnaPage.h"
#include "codelists/AutorBox.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/SqlHelpers.h"
#include "frame/IneTDlg.h"
#include "platform/sys/OleDate.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <functional>

namespace {

// The number a date column holds: whole days since 30 December 1899, with the time as a fraction
// of a day. Ole(2025, 5, 6, 14, 45) is 45783 days and 885 of 1440 minutes, about 45783.6146.
double Ole(int y, int m, int d, int h = 0, int min = 0)
{
    return OleFromDateTime(QDate(y, m, d), QTime(h, min));
}

// The case dialog of `id` as the user has it open: `use` runs on it, then it
// is closed. False when it did not open.
bool OnOpenCase(CTessaroDoc& doc, long id, const std::function<void(CSpisDlg&)>& use)
{
    // Set by the script, because the dialog's own result is of no use here: it is always closed by
    // reject.
    bool shown = false;
    // The script has to be in place before RunById, which returns after the dialog has closed. An
    // ASSERT that fails inside `use` leaves that function alone, so the reject below it still runs
    // and the dialog does not hang.
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        shown = true;
        use(d);
        d.reject();
    });
    CSpisDlg(doc).RunById(id);
    return shown;
}

// One expected column of a saved row, read back by its name.
struct Column
{
    const char* name;
    QVariant value; // null: the column must be NULL
};

// One case file put through the same edits, with the columns expected afterwards in its row and in
// its detail row.
struct RoundTrip
{
    const char* name;
    long id;
    // Kind 1 is typed with the amount 80; kind 0 is typed with amount 0 and must be stored as NULL
    // in Odmena_druh.
    int kind;                   // the contract fee typed: 0 none, 1 hourly
    std::vector<Column> spisy;  // Spisy after the save
    // An empty list also asserts that no detail row was made for the case.
    std::vector<Column> detail; // the detail row after the save (empty: none)
};

// Each case is loaded, given the same edits, saved, compared column by column in the data file and
// loaded again. Cleared texts, an unset date and the author 0 must become NULL, while a choice
// whose value is 0, such as UstPm, must stay 0.
TEST_F(CaseDialogs, TheRowAndItsDetailRowGoBackAsTheNullRulesSay)
{
    // What the edits below leave in the main row whatever the agenda, so these columns are
    // expected of each case.
    const std::vector<Column> header = {
        {"Prefix", {}},
        {"Postfix", QStringLiteral("-x")},
        {"Cislo", 7},
        {"Rok", 2025},
        {"Prevzate", Ole(2025, 5, 6, 14, 45)},
        {"Ukoncene", {}},
        {"Znacka", QStringLiteral("Z")},
        {"Vec", {}},
        {"Poznamka", {}},
        {"ID_Autor", {}},
        {"ID_Vybavuje", 2},
        {"Ine", QStringLiteral("pozn.")},
    };
    // Puts the common columns in front of those a case adds.
    const auto with = [&header](std::vector<Column> more) {
        more.insert(more.begin(), header.begin(), header.end());
        return more;
    };
    // The cases pair both agendas that have a detail table with a row that exists and one that
    // does not, so the save has to choose between update and insert. The last two belong to
    // agendas without a detail row.
    const RoundTrip cases[] = {
        {"criminal without a detail row: inserted",
         1,
         1,
         with({{"Odmena_druh", 1},
               {"Odmena_zmluvna", 80.0},
               {"Text_tarif2", {}},
               {"ID_Mena", 4},
               {"Delenie_hodiny", 30}}),
         {{"Sud1", QStringLiteral("OS BA")},
          {"Policia", {}},
          {"Rozhod1", Ole(2025, 1, 2)},
          {"Rozhod2", {}},
          {"UstPm", 0},
          {"CK1", {}},
          {"Text", {}}}},
        {"criminal with its detail row: updated",
         5,
         0,
         // Stored without a step: saved with the office's.
         with({{"Odmena_druh", {}},
               {"Odmena_zmluvna", {}},
               {"ID_Mena", {}},
               {"Delenie_hodiny", m_doc->m_nDelenieHodiny}}),
         {{"Sud1", QStringLiteral("OS BA")}, {"Policia", {}}, {"Rozhod1", Ole(2025, 1, 2)}, {"UstPm", 0}}},
        {"civil with its detail row: updated, kind 0 keeps the amount",
         2,
         0,
         with({{"Odmena_druh", {}}, {"Odmena_zmluvna", 700.0}, {"Text_tarif2", QStringLiteral("stará")}}),
         {{"Sud1", QStringLiteral("KS BA")},
          {"CK1", {}},
          {"Rozhod1", Ole(2025, 1, 2)},
          {"Pravoplat1", {}},
          {"Sud2", {}}}},
        {"civil without a detail row: inserted",
         6,
         1,
         with({{"Odmena_druh", 1}}),
         {{"Sud1", QStringLiteral("KS BA")}, {"Rozhod1", Ole(2025, 1, 2)}, {"Vykon5", {}}, {"E", {}}}},
        {"commercial", 3, 0, with({{"Odmena_druh", {}}, {"Odmena_zmluvna", 50.0}}), {}},
        {"citizens", 4, 1, with({{"Odmena_druh", 1}, {"Odmena_zmluvna", 80.0}}), {}},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(OnOpenCase(*m_doc, c.id, [&](CSpisDlg& dlg) {
            dlg.m_strPrefix.clear();
            dlg.m_strPostfix = QStringLiteral("-x");
            dlg.m_nCislo = 7;
            dlg.m_nRok = 2025;
            dlg.m_dtPrevzate->SetYMD(2025, 5, 6);
            // The 30 seconds must be lost: the expected column holds 14:45, and half a minute is
            // about 0.00035 of a day, far more than the tolerance of 1e-6.
            dlg.m_tmPrevzate->setTime(QTime(14, 45, 30));
            dlg.m_dtUkoncene->SetStatus(COleDate::null);
            dlg.Edit(1037)->setText(QStringLiteral("Z"));
            dlg.m_strVec.clear();
            dlg.NoteEdit()->clear();
            dlg.m_nAutor = 0;
            dlg.m_nVybavuje = 2;
            dlg.m_pIne->m_strText = QStringLiteral("pozn.");
            COdmena2Page& fees = *dlg.m_pOdmena->Odmena2();
            if (c.kind == OdmenaHodinova)
                fees.SetContractFee(OdmenaHodinova, 80, QString());
            else
                fees.SetContractFee(0, 0, QString());
            // The detail pages are touched for the criminal and civil agendas alone. Date(1090) is
            // the field that ends in Rozhod1 on either page.
            if (dlg.m_nDruh == DruhTrestne) {
                CSpisTrestnaPage& p = *dlg.m_pTrestna;
                p.m_strPolicia.clear();
                p.m_strCK[0].clear();
                p.m_strSud[0] = QStringLiteral("OS BA");
                p.m_nUstPm = 0;
                p.Date(1090)->SetYMD(2025, 1, 2);
            } else if (dlg.m_nDruh == DruhSporove) {
                CSpisSporovaPage& p = *dlg.m_pSporova;
                p.m_strCK[0].clear();
                p.m_strSud[0] = QStringLiteral("KS BA");
                p.Date(1090)->SetYMD(2025, 1, 2);
            }
            // Saves directly and not through OK, whose checks would refuse case 3 for its two
            // clients.
            ASSERT_TRUE(dlg.SaveCaseFile());
        }));
        for (const Column& col : c.spisy) {
            SCOPED_TRACE(col.name);
            const QVariant v =
                Scalar(QStringLiteral("SELECT %1 FROM Spisy WHERE ID = ?").arg(QString::fromUtf8(col.name)),
                       {IdParam(c.id)});
            // NULL is tested first, because a NULL read as a number or text would pass for 0 or an
            // empty string. Numbers with a fraction are compared with a tolerance, the rest as
            // text, so that 7 matches whichever integer type the data file returns.
            if (col.value.isNull())
                EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
            else if (col.value.typeId() == QMetaType::Double)
                EXPECT_NEAR(v.toDouble(), col.value.toDouble(), 1e-6);
            else
                EXPECT_EQ(v.toString(), col.value.toString());
        }
        // Cases 1 and 5 are the criminal ones. For cases 3 and 4 the civil table is asked, where
        // no row may exist.
        const QString detailTable =
            c.id == 1 || c.id == 5 ? QStringLiteral("Spisy_trestne") : QStringLiteral("Spisy_sporova");
        // A count of exactly 1 also shows that an existing detail row was updated and not joined
        // by a second one.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_Spis = ?").arg(detailTable),
                        {IdParam(c.id)}),
                  c.detail.empty() ? 0 : 1);
        for (const Column& col : c.detail) {
            SCOPED_TRACE(col.name);
            const QVariant v = Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID_Spis = ?")
                                          .arg(QString::fromUtf8(col.name), detailTable),
                                      {IdParam(c.id)});
            if (col.value.isNull())
                EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
            else if (col.value.typeId() == QMetaType::Double)
                EXPECT_NEAR(v.toDouble(), col.value.toDouble(), 1e-6);
            else
                EXPECT_EQ(v.toString(), col.value.toString());
        }
        // And back into a dialog: the same values, the date with its time.
        EXPECT_TRUE(OnOpenCase(*m_doc, c.id, [&](CSpisDlg& again) {
            // The date and the time come from one column but are shown in two fields, so both are
            // checked; an unset date leaves its time at midnight.
            EXPECT_EQ(again.m_dtPrevzate->m_date.GetDate(), QDate(2025, 5, 6));
            EXPECT_EQ(again.m_tmPrevzate->time(), QTime(14, 45));
            EXPECT_FALSE(again.m_dtUkoncene->m_date.IsValid());
            EXPECT_EQ(again.m_tmUkoncene->time(), QTime(0, 0));
            EXPECT_EQ(again.m_strPrefix, QString());
            EXPECT_EQ(again.m_pOdmena->Odmena2()->m_nOdmenaDruh, c.kind);
            EXPECT_EQ(again.m_pOdmena->Odmena2()->m_dHodinova, c.kind == 1 ? 80 : 0);
            // The key is the number followed by the year: 7 and 2025 give "72025".
            EXPECT_EQ(again.m_strCisloKey, QStringLiteral("72025"));
        }));
    }
}

// Loading a case replaces the client in the document's context by the case's own. A company sets
// the partner alone, a private person the contact alone, and a person with an employer both; a
// case with no client clears both.
TEST_F(CaseDialogs, LoadingPutsTheCasesClientIntoTheContextAPersonWithHerEmployer)
{
    // Case 6's client works for Beta: her case runs with Beta as its client link.
    Exec(QStringLiteral("INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (12, 2, 'Zamestnaná')"));
    // The link names the person, contact 12; the partner 2 expected below has to be found through
    // her contact row.
    Exec(QStringLiteral("INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (6, 12, 2, -1)"));
    struct Case
    {
        long id;
        int partner, kontakt; // the context after the load, from 7 and 8: the case's client alone
        int druh;
        const char* caption;
    };
    const Case cases[] = {
        {1, 1, 0, DruhTrestne, "Trestné veci"},
        {2, 0, 11, DruhSporove, "Sporová agenda"},
        {6, 2, 12, DruhSporove, "Sporová agenda"},
        {4, 0, 0, DruhNesporObcan, "Nesporová agenda - občania"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Values that no case expects, so one left over from before the load is noticed. Case 4 in
        // particular must turn 7 and 8 into 0 and 0.
        m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 7;
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 8;
        EXPECT_TRUE(OnOpenCase(*m_doc, c.id, [&](CSpisDlg& dlg) {
            EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], c.id);
            EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], c.partner);
            EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], c.kontakt);
            EXPECT_EQ(dlg.m_nDruh, c.druh);
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
        }));
    }
    // An unknown case must not leave the previous one current: after the loop the context names
    // case 4, and after the failed load it must be 0.
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém s najdením ID spisu."));
    CSpisDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.RunById(99));
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentSpisId], 0);
}

// PropagateClient writes a case's client into its documents, diary entries, communications and
// expenses. The records of case 6 start as partner 0 with contact 12 and must end as "2,12".
TEST_F(CaseDialogs, TheClientTakesTheCasesRecords)
{
    // Case 6's client works for Beta; its records were filed under no client.
    Exec(QStringLiteral("INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (12, 2, 'Zamestnaná')"));
    // Without this link the case would have no client whose employer could be taken.
    Exec(QStringLiteral("INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (6, 12, 2, -1)"));
    for (const char* table : {"Dokument", "Posta", "Vydavky"})
        Exec(QStringLiteral("INSERT INTO %1 (ID_Projekt, ID_Partner, ID_Kontakt) VALUES (6, 0, 12)")
                 .arg(QString::fromUtf8(table)));
    // The diary is the fourth of the tables checked below; each needs a row of case 6.
    Exec(QStringLiteral("INSERT INTO Diar (ID_Projekt, ID_Partner, ID_Kontakt) VALUES (6, 0, 12)"));
    struct Case
    {
        long id;
        const char* links; // ID_Partner,ID_Kontakt of every record of the case afterwards
    };
    // A company's case leaves the contact person as it was; a person takes her
    // employer (none for a private client) as the client.
    const Case cases[] = {{1, "1,0"}, {2, "0,11"}, {6, "2,12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        {
            CSpisDlg dlg(*m_doc);
            EXPECT_TRUE(dlg.PropagateClient(c.id));
        }
        for (const char* table : {"Dokument", "Diar", "Posta", "Vydavky"}) {
            SCOPED_TRACE(table);
            const QString t = QString::fromUtf8(table);
            // Counts the records whose pair differs from the expected one, so 0 means that they
            // agree. IFNULL makes a missing link equal to 0.
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_Projekt = ? AND "
                                           "IFNULL(ID_Partner, 0) || ',' || IFNULL(ID_Kontakt, 0) <> ?")
                                .arg(t),
                            {IdParam(c.id), QString::fromUtf8(c.links)}),
                      0);
            // Without any rows the count above would be 0 as well, so the check needs proof that
            // the case has records in this table.
            EXPECT_GT(
                Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_Projekt = ?").arg(t), {IdParam(c.id)}),
                0);
        }
    }
    // Case 5 was not among the cases passed on, so its documents must still have no partner.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID_Projekt = 5 AND ID_Partner <> 0")),
              0);
}

// One press of OK: a message means the dialog must stay open and RunById must return false; none
// means it closes and returns true.
struct OkCase
{
    const char* name;
    long id;
    const char* message; // null: the dialog closes
    // Makes the dialog treat the row as a case just being created, which brings in the check of
    // its number.
    bool newCase = false;
    long cislo = 0; // typed number (0: unchanged)
};

// OK refuses a case with two clients but accepts one with no party. A new case may not take a
// number already used in its year: typing 1 collides with 1/2024, while 3 goes through. Accepted
// rows are really saved, so later rows run on the data they leave behind.
TEST_F(CaseDialogs, OkChecksTheClientAndANewCasesNumber)
{
    RegisterStandIns();
    const OkCase cases[] = {
        {"two clients", 3, "Musí byť určený práve jeden klient."},
        {"no party at all", 4, nullptr},
        {"one client", 1, nullptr},
        {"a new case with another case's number", 4, "Číslo spisu: 1/2024 je už evidované.", true, 1},
        {"a new case with its own number", 4, nullptr, true, 3},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are read while the dialog is on the screen and checked after RunById has returned.
        bool stayed = false;
        int tab = -1;
        CScriptedMessages messages;
        if (c.message)
            messages.Expect(QString::fromUtf8(c.message));
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            if (c.cislo)
                d.Edit(1117)->setText(QString::number(c.cislo));
            // The click runs the checks, the message and the save before it returns, so visibility
            // right afterwards tells the outcome.
            d.OkButton()->click();
            stayed = d.isVisible();
            tab = d.Tabs()->GetCurSel();
            // An accepted OK has closed the dialog already; a refused one has to be closed here or
            // RunById would not return.
            if (stayed)
                d.reject();
        });
        CSpisDlg dlg(*m_doc);
        dlg.m_bNewCase = c.newCase;
        const bool saved = dlg.RunById(c.id);
        EXPECT_EQ(saved, c.message == nullptr);
        EXPECT_EQ(stayed, c.message != nullptr);
        // The refusal also brings the tab to the front where the clients can be corrected.
        if (c.id == 3 && c.message) {
            EXPECT_EQ(tab, 0) << "the clients' tab of a commercial case";
        }
    }
}

// Case 1 has no detail row, so its save must insert one, and the trigger makes that insert fail.
// The changes made to the main row and to the client's records have to be undone with it.
TEST_F(CaseDialogs, AFailingSaveKeepsTheDialogOpenWithNothingWritten)
{
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER Keep BEFORE INSERT ON Spisy_trestne BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    bool stayed = false;
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém v tabuľke \"Spisy, Spisy_trestne, Spisy_sporova\""));
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        d.Edit(1037)->setText(QStringLiteral("nová"));
        d.OkButton()->click();
        stayed = d.isVisible();
        // What the user typed must survive the failure, so that OK can be tried again.
        EXPECT_EQ(d.Edit(1037)->text(), QStringLiteral("nová"));
        d.reject();
    });
    CSpisDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.RunById(1));
    EXPECT_TRUE(stayed);
    // The typed mark belongs to the main row, whose own statement the trigger does not touch; it
    // is NULL again because the transaction was rolled back.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = 1")).isNull());
    // A successful save would give the documents of case 1 the partner 1, as passing on its client
    // does.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID_Projekt = 1 AND ID_Partner = 1")),
              0)
        << "the client's records are moved in the same transaction";
}

// The agenda decides which tabs there are and in what order; the rights decide which tab is in
// front, whether the fee tab can be entered and whether anything can be changed.
TEST_F(CaseDialogs, TabsFollowTheAgendaAndTheRights)
{
    using namespace RightsArea;
    using namespace AccessRight;
    RegisterStandIns();
    struct Case
    {
        const char* name;
        long id;
        // Changes made on top of the administrator's rights; an empty list leaves those as they
        // are.
        std::vector<std::pair<int, short>> rights;
        // The leading tabs alone are compared, so a row need not name every tab.
        std::vector<const char*> firstCaptions;
        // The tab in front after loading. For citizens it is the documents' tab, index 2; without
        // the right to documents the dialog stays on tab 0.
        int openTab;
        int feeTab;
        bool feeEnabled, okEnabled;
    };
    const Case cases[] = {
        {"criminal, every right", 1, {}, {"Spis ", "Účastníci ", "Odmena "}, 3, 2, true, true},
        {"citizens, every right", 4, {}, {"Klient(i) ", "Odmena ", "Dokumenty "}, 2, 1, true, true},
        {"no documents, no fees", 1, {{Dokument, 0}, {ProjPolozka, 0}}, {"Spis "}, 0, 2, false, true},
        {"case files viewed only", 2, {{Projekt, View}}, {"Spis "}, 3, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from full rights, or the restrictions of the row before would carry
        // over.
        m_doc->m_Rights = AdministratorRights();
        for (const auto& [area, right] : c.rights)
            m_doc->m_Rights[area] = right;
        // Read before the dialog opens, to prove later that a read-only dialog left the stored
        // mark alone.
        const QString znacka =
            Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = ?"), {IdParam(c.id)}).toString();
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            for (size_t i = 0; i < c.firstCaptions.size(); ++i)
                EXPECT_EQ(d.Tabs()->tabText(static_cast<int>(i)), QString::fromUtf8(c.firstCaptions[i]));
            EXPECT_EQ(d.Tabs()->GetCurSel(), c.openTab);
            EXPECT_EQ(d.Tabs()->IsTabEnabled(c.feeTab), c.feeEnabled);
            // A disabled tab must also refuse a selection made from code and leave the current tab
            // in front.
            if (!c.feeEnabled) {
                EXPECT_FALSE(d.Tabs()->SelectTab(c.feeTab));
                EXPECT_EQ(d.Tabs()->GetCurSel(), c.openTab);
            }
            EXPECT_EQ(d.OkButton()->isEnabled(), c.okEnabled);
            EXPECT_EQ(d.Edit(1037)->isReadOnly(), !c.okEnabled);
            EXPECT_EQ(d.AutorBox()->isEnabled(), c.okEnabled) << "the administrator changes the author";
            // A time is entered only beside a date.
            const bool hadDate = d.m_dtPrevzate->m_date.IsValid();
            EXPECT_EQ(d.m_tmPrevzate->isEnabled(), hadDate && c.okEnabled);
            EXPECT_FALSE(d.m_tmUkoncene->isEnabled());
            // The date is set from code and its change signal raised by hand, in place of a user's
            // edit. The time must follow it: enabled beside a date, disabled again without one,
            // and disabled throughout when the case can only be viewed.
            d.m_dtUkoncene->SetYMD(2025, 1, 2);
            emit d.m_dtUkoncene->dateTimeChange();
            EXPECT_EQ(d.m_tmUkoncene->isEnabled(), c.okEnabled);
            d.m_dtUkoncene->SetStatus(COleDate::null);
            emit d.m_dtUkoncene->dateTimeChange();
            EXPECT_FALSE(d.m_tmUkoncene->isEnabled());
            // Setting the text from code works on a read-only field too, so there is a change that
            // could be saved by mistake. Clicking a disabled OK does nothing, and the dialog is
            // then closed by reject.
            d.Edit(1037)->setText(QStringLiteral("iná"));
            d.OkButton()->click();
            if (d.isVisible())
                d.reject();
        });
        CSpisDlg dlg(*m_doc);
        EXPECT_EQ(dlg.RunById(c.id), c.okEnabled);
        if (!c.okEnabled) {
            EXPECT_EQ(
                Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = ?"), {IdParam(c.id)}).toString(),
                znacka);
        }
    }
}

// Follows the fee tab across changes of tab: a text typed there must still be there on return, and
// a fee accepted on the defence page must show. PublishFees then has to hand both, together with
// the terms not edited here, to the document.
TEST_F(CaseDialogs, TheFeeTabShowsWhatWasTypedAndTheFeeTheDefenceChose)
{
    Exec(QStringLiteral("UPDATE Spisy_rezia SET Poplatok = 10, Poplatok2 = 25 WHERE ID = 1"));
    CScriptedMessages messages;
    // Poplatok2 is the fee for button 1, so clicking it proposes 25, written with two decimals.
    messages.Expect(QStringLiteral("Zmeniť režijný poplatok na 25.00 ?"), mb::IDYES);
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        COdmena2Page& fees = *d.m_pOdmena->Odmena2();
        d.Tabs()->setCurrentIndex(2);
        fees.Edit(1485)->setText(QStringLiteral("nový text"));
        d.Tabs()->setCurrentIndex(0);
        // Clicked while the fee tab is not in front: the new overhead has to reach that page
        // although it is hidden.
        d.m_pTrestna->UstPmButton(1)->click();
        d.Tabs()->setCurrentIndex(2);
        EXPECT_EQ(fees.Edit(1485)->text(), QStringLiteral("nový text"));
        EXPECT_EQ(fees.Edit(1475)->text(), QStringLiteral("25"));
        d.PublishFees();
        // The document holds one set of terms; PublishFees fills it from the open dialog, without
        // a save. The text and the overhead come from the steps above.
        const CaseFeeTerms& terms = m_doc->Part<CaseFeeTerms>();
        EXPECT_EQ(terms.nKind, OdmenaPausalna);
        EXPECT_EQ(terms.dAmount, 1500);
        EXPECT_EQ(terms.strText, QStringLiteral("nový text"));
        EXPECT_EQ(terms.dTariff, 870);
        EXPECT_EQ(terms.dOverhead, 25);
        EXPECT_EQ(terms.nMena, 4);
        EXPECT_EQ(terms.nMinutes, 30);
        d.reject();
    });
    // Case 1 is in euro; today's sheet has its rate.
    Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, 30, 1)"),
         {OleFromDate(QDate::currentDate())});
    CSpisDlg(*m_doc).RunById(1);
}

// Changing the choice between UST and PM offers that choice's overhead fee, 10 for UST and 25 for
// PM, but asks only when the current fee differs. Whatever the answer, the choice itself is
// changed.
TEST_F(CaseDialogs, UstOrPmProposesItsOverheadFeeOnce)
{
    Exec(QStringLiteral("UPDATE Spisy_rezia SET Poplatok = 10, Poplatok2 = 25 WHERE ID = 1"));
    struct Case
    {
        const char* name;
        // The choice before the click: 0 is UST, 1 is PM. The click goes to the other one.
        int from;
        double rezia;
        int answer; // 0: no question
        double after;
    };
    // Traced: from PM with fee 0 the offer is 10, and No leaves 0. From UST with 10 the offer is
    // 25, and Yes takes it. From PM with 10 the offer equals the fee, so nothing is asked.
    const Case cases[] = {
        {"to UST, another fee, No", 1, 0, mb::IDNO, 0},
        {"to PM, another fee, Yes", 0, 10, mb::IDYES, 25},
        {"to UST, the same fee", 1, 10, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round opens case 5 afresh and rejects it, so no round sees the changes of another.
        EXPECT_TRUE(OnOpenCase(*m_doc, 5, [&](CSpisDlg& dlg) {
            CSpisTrestnaPage& page = *dlg.m_pTrestna;
            COdmena2Page& fees = *dlg.m_pOdmena->Odmena2();
            page.m_nUstPm = c.from;
            // Puts the starting choice on the buttons, so that the click below is a real change.
            page.ShowValues();
            fees.m_dRezia = c.rezia;
            // Covers the click alone. With answer 0 nothing is expected, and a question would come
            // unannounced.
            CScriptedMessages messages;
            if (c.answer)
                messages.Expect(
                    QStringLiteral("Zmeniť režijný poplatok na %1 ?").arg(c.from == 1 ? "10.00" : "25.00"),
                    c.answer);
            page.UstPmButton(1 - c.from)->click();
            EXPECT_EQ(fees.m_dRezia, c.after);
            if (c.answer == mb::IDYES) {
                EXPECT_EQ(fees.Edit(1475)->text(), QStringLiteral("25")) << "the fee page shows the new fee";
            }
            // Answering No refuses the fee, not the change of choice.
            EXPECT_EQ(page.m_nUstPm, 1 - c.from);
        }));
    }
}

} // namespace
