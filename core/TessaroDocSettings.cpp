// The logged-in user's settings row: loaded at login, written back at a
// re-login and when the program ends; and the office's basic settings, which
// every workstation of the office shares in Vestoria.ini.
#include "core/TessaroDoc.h"

#include "controls/WaitCursor.h"
#include "core/HodIntervalDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/UserSettingsQuery.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ProfileFile.h"
#include "platform/ui/MessageService.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// A basic setting: where the ini file keeps it, the document's and the
// dialog's member, its default, and the values the dialog accepts (none: a
// flag, written "Y" or "N").
struct BasicSetting
{
    const char* section;
    const char* key;
    int CTessaroDoc::*doc;
    int CHodIntervalDlg::*dlg;
    int def;
    std::optional<CHodIntervalDlg::Range> range;
};

const std::array<BasicSetting, 3> kBasicSettings{{
    {"Fakturacia", "DPH", &CTessaroDoc::m_bDph, &CHodIntervalDlg::m_bPlatcaDph, 0, std::nullopt},
    {"Fakturacia", "Splatnost", &CTessaroDoc::m_nSplatnost, &CHodIntervalDlg::m_nSplatnost, 14,
     CHodIntervalDlg::kSplatnost},
    {"Ukon", "DelenieHodiny", &CTessaroDoc::m_nDelenieHodiny, &CHodIntervalDlg::m_nDelenieHodiny, 60,
     CHodIntervalDlg::kDelenieHodiny},
}};

// A number that is not a whole number, or one the dialog would refuse, gives the default.
int ReadBasicSetting(const BasicSetting& b, const QString& ini)
{
    const QString section = QString::fromLatin1(b.section), key = QString::fromLatin1(b.key);
    if (!b.range)
        return ReadIniBool(section, key, b.def, ini);
    bool ok = false;
    const int value = ReadIniString(section, key, QString(), ini).trimmed().toInt(&ok);
    return ok && b.range->Contains(value) ? value : b.def;
}

// The entry that stores `value`, in the form WriteIniInt or WriteIniBool writes.
CProfileFile::Entry BasicSettingEntry(const BasicSetting& b, int value)
{
    const QString text = b.range ? QString::number(value) : QString::fromLatin1(value ? "Y" : "N");
    return {QString::fromLatin1(b.section), QString::fromLatin1(b.key), text};
}

// Status word indexes of the row's columns (column number - 1).
enum : int
{
    colHeslo = 3
};

// A column of the settings row by its name: its status word index and its
// member; none (index -1) without a name.
template <class T> struct SettingColumn
{
    int index = -1;
    T CUserSettingsRow::*member = nullptr;
};

template <class T> SettingColumn<T> Setting(const char* name, const char* suffix)
{
    if (!name)
        return {};
    const std::string full = std::string(name) + suffix;
    for (size_t i = 0; i < kUserSettingsColumns.size(); ++i)
        if (full == kUserSettingsColumns[i].name)
            return {static_cast<int>(i), std::get<T CUserSettingsRow::*>(kUserSettingsColumns[i].member)};
    return {};
}

// The texts of the lists' layouts, bar values and searches, each by its
// row's settings name and the suffix of its column.
struct TextSetting
{
    const char* suffix;
    bool perKind;    // of a kind's filter record, else of a group's layout
    bool nullIsText; // NULL reads as an empty text; else it keeps the default
    void (*read)(CTessaroDoc& doc, int owner, const QString& text);
    QString (*write)(const CTessaroDoc& doc, int owner);
};

const TextSetting kTextSettings[] = {
    {"Column", false, false,
     [](CTessaroDoc& d, int g, const QString& t) { ReadListLayoutText(t, d.Layout(g).columns); },
     [](const CTessaroDoc& d, int g) { return ListLayoutText(d.Layout(g).columns); }},
    {"Export", false, false,
     [](CTessaroDoc& d, int g, const QString& t) { ReadExportLayoutText(t, d.Layout(g).exportColumns); },
     [](const CTessaroDoc& d, int g) { return ExportLayoutText(d.Layout(g).exportColumns); }},
    {"SQL", true, false,
     [](CTessaroDoc& d, int k, const QString& t) { ReadIntListText(t, d.ListFilter(k).barValues); },
     [](const CTessaroDoc& d, int k) { return IntListText(d.ListFilter(k).barValues); }},
    {"Lievik", true, true, [](CTessaroDoc& d, int k, const QString& t) { d.ListFilter(k).search = t; },
     [](const CTessaroDoc& d, int k) { return d.ListFilter(k).search; }},
};

// Calls `f(owner, settings name)` for each group, or each kind that keeps its own filter record.
template <class F> void ForEachOwner(bool perKind, F&& f)
{
    if (!perKind) {
        for (int g = 0; g < ListGroup::Count; ++g)
            f(g, ListGroupOf(g)->settings);
        return;
    }
    for (int k = 0; k < ViewKind::Count; ++k)
        if (ListKind(k).stateKind == k)
            f(k, ListKind(k).settings);
}

} // namespace

void CTessaroDoc::ReadBasicSettings()
{
    const QString ini = IniPath();
    for (const BasicSetting& b : kBasicSettings)
        this->*b.doc = ReadBasicSetting(b, ini);
}

void CTessaroDoc::OnSettings()
{
    // The menu item is greyed without the right; the command checks it again.
    if (!HasRight(RightsArea::Ciselnik, AccessRight::View))
        return;
    // Other workstations share the values: the dialog shows them as they are
    // now, and OK writes only those this user changed, all in one step, so a
    // value another workstation stored meanwhile stays. A write that fails is
    // told and keeps the dialog open; Cancel leaves the document as it was.
    const QString ini = IniPath();
    std::array<int, kBasicSettings.size()> shown{};
    CHodIntervalDlg dlg(nullptr);
    for (size_t i = 0; i < kBasicSettings.size(); ++i) {
        shown[i] = ReadBasicSetting(kBasicSettings[i], ini);
        dlg.*kBasicSettings[i].dlg = shown[i];
    }
    dlg.m_onSave = [&](CHodIntervalDlg& d) {
        std::vector<CProfileFile::Entry> changed;
        for (size_t i = 0; i < kBasicSettings.size(); ++i)
            if (d.*kBasicSettings[i].dlg != shown[i])
                changed.push_back(BasicSettingEntry(kBasicSettings[i], d.*kBasicSettings[i].dlg));
        QString error;
        bool written = false;
        bool busy = false;
        {
            // Another workstation's write is waited for, a few seconds at most.
            const CWaitCursor wait;
            written = CProfileFile::Write(ini, changed, &error, &busy);
        }
        if (written)
            return true;
        // A writer that took long is no fault: OK once more will do.
        Messages().Show(&d, error, AppTitle(), mb::OK | (busy ? mb::ICONWARNING : mb::ICONERROR));
        return false;
    };
    if (dlg.DoModal() != mb::IDOK)
        return;
    for (size_t i = 0; i < kBasicSettings.size(); ++i) {
        const BasicSetting& b = kBasicSettings[i];
        const int value = dlg.*b.dlg;
        this->*b.doc = value != shown[i] ? value : ReadBasicSetting(b, ini);
    }
}

void CTessaroDoc::LoadUserSettings(const CUserSettingsRecord& r)
{
    for (const TextSetting& t : kTextSettings)
        ForEachOwner(t.perKind, [&](int owner, const char* name) {
            const SettingColumn<QString> c = Setting<QString>(name, t.suffix);
            if (c.member && (t.nullIsText || !UserSettingIsNull(r, c.index)))
                t.read(*this, owner, UserSettingText(r, c.index, r.*c.member));
        });
    ForEachOwner(false, [&](int g, const char* name) {
        if (const SettingColumn<unsigned char> c = Setting<unsigned char>(name, "Filter"); c.member)
            Layout(g).filterShown = UserSettingValue(r, c.index, r.*c.member, 1);
    });
    m_bStdToolBar = UserSettingValue(r, 27, r.m_StdToolBar, 1);
    m_bProjektStatus = UserSettingValue(r, 28, r.m_ProjektStatus, 1);
    m_bOutlook = UserSettingValue(r, 36, r.m_Outlook, 0);
    m_bVydavkyStatus = UserSettingValue(r, 60, r.m_VydavkyStatus, 1);
    m_nDiarTyp = UserSettingValue(r, 61, r.m_DiarTyp, 0);
    m_bFakturyStatus = UserSettingValue(r, 68, r.m_FakturyStatus, 1);
    m_nDiarPohlad = UserSettingValue(r, 82, r.m_DiarPohlad, 0);
    m_bCommonNumbering = UserSettingValue(r, 83, r.m_SpisySpolu, 1);
    if (const SerialPortHooks* serial = CSubsystemRegistry::Instance().SerialPort();
        serial && serial->loadSettings)
        serial->loadSettings(*this, r);
}

void CTessaroDoc::FillUserSettings(CUserSettingsRecord& r)
{
    // Layouts, filter values and searches are bound whole: a text longer than
    // the old column is stored complete rather than cut.
    for (const TextSetting& t : kTextSettings)
        ForEachOwner(t.perKind, [&](int owner, const char* name) {
            if (const SettingColumn<QString> c = Setting<QString>(name, t.suffix); c.member)
                PutUserSettingText(r, c.index, r.*c.member, t.write(*this, owner));
        });
    ForEachOwner(false, [&](int g, const char* name) {
        if (const SettingColumn<unsigned char> c = Setting<unsigned char>(name, "Filter"); c.member)
            r.*c.member = static_cast<unsigned char>(Layout(g).filterShown);
    });
    r.m_StdToolBar = static_cast<unsigned char>(m_bStdToolBar);
    r.m_ProjektStatus = static_cast<unsigned char>(m_bProjektStatus);
    r.m_Outlook = static_cast<unsigned char>(m_bOutlook);
    r.m_VydavkyStatus = static_cast<unsigned char>(m_bVydavkyStatus);
    r.m_DiarTyp = static_cast<unsigned char>(m_nDiarTyp);
    r.m_FakturyStatus = static_cast<unsigned char>(m_bFakturyStatus);
    r.m_DiarPohlad = static_cast<unsigned char>(m_nDiarPohlad);
    r.m_SpisySpolu = static_cast<unsigned char>(m_bCommonNumbering);
    if (const SerialPortHooks* serial = CSubsystemRegistry::Instance().SerialPort();
        serial && serial->fillSettings)
        serial->fillSettings(*this, r);
}

void CTessaroDoc::SaveUserSettings()
{
    const int userId = m_nUserID;
    // A damaged data file is written no more; its message has been shown once.
    if (userId == 0 || !m_session.IsOpen() || m_session.IsDamaged())
        return;
    try {
        CUserSettingsQuery q;
        q.m_strWhere = QStringLiteral("ID = ?");
        q.SetParameters({userId});
        q.Open(m_session, m_propsRowset);
        if (q.MoveNext() != S_OK) {
            q.Close();
            return; // the row was deleted meanwhile: nothing to write
        }
        long hr = q.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
        // The identity columns keep what was just read; the password hash is
        // never rewritten here.
        q.SetAllStatus(DBSTATUS_S_OK);
        q.SetStatus(colHeslo, DBSTATUS_S_IGNORE);
        FillUserSettings(q);
        hr = q.SetData(1);
        if (Failed(hr))
            throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
        q.Close();
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s tabuľkou \"Uzivatel\"."), "TessaroDoc", __LINE__);
    }
}
