// The office's data file at the start: files the program must not write
// into are refused with a message that says why, and left as they are; the
// templates put their conditions where SQL wants them.
#include "core/DataFile.h"
#include "core/Accessors.h"
#include "core/DbTable.h"
#include "core/SchemaMigration.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbPropSet.h"
#include "platform/db/Session.h"
#include "platform/db/SlovakCollation.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr const char* kHelper = "DataFileHelper.Run";

QByteArray Checksum(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void Chmod(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Opens the data file of the current folder as the program does; the texts of
// the boxes shown, one a line (one box expected unless `quiet`).
QString OpenAndTell(bool& opened, bool quiet = false)
{
    CScriptedMessages msgs;
    if (!quiet)
        msgs.Expect(QString());
    CDataSource source;
    CSession session;
    CDbPropSet rowset, read;
    opened = OpenDataFile(source, session, rowset, read);
    QStringList texts;
    for (const auto& box : msgs.Shown())
        texts << box.text;
    return texts.join(QLatin1Char('\n'));
}

void SpoilPartnerTable(const QString& path)
{
    long long root = 0;
    {
        CSession s;
        s.Open(path);
        CCommand cmd(s);
        cmd.Prepare(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'Partner'"),
                    CCommand::kNative);
        ASSERT_TRUE(cmd.Step());
        root = cmd.Value(0).toLongLong();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((root - 1) * 4096);
    f.write(QByteArray(4096, '\x5A'));
}

// Rewrites the file in place (its inode stays): `keep` bytes of it, then `with`.
void Overwrite(const QString& path, qint64 keep, const QByteArray& with)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(keep));
    f.seek(keep);
    f.write(with);
}

QByteArray RandomBytes(int size)
{
    std::mt19937 random(60);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

void SetVersionRow(const QString& path, const char* set)
{
    CSession s;
    s.Open(path);
    s.ExecuteScript(QStringLiteral("UPDATE SchemaVersion SET %1 WHERE ID = 1").arg(QString::fromLatin1(set)));
}

} // namespace

// Not a test of its own: opens the office of the current folder as another account.
TEST(DataFileHelper, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 2 || mode[0] != QLatin1String("open"))
        GTEST_SKIP() << "runs only as the helper process";
    if (!COtherAccount::Become(static_cast<gid_t>(mode[2].toUInt()))) {
        HelperSay("no-account");
        return;
    }
    QDir::setCurrent(mode[1]);
    bool opened = false;
    const QString told = OpenAndTell(opened);
    HelperSay((opened ? "opened\n" : "refused\n") + told.toUtf8() + "\nend");
}

TEST(OfficeDataFile, RefusedFilesAreLeftAsTheyAre)
{
    sqlite3* holder = nullptr; // the other workstation's connection of the locked case
    const struct
    {
        const char* name;
        std::function<void(COffice&, const QString&)> spoil;
        const char* told;
        bool otherAccount; // root may write anything: an ordinary account is needed
    } cases[] = {
        {"damaged pages", [](COffice&, const QString& data) { SpoilPartnerTable(data); },
         "Súbor s údajmi je poškodený", false},
        // Files that are no data file at all are damaged ones: nothing is made in them.
        {"empty", [](COffice&, const QString& data) { Overwrite(data, 0, {}); },
         "Súbor s údajmi je poškodený", false},
        {"zeroed header",
         [](COffice&, const QString& data) {
             QFile f(data);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(100, '\0'));
         },
         "Súbor s údajmi je poškodený", false},
        {"random bytes", [](COffice&, const QString& data) { Overwrite(data, 0, RandomBytes(64 << 10)); },
         "Súbor s údajmi je poškodený", false},
        {"cut in half",
         [](COffice&, const QString& data) { Overwrite(data, QFileInfo(data).size() / 2, {}); },
         "Súbor s údajmi je poškodený", false},
        {"cut inside its header", [](COffice&, const QString& data) { Overwrite(data, 50, {}); },
         "Súbor s údajmi je poškodený", false},
        // Held by another workstation past the wait: not damaged.
        {"locked",
         [&holder](COffice&, const QString& data) {
             ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(data).constData(), &holder, SQLITE_OPEN_READWRITE,
                                       nullptr),
                       SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         "Problém s otvorením databáze \"Vestoria.db\".", false},
        {"read-only data file", [](COffice&, const QString& data) { Chmod(data, 0444); },
         "je pre tohto používateľa iba na čítanie", true},
        {"read-only folder",
         [](COffice& office, const QString& data) {
             Chmod(data, 0666);
             Chmod(office.Path(), 0555);
         },
         "Priečinok kancelárie", true},
        {"newer collation",
         [](COffice&, const QString& data) {
             SetVersionRow(
                 data, QStringLiteral("CollationVersion = %1").arg(kSlovakCollationVersion + 1).toLatin1());
         },
         "Súbor s údajmi je z novšej verzie programu", false},
        {"newer schema",
         [](COffice&, const QString& data) {
             SetVersionRow(
                 data, QStringLiteral("Version = %1").arg(CSchemaMigration::CurrentVersion() + 1).toLatin1());
         },
         "Súbor s údajmi je z novšej verzie programu", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COffice office;
        const QString data = office.File(QStringLiteral("Vestoria.db"));
        COfficeFixture::CreateDataFile(data);
        c.spoil(office, data);
        const QByteArray before = Checksum(data);
        QString told;
        bool opened = true;
        if (c.otherAccount && ::geteuid() == 0) {
            // The other account may enter the folder; writing in it is the case's business.
            if (QFileInfo(office.Path()).permissions() & QFileDevice::WriteOwner)
                Chmod(office.Path(), 0755);
            CHelperProcess other(kHelper, QStringLiteral("open|%1|%2").arg(office.Path()).arg(::getegid()),
                                 QByteArray());
            const QString out = QString::fromUtf8(other.Finish());
            opened = out.contains(QStringLiteral("opened"));
            told = out;
        } else {
            told = OpenAndTell(opened);
        }
        EXPECT_FALSE(opened) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_EQ(told.count(QString::fromUtf8(c.told)), 1) << told.toStdString();
        EXPECT_EQ(Checksum(data), before);
        EXPECT_FALSE(QFile::exists(data + QStringLiteral("-journal")));
        sqlite3_close_v2(std::exchange(holder, nullptr));
        Chmod(office.Path(), 0700);
    }
}

// A data file indexed by older collation rules is brought up to the program's.
TEST(OfficeDataFile, OlderCollationIsReindexed)
{
    COffice office;
    const QString data = office.File(QStringLiteral("Vestoria.db"));
    COfficeFixture::CreateDataFile(data);
    SetVersionRow(data, "CollationVersion = 0");
    bool opened = false;
    EXPECT_EQ(OpenAndTell(opened, true), QString());
    EXPECT_TRUE(opened);
    CSession s;
    s.Open(data);
    EXPECT_EQ(CSchemaMigration::FileCollationVersion(s), kSlovakCollationVersion);
}

// A default select text with an order of its own takes a filter before it.
TEST(OfficeDataFile, TableTemplateFiltersADefaultTextWithItsOrder)
{
    COffice office;
    const QString data = office.File(QStringLiteral("Vestoria.db"));
    COfficeFixture::CreateDataFile(data, QStringLiteral("INSERT INTO Forma (Nazov) VALUES ('zz'), ('aa');"));
    CSession s;
    s.Open(data);
    CDbTable<CFormaAccessor> table;
    table.m_strFilter = QStringLiteral("Nazov = 'zz' OR Nazov = 'aa'");
    ASSERT_EQ(table.Open(s), S_OK) << table.OpenError().toStdString();
    EXPECT_EQ(table.m_nRowCount, 2);
    ASSERT_EQ(table.MoveFirst(), S_OK);
    EXPECT_EQ(table.m_Nazov, QStringLiteral("aa"));
}
