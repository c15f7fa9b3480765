// The code-list dialogs saving while another workstation (a second connection
// of the data file) saved the same row: only what was changed here is
// written, a field changed on both sides is asked about, a row deleted
// meanwhile is reported. One table of cases over the kinds of code list.
#include "codelists/BankyDlg.h"
#include "codelists/CiselnikAnotDlg.h"
#include "codelists/CiselnikDlg.h"
#include "codelists/CodeListCommands.h"
#include "codelists/DphDlg.h"
#include "codelists/EditorDlg.h"
#include "codelists/PlainCodeLists.h"
#include "codelists/PostaDruhDlg.h"
#include "codelists/SanonDlg.h"
#include "codelists/SpisyReziaTrestneDlg.h"
#include "codelists/UdalostTypDlg.h"
#include "codelists/UdalostTypEdDlg.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "tests/codelists/CodeListFixture.h"
#include "tests/support/HeldDataFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

using OtherSaves = std::function<void()>;

// The dialog's first row changed here, the other workstation saving while the dialog is open, then OK.
template <class TDlg, class TRecord>
void EditFirst(CModalScript& script, void (*change)(TRecord&), OtherSaves other)
{
    script.Then<TDlg>([change, other](TDlg& d) {
        change(d.m_aRecords[0]);
        d.m_aRecords[0].nState = RecordState::Changed;
        other();
        d.accept();
    });
}

// The dialog as it comes back after a question: OK or Cancel.
template <class TDlg> void CloseAgain(CModalScript& script, bool ok)
{
    script.Then<TDlg>([ok](TDlg& d) { ok ? d.accept() : d.reject(); });
}

struct Kind
{
    const char* name;
    void (*run)(CTessaroDoc& doc);
    // Registers the dialog's steps: my change and OK, or (again) OK or Cancel.
    void (*edit)(CModalScript& script, OtherSaves other);
    void (*again)(CModalScript& script, bool ok);
    const char* seed;     // the row, ID 1
    const char* mine;     // the field my change sets ("Field" of the question)
    const char* otherSql; // the other workstation's change of another field
    const char* sameSql;  // the other workstation's change of my field
    const char* row;      // the row as text
    const char* bothKept; // after my change and the other's of another field
    const char* asKept;   // after "keep mine" over the other's change of my field
    const char* asTaken;  // after "take the other's", then OK again
};

void RunVztahy(CTessaroDoc& doc)
{
    RunPlainCodeList(doc, *FindPlainCodeList(32788));
}

// The templates' dialog belongs to a higher layer: a stand-in runner plays
// the steps the test queues, as the dialog's user would.
std::deque<std::function<int(std::vector<VzorRecord>&)>> g_templateSteps;

void RunVzory(CTessaroDoc& doc)
{
    ExecuteSql(doc.m_session, "INSERT OR IGNORE INTO Editor (ID, Nazov, Ext) VALUES (1, 'Writer', 'odt')");
    CSubsystemRegistry& reg = CSubsystemRegistry::Instance();
    const VzorDialogRunner* registered = reg.Extension<VzorDialogRunner>();
    const VzorDialogRunner previous = registered ? *registered : VzorDialogRunner{};
    reg.RegisterExtension(VzorDialogRunner{
        [](CTessaroDoc&, std::vector<VzorRecord>& records, const std::function<bool(QWidget*)>& okWrite) {
            // Each step is one press of OK or Cancel; an OK whose write fails keeps the dialog open.
            for (;;) {
                if (g_templateSteps.empty()) {
                    ADD_FAILURE() << "the templates' dialog opened once more than expected";
                    return int(mb::IDCANCEL);
                }
                const auto step = g_templateSteps.front();
                g_templateSteps.pop_front();
                const int result = step(records);
                if (result != mb::IDOK || okWrite(nullptr))
                    return result;
            }
        }});
    OnCiselnikVzory(doc);
    reg.RegisterExtension(previous);
    EXPECT_TRUE(g_templateSteps.empty()) << "a step of the templates' dialog was never reached";
    g_templateSteps.clear();
}

// The event types are written from their edit dialog, the list's only row changed.
void RunUdalostTypy(CTessaroDoc& doc)
{
    CUdalostTypDlg dlg(doc);
    dlg.show();
    dlg.SelectRow(0);
    dlg.OnChange();
}

const Kind kKinds[] = {
    {"annotated list", &RunVztahy,
     [](CModalScript& s, OtherSaves o) {
         EditFirst<CCiselnikAnotDlg, CodeListRecord>(
             s, [](CodeListRecord& r) { r.strAnotacia = QStringLiteral("moja"); }, o);
     },
     &CloseAgain<CCiselnikAnotDlg>,
     "INSERT INTO Vztah_ciselnik (ID, Nazov, Anotacia) VALUES (1, 'Otec', 'x')", "Anotácia",
     "UPDATE Vztah_ciselnik SET Nazov = 'Matka' WHERE ID = 1",
     "UPDATE Vztah_ciselnik SET Anotacia = 'iná' WHERE ID = 1",
     "SELECT Nazov || '|' || Anotacia FROM Vztah_ciselnik WHERE ID = 1", "Matka|moja", "Otec|moja",
     "Otec|iná"},
    {"banks", &OnCiselnikBanky,
     [](CModalScript& s, OtherSaves o) {
         EditFirst<CBankyDlg, BankaRecord>(
             s, [](BankaRecord& r) { r.strKod = QStringLiteral("0900"); }, o);
     },
     &CloseAgain<CBankyDlg>, "INSERT INTO Banka (ID, Nazov, Kod) VALUES (1, 'Sporiteľňa', '0100')", "Kód",
     "UPDATE Banka SET Nazov = 'SLSP' WHERE ID = 1", "UPDATE Banka SET Kod = '0200' WHERE ID = 1",
     "SELECT Nazov || '|' || Kod FROM Banka WHERE ID = 1", "SLSP|0900", "Sporiteľňa|0900", "Sporiteľňa|0200"},
    {"VAT rates", &OnCiselnikDph,
     [](CModalScript& s, OtherSaves o) {
         EditFirst<CDphDlg, DphRecord>(
             s, [](DphRecord& r) { r.fSadzba = 23; }, o);
     },
     &CloseAgain<CDphDlg>, "INSERT INTO DPH (ID, Nazov, Sadzba) VALUES (1, 'Základná', 20)", "Sadzba",
     "UPDATE DPH SET Nazov = 'Hlavná' WHERE ID = 1", "UPDATE DPH SET Sadzba = 21 WHERE ID = 1",
     "SELECT Nazov || '|' || Sadzba FROM DPH WHERE ID = 1", "Hlavná|23.0", "Základná|23.0", "Základná|21.0"},
    {"kinds of communication", &OnCiselnikDruhyKomunikacie,
     [](CModalScript& s, OtherSaves o) {
         EditFirst<CPostaDruhDlg, PostaDruhRecord>(
             s, [](PostaDruhRecord& r) { r.nCislo = 50; }, o);
     },
     &CloseAgain<CPostaDruhDlg>,
     "INSERT INTO Posta_druh (ID, Nazov, Cislovana, Prefix, Cislo) VALUES (1, 'List', -1, 'L', 7)", "Číslo",
     "UPDATE Posta_druh SET Prefix = 'LS' WHERE ID = 1", "UPDATE Posta_druh SET Cislo = 8 WHERE ID = 1",
     "SELECT Nazov || '|' || Prefix || '|' || Cislo FROM Posta_druh WHERE ID = 1", "List|LS|50", "List|L|50",
     "List|L|8"},
    {"binders", &OnCiselnikSanony,
     [](CModalScript& s, OtherSaves o) {
         EditFirst<CSanonDlg, SanonRecord>(
             s, [](SanonRecord& r) { r.strPrefix = QStringLiteral("Z"); }, o);
     },
     &CloseAgain<CSanonDlg>,
     "INSERT INTO Sanon (ID, Nazov, Cislovat, Prefix, Cislo) VALUES (1, 'Zmluvy', -1, 'A', 3)", "Prefix",
     "UPDATE Sanon SET Cislo = 4 WHERE ID = 1", "UPDATE Sanon SET Prefix = 'B' WHERE ID = 1",
     "SELECT Nazov || '|' || Prefix || '|' || Cislo FROM Sanon WHERE ID = 1", "Zmluvy|Z|4", "Zmluvy|Z|3",
     "Zmluvy|B|3"},
    {"editors", &OnCiselnikEditory,
     [](CModalScript& s, OtherSaves o) {
         EditFirst<CEditorDlg, EditorRecord>(
             s, [](EditorRecord& r) { r.strNazov = QStringLiteral("Pisár"); }, o);
     },
     &CloseAgain<CEditorDlg>,
     "INSERT INTO Editor (ID, Nazov, Path, Ext) VALUES (1, 'Writer', '/opt/w', 'odt')", "Názov",
     "UPDATE Editor SET Path = '/usr/bin/w', Ext = 'ott' WHERE ID = 1",
     "UPDATE Editor SET Nazov = 'Textový' WHERE ID = 1",
     "SELECT Nazov || '|' || Path || '|' || Ext FROM Editor WHERE ID = 1", "Pisár|/usr/bin/w|ott",
     "Pisár|/opt/w|odt", "Textový|/opt/w|odt"},
    {"templates", &RunVzory,
     [](CModalScript&, OtherSaves o) {
         g_templateSteps.push_back([o](std::vector<VzorRecord>& records) {
             records[0].strNazov = QStringLiteral("Splnomocnenie");
             records[0].nState = RecordState::Changed;
             o();
             return int(mb::IDOK);
         });
     },
     [](CModalScript&, bool ok) {
         g_templateSteps.push_back(
             [ok](std::vector<VzorRecord>&) { return int(ok ? mb::IDOK : mb::IDCANCEL); });
     },
     "INSERT INTO Vzor (ID, Nazov, ID_Sanon, ID_Editor) VALUES (1, 'Plná moc', 0, 1)", "Názov",
     "UPDATE Vzor SET ID_Sanon = 5 WHERE ID = 1", "UPDATE Vzor SET Nazov = 'Plnomocenstvo' WHERE ID = 1",
     "SELECT Nazov || '|' || ID_Sanon FROM Vzor WHERE ID = 1", "Splnomocnenie|5", "Splnomocnenie|0",
     "Plnomocenstvo|0"},
    {"event types", &RunUdalostTypy,
     [](CModalScript& s, OtherSaves o) {
         s.Then<CUdalostTypEdDlg>([o](CUdalostTypEdDlg& ed) {
             ed.OutlookCheck()->setChecked(true);
             o();
             ed.OkButton()->click();
         });
     },
     [](CModalScript& s, bool ok) {
         s.Then<CUdalostTypEdDlg>([ok](CUdalostTypEdDlg& ed) { ok ? ed.OkButton()->click() : ed.reject(); });
     },
     "INSERT INTO Udalost_Typ (ID, Nazov, System) VALUES (1, 'Porada', 0)", "Príznaky",
     "UPDATE Udalost_Typ SET Nazov = 'Stretnutie' WHERE ID = 1",
     "UPDATE Udalost_Typ SET System = 128 WHERE ID = 1",
     "SELECT Nazov || '|' || System FROM Udalost_Typ WHERE ID = 1", "Stretnutie|1", "Porada|1", "Porada|128"},
    {"overhead fees", [](CTessaroDoc& doc) { doc.OnCmdMsg(32830); },
     [](CModalScript& s, OtherSaves o) {
         s.Then<CSpisyReziaTrestneDlg>([o](CSpisyReziaTrestneDlg& d) {
             d.Fee2Edit()->setText("12,5");
             o();
             d.accept();
         });
     },
     &CloseAgain<CSpisyReziaTrestneDlg>,
     "INSERT INTO Spisy_rezia (ID, Poplatok, Poplatok2) VALUES (1, 25, 10)", "Poplatok 2",
     "UPDATE Spisy_rezia SET Poplatok = 30 WHERE ID = 1",
     "UPDATE Spisy_rezia SET Poplatok2 = 11 WHERE ID = 1",
     "SELECT Poplatok || '|' || Poplatok2 FROM Spisy_rezia WHERE ID = 1", "30.0|12.5", "25.0|12.5",
     "25.0|11.0"},
};

class CodeListSave : public CodeListFixture
{
protected:
    void SetUp() override
    {
        CodeListFixture::SetUp();
        m_other.Open(DataFile());
    }
    OtherSaves Other(const QString& sql)
    {
        return [this, sql] { ExecuteSql(m_other, sql); };
    }
    QString Row(const Kind& k) { return Scalar(QString::fromUtf8(k.row)).toString(); }
    static QString Table(const Kind& k) { return QString::fromUtf8(k.seed).section(QLatin1Char(' '), 2, 2); }
    void Seed(const Kind& k)
    {
        // The entries a template and the other's change of it name (a kind's own are made anew below).
        Exec(QStringLiteral("INSERT OR IGNORE INTO Sanon (ID, Nazov) VALUES (5, 'Spisy')"));
        Exec(QStringLiteral("INSERT OR IGNORE INTO Editor (ID, Nazov) VALUES (1, 'Writer')"));
        Exec(QStringLiteral("DELETE FROM ") + Table(k));
        Exec(QString::fromUtf8(k.seed));
    }

    CSession m_other;
};

TEST_F(CodeListSave, AFieldChangedHereAndAnotherSavedElsewhereAreBothKept)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Seed(k);
        CModalScript script;
        k.edit(script, Other(QString::fromUtf8(k.otherSql)));
        CScriptedMessages messages; // no question
        k.run(*m_doc);
        messages.VerifyAllUsed();
        EXPECT_EQ(Row(k), QString::fromUtf8(k.bothKept));
    }
}

TEST_F(CodeListSave, AFieldChangedOnBothSidesIsAskedAndEachAnswerDoesWhatItSays)
{
    struct Answer
    {
        const char* name;
        int answer;
        int again; // the dialog as it comes back: 1 OK, 0 Cancel, -1 it does not come back
        const char* Kind::*stored;
    };
    const Answer answers[] = {
        {"keep mine", mb::IDYES, -1, &Kind::asKept},
        {"take the other's: the dialog comes back with it, OK writes nothing more", mb::IDNO, 1,
         &Kind::asTaken},
        {"back to the dialog, then Cancel: nothing written", mb::IDCANCEL, 0, &Kind::asTaken},
    };
    for (const Kind& k : kKinds)
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(k.name) + ", " + a.name);
            Seed(k);
            CModalScript script;
            k.edit(script, Other(QString::fromUtf8(k.sameSql)));
            if (a.again >= 0)
                k.again(script, a.again == 1);
            CScriptedMessages messages;
            messages.Expect(QString::fromUtf8(k.mine), a.answer);
            k.run(*m_doc);
            messages.VerifyAllUsed();
            EXPECT_EQ(Row(k), QString::fromUtf8(k.*a.stored));
        }
}

TEST_F(CodeListSave, ARowDeletedMeanwhileIsReportedAndNotWrittenAgain)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Seed(k);
        const QString table = Table(k);
        CModalScript script;
        k.edit(script, Other(QStringLiteral("DELETE FROM %1 WHERE ID = 1").arg(table)));
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ"));
        k.run(*m_doc);
        messages.VerifyAllUsed();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
    }
}

// The categories of planning items hold a name only: a name changed on both
// sides is asked about, a row deleted meanwhile is reported.
TEST_F(CodeListSave, ACategorysNameChangedOnBothSidesIsAskedAndADeletedOneReported)
{
    struct Case
    {
        const char* name;
        const char* other;
        const char* expect;
        int answer;
        const char* stored; // the category's names afterwards
    };
    const Case cases[] = {
        {"both changed, keep mine", "UPDATE Kategoria SET Nazov = 'Súd SR' WHERE ID = 1", "Názov", mb::IDYES,
         "Pojednávanie"},
        {"deleted meanwhile", "DELETE FROM Kategoria WHERE ID = 1", "Záznam medzitým zmazal iný používateľ",
         mb::IDOK, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM Kategoria");
        Exec("INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd')");
        CModalScript script;
        EditFirst<CCiselnikDlg, CodeListRecord>(
            script, [](CodeListRecord& r) { r.strNazov = QStringLiteral("Pojednávanie"); },
            Other(QString::fromUtf8(c.other)));
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(c.expect), c.answer);
        OnCiselnikKategorie(*m_doc);
        messages.VerifyAllUsed();
        EXPECT_EQ(Column("SELECT Nazov FROM Kategoria").join(QLatin1Char(',')), QString::fromUtf8(c.stored));
    }
}

// OK asks about a field both sides changed before it writes; when the write
// then waits for another workstation and the field is changed once more
// meanwhile, "Áno" to the retry question asks about it again: it is never
// overwritten unasked, and no question waits inside the write.
TEST_F(CodeListSave, AFieldChangedAgainWhileTheWriteWaitedIsAskedAboutAgain)
{
    const struct
    {
        const char* kind;
        const char* againSql; // the other workstation's second change of my field
    } cases[] = {
        {"annotated list", "UPDATE Vztah_ciselnik SET Anotacia = 'tretia' WHERE ID = 1"},
        {"banks", "UPDATE Banka SET Kod = '0300' WHERE ID = 1"},
        {"overhead fees", "UPDATE Spisy_rezia SET Poplatok2 = 13 WHERE ID = 1"},
    };
    for (const auto& c : cases) {
        const Kind& k = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                      [&](const Kind& kind) { return qstrcmp(kind.name, c.kind) == 0; });
        SCOPED_TRACE(k.name);
        Seed(k);
        CHeldDataFile held(DataFile());
        held.Release();
        CModalScript script;
        k.edit(script, Other(QString::fromUtf8(k.sameSql)));
        CScriptedMessages messages;
        // Another workstation's long write begins as the first question is answered.
        messages.Expect(QString::fromUtf8(k.mine), mb::IDYES, [&] { held.Take(); })
            .Expect(QStringLiteral("Opakovať pokus o zápis?"), mb::IDYES,
                    [&] {
                        held.Release();
                        ExecuteSql(m_other, QString::fromUtf8(c.againSql));
                    })
            .Expect(QString::fromUtf8(k.mine), mb::IDYES);
        k.run(*m_doc);
        messages.VerifyAllUsed();
        EXPECT_EQ(Row(k), QString::fromUtf8(k.asKept));
    }
}

} // namespace
