// A start removing the rows of new-record dialogs that died, while another
// workstation saves its own new client, case file and invoice: what is saved
// stays, whatever the start read of the marks before the save.
#include "app/TessaroApp.h"
#include "billing/FakturaDlg.h"
#include "billing/VydavokDlg.h"
#include "cases/SpisDlg.h"
#include "clients/PartnerDlg.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "frame/DeleteCascade.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* kHelper = "SaveWhileAStartHelper.Run";
constexpr long kSpis = 7;
constexpr gid_t kOfficeGroup = 54321;

// The other workstation's part: its dialog open (its row marked and held),
// its ID said, its OK at the test's word after the delay the word gives.
template <class TDlg> void SaveAtTheWord(TDlg& d, const std::function<void(TDlg&)>& fill = {})
{
    if (fill)
        fill(d);
    HelperSay("ready " + QByteArray::number(static_cast<qlonglong>(d.RecordId())));
    const QByteArray go = HelperReadLine();
    if (!go.startsWith("go "))
        return;
    QThread::msleep(go.mid(3).toULong());
    d.OkButton()->click();
}

} // namespace

// Not a test of its own: the other workstation of the test below.
TEST(SaveWhileAStartHelper, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 2)
        GTEST_SKIP() << "runs only as the helper process";
    if (mode[0] == QLatin1String("account")) {
        // Another account of the office's group takes a lock of its own.
        if (!COtherAccount::Become(kOfficeGroup)) {
            HelperSay("no-account");
            return;
        }
        try {
            CRowLock lock;
            lock.Lock(mode[1], QStringLiteral("DokladSpisy"), 1);
            HelperSay("locked=1");
        } catch (const CAppError& e) {
            HelperSay("error=" + e.Description().toUtf8());
        }
        return;
    }
    QDir::setCurrent(QFileInfo(mode[1]).absolutePath());
    auto doc = COfficeFixture::NewDocument(1);
    doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    CTessaroApp::RegisterSubsystems(CSubsystemRegistry::Instance());
    CScriptedMessages messages;
    CModalScript script;
    bool saved = false;
    if (mode[0] == QLatin1String("client")) {
        script.Then<CPartnerDlg>([](CPartnerDlg& d) {
            SaveAtTheWord<CPartnerDlg>(
                d, [](CPartnerDlg& p) { TypeInto(p.NameEdit(), QStringLiteral("Uložený")); });
        });
        saved = CPartnerDlg(*doc).RunNew();
    } else if (mode[0] == QLatin1String("case")) {
        script.Then<CSpisDlg>([](CSpisDlg& d) { SaveAtTheWord(d); });
        saved = CSpisDlg(*doc).ForAgenda(DruhTrestne, KlientTypPartner, 1).RunNew();
    } else if (mode[0] == QLatin1String("invoice")) {
        script.Then<CFakturaDlg>([](CFakturaDlg& d) { SaveAtTheWord(d); });
        saved = CFakturaDlg(*doc).ForKind(DruhFaktura).RunNew();
    } else if (mode[0] == QLatin1String("expense")) {
        script.Then<CVydavokDlg>([](CVydavokDlg& d) { SaveAtTheWord(d); });
        saved = CVydavokDlg(*doc).RunNew();
    }
    HelperSay(saved ? "saved" : "not saved");
}

namespace {

class SaveWhileAStart : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Admin', 'Adam');"
            "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov) VALUES (3, 'Hlavný', 'AK Šťastná');"
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa');"
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 1, 2024, 2);"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (7, 1, 1, -1);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        CSubsystemRegistry::Instance().Clear();
        CTessaroApp::RegisterSubsystems(CSubsystemRegistry::Instance());
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }
    long Count(const QString& sql, const QList<QVariant>& params = {})
    {
        return Scalar(sql, params).toLongLong();
    }
    // `n` rows of each kind whose dialog died: marked, held by nobody, with
    // what hangs on them.
    void Abandon(int n)
    {
        const QString mark = QStringLiteral(
            "INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ('%1', (SELECT MAX(ID) FROM %1));");
        QString script;
        for (int i = 0; i < n; ++i)
            script +=
                QStringLiteral("INSERT INTO Partner (Nazov) VALUES ('Opustený');") +
                mark.arg(QStringLiteral("Partner")) +
                QStringLiteral("INSERT INTO Spisy (Cislo, Rok, ID_Druh) VALUES (900, 2024, 1);"
                               "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) "
                               "VALUES ((SELECT MAX(ID) FROM Spisy), 1, 1, -1);") +
                mark.arg(QStringLiteral("Spisy")) +
                QStringLiteral("INSERT INTO Faktura (ID_Spis) VALUES (7);"
                               "INSERT INTO Faktura_body (ID_Faktura, Suma) VALUES ((SELECT MAX(ID) FROM "
                               "Faktura), 10);"
                               "INSERT INTO Faktura_uhrada (ID_Faktura, Ciastka) VALUES ((SELECT MAX(ID) "
                               "FROM Faktura), 10);") +
                mark.arg(QStringLiteral("Faktura"));
        Session().ExecuteScript(QStringLiteral("BEGIN;") + script + QStringLiteral("COMMIT;"));
    }
};

TEST_F(SaveWhileAStart, WhatAnotherWorkstationSavesMeanwhileStays)
{
    constexpr int kRounds = 4;
    constexpr int kAbandoned = 60;
    struct Saved
    {
        const char* mode;
        const char* rows; // the statement counting the saved record's rows
        long expected;
    };
    const Saved kinds[] = {
        {"client", "SELECT COUNT(*) FROM Partner WHERE ID = ? AND Nazov = 'Uložený'", 1},
        {"case", "SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ?", 1},
        {"invoice", "SELECT COUNT(*) FROM Faktura WHERE ID = ? AND Cislo2 <> ''", 1},
    };
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Abandon(kAbandoned);
        std::vector<std::unique_ptr<CHelperProcess>> others;
        std::vector<long> ids;
        for (const Saved& k : kinds) {
            others.push_back(std::make_unique<CHelperProcess>(
                kHelper, QStringLiteral("%1|%2").arg(QLatin1String(k.mode), DataFile())));
            const QByteArray out = others.back()->Output();
            ids.push_back(out.mid(out.indexOf("ready ") + 6).split('\n').front().toLong());
            ASSERT_GT(ids.back(), 0) << out.toStdString();
        }
        // A third workstation writes meanwhile: the start reads the marks
        // and waits for the data file; the saves begin later and wait too.
        // When the data file is free, a save may commit before the start
        // comes to its row.
        std::promise<void> held;
        std::thread third([&] {
            CSession session;
            session.Open(DataFile());
            CTransaction writing(session);
            held.set_value();
            QThread::msleep(400);
        });
        held.get_future().wait();
        for (auto& other : others)
            other->Send("go 300");
        const int removed = RemoveAbandonedNewRows(*m_doc);
        third.join();
        for (auto& other : others)
            EXPECT_TRUE(other->Finish().contains("\nsaved")) << other->Output().toStdString();
        EXPECT_EQ(removed, 3 * kAbandoned);
        for (size_t i = 0; i < std::size(kinds); ++i)
            EXPECT_EQ(Count(QString::fromUtf8(kinds[i].rows), {IdParam(ids[i])}), kinds[i].expected)
                << kinds[i].mode << " " << ids[i];
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov = 'Opustený'")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE Cislo = 900")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada")), 0);
    }
}

// Another workstation types an expense on the tab of case 7: the case's
// delete here is refused naming it, and a start leaves what holds it. The
// workstation dies: the case goes, and the next start removes what it left.
TEST_F(SaveWhileAStart, AnExpenseOfAWorkstationThatDiedHoldsItsCaseNoLonger)
{
    CHelperProcess other(kHelper, QStringLiteral("expense|%1").arg(DataFile()));
    const QString refusal = QString::fromUtf8(
        "Spis „1/2024“ nie je možné vymazať: výdavok k nemu práve zapisuje iný používateľ.");
    {
        CScriptedMessages messages;
        messages.Expect(refusal);
        EXPECT_FALSE(RunDeleteCascade(Session(), &m_doc->m_propsRowset, CSpisDlg::Cascade(), kSpis));
        messages.VerifyAllUsed();
    }
    EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 1);
    other.Kill();
    {
        CScriptedMessages messages;
        EXPECT_TRUE(RunDeleteCascade(Session(), &m_doc->m_propsRowset, CSpisDlg::Cascade(), kSpis));
        EXPECT_TRUE(messages.Shown().empty());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = ?"), {IdParam(kSpis)}), 0);
    EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky")), 0);
}

// Another workstation's new client, case and invoice are open, held on the
// lock file, when something else takes the lock file's place: a copy of it
// (a restore, a sync tool, `cp -p` and `mv`), which carries its birth mark,
// also under marks made before the lock file's number was stored; in an
// office that an older program's empty lock file served, another empty one;
// or an account's own empty file that the group cannot open (its making
// killed), which another account replaces to lock. None is the file the records are held on: a start removes
// none of them, and each is saved at its OK. A dialog that died on the lock
// file in place goes at a start as ever.
TEST_F(SaveWhileAStart, NoOpenNewRecordGoesWhenAnotherFileTakesTheLockFilesPlace)
{
    const QString sidecar = DataFile() + QStringLiteral("-locks");
    const auto putEmpty = [&] {
        QFile::remove(sidecar);
        QFile empty(sidecar);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        ASSERT_TRUE(QFile::setPermissions(sidecar, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                       QFile::WriteGroup));
    };
    const auto moveIntoPlace = [&](const QString& file) {
        ASSERT_EQ(::rename(QFile::encodeName(file).constData(), QFile::encodeName(sidecar).constData()), 0);
    };
    const auto putCopy = [&] {
        const QString copy = sidecar + QStringLiteral(".kopia");
        ASSERT_TRUE(QFile::copy(sidecar, copy));
        ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(sidecar)));
        moveIntoPlace(copy);
    };
    const struct
    {
        const char* name;
        std::function<void()> before; // the lock file the dialogs open on
        std::function<void()> replace;
    } ways[] = {
        {"a copy moved into place", {}, putCopy},
        {"a copy moved into place under marks without the lock file's number",
         {},
         [&] {
             Exec(QStringLiteral("UPDATE Nove_zaznamy SET Inode_zamkov = NULL"));
             putCopy();
         }},
        {"an older program's empty lock file made again", putEmpty, putEmpty},
        {"an account's own file the group cannot open, replaced by another account",
         [&] {
             if (!COtherAccount::Possible())
                 return;
             const QByteArray folder = QFile::encodeName(QFileInfo(DataFile()).absolutePath());
             ASSERT_EQ(::chown(folder.constData(), 0, kOfficeGroup), 0);
             ASSERT_EQ(::chmod(folder.constData(), 02770), 0);
             const QByteArray data = QFile::encodeName(DataFile());
             ASSERT_EQ(::chown(data.constData(), 0, kOfficeGroup), 0);
             ASSERT_EQ(::chmod(data.constData(), 0660), 0);
         },
         [&] {
             if (!COtherAccount::Possible())
                 return putCopy();
             const QString own = sidecar + QStringLiteral(".moj");
             QFile file(own);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.close();
             ASSERT_TRUE(QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner));
             moveIntoPlace(own);
             CHelperProcess other(kHelper, QStringLiteral("account|%1").arg(DataFile()), QByteArray());
             EXPECT_TRUE(other.Finish().contains("locked=1")) << other.Output().toStdString();
         }},
    };
    const struct
    {
        const char* mode;
        const char* rows;
    } kinds[] = {
        {"client", "SELECT COUNT(*) FROM Partner WHERE ID = ? AND Nazov = 'Uložený'"},
        {"case", "SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ?"},
        {"invoice", "SELECT COUNT(*) FROM Faktura WHERE ID = ? AND Cislo2 <> ''"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        if (way.before)
            way.before();
        std::vector<std::unique_ptr<CHelperProcess>> others;
        std::vector<long> ids;
        for (const auto& k : kinds) {
            others.push_back(std::make_unique<CHelperProcess>(
                kHelper, QStringLiteral("%1|%2").arg(QLatin1String(k.mode), DataFile())));
            const QByteArray out = others.back()->Output();
            ids.push_back(out.mid(out.indexOf("ready ") + 6).split('\n').front().toLong());
            ASSERT_GT(ids.back(), 0) << out.toStdString();
        }
        way.replace();
        EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 3);
        for (auto& other : others)
            other->Send("go 0");
        for (size_t i = 0; i < std::size(kinds); ++i) {
            EXPECT_TRUE(others[i]->Finish().contains("\nsaved")) << others[i]->Output().toStdString();
            EXPECT_EQ(Count(QString::fromUtf8(kinds[i].rows), {IdParam(ids[i])}), 1) << kinds[i].mode;
        }
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
    }
    for (const auto& k : kinds) {
        CHelperProcess died(kHelper, QStringLiteral("%1|%2").arg(QLatin1String(k.mode), DataFile()));
        died.Kill();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 3);
    EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")), 0);
}

} // namespace
