// The attribute pages on a real data file, driven as their owner drives them:
// edits through the page with its edit dialog answered modally, then the
// owner's save inside its transaction, committed or rolled back.
#include "clients/StykyTDlg.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Drives an attribute page and its edit dialog over the stored rows of contact 5, then compares
// the table with the page's records. Message boxes and dialogs are modal, so their answers are
// queued before the call that opens them. Edits stay in the page's records until OwnerSave writes
// them inside a transaction, and the page hears of success through a separate call after the
// commit. The other tests cover a save that fails, and the edit dialog alone: the entry it opens
// on and the values OK hands back.
class AttrPage : public COfficeFixture
{
protected:
    // Contact 5 has two stored rows; the code list is not in Nazov order by ID.
    QString DataScript() const override
    {
        // By Nazov the code list runs Alfa (2), Beta (1), Gama (3), so a choice of the first entry
        // by name differs from the first by ID.
        return QStringLiteral("INSERT INTO Kontakt (ID, Priezvisko) VALUES (5, 'Malý');"
                              "INSERT INTO Styky_ciselnik (ID, Nazov, Anotacia) VALUES "
                              "(1, 'Beta', 'anot B'), (2, 'Alfa', 'anot A'), (3, 'Gama', 'anot G');"
                              "INSERT INTO Styky (ID, ID_Kontakt, ID_StykyCis, Popis) VALUES (10, 5, 1, "
                              "'p1'), (11, 5, 2, 'p2');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 5;
    }

    // The stored rows of contact 5 as "entry:Popis", in ID order.
    QString StoredRows()
    {
        // The inner query sorts before the rows are joined, so the starting data reads
        // "1:p1,2:p2".
        return Scalar(QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT ID_StykyCis || ':' || "
                                     "Popis AS r FROM Styky WHERE ID_Kontakt = 5 ORDER BY ID)"))
            .toString();
    }

    // The owner's save: the page writes inside the owner's transaction and
    // hears of the commit.
    long OwnerSave(CAttrTDlg& page, bool commit)
    {
        // Without a Commit the destructor undoes the writes, so both a failed save and a
        // deliberate rollback simply return early.
        CTransaction transaction(m_doc->m_session);
        const long hr = page.Save(kOwner);
        if (hr != 0 || !commit)
            return hr; // the guard rolls back
        transaction.Commit();
        // Called only once the commit has gone through. After a rollback the page must still hold
        // its edits as unsaved, or the next save would write nothing.
        page.OnSaveCommitted();
        return hr;
    }

    static constexpr PageOwner kOwner{PageOwnerKind::Kontakt, 5};
};

// The edit dialog as a user answers it: an entry chosen by name, Popis typed, OK.
void Answer(CModalScript& script, const QString& nazov, const QString& popis)
{
    // The strings are captured by value because the answer runs later, when the dialog opens.
    script.Then<CStykyEdDlg>([nazov, popis](CStykyEdDlg& d) {
        const int index = d.NazovBox()->findText(nazov);
        ASSERT_GE(index, 0);
        d.NazovBox()->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand to let the dialog react.
        emit d.NazovBox()->activated(index);
        d.PopisBox()->setPlainText(popis);
        d.OkButton()->click();
    });
}

// One user action on the page. Add ignores row, and Delete ignores nazov and popis.
struct Step
{
    enum Kind
    {
        Add,
        Change,
        Delete
    } kind;
    int row; // the list row (Change, Delete)
    const char* nazov;
    const char* popis;
};

struct SequenceCase
{
    const char* name;
    std::vector<Step> steps;
    QString stored; // the rows after the save
};

// Each case is saved three times: rolled back, committed, and committed again with nothing left to
// write.
TEST_F(AttrPage, EditSequencesAreWrittenOnceAndSurviveARollback)
{
    const QString before = QStringLiteral("1:p1,2:p2");
    // A record added and deleted before the save must never reach the table, and one added and
    // then changed must arrive as a single row with the later values. Two rows may share an entry,
    // as "2:p2,2:m" shows.
    const std::vector<SequenceCase> cases = {
        {"add", {{Step::Add, 0, "Gama", "n"}}, "1:p1,2:p2,3:n"},
        {"change", {{Step::Change, 0, "Gama", "c"}}, "3:c,2:p2"},
        {"delete", {{Step::Delete, 0, "", ""}}, "2:p2"},
        {"add then delete", {{Step::Add, 0, "Gama", "n"}, {Step::Delete, 2, "", ""}}, before},
        {"add then change", {{Step::Add, 0, "Gama", "n"}, {Step::Change, 2, "Alfa", "m"}}, "1:p1,2:p2,2:m"},
        {"stored, changed, deleted", {{Step::Change, 1, "Gama", "c"}, {Step::Delete, 1, "", ""}}, "1:p1"},
        // The list row of the new record is no longer its array index.
        {"delete then add",
         {{Step::Delete, 0, "", ""}, {Step::Add, 0, "Gama", "n"}, {Step::Change, 1, "Beta", "m"}},
         "2:p2,1:m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case committed its changes, so the two starting rows are put back with
        // their old IDs.
        Exec(QStringLiteral("DELETE FROM Styky"));
        Exec(QStringLiteral("INSERT INTO Styky (ID, ID_Kontakt, ID_StykyCis, Popis) VALUES "
                            "(10, 5, 1, 'p1'), (11, 5, 2, 'p2')"));
        // Declared before the page so that it is destroyed after it.
        QDialog host;
        CStykyTDlg page(*m_doc);
        ASSERT_EQ(page.Load(kOwner), 0);
        page.Create(&host);
        {
            CScriptedMessages messages;
            CModalScript script;
            for (const Step& s : c.steps) {
                if (s.kind == Step::Delete) {
                    // OnDelete asks this question before it returns, so the answer has to be
                    // waiting.
                    messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
                    page.List()->setCurrentRow(s.row);
                    page.OnDelete();
                    continue;
                }
                // OnNew and OnChange return only after the edit dialog has closed, so its answer
                // is queued first.
                Answer(script, QString::fromUtf8(s.nazov), QString::fromUtf8(s.popis));
                if (s.kind == Step::Add) {
                    page.OnNew();
                } else {
                    page.List()->setCurrentRow(s.row);
                    page.OnChange();
                }
            }
            messages.VerifyAllUsed();
        }

        EXPECT_EQ(OwnerSave(page, false), 0);
        EXPECT_EQ(StoredRows(), before) << "the rolled-back save left rows behind";
        // The same edits again: this passes only if the rolled-back save left them marked as
        // unsaved.
        EXPECT_EQ(OwnerSave(page, true), 0);
        EXPECT_EQ(StoredRows(), c.stored);
        // If the commit had not cleared the record states, the "add" case would now end in
        // "3:n,3:n".
        EXPECT_EQ(OwnerSave(page, true), 0);
        EXPECT_EQ(StoredRows(), c.stored) << "a second save wrote again";

        // The list shows what is stored, each row naming its own record.
        QStringList shown, records;
        for (int row = 0; row < page.List()->count(); ++row) {
            // The item's user data is the index into m_aRecords, which can differ from the list
            // row after a deletion.
            const auto& r = page.m_aRecords.at(page.List()->item(row)->data(Qt::UserRole).toInt());
            shown << page.List()->item(row)->text();
            records << QStringLiteral("%1:%2").arg(r.nCisID).arg(r.strPopis);
            // A new record starts with ID 0 and must have received its stored ID by now.
            EXPECT_NE(r.nID, 0);
            EXPECT_EQ(r.nState, RecordState::Loaded);
        }
        EXPECT_EQ(records.join(u','), c.stored);
        // Equal sizes show that deleted records have left the array and are not merely hidden from
        // the list.
        EXPECT_EQ(page.m_aRecords.size(), static_cast<size_t>(page.List()->count()));
    }
}

TEST_F(AttrPage, AFailedSaveReportsToTheOwnerAndKeepsTheEdits)
{
    CStykyTDlg page(*m_doc);
    ASSERT_EQ(page.Load(kOwner), 0);
    // Lands at index 2, behind the two loaded rows, with ID 0 because it is not stored yet.
    page.m_aRecords.push_back({0, 0, 3, RecordState::New, QStringLiteral("n"), {}, {}});
    page.m_aRecords[0].nState = RecordState::Deleted;
    Exec(QStringLiteral("DROP TABLE Styky"));
    CScriptedMessages messages;
    // Only the delete's message is expected, although the new record could not be written either:
    // the save stops at the first failure.
    messages.Expect(QStringLiteral("Problém pri zrušení záznamu v tabuľky \"Styky\"."));
    // Commit is requested, but the non-zero result makes OwnerSave return before Commit and
    // OnSaveCommitted.
    EXPECT_NE(OwnerSave(page, true), 0);
    messages.VerifyAllUsed();
    // The states and the zero ID are unchanged, so a later save would still see both edits as
    // pending.
    EXPECT_EQ(page.m_aRecords[0].nState, RecordState::Deleted);
    EXPECT_EQ(page.m_aRecords[2].nState, RecordState::New);
    EXPECT_EQ(page.m_aRecords[2].nID, 0);
}

struct EdCase
{
    const char* name;
    const char* script; // rows of the code list
    long nCisID;        // the row being edited
    bool okEnabled;
    QString nazov;
    QString anotacia;
};

TEST_F(AttrPage, EditDialogOpensOnAnEntryOrWithOkDisabled)
{
    // ID 9 is not in the code list, so the dialog falls back to the first name just as it does for
    // a new row with ID 0.
    const std::vector<EdCase> cases = {
        {"new row: first by name", "", 0, true, "Alfa", "anot A"},
        {"stored row: its own", "", 3, true, "Gama", "anot G"},
        {"entry gone: first by name", "", 9, true, "Alfa", "anot A"},
        // Last: it empties the code list.
        {"empty code list", "DELETE FROM Styky_ciselnik", 0, false, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.script)
            Exec(QString::fromUtf8(c.script));
        CModalScript script;
        // The checks run inside the script because DoModal blocks until the dialog closes; reject
        // then gives the IDCANCEL expected below.
        script.Then<CStykyEdDlg>([&](CStykyEdDlg& d) {
            EXPECT_EQ(d.OkButton()->isEnabled(), c.okEnabled);
            EXPECT_EQ(d.NazovBox()->currentText(), c.nazov);
            EXPECT_EQ(d.AnotaciaBox()->toPlainText(), c.anotacia);
            EXPECT_TRUE(d.windowTitle().startsWith(QStringLiteral("Styky - ")));
            d.reject();
        });
        CStykyEdDlg dlg(*m_doc);
        // Set before DoModal, since the dialog picks its entry from this ID when it opens.
        dlg.m_nCisID = c.nCisID;
        EXPECT_EQ(dlg.DoModal(), mb::IDCANCEL);
    }
}

TEST_F(AttrPage, ChoosingAnotherEntryKeepsTheTypedPopisUpTo1023)
{
    CModalScript script;
    script.Then<CStykyEdDlg>([](CStykyEdDlg& d) {
        d.PopisBox()->setFocus();
        // 1100 characters go in, and the last 77 must be gone from the result.
        d.PopisBox()->insertPlainText(QString(1100, u'x'));
        const int gama = d.NazovBox()->findText(QStringLiteral("Gama"));
        d.NazovBox()->setCurrentIndex(gama);
        emit d.NazovBox()->activated(gama);
        // The annotation follows the chosen entry, while the typed Popis must survive the switch.
        EXPECT_EQ(d.AnotaciaBox()->toPlainText(), QStringLiteral("anot G"));
        d.OkButton()->click();
    });
    CStykyEdDlg dlg(*m_doc);
    // The members below are the dialog's result after OK, so any other answer ends the test.
    ASSERT_EQ(dlg.DoModal(), mb::IDOK);
    EXPECT_EQ(dlg.m_nCisID, 3);
    EXPECT_EQ(dlg.m_strNazov, QStringLiteral("Gama"));
    EXPECT_EQ(dlg.m_strPopis, QString(1023, u'x'));
}

} // namespace
