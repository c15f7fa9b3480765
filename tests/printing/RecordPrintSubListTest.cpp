// Sub-list fields of the record print: what they print (the planning list
// with the contact's fields, the client list with its contact persons, their
// phones and e-mails), and that each row's sub-list reads only its related
// rows with a statement prepared once for the whole print.
#include "tests/printing/RecordPrintFixture.h"

#include <sqlite3.h>

#include <atomic>

namespace {

constexpr int kClients = 1;
constexpr int kContacts = 2;
constexpr int kDocuments = 8;
constexpr int kPlanning = 10;

// The planning list's shipped columns, then its contact person's name and title.
const std::vector<FieldDef> kPlanningWithContact = {
    {0x503, "Začiatok", 35}, {0x507, "Názov", 55},      {0x508, "Miesto", 35}, {0x502, "Kategória", 22},
    {0x582, "Kontakt", 0},   {0x204, "Priezvisko", 30}, {0x203, "Meno", 25},   {0x202, "Titul", 15}};

// The client's phones and e-mails, its contact persons with theirs.
const std::vector<FieldDef> kClientWithContacts = {
    {0x101, "Názov", 48},   {0x187, "Telefóny", 0}, {0x706, "Telefón", 30},    {0x191, "E-maily", 0},
    {0x1104, "E-mail", 40}, {0x182, "Kontakty", 0}, {0x204, "Priezvisko", 30}, {0x203, "Meno", 25},
    {0x202, "Titul", 15},   {0x287, "Telefóny", 0}, {0x706, "Telefón", 30},    {0x291, "E-maily", 0},
    {0x1104, "E-mail", 40}};

// What SQLite did on the connections opened while it is installed (the print
// job's worker opens its own): statements prepared and virtual-machine steps.
struct StatementWork
{
    static inline std::atomic<long> prepared{0};
    static inline std::atomic<long> steps{0};

    StatementWork()
    {
        prepared = 0;
        steps = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Install));
    }
    ~StatementWork() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Install)); }

    static int Install(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &Ended, nullptr);
        return SQLITE_OK;
    }
    // A statement's run ended: its steps, and whether it was the first run of its prepare.
    static int Ended(unsigned, void*, void* p, void*)
    {
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        steps += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_RUN, 0) == 1)
            ++prepared;
        return 0;
    }
};

} // namespace

class RecordSubLists : public RecordPrintFixture
{
protected:
    // Besides the small office: a third client, planning entries with and
    // without a contact person (and one naming a contact that does not exist),
    // phones and e-mails of clients and of their contact persons, a third
    // document.
    QString DataScript() const override
    {
        return RecordPrintFixture::DataScript() +
               QString::fromUtf8(
                   "INSERT INTO Titul (ID, Nazov) VALUES (502, 'JUDr.');"
                   "INSERT INTO Kategoria (ID, Nazov) VALUES (501, 'Súd');"
                   "INSERT INTO Partner (ID, Nazov, ID_Forma, Mesto) VALUES (3, 'Gama', 501, 'Nitra');"
                   "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno, ID_Titul) VALUES "
                   "(14, 1, 'Bystrý', 'Ivana', 502), (15, 2, 'Zelený', 'Ota', NULL), (16, 3, 'Adamec', "
                   "'Jozef', 501);"
                   "INSERT INTO Dokument (ID, Cislo, Nazov, ID_Partner, ID_Kontakt, ID_Sanon, Datum, Druh) "
                   "VALUES (3, 'D-3', 'Plná moc', 3, 16, 501, 45358, 0);"
                   "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES "
                   "(3, 1, 1, 1, '02/111', '5'), (4, 2, 14, 2, '0911 222', NULL), (5, 1, 2, 1, '041/7', '');"
                   "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES (1, 1, 'info@alfa.sk'), "
                   "(14, 2, 'ivan@alfa.sk'), (15, 2, 'ota@beta.sk');"
                   "INSERT INTO Diar (ID, ID_Partner, ID_Kontakt, ID_Kategoria, Zaciatok, Nazov, Miesto) "
                   "VALUES "
                   "(1, 1, 11, 501, 45356.375, 'Pojednávanie', 'Krajský súd'),"
                   "(2, 1, 12, NULL, 45357.5, 'Porada', NULL),"
                   "(3, 2, NULL, 501, 45358.25, 'Lehota', 'Žilina'),"
                   "(4, 1, 14, 0, 45359, 'Rokovanie', 'Alfa'),"
                   "(5, 0, 99, NULL, 45360, 'Bez kontaktu', NULL),"
                   "(6, 2, 15, 501, 45361.75, 'Stretnutie', 'Beta');");
    }

    void ExecNative(const QString& sql)
    {
        CCommand cmd(Session());
        cmd.Prepare(sql, CCommand::kNative);
        cmd.Execute();
    }

    // The stream of a list printed with the fields.
    QStringList Printed(int listType, const std::vector<FieldDef>& fields, const char* order,
                        const char* where = "")
    {
        SetFields(listType, fields);
        auto job = StartJob(listType, QString::fromUtf8(where), QString::fromUtf8(order));
        return Entries(job->WaitForStream());
    }
};

// The lines the sub-lists give, as the print wrote them before it read each
// row's sub-list through the keyed statement: every contact of a diary entry
// (none, one that does not exist) and every contact person of a client with
// their phones and e-mails, in their order.
TEST_F(RecordSubLists, TheLinesOfSubListsStayAsTheyWere)
{
    EXPECT_EQ(Printed(kPlanning, kPlanningWithContact, "Diar.Zaciatok").join(QStringLiteral("; ")),
              QString::fromUtf8(
                  "5:3=05.03.2024  09:00:00; 5:7=Pojednávanie; 5:8=Krajský súd; 5:2=Súd; 2:4=Malý; "
                  "2:3=Peter; 2:2=Ing.; |; 5:3=06.03.2024  12:00:00; 5:7=Porada; 5:8= ; 5:2= ; 2:4=Bystrý; "
                  "2:3=Ivan; 2:2= ; |; 5:3=07.03.2024  06:00:00; 5:7=Lehota; 5:8=Žilina; 5:2=Súd; 2:4= ; "
                  "2:3= ; 2:2= ; |; 5:3=08.03.2024  00:00:00; 5:7=Rokovanie; 5:8=Alfa; 5:2= ; 2:4=Bystrý; "
                  "2:3=Ivana; 2:2=JUDr.; |; 5:3=09.03.2024  00:00:00; 5:7=Bez kontaktu; 5:8= ; 5:2= ; 2:4= ; "
                  "2:3= ; 2:2= ; |; 5:3=10.03.2024  18:00:00; 5:7=Stretnutie; 5:8=Beta; 5:2=Súd; "
                  "2:4=Zelený; 2:3=Ota; 2:2= ; |"));
    EXPECT_EQ(Printed(kClients, kClientWithContacts, "Partner.Nazov").join(QStringLiteral("; ")),
              QString::fromUtf8(
                  "1:1=Alfa; 7:6=02/111 5; 17:4=alfa@alfa.sk; 17:4=info@alfa.sk; 2:4=Bystrý; 2:3=Ivan; "
                  "2:2= ; 2:4=Bystrý; 2:3=Ivana; 2:2=JUDr.; 7:6=0911 222 ; 17:4=ivan@alfa.sk; 2:4=Malý; "
                  "2:3=Peter; 2:2=Ing.; 7:6=02/555 12; 7:6=0905 111 ; 17:4=maly@alfa.sk; |; 1:1=Beta; "
                  "7:6=041/7 ; 17:4= ; 2:4=Zelený; 2:3=Ota; 2:2= ; 7:6= ; 2:145= ; 17:4= ; |; 1:1=Gama; "
                  "7:6= ; 17:4= ; 2:4=Adamec; 2:3=Jozef; 2:2=Ing.; 7:6= ; 2:145= ; 17:4= ; |"));
    // A sub-list within itself: each contact person's employer with its contact persons.
    EXPECT_EQ(
        Printed(kClients,
                {{0x101, "Názov"},
                 {0x182, "Kontakty", 0},
                 {0x204, "Priezvisko"},
                 {0x281, "Zamestnávateľ", 0},
                 {0x101, "Názov"},
                 {0x182, "Kontakty", 0},
                 {0x204, "Priezvisko"}},
                "Partner.Nazov", "Partner.ID = 1")
            .join(QStringLiteral("; ")),
        QString::fromUtf8("1:1=Alfa; 2:4=Bystrý; 1:1=Alfa; 2:4=Bystrý; 2:4=Bystrý; 2:4=Malý; 2:4=Bystrý; "
                          "1:1=Alfa; 2:4=Bystrý; 2:4=Bystrý; 2:4=Malý; 2:4=Malý; 1:1=Alfa; 2:4=Bystrý; "
                          "2:4=Bystrý; 2:4=Malý; |"));
}

// Rows of a sub-list that tie on its order (two contact persons of one name,
// two diary entries of one moment) come in the order they were entered,
// whatever code-list values they have.
TEST_F(RecordSubLists, RowsThatTieOnTheSubListsOrderComeAsEntered)
{
    Exec(QString::fromUtf8("INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno, ID_Titul) VALUES "
                           "(17, 1, 'Bystrý', 'Ivan', 502)"));
    Exec(QString::fromUtf8("INSERT INTO Diar (ID, ID_Partner, ID_Kategoria, Zaciatok, Nazov) VALUES "
                           "(7, 3, NULL, 45400, 'Prvý'), (8, 3, 501, 45400, 'Druhý')"));
    EXPECT_EQ(Printed(kClients,
                      {{0x101, "Názov"},
                       {0x182, "Kontakty", 0},
                       {0x204, "Priezvisko"},
                       {0x203, "Meno"},
                       {0x202, "Titul"}},
                      "", "Partner.ID = 1")
                  .join(QStringLiteral("; ")),
              QString::fromUtf8("1:1=Alfa; 2:4=Bystrý; 2:3=Ivan; 2:2= ; 2:4=Bystrý; 2:3=Ivan; 2:2=JUDr.; "
                                "2:4=Bystrý; 2:3=Ivana; 2:2=JUDr.; 2:4=Malý; 2:3=Peter; 2:2=Ing.; |"));
    EXPECT_EQ(
        Printed(kClients, {{0x101, "Názov"}, {0x185, "Diár", 0}, {0x507, "Názov"}}, "", "Partner.ID = 3")
            .join(QStringLiteral("; ")),
        QString::fromUtf8("1:1=Gama; 5:7=Prvý; 5:7=Druhý; |"));
}

// A print with sub-list fields prepares each sub-list's statement once, and
// a row's sub-list reads the same whatever else its tables hold: with 2,000
// unrelated rows added to the tables the sub-lists read (with no more rows of
// the list itself) the print does no more work.
TEST_F(RecordSubLists, EachRowsSubListReadsOnlyItsRelatedRows)
{
    struct Case
    {
        const char* what;
        int listType;
        std::vector<FieldDef> plain;
        std::vector<FieldDef> fields;
        int subLists; // statements of the sub-list fields
        const char* order;
        std::vector<const char*> grown; // tables given unrelated rows
    };
    const std::vector<FieldDef> client = {{0x101, "Názov"}, {0x105, "IČO"}};
    const std::vector<FieldDef> contact = {{0x204, "Priezvisko"}, {0x203, "Meno"}};
    const std::vector<FieldDef> document = {{0x402, "Číslo"}, {0x401, "Názov"}};
    const std::vector<Case> cases = {
        {"the planning list with the contact's name and title",
         kPlanning,
         {kPlanningWithContact.begin(), kPlanningWithContact.begin() + 4},
         kPlanningWithContact,
         1,
         "Diar.Zaciatok",
         {"Kontakt"}},
        {"the client list with its phones, e-mails, contact persons and theirs",
         kClients,
         client,
         kClientWithContacts,
         5,
         "Partner.Nazov",
         {"Kontakt", "Telefon", "Email"}},
        {"the client list with its documents, diary and attributes",
         kClients,
         client,
         {{0x101, "Názov"},
          {0x184, "Dokumenty", 0},
          {0x402, "Číslo"},
          {0x185, "Diár", 0},
          {0x507, "Názov"},
          {0x18B, "Zameranie", 0},
          {0xB01, "Názov"},
          {0x189, "Autor", 0},
          {0x902, "Priezvisko"}},
         4,
         "Partner.Nazov",
         {"Dokument", "Diar", "Zameranie"}},
        {"the document list with its client and contact person",
         kDocuments,
         document,
         {{0x402, "Číslo"},
          {0x481, "Klient", 0},
          {0x101, "Názov"},
          {0x482, "Kontakt", 0},
          {0x204, "Priezvisko"}},
         2,
         "Dokument.Cislo",
         {"Partner", "Kontakt"}},
        {"the contact list with the employer and its attributes",
         kContacts,
         contact,
         {{0x204, "Priezvisko"},
          {0x281, "Zamestnávateľ", 0},
          {0x101, "Názov"},
          {0x28E, "Styky", 0},
          {0xE01, "Názov"}},
         2,
         "Kontakt.Priezvisko, Kontakt.Meno",
         {"Partner", "Styky"}},
    };
    // Unrelated rows: owned by records that do not exist (or none), with code-list values set, as an
    // older program left them.
    const std::map<QString, QString> unrelated = {
        {"Partner", "INSERT INTO Partner (ID, Nazov, ID_Forma) SELECT i, 'Iný ' || i, 501 FROM k"},
        {"Kontakt", "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, ID_Titul, ID_Oslovenie) "
                    "SELECT i, i, 'Iný', 501, 501 FROM k"},
        {"Telefon", "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo) SELECT i, 2, i, 2, "
                    "'0900' FROM k"},
        {"Email", "INSERT INTO Email (ID, ID_Subjekt, Subjekt, email) SELECT i, i, 2, 'x@y.sk' FROM k"},
        {"Dokument", "INSERT INTO Dokument (ID, Cislo, Nazov, ID_Partner, ID_Sanon) SELECT i, 'X' || i, "
                     "'x', i, 501 FROM k"},
        {"Diar", "INSERT INTO Diar (ID, ID_Partner, ID_Kategoria, ID_UdalostTyp, Zaciatok, Nazov) "
                 "SELECT i, i, 501, 3, 45000, 'x' FROM k"},
        {"Zameranie", "INSERT INTO Zameranie (ID, ID_Partner, ID_ZamCis) SELECT i, NULL, 501 FROM k"},
        {"Styky", "INSERT INTO Styky (ID, ID_Kontakt, ID_StykyCis) SELECT i, NULL, 501 FROM k"},
    };
    struct Work
    {
        long prepared, steps;
        int records;
    };
    const auto print = [&](const Case& c, const std::vector<FieldDef>& fields) {
        SetFields(c.listType, fields);
        StatementWork work;
        auto job = StartJob(c.listType, QString(), QString::fromUtf8(c.order));
        const int records = static_cast<int>(Entries(job->WaitForStream()).count(QStringLiteral("|")));
        job.reset();
        return Work{StatementWork::prepared, StatementWork::steps, records};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Work plain = print(c, c.plain);
        const Work small = print(c, c.fields);
        ASSERT_GE(small.records, 3);
        EXPECT_LE(small.prepared, plain.prepared + c.subLists);
        for (const char* table : c.grown)
            WriteAsFound(Session(), QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 100000 UNION ALL SELECT i + 1 "
                                                   "FROM k WHERE i < 101999) ") +
                                        unrelated.at(QString::fromLatin1(table)));
        const Work grown = print(c, c.fields);
        for (const char* table : c.grown)
            ExecNative(QStringLiteral("DELETE FROM %1 WHERE ID >= 100000").arg(QString::fromLatin1(table)));
        EXPECT_EQ(grown.records, small.records);
        EXPECT_EQ(grown.prepared, small.prepared);
        EXPECT_LE(grown.steps, small.steps + small.steps / 4)
            << small.steps << " steps, with the unrelated rows " << grown.steps;
    }
}
