// The office tools as a user runs them: newoffice makes a folder whose data
// file opens and whose administrator's password checks, with the starter rows
// an office needs; it refuses to touch an existing office or to take an
// unusable password, and leaves no half-built data file when interrupted.
// demodata fills a new office with data in which every reference names an
// existing row. start.sh makes an office only where none is.
#include "core/PasswordHash.h"
#include "core/Rights.h"
#include "core/SchemaMigration.h"
#include "core/Utilities.h"
#include "platform/automation/DocumentFile.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "tests/core/schema/SchemaSupport.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/NoHardLinks.h"
#include "tests/support/SourceTree.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace SchemaTest;

namespace {

// What one finished child process left behind. The exit code stays -1 for a process that a signal
// ended, so a check for "not 0" alone would also accept a crash; the refusal tests therefore ask
// for an error message as well.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a tool with the arguments, the administrator's password in the
// environment (unless null) and `input` on its standard input.
ToolRun RunTool(const char* tool, const QStringList& args, const QString& envPassword,
                const QByteArray& input = {}, const QString& preload = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The environment of whoever runs the tests is passed on, and it may hold this variable
    // already. Without the removal a null envPassword would not mean "no password given", and the
    // tests of standard input and of a missing password would pass or fail by accident.
    env.remove(QStringLiteral("VESTORIA_ADMIN_PASSWORD"));
    // Null and empty differ here: a null string leaves the variable unset, while an empty one that
    // is not null reaches the tool as a variable set to nothing.
    if (!envPassword.isNull())
        env.insert(QStringLiteral("VESTORIA_ADMIN_PASSWORD"), envPassword);
    // The library is loaded into the child alone, so the calls the test itself makes on the file
    // system are not affected.
    if (!preload.isEmpty())
        env.insert(QStringLiteral("LD_PRELOAD"), preload);
    process.setProcessEnvironment(env);
    process.start(ToolPath(tool), args);
    EXPECT_TRUE(process.waitForStarted()) << ToolPath(tool).toStdString();
    process.write(input);
    // Closing gives the tool an end of input once the bytes are written. A tool that waits for a
    // password then gets an answer or the end of the stream instead of blocking until the timeout.
    process.closeWriteChannel();
    // Two minutes is the limit for the tool. The expectation records a failure but does not
    // return, so the caller still gets a ToolRun and has to assert on its exit code before it uses
    // the office.
    EXPECT_TRUE(process.waitForFinished(120000));
    ToolRun run;
    // QProcess reports CrashExit for a child ended by a signal, and its exitCode() means nothing
    // then, so -1 takes its place.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Hashes the bytes of the file, so that even a rewrite that leaves the same rows shows. This suits
// the checks that a file was not touched; two separately made offices are compared with
// ContentDigest instead.
QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every value of every row of every table, in ID order: what the data is,
// independent of where the pages of the file lie.
QByteArray ContentDigest(CSession& session)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& table : Objects(session, "table")) {
        // The rows of this table stay out of the digest, so a difference in them does not make two
        // offices unequal.
        if (table == QLatin1String("SchemaVersion"))
            continue;
        sqlite3_stmt* stmt = nullptr;
        // SQLite promises no row order without ORDER BY, and the digest depends on the order. The
        // positions 1 and 2 stand for the first two columns, the second deciding where the first
        // repeats. A table therefore needs at least two columns, or the statement does not prepare
        // and the next line reports it.
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table).toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(session.Handle(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
        // The name goes in before the rows, so the same rows under another table give another
        // digest.
        hash.addData(table.toUtf8());
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // The administrator's hash is salted anew by every office.
                if (qstrcmp(sqlite3_column_name(stmt, i), "Heslo") == 0)
                    continue;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                // NULL gets a text of its own, which keeps it apart from an empty string in the
                // digest.
                hash.addData(text ? QByteArray(text) : QByteArrayLiteral("<null>"));
                // The separator keeps neighbouring values apart: without it "ab", "c" and "a",
                // "bc" would feed the same bytes to the hash.
                hash.addData("|");
            }
        sqlite3_finalize(stmt);
    }
    return hash.result();
}

// A reference column: the rows whose value is neither 0 nor NULL (and that
// meet the condition, for columns whose target depends on a kind) must name
// a row of the target table.
struct Reference
{
    const char* table;
    const char* column;
    const char* target;
    // An SQL condition on the table that holds the column, placed behind an AND in the check;
    // nullptr means that the rows are checked whatever their kind.
    const char* condition;
};

// A column whose target depends on a kind has one entry per target. Telefon.ID_Subjekt is looked
// up in Partner where Subjekt is 1 and in Kontakt where it is 2 or 3; a row of another kind is
// checked by neither entry. A new ID_ column of the schema has to be entered here or in
// kNotReferences, or DemoDataIsWholeAndRepeatable fails and names it.
const Reference kReferences[] = {
    {"Bank_ucet", "ID_Partner", "Partner", nullptr},
    {"Bank_ucet", "ID_Banka", "Banka", nullptr},
    {"Diar", "ID_UdalostTyp", "Udalost_Typ", nullptr},
    {"Diar", "ID_Partner", "Partner", nullptr},
    {"Diar", "ID_Projekt", "Spisy", nullptr},
    {"Diar", "ID_Kontakt", "Kontakt", nullptr},
    {"Diar", "ID_Autor", "Uzivatel", nullptr},
    {"Diar", "ID_Vybavuje", "Uzivatel", nullptr},
    {"Diar", "ID_Rodic", "Diar", nullptr},
    {"Diar", "ID_Kategoria", "Kategoria", nullptr},
    {"Diar", "ID_Posta", "Posta", nullptr},
    {"Diar", "ID_Mena", "Mena", nullptr},
    {"Dokument", "FID", "Dokument", nullptr},
    {"Dokument", "ID_Partner", "Partner", nullptr},
    {"Dokument", "ID_Kontakt", "Kontakt", nullptr},
    {"Dokument", "ID_Projekt", "Spisy", nullptr},
    {"Dokument", "ID_Autor", "Uzivatel", nullptr},
    {"Dokument", "ID_Sanon", "Sanon", nullptr},
    {"Dokument", "ID_Vzor", "Vzor", nullptr},
    {"Dokument", "ID_Editor", "Editor", nullptr},
    {"Email", "ID_Subjekt", "Partner", "Subjekt = 1"},
    {"Email", "ID_Subjekt", "Kontakt", "Subjekt IN (2, 3)"},
    {"Faktura", "ID_Dodavatel", "Fakturacne_udaje", nullptr},
    {"Faktura", "ID_Forma_uhrady", "Forma_uhrady", nullptr},
    {"Faktura", "ID_Spis", "Spisy", nullptr},
    {"Faktura", "ID_KS", "Konstantny_symbol", nullptr},
    {"Faktura", "ID_Mena", "Mena", nullptr},
    {"Faktura", "ID_Vybavuje", "Uzivatel", nullptr},
    {"Faktura", "ID_FaktMena", "Mena", nullptr},
    {"Faktura_body", "ID_Faktura", "Faktura", nullptr},
    {"Faktura_body", "ID_Mena", "Mena", nullptr},
    {"Faktura_uhrada", "ID_Faktura", "Faktura", nullptr},
    {"Faktura_uhrada", "ID_Zaloha", "Faktura", nullptr},
    {"FieldSetting", "ID_Setting", "PrintSetting", nullptr},
    {"Klient_vztah", "ID_Druh", "Spisy_druh", nullptr},
    {"Kontakt", "ID_Partner", "Partner", nullptr},
    {"Kontakt", "ID_Titul", "Titul", nullptr},
    {"Kontakt", "ID_Oslovenie", "Oslovenie", nullptr},
    {"Kontakt", "ID_Autor", "Uzivatel", nullptr},
    {"Kontakt", "ID_Funkcia", "Funkcia", nullptr},
    {"LastSetting", "ID_Uzivatel", "Uzivatel", nullptr},
    {"LastSetting", "ID_Setting", "PrintSetting", "Typ < 768"},
    {"LastSetting", "ID_Setting", "PrintMedia", "Typ >= 768"},
    {"Odbornost", "ID_Kontakt", "Kontakt", nullptr},
    {"Odbornost", "ID_OdborCis", "Odbornost_ciselnik", nullptr},
    {"Partner", "ID_Forma", "Forma", nullptr},
    {"Partner", "ID_Autor", "Uzivatel", nullptr},
    {"Posta", "ID_Partner", "Partner", nullptr},
    {"Posta", "ID_Kontakt", "Kontakt", nullptr},
    {"Posta", "ID_Projekt", "Spisy", nullptr},
    {"Posta", "ID_Rozl", "Posta_rozl", nullptr},
    {"Posta", "ID_Druh", "Posta_druh", nullptr},
    {"Posta", "ID_Autor", "Uzivatel", nullptr},
    {"Posta", "ID_AdrPartner", "Partner", nullptr},
    {"Posta", "ID_AdrKontakt", "Kontakt", nullptr},
    {"Posta", "ID_Doruc", "Posta_doruc", nullptr},
    {"Posta", "ID_Vybavuje", "Uzivatel", nullptr},
    {"Posta_polozky", "ID_Posta", "Posta", nullptr},
    {"Posta_polozky", "ID_Autor", "Uzivatel", nullptr},
    {"Posta_polozky", "ID_Dokument", "Dokument", nullptr},
    {"PrintMedia", "ID_User", "Uzivatel", nullptr},
    {"PrintSetting", "ID_User", "Uzivatel", nullptr},
    {"Projekt", "ID_Partner", "Partner", nullptr},
    {"Projekt", "ID_Kontakt", "Kontakt", nullptr},
    {"Projekt", "ID_Autor", "Uzivatel", nullptr},
    {"Projekt", "ID_Rozl", "Projekt_rozl", nullptr},
    {"Spisy", "ID_Druh", "Spisy_druh", nullptr},
    {"Spisy", "ID_Autor", "Uzivatel", nullptr},
    {"Spisy", "ID_Vybavuje", "Uzivatel", nullptr},
    {"Spisy", "ID_Mena", "Mena", nullptr},
    {"Spisy2Klient", "ID_Klient", "Partner", "Typ = 1"},
    {"Spisy2Klient", "ID_Klient", "Kontakt", "Typ = 2"},
    {"Spisy2Klient", "ID_Spis", "Spisy", nullptr},
    {"Spisy2Klient", "ID_Vztah", "Klient_vztah", nullptr},
    {"Spisy_sporova", "ID_Spis", "Spisy", nullptr},
    {"Spisy_suvis", "ID_Spis1", "Spisy", nullptr},
    {"Spisy_suvis", "ID_Spis2", "Spisy", nullptr},
    {"Spisy_trestne", "ID_Spis", "Spisy", nullptr},
    {"Styky", "ID_Kontakt", "Kontakt", nullptr},
    {"Styky", "ID_StykyCis", "Styky_ciselnik", nullptr},
    {"Telefon", "ID_Typ", "Telefon_typ", nullptr},
    {"Telefon", "ID_Subjekt", "Partner", "Subjekt = 1"},
    {"Telefon", "ID_Subjekt", "Kontakt", "Subjekt IN (2, 3)"},
    {"Uzivatel", "ID_Skupina", "Skupiny", nullptr},
    {"Vydavky", "ID_Partner", "Partner", nullptr},
    {"Vydavky", "ID_Kontakt", "Kontakt", nullptr},
    {"Vydavky", "ID_Projekt", "Spisy", nullptr},
    {"Vydavky", "ID_Dokument", "Dokument", nullptr},
    {"Vydavky", "ID_Diar", "Diar", nullptr},
    {"Vydavky", "ID_Posta", "Posta", nullptr},
    {"Vydavky", "ID_Autor", "Uzivatel", nullptr},
    {"Vydavky", "ID_Mena", "Mena", nullptr},
    {"Vydavky", "ID_Druh", "Vydavky_druh", nullptr},
    {"Vzor", "ID_Sanon", "Sanon", nullptr},
    {"Vzor", "ID_Editor", "Editor", nullptr},
    {"Vztah", "ID_Partner", "Partner", nullptr},
    {"Vztah", "ID_VztahCis", "Vztah_ciselnik", nullptr},
    {"Zameranie", "ID_Partner", "Partner", nullptr},
    {"Zameranie", "ID_ZamCis", "Zameranie_ciselnik", nullptr},
    {"Zvlastnosti_kontaktu", "ID_Kontakt", "Kontakt", nullptr},
    {"Zvlastnosti_kontaktu", "ID_ZvlKonCis", "Zvlastnosti_kontaktu_ciselnik", nullptr},
    {"Zvlastnosti_partnera", "ID_Partner", "Partner", nullptr},
    {"Zvlastnosti_partnera", "ID_ZvlParCis", "Zvlastnosti_partnera_ciselnik", nullptr},
};

// Columns named ID_... that name no row: kinds, indexes and other numbers.
const char* const kNotReferences[] = {
    "Diar.ID_Outlook",          // the mail client's entry ID
    "Envelope.ID_Address",      // stored and read back, never used
    "Faktura.ID_Druh",          // invoice kind 1 to 3
    "Faktura_uhrada.ID_Sposob", // payment method 1 or 2
    "FieldSetting.ID_Field",    // field number table * 256 + field
    "Fields.ID_Table",          "Fields.ID_Field",
    "Nove_zaznamy.ID_Zaznam", // a row of the table the mark names
};

} // namespace

TEST(OfficeTools, NewOfficeMakesAFolderThatOpensWithItsAdministrator)
{
    COffice temp;
    const QString folder = temp.File(QStringLiteral("kancelaria"));
    // The lambda bounds the life of the umask object to the run of the tool. The child inherits
    // the mask when it is started, which is what puts the tool under the strict setting.
    const ToolRun run = [&] {
        // A login that keeps its files to itself: the office's accounts still share them.
        CUmask own(077);
        return RunTool("newoffice",
                       {folder, QStringLiteral("--priezvisko"), QStringLiteral("Kováč"),
                        QStringLiteral("--meno"), QStringLiteral("Ján")},
                       QStringLiteral("Heslo123"));
    }();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* entry :
         {".", "Vestoria.db", "Vestoria.ini", "Sablony", "vzory", "dokumenty", "Sablony/Faktura.htm"}) {
        const QFileInfo info(QDir(folder).filePath(QString::fromLatin1(entry)));
        EXPECT_TRUE(info.exists()) << entry;
        struct stat st
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(info.filePath()).constData(), &st), 0) << entry;
        // Under the mask 077 a plain create would give at most 0700 and 0600, so these modes show
        // that the tool sets them itself. 02770 is full access for owner and group plus the
        // set-group-ID bit, by which new entries take the group of the folder. The mask 07777 cuts
        // off the file type bits that stat also returns.
        EXPECT_EQ(st.st_mode & 07777, info.isDir() ? 02770u : 0660u) << entry;
    }
    // The data file is built under a name with ".new-" and then put in place; a match here would
    // be a build that was not cleared away.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.new-*")}, QDir::Files).isEmpty());
    // The password must not turn up in what the tool prints, where a terminal log or a calling
    // script would keep it.
    EXPECT_FALSE(run.out.contains(QLatin1String("Heslo123")) || run.err.contains(QLatin1String("Heslo123")));

    CDataSource source;
    source.Open(QDir(folder).filePath(QStringLiteral("Vestoria.db")));
    CSession session;
    session.Open(source);
    // The file is migrated before it is read, so the checks below see it as it is after migration;
    // an exception here fails the test.
    CSchemaMigration::Migrate(session);
    // The five columns are joined into one text, and a NULL in one of them would make the whole
    // text NULL. The single expected entry thus says several things: there is exactly one user,
    // its ID is 1, it is not blocked, and it belongs to no group.
    EXPECT_EQ(Column(session, QStringLiteral(
                                  "SELECT ID || ':' || Priezvisko || ':' || Meno || ':' || Blokuj || ':' || "
                                  "ID_Skupina FROM Uzivatel")),
              QStringList{QStringLiteral("1:Kováč:Ján:0:0")});
    // value(0) yields an empty string when the query finds no row, so a missing user fails the
    // password check below instead of reading past the list.
    const QString stored =
        Column(session, QStringLiteral("SELECT Heslo FROM Uzivatel WHERE ID = 1")).value(0);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("heslo123"), stored)); // typed at the login in lower case
    EXPECT_FALSE(VerifyPassword(QStringLiteral("heslo"), stored));
    // The first letter is left off the text searched for, so the password is found in the stored
    // value whether it was kept as "Heslo123" or as "heslo123".
    EXPECT_FALSE(stored.contains(QLatin1String("eslo123")));
}

// vsql reads the data file as the program does: the view of the amount due
// works out on its connection, though vsql names nothing of the invoicing.
TEST(OfficeTools, VsqlReadsTheViewOfTheAmountDue)
{
    COffice temp;
    const QString folder = temp.File(QStringLiteral("kancelaria"));
    ASSERT_EQ(RunTool("newoffice", {folder}, QStringLiteral("Heslo123")).exitCode, 0);
    // SQLite resolves the columns and functions of a view when it prepares a statement on it, so
    // an office without invoices is enough to show that the view works on the connection of vsql.
    const ToolRun run = RunTool("vsql",
                                {QDir(folder).filePath(QStringLiteral("Vestoria.db")),
                                 QStringLiteral("SELECT count(*) FROM FakturaSuma")},
                                QString());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole output is compared: the bare number and a line end, with no heading. The count is
    // 0 because a new office has no invoices yet.
    EXPECT_EQ(run.out, QStringLiteral("0\n")) << run.err.toStdString();
}

// On a file system without hard links (a FAT volume) the finished data file
// cannot be linked into place: it is written in its place, with the office's
// mode, and nothing is left beside it.
TEST(OfficeTools, NewOfficeMakesAnOfficeWhereTheFileSystemHasNoHardLinks)
{
    COffice temp;
    const QString folder = temp.File(QStringLiteral("fat"));
    CNoHardLinks fat;
    const ToolRun run = [&] {
        CUmask own(077);
        // The preloaded library is handed to newoffice alone. The mask of 077 is set here too,
        // since this way of putting the file in place must arrive at the office's mode just as the
        // usual one does.
        return RunTool("newoffice", {folder}, QStringLiteral("heslo"), {}, CNoHardLinks::Library());
    }();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString data = QDir(folder).filePath(QStringLiteral("Vestoria.db"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(data).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    // One link means that the data file has no second name, such as a build name that was left
    // over from the linking.
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.new-*")}, QDir::Files | QDir::Hidden).isEmpty());
    CSession session;
    session.Open(data);
    // A data file cut short or written in part would not pass this check, which answers with the
    // single row "ok" when it finds nothing wrong.
    EXPECT_EQ(Column(session, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("heslo"),
                       Column(session, QStringLiteral("SELECT Heslo FROM Uzivatel WHERE ID = 1")).value(0)));
}

TEST(OfficeTools, NewOfficeTakesThePasswordFromStandardInput)
{
    COffice temp;
    const QString folder = temp.File(QStringLiteral("k"));
    // The null password leaves the variable unset, so the tool has to turn to its standard input.
    // The line end belongs to the input and not to the password: the check below verifies the text
    // without it, with the space in the middle kept.
    const ToolRun run = RunTool("newoffice", {folder}, QString(), QByteArrayLiteral("zo vstupu\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    CSession session;
    session.Open(QDir(folder).filePath(QStringLiteral("Vestoria.db")));
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("zo vstupu"),
                       Column(session, QStringLiteral("SELECT Heslo FROM Uzivatel WHERE ID = 1")).value(0)));
}

TEST(OfficeTools, NewOfficeRefusesWhatItMustNotDo)
{
    COffice temp;
    const QString existing = temp.File(QStringLiteral("existujuca"));
    ASSERT_EQ(RunTool("newoffice", {existing}, QStringLiteral("prve")).exitCode, 0);
    // Taken before the refused runs and compared at the very end, so it covers the attempt to make
    // an office over this one with another password.
    const QByteArray before = FileDigest(QDir(existing).filePath(QStringLiteral("Vestoria.db")));

    // The cases that name a folder of their own use one that does not exist yet, so an office
    // already there cannot be the reason for the refusal. The overlong password has 21 characters.
    // The case with a password on the command line also has a usable one in the environment, so it
    // is the argument itself that must be refused.
    struct
    {
        const char* name;
        QStringList args;
        QString envPassword;
        QByteArray input;
        // A case that leaves this out is still held to a failing exit code and to an error message
        // that is not empty.
        const char* told = ""; // what the message must say
    } const cases[] = {
        {"an existing data file", {existing}, QStringLiteral("druhe"), {}},
        {"an empty password", {temp.File(QStringLiteral("a"))}, QStringLiteral(""), {}, "nesmie byť prázdne"},
        // Without a terminal the user is told where the password goes.
        {"no password at all", {temp.File(QStringLiteral("b"))}, QString(), {}, "VESTORIA_ADMIN_PASSWORD"},
        {"a password longer than the login takes",
         {temp.File(QStringLiteral("c"))},
         QStringLiteral("123456789012345678901"),
         {}},
        {"no folder", {}, QStringLiteral("heslo"), {}},
        {"a password on the command line",
         {temp.File(QStringLiteral("d")), QStringLiteral("--heslo=tajne")},
         QStringLiteral("heslo"),
         {}},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool("newoffice", c.args, c.envPassword, c.input);
        EXPECT_NE(run.exitCode, 0) << c.name;
        // A crashed tool also counts as "not 0", because its code is -1; the message shows that
        // the tool refused on purpose.
        EXPECT_FALSE(run.err.isEmpty()) << c.name;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.told))) << c.name << ": " << run.err.toStdString();
    }
    // What must not exist is the data file. The folder itself is not checked, so the test allows a
    // refusal that comes after the folder was made.
    for (const char* folder : {"a", "b", "c", "d"})
        EXPECT_FALSE(
            QFileInfo::exists(temp.File(QString::fromLatin1(folder) + QStringLiteral("/Vestoria.db"))))
            << folder;
    EXPECT_EQ(FileDigest(QDir(existing).filePath(QStringLiteral("Vestoria.db"))), before);
}

TEST(OfficeTools, DemoDataIsWholeAndRepeatable)
{
    COffice temp;
    QByteArray digests[2];
    // Both rounds use the same seed, the same number of clients and a fixed date, so the day on
    // which the test runs cannot change the data. The first round also examines the rows, while
    // the second supplies a digest to compare with.
    for (int i = 0; i < 2; ++i) {
        const QString folder = temp.File(QStringLiteral("demo%1").arg(i));
        ASSERT_EQ(RunTool("newoffice", {folder}, QStringLiteral("demo")).exitCode, 0);
        const ToolRun run =
            RunTool("demodata",
                    {QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--clients"),
                     QStringLiteral("80"), QStringLiteral("--date"), QStringLiteral("2025-06-16"), folder},
                    QString());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

        CSession session;
        session.Open(QDir(folder).filePath(QStringLiteral("Vestoria.db")));
        // The digest is taken straight after the filling. The refused second filling at the end of
        // the loop therefore cannot influence the comparison.
        digests[i] = ContentDigest(session);
        // The second office is meant to hold the same rows as the first, which the digests prove
        // after the loop, so its rows are not examined again.
        if (i == 1)
            break;

        EXPECT_EQ(Column(session, QStringLiteral("PRAGMA integrity_check")),
                  QStringList{QStringLiteral("ok")});
        EXPECT_TRUE(Column(session, QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
        // Something of every kind the lists show.
        for (const char* table :
             {"Partner", "Kontakt", "Telefon", "Email", "Spisy", "Spisy2Klient", "Spisy_trestne",
              "Spisy_sporova", "Diar", "Dokument", "Posta", "Posta_polozky", "Vydavky", "Faktura",
              "Faktura_body", "Faktura_uhrada", "Kurzovy_listok", "Zameranie", "Styky"})
            EXPECT_GT(Scalar(session, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)),
                      0)
                << table;
        // The number given with --clients is the exact number of Partner rows: filling adds no
        // others, and the new office had none to begin with.
        EXPECT_EQ(Scalar(session, QStringLiteral("SELECT COUNT(*) FROM Partner")), 80);
        EXPECT_EQ(Scalar(session, QStringLiteral("SELECT COUNT(DISTINCT ID_Druh) FROM Spisy")), 4);
        // Slovak names with their diacritics; the administrator keeps his row.
        EXPECT_GT(
            Scalar(session, QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE Priezvisko LIKE '%á%' OR "
                                           "Priezvisko LIKE '%ová'")),
            0);
        EXPECT_EQ(Scalar(session,
                         QStringLiteral("SELECT COUNT(*) FROM Uzivatel WHERE ID = 1 AND Heslo IS NOT NULL")),
                  1);
        // The counters go on after the numbers given.
        EXPECT_EQ(
            Scalar(session,
                   QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE Rok = (SELECT Rok FROM DokladSpisy "
                                  "WHERE ID = 1) AND Cislo >= (SELECT Cislo FROM DokladSpisy WHERE ID = 1)")),
            0);
        // Besides the general counter in row 1 there is one for each kind of file, stored one row
        // further on: kind 1 is compared with row 2, kind 2 with row 3. The rule is the same, that
        // no file has reached the counter.
        EXPECT_EQ(
            Scalar(session,
                   QStringLiteral("SELECT COUNT(*) FROM Spisy JOIN DokladSpisy d ON d.ID = Spisy.ID_Druh + 1 "
                                  "WHERE Spisy.Rok = d.Rok AND Spisy.Cislo >= d.Cislo")),
            0);
        // The same rule for invoices against the counter in row 1. Invoices of kind 2 are excluded
        // from it, so a high number among them does not count as a clash.
        EXPECT_EQ(
            Scalar(session, QStringLiteral(
                                "SELECT COUNT(*) FROM Faktura JOIN DokladFaktury d ON d.ID = 1 WHERE "
                                "Faktura.ID_Druh <> 2 AND Faktura.Rok = d.Rok AND Faktura.Cislo >= d.Cislo")),
            0);

        // Every reference names a row; 0 and NULL stand for none.
        std::set<QString> checked;
        for (const Reference& r : kReferences) {
            // Noted as "Table.Column", the same form as in kNotReferences and in the scan of the
            // schema below. A column with two entries is noted once.
            checked.insert(QString::fromLatin1(r.table) + QLatin1Char('.') + QString::fromLatin1(r.column));
            // For the first entry of Telefon this becomes: count the rows of Telefon where
            // ID_Subjekt is not NULL and not 0, Subjekt = 1, and ID_Subjekt is not among the IDs
            // of Partner. A result above 0 is the number of rows that point nowhere.
            const QString sql =
                QStringLiteral(
                    "SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %2 <> 0 %3 AND %2 NOT IN (SELECT ID "
                    "FROM %4)")
                    .arg(QString::fromLatin1(r.table), QString::fromLatin1(r.column),
                         r.condition ? QStringLiteral("AND ") + QString::fromLatin1(r.condition) : QString(),
                         QString::fromLatin1(r.target));
            EXPECT_EQ(Scalar(session, sql), 0) << sql.toStdString();
        }
        // ... and the list above knows every reference column of the schema.
        for (const char* name : kNotReferences)
            checked.insert(QString::fromLatin1(name));
        for (const QString& table : Objects(session, "table")) {
            for (const QString& column : ColumnsOf(session, table)) {
                // The scan goes by the name, so it asks for columns that begin with "ID_" and not
                // for the plain ID. A reference with another name, such as Dokument.FID, has to be
                // put into kReferences by hand, since nothing here would miss it.
                if (column.startsWith(QLatin1String("ID_"))) {
                    EXPECT_TRUE(checked.count(table + QLatin1Char('.') + column))
                        << "unchecked reference " << table.toStdString() << "." << column.toStdString();
                }
            }
        }

        // Filling an office twice would mix two data sets.
        const ToolRun again = RunTool("demodata", {folder}, QString());
        // The refusal must come from the data already in the office, as this run names the folder
        // alone and gives no seed, clients or date.
        EXPECT_NE(again.exitCode, 0);
    }
    // Equal digests mean equal values in the tables compared, though the two files may differ byte
    // for byte and the password hashes do differ.
    EXPECT_EQ(digests[0], digests[1]);
}

TEST(OfficeTools, DemoDataAddsOnlyWhatTheOfficeLacksAndBillsAsAVatPayer)
{
    COffice temp;
    const QString folder = temp.File(QStringLiteral("demo"));
    ASSERT_EQ(RunTool("newoffice", {folder}, QStringLiteral("demo")).exitCode, 0);
    const ToolRun run =
        RunTool("demodata",
                {QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--clients"),
                 QStringLiteral("40"), QStringLiteral("--date"), QStringLiteral("2025-06-16"), folder},
                QString());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    CSession session;
    session.Open(QDir(folder).filePath(QStringLiteral("Vestoria.db")));

    // Each name once in every code list, letter case aside.
    const std::set<QString> records = {"Partner", "Projekt",         "Diar",    "Dokument",
                                       "Posta",   "Posta_polozky",   "Vydavky", "Faktura_body",
                                       "Zostavy", "Zostavy_register"};
    for (const QString& table : Objects(session, "table")) {
        if (ColumnsOf(session, table).contains(QStringLiteral("Nazov")) && !records.count(table)) {
            // The query returns the names that occur more than once when compared by the Slovak
            // collation. Had demodata added a second "JUDr." to the titles that newoffice already
            // made, the name would come back here and be printed along with its table.
            EXPECT_EQ(Column(session, QStringLiteral("SELECT Nazov FROM %1 GROUP BY Nazov COLLATE SLOVAK "
                                                     "HAVING COUNT(*) > 1")
                                          .arg(table)),
                      QStringList())
                << table.toStdString();
        }
    }
    // Listed by ID, so the rows that newoffice makes keep their places at the front and filling
    // does not repeat them.
    EXPECT_EQ(Column(session, QStringLiteral("SELECT Nazov FROM Forma_uhrady ORDER BY ID")),
              (QStringList{QStringLiteral("Bankovým prevodom"), QStringLiteral("V hotovosti"),
                           QStringLiteral("Dobierkou")}));
    // The new office already has a kind with these two values, as the test of the starter rows
    // shows, so demodata has to use that row and not add one of its own.
    EXPECT_EQ(Scalar(session, QStringLiteral("SELECT COUNT(*) FROM Posta_druh WHERE Typ = 1 AND Akcia = 2")),
              1)
        << "the call centre's kind once";

    // Acts with VAT and a profile with an IČ DPH: the office is a VAT payer
    // and its invoices carry the VAT of their acts.
    EXPECT_EQ(ReadIniBool(QStringLiteral("Fakturacia"), QStringLiteral("DPH"), 0,
                          QDir(folder).filePath(QStringLiteral("Vestoria.ini"))),
              1);
    // Selects invoices of kind 1 that have at least one item of kind 1 with VAT above 0. EXISTS
    // counts such an invoice once, however many of its items qualify.
    const QString withVatActs = QStringLiteral(
        "SELECT COUNT(*) FROM Faktura WHERE ID_Druh = 1 AND EXISTS (SELECT 1 FROM Faktura_body b WHERE "
        "b.ID_Faktura = Faktura.ID AND b.Druh = 1 AND b.DPH > 0)");
    // There must be such invoices at all, or the next check would pass on an empty set.
    EXPECT_GT(Scalar(session, withVatActs), 0);
    // The appended condition stands outside the subquery, so DPH and DPH_Sadzba are columns of the
    // invoice and not of its items. The parentheses are needed: AND binds tighter than OR, and
    // without them an invoice with a rate of 0 would count whatever its kind.
    EXPECT_EQ(Scalar(session, withVatActs + QStringLiteral(" AND (DPH = 0 OR DPH_Sadzba = 0)")), 0);
}

TEST(OfficeTools, NewOfficeStartsWithTheCodeListsAndAGroupAnOfficeNeeds)
{
    COffice temp;
    const QString folder = temp.File(QStringLiteral("kancelaria"));
    ASSERT_EQ(RunTool("newoffice", {folder}, QStringLiteral("heslo")).exitCode, 0);
    CSession session;
    session.Open(QDir(folder).filePath(QStringLiteral("Vestoria.db")));

    // The first entry spells out its type so that the following ones can be plain braces. The
    // expected count is exactly 1, so a name seeded twice fails just as a missing one does.
    for (const auto& [table, name] : {std::pair{"Forma", "s.r.o."},
                                      {"Forma", "fyzická osoba - podnikateľ"},
                                      {"Titul", "JUDr."},
                                      {"Titul", "Mgr."},
                                      {"Oslovenie", "Vážená pani"},
                                      {"Forma_uhrady", "Bankovým prevodom"},
                                      {"Forma_uhrady", "V hotovosti"}})
        EXPECT_EQ(Scalar(session, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nazov = '%2'")
                                      .arg(QString::fromLatin1(table), QString::fromUtf8(name))),
                  1)
            << table << " " << name;
    // The full list is compared, so an extra rate fails too. The order shows that the rates are
    // sorted as numbers: as text, "5.0" would come before "23.0".
    EXPECT_EQ(Column(session, QStringLiteral("SELECT Sadzba FROM DPH ORDER BY Sadzba DESC")),
              QStringList({"23.0", "19.0", "5.0", "0.0"}));

    // One group with every right of the administrator but the code lists'.
    ASSERT_EQ(Column(session, QStringLiteral("SELECT Nazov FROM Skupiny")), QStringList{"Zamestnanci"});
    // The expected rights are derived from the administrator's, so a right added there is expected
    // of the group as well, and the code lists are the one area taken away.
    RightsWords expected = AdministratorRights();
    expected[RightsArea::Ciselnik] = 0;
    for (const RightsColumn& c : kSkupinyRightsColumns)
        EXPECT_EQ(
            Scalar(session, QStringLiteral("SELECT %1 FROM Skupiny").arg(QString::fromLatin1(c.column))),
            expected[static_cast<size_t>(c.area)])
            << c.column;

    // The first day's mail, calls, expenses, contact persons and invoices.
    for (const char* where :
         {"Posta_druh WHERE Typ = 1 AND Akcia = 1", "Posta_druh WHERE Typ = 0 AND Akcia = 1",
          "Posta_druh WHERE Typ = 1 AND Akcia = 2", "Posta_druh WHERE Typ = 0 AND Akcia = 0", "Vydavky_druh",
          "Funkcia"})
        EXPECT_GT(Scalar(session, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(where)), 0)
            << where;
    // Number, prefix, postfix and year are joined, as in "1/2025" for a counter that stands at
    // number 1 in the year 2025. The single entry also shows that the office starts with one
    // invoice counter.
    EXPECT_EQ(Column(session, QStringLiteral("SELECT Prefix || Cislo || Postfix || Rok FROM DokladFaktury")),
              QStringList{QStringLiteral("1/%1").arg(QDate::currentDate().year())});
    // An editor per format with a blank document, and a letter template per
    // format whose fields are filled from the client.
    EXPECT_EQ(Column(session, QStringLiteral("SELECT Ext FROM Editor ORDER BY Ext")),
              (QStringList{QStringLiteral("docx"), QStringLiteral("odt")}));
    const QDir vzory(QDir(folder).filePath(QStringLiteral("vzory")));
    // Builds the file names from the rows: the editor with ID 1 and the extension docx gives
    // "E1.docx:0", its blank document, and a template with ID 3 for the odt editor gives
    // "3.odt:1". The digit behind the colon is a mark for this test and says whether the file must
    // have fields. UNION ALL keeps both halves complete.
    const QStringList files =
        Column(session, QStringLiteral("SELECT 'E' || ID || '.' || Ext || ':0' FROM Editor UNION ALL "
                                       "SELECT Vzor.ID || '.' || Editor.Ext || ':1' FROM Vzor JOIN Editor ON "
                                       "Editor.ID = Vzor.ID_Editor"));
    // Two editors and two templates. A template whose editor does not exist would drop out of the
    // join and show here as a number too small.
    EXPECT_EQ(files.size(), 4);
    for (const QString& entry : files) {
        // Cuts off the mark behind the colon, which leaves the name of the file in the folder
        // vzory.
        const QString path = vzory.filePath(entry.section(QLatin1Char(':'), 0, 0));
        SCOPED_TRACE(path.toStdString());
        // QFileInfo gives a size of 0 for a file that does not exist, so this catches a missing
        // document as well as an empty one, before it is opened below.
        ASSERT_GT(QFileInfo(path).size(), 0);
        // Both group bits must be set, since the accounts of the office share these documents as
        // they share the data file.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::WriteGroup | QFile::ReadGroup),
                  QFile::WriteGroup | QFile::ReadGroup);
        CDocumentFile document(path);
        const QStringList bookmarks = document.Bookmarks();
        if (entry.endsWith(QStringLiteral(":0")))
            EXPECT_TRUE(bookmarks.isEmpty());
        else
            EXPECT_TRUE(bookmarks.contains(QStringLiteral("Názov")) &&
                        bookmarks.contains(QStringLiteral("Mesto")))
                << bookmarks.join(QLatin1Char(' ')).toStdString();
    }

    // Ordinary rows: the office renames and deletes them like its own, and
    // the IDs go on after them.
    session.ExecuteScript(QStringLiteral("DELETE FROM Forma WHERE Nazov = 'j.s.a.';"
                                         "UPDATE Skupiny SET Nazov = 'Advokáti';"
                                         "INSERT INTO Forma (Nazov) VALUES ('európska spoločnosť');"));
    EXPECT_EQ(Scalar(session, QStringLiteral("SELECT COUNT(*) FROM Skupiny WHERE Nazov = 'Advokáti'")), 1);
    // The insert gives no ID, so SQLite chooses it. It has to lie above 16 even though a row was
    // deleted in the same script.
    EXPECT_GT(Scalar(session, QStringLiteral("SELECT ID FROM Forma WHERE Nazov = 'európska spoločnosť'")),
              16);

    // Only newoffice seeds them: a data file of the schema and its seed rows has none.
    const QString plain = temp.File(QStringLiteral("plain.db"));
    CreateDataFile(plain);
    CSession seeded;
    seeded.Open(plain);
    for (const char* table : {"Forma", "Titul", "Oslovenie", "DPH", "Skupiny", "Posta_druh", "Vydavky_druh",
                              "Funkcia", "Editor", "Vzor", "Forma_uhrady"})
        EXPECT_EQ(Scalar(seeded, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 0)
            << table;
}

namespace {

// newoffice holding with its data file built but not yet in place; the
// path of that file once it said so.
struct HeldNewOffice
{
    // The child lives as long as this object, so a test keeps the object while it looks at the
    // build file and ends the tool through Stop.
    QProcess process;
    QString built;

    explicit HeldNewOffice(const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESTORIA_ADMIN_PASSWORD"), QStringLiteral("heslo"));
        // With this variable set, the tool prints the path of its build file and then waits. That
        // gives the test a fixed moment for the signal, where a timed one would hit the tool at a
        // different step in each run.
        env.insert(QStringLiteral("VESTORIA_NEWOFFICE_HOLD"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(ToolPath("newoffice"), {folder});
        EXPECT_TRUE(process.waitForStarted());
        // A single wait may return with part of a line or with nothing, so the loop goes on until
        // a full line is there. The check of the state ends it when the tool exits early; built is
        // then empty and the assertions of the tests fail instead of the loop running on.
        while (!process.canReadLine() && process.state() == QProcess::Running)
            process.waitForReadyRead(60000);
        built = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    // Sends the signal and waits for the end; true when the signal ended it.
    bool Stop(int sig)
    {
        ::kill(static_cast<pid_t>(process.processId()), sig);
        // The wait also reaps the child. Until that happens its process number would still name a
        // process, and the later run, which keeps the builds of running processes, could take the
        // dead one for alive.
        process.waitForFinished(60000);
        // True only for an end by the signal itself. A tool that catches the signal, clears up and
        // then calls exit() reports a normal end here, so after clearing up it has to let the
        // signal take its course, as shells expect of an interrupted program.
        return process.exitStatus() == QProcess::CrashExit;
    }
};

QStringList BuildFiles(const QString& folder)
{
    // The pattern also matches files that SQLite puts beside a build, such as one ending in
    // "-journal". The list is sorted by name so that it can be compared with a fixed one; a folder
    // that does not exist gives an empty list.
    return QDir(folder).entryList({QStringLiteral("Vestoria.db.new-*")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

TEST(OfficeTools, AnInterruptedNewOfficeLeavesNoDataFileBehind)
{
    COffice temp;
    // Each signal gets a folder of its own, so what one run leaves behind cannot be taken for the
    // result of another.
    for (const auto& [sig, name] : {std::pair{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}}) {
        const QString folder = temp.File(QString::fromLatin1(name));
        HeldNewOffice run(folder);
        // Makes sure that the tool reached the hold and named its build file. Without this and the
        // next line, a tool that failed early would leave nothing behind and seem to have cleared
        // up well.
        ASSERT_TRUE(run.built.contains(QLatin1String("Vestoria.db.new-"))) << name;
        ASSERT_TRUE(QFileInfo::exists(run.built)) << name << ": built before the signal";
        EXPECT_TRUE(run.Stop(sig)) << name;
        EXPECT_EQ(BuildFiles(folder), QStringList()) << name;
        // The finished name must not exist either: the interrupted run neither leaves its build
        // nor puts it in place.
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Vestoria.db")))) << name;
    }
}

TEST(OfficeTools, ALaterRunRemovesWhatAKilledRunLeftAndNothingElse)
{
    COffice temp;
    const QString folder = temp.File(QStringLiteral("k"));
    HeldNewOffice killed(folder);
    ASSERT_TRUE(QFileInfo::exists(killed.built));
    // No handler runs for this signal, so the build file stays, which is the state that the later
    // run has to deal with.
    EXPECT_TRUE(killed.Stop(SIGKILL));
    const QString stale = QFileInfo(killed.built).fileName();
    ASSERT_EQ(BuildFiles(folder), QStringList{stale}) << "SIGKILL cannot be caught";

    // A build of a process that still runs (this test's) and a file of
    // another pattern stay.
    const QString live = QStringLiteral("Vestoria.db.new-%1").arg(::getpid());
    const QString other = QStringLiteral("Vestoria.db.new-kopia");
    // The third name is the journal of the killed build. It belongs to a dead process like the
    // build itself and has to go with it, as the expected list below shows by leaving it out.
    for (const QString& name : {live, other, QString(stale + QStringLiteral("-journal"))}) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const ToolRun run = RunTool("newoffice", {folder}, QStringLiteral("heslo"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // In the order of names the process number comes first, since digits sort before the letter k.
    // The stale build, its journal and the build of this run are all gone.
    EXPECT_EQ(BuildFiles(folder), QStringList({live, other}));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Vestoria.db"))));
}

namespace {

// A copy of tools/start.sh in a tree of its own: the build is skipped, the
// real newoffice makes offices, and the program only writes down where it
// was started.
struct StartTree
{
    // The order of the members matters: root and started take their paths from temp, and members
    // are initialised in the order of their declaration.
    COffice temp;
    QString root = temp.File(QStringLiteral("src"));
    QString started = temp.File(QStringLiteral("started"));

    StartTree()
    {
        QDir().mkpath(root + QStringLiteral("/tools"));
        QDir().mkpath(root + QStringLiteral("/build/tools"));
        QDir().mkpath(root + QStringLiteral("/build/app"));
        EXPECT_TRUE(QFile::copy(SourceRoot() + QStringLiteral("/tools/start.sh"),
                                root + QStringLiteral("/tools/start.sh")));
        Script(QStringLiteral("/tools/build.sh"), "exit 0\n");
        // Stands in for the program and writes its working directory to the file that Start names
        // in the environment. The file exists only if the script got as far as starting the
        // program.
        Script(QStringLiteral("/build/app/vestoria"), "pwd > \"$VESTORIA_STARTED\"\n");
        // On Unix this makes a symbolic link. The target must be an absolute path, as a relative
        // one would be looked up from the folder of the link and not from where the tests run.
        EXPECT_TRUE(QFile::link(QFileInfo(ToolPath("newoffice")).absoluteFilePath(),
                                root + QStringLiteral("/build/tools/newoffice")));
    }
    // Returns nothing because ASSERT_TRUE leaves a function by a plain return. The constructor
    // cannot use it for the same reason and checks with EXPECT_TRUE.
    void Script(const QString& path, const char* body)
    {
        QFile file(root + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body);
        file.close();
        // A file made by QFile is not executable, and the script under test could not run it
        // without the owner's bit.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    ToolRun Start(const QString& office)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESTORIA_OFFICE"), office);
        env.insert(QStringLiteral("VESTORIA_ADMIN_PASSWORD"), QStringLiteral("heslo"));
        env.insert(QStringLiteral("VESTORIA_STARTED"), started);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("bash"), {root + QStringLiteral("/tools/start.sh")});
        // With the input closed, a question asked by the script meets the end of the stream at
        // once and cannot hold up the test.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        ToolRun run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // The error output alone is collected, so out stays empty in the result and the tests look
        // at err.
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
    // Where the program was started; empty when it was not.
    QString StartedIn()
    {
        QFile file(started);
        const QString where =
            file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
        // Reading uses up the mark: the next call tells of a start made since this one. Without
        // the removal, an earlier start would be taken for one of the office under test.
        QFile::remove(started);
        return where;
    }
};

} // namespace

TEST(OfficeTools, StartMakesAnOfficeOnlyWhereNoFolderIs)
{
    StartTree tree;
    const QString fresh = tree.temp.File(QStringLiteral("nova"));
    ToolRun run = tree.Start(fresh);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fresh + QStringLiteral("/Vestoria.db")));
    // The program must be started inside the office folder. The expected path has its symbolic
    // links resolved, since the temporary folder may lie behind one.
    EXPECT_EQ(tree.StartedIn(), QFileInfo(fresh).canonicalFilePath());
    // The next start finds the office and only starts the program.
    const QByteArray digest = FileDigest(fresh + QStringLiteral("/Vestoria.db"));
    run = tree.Start(fresh);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The password is in the environment on this start too, so an unwanted second newoffice would
    // have what it needs; the equal bytes show that the data file was left alone.
    EXPECT_EQ(FileDigest(fresh + QStringLiteral("/Vestoria.db")), digest);
    EXPECT_EQ(tree.StartedIn(), QFileInfo(fresh).canonicalFilePath());

    // An office folder without its data file (a network folder not mounted,
    // or only its mount point) is reported, and nothing is made or started.
    const QString unmounted = tree.temp.File(QStringLiteral("siet"));
    // These folders and the settings file make it look like an office whose data file alone is
    // absent, while the second folder below is wholly empty. The script must refuse both, so it
    // cannot go by whether the folder has contents.
    for (const char* entry : {"Sablony", "vzory", "dokumenty"})
        QDir().mkpath(unmounted + QLatin1Char('/') + QString::fromLatin1(entry));
    tree.temp.WriteFile(QStringLiteral("siet/Vestoria.ini"), "[Font]\nVyska=11\n");
    const QString mountPoint = tree.temp.File(QStringLiteral("prazdny"));
    QDir().mkpath(mountPoint);
    for (const QString& folder : {unmounted, mountPoint}) {
        // Taken before the start and compared after it, so a data file, subfolder or settings file
        // made by the script would show.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        run = tree.Start(folder);
        EXPECT_NE(run.exitCode, 0) << folder.toStdString();
        // The message has to name the full path of the data file, which tells the user which
        // folder was looked at; the word checked next says that it is missing.
        EXPECT_TRUE(run.err.contains(folder + QStringLiteral("/Vestoria.db"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("chýba"))) << run.err.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // The mark of the start before this loop was removed when it was read, so an empty answer
        // means that nothing was started for this folder.
        EXPECT_EQ(tree.StartedIn(), QString()) << folder.toStdString();
    }
}
