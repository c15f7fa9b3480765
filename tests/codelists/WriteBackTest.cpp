// The write-back of the code lists by record state, over every list of names
// (table-driven), then the lists with their own records.
#include "codelists/CodeListCommands.h"
#include "codelists/PlainCodeLists.h"
#include "tests/codelists/CodeListFixture.h"

#include <QRegularExpression>

namespace {

// Runs the write-back against real tables and checks what each record state leaves there. A test
// puts rows in by SQL, loads or builds a vector of records whose nState says what is to happen,
// and calls the write function while a CScriptedMessages object holds the boxes that may appear.
// It then reads the tables back through Column and Scalar. A refused deletion still counts as
// success and returns true; a failure returns false and leaves the table as it was. Expected
// refusals and the tables that use a code come from the list's own definition, so the table-driven
// test needs no text per list.
QString Refusal(const PlainCodeListDef& def, const QString& name)
{
    // The refusal holds "%s" where the name belongs. Filling it from the definition keeps the
    // expected box equal to the list's own wording, whatever that is.
    return QString::fromUtf8(def.refusal).replace(QStringLiteral("%s"), name);
}

} // namespace

class WriteBack : public CodeListFixture
{
protected:
    // The table of rows that name a code, and its column, from the count statement.
    static std::pair<QString, QString> UserColumn(const PlainCodeListDef& def)
    {
        // A count statement ending in "FROM T WHERE C = ?" gives the pair {T, C}. A statement of
        // another shape matches nothing and gives two empty strings, which would make the caller's
        // INSERT invalid SQL, so countSql has to keep this form. Callers check first that countSql
        // is not null.
        const auto m = QRegularExpression(QStringLiteral("FROM (\\w+) WHERE (\\w+) = \\?"))
                           .match(QString::fromUtf8(def.countSql));
        return {m.captured(1), m.captured(2)};
    }
};

// Each list goes through one pass: five rows stored, one of them in use, then a change, two
// deletions, an untouched record, a new one and a discarded new one, all handed over in a single
// write.
TEST_F(WriteBack, EveryListOfNamesInsertsUpdatesDeletesAndRefusesByState)
{
    for (const PlainCodeListDef& def : PlainCodeLists()) {
        SCOPED_TRACE(def.table);
        const QString table = QString::fromUtf8(def.table);
        const bool annotated = def.kind == PlainCodeListDef::Kind::Annotated;
        // Rows already in the table would turn up in the loaded names and in the final comparison,
        // both of which are exact.
        Exec(QStringLiteral("DELETE FROM ") + table);
        // These names tell three orders apart. As stored they run Beta, alfa, Čaj, Delta, Cesta;
        // by character code alfa and Čaj would come last; in Slovak order they run alfa, Beta,
        // Cesta, Čaj, Delta.
        const QStringList names{QStringLiteral("Beta"), QStringLiteral("alfa"), QStringLiteral("Čaj"),
                                QStringLiteral("Delta"), QStringLiteral("Cesta")};
        for (const QString& name : names)
            Insert(annotated
                       ? QStringLiteral("INSERT INTO %1 (Nazov, Anotacia) VALUES (?, 'stará')").arg(table)
                       : QStringLiteral("INSERT INTO %1 (Nazov) VALUES (?)").arg(table),
                   {name});
        const long used = Scalar(QStringLiteral("SELECT ID FROM %1 WHERE Nazov = 'Čaj'").arg(table)).toInt();
        if (def.countSql) {
            const auto [userTable, column] = UserColumn(def);
            // One row now names "Čaj", so its deletion has to be refused further down, while
            // "Beta", which nothing names, can go.
            Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(userTable, column), {qlonglong(used)});
            // Rows that name no code (0) must not make a discarded new record look used.
            try {
                Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (0)").arg(userTable, column));
            } catch (const CAppError&) {
                // The column is a foreign key: "none" is NULL there.
            }
        }

        std::vector<CodeListRecord> records;
        ASSERT_TRUE(LoadPlainCodeList(*m_doc, def, records));
        QStringList loaded;
        for (const CodeListRecord& r : records)
            loaded << r.strNazov;
        // By name in Slovak order (ch after h, č after c), except the expense kinds: as stored.
        EXPECT_EQ(loaded, def.kind == PlainCodeListDef::Kind::Expense
                              ? names
                              : QStringList({"alfa", "Beta", "Cesta", "Čaj", "Delta"}));

        // Returns a reference into records, so that assigning through it changes the vector. A
        // push_back may move the elements, so no reference may be kept across one; the calls below
        // use theirs at once. A name that is not found throws and fails the test.
        auto byName = [&records](const QString& name) -> CodeListRecord& {
            for (CodeListRecord& r : records)
                if (r.strNazov == name)
                    return r;
            throw std::runtime_error("no record");
        };
        // The whole record is replaced, so its ID has to be carried over or the write-back could
        // not find the row. From here on the record answers to "alfa2" only.
        byName("alfa") = {byName("alfa").nID, RecordState::Changed, "alfa2", "nová"};
        byName("Beta").nState = RecordState::Deleted;
        byName("Čaj").nState = RecordState::Deleted;
        byName("Cesta").nState = RecordState::Loaded;
        records.push_back({0, RecordState::New, "Nový", "prvá"});
        // Added and discarded before saving: its ID is 0 and it has no row. A usage count run for
        // it would find the rows inserted above with 0 and raise a second refusal.
        records.push_back({0, RecordState::Deleted, "Zahodený", QString()});

        {
            CScriptedMessages msgs;
            if (def.countSql)
                msgs.Expect(Refusal(def, QStringLiteral("Čaj")));
            // True even where "Čaj" is refused: a code in use is skipped with a box, and the
            // remaining records are still written.
            EXPECT_TRUE(WritePlainCodeList(*m_doc, def, records));
        }
        QStringList expected{"alfa2", "Cesta", "Delta", "Nový"};
        // Position 2 lies between "Cesta" and "Delta", which gives alfa2, Cesta, Čaj, Delta, Nový.
        // Lists without a count statement delete "Čaj" unasked.
        if (def.countSql)
            expected.insert(2, QStringLiteral("Čaj"));
        EXPECT_EQ(Column(QStringLiteral("SELECT Nazov FROM %1 ORDER BY Nazov").arg(table)), expected);
        // The changed row started with the annotation "stará", so "nová" shows that the update
        // wrote both columns.
        if (annotated) {
            EXPECT_EQ(
                Scalar(QStringLiteral("SELECT Anotacia FROM %1 WHERE Nazov = 'alfa2'").arg(table)).toString(),
                QStringLiteral("nová"));
            EXPECT_EQ(
                Scalar(QStringLiteral("SELECT Anotacia FROM %1 WHERE Nazov = 'Nový'").arg(table)).toString(),
                QStringLiteral("prvá"));
        }
    }
}

TEST_F(WriteBack, EmptyNamesAreStoredAsEachListStoresThem)
{
    // The query lists store an empty name as NULL, the communication lists as an empty text.
    for (const auto& [command, stored] : {std::pair{32771u, "<null>"}, {32810u, ""}, {32821u, "<null>"}}) {
        const PlainCodeListDef& def = *FindPlainCodeList(command);
        SCOPED_TRACE(def.table);
        std::vector<CodeListRecord> records{{0, RecordState::New, QString(), QString()}};
        ASSERT_TRUE(WritePlainCodeList(*m_doc, def, records));
        // Column shows NULL as "<null>", which keeps it apart from an empty text. The comparison
        // covers the whole table, so it must hold no other row.
        EXPECT_EQ(Column(QStringLiteral("SELECT Nazov FROM %1").arg(QString::fromUtf8(def.table))),
                  QStringList{QString::fromUtf8(stored)});
    }
}

TEST_F(WriteBack, AnExpenseKindKeepsItsValidUntilDateAndANewOneHasNone)
{
    const PlainCodeListDef& def = *FindPlainCodeList(32821);
    const long old = Insert("INSERT INTO Vydavky_druh (Nazov, Platnost_do) VALUES ('Kolok', 45000)");
    // The record carries ID, state, name and annotation but no date. The update therefore has to
    // leave Platnost_do alone: 45000 stays, and the inserted row gets NULL.
    std::vector<CodeListRecord> records{{old, RecordState::Changed, "Kolková známka", QString()},
                                        {0, RecordState::New, "Poštovné", QString()}};
    ASSERT_TRUE(WritePlainCodeList(*m_doc, def, records));
    EXPECT_EQ(Column("SELECT Platnost_do FROM Vydavky_druh ORDER BY ID"), QStringList({"45000", "<null>"}));
    EXPECT_EQ(Column("SELECT Nazov FROM Vydavky_druh ORDER BY ID"),
              QStringList({"Kolková známka", "Poštovné"}));
}

// The first failure ends the write-back with the list's own box, and nothing
// of it is written: the records before it neither.
TEST_F(WriteBack, AFailureWritesNothingAndShowsTheListsOwnBox)
{
    struct Case
    {
        unsigned command;
        const char* box;
    };
    // The expense box ends here at the opening bracket, so the source named after it is not
    // checked by this test.
    const Case cases[] = {
        {32788, "Popis: Problém s ID v tabuľke \"Vztah_ciselnik\"."},
        {32792, "Popis: Problém s ID v tabuľke \"Telefon_typ\"."},
        {32771, "Popis: Problém s ID v tabuľke \"Spisy_trestne_vec\"."},
        {32810, "Popis: Problém s ID v tabuľke \"Posta_rozl\"."},
        {32821, "Problém s ID v tabuľke \"Vydavky_druh\".  \r\n\r\nSúbor: ("},
    };
    for (const Case& c : cases) {
        const PlainCodeListDef& def = *FindPlainCodeList(c.command);
        const QString table = QString::fromUtf8(def.table);
        SCOPED_TRACE(def.table);
        Exec(QStringLiteral("DELETE FROM ") + table);
        std::vector<CodeListRecord> records;
        for (const char* name : {"A", "B", "C"})
            records.push_back({Insert(QStringLiteral("INSERT INTO %1 (Nazov) VALUES (?)").arg(table), {name}),
                               RecordState::Changed, QString::fromUtf8(name) + "2", QString()});
        // Another workstation removed the second meanwhile.
        Exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table), {qlonglong(records[1].nID)});
        {
            CScriptedMessages msgs;
            msgs.Expect(QString::fromUtf8(c.box));
            // All three names are listed, "A2" too: its update came before the failing "B2" but is
            // undone with the rest.
            msgs.Expect(QStringLiteral("Neuložené položky: \"A2\", \"B2\", \"C2\""));
            EXPECT_FALSE(WritePlainCodeList(*m_doc, def, records));
        }
        // If each record were committed by itself, the first row would read "A2" here. "B" is
        // absent because it was deleted above, not by the write-back.
        EXPECT_EQ(Column(QStringLiteral("SELECT Nazov FROM %1 ORDER BY ID").arg(table)),
                  QStringList({"A", "C"}));
    }
}

TEST_F(WriteBack, ACountThatFailsKeepsTheRowAndAFailedDeleteNamesItsTable)
{
    const PlainCodeListDef& vztah = *FindPlainCodeList(32788);
    std::vector<CodeListRecord> records{{Insert("INSERT INTO Vztah_ciselnik (Nazov) VALUES ('Dodávateľ')"),
                                         RecordState::Deleted, "Dodávateľ", ""},
                                        {0, RecordState::New, "Odberateľ", ""}};
    // Without its table the usage count itself fails. An unknown answer is treated like "in use":
    // the row is kept and the write-back ends, so the new "Odberateľ" is not stored either.
    Exec("DROP TABLE Vztah");
    {
        CScriptedMessages msgs;
        msgs.Expect("Nepodarilo sa zistiť, či je položka \"Dodávateľ\" použitá, preto nebude vymazaná.");
        msgs.Expect("Neuložené položky: \"Dodávateľ\" (vymazanie), \"Odberateľ\"");
        EXPECT_FALSE(WritePlainCodeList(*m_doc, vztah, records));
    }
    EXPECT_EQ(Column("SELECT Nazov FROM Vztah_ciselnik"), QStringList{"Dodávateľ"});

    // The phone kinds name their table "TelefonTyp" when a delete fails.
    const PlainCodeListDef& telefony = *FindPlainCodeList(32792);
    // RAISE(ABORT) makes the DELETE statement fail, which reaches the box for a failed deletion
    // rather than the one for a missing ID.
    Session().ExecuteScript(
        "CREATE TRIGGER KeepPhoneKinds BEFORE DELETE ON Telefon_typ BEGIN SELECT RAISE(ABORT, 'nie'); END;");
    // This row gets an ID of its own beyond the built-in kinds. Those are recognised by number, so
    // the name "Fax" alone does not bring their refusal.
    std::vector<CodeListRecord> phones{
        {Insert("INSERT INTO Telefon_typ (Nazov) VALUES ('Fax')"), RecordState::Deleted, "Fax", ""}};
    CScriptedMessages msgs;
    msgs.Expect("Popis: Problém pri zrušení záznamu v tabuľky \"TelefonTyp\".");
    msgs.Expect("Neuložené položky: \"Fax\" (vymazanie)");
    EXPECT_FALSE(WritePlainCodeList(*m_doc, telefony, phones));
}

TEST_F(WriteBack, BanksAreRefusedWithNameAndCodeWhileAccountsNameThem)
{
    const long used = Insert("INSERT INTO Banka (Nazov, Kod) VALUES ('Banka Javor', '8110')");
    const long free = Insert("INSERT INTO Banka (Nazov, Kod) VALUES ('Banka Váh', '8130')");
    Exec("INSERT INTO Bank_ucet (ID_Banka, Ucet) VALUES (?, '123')", {qlonglong(used)});
    std::vector<BankaRecord> records;
    ASSERT_TRUE(LoadBanky(*m_doc, records));
    ASSERT_EQ(records.size(), 2u);
    // Both banks are marked, but only "Banka Javor" is named by an account. Its refusal must not
    // stop the deletion of "Banka Váh" or the insert of "Banka Orava".
    records[0].nState = RecordState::Deleted;
    records[1].nState = RecordState::Deleted;
    records.push_back({0, RecordState::New, "Banka Orava", "8150"});
    {
        CScriptedMessages msgs;
        msgs.Expect("Banka \"Banka Javor/8110\" je použitá, nebude vymazaná.  ");
        EXPECT_TRUE(WriteBanky(*m_doc, records));
    }
    EXPECT_EQ(Column("SELECT Nazov || '/' || Kod FROM Banka ORDER BY Nazov"),
              QStringList({"Banka Javor/8110", "Banka Orava/8150"}));
    EXPECT_FALSE(Scalar("SELECT COUNT(*) FROM Banka WHERE ID = ?", {qlonglong(free)}).toBool());
}

TEST_F(WriteBack, VatRatesKeepTheirDecimalsAndAreDeletedUnchecked)
{
    const long base = Insert("INSERT INTO DPH (Nazov, Sadzba) VALUES ('Základná', 20)");
    const long reduced = Insert("INSERT INTO DPH (Nazov, Sadzba) VALUES ('Znížená', 10)");
    // An expense uses the rate 20, yet deleting that rate below brings no box: rates have no usage
    // check.
    Exec("INSERT INTO Vydavky (Nazov, DPH) VALUES ('Kolok', 20)");
    std::vector<DphRecord> records;
    ASSERT_TRUE(LoadDph(*m_doc, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nID, base);
    records[0].nState = RecordState::Deleted;
    // 20.5 and 5.25 would come back as whole numbers if the rate passed through an integer on its
    // way to the table.
    records[1] = {reduced, RecordState::Changed, "Znížená", 20.5};
    records.push_back({0, RecordState::New, QString(), 5.25});
    ASSERT_TRUE(WriteDph(*m_doc, records));
    EXPECT_EQ(Column("SELECT Sadzba FROM DPH ORDER BY ID"), QStringList({"20.5", "5.25"}));
    EXPECT_EQ(Column("SELECT Nazov FROM DPH ORDER BY ID"), QStringList({"Znížená", "<null>"}));

    // A rate another workstation removed meanwhile ends the run with the "Dph" box.
    std::vector<DphRecord> gone{{999, RecordState::Changed, "X", 1}};
    CScriptedMessages msgs;
    msgs.Expect("Problém s ID v tabuľke \"Dph\".  \r\n\r\nSúbor: (");
    msgs.Expect("Neuložené položky: \"X\"");
    EXPECT_FALSE(WriteDph(*m_doc, gone));
}
