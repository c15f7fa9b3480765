// New case files on a real data file: the number from its series, the
// counter advanced only by OK, the series lock against other workstations,
// nested new cases and the series editor, and what Cancel leaves behind.
#include "cases/CaseNumbering.h"
#include "cases/KlientiPage.h"
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "codelists/AutorBox.h"
#include "core/LockRetry.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/db/RowLock.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/HoldAtCommit.h"
#include "tests/support/LockFileStandIns.h"
#include "tests/support/ModalScript.h"
#include "tests/support/NoHardLinks.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <set>

namespace {

constexpr const char* kHelper = "NewCaseHelper.Run";
constexpr const char* kLocked = "Zápis nového spisu je uzamknutý.";

// A user who, while another workstation holds the series, tries again.
class CRetryWhileLocked : public IMessageService
{
public:
    CRetryWhileLocked() : m_previous(SetMessageService(this)) {}
    ~CRetryWhileLocked() override { SetMessageService(m_previous); }
    int Show(QWidget*, const QString& text, const QString&, unsigned) override
    {
        if (!text.startsWith(QString::fromUtf8(kLocked))) {
            HelperSay("box: " + text.toUtf8());
            return mb::IDNO;
        }
        QThread::msleep(2);
        return mb::IDYES;
    }
    QString AskOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString AskDirectory(QWidget*, const QString&, const QString&) override { return {}; }

private:
    IMessageService* m_previous;
};

} // namespace

// Not a test of its own: the other workstation of the tests below.
TEST(NewCaseHelper, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 3)
        GTEST_SKIP() << "runs only as the helper process";
    if (mode[0] == QLatin1String("lock")) {
        HoldRowLock(mode[1], QStringLiteral("DokladSpisy"), mode[2].toLong());
    } else if (mode[0] == QLatin1String("dialog") || mode[0] == QLatin1String("dialogs")) {
        // "dialog": a workstation with a new case open (its first party
        // Alfa), killed there; "dialogs": one saving mode[3] new cases.
        QDir::setCurrent(QFileInfo(mode[1]).absolutePath());
        auto doc = COfficeFixture::NewDocument(1);
        doc->m_bCommonNumbering = mode[2].toInt();
        CSubsystemRegistry::Instance().Clear();
        RegisterCases(CSubsystemRegistry::Instance());
        CRetryWhileLocked retry;
        const bool hold = mode[0] == QLatin1String("dialog");
        HelperSay("started");
        for (int made = 0; made < (hold ? 1 : mode.value(3).toInt()); ++made) {
            CModalScript script;
            script.Then<CSpisDlg>([hold](CSpisDlg& d) {
                if (!hold) {
                    d.OkButton()->click();
                    return;
                }
                HelperSay("ready");
                ::sleep(60);
            });
            CSpisDlg(*doc).ForAgenda(DruhTrestne, KlientTypPartner, 1).RunNew();
        }
        HelperSay("done");
    } else if (mode[0] == QLatin1String("number")) {
        CCaseNumbering numbering;
        numbering.Open(mode[1]);
        CSession session;
        session.Open(mode[1]);
        HelperSay("ready");
        for (int made = 0; made < mode[3].toInt();) {
            try {
                if (!numbering.Reserve(mode[2].toLong()))
                    break;
            } catch (const CAppError& e) {
                if (e.IsLockConflict())
                    continue;
                throw;
            }
            numbering.InsertCase(session, 1);
            numbering.Advance(numbering.m_nCislo, numbering.m_nRok);
            numbering.Release();
            ++made;
        }
        HelperSay("done");
    }
}

class NewCase : public CaseDialogs
{
protected:
    QString DataScript() const override
    {
        // Every series at 15 in 2030; agenda 2 has an overhead fee, agenda 4
        // no fee row at all.
        return CaseDialogs::DataScript() +
               QStringLiteral("UPDATE DokladSpisy SET Cislo = 15, Rok = 2030, Prefix = '', Postfix = '';"
                              "UPDATE Spisy_rezia SET Poplatok = 120.5 WHERE ID = 2;"
                              "DELETE FROM Spisy_rezia WHERE ID = 4;");
    }

    long Counter(long row)
    {
        return Count(QStringLiteral("SELECT Cislo FROM DokladSpisy WHERE ID = ?"), {IdParam(row)});
    }
    QString Counters()
    {
        QStringList c;
        for (long row = 1; row <= 5; ++row)
            c << QString::number(Counter(row));
        return c.join(QLatin1Char(' '));
    }
    long LastCase() { return Count(QStringLiteral("SELECT MAX(ID) FROM Spisy")); }
    // The number a new case of `druh` is proposed (its dialog then cancelled).
    QString Proposed(int druh)
    {
        QString shown;
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            shown = d.Edit(1117)->text();
            d.reject();
        });
        CSpisDlg dlg(*m_doc);
        EXPECT_FALSE(dlg.ForAgenda(druh).RunNew());
        return shown;
    }
};

TEST_F(NewCase, NumbersComeFromTheSeriesAndOnlyOkAdvancesIt)
{
    struct Row
    {
        const char* name;
        int common;
        int druh;
        const char* cislo; // typed over the number shown; null: kept
        const char* rok;
        bool ok;
        const char* counters; // rows 1 to 5 afterwards
        double fee;
    };
    const Row rows[] = {
        {"common series", 1, 1, nullptr, nullptr, true, "16 15 15 15 15", 0},
        {"criminal series", 0, 1, nullptr, nullptr, true, "15 16 15 15 15", 0},
        {"civil series with its fee", 0, 2, nullptr, nullptr, true, "15 15 16 15 15", 120.5},
        {"no fee row", 0, 4, nullptr, nullptr, true, "15 15 15 15 16", 0},
        {"cancelled", 1, 3, nullptr, nullptr, false, "15 15 15 15 15", 0},
        {"typed higher", 1, 1, "40", nullptr, true, "41 15 15 15 15", 0},
        {"typed lower and free", 1, 1, "7", nullptr, true, "15 15 15 15 15", 0},
        {"another year", 1, 1, nullptr, "2031", true, "15 15 15 15 15", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Exec(QStringLiteral("UPDATE DokladSpisy SET Cislo = 15"));
        Exec(QStringLiteral("DELETE FROM Spisy WHERE Rok >= 2030"));
        m_doc->m_bCommonNumbering = r.common;
        const long before = LastCase();
        long id = 0;
        QString shown, year;
        double fee = -1;
        long autor = 0;
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            id = d.RecordId();
            shown = d.Edit(1117)->text();
            year = d.Edit(1046)->text();
            fee = d.m_pOdmena->Odmena2()->m_dRezia;
            autor = d.AutorBox()->m_nID;
            if (r.cislo)
                d.Edit(1117)->setText(QString::fromUtf8(r.cislo));
            if (r.rok)
                d.Edit(1046)->setText(QString::fromUtf8(r.rok));
            if (!r.ok) {
                // What the pages attach to the new case goes with it.
                Exec(QStringLiteral(
                         "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (?, 1, 1, -1)"),
                     {IdParam(id)});
                Exec(QStringLiteral("INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (?, 2)"),
                     {IdParam(id)});
                Exec(QStringLiteral(
                         "INSERT INTO Dokument (ID_Projekt, ID_Partner, ID_Kontakt) VALUES (?, 0, 0)"),
                     {IdParam(id)});
                Exec(QStringLiteral("INSERT INTO Diar (ID_Projekt) VALUES (?)"), {IdParam(id)});
                d.reject();
                return;
            }
            d.OkButton()->click();
        });
        CSpisDlg dlg(*m_doc);
        const int saved = dlg.ForAgenda(r.druh).RunNew();
        EXPECT_EQ(saved != 0, r.ok);
        EXPECT_GT(id, before);
        EXPECT_EQ(shown, QStringLiteral("15"));
        EXPECT_EQ(year, QStringLiteral("2030"));
        EXPECT_DOUBLE_EQ(fee, r.fee);
        EXPECT_EQ(autor, 1) << "author and handler are the user";
        EXPECT_EQ(Counters(), QString::fromUtf8(r.counters));
        if (r.ok) {
            const QString typed = QString::fromUtf8(r.cislo ? r.cislo : "15");
            EXPECT_EQ(Count(QStringLiteral("SELECT Cislo FROM Spisy WHERE ID = ?"), {IdParam(id)}),
                      typed.toLong());
            EXPECT_EQ(Count(QStringLiteral("SELECT ID_Druh FROM Spisy WHERE ID = ?"), {IdParam(id)}), r.druh);
            EXPECT_EQ(Count(QStringLiteral("SELECT ID_Vybavuje FROM Spisy WHERE ID = ?"), {IdParam(id)}), 1);
        } else {
            EXPECT_EQ(RowsOfCase(id), QStringLiteral("0 0 0 0 0 0 0 0 0 0"));
        }
        EXPECT_FALSE(CRowLock::IsLockedElsewhere(DataFile(), QStringLiteral("DokladSpisy"),
                                                 CCaseNumbering::SeriesRow(r.common, r.druh)))
            << "the series is free once the dialog ended";
    }
}

TEST_F(NewCase, OnlyACommittedSaveTakesTheNumber)
{
    // The save fails (before the counter's write, or after it at the end of the
    // transaction): the dialog stays with the counter as it was; then OK or Cancel.
    struct Row
    {
        const char* name;
        const char* refuse; // a trigger that makes the save fail
        const char* message;
        bool ok;
        long counter; // afterwards
    };
    const Row rows[] = {
        {"detail row refused, then OK",
         "CREATE TRIGGER Keep BEFORE INSERT ON Spisy_trestne BEGIN SELECT RAISE(ABORT, 'kept'); END;",
         "Problém v tabuľke \"Spisy, Spisy_trestne, Spisy_sporova\"", true, 16},
        {"detail row refused, then Cancel",
         "CREATE TRIGGER Keep BEFORE INSERT ON Spisy_trestne BEGIN SELECT RAISE(ABORT, 'kept'); END;",
         "Problém v tabuľke \"Spisy, Spisy_trestne, Spisy_sporova\"", false, 15},
        {"refused after the counter moved, then Cancel",
         "CREATE TRIGGER Keep BEFORE DELETE ON Nove_zaznamy BEGIN SELECT RAISE(ABORT, 'kept'); END;", "kept",
         false, 15},
    };
    m_doc->m_bCommonNumbering = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Exec(QStringLiteral("UPDATE DokladSpisy SET Cislo = 15"));
        Session().ExecuteScript(QString::fromUtf8(r.refuse));
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(r.message));
        CModalScript script;
        bool stayed = false;
        long during = 0, id = 0;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            id = d.RecordId();
            d.OkButton()->click();
            stayed = d.isVisible();
            during = Counter(1);
            Session().ExecuteScript(QStringLiteral("DROP TRIGGER Keep;"));
            if (r.ok)
                d.OkButton()->click();
            else
                d.reject();
        });
        CSpisDlg dlg(*m_doc);
        EXPECT_EQ(dlg.ForAgenda(DruhTrestne).RunNew(), r.ok);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(during, 15) << "the failed save took no number";
        EXPECT_EQ(Counter(1), r.counter);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ?"), {IdParam(id)}),
                  r.ok ? 1 : 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
    }
}

TEST_F(NewCase, TheProposalSkipsNumbersCasesHoldAndATakenNumberIsRefused)
{
    // 15 and 16 are held (a row a died program left, a number typed by hand);
    // 17 only by a case of another year and 18 by another agenda's.
    Exec(QStringLiteral(
        "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (90, 15, 2030, 1), (91, 16, 2030, 1),"
        " (92, 17, 2029, 1), (93, 18, 2030, 2), (94, 19, 2030, 1)"));
    struct Row
    {
        const char* name;
        int common;
        const char* shown;
    };
    const Row rows[] = {{"common series", 1, "17"}, {"the agenda's series", 0, "17"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Exec(QStringLiteral("UPDATE DokladSpisy SET Cislo = 15"));
        Exec(QStringLiteral("DELETE FROM Spisy WHERE ID > 94"));
        m_doc->m_bCommonNumbering = r.common;
        QString shown;
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Číslo spisu: 16/2030 je už evidované.  "));
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            shown = d.Edit(1117)->text();
            d.Edit(1117)->setText(QStringLiteral("16"));
            d.OkButton()->click();
            EXPECT_TRUE(d.isVisible());
            d.Edit(1117)->setText(shown);
            d.OkButton()->click();
        });
        CSpisDlg dlg(*m_doc);
        EXPECT_TRUE(dlg.ForAgenda(DruhTrestne).RunNew());
        EXPECT_EQ(shown, QString::fromUtf8(r.shown));
        EXPECT_EQ(Counter(CCaseNumbering::SeriesRow(r.common, DruhTrestne)), 18);
    }
    // With common numbering another agenda's number counts too.
    Exec(QStringLiteral("UPDATE DokladSpisy SET Cislo = 18"));
    Exec(QStringLiteral("DELETE FROM Spisy WHERE ID > 94"));
    m_doc->m_bCommonNumbering = 1;
    EXPECT_EQ(Proposed(DruhTrestne), QStringLiteral("20"));
}

TEST_F(NewCase, ANewCaseUnderAnotherWorkstationsHoldIsSavedOnceAndNeverToldAsFailed)
{
    const QString question = LockRetryQuestion(LockRetryKind::Write, QStringLiteral("spis 15/2030"));
    m_doc->m_bCommonNumbering = 1;
    for (const SaveHoldCase& c : SaveHoldCases()) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE DokladSpisy SET Cislo = 15"));
        Exec(QStringLiteral("DELETE FROM Spisy WHERE Rok >= 2030"));
        CSaveUnderHold save(m_doc->m_session, DataFile(), c, question);
        long id = 0;
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            id = d.RecordId();
            d.NoteEdit()->setPlainText(QString::fromUtf8("Krádež auta"));
            save.PressOk(d, *d.OkButton(), [&] {
                EXPECT_EQ(d.Edit(1117)->text(), QStringLiteral("15"));
                EXPECT_EQ(d.NoteEdit()->toPlainText(), QString::fromUtf8("Krádež auta"));
            });
        });
        CSpisDlg dlg(*m_doc);
        EXPECT_TRUE(dlg.ForAgenda(DruhTrestne, KlientTypPartner, 1).RunNew());
        save.Verify();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE Rok = 2030 AND Poznamka = ?"),
                        {QString::fromUtf8("Krádež auta")}),
                  1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE Rok = 2030")), 1);
        EXPECT_EQ(RowsOfCase(id), QStringLiteral("1 1 1 0 0 0 0 0 0 0")) << "its party and detail row once";
        EXPECT_EQ(Counter(1), 16) << "the number taken once";
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
    }
}

TEST_F(NewCase, ANewCaseIsMarkedUntilItsSaveAndLeftOutOfTheLists)
{
    // While the dialog runs its row is marked and held: a start in between
    // leaves it. OK's save unmarks it.
    m_doc->m_bCommonNumbering = 1;
    long id = 0, marked = -1, kept = -1;
    int removed = -1;
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        id = d.RecordId();
        marked = Count(
            QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy WHERE Tabulka = 'Spisy' AND ID_Zaznam = ?"),
            {IdParam(id)});
        removed = RemoveAbandonedNewRows(*m_doc);
        kept = Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ?"), {IdParam(id)});
        d.OkButton()->click();
    });
    CSpisDlg dlg(*m_doc);
    EXPECT_TRUE(dlg.ForAgenda(DruhTrestne, KlientTypPartner, 2).RunNew());
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(kept, 1) << "a row whose dialog is open stays";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
}

TEST_F(NewCase, ARowOfADialogThatDiedGoesWithItsCascadeAndGivesItsNumberBack)
{
    // A workstation died with a new criminal case open (number 15). A start,
    // or the next proposal of the same series, removes the row, so 15 is used
    // and no gap stays behind. Another agenda's own series leaves it alone.
    struct Row
    {
        const char* name;
        int common;
        bool start; // removed by a start rather than by a proposal
        int proposedDruh;
        const char* proposed;
        bool removed;
    };
    const Row rows[] = {
        {"a start", 1, true, DruhTrestne, "15", true},
        {"the next proposal", 1, false, DruhTrestne, "15", true},
        {"the next proposal of its own series", 0, false, DruhTrestne, "15", true},
        {"a proposal of another agenda's series", 0, false, DruhSporove, "15", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_doc->m_bCommonNumbering = r.common;
        CHelperProcess other(kHelper, QStringLiteral("dialog|%1|%2").arg(DataFile()).arg(r.common));
        const long orphan = LastCase();
        ASSERT_GT(orphan, 6);
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ?"), {IdParam(orphan)}),
            1);
        // Its dialog is open on the other workstation (its series held): a
        // start here leaves it.
        EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ?"), {IdParam(orphan)}), 1);

        other.Kill();
        if (r.start) {
            EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 1);
        }
        EXPECT_EQ(Proposed(r.proposedDruh), QString::fromUtf8(r.proposed));
        if (r.removed) {
            EXPECT_EQ(RowsOfCase(orphan), QStringLiteral("0 0 0 0 0 0 0 0 0 0"));
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
            EXPECT_EQ(Proposed(DruhTrestne), QStringLiteral("15")) << "the number is free again";
        } else {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ?"), {IdParam(orphan)}), 1);
            EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 1);
        }
        EXPECT_EQ(Counters(), QStringLiteral("15 15 15 15 15"));
    }
}

TEST_F(NewCase, AWorkstationKilledWhileTwoOthersNumberLeavesNoGapAndNoDuplicate)
{
    constexpr int kEach = 8;
    m_doc->m_bCommonNumbering = 1;
    // The one killed holds the series (and 15) as the two others start.
    auto killed = std::make_unique<CHelperProcess>(kHelper, QStringLiteral("dialog|%1|1").arg(DataFile()));
    CHelperProcess first(kHelper, QStringLiteral("dialogs|%1|1|%2").arg(DataFile()).arg(kEach), "started");
    CHelperProcess second(kHelper, QStringLiteral("dialogs|%1|1|%2").arg(DataFile()).arg(kEach), "started");
    killed.reset();
    first.WaitFor("done");
    second.WaitFor("done");
    EXPECT_FALSE(first.Output().contains("box:")) << first.Output().toStdString();
    EXPECT_FALSE(second.Output().contains("box:")) << second.Output().toStdString();
    // What the killed one left a start removes; the numbers stay a run.
    RemoveAbandonedNewRows(*m_doc);
    CCommand numbers(Session());
    numbers.Prepare(QStringLiteral("SELECT Cislo FROM Spisy WHERE Rok = 2030 ORDER BY Cislo"),
                    CCommand::kReadOnly);
    std::vector<long> taken;
    while (numbers.Step())
        taken.push_back(static_cast<long>(numbers.Value(0).toLongLong()));
    numbers.Reset();
    std::vector<long> run(2 * kEach);
    std::iota(run.begin(), run.end(), 15L);
    EXPECT_EQ(taken, run);
    EXPECT_EQ(Counter(1), 15 + 2 * kEach);
}

TEST_F(NewCase, AFirstPartyIsTheOnlyClientWithoutRelation)
{
    CScriptedMessages messages;
    CModalScript script;
    long id = 0;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        id = d.RecordId();
        d.OkButton()->click();
    });
    CSpisDlg dlg(*m_doc);
    EXPECT_TRUE(dlg.ForAgenda(DruhNesporObch, KlientTypPartner, 2).RunNew());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ?"), {IdParam(id)}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ? AND ID_Klient = 2 "
                                   "AND Typ = 1 AND Klient = True AND ID_Vztah IS NULL"),
                    {IdParam(id)}),
              1);
}

TEST_F(NewCase, AnOpenNewCaseHoldsItsSeriesInThisProgramToo)
{
    m_doc->m_bCommonNumbering = 0;
    const long before = LastCase();
    CScriptedMessages messages;
    messages.Expect(QString::fromUtf8(kLocked), mb::IDNO);
    CModalScript script;
    bool editorRefused = false;
    int nestedSame = -1, nestedOther = -1;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        editorRefused = CRowLock::IsLockedElsewhere(DataFile(), QStringLiteral("DokladSpisy"), 2);
        CSpisDlg same(*m_doc);
        nestedSame = same.ForAgenda(DruhTrestne).RunNew();
        CSpisDlg other(*m_doc);
        nestedOther = other.ForAgenda(DruhSporove).RunNew();
        d.reject();
    });
    script.Then<CSpisDlg>([&](CSpisDlg& d) { d.OkButton()->click(); });
    CSpisDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.ForAgenda(DruhTrestne).RunNew());
    EXPECT_TRUE(editorRefused) << "the series editor meets the lock";
    EXPECT_EQ(nestedSame, 0) << "No: no case";
    EXPECT_EQ(nestedOther, 1) << "the other series is free";
    EXPECT_EQ(Counters(), QStringLiteral("15 15 16 15 15"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID > ?"), {IdParam(before)}), 1);
}

TEST_F(NewCase, AnotherWorkstationHoldingTheSeriesIsWaitedForOnRequest)
{
    const long before = LastCase();
    {
        // "Nie": nothing is inserted.
        CHelperProcess other(kHelper, QStringLiteral("lock|%1|1").arg(DataFile()));
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(kLocked), mb::IDNO);
        CSpisDlg dlg(*m_doc);
        EXPECT_FALSE(dlg.ForAgenda(DruhTrestne).RunNew());
        EXPECT_EQ(LastCase(), before);
    }
    // "Áno" while it holds asks again; once it is gone (killed: the system
    // frees its locks) the next "Áno" goes through.
    CHelperProcess other(kHelper, QStringLiteral("lock|%1|1").arg(DataFile()));
    CScriptedMessages messages;
    messages.Expect(QString::fromUtf8(kLocked), mb::IDYES)
        .Expect(QString::fromUtf8(kLocked), mb::IDYES, [&other] { other.Kill(); });
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) { d.OkButton()->click(); });
    CSpisDlg dlg(*m_doc);
    EXPECT_TRUE(dlg.ForAgenda(DruhTrestne).RunNew());
    EXPECT_EQ(Counter(1), 16);
}

// Something other than the lock file in its place, put there by another
// account of the group: a new case says why, once, and ends cancelled. It is
// no series held elsewhere, which no retry would ever free.
TEST_F(NewCase, ARefusedLockFileIsToldOnceAndNoCaseIsMade)
{
    const long before = LastCase();
    ExpectEachLockFileStandInToldOnce<CSpisDlg>(
        DataFile() + QStringLiteral("-locks"),
        [&] { return CSpisDlg(*m_doc).ForAgenda(DruhTrestne).RunNew(); },
        [&] {
            EXPECT_EQ(LastCase(), before);
            EXPECT_EQ(Counters(), QStringLiteral("15 15 15 15 15"));
        });
}

// A start that cannot look at the locks (something put in the lock file's
// place after another workstation opened its new case) removes nothing: it
// cannot tell an open dialog from a dead one.
TEST_F(NewCase, AStartThatCannotLookAtTheLocksRemovesNoOpenNewCase)
{
    CHelperProcess other(kHelper, QStringLiteral("dialog|%1|1").arg(DataFile()));
    const long open = LastCase();
    ASSERT_GT(open, 6);
    const QString sidecar = DataFile() + QStringLiteral("-locks");
    // The other workstation keeps its lock on the file moved aside.
    ASSERT_EQ(::rename(QFile::encodeName(sidecar).constData(),
                       QFile::encodeName(sidecar + QStringLiteral(".stary")).constData()),
              0);
    ForEachLockFileStandIn(sidecar, [&](const CLockFileStandIn&, const COutsideFile&, const QString&) {
        EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ?"), {IdParam(open)}), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 1);
    });
}

// Another account removes the lock file while a workstation has a new case
// open (a start elsewhere then makes a new one), or puts a copy of it in its
// place (a restore, a sync tool, `cp -p` and `mv`: the copy carries its birth
// mark). Nobody holds the case's mark on the file in place. A start removes
// no such case all the same, and its number is not proposed again.
TEST_F(NewCase, AStartAfterTheLockFileWasRemovedOrCopiedLeavesAnOpenNewCaseAndItsNumber)
{
    const QString sidecar = DataFile() + QStringLiteral("-locks");
    const struct
    {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"removed", [&] { ASSERT_TRUE(QFile::remove(sidecar)); }},
        {"a copy in its place",
         [&] {
             const QString copy = sidecar + QStringLiteral(".kopia");
             ASSERT_TRUE(QFile::copy(sidecar, copy));
             ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(sidecar).constData()),
                       0);
         }},
    };
    m_doc->m_bCommonNumbering = 1;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        Exec(QStringLiteral("UPDATE DokladSpisy SET Cislo = 15"));
        CHelperProcess other(kHelper, QStringLiteral("dialog|%1|1").arg(DataFile()));
        const long open = LastCase();
        ASSERT_GT(open, 6);
        change.change();
        EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 0);
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ? AND Cislo = 15"), {IdParam(open)}),
            1);
        EXPECT_EQ(Proposed(DruhTrestne), QStringLiteral("16"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 1);
        // Its dialog ends without a save; the case goes at a later start.
        other.Kill();
        Exec(QStringLiteral("DELETE FROM Nove_zaznamy"));
        Exec(QStringLiteral("DELETE FROM Spisy WHERE ID = ?"), {IdParam(open)});
    }
}

// On a file system without hard links (a FAT volume) a new case is numbered,
// held and saved as anywhere: the lock file is made in its place.
TEST_F(NewCase, ANewCaseIsMadeWhereTheFileSystemHasNoHardLinks)
{
    m_doc->m_bCommonNumbering = 1;
    QFile::remove(DataFile() + QStringLiteral("-locks"));
    CNoHardLinks fat;
    CScriptedMessages messages;
    CModalScript script;
    long id = 0;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        id = d.RecordId();
        d.OkButton()->click();
    });
    EXPECT_TRUE(CSpisDlg(*m_doc).ForAgenda(DruhTrestne, KlientTypPartner, 1).RunNew());
    EXPECT_EQ(Count(QStringLiteral("SELECT Cislo FROM Spisy WHERE ID = ?"), {IdParam(id)}), 15);
    EXPECT_EQ(Counter(1), 16);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
    EXPECT_TRUE(QFileInfo(DataFile() + QStringLiteral("-locks")).isFile());
}

TEST_F(NewCase, TwoWorkstationsNumberingAtOnceGiveDistinctNumbers)
{
    constexpr int kEach = 20;
    CHelperProcess other(kHelper, QStringLiteral("number|%1|1|%2").arg(DataFile()).arg(kEach));
    CCaseNumbering numbering;
    numbering.Open(DataFile());
    CSession session;
    session.Open(DataFile());
    for (int made = 0; made < kEach;) {
        try {
            ASSERT_TRUE(numbering.Reserve(1));
        } catch (const CAppError& e) {
            ASSERT_TRUE(e.IsLockConflict()) << e.Description().toStdString();
            continue;
        }
        numbering.InsertCase(session, 1);
        numbering.Advance(numbering.m_nCislo, numbering.m_nRok);
        numbering.Release();
        ++made;
    }
    other.WaitFor("done");
    CCommand numbers(session);
    numbers.Prepare(QStringLiteral("SELECT Cislo FROM Spisy WHERE Rok = 2030"), CCommand::kReadOnly);
    std::set<long> distinct;
    int rows = 0;
    while (numbers.Step()) {
        distinct.insert(static_cast<long>(numbers.Value(0).toLongLong()));
        ++rows;
    }
    EXPECT_EQ(rows, 2 * kEach);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(2 * kEach));
    EXPECT_EQ(*distinct.begin(), 15);
    EXPECT_EQ(*distinct.rbegin(), 15 + 2 * kEach - 1);
}

TEST_F(NewCase, ACancelledCaseThatInvoicesNameIsKeptWithItsNumberTaken)
{
    long id = 0;
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        id = d.RecordId();
        Exec(QStringLiteral("INSERT INTO Faktura (ID_Spis) VALUES (?)"), {IdParam(id)});
        d.reject();
    });
    CSpisDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.ForAgenda(DruhSporove).RunNew());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ? AND Cislo = 15"), {IdParam(id)}),
              1);
    EXPECT_EQ(Counter(1), 16) << "its number is not given again";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0) << "an ordinary case now";
}
