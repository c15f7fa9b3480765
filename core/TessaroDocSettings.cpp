// The logged-in user's settings row: loaded at login, written back at a
// re-login and when the program ends.
#include "core/TessaroDoc.h"

#include "core/SubsystemRegistry.h"
#include "core/UserSettingsQuery.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

namespace {

// Status word indexes of the row's columns (column number - 1).
enum : int
{
    colHeslo = 3
};

void ReadList(const CUserSettingsRecord& row, int column, const QString& text, std::span<ColumnEntry> table)
{
    if (!UserSettingIsNull(row, column))
        ReadListLayoutText(text, table);
}

void ReadExport(const CUserSettingsRecord& row, int column, const QString& text, std::span<ColumnEntry> table)
{
    if (!UserSettingIsNull(row, column))
        ReadExportLayoutText(text, table);
}

void ReadInts(const CUserSettingsRecord& row, int column, const QString& text, std::span<int> values)
{
    if (!UserSettingIsNull(row, column))
        ReadIntListText(text, values);
}

} // namespace

void CTessaroDoc::LoadUserSettings(const CUserSettingsRecord& r)
{
    ReadList(r, 6, r.m_PartnerColumn, Layout(ListGroup::Partner).columns);
    ReadList(r, 7, r.m_KontaktColumn, Layout(ListGroup::Kontakt).columns);
    ReadList(r, 8, r.m_ProjektColumn, Layout(ListGroup::Spisy).columns);
    ReadList(r, 9, r.m_DokumentColumn, Layout(ListGroup::Dokument).columns);
    ReadList(r, 10, r.m_DiarColumn, Layout(ListGroup::Diar).columns);
    ReadList(r, 11, r.m_PostaColumn, Layout(ListGroup::Posta).columns);
    ReadList(r, 12, r.m_VydavkyColumn, Layout(ListGroup::Vydavky).columns);
    ReadExport(r, 13, r.m_PartnerExport, Layout(ListGroup::Partner).exportColumns);
    ReadExport(r, 14, r.m_KontaktExport, Layout(ListGroup::Kontakt).exportColumns);
    ReadExport(r, 15, r.m_ProjektExport, Layout(ListGroup::Spisy).exportColumns);
    ReadExport(r, 16, r.m_DokumentExport, Layout(ListGroup::Dokument).exportColumns);
    ReadExport(r, 17, r.m_DiarExport, Layout(ListGroup::Diar).exportColumns);
    ReadExport(r, 18, r.m_PostaExport, Layout(ListGroup::Posta).exportColumns);
    ReadExport(r, 19, r.m_VydavkyExport, Layout(ListGroup::Vydavky).exportColumns);
    ReadInts(r, 20, r.m_PartnerSQL, ListFilter(ViewKind::Partner).barValues);
    ReadInts(r, 21, r.m_KontaktSQL, ListFilter(ViewKind::Kontakt).barValues);
    ReadInts(r, 22, r.m_ProjektSQL, ListFilter(ViewKind::Spisy).barValues);
    ReadInts(r, 23, r.m_DokumentSQL, ListFilter(ViewKind::Dokument).barValues);
    ReadInts(r, 24, r.m_DiarSQL, ListFilter(ViewKind::DiarTree).barValues);
    ReadInts(r, 25, r.m_PostaSQL, ListFilter(ViewKind::Posta).barValues);
    ReadInts(r, 26, r.m_VydavkySQL, ListFilter(ViewKind::Vydavky).barValues);
    m_bStdToolBar = UserSettingValue(r, 27, r.m_StdToolBar, 1);
    m_bProjektStatus = UserSettingValue(r, 28, r.m_ProjektStatus, 1);
    Layout(ListGroup::Partner).filterShown = UserSettingValue(r, 29, r.m_PartnerFilter, 1);
    Layout(ListGroup::Kontakt).filterShown = UserSettingValue(r, 30, r.m_KontaktFilter, 1);
    Layout(ListGroup::Spisy).filterShown = UserSettingValue(r, 31, r.m_ProjektFilter, 1);
    Layout(ListGroup::Dokument).filterShown = UserSettingValue(r, 32, r.m_DokumentFilter, 1);
    Layout(ListGroup::Diar).filterShown = UserSettingValue(r, 33, r.m_DiarFilter, 1);
    Layout(ListGroup::Posta).filterShown = UserSettingValue(r, 34, r.m_PostaFilter, 1);
    Layout(ListGroup::Vydavky).filterShown = UserSettingValue(r, 35, r.m_VydavkyFilter, 1);
    m_bOutlook = UserSettingValue(r, 36, r.m_Outlook, 0);
    ListFilter(ViewKind::Partner).search = UserSettingText(r, 37, r.m_PartnerLievik);
    ListFilter(ViewKind::Kontakt).search = UserSettingText(r, 38, r.m_KontaktLievik);
    ListFilter(ViewKind::Spisy).search = UserSettingText(r, 39, r.m_ProjektLievik);
    ListFilter(ViewKind::Dokument).search = UserSettingText(r, 40, r.m_DokumentLievik);
    ListFilter(ViewKind::DiarTree).search = UserSettingText(r, 41, r.m_DiarLievik);
    ListFilter(ViewKind::Posta).search = UserSettingText(r, 42, r.m_PostaLievik);
    ListFilter(ViewKind::Vydavky).search = UserSettingText(r, 43, r.m_VydavkyLievik);
    m_bVydavkyStatus = UserSettingValue(r, 60, r.m_VydavkyStatus, 1);
    m_nDiarTyp = UserSettingValue(r, 61, r.m_DiarTyp, 0);
    ReadList(r, 62, r.m_FakturyColumn, Layout(ListGroup::Faktury).columns);
    ReadExport(r, 63, r.m_FakturyExport, Layout(ListGroup::Faktury).exportColumns);
    ReadInts(r, 64, r.m_FakturaciaSQL, ListFilter(ViewKind::Fakturacia).barValues);
    ReadInts(r, 65, r.m_FakturySQL, ListFilter(ViewKind::Faktury).barValues);
    ReadInts(r, 66, r.m_ZalohoveSQL, ListFilter(ViewKind::Zalohove).barValues);
    ReadInts(r, 67, r.m_TrovySQL, ListFilter(ViewKind::Trovy).barValues);
    m_bFakturyStatus = UserSettingValue(r, 68, r.m_FakturyStatus, 1);
    Layout(ListGroup::Faktury).filterShown = UserSettingValue(r, 69, r.m_FakturyFilter, 1);
    ListFilter(ViewKind::Fakturacia).search = UserSettingText(r, 70, r.m_FakturaciaLievik);
    ListFilter(ViewKind::Faktury).search = UserSettingText(r, 71, r.m_FakturyLievik);
    ListFilter(ViewKind::Zalohove).search = UserSettingText(r, 72, r.m_ZalohoveLievik);
    ListFilter(ViewKind::Trovy).search = UserSettingText(r, 73, r.m_TrovyLievik);
    ReadInts(r, 74, r.m_TrestnaSQL, ListFilter(ViewKind::Trestne).barValues);
    ReadInts(r, 75, r.m_SporovaSQL, ListFilter(ViewKind::Sporove).barValues);
    ReadInts(r, 76, r.m_NesporObchodSQL, ListFilter(ViewKind::NesporObch).barValues);
    ReadInts(r, 77, r.m_NesporObcanSQL, ListFilter(ViewKind::NesporObcan).barValues);
    ListFilter(ViewKind::Trestne).search = UserSettingText(r, 78, r.m_TrestnaLievik);
    ListFilter(ViewKind::Sporove).search = UserSettingText(r, 79, r.m_SporovaLievik);
    ListFilter(ViewKind::NesporObch).search = UserSettingText(r, 80, r.m_NesporObchodLievik);
    ListFilter(ViewKind::NesporObcan).search = UserSettingText(r, 81, r.m_NesporObcanLievik);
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
    PutUserSettingText(r, 6, r.m_PartnerColumn, ListLayoutText(Layout(ListGroup::Partner).columns));
    PutUserSettingText(r, 7, r.m_KontaktColumn, ListLayoutText(Layout(ListGroup::Kontakt).columns));
    PutUserSettingText(r, 8, r.m_ProjektColumn, ListLayoutText(Layout(ListGroup::Spisy).columns));
    PutUserSettingText(r, 9, r.m_DokumentColumn, ListLayoutText(Layout(ListGroup::Dokument).columns));
    PutUserSettingText(r, 10, r.m_DiarColumn, ListLayoutText(Layout(ListGroup::Diar).columns));
    PutUserSettingText(r, 11, r.m_PostaColumn, ListLayoutText(Layout(ListGroup::Posta).columns));
    PutUserSettingText(r, 12, r.m_VydavkyColumn, ListLayoutText(Layout(ListGroup::Vydavky).columns));
    PutUserSettingText(r, 13, r.m_PartnerExport, ExportLayoutText(Layout(ListGroup::Partner).exportColumns));
    PutUserSettingText(r, 14, r.m_KontaktExport, ExportLayoutText(Layout(ListGroup::Kontakt).exportColumns));
    PutUserSettingText(r, 15, r.m_ProjektExport, ExportLayoutText(Layout(ListGroup::Spisy).exportColumns));
    PutUserSettingText(r, 16, r.m_DokumentExport,
                       ExportLayoutText(Layout(ListGroup::Dokument).exportColumns));
    PutUserSettingText(r, 17, r.m_DiarExport, ExportLayoutText(Layout(ListGroup::Diar).exportColumns));
    PutUserSettingText(r, 18, r.m_PostaExport, ExportLayoutText(Layout(ListGroup::Posta).exportColumns));
    PutUserSettingText(r, 19, r.m_VydavkyExport, ExportLayoutText(Layout(ListGroup::Vydavky).exportColumns));
    PutUserSettingText(r, 20, r.m_PartnerSQL, IntListText(ListFilter(ViewKind::Partner).barValues));
    PutUserSettingText(r, 21, r.m_KontaktSQL, IntListText(ListFilter(ViewKind::Kontakt).barValues));
    PutUserSettingText(r, 22, r.m_ProjektSQL, IntListText(ListFilter(ViewKind::Spisy).barValues));
    PutUserSettingText(r, 23, r.m_DokumentSQL, IntListText(ListFilter(ViewKind::Dokument).barValues));
    PutUserSettingText(r, 24, r.m_DiarSQL, IntListText(ListFilter(ViewKind::DiarTree).barValues));
    PutUserSettingText(r, 25, r.m_PostaSQL, IntListText(ListFilter(ViewKind::Posta).barValues));
    PutUserSettingText(r, 26, r.m_VydavkySQL, IntListText(ListFilter(ViewKind::Vydavky).barValues));
    r.m_StdToolBar = static_cast<unsigned char>(m_bStdToolBar);
    r.m_ProjektStatus = static_cast<unsigned char>(m_bProjektStatus);
    r.m_PartnerFilter = static_cast<unsigned char>(Layout(ListGroup::Partner).filterShown);
    r.m_KontaktFilter = static_cast<unsigned char>(Layout(ListGroup::Kontakt).filterShown);
    r.m_ProjektFilter = static_cast<unsigned char>(Layout(ListGroup::Spisy).filterShown);
    r.m_DokumentFilter = static_cast<unsigned char>(Layout(ListGroup::Dokument).filterShown);
    r.m_DiarFilter = static_cast<unsigned char>(Layout(ListGroup::Diar).filterShown);
    r.m_PostaFilter = static_cast<unsigned char>(Layout(ListGroup::Posta).filterShown);
    r.m_VydavkyFilter = static_cast<unsigned char>(Layout(ListGroup::Vydavky).filterShown);
    r.m_Outlook = static_cast<unsigned char>(m_bOutlook);
    PutUserSettingText(r, 37, r.m_PartnerLievik, ListFilter(ViewKind::Partner).search);
    PutUserSettingText(r, 38, r.m_KontaktLievik, ListFilter(ViewKind::Kontakt).search);
    PutUserSettingText(r, 39, r.m_ProjektLievik, ListFilter(ViewKind::Spisy).search);
    PutUserSettingText(r, 40, r.m_DokumentLievik, ListFilter(ViewKind::Dokument).search);
    PutUserSettingText(r, 41, r.m_DiarLievik, ListFilter(ViewKind::DiarTree).search);
    PutUserSettingText(r, 42, r.m_PostaLievik, ListFilter(ViewKind::Posta).search);
    PutUserSettingText(r, 43, r.m_VydavkyLievik, ListFilter(ViewKind::Vydavky).search);
    r.m_VydavkyStatus = static_cast<unsigned char>(m_bVydavkyStatus);
    r.m_DiarTyp = static_cast<unsigned char>(m_nDiarTyp);
    PutUserSettingText(r, 62, r.m_FakturyColumn, ListLayoutText(Layout(ListGroup::Faktury).columns));
    PutUserSettingText(r, 63, r.m_FakturyExport, ExportLayoutText(Layout(ListGroup::Faktury).exportColumns));
    PutUserSettingText(r, 64, r.m_FakturaciaSQL, IntListText(ListFilter(ViewKind::Fakturacia).barValues));
    PutUserSettingText(r, 65, r.m_FakturySQL, IntListText(ListFilter(ViewKind::Faktury).barValues));
    PutUserSettingText(r, 66, r.m_ZalohoveSQL, IntListText(ListFilter(ViewKind::Zalohove).barValues));
    PutUserSettingText(r, 67, r.m_TrovySQL, IntListText(ListFilter(ViewKind::Trovy).barValues));
    r.m_FakturyStatus = static_cast<unsigned char>(m_bFakturyStatus);
    r.m_FakturyFilter = static_cast<unsigned char>(Layout(ListGroup::Faktury).filterShown);
    PutUserSettingText(r, 70, r.m_FakturaciaLievik, ListFilter(ViewKind::Fakturacia).search);
    PutUserSettingText(r, 71, r.m_FakturyLievik, ListFilter(ViewKind::Faktury).search);
    PutUserSettingText(r, 72, r.m_ZalohoveLievik, ListFilter(ViewKind::Zalohove).search);
    PutUserSettingText(r, 73, r.m_TrovyLievik, ListFilter(ViewKind::Trovy).search);
    PutUserSettingText(r, 74, r.m_TrestnaSQL, IntListText(ListFilter(ViewKind::Trestne).barValues));
    PutUserSettingText(r, 75, r.m_SporovaSQL, IntListText(ListFilter(ViewKind::Sporove).barValues));
    PutUserSettingText(r, 76, r.m_NesporObchodSQL, IntListText(ListFilter(ViewKind::NesporObch).barValues));
    PutUserSettingText(r, 77, r.m_NesporObcanSQL, IntListText(ListFilter(ViewKind::NesporObcan).barValues));
    PutUserSettingText(r, 78, r.m_TrestnaLievik, ListFilter(ViewKind::Trestne).search);
    PutUserSettingText(r, 79, r.m_SporovaLievik, ListFilter(ViewKind::Sporove).search);
    PutUserSettingText(r, 80, r.m_NesporObchodLievik, ListFilter(ViewKind::NesporObch).search);
    PutUserSettingText(r, 81, r.m_NesporObcanLievik, ListFilter(ViewKind::NesporObcan).search);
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
