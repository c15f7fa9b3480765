// The logged-in user's settings row: loaded at login, written back at a
// re-login and when the program ends.
#include "core/TessaroDoc.h"

#include "core/UserSettingsQuery.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

namespace {

// Status word indexes of the row's columns (column number - 1).
enum : int
{
    colHeslo = 3
};

bool IsNull(const CUserSettingsRecord& row, int column)
{
    return row.GetStatus(column) == DBSTATUS_S_ISNULL;
}

// Flags and numbers: the column's value, or the default when NULL.
int Value(const CUserSettingsRecord& row, int column, int value, int def)
{
    return IsNull(row, column) ? def : value;
}

QString Text(const CUserSettingsRecord& row, int column, const QString& value, const QString& def = QString())
{
    return IsNull(row, column) ? def : value;
}

template <size_t N>
void ReadList(const CUserSettingsRecord& row, int column, const QString& text,
              std::array<ColumnEntry, N>& table)
{
    if (!IsNull(row, column))
        ReadListLayoutText(text, table);
}

template <size_t N>
void ReadExport(const CUserSettingsRecord& row, int column, const QString& text,
                std::array<ColumnEntry, N>& table)
{
    if (!IsNull(row, column))
        ReadExportLayoutText(text, table);
}

template <size_t N>
void ReadInts(const CUserSettingsRecord& row, int column, const QString& text, std::array<int, N>& values)
{
    if (!IsNull(row, column))
        ReadIntListText(text, values);
}

// An empty text is stored as NULL.
void PutText(CUserSettingsRecord& row, int column, QString& buffer, const QString& text)
{
    buffer = text;
    row.SetStatus(column, text.isEmpty() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

} // namespace

void CTessaroDoc::LoadUserSettings(const CUserSettingsRecord& r)
{
    ReadList(r, 6, r.m_PartnerColumn, m_PartnerColumns);
    ReadList(r, 7, r.m_KontaktColumn, m_KontaktColumns);
    ReadList(r, 8, r.m_ProjektColumn, m_ProjektColumns);
    ReadList(r, 9, r.m_DokumentColumn, m_DokumentColumns);
    ReadList(r, 10, r.m_DiarColumn, m_DiarColumns);
    ReadList(r, 11, r.m_PostaColumn, m_PostaColumns);
    ReadList(r, 12, r.m_VydavkyColumn, m_VydavkyColumns);
    ReadExport(r, 13, r.m_PartnerExport, m_PartnerExport);
    ReadExport(r, 14, r.m_KontaktExport, m_KontaktExport);
    ReadExport(r, 15, r.m_ProjektExport, m_ProjektExport);
    ReadExport(r, 16, r.m_DokumentExport, m_DokumentExport);
    ReadExport(r, 17, r.m_DiarExport, m_DiarExport);
    ReadExport(r, 18, r.m_PostaExport, m_PostaExport);
    ReadExport(r, 19, r.m_VydavkyExport, m_VydavkyExport);
    ReadInts(r, 20, r.m_PartnerSQL, m_PartnerBarValues);
    ReadInts(r, 21, r.m_KontaktSQL, m_KontaktBarValues);
    ReadInts(r, 22, r.m_ProjektSQL, m_ProjektBarValues);
    ReadInts(r, 23, r.m_DokumentSQL, m_DokumentBarValues);
    ReadInts(r, 24, r.m_DiarSQL, m_DiarBarValues);
    ReadInts(r, 25, r.m_PostaSQL, m_PostaBarValues);
    ReadInts(r, 26, r.m_VydavkySQL, m_VydavkyBarValues);
    m_bStdToolBar = Value(r, 27, r.m_StdToolBar, 1);
    m_bProjektStatus = Value(r, 28, r.m_ProjektStatus, 1);
    m_bPartnerFilter = Value(r, 29, r.m_PartnerFilter, 1);
    m_bKontaktFilter = Value(r, 30, r.m_KontaktFilter, 1);
    m_bProjektFilter = Value(r, 31, r.m_ProjektFilter, 1);
    m_bDokumentFilter = Value(r, 32, r.m_DokumentFilter, 1);
    m_bDiarFilter = Value(r, 33, r.m_DiarFilter, 1);
    m_bPostaFilter = Value(r, 34, r.m_PostaFilter, 1);
    m_bVydavkyFilter = Value(r, 35, r.m_VydavkyFilter, 1);
    m_bOutlook = Value(r, 36, r.m_Outlook, 0);
    m_strPartnerSearch = Text(r, 37, r.m_PartnerLievik);
    m_strKontaktSearch = Text(r, 38, r.m_KontaktLievik);
    m_strProjektSearch = Text(r, 39, r.m_ProjektLievik);
    m_strDokumentSearch = Text(r, 40, r.m_DokumentLievik);
    m_strDiarSearch = Text(r, 41, r.m_DiarLievik);
    m_strPostaSearch = Text(r, 42, r.m_PostaLievik);
    m_strVydavkySearch = Text(r, 43, r.m_VydavkyLievik);
    m_ComPort.IntitDevice = Text(r, 44, r.m_IntitDevice);
    m_ComPort.Call = Text(r, 45, r.m_Call);
    m_ComPort.Ready = Text(r, 46, r.m_Ready);
    m_ComPort.Clip = Text(r, 47, r.m_Clip);
    m_ComPort.Clip1 = Value(r, 48, r.m_Clip1, 0);
    m_ComPort.Zodvihni = Text(r, 49, r.m_Zodvihni);
    m_ComPort.Poloz = Text(r, 50, r.m_Poloz);
    m_ComPort.CloseDevice = Text(r, 51, r.m_CloseDevice);
    m_ComPort.Port = Text(r, 52, r.m_Port, QStringLiteral("COM1"));
    m_ComPort.BaudRate = Value(r, 53, static_cast<int>(r.m_BaudRate), 9600);
    m_ComPort.ByteSize = Value(r, 54, r.m_ByteSize, 8);
    m_ComPort.Parity = Value(r, 55, r.m_Parity, 0);
    m_ComPort.StopBits = Value(r, 56, r.m_StopBits, 0);
    m_ComPort.Voice = Value(r, 57, r.m_Voice, 0);
    m_ComPort.Vytacat = Value(r, 58, r.m_Vytacat, 0);
    m_ComPort.Prijimat = Value(r, 59, r.m_Prijimat, 0);
    m_bVydavkyStatus = Value(r, 60, r.m_VydavkyStatus, 1);
    m_nDiarTyp = Value(r, 61, r.m_DiarTyp, 0);
    ReadList(r, 62, r.m_FakturyColumn, m_FakturyColumns);
    ReadExport(r, 63, r.m_FakturyExport, m_FakturyExport);
    ReadInts(r, 64, r.m_FakturaciaSQL, m_FakturaciaBarValues);
    ReadInts(r, 65, r.m_FakturySQL, m_FakturyBarValues);
    ReadInts(r, 66, r.m_ZalohoveSQL, m_ZalohoveBarValues);
    ReadInts(r, 67, r.m_TrovySQL, m_TrovyBarValues);
    m_bFakturyStatus = Value(r, 68, r.m_FakturyStatus, 1);
    m_bFakturyFilter = Value(r, 69, r.m_FakturyFilter, 1);
    m_strFakturaciaSearch = Text(r, 70, r.m_FakturaciaLievik);
    m_strFakturySearch = Text(r, 71, r.m_FakturyLievik);
    m_strZalohoveSearch = Text(r, 72, r.m_ZalohoveLievik);
    m_strTrovySearch = Text(r, 73, r.m_TrovyLievik);
    ReadInts(r, 74, r.m_TrestnaSQL, m_TrestnaBarValues);
    ReadInts(r, 75, r.m_SporovaSQL, m_SporovaBarValues);
    ReadInts(r, 76, r.m_NesporObchodSQL, m_NesporObchodBarValues);
    ReadInts(r, 77, r.m_NesporObcanSQL, m_NesporObcanBarValues);
    m_strTrestnaSearch = Text(r, 78, r.m_TrestnaLievik);
    m_strSporovaSearch = Text(r, 79, r.m_SporovaLievik);
    m_strNesporObchodSearch = Text(r, 80, r.m_NesporObchodLievik);
    m_strNesporObcanSearch = Text(r, 81, r.m_NesporObcanLievik);
    m_nDiarPohlad = Value(r, 82, r.m_DiarPohlad, 0);
    m_bCommonNumbering = Value(r, 83, r.m_SpisySpolu, 1);
}

void CTessaroDoc::FillUserSettings(CUserSettingsRecord& r) const
{
    // Layouts, filter values and searches are bound whole: a text longer than
    // the old column is stored complete rather than cut.
    PutText(r, 6, r.m_PartnerColumn, ListLayoutText(m_PartnerColumns));
    PutText(r, 7, r.m_KontaktColumn, ListLayoutText(m_KontaktColumns));
    PutText(r, 8, r.m_ProjektColumn, ListLayoutText(m_ProjektColumns));
    PutText(r, 9, r.m_DokumentColumn, ListLayoutText(m_DokumentColumns));
    PutText(r, 10, r.m_DiarColumn, ListLayoutText(m_DiarColumns));
    PutText(r, 11, r.m_PostaColumn, ListLayoutText(m_PostaColumns));
    PutText(r, 12, r.m_VydavkyColumn, ListLayoutText(m_VydavkyColumns));
    PutText(r, 13, r.m_PartnerExport, ExportLayoutText(m_PartnerExport));
    PutText(r, 14, r.m_KontaktExport, ExportLayoutText(m_KontaktExport));
    PutText(r, 15, r.m_ProjektExport, ExportLayoutText(m_ProjektExport));
    PutText(r, 16, r.m_DokumentExport, ExportLayoutText(m_DokumentExport));
    PutText(r, 17, r.m_DiarExport, ExportLayoutText(m_DiarExport));
    PutText(r, 18, r.m_PostaExport, ExportLayoutText(m_PostaExport));
    PutText(r, 19, r.m_VydavkyExport, ExportLayoutText(m_VydavkyExport));
    PutText(r, 20, r.m_PartnerSQL, IntListText(m_PartnerBarValues));
    PutText(r, 21, r.m_KontaktSQL, IntListText(m_KontaktBarValues));
    PutText(r, 22, r.m_ProjektSQL, IntListText(m_ProjektBarValues));
    PutText(r, 23, r.m_DokumentSQL, IntListText(m_DokumentBarValues));
    PutText(r, 24, r.m_DiarSQL, IntListText(m_DiarBarValues));
    PutText(r, 25, r.m_PostaSQL, IntListText(m_PostaBarValues));
    PutText(r, 26, r.m_VydavkySQL, IntListText(m_VydavkyBarValues));
    r.m_StdToolBar = static_cast<unsigned char>(m_bStdToolBar);
    r.m_ProjektStatus = static_cast<unsigned char>(m_bProjektStatus);
    r.m_PartnerFilter = static_cast<unsigned char>(m_bPartnerFilter);
    r.m_KontaktFilter = static_cast<unsigned char>(m_bKontaktFilter);
    r.m_ProjektFilter = static_cast<unsigned char>(m_bProjektFilter);
    r.m_DokumentFilter = static_cast<unsigned char>(m_bDokumentFilter);
    r.m_DiarFilter = static_cast<unsigned char>(m_bDiarFilter);
    r.m_PostaFilter = static_cast<unsigned char>(m_bPostaFilter);
    r.m_VydavkyFilter = static_cast<unsigned char>(m_bVydavkyFilter);
    r.m_Outlook = static_cast<unsigned char>(m_bOutlook);
    PutText(r, 37, r.m_PartnerLievik, m_strPartnerSearch);
    PutText(r, 38, r.m_KontaktLievik, m_strKontaktSearch);
    PutText(r, 39, r.m_ProjektLievik, m_strProjektSearch);
    PutText(r, 40, r.m_DokumentLievik, m_strDokumentSearch);
    PutText(r, 41, r.m_DiarLievik, m_strDiarSearch);
    PutText(r, 42, r.m_PostaLievik, m_strPostaSearch);
    PutText(r, 43, r.m_VydavkyLievik, m_strVydavkySearch);
    PutText(r, 44, r.m_IntitDevice, m_ComPort.IntitDevice);
    PutText(r, 45, r.m_Call, m_ComPort.Call);
    PutText(r, 46, r.m_Ready, m_ComPort.Ready);
    PutText(r, 47, r.m_Clip, m_ComPort.Clip);
    r.m_Clip1 = static_cast<short>(m_ComPort.Clip1);
    PutText(r, 49, r.m_Zodvihni, m_ComPort.Zodvihni);
    PutText(r, 50, r.m_Poloz, m_ComPort.Poloz);
    PutText(r, 51, r.m_CloseDevice, m_ComPort.CloseDevice);
    PutText(r, 52, r.m_Port, m_ComPort.Port);
    r.m_BaudRate = m_ComPort.BaudRate;
    r.m_ByteSize = static_cast<unsigned char>(m_ComPort.ByteSize);
    r.m_Parity = static_cast<unsigned char>(m_ComPort.Parity);
    r.m_StopBits = static_cast<unsigned char>(m_ComPort.StopBits);
    r.m_Voice = static_cast<short>(m_ComPort.Voice);
    r.m_Vytacat = static_cast<unsigned char>(m_ComPort.Vytacat);
    r.m_Prijimat = static_cast<unsigned char>(m_ComPort.Prijimat);
    r.m_VydavkyStatus = static_cast<unsigned char>(m_bVydavkyStatus);
    r.m_DiarTyp = static_cast<unsigned char>(m_nDiarTyp);
    PutText(r, 62, r.m_FakturyColumn, ListLayoutText(m_FakturyColumns));
    PutText(r, 63, r.m_FakturyExport, ExportLayoutText(m_FakturyExport));
    PutText(r, 64, r.m_FakturaciaSQL, IntListText(m_FakturaciaBarValues));
    PutText(r, 65, r.m_FakturySQL, IntListText(m_FakturyBarValues));
    PutText(r, 66, r.m_ZalohoveSQL, IntListText(m_ZalohoveBarValues));
    PutText(r, 67, r.m_TrovySQL, IntListText(m_TrovyBarValues));
    r.m_FakturyStatus = static_cast<unsigned char>(m_bFakturyStatus);
    r.m_FakturyFilter = static_cast<unsigned char>(m_bFakturyFilter);
    PutText(r, 70, r.m_FakturaciaLievik, m_strFakturaciaSearch);
    PutText(r, 71, r.m_FakturyLievik, m_strFakturySearch);
    PutText(r, 72, r.m_ZalohoveLievik, m_strZalohoveSearch);
    PutText(r, 73, r.m_TrovyLievik, m_strTrovySearch);
    PutText(r, 74, r.m_TrestnaSQL, IntListText(m_TrestnaBarValues));
    PutText(r, 75, r.m_SporovaSQL, IntListText(m_SporovaBarValues));
    PutText(r, 76, r.m_NesporObchodSQL, IntListText(m_NesporObchodBarValues));
    PutText(r, 77, r.m_NesporObcanSQL, IntListText(m_NesporObcanBarValues));
    PutText(r, 78, r.m_TrestnaLievik, m_strTrestnaSearch);
    PutText(r, 79, r.m_SporovaLievik, m_strSporovaSearch);
    PutText(r, 80, r.m_NesporObchodLievik, m_strNesporObchodSearch);
    PutText(r, 81, r.m_NesporObcanLievik, m_strNesporObcanSearch);
    r.m_DiarPohlad = static_cast<unsigned char>(m_nDiarPohlad);
    r.m_SpisySpolu = static_cast<unsigned char>(m_bCommonNumbering);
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
