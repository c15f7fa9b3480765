// The binders and kinds of communication: their numbering fields, NULL
// columns, and the counter that other workstations advance meanwhile.
#include "codelists/CodeListCommands.h"
#include "codelists/CodeListRows.h"
#include "codelists/PostaDruhEdDlg.h"
#include "codelists/SanonEdDlg.h"
#include "tests/codelists/CodeListFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using Numbering = CodeListFixture;

TEST_F(Numbering, KindsOfCommunicationKeepNullsAndTheCounterOthersAdvanced)
{
    // Clears the table so that records 0 to 2 below are the three rows inserted here.
    Exec("DELETE FROM Posta_druh");
    // Typ, Akcia and Cislovana are left NULL, to be told apart from a stored 0 throughout the
    // test.
    const long bare = Insert("INSERT INTO Posta_druh (Nazov, Cislo) VALUES ('Fax', 5)");
    const long letter = Insert("INSERT INTO Posta_druh (Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, "
                               "Postfix) VALUES ('List', 1, 2, -1, 'L-', 7, '/x')");
    const long used =
        Insert("INSERT INTO Posta_druh (Nazov, Typ, Akcia, Cislovana, Cislo) VALUES ('Mail', 0, 1, 0, NULL)");
    // An item of this kind makes "Mail" a kind in use, which is why its deletion is refused later.
    Exec("INSERT INTO Posta (ID_Druh) VALUES (?)", {qlonglong(used)});

    std::vector<PostaDruhRecord> records;
    // Loaded before the counters move, so the records hold the old values 5 and 7.
    ASSERT_TRUE(LoadPostaDruh(*m_doc, records));
    ASSERT_EQ(records.size(), 3u);
    const PostaDruhRecord& fax = records[0];
    EXPECT_EQ(fax.nID, bare);
    // NULL is read as -1 and not as 0, so that writing can put NULL back.
    EXPECT_EQ((std::array{fax.nTyp, fax.nAkcia, fax.nCislovana}), (std::array{-1, -1, -1}));
    EXPECT_EQ(fax.nCislo, 5);
    // The table stores a set flag as -1; the record holds it as 1.
    EXPECT_EQ(records[1].nCislovana, 1);
    EXPECT_EQ(records[2].nCislo, 0) << "a NULL counter reads as 0";

    // Other workstations number items meanwhile.
    Exec("UPDATE Posta_druh SET Cislo = Cislo + 4 WHERE ID IN (?, ?)", {qlonglong(bare), qlonglong(letter)});
    // Only the name is edited. The record still holds 5 while the table has 9, and the write must
    // not bring the 5 back.
    records[0].strNazov = "Telefax";
    records[0].nState = RecordState::Changed;
    // A true conflict: 7 was loaded, the table now has 11, and the user wants 20. This raises the
    // question about "Číslo".
    records[1].nCislo = 20; // set by the user
    records[1].nCislovana = 0;
    records[1].nState = RecordState::Changed;
    records[2].nState = RecordState::Deleted;
    // A new record carries ID 0, as its row gets an ID only when inserted. Its flag 1 ends up in
    // the table as -1.
    records.push_back({0, RecordState::New, "Kuriér", 1, 0, 1, "K", 1, "", 1});
    {
        CScriptedMessages msgs;
        // The counter the user set was advanced elsewhere too: the user keeps theirs.
        msgs.Expect("Pole „Číslo“ medzitým zmenil iný užívateľ.", mb::IDYES);
        msgs.Expect("Typ pošty \"Mail\" je použitý, nebude vymazaný.  ");
        // As OK runs it: asked first, then written.
        ASSERT_EQ(CheckChangedRecords<PostaDruhRecord>(m_doc->m_session, records, &PostaDruhRow),
                  CRecordSnapshot::Result::Written);
        ASSERT_TRUE(WritePostaDruh(*m_doc, records));
    }
    // Telefax keeps its NULLs and the counter 5 + 4 = 9, List gets the user's 20, Mail survives
    // with its NULL counter, and Kuriér is added last.
    EXPECT_EQ(
        Column("SELECT Nazov || '|' || IFNULL(Typ, 'N') || '|' || IFNULL(Akcia, 'N') || '|' || "
               "IFNULL(Cislovana, 'N') || '|' || IFNULL(Prefix, '') || '|' || IFNULL(Cislo, 'N') || '|' || "
               "IFNULL(Postfix, '') FROM Posta_druh ORDER BY ID"),
        QStringList({"Telefax|N|N|N||9|", "List|1|2|0|L-|20|/x", "Mail|0|1|0||N|", "Kuriér|1|0|-1|K|1|"}));
}

TEST_F(Numbering, BindersKeepNullsAndTheCounterOthersAdvanced)
{
    // Leaves the flag, the prefix and the counter NULL.
    const long bare = Insert("INSERT INTO Sanon (Nazov) VALUES ('Archív')");
    const long numbered =
        Insert("INSERT INTO Sanon (Nazov, Cislovat, Prefix, Cislo) VALUES ('Zmluvy', -1, 'Z', 3)");
    const long full = Insert("INSERT INTO Sanon (Nazov, Cislovat, Cislo) VALUES ('Spisy', 0, 1)");
    // A document filed in "Spisy" blocks the deletion of that binder.
    Exec("INSERT INTO Dokument (ID_Sanon) VALUES (?)", {qlonglong(full)});
    std::vector<SanonRecord> records;
    ASSERT_TRUE(LoadSanony(*m_doc, records));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].nID, bare);
    EXPECT_EQ(records[0].nCislovat, -1);
    EXPECT_EQ(records[0].nCislo, 1) << "a NULL counter reads as 1";
    // The binders come in name order, not in order of insertion: "Zmluvy" was inserted second but
    // is third, after "Spisy".
    EXPECT_EQ(records[2].nID, numbered);
    EXPECT_EQ(records[2].nCislovat, 1);

    // Moves the counter behind the records' back: the table has 11, the record still 3.
    Exec("UPDATE Sanon SET Cislo = 11 WHERE ID = ?", {qlonglong(numbered)});
    // Marks every binder as changed, so unedited fields are put to the test as well. It must run
    // before the second record is set to Deleted, or it would overwrite that state.
    for (SanonRecord& r : records)
        r.nState = RecordState::Changed;
    records[0].strNazov = "Archív 2";
    records[1].nState = RecordState::Deleted;
    records[2].strPrefix = "ZM";
    records.push_back({0, RecordState::New, "Nový", 1, "N", 100, "", 100});
    {
        CScriptedMessages msgs;
        msgs.Expect("Šanón \"Spisy\" obsahuje dokumenty, nebude vymazaný.  ");
        ASSERT_TRUE(WriteSanony(*m_doc, records));
    }
    // "Archív 2" keeps its NULL counter although it was read as 1, "Zmluvy" takes the new prefix
    // but keeps 11, and the refused "Spisy" is unchanged.
    EXPECT_EQ(Column("SELECT Nazov || '|' || IFNULL(Cislovat, 'N') || '|' || IFNULL(Prefix, '') || '|' || "
                     "IFNULL(Cislo, 'N') FROM Sanon ORDER BY ID"),
              QStringList({"Archív 2|N||N", "Zmluvy|-1|ZM|11", "Spisy|0||1", "Nový|-1|N|100"}));
}

// The edit dialogs: the series fields follow "Číslovať :", OK follows the
// name, and a box that was NULL stays so unless the user ticks it.
TEST_F(Numbering, EditDialogsEnableTheSeriesByTheCheckBox)
{
    // The -1 values set below stand for NULL columns, as the loaded records hold them.
    CPostaDruhEdDlg kind;
    kind.m_strNazov = "Fax";
    kind.m_nTyp = -1;
    kind.m_nAkcia = 2;
    kind.m_bCislovat = -1;
    kind.m_nCislo = 5;
    kind.show();
    EXPECT_EQ(kind.TypCombo()->currentIndex(), -1);
    EXPECT_EQ(kind.AkciaCombo()->currentText(), QStringLiteral("Call Centrum"));
    EXPECT_FALSE(kind.NumberedCheck()->isChecked());
    EXPECT_FALSE(kind.PrefixEdit()->isEnabled());
    EXPECT_FALSE(kind.NumberEdit()->isEnabled());
    EXPECT_TRUE(kind.OkButton()->isEnabled());
    // A name of blanks alone counts as no name, so OK goes off.
    kind.NameEdit()->setText("   ");
    EXPECT_FALSE(kind.OkButton()->isEnabled());
    kind.NameEdit()->setText("Telefax");
    // Reads the controls back into the members; the checks that follow look at what would be
    // stored.
    ASSERT_TRUE(kind.UpdateData(true));
    EXPECT_EQ(kind.m_bCislovat, -1) << "an untouched NULL flag stays NULL";
    EXPECT_EQ(kind.m_nTyp, -1);
    // The click ticks the box, which enables the series fields and turns the flag from -1 into 1
    // at the next read.
    kind.NumberedCheck()->click();
    EXPECT_TRUE(kind.PostfixEdit()->isEnabled());
    kind.NumberEdit()->setText("42");
    ASSERT_TRUE(kind.UpdateData(true));
    EXPECT_EQ(kind.m_bCislovat, 1);
    EXPECT_EQ(kind.m_nCislo, 42);

    CSanonEdDlg binder;
    binder.show();
    EXPECT_FALSE(binder.OkButton()->isEnabled()) << "a new binder has no name yet";
    // The number starts at 1 even while its field is disabled, the same value a NULL counter is
    // read as.
    EXPECT_EQ(binder.NumberEdit()->text(), QStringLiteral("1"));
    EXPECT_FALSE(binder.NumberEdit()->isEnabled());
}
