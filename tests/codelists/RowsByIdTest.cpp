// Code lists that write into rows while other rows move: the built-in phone
// kinds stay, a category is renamed by its ID however its position shifts,
// an event type shows once after a rename, and the write-back's boxes name
// the document as their source.
#include "codelists/CiselnikDlg.h"
#include "codelists/CodeListCommands.h"
#include "codelists/PlainCodeLists.h"
#include "codelists/PolozkaDlg.h"
#include "codelists/UdalostTypDlg.h"
#include "codelists/UdalostTypEdDlg.h"
#include "tests/codelists/CodeListFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include <map>

namespace {

const char* const kPhoneDeleteRefusal = "je základný: zoznamy telefónov ho hľadajú podľa jeho čísla";
const char* const kPhoneBlankRefusal = "Tento druh telefónu je základný a nemôže zostať bez názvu.";

void SelectName(CCiselnikDlg& dlg, const QString& name)
{
    const QList<QListWidgetItem*> found = dlg.List()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    dlg.List()->setCurrentItem(found.front());
}

} // namespace

using RowsById = CodeListFixture;

TEST_F(RowsById, TheBuiltInPhoneKindsCannotBeDeletedOrLeftWithoutAName)
{
    const long pager = Insert("INSERT INTO Telefon_typ (Nazov) VALUES ('Pager')");
    const long old = Insert("INSERT INTO Telefon_typ (Nazov) VALUES ('Telex')");

    // In the dialog: the refusal comes before the question, and the row stays.
    CScriptedMessages msgs;
    CModalScript script;
    script.Then<CCiselnikDlg>([&](CCiselnikDlg& dlg) {
        SelectName(dlg, QStringLiteral("Fax"));
        msgs.Expect(QStringLiteral("Druh telefónu \"Fax\" ") + QString::fromUtf8(kPhoneDeleteRefusal));
        dlg.OnDelete();
        EXPECT_EQ(dlg.List()->findItems(QStringLiteral("Fax"), Qt::MatchExactly).size(), 1);

        SelectName(dlg, QStringLiteral("Mobil"));
        script.Then<CPolozkaDlg>([](CPolozkaDlg& ed) {
            ed.Edit()->setText(QStringLiteral("   "));
            ed.accept();
        });
        msgs.Expect(QString::fromUtf8(kPhoneBlankRefusal));
        dlg.OnChange();
        EXPECT_EQ(dlg.List()->currentItem()->text(), QStringLiteral("Mobil"));

        // Renaming a built-in kind and deleting one of the office's own are allowed.
        script.Then<CPolozkaDlg>([](CPolozkaDlg& ed) {
            ed.Edit()->setText(QStringLiteral("Mobilný telefón"));
            ed.accept();
        });
        dlg.OnChange();
        SelectName(dlg, QStringLiteral("Telex"));
        msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
        dlg.OnDelete();
        // An added kind that is left without a name is the office's own choice.
        SelectName(dlg, QStringLiteral("Pager"));
        script.Then<CPolozkaDlg>([](CPolozkaDlg& ed) {
            ed.Edit()->clear();
            ed.accept();
        });
        dlg.OnChange();
        dlg.accept();
    });
    m_doc->OnCmdMsg(32792);
    msgs.VerifyAllUsed();
    EXPECT_EQ(Column("SELECT ID || ':' || Nazov FROM Telefon_typ ORDER BY ID"),
              QStringList({"1:Telefón", "2:Mobilný telefón", "3:Fax", "4:Ústredňa",
                           QStringLiteral("%1:").arg(pager)}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Telefon_typ WHERE ID = ?", {qlonglong(old)}).toInt(), 0);

    // The write-back holds records edited elsewhere to the same rule; the
    // other records are still written.
    const PlainCodeListDef& def = *FindPlainCodeList(32792);
    std::vector<CodeListRecord> records{{3, RecordState::Deleted, "Fax", ""},
                                        {4, RecordState::Changed, "", ""},
                                        {1, RecordState::Changed, "Pevná linka", ""},
                                        {pager, RecordState::Deleted, "", ""}};
    CScriptedMessages later;
    later.Expect(QStringLiteral("Druh telefónu \"Fax\" ") + QString::fromUtf8(kPhoneDeleteRefusal))
        .Expect(QString::fromUtf8(kPhoneBlankRefusal));
    EXPECT_TRUE(WritePlainCodeList(*m_doc, def, records));
    later.VerifyAllUsed();
    EXPECT_EQ(Column("SELECT ID || ':' || Nazov FROM Telefon_typ ORDER BY ID"),
              QStringList({"1:Pevná linka", "2:Mobilný telefón", "3:Fax", "4:Ústredňa"}));
}

TEST_F(RowsById, CategoriesAreRenamedByIdWhateverRowsComeBeforeThem)
{
    // More categories than one window of rows; every name sorts after "K".
    Exec("DELETE FROM Kategoria");
    std::map<long, QString> renamed;
    std::vector<long> ids;
    Session().ExecuteScript("BEGIN;");
    for (int i = 0; i < 150; ++i)
        ids.push_back(Insert("INSERT INTO Kategoria (Nazov) VALUES (?)",
                             {QStringLiteral("K%1").arg(i, 3, 10, QChar('0'))}));
    Session().ExecuteScript("COMMIT;");
    CScriptedMessages msgs;
    CModalScript script;
    script.Then<CCiselnikDlg>([&](CCiselnikDlg& dlg) {
        ASSERT_EQ(dlg.List()->count(), 150);
        // A new category that sorts first shifts every loaded row by one...
        dlg.NameEdit()->setText(QStringLiteral("Aaa"));
        dlg.OnAdd();
        for (int row : {0, 63, 64, 65, 100, 149}) {
            dlg.List()->setCurrentRow(row);
            const QString name = QStringLiteral("Premenovaná %1").arg(row);
            script.Then<CPolozkaDlg>([name](CPolozkaDlg& ed) {
                ed.Edit()->setText(name);
                ed.accept();
            });
            dlg.OnChange();
            renamed[ids[static_cast<size_t>(row)]] = name;
        }
        // ...and so does one another workstation adds while the dialog is open.
        Exec("INSERT INTO Kategoria (Nazov) VALUES ('A iná stanica')");
        // A changed category another workstation removed is reported and not written.
        Exec("DELETE FROM Kategoria WHERE ID = ?", {qlonglong(ids[100])});
        msgs.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ"));
        renamed.erase(ids[100]);
        dlg.accept();
    });
    m_doc->OnCmdMsg(32827);
    msgs.VerifyAllUsed();
    for (const auto& [id, name] : renamed)
        EXPECT_EQ(Scalar("SELECT Nazov FROM Kategoria WHERE ID = ?", {qlonglong(id)}).toString(), name) << id;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kategoria").toInt(), 151);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kategoria WHERE Nazov IN ('Aaa', 'A iná stanica')").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kategoria WHERE Nazov LIKE 'Premenovaná%'").toInt(), 5);
}

TEST_F(RowsById, ARenamedEventTypeShowsOnceInItsPlaceUntilTheDialogOpensAgain)
{
    // Enough types that the list's rows come from more than one window.
    Session().ExecuteScript("BEGIN;");
    for (int i = 0; i < 150; ++i)
        Insert("INSERT INTO Udalost_Typ (Nazov, System) VALUES (?, 0)",
               {QStringLiteral("Typ %1").arg(i, 3, 10, QChar('0'))});
    Session().ExecuteScript("COMMIT;");
    CUdalostTypDlg dlg(*m_doc);
    dlg.resize(400, 300);
    dlg.show();
    ASSERT_EQ(dlg.RowCount(), 154);
    auto names = [&dlg] {
        QStringList out;
        for (int i = 0; i < dlg.RowCount(); ++i)
            out << dlg.List()->model()->index(i, 2).data().toString();
        return out;
    };
    // Taken from the table, not the list: reading every row first would hold
    // them all in the rowset's cache and hide what a rename moves.
    const QStringList before = Column("SELECT Nazov FROM Udalost_Typ ORDER BY Nazov, ID");
    const int first = static_cast<int>(before.indexOf(QStringLiteral("Typ 000")));
    ASSERT_GE(first, 0);

    // "Typ 000" becomes a name that sorts last, "Úkon" one that sorts first.
    CModalScript script;
    for (const auto& [from, to] : {std::pair{"Typ 000", "Žaloba"}, {"Úkon", "Aaa úkon"}}) {
        const QString target = QString::fromUtf8(to);
        script.Then<CUdalostTypEdDlg>([target](CUdalostTypEdDlg& ed) {
            ed.NameEdit()->setText(target);
            ed.OkButton()->click();
        });
        dlg.SelectRow(static_cast<int>(before.indexOf(QString::fromUtf8(from))));
        dlg.OnChange();
    }
    dlg.List()->scrollToBottom();
    dlg.grab();
    QStringList expected = before;
    expected[first] = QStringLiteral("Žaloba");
    expected[before.indexOf(QStringLiteral("Úkon"))] = QStringLiteral("Aaa úkon");
    EXPECT_EQ(names(), expected);

    // A type added now comes last and is read by its own ID as well.
    dlg.NameEdit()->setText(QStringLiteral("Bbb nový"));
    dlg.OnAdd();
    expected << QStringLiteral("Bbb nový");
    EXPECT_EQ(names(), expected);

    // Deleting reads the list afresh: in name order, each type once.
    dlg.SelectRow(first);
    dlg.OnDelete();
    const QStringList after = names();
    EXPECT_EQ(after.size(), 154);
    EXPECT_EQ(after.front(), QStringLiteral("Aaa úkon"));
    EXPECT_EQ(after.back(), QStringLiteral("Úloha"));
    EXPECT_EQ(after.count(QStringLiteral("Bbb nový")), 1);
    EXPECT_FALSE(after.contains(QStringLiteral("Žaloba")));
}

TEST_F(RowsById, TheWriteBackBoxesNameTheDocumentAsTheirSource)
{
    struct Case
    {
        unsigned command;
        const char* box;
    };
    const Case cases[] = {
        {32788, "Popis: Problém s ID v tabuľke \"Vztah_ciselnik\".  \r\n\r\nRiadok: (TessaroDoc / "},
        {32821, "Problém s ID v tabuľke \"Vydavky_druh\".  \r\n\r\nSúbor: (TessaroDoc / "},
    };
    for (const Case& c : cases) {
        const PlainCodeListDef& def = *FindPlainCodeList(c.command);
        SCOPED_TRACE(def.table);
        std::vector<CodeListRecord> gone{{99999, RecordState::Changed, "X", ""}};
        CScriptedMessages msgs;
        msgs.Expect(QString::fromUtf8(c.box));
        msgs.Expect(QStringLiteral("Neuložené položky: \"X\""));
        EXPECT_FALSE(WritePlainCodeList(*m_doc, def, gone));
        ASSERT_EQ(msgs.Shown().size(), 2u);
        EXPECT_FALSE(msgs.Shown().front().text.contains(QLatin1String(".cpp")));
    }
}
