#include "core/SchemaMigration.h"

#include "core/InvoiceDue.h"
#include "core/RowReferenceChecks.h"

#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/db/SlovakCollation.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

#include <QFile>

#include <array>

namespace {

// Version 1 is schema.sql itself. A later change appends a step here (and
// grows the array), e.g. {2, "ALTER TABLE Partner ADD COLUMN X TEXT COLLATE
// SLOVAK;"}; CurrentVersion follows the last step.
constexpr int kBaseVersion = 1;

// A case file has one criminal or civil detail row at most (the case dialog
// updates the row it finds, else inserts one): a unique index says so to the
// data layer, whose lists then count and read the cases without those joins.
// An office that holds two rows of one case keeps its plain index and every
// row; its lists stay correct, only slower.
void UniqueDetailRows(CSession& session)
{
    for (const QString& table : {QStringLiteral("Spisy_trestne"), QStringLiteral("Spisy_sporova")}) {
        CCommand twice(session);
        twice.Prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE ID_Spis IS NOT NULL "
                                     "GROUP BY ID_Spis HAVING count(*) > 1)")
                          .arg(table),
                      CCommand::kNative | CCommand::kReadOnly);
        const bool duplicates = twice.Step() && twice.Value(0).toLongLong() != 0;
        twice.Close();
        if (!duplicates)
            session.ExecuteScript(QStringLiteral("DROP INDEX IF EXISTS IX_%1_ID_Spis;"
                                                 "CREATE UNIQUE INDEX IX_%1_ID_Spis ON %1 (ID_Spis);")
                                      .arg(table));
    }
}

// Steps run again on a file set back to an older version: a column is added once.
void AddColumnOnce(CSession& session, const char* table, const char* column, const char* type)
{
    CCommand has(session);
    has.Prepare(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name = '%2'")
                    .arg(QLatin1String(table), QLatin1String(column)),
                CCommand::kNative | CCommand::kReadOnly);
    const bool present = has.Step() && has.Value(0).toLongLong() != 0;
    has.Close();
    if (!present)
        session.ExecuteScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;")
                                  .arg(QLatin1String(table), QLatin1String(column), QLatin1String(type)));
}

void MarksNameTheirLockFile(CSession& session)
{
    AddColumnOnce(session, "Nove_zaznamy", "Subor_zamkov", "TEXT(40)");
}

void MarksNameTheirLockFilesNumber(CSession& session)
{
    AddColumnOnce(session, "Nove_zaznamy", "Inode_zamkov", "TEXT(20)");
}

// A mark names the client, contact person and case its record is made under
// (a record whose row does not name them yet, or has no row yet).
void MarksNameWhatTheyAreMadeUnder(CSession& session)
{
    for (const char* column : {"Pod_Partner", "Pod_Kontakt", "Pod_Projekt"})
        AddColumnOnce(session, "Nove_zaznamy", column, "INTEGER");
}

// A label sheet or an envelope keeps the paper and orientation its setup
// showed when it was saved; rows stored before hold NULL there and print on
// their kind's default paper until their setup is saved again.
void MediaKeepTheirPaper(CSession& session)
{
    AddColumnOnce(session, "PrintMedia", "PaperSize", "SMALLINT");
    AddColumnOnce(session, "PrintMedia", "PaperOrientation", "TINYINT");
}

void InvoicesTakeTheirDaysRates(CSession& session)
{
    TakeMissingInvoiceRates(session);
}

constexpr std::array<SchemaStep, 28> kSteps{{
    // The contact list reads its rows by surname, ties by the key: an index
    // whose entries run in exactly that order.
    {2, "CREATE INDEX IX_Kontakt_Priezvisko ON Kontakt (Priezvisko);"},
    // The default report templates in the report catalogue: the lists' reports
    // and the case reports (an office that registered the file already keeps its row).
    {3, "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam klientov', 1, "
        "'ZoznamKlientov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 1 AND Subor = 'ZoznamKlientov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam kontaktov', 2, "
        "'ZoznamKontaktov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 2 AND Subor = 'ZoznamKontaktov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam spisov', 3, 'ZoznamSpisov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 3 AND Subor = 'ZoznamSpisov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam spisov', 4, 'ZoznamSpisov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 4 AND Subor = 'ZoznamSpisov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam spisov', 5, 'ZoznamSpisov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 5 AND Subor = 'ZoznamSpisov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam spisov', 6, 'ZoznamSpisov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 6 AND Subor = 'ZoznamSpisov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam spisov', 7, 'ZoznamSpisov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 7 AND Subor = 'ZoznamSpisov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 1, 'Spis - základné údaje', 3, 'Spis.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 3 AND Subor = 'Spis.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 1, 'Spis - trestná vec', 4, "
        "'SpisTrestny.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 4 AND Subor = 'SpisTrestny.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 1, 'Spis - sporová vec', 5, "
        "'SpisSporovy.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 5 AND Subor = 'SpisSporovy.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 1, 'Spis - nesporová obchodná vec', 6, "
        "'SpisNesporObch.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 6 AND Subor = 'SpisNesporObch.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 1, 'Spis - nesporová vec občana', 7, "
        "'SpisNesporObcan.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 7 AND Subor = 'SpisNesporObcan.htm');"},
    // The invoice sums in the home currency (act lines at their rate), with VAT only on
    // invoices that bill it and at each line's own rate.
    {4,
        "DROP VIEW IF EXISTS FakturaBody;"
        "CREATE VIEW FakturaBody AS "
        "SELECT b.ID_Faktura AS ID_Faktura, "
        "Sum(CASE WHEN b.Druh = 1 THEN b.Suma * ifnull(b.Kurz, 0) ELSE b.Suma END) AS SumOfSuma, "
        "Sum(CASE WHEN ifnull(f.DPH, 0) = 0 THEN 0.0 "
        "WHEN b.Druh = 1 THEN b.Suma * ifnull(b.Kurz, 0) * ifnull(b.DPH, 0) / 100 "
        "ELSE b.Suma * ifnull(b.DPH, 0) / 100 END) AS DphOfSuma, "
        "Sum(b.Rezia) AS SumOfRezia, "
        "Sum(CASE WHEN ifnull(f.DPH, 0) = 0 THEN 0.0 ELSE b.Rezia * ifnull(b.DPH, 0) / 100 END) AS DphOfRezia "
        "FROM Faktura_body AS b LEFT JOIN Faktura AS f ON f.ID = b.ID_Faktura "
        "WHERE b.ID_Faktura IS NOT NULL "
        "GROUP BY b.ID_Faktura;"},
    // The default invoice templates in the invoice template list.
    {5,
        "INSERT INTO Faktura_vzor (Nazov, Subor, Druh) SELECT 'Faktúra', 'Faktura.htm', 1 "
        "WHERE NOT EXISTS (SELECT 1 FROM Faktura_vzor WHERE Druh = 1 AND Subor = 'Faktura.htm');"
        "INSERT INTO Faktura_vzor (Nazov, Subor, Druh) SELECT 'Zálohová faktúra', 'ZalohovaFaktura.htm', 2 "
        "WHERE NOT EXISTS (SELECT 1 FROM Faktura_vzor WHERE Druh = 2 AND Subor = 'ZalohovaFaktura.htm');"
        "INSERT INTO Faktura_vzor (Nazov, Subor, Druh) SELECT 'Vyúčtovanie trov', 'Trovy.htm', 3 "
        "WHERE NOT EXISTS (SELECT 1 FROM Faktura_vzor WHERE Druh = 3 AND Subor = 'Trovy.htm');"},
    // The planning list's reports: the plain list and the statement of acts by case file.
    {6,
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam úkonov', 9, 'ZoznamUkonov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 9 AND Subor = 'ZoznamUkonov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Vyúčtovanie úkonov podľa spisov', 9, "
        "'VyuctovanieUkonov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 9 AND Subor = 'VyuctovanieUkonov.htm');"},
    // The expense list's report and the invoice lists' report.
    {7,
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam výdavkov', 11, 'ZoznamVydavkov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 11 AND Subor = 'ZoznamVydavkov.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam faktúr', 12, 'ZoznamFaktur.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 12 AND Subor = 'ZoznamFaktur.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam faktúr', 13, 'ZoznamFaktur.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 13 AND Subor = 'ZoznamFaktur.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam faktúr', 14, 'ZoznamFaktur.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 14 AND Subor = 'ZoznamFaktur.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam faktúr', 15, 'ZoznamFaktur.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 15 AND Subor = 'ZoznamFaktur.htm');"},
    // The communication list's envelopes, labels, posting sheet and list.
    {8,
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Obálky', 10, 'Obalky.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 10 AND Subor = 'Obalky.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Štítky', 10, 'Stitky.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 10 AND Subor = 'Stitky.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Podací hárok', 10, 'PodaciHarok.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 10 AND Subor = 'PodaciHarok.htm');"
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam komunikácie', 10, 'ZoznamKomunikacie.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 10 AND Subor = 'ZoznamKomunikacie.htm');"},
    // The document list's report.
    {9,
        "INSERT INTO Zostavy (Druh, Nazov, Register, Subor) SELECT 0, 'Zoznam dokumentov', 8, "
        "'ZoznamDokumentov.htm' "
        "WHERE NOT EXISTS (SELECT 1 FROM Zostavy WHERE Register = 8 AND Subor = 'ZoznamDokumentov.htm');"},
    // A settlement row records the advance invoice it deducts, so an advance is not
    // deducted twice; and the default cash receipt template.
    {10,
        "ALTER TABLE Faktura_uhrada ADD COLUMN ID_Zaloha INTEGER;"
        "INSERT INTO Faktura_vzor (Nazov, Subor, Druh) SELECT 'Príjmový pokladničný doklad', "
        "'PrijmovyDoklad.htm', 4 "
        "WHERE NOT EXISTS (SELECT 1 FROM Faktura_vzor WHERE Druh = 4 AND Subor = 'PrijmovyDoklad.htm');"},
    // The rows new-record dialogs inserted and have not saved yet (CNewRow): the
    // lists leave them out, and a start removes those whose dialog never ended.
    {11,
        "CREATE TABLE IF NOT EXISTS Nove_zaznamy ("
        "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Tabulka TEXT(64) NOT NULL, "
        "ID_Zaznam INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS IX_Nove_zaznamy ON Nove_zaznamy (Tabulka, ID_Zaznam);"},
    // The mail import looks up every sender and recipient as typed (trimmed,
    // in any ASCII letter case): by an index rather than a scan of every address.
    {12, "CREATE INDEX IF NOT EXISTS IX_Email_lookup ON Email (lower(trim(email)));"},
    // The planning list runs by start time, ties by the key, and its quick
    // search compares the name: a pass over an index in exactly that order
    // that holds the name too reads no row of the table.
    {13, "CREATE INDEX IF NOT EXISTS IX_Diar_Zaciatok_Nazov ON Diar (Zaciatok, ID, Nazov);"},
    // The communication list runs by the item's number: its windows, jumps and
    // quick search walk this index instead of sorting every item.
    {14, "CREATE INDEX IF NOT EXISTS IX_Posta_Cislo ON Posta (Cislo);"},
    // An agenda's case list runs by the case number within the agenda: its
    // windows and jumps walk that agenda's entries alone, in the list's order.
    {15, "CREATE INDEX IF NOT EXISTS IX_Spisy_ID_Druh_Cislo ON Spisy (ID_Druh, Rok, Cislo);"},
    {.nVersion = 16, .pszSql = nullptr, .pfnRun = UniqueDetailRows},
    // The case lists run by number, then by case and party row: each case's
    // party rows in the order of their key, with the client flag the lists
    // filter on, so a pass in the list's order sorts nothing.
    {17, "CREATE INDEX IF NOT EXISTS IX_Spisy2Klient_ID_Spis_ID ON Spisy2Klient (ID_Spis, ID, Klient);"},
    // The case list's first column is the case number (prefix, number,
    // postfix, year) and runs by year and number: its quick search passes
    // this index alone, in the list's order, never a row of the table.
    {18, "CREATE INDEX IF NOT EXISTS IX_Spisy_Rok_Cislo_ID ON Spisy (Rok, Cislo, ID, Prefix, Postfix);"},
    // The invoice list's status band adds up every invoice's lines and
    // payments: these hold all it reads of them, so it reads no row of the
    // tables. Their entries run in the order of the plain ID_Faktura indexes
    // (ID is the row's key), so the sums add in the same order to the same
    // figures.
    {19,
        "CREATE INDEX IF NOT EXISTS IX_Faktura_body_Sums ON Faktura_body "
        "(ID_Faktura, Druh, ID, Suma, Kurz, Rezia, DPH);"
        "CREATE INDEX IF NOT EXISTS IX_Faktura_uhrada_Sums ON Faktura_uhrada (ID_Faktura, Typ, ID, Ciastka);"},
    // The document list runs by number and the expense list by the day an
    // expense was entered: a search of the title walks these in the list's
    // order and reads no row that fails it.
    {20, "CREATE INDEX IF NOT EXISTS IX_Dokument_Cislo_Nazov ON Dokument (Cislo, ID, Nazov);"
         "CREATE INDEX IF NOT EXISTS IX_Vydavky_Zapisane_Nazov ON Vydavky (Zapisane, ID, Nazov);"},
    // The expense list's status band adds up the amounts of every expense:
    // this holds all it reads, so it reads no row of the table. Its entries
    // run in the order of the key, as the table's rows do, so the sums add in
    // the same order to the same figures.
    {21, "CREATE INDEX IF NOT EXISTS IX_Vydavky_Sums ON Vydavky (ID, ID_Mena, Suma, DPH, Kurz);"},
    // The case lists' quick search passes the case numbers in the lists'
    // order with each case's parties. Beside a narrower index of the same
    // order SQLite took that one and read every case's row for the number's
    // other parts; the narrower one goes, and an agenda's index holds the
    // parts too.
    {22, "DROP INDEX IF EXISTS IX_Spisy_Cislo;"
         "CREATE INDEX IF NOT EXISTS IX_Spisy_ID_Druh_Cislo_ID ON Spisy "
         "(ID_Druh, Rok, Cislo, ID, Prefix, Postfix);"
         "DROP INDEX IF EXISTS IX_Spisy_ID_Druh_Cislo;"},
    // A mark names the lock file its lock was taken on (by that file's birth
    // mark): a start leaves a mark made on a lock file that is gone, as its
    // dialog may still hold it there.
    {.nVersion = 23, .pszSql = nullptr, .pfnRun = MarksNameTheirLockFile},
    // And by that file's number on its file system: a copy put in its place
    // carries its birth mark, never its number.
    {.nVersion = 24, .pszSql = nullptr, .pfnRun = MarksNameTheirLockFilesNumber},
    {.nVersion = 25, .pszSql = nullptr, .pfnRun = MediaKeepTheirPaper},
    // The data file refuses a write naming a row that is not there (a record
    // another workstation deleted): no path of any program stores one.
    {.nVersion = 26, .pszSql = nullptr, .pfnRun = InstallRowReferenceChecks},
    // A delete of a record another workstation is making a record under is
    // refused while that one's dialog runs.
    {.nVersion = 27, .pszSql = nullptr, .pfnRun = MarksNameWhatTheyAreMadeUnder},
    // What an invoice asks to be paid in the home currency, as its printed
    // tax document states it: the aggregate invoice_due the invoicing part
    // registers runs the print's computation over the invoice's terms and
    // lines. One row per invoice, grouped by its key in the key's order, so a
    // list narrows it to its window's invoices, each read through the lines'
    // index.
    {28, "DROP VIEW IF EXISTS FakturaSuma;"
         "CREATE VIEW FakturaSuma AS SELECT f.ID AS ID_Faktura, "
         "invoice_due(b.Druh, b.DPH, b.Suma, b.Rezia, f.DPH, f.DPH_sadzba, f.Zmluvna_odmena, f.ID_Mena, "
         "f.ID_FaktMena, f.Kurz2, f.Mnozstvo2) AS SumaSk "
         "FROM Faktura AS f LEFT JOIN Faktura_body AS b ON b.ID_Faktura = f.ID "
         "GROUP BY f.ID;"},
    // An invoice an earlier version stored without the rate its currencies
    // need (its tax-point day had no sheet then) takes it from that day's
    // sheet where there is one now.
    {.nVersion = 29, .pszSql = nullptr, .pfnRun = InvoicesTakeTheirDaysRates},
}};

std::span<const SchemaStep> ShippedSteps()
{
    return std::span<const SchemaStep>(kSteps.data(), kSteps.size());
}

const QString kSource = QStringLiteral("SchemaMigration");

QString ReadResource(const QString& name)
{
    QFile file(QStringLiteral(":/office/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw CAppError(CAppError::kNotFound, QStringLiteral("Súbor \"%1\" chýba v programe.").arg(name),
                        kSource);
    return QString::fromUtf8(file.readAll());
}

// One value of the version row; 0 when the table or the row is missing.
int ReadVersionColumn(CSession& session, const char* column)
{
    CCommand exists(session);
    exists.Prepare(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name = 'SchemaVersion'"),
        CCommand::kNative | CCommand::kReadOnly);
    const bool hasTable = exists.Step() && exists.Value(0).toLongLong() > 0;
    exists.Close();
    // A file without the table is no data file of this program.
    if (!hasTable)
        return 0;
    CCommand command(session);
    command.Prepare(
        QStringLiteral("SELECT %1 FROM SchemaVersion WHERE ID = 1").arg(QString::fromLatin1(column)),
        CCommand::kNative | CCommand::kReadOnly);
    return command.Step() ? command.Value(0).toInt() : 0;
}

CAppError NewerFile(int fileVersion, int programVersion)
{
    return CAppError(CAppError::kDbError,
                     QStringLiteral("Súbor s údajmi je z novšej verzie programu (verzia údajov %1, "
                                    "program pozná verziu %2). Použite novšiu verziu programu.")
                         .arg(fileVersion)
                         .arg(programVersion),
                     kSource);
}

void WriteVersionRow(CSession& session, int version, int collationVersion)
{
    CCommand command(session);
    command.Prepare(QStringLiteral("UPDATE SchemaVersion SET Version = ?, CollationVersion = ? WHERE ID = 1"),
                    CCommand::kNative);
    command.Bind(1, version);
    command.Bind(2, collationVersion);
    command.Execute();
}

void RunStep(CSession& session, const SchemaStep& step)
{
    if (step.pszSql)
        session.ExecuteScript(QString::fromUtf8(step.pszSql));
    if (step.pfnRun)
        step.pfnRun(session);
}

} // namespace

int CSchemaMigration::CurrentVersion()
{
    const auto steps = ShippedSteps();
    return steps.empty() ? kBaseVersion : steps.back().nVersion;
}

QString CSchemaMigration::SchemaScript()
{
    return ReadResource(QStringLiteral("schema.sql"));
}

QString CSchemaMigration::SeedScript()
{
    return ReadResource(QStringLiteral("seed.sql"));
}

void CSchemaMigration::CreateSchema(CSession& session)
{
    const QString schema = SchemaScript();
    const QString seed = SeedScript();
    CTransaction transaction(session);
    session.ExecuteScript(schema);
    session.ExecuteScript(seed);
    // schema.sql is version 1; the shipped steps bring a new file to the
    // current version exactly as they bring an old one.
    session.ExecuteScript(
        QStringLiteral("INSERT INTO SchemaVersion (ID, Version, CollationVersion) VALUES (1, 0, 0)"));
    WriteVersionRow(session, kBaseVersion, kSlovakCollationVersion);
    for (const SchemaStep& step : ShippedSteps()) {
        RunStep(session, step);
        WriteVersionRow(session, step.nVersion, kSlovakCollationVersion);
    }
    transaction.Commit();
}

int CSchemaMigration::FileVersion(CSession& session)
{
    return ReadVersionColumn(session, "Version");
}

int CSchemaMigration::FileCollationVersion(CSession& session)
{
    return ReadVersionColumn(session, "CollationVersion");
}

void CSchemaMigration::Migrate(CSession& session)
{
    Migrate(session, ShippedSteps(), CurrentVersion(), kSlovakCollationVersion);
}

void CSchemaMigration::Migrate(CSession& session, std::span<const SchemaStep> steps, int targetVersion,
                               int collationVersion)
{
    const int version = FileVersion(session);
    if (version <= 0)
        throw CAppError(
            CAppError::kDbError,
            QStringLiteral("Súbor s údajmi nemá záznam o verzii (nie je to súbor s údajmi Vestoria)."),
            kSource);
    if (version > targetVersion)
        throw NewerFile(version, targetVersion);
    // Indexes built by newer collation rules than the program's are left as
    // they are: rebuilding them by the older rules would undo the newer
    // program's work.
    const int fileCollation = FileCollationVersion(session);
    if (fileCollation > collationVersion)
        throw NewerFile(fileCollation, collationVersion);

    for (const SchemaStep& step : steps) {
        if (step.nVersion <= version || step.nVersion > targetVersion)
            continue;
        CTransaction transaction(session);
        // Another workstation may have run this step while we waited.
        const int current = FileVersion(session);
        if (current >= step.nVersion)
            continue;
        if (current != step.nVersion - 1)
            throw CAppError(CAppError::kFail,
                            QStringLiteral("Chýba úprava súboru s údajmi na verziu %1.").arg(current + 1),
                            kSource);
        try {
            RunStep(session, step);
        } catch (const CAppError& e) {
            throw CAppError(e.Result(),
                            QStringLiteral("Úprava súboru s údajmi na verziu %1 sa nepodarila: %2")
                                .arg(step.nVersion)
                                .arg(e.Description()),
                            kSource);
        }
        WriteVersionRow(session, step.nVersion, FileCollationVersion(session));
        transaction.Commit();
    }

    if (FileVersion(session) < targetVersion)
        throw CAppError(
            CAppError::kFail,
            QStringLiteral("Chýba úprava súboru s údajmi na verziu %1.").arg(FileVersion(session) + 1),
            kSource);

    if (FileCollationVersion(session) < collationVersion) {
        CTransaction transaction(session);
        if (FileVersion(session) < targetVersion)
            throw CAppError(
                CAppError::kFail,
                QStringLiteral("Chýba úprava súboru s údajmi na verziu %1.").arg(FileVersion(session) + 1),
                kSource);

        // Another workstation may have reindexed meanwhile, by our rules or newer ones.
        const int current = FileCollationVersion(session);
        if (current > collationVersion)
            throw NewerFile(current, collationVersion);
        if (current < collationVersion) {
            // Indexes on text were ordered by the old rules: rebuild them all.
            session.ExecuteScript(QStringLiteral("REINDEX SLOVAK"));
            WriteVersionRow(session, FileVersion(session), collationVersion);
        }
        transaction.Commit();
    }
}
