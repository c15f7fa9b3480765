// Every column of the data file that names a row of another table is refused
// by the data file itself when a write names a row that is not there: through
// a program of its own (a plain connection, foreign keys off, as the data
// file's own command line has them) as through this one. The columns are read
// from the schema, not from the declaration, so one left undeclared fails.
#include "core/GoneRows.h"
#include "core/SchemaMigration.h"
#include "platform/db/Command.h"
#include "platform/db/SqlFunctions.h"
#include "tests/support/office/OfficeFixture.h"

#include <QProcess>
#include <QStandardPaths>

#include <map>
#include <set>
#include <sqlite3.h>

namespace {

constexpr long kGone = 987654;

// The columns named ID_... that name no row that can go: the users and the
// currencies stay, a supplier profile is copied into the invoice, a kind is a
// number of its own, the mail client's entry is its text, a mark names a row
// of the table it names, and the print settings are the workstation's.
const std::set<QString> kNamesNoRowThatGoes = {
    QStringLiteral("*.ID_Autor"),          QStringLiteral("*.ID_Vybavuje"),
    QStringLiteral("*.ID_Mena"),           QStringLiteral("Faktura.ID_FaktMena"),
    QStringLiteral("Faktura.ID_Dodavatel"), QStringLiteral("Faktura.ID_Druh"),
    QStringLiteral("Faktura_uhrada.ID_Sposob"), QStringLiteral("Diar.ID_Outlook"),
    QStringLiteral("Nove_zaznamy.ID_Zaznam"), QStringLiteral("Fields.ID_Table"),
    QStringLiteral("Fields.ID_Field"),     QStringLiteral("FieldSetting.ID_Field"),
    QStringLiteral("FieldSetting.ID_Setting"), QStringLiteral("LastSetting.ID_Setting"),
    QStringLiteral("LastSetting.ID_Uzivatel"), QStringLiteral("PrintSetting.ID_User"),
    QStringLiteral("PrintMedia.ID_User"),  QStringLiteral("Envelope.ID_Address"),
};

// A number that names a client or a contact person by the kind beside it.
const std::map<QString, std::pair<QString, std::vector<int>>> kByKind = {
    {QStringLiteral("Spisy2Klient.ID_Klient"), {QStringLiteral("Typ"), {1, 2}}},
    {QStringLiteral("Telefon.ID_Subjekt"), {QStringLiteral("Subjekt"), {1, 2, 3}}},
    {QStringLiteral("Email.ID_Subjekt"), {QStringLiteral("Subjekt"), {1, 2, 3}}},
};

// Another program's connection to the data file.
class CPlainConnection
{
public:
    explicit CPlainConnection(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        RegisterSqlFunctions(m_db); // the text order its indexes need
    }
    ~CPlainConnection() { sqlite3_close(m_db); }
    // Empty when it went through, else the data file's message.
    QString Run(const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString text = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : "failed");
        sqlite3_free(error);
        return text;
    }
    long long LastId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    sqlite3* m_db = nullptr;
};

class RowReferenceChecks : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
    }

    QStringList Names(const QString& sql)
    {
        QStringList names;
        CCommand read(Session());
        read.Prepare(sql, CCommand::kReadOnly);
        while (read.Step())
            names << read.Value(0).toString();
        return names;
    }

    bool Excluded(const QString& table, const QString& column) const
    {
        return kNamesNoRowThatGoes.count(table + QLatin1Char('.') + column) ||
               kNamesNoRowThatGoes.count(QStringLiteral("*.") + column);
    }
};

// An office made before the checks gets them when it is opened; then each
// column naming another table's row refuses a write naming a row that is
// not there, and lets "none" and an old link left as it was pass.
TEST_F(RowReferenceChecks, EveryColumnNamingARowRefusesOneThatIsNotThere)
{
    for (const QString& old : Names(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'trigger' "
                                                   "AND name LIKE 'Odkaz%'")))
        Exec(QStringLiteral("DROP TRIGGER %1").arg(old));
    Exec(QStringLiteral("UPDATE SchemaVersion SET Version = 25"));
    CSchemaMigration::Migrate(Session());

    CPlainConnection other(DataFile());
    int checked = 0;
    for (const QString& table : Names(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                                     "name NOT LIKE 'sqlite%' ORDER BY name"))) {
        for (const QString& column : Names(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE "
                                                          "name LIKE 'ID\\_%' ESCAPE '\\'")
                                               .arg(table))) {
            if (Excluded(table, column))
                continue;
            const auto byKind = kByKind.find(table + QLatin1Char('.') + column);
            std::vector<int> kinds{0};
            QString kindColumn;
            if (byKind != kByKind.end())
                std::tie(kindColumn, kinds) = byKind->second;
            for (int kind : kinds) {
                SCOPED_TRACE(qPrintable(QStringLiteral("%1.%2 %3").arg(table, column).arg(kind)));
                const QString columns = kindColumn.isEmpty() ? column : column + QStringLiteral(", ") + kindColumn;
                const auto values = [&](const QString& id) {
                    return kindColumn.isEmpty() ? id : id + QStringLiteral(", ") + QString::number(kind);
                };
                const auto insert = [&](const QString& id) {
                    return other.Run(
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values(id)));
                };
                ASSERT_EQ(other.Run(QStringLiteral("SAVEPOINT t")), QString());
                EXPECT_TRUE(insert(QString::number(kGone)).contains(QStringLiteral("medzitým zmazal iný používateľ")))
                    << "an insert naming a row that is not there";
                EXPECT_EQ(insert(QStringLiteral("NULL")), QString());
                EXPECT_EQ(insert(QStringLiteral("0")), QString());
                const long long row = other.LastId();
                const QString update = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE rowid = %4");
                EXPECT_TRUE(other.Run(update.arg(table, column).arg(kGone).arg(row))
                                .contains(QStringLiteral("medzitým zmazal iný používateľ")))
                    << "a change to a row that is not there";
                // A row whose link went before it was written again: the
                // write that leaves the link as it was passes.
                const std::vector<const RowReference*> declared = ReferencesOf(table, column);
                const size_t entry = kind > 1 ? 1 : 0; // a client's kind first, a contact person's after
                const RowReference* named = entry < declared.size() ? declared[entry] : nullptr;
                ASSERT_NE(named, nullptr) << "declared";
                EXPECT_EQ(other.Run(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(named->table))),
                          QString());
                const long long target = other.LastId();
                EXPECT_EQ(insert(QString::number(target)), QString());
                const long long linked = other.LastId();
                // (A category still in use is never deleted.)
                if (other.Run(QStringLiteral("DELETE FROM %1 WHERE ID = %2")
                                  .arg(QLatin1String(named->table))
                                  .arg(target))
                        .isEmpty()) {
                    EXPECT_EQ(other.Run(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE rowid = %3")
                                            .arg(table, columns.section(QLatin1Char(','), 0, 0))
                                            .arg(linked)),
                              QString());
                }
                EXPECT_EQ(other.Run(update.arg(table, column, QString::fromUtf8(named->none)).arg(linked)), QString())
                    << "a delete's reset to \"none\"";
                ASSERT_EQ(other.Run(QStringLiteral("ROLLBACK TO t; RELEASE t")), QString());
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 60);

    // The program's own connection gets the data file's words, in Slovak.
    try {
        Exec(QStringLiteral("INSERT INTO Dokument (Nazov, ID_Partner) VALUES ('Žaloba', ?)"),
             {QVariant::fromValue<qlonglong>(kGone)});
        ADD_FAILURE() << "stored";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Klienta medzitým zmazal iný používateľ. Záznam sa neuložil."));
        EXPECT_TRUE(IsGoneRowRefusal(e));
    }
}

// The data file's own command line is refused as well.
TEST_F(RowReferenceChecks, TheDataFilesOwnCommandLineIsRefused)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "no sqlite3 command line here";
    QProcess run;
    run.start(shell, {DataFile(), QStringLiteral("INSERT INTO Spisy2Klient (ID_Spis, Typ, ID_Klient) VALUES "
                                                 "(987654, 1, 0);")});
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(run.readAllStandardError()).contains(QStringLiteral("Spis medzitým zmazal")));
}

} // namespace
