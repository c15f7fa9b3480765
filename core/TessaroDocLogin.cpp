// Start and end of the document: the data file, the login and the workers.
#include "core/TessaroDoc.h"

#include "core/DataFile.h"
#include "core/LoginDlg.h"
#include "core/NewRows.h"
#include "core/OfficeTemplates.h"
#include "core/PasswordHash.h"
#include "core/PasswordThrottle.h"
#include "core/SubsystemRegistry.h"
#include "core/UserSettingsQuery.h"
#include "platform/db/Command.h"
#include "platform/db/RowLock.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ProfileFile.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <QApplication>

namespace {

void TableError(const char* text, int line)
{
    ShowErrorBox(nullptr, QString::fromUtf8(text), "TessaroDoc", line);
}

// The call centre's serial worker; none when the program has no call centre.
const SerialPortHooks* SerialPort()
{
    return CSubsystemRegistry::Instance().SerialPort();
}

// Makes a hash of older work factors again from the password just typed. The
// hash is replaced only while it is still the one checked, so a password the
// user changed meanwhile elsewhere stays; a failure leaves the old hash, which
// keeps working, for the next login.
void Rehash(CSession& session, long userId, const QString& oldHash, const QString& typed)
{
    try {
        CCommand cmd(session);
        cmd.Prepare(QStringLiteral("UPDATE Uzivatel SET Heslo = ? WHERE ID = ? AND Heslo = ?"));
        cmd.Bind(1, HashPassword(typed));
        cmd.Bind(2, static_cast<qlonglong>(userId));
        cmd.Bind(3, oldHash);
        cmd.Execute();
    } catch (const CAppError&) {
    }
}

} // namespace

bool CTessaroDoc::OpenDatabase()
{
    if (!OpenDataFile(m_dataSource, m_session, m_propsRowset, m_propsRead))
        return false;
    // Default report templates a newer program brought, or in place of a link:
    // the office gets those it lacks. A folder it may not write to is no
    // reason not to work, but the user learns which reports will not print.
    try {
        CopyMissingTemplates(m_strAppDir);
    } catch (const CAppError& e) {
        ShowAppMessage(e.Description(), mb::OK | mb::ICONWARNING);
    }
    return true;
}

bool CTessaroDoc::OnNewDocument()
{
    // The serial worker waits suspended until a user's settings or a call-centre command need it.
    if (const SerialPortHooks* serial = SerialPort(); serial && serial->body) {
        m_pSerialThread = std::make_unique<CWorkerThread>();
        if (!m_pSerialThread->Create(serial->body, true))
            m_pSerialThread.reset();
    }

    if (!OpenDatabase())
        return false;
    if (!Login())
        return false;
    // New records whose dialogs died with their programs go before any list
    // shows, and so do the names a program that died making a lock file left.
    // This account's lock file that the group cannot open gets their access
    // back now, not only at its next lock.
    CRowLock::RemoveNamesLeftAside(m_session.Path());
    CProfileFile::RemoveLockNamesLeftAside(IniPath());
    CRowLock::ShareOwnSidecar(m_session.Path());
    RemoveAbandonedNewRows(*this);

    auto body = m_pfnReminderBody;
    if (!body) {
        const auto* registered = CSubsystemRegistry::Instance().ReminderWorker();
        if (!registered)
            return true; // a program without planning has nothing to remind of
        body = [this, run = *registered](CWorkerThread& self, CEvent& stop) { run(*this, self, stop); };
    }
    auto reminder = std::make_unique<CWorkerThread>();
    if (!reminder->Create([this, body](CWorkerThread& self) { body(self, m_evStopReminder); }, true)) {
        ShowAppMessage(LoadAppString(257), mb::OK | mb::ICONINFORMATION);
        return true;
    }
    m_hReminderThread = std::move(reminder);
    m_hReminderThread->Resume();
    return true;
}

void CTessaroDoc::OnCloseDocument()
{
    // The reminder worker first, the serial worker second, each waited for.
    if (m_hReminderThread) {
        m_evStopReminder.Set();
        m_hReminderThread->Join();
        m_hReminderThread.reset();
    }
    if (m_pSerialThread) {
        while (m_pSerialThread->Resume() > 1) {
        }
        if (const SerialPortHooks* serial = SerialPort(); serial && serial->stop)
            serial->stop();
        m_pSerialThread->Join();
        m_pSerialThread.reset();
    }
}

bool CTessaroDoc::ReadGroupRights(long groupId, RightsWords& rights)
{
    QString sql = QStringLiteral("SELECT ID, Nazov");
    for (const RightsColumn& c : kSkupinyRightsColumns)
        sql += QStringLiteral(", ") + QString::fromLatin1(c.column);
    sql += QStringLiteral(" FROM Skupiny WHERE ID = ?");
    try {
        CCommand cmd(m_session);
        cmd.Prepare(sql, CCommand::kReadOnly);
        cmd.Bind(1, static_cast<qlonglong>(groupId));
        rights.fill(0);
        if (cmd.Step()) {
            // Copied by column name: the areas are ordered differently from the columns.
            for (size_t i = 0; i < kSkupinyRightsColumns.size(); ++i)
                rights[kSkupinyRightsColumns[i].area] =
                    static_cast<short>(cmd.Value(static_cast<int>(i) + 2).toInt());
        }
        cmd.Reset();
    } catch (const CAppError&) {
        TableError("Problém s otvorením tabuľky \"Skupiny\".", __LINE__);
        return false;
    }
    return true;
}

int CTessaroDoc::Login()
{
    const bool relogin = m_nUserID != 0;
    const SerialPortHooks* serial = SerialPort();
    if (relogin) {
        if (serial && serial->close)
            serial->close();
        if (m_pSerialThread)
            m_pSerialThread->Suspend();
        SaveUserSettings();
    }

    QString message; // why the dialog comes back
    for (;;) {
        QString typed;
        if (m_pfnAskPassword) {
            if (!m_pfnAskPassword(typed))
                return 0;
        } else {
            CLoginDlg dlg(QApplication::activeWindow());
            dlg.m_strHlasenie = message;
            if (dlg.DoModal() != mb::IDOK)
                return 0;
            typed = dlg.m_strHeslo;
        }
        typed = typed.toLower();
        message.clear();

        CUserSettingsQuery row;
        RightsWords rights{};
        try {
            // Passwords are stored as salted hashes: the typed one is checked
            // against every user in ID order, and the first match wins.
            long userId = 0;
            QString hash;
            {
                CCommand cmd(m_session);
                cmd.Prepare(QStringLiteral("SELECT ID, Heslo FROM Uzivatel ORDER BY ID"),
                            CCommand::kReadOnly);
                std::vector<long> ids;
                std::vector<QString> hashes;
                while (cmd.Step()) {
                    ids.push_back(static_cast<long>(cmd.Value(0).toLongLong()));
                    hashes.push_back(cmd.Value(1).toString());
                }
                cmd.Reset();
                const int found = FindPasswordMatch(typed, hashes);
                if (found >= 0) {
                    userId = ids[static_cast<size_t>(found)];
                    hash = hashes[static_cast<size_t>(found)];
                }
            }
            if (userId == 0) {
                // Each wrong guess of this run waits longer before the answer.
                CPasswordThrottle::Instance().Refused();
                message = QStringLiteral("Nesprávne heslo.");
                continue;
            }
            if (NeedsRehash(hash))
                Rehash(m_session, userId, hash, typed);

            row.m_strWhere = QStringLiteral("ID = ?");
            row.SetParameters({static_cast<qlonglong>(userId)});
            row.Open(m_session, m_propsRowset);
            if (row.MoveNext() != S_OK)
                continue;
            const long hr = row.GetData(1);
            if (Failed(hr))
                throw CAppError(hr, row.LastError(), QStringLiteral("SQLite"));
            row.Close();
        } catch (const CAppError&) {
            TableError("Problém s tabuľkou \"Uzivatel\".", __LINE__);
            return 0;
        }

        if (row.m_Blokuj != 0) {
            ShowAppMessage(QStringLiteral("Užívateľ je blokovaný, kontaktujte správcu ...  "),
                           mb::OK | mb::ICONWARNING);
            continue;
        }

        // The rights are read before anything of the new user is taken over,
        // so a failure leaves the previous user fully in place.
        if (row.m_ID == 1) {
            rights = AdministratorRights();
        } else if (!ReadGroupRights(row.m_ID_Skupina, rights)) {
            return 0;
        }

        m_nUserID = static_cast<int>(row.m_ID);
        QString name = row.m_Priezvisko;
        const QString meno = TrimRight(row.m_Meno);
        if (!meno.isEmpty())
            name += QLatin1Char(' ') + meno;
        m_strUserName = name;
        m_Rights = rights;
        LoadUserSettings(row);
        HasOutlookMailKind();

        if (relogin)
            RebuildTree();

        if (serial && serial->afterLogin)
            serial->afterLogin(*this);
        return 1;
    }
}

void CTessaroDoc::OnLogin()
{
    Login();
}

bool CTessaroDoc::HasOutlookMailKind()
{
    bool found = false;
    try {
        CCommand cmd(m_session);
        cmd.Prepare(QStringLiteral("SELECT ID FROM Posta_druh WHERE Akcia = 1"), CCommand::kReadOnly);
        found = cmd.Step();
        cmd.Reset();
    } catch (const CAppError&) {
        found = false; // a failed fetch counts as no kind
    }
    if (!found)
        m_bOutlook = 0;
    return found;
}
