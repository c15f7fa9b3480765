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

void ReadList(const CUserSettingsRecord& row, int column, const QString& text, std::span<ColumnEntry> table)
{
    if (!IsNull(row, column))
        ReadListLayoutText(text, table);
}

void ReadExport(const CUserSettingsRecord& row, int column, const QString& text, std::span<ColumnEntry> table)
{
    if (!IsNull(row, column))
        ReadExportLayoutText(text, table);
}

void ReadInts(const CUserSettingsRecord& row, int column, const QString& text, std::span<int> values)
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
    m_bStdToolBar = Value(r, 27, r.m_StdToolBar, 1);
    m_bProjektStatus = Value(r, 28, r.m_ProjektStatus, 1);
    Layout(ListGroup::Partner).filterShown = Value(r, 29, r.m_PartnerFilter, 1);
    Layout(ListGroup::Kontakt).filterShown = Value(r, 30, r.m_KontaktFilter, 1);
    Layout(ListGroup::Spisy).filterShown = Value(r, 31, r.m_ProjektFilter, 1);
    Layout(ListGroup::Dokument).filterShown = Value(r, 32, r.m_DokumentFilter, 1);
    Layout(ListGroup::Diar).filterShown = Value(r, 33, r.m_DiarFilter, 1);
    Layout(ListGroup::Posta).filterShown = Value(r, 34, r.m_PostaFilter, 1);
    Layout(ListGroup::Vydavky).filterShown = Value(r, 35, r.m_VydavkyFilter, 1);
    m_bOutlook = Value(r, 36, r.m_Outlook, 0);
    ListFilter(ViewKind::Partner).search = Text(r, 37, r.m_PartnerLievik);
    ListFilter(ViewKind::Kontakt).search = Text(r, 38, r.m_KontaktLievik);
    ListFilter(ViewKind::Spisy).search = Text(r, 39, r.m_ProjektLievik);
    ListFilter(ViewKind::Dokument).search = Text(r, 40, r.m_DokumentLievik);
    ListFilter(ViewKind::DiarTree).search = Text(r, 41, r.m_DiarLievik);
    ListFilter(ViewKind::Posta).search = Text(r, 42, r.m_PostaLievik);
    ListFilter(ViewKind::Vydavky).search = Text(r, 43, r.m_VydavkyLievik);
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
    ReadList(r, 62, r.m_FakturyColumn, Layout(ListGroup::Faktury).columns);
    ReadExport(r, 63, r.m_FakturyExport, Layout(ListGroup::Faktury).exportColumns);
    ReadInts(r, 64, r.m_FakturaciaSQL, ListFilter(ViewKind::Fakturacia).barValues);
    ReadInts(r, 65, r.m_FakturySQL, ListFilter(ViewKind::Faktury).barValues);
    ReadInts(r, 66, r.m_ZalohoveSQL, ListFilter(ViewKind::Zalohove).barValues);
    ReadInts(r, 67, r.m_TrovySQL, ListFilter(ViewKind::Trovy).barValues);
    m_bFakturyStatus = Value(r, 68, r.m_FakturyStatus, 1);
    Layout(ListGroup::Faktury).filterShown = Value(r, 69, r.m_FakturyFilter, 1);
    ListFilter(ViewKind::Fakturacia).search = Text(r, 70, r.m_FakturaciaLievik);
    ListFilter(ViewKind::Faktury).search = Text(r, 71, r.m_FakturyLievik);
    ListFilter(ViewKind::Zalohove).search = Text(r, 72, r.m_ZalohoveLievik);
    ListFilter(ViewKind::Trovy).search = Text(r, 73, r.m_TrovyLievik);
    ReadInts(r, 74, r.m_TrestnaSQL, ListFilter(ViewKind::Trestne).barValues);
    ReadInts(r, 75, r.m_SporovaSQL, ListFilter(ViewKind::Sporove).barValues);
    ReadInts(r, 76, r.m_NesporObchodSQL, ListFilter(ViewKind::NesporObch).barValues);
    ReadInts(r, 77, r.m_NesporObcanSQL, ListFilter(ViewKind::NesporObcan).barValues);
    ListFilter(ViewKind::Trestne).search = Text(r, 78, r.m_TrestnaLievik);
    ListFilter(ViewKind::Sporove).search = Text(r, 79, r.m_SporovaLievik);
    ListFilter(ViewKind::NesporObch).search = Text(r, 80, r.m_NesporObchodLievik);
    ListFilter(ViewKind::NesporObcan).search = Text(r, 81, r.m_NesporObcanLievik);
    m_nDiarPohlad = Value(r, 82, r.m_DiarPohlad, 0);
    m_bCommonNumbering = Value(r, 83, r.m_SpisySpolu, 1);
}

void CTessaroDoc::FillUserSettings(CUserSettingsRecord& r) const
{
    // Layouts, filter values and searches are bound whole: a text longer than
    // the old column is stored complete rather than cut.
    PutText(r, 6, r.m_PartnerColumn, ListLayoutText(Layout(ListGroup::Partner).columns));
    PutText(r, 7, r.m_KontaktColumn, ListLayoutText(Layout(ListGroup::Kontakt).columns));
    PutText(r, 8, r.m_ProjektColumn, ListLayoutText(Layout(ListGroup::Spisy).columns));
    PutText(r, 9, r.m_DokumentColumn, ListLayoutText(Layout(ListGroup::Dokument).columns));
    PutText(r, 10, r.m_DiarColumn, ListLayoutText(Layout(ListGroup::Diar).columns));
    PutText(r, 11, r.m_PostaColumn, ListLayoutText(Layout(ListGroup::Posta).columns));
    PutText(r, 12, r.m_VydavkyColumn, ListLayoutText(Layout(ListGroup::Vydavky).columns));
    PutText(r, 13, r.m_PartnerExport, ExportLayoutText(Layout(ListGroup::Partner).exportColumns));
    PutText(r, 14, r.m_KontaktExport, ExportLayoutText(Layout(ListGroup::Kontakt).exportColumns));
    PutText(r, 15, r.m_ProjektExport, ExportLayoutText(Layout(ListGroup::Spisy).exportColumns));
    PutText(r, 16, r.m_DokumentExport, ExportLayoutText(Layout(ListGroup::Dokument).exportColumns));
    PutText(r, 17, r.m_DiarExport, ExportLayoutText(Layout(ListGroup::Diar).exportColumns));
    PutText(r, 18, r.m_PostaExport, ExportLayoutText(Layout(ListGroup::Posta).exportColumns));
    PutText(r, 19, r.m_VydavkyExport, ExportLayoutText(Layout(ListGroup::Vydavky).exportColumns));
    PutText(r, 20, r.m_PartnerSQL, IntListText(ListFilter(ViewKind::Partner).barValues));
    PutText(r, 21, r.m_KontaktSQL, IntListText(ListFilter(ViewKind::Kontakt).barValues));
    PutText(r, 22, r.m_ProjektSQL, IntListText(ListFilter(ViewKind::Spisy).barValues));
    PutText(r, 23, r.m_DokumentSQL, IntListText(ListFilter(ViewKind::Dokument).barValues));
    PutText(r, 24, r.m_DiarSQL, IntListText(ListFilter(ViewKind::DiarTree).barValues));
    PutText(r, 25, r.m_PostaSQL, IntListText(ListFilter(ViewKind::Posta).barValues));
    PutText(r, 26, r.m_VydavkySQL, IntListText(ListFilter(ViewKind::Vydavky).barValues));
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
    PutText(r, 37, r.m_PartnerLievik, ListFilter(ViewKind::Partner).search);
    PutText(r, 38, r.m_KontaktLievik, ListFilter(ViewKind::Kontakt).search);
    PutText(r, 39, r.m_ProjektLievik, ListFilter(ViewKind::Spisy).search);
    PutText(r, 40, r.m_DokumentLievik, ListFilter(ViewKind::Dokument).search);
    PutText(r, 41, r.m_DiarLievik, ListFilter(ViewKind::DiarTree).search);
    PutText(r, 42, r.m_PostaLievik, ListFilter(ViewKind::Posta).search);
    PutText(r, 43, r.m_VydavkyLievik, ListFilter(ViewKind::Vydavky).search);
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
    PutText(r, 62, r.m_FakturyColumn, ListLayoutText(Layout(ListGroup::Faktury).columns));
    PutText(r, 63, r.m_FakturyExport, ExportLayoutText(Layout(ListGroup::Faktury).exportColumns));
    PutText(r, 64, r.m_FakturaciaSQL, IntListText(ListFilter(ViewKind::Fakturacia).barValues));
    PutText(r, 65, r.m_FakturySQL, IntListText(ListFilter(ViewKind::Faktury).barValues));
    PutText(r, 66, r.m_ZalohoveSQL, IntListText(ListFilter(ViewKind::Zalohove).barValues));
    PutText(r, 67, r.m_TrovySQL, IntListText(ListFilter(ViewKind::Trovy).barValues));
    r.m_FakturyStatus = static_cast<unsigned char>(m_bFakturyStatus);
    r.m_FakturyFilter = static_cast<unsigned char>(Layout(ListGroup::Faktury).filterShown);
    PutText(r, 70, r.m_FakturaciaLievik, ListFilter(ViewKind::Fakturacia).search);
    PutText(r, 71, r.m_FakturyLievik, ListFilter(ViewKind::Faktury).search);
    PutText(r, 72, r.m_ZalohoveLievik, ListFilter(ViewKind::Zalohove).search);
    PutText(r, 73, r.m_TrovyLievik, ListFilter(ViewKind::Trovy).search);
    PutText(r, 74, r.m_TrestnaSQL, IntListText(ListFilter(ViewKind::Trestne).barValues));
    PutText(r, 75, r.m_SporovaSQL, IntListText(ListFilter(ViewKind::Sporove).barValues));
    PutText(r, 76, r.m_NesporObchodSQL, IntListText(ListFilter(ViewKind::NesporObch).barValues));
    PutText(r, 77, r.m_NesporObcanSQL, IntListText(ListFilter(ViewKind::NesporObcan).barValues));
    PutText(r, 78, r.m_TrestnaLievik, ListFilter(ViewKind::Trestne).search);
    PutText(r, 79, r.m_SporovaLievik, ListFilter(ViewKind::Sporove).search);
    PutText(r, 80, r.m_NesporObchodLievik, ListFilter(ViewKind::NesporObch).search);
    PutText(r, 81, r.m_NesporObcanLievik, ListFilter(ViewKind::NesporObcan).search);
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
