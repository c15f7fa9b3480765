// Editors and their blank documents in vzory/, the extension rule, and the
// categories with their one report of failures.
#include "codelists/CiselnikDlg.h"
#include "codelists/CodeListCommands.h"
#include "codelists/EditorDlg.h"
#include "codelists/EditorEdDlg.h"
#include "codelists/EditorFiles.h"
#include "tests/codelists/CodeListFixture.h"
#include "tests/support/FakeShell.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Checks that rows in the data file and documents in vzory/ change together. The write tests build
// records in chosen states, with ID 0 for those not stored yet, pass them to a write function and
// then compare both the table and the directory. The dialog tests use scripted steps, expected
// messages and a fake shell that notes which files would be opened; messages and steps are set up
// before the call that needs them. AddEditor inserts the row first, because the name of the blank
// is built from the ID the row receives.
class EditorFiles : public CodeListFixture
{
protected:
    QString Vzory(const QString& name) const { return m_office.File(QStringLiteral("vzory/") + name); }
    long AddEditor(const QString& name, const QString& ext)
    {
        const long id =
            Insert("INSERT INTO Editor (Nazov, Path, Ext) VALUES (?, '/opt/prog', ?)", {name, ext});
        m_office.WriteFile(QStringLiteral("vzory/") + EditorBlankName(id, ext), "blank");
        return id;
    }
    EditorRecord& Find(std::vector<EditorRecord>& records, const QString& name)
    {
        for (EditorRecord& r : records)
            if (r.strNazov == name)
                return r;
        // A reference has to be returned, so a missing name ends the test with an exception, which
        // GoogleTest reports as a failure.
        throw std::runtime_error("no editor");
    }
};

// Four fates in one write: Word is unused and goes with its blank, Writer is used by a template
// and stays, Calc is only renamed although a document uses it, and Texty arrives with a temporary
// blank that becomes its file in vzory/.
TEST_F(EditorFiles, BlanksMoveInUnderTheNewIdAndLeaveOnlyAfterTheirRow)
{
    const long word = AddEditor("Word", "doc");
    const long writer = AddEditor("Writer", "odt");
    const long calc = AddEditor("Calc", "ods");
    Exec("INSERT INTO Vzor (Nazov, ID_Editor) VALUES ('Plná moc', ?)", {qlonglong(writer)});
    Exec("INSERT INTO Dokument (ID_Editor) VALUES (?)", {qlonglong(calc)});

    std::vector<EditorRecord> records;
    ASSERT_TRUE(LoadEditory(*m_doc, records));
    ASSERT_EQ(records.size(), 3u);
    // A stored editor carries the bare file name, E plus its ID, whereas a new one carries the
    // full path of its temporary file.
    EXPECT_EQ(Find(records, "Word").strSubor, QStringLiteral("E%1.doc").arg(word));
    for (EditorRecord& r : records)
        r.nState = RecordState::Deleted;
    // The state is set before the name, since Find would not find "Calc" after the rename.
    Find(records, "Calc").nState = RecordState::Changed;
    Find(records, "Calc").strNazov = "Tabuľky";
    const QString fresh = CreateTempBlank("txt");
    const QString dropped = CreateTempBlank("rtf");
    records.push_back({0, RecordState::New, "Texty", QString(), "txt", fresh});
    // ID 0 together with Deleted means added and dropped before saving: there is no row to delete,
    // only a temporary file to remove.
    records.push_back({0, RecordState::Deleted, "Zahodený", QString(), "rtf", dropped});
    {
        CScriptedMessages msgs;
        msgs.Expect("Editor \"Writer\" je použitý, nebude vymazaný.  ");
        // The result is true although Writer was refused: an editor in use is reported and passed
        // over, and the rest is still written.
        ASSERT_TRUE(WriteEditory(*m_doc, records));
    }
    // IFNULL is needed because in SQL a single NULL makes the whole concatenation NULL, and the
    // new editor has no path.
    EXPECT_EQ(Column("SELECT Nazov || '|' || IFNULL(Path, '') || '|' || Ext FROM Editor ORDER BY ID"),
              QStringList({"Writer|/opt/prog|odt", "Tabuľky|/opt/prog|ods", "Texty||txt"}));
    EXPECT_FALSE(QFileInfo::exists(Vzory(QStringLiteral("E%1.doc").arg(word))));
    EXPECT_TRUE(QFileInfo::exists(Vzory(QStringLiteral("E%1.odt").arg(writer))));
    const long texty = Scalar("SELECT ID FROM Editor WHERE Nazov = 'Texty'").toInt();
    const QFileInfo blank(Vzory(QStringLiteral("E%1.txt").arg(texty)));
    EXPECT_TRUE(blank.exists());
    // Every account of the office's group reads and replaces the blanks; nobody else.
    EXPECT_EQ(blank.permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther),
              QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    // The temporary file is gone after the write, so no second copy of the blank stays behind.
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_FALSE(QFileInfo::exists(dropped)) << "an editor added and deleted leaves no temporary file";
}

TEST_F(EditorFiles, AFailedDeleteKeepsTheBlankAndATakenNameStopsTheRun)
{
    const long word = AddEditor("Word", "doc");
    // Makes the DELETE itself fail, unlike the refusal of a used editor: here the write returns
    // false and the entry is listed as unsaved.
    Session().ExecuteScript(
        "CREATE TRIGGER KeepEditors BEFORE DELETE ON Editor BEGIN SELECT RAISE(ABORT, 'nie'); END;");
    std::vector<EditorRecord> records{
        {word, RecordState::Deleted, "Word", QString(), "doc", EditorBlankName(word, "doc")}};
    {
        CScriptedMessages msgs;
        msgs.Expect("Popis: Problém pri zrušení záznamu v tabuľky \"Editor\".");
        msgs.Expect("Neuložené položky: \"Word\" (vymazanie)");
        EXPECT_FALSE(WriteEditory(*m_doc, records));
    }
    // The row is still there, so its blank has to be there too; removing the file before the row
    // was gone would leave an editor without its document.
    EXPECT_TRUE(QFileInfo::exists(Vzory(EditorBlankName(word, "doc"))));

    // A blank already in place under the next ID is never replaced, and the
    // write is undone whole: no row, no blank copied in, the user's blank kept.
    const long next = Scalar("SELECT seq + 1 FROM sqlite_sequence WHERE name = 'Editor'").toInt();
    m_office.WriteFile(QStringLiteral("vzory/E%1.txt").arg(next), "someone's");
    const QString fresh = CreateTempBlank("txt");
    // Only "Texty" meets the taken name, "Iný" brings no blank at all. Both are reported as
    // unsaved all the same, because one failure undoes the whole write.
    std::vector<EditorRecord> added{{0, RecordState::New, "Texty", QString(), "txt", fresh},
                                    {0, RecordState::New, "Iný", QString(), "txt", QString()}};
    {
        CScriptedMessages msgs;
        msgs.Expect("Problém s vytvorením prazdneho vzoru  \r\n\r\n");
        msgs.Expect("Neuložené položky: \"Texty\", \"Iný\"");
        EXPECT_FALSE(WriteEditory(*m_doc, added));
    }
    EXPECT_EQ(Column("SELECT Nazov FROM Editor ORDER BY ID"), QStringList({"Word"}));
    QFile taken(Vzory(QStringLiteral("E%1.txt").arg(next)));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("someone's"));
    EXPECT_TRUE(QFileInfo::exists(fresh)) << "the user's blank stays where it was made";
}

// What counts is where the file lies and not the state of the record: A is new and B is already
// dropped, and both temporary files go, while C points to a file outside the temporary ones and
// keeps it.
TEST_F(EditorFiles, CancelRemovesOnlyTheTemporaryBlanksOfNewEditors)
{
    const QString fresh = CreateTempBlank("doc");
    const QString dropped = CreateTempBlank("doc");
    m_office.WriteFile("elsewhere.doc", "keep");
    std::vector<EditorRecord> records{
        {0, RecordState::New, "A", QString(), "doc", fresh},
        {0, RecordState::Deleted, "B", QString(), "doc", dropped},
        {0, RecordState::New, "C", QString(), "doc", m_office.File("elsewhere.doc")}};
    DropNewEditorBlanks(records);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_FALSE(QFileInfo::exists(dropped));
    EXPECT_TRUE(QFileInfo::exists(m_office.File("elsewhere.doc")))
        << "only the program's own temporary files";
}

TEST_F(EditorFiles, ExtensionsAreLettersOrDigitsAndNamesStayInVzory)
{
    // An empty extension is valid, the upper limit is ten characters, and letters beyond ASCII
    // such as ô count as letters. Dots, slashes, backslashes and spaces are refused.
    const std::pair<const char*, bool> cases[] = {
        {"doc", true},   {"", true},      {"DOCX", true},         {"2007", true},
        {"ôdt", true},   {".doc", false}, {"../x", false},        {"a/b", false},
        {"a\\b", false}, {"d c", false},  {"abcdefghijk", false}, // eleven
    };
    for (const auto& [ext, valid] : cases) {
        EXPECT_EQ(IsValidExtension(QString::fromUtf8(ext)), valid) << ext;
        // The name is empty exactly when the extension is invalid, so a caller can test the name
        // alone and no path is ever built from something like "../x".
        EXPECT_EQ(EditorBlankName(7, QString::fromUtf8(ext)).isEmpty(), !valid) << ext;
    }
    EXPECT_EQ(EditorBlankName(12, "doc"), QStringLiteral("E12.doc"));
    EXPECT_EQ(TemplateFileName(7, "doc"), QStringLiteral("7.doc"));
    EXPECT_TRUE(VzoryPath(m_doc->m_strAppDir, "..").isEmpty());
    // Begins inside the directory but steps out again: x/.. is back in vzory/, and the next ..
    // leaves it.
    EXPECT_TRUE(VzoryPath(m_doc->m_strAppDir, "x/../../etc").isEmpty());

    // An editor read from the data file with a bad extension gets no file name.
    const long bad = Insert("INSERT INTO Editor (Nazov, Ext) VALUES ('Zlý', '../../x')");
    std::vector<EditorRecord> records;
    ASSERT_TRUE(LoadEditory(*m_doc, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].strSubor.isEmpty());
    records[0].nState = RecordState::Deleted;
    // The row can still be deleted without a file name; only its document is left out of the
    // matter.
    ASSERT_TRUE(WriteEditory(*m_doc, records));
    EXPECT_FALSE(Scalar("SELECT COUNT(*) FROM Editor WHERE ID = ?", {qlonglong(bad)}).toBool());

    // The edit dialog refuses such an extension and stays open.
    CEditorEdDlg dlg;
    dlg.show();
    dlg.NameEdit()->setText("Word");
    dlg.ExtEdit()->setText(".doc");
    CScriptedMessages msgs;
    msgs.Expect("Prípona súboru môže mať najviac 10 písmen alebo číslic.");
    EXPECT_FALSE(dlg.UpdateData(true));
    // The blanks at both ends are trimmed before the check, since a space inside an extension, as
    // in "d c", is refused.
    dlg.ExtEdit()->setText(" docx ");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.m_strExt, QStringLiteral("docx"));
}

TEST_F(EditorFiles, AddingAnEditorMakesItsBlankAndOpensIt)
{
    CFakeShell shell;
    CEditorDlg dlg;
    dlg.m_aRecords.push_back({1, RecordState::Loaded, "Word", QString(), "doc", "E1.doc"});
    dlg.show();
    // Differs from "Word" in case and by a trailing space and still counts as the same name. The
    // refusal comes before the edit dialog and the shell, so no file is opened.
    dlg.NameEdit()->setText("word ");
    CScriptedMessages msgs;
    msgs.Expect("Duplicitný názov editora ...  ");
    dlg.OnAdd();
    EXPECT_TRUE(shell.files.isEmpty());

    // The formats the program ships a blank of start from a copy of it; for
    // any other the user is asked to save an empty document over the file.
    struct Case
    {
        const char* name;
        const char* ext;
        const char* shipped; // empty: none ships
    };
    // "DOCX" is to find the shipped Prazdny.docx, so the lookup ignores case, while the record and
    // its file keep the extension as typed.
    const Case cases[] = {
        {.name = "Writer", .ext = "odt", .shipped = ":/office/vzory/Prazdny.odt"},
        {.name = "Word 2007", .ext = "DOCX", .shipped = ":/office/vzory/Prazdny.docx"},
        {.name = "Poznámkový blok", .ext = "txt", .shipped = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        // Emptied in each round, as the checks below expect either just this round's file or none.
        shell.files.clear();
        CModalScript script;
        script.Then<CEditorEdDlg>([&c](CEditorEdDlg& ed) {
            EXPECT_EQ(ed.NameEdit()->text(), QString::fromUtf8(c.name));
            ed.ExtEdit()->setText(QString::fromUtf8(c.ext));
            ed.OkButton()->click();
        });
        const QString shipped = QString::fromUtf8(c.shipped);
        if (shipped.isEmpty())
            msgs.Expect("Vytvorte prázdny dokument pozadovaneho typu");
        dlg.NameEdit()->setText(QString::fromUtf8(c.name));
        dlg.OnAdd();
        // The message script is shared by all rounds, so it is settled here; otherwise a message
        // that failed to appear in one round could go unnoticed until later.
        msgs.VerifyAllUsed();
        // Refers into the vector and holds only until the next OnAdd makes it grow, so it is taken
        // anew in each round.
        const EditorRecord& added = dlg.m_aRecords.back();
        // The ID stays 0 until the write; the dialog only collects the new editor in its records.
        EXPECT_EQ(
            (std::tuple{added.nID, added.nState, added.strNazov, added.strExt}),
            (std::tuple{0L, int(RecordState::New), QString::fromUtf8(c.name), QString::fromUtf8(c.ext)}));
        EXPECT_TRUE(added.strSubor.endsWith(QLatin1Char('.') + QString::fromUtf8(c.ext)));
        QFile blank(added.strSubor);
        ASSERT_TRUE(blank.open(QIODevice::ReadOnly));
        if (shipped.isEmpty()) {
            // With no shipped blank the file is created empty and handed to the shell, so that the
            // user can save a document over it.
            EXPECT_EQ(blank.size(), 0);
            EXPECT_EQ(shell.files, QStringList{added.strSubor});
        } else {
            QFile source(shipped);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            // Guards the comparison that follows, since two empty files would be equal as well.
            EXPECT_GT(source.size(), 0);
            EXPECT_EQ(blank.readAll(), source.readAll());
            EXPECT_TRUE(shell.files.isEmpty()) << "nothing for the user to make";
        }
    }
    ASSERT_EQ(dlg.m_aRecords.size(), 4u);
    EXPECT_TRUE(dlg.NameEdit()->text().isEmpty());
    EXPECT_FALSE(dlg.AddButton()->isEnabled());
    // The list keeps the order of adding: "Word" is row 0 and "Writer", the first one added, is
    // row 1.
    dlg.List()->setCurrentRow(1);
    EXPECT_EQ(dlg.ExtBox()->text(), QStringLiteral("odt"));

    // Saved: the copy lands in the office's vzory/ under the new ID, shared
    // with the office's group.
    dlg.m_aRecords.erase(dlg.m_aRecords.begin());
    ASSERT_TRUE(WriteEditory(*m_doc, dlg.m_aRecords));
    const long writer = Scalar("SELECT ID FROM Editor WHERE Nazov = 'Writer'").toInt();
    QFile stored(Vzory(EditorBlankName(writer, "odt")));
    QFile source(":/office/vzory/Prazdny.odt");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), source.readAll());
    EXPECT_EQ(stored.permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther),
              QFileDevice::ReadGroup | QFileDevice::WriteGroup);
}

// Runs the categories once through the command, where a deletion fails, and once straight through
// WriteKategorie, where a row has vanished.
TEST_F(EditorFiles, CategoriesReportFailuresAndCountOnlyStoredRows)
{
    Exec("DELETE FROM Kategoria");
    const long court = Insert("INSERT INTO Kategoria (Nazov) VALUES ('Súd')");
    Insert("INSERT INTO Kategoria (Nazov) VALUES ('Klient')");
    Insert("INSERT INTO Kategoria (Nazov) VALUES ('Interné')");
    // A planning item that uses "Súd" is what makes its deletion fail further down.
    Exec("INSERT INTO Diar (ID_Kategoria) VALUES (?)", {qlonglong(court)});

    // Through the command: the dialog deletes two rows and adds one.
    CModalScript script;
    script.Then<CCiselnikDlg>([](CCiselnikDlg& dlg) {
        EXPECT_EQ(dlg.List()->count(), 3);
        EXPECT_EQ(dlg.List()->item(0)->text(), QStringLiteral("Interné"));
        for (const char* name : {"Súd", "Interné"}) {
            dlg.List()->setCurrentItem(
                dlg.List()->findItems(QString::fromUtf8(name), Qt::MatchExactly).front());
            dlg.OnDelete();
        }
        dlg.NameEdit()->setText("Nová");
        dlg.OnAdd();
        dlg.NameEdit()->setText("Zahodená");
        dlg.OnAdd();
        // The two deleted entries have left the list, so Klient is row 0, Nová row 1 and Zahodená
        // row 2.
        dlg.List()->setCurrentRow(2);
        dlg.OnDelete();
        dlg.accept();
    });
    CScriptedMessages msgs;
    // One question for each OnDelete: Súd, Interné and the newly added Zahodená.
    for (int i = 0; i < 3; ++i)
        msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
    // Only "Súd" is in use, yet 0 of 2 are deleted and "Interné" stays as well, so the deletions
    // stand or fall together, while the addition of "Nová" is kept. "Zahodená" was never stored
    // and therefore does not raise the total to 3.
    msgs.Expect(
        "Pri zmene v číselníku sa vyskytli nasledovné chyby:\n\t- mazanie položiek bolo neúspešné.\n\t"
        "Bolo zmazaných 0 z 2 položiek");
    m_doc->OnCmdMsg(32827);
    msgs.VerifyAllUsed();
    EXPECT_EQ(Column("SELECT Nazov FROM Kategoria ORDER BY Nazov"),
              QStringList({"Interné", "Klient", "Nová", "Súd"}));

    // A changed row that another workstation removed meanwhile is skipped silently.
    std::vector<CodeListRecord> records{{999, RecordState::Changed, "Preč", ""},
                                        {0, RecordState::New, "Pojednávanie", ""}};
    EXPECT_TRUE(WriteKategorie(*m_doc, records).isEmpty());
    // The count is 1 for "Pojednávanie" alone: the changed record finds no row with ID 999 and is
    // not inserted in its place. The empty text returned above means that no failure was reported.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kategoria WHERE Nazov IN ('Preč', 'Pojednávanie')").toInt(), 1);
}

// Follows the editors' rules for templates: one in use is kept, a free one goes with its document,
// and a new one brings its temporary file in under its own ID.
TEST_F(EditorFiles, TemplatesKeepTheirDocumentsInVzoryUnderTheirId)
{
    const long word = AddEditor("Word", "doc");
    const long used =
        Insert("INSERT INTO Vzor (Nazov, ID_Sanon, ID_Editor) VALUES ('Plná moc', 0, ?)", {qlonglong(word)});
    const long free =
        Insert("INSERT INTO Vzor (Nazov, ID_Sanon, ID_Editor) VALUES ('Žaloba', 0, ?)", {qlonglong(word)});
    // Its editor deleted since: the template stays, naming it.
    const long gone = AddEditor("Starý", "wri");
    Insert("INSERT INTO Vzor (Nazov, ID_Editor) VALUES ('Bez editora', ?)", {qlonglong(gone)});
    // Deleted by SQL and not through WriteEditory, which would refuse while the template still
    // names this editor.
    Exec("DELETE FROM Editor WHERE ID = ?", {qlonglong(gone)});
    for (long id : {used, free})
        m_office.WriteFile(QStringLiteral("vzory/%1.doc").arg(id), "template");
    // A document made from this template is what marks it as used.
    Exec("INSERT INTO Dokument (ID_Vzor) VALUES (?)", {qlonglong(used)});

    std::vector<VzorRecord> records;
    ASSERT_TRUE(LoadVzory(*m_doc, records));
    // The table holds three templates, but the one whose editor is gone is left out of the list.
    ASSERT_EQ(records.size(), 2u) << "a template without its editor is not listed";
    // Templates carry the full path of their stored document, unlike editors, whose records hold
    // the bare name.
    EXPECT_EQ(records[0].strSubor, Vzory(QStringLiteral("%1.doc").arg(used)));
    for (VzorRecord& r : records)
        r.nState = RecordState::Deleted;
    const QString fresh = CreateTempBlank("doc");
    records.push_back({0, RecordState::New, "Odvolanie", 0, word, "Word", QString(), "doc", fresh});
    {
        CScriptedMessages msgs;
        msgs.Expect("Vzor \"Plná moc\" je použitý, nebude vymazaný.  ");
        // As with the editors, a template in use is reported and skipped without making the write
        // fail.
        ASSERT_TRUE(WriteVzory(*m_doc, records));
    }
    const long added = Scalar("SELECT ID FROM Vzor WHERE Nazov = 'Odvolanie'").toInt();
    // The directory mirrors the table: the added and the used template have their documents, the
    // free one has lost its own, and the temporary file is gone.
    EXPECT_TRUE(QFileInfo::exists(Vzory(QStringLiteral("%1.doc").arg(added))));
    EXPECT_TRUE(QFileInfo::exists(Vzory(QStringLiteral("%1.doc").arg(used))));
    EXPECT_FALSE(QFileInfo::exists(Vzory(QStringLiteral("%1.doc").arg(free))));
    EXPECT_FALSE(QFileInfo::exists(fresh));
}
