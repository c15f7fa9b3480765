/*
 * Describes one Uzivatel row with all its per-user settings, and the query that loads it. The row
 * struct holds the values, the column table ties each database column to a member, and the two are
 * joined with the base user columns into one table definition for the record class. A column's
 * place in that joined list is also its status index, which the helper functions at the end use to
 * tell NULL from a stored value. So a new setting needs a member, a table entry and a new total in
 * the static_assert.
 */
#pragma once
#include "core/Accessors.h"
#include "core/DbQuery.h"

// The logged-in user's Uzivatel row: the columns the user accessor binds, then
// the user's settings. Bytes 0: the layouts, the filter values and the
// search conditions are bound whole: they may outgrow the old column widths
// and must never be cut.
struct CUserSettingsRow : CUzivatelRow
{
    // The text members carry no length of their own; a limit, where there is one, stands in the
    // `bytes` of the column table. The seven prefixes from Partner to Vydavky come back in the
    // same order in the Export, SQL, Filter and Lievik groups, which makes a missing entry easy to
    // spot.
    QString m_PartnerColumn;
    QString m_KontaktColumn;
    QString m_ProjektColumn;
    QString m_DokumentColumn;
    QString m_DiarColumn;
    QString m_PostaColumn;
    QString m_VydavkyColumn;
    QString m_PartnerExport;
    QString m_KontaktExport;
    QString m_ProjektExport;
    QString m_DokumentExport;
    QString m_DiarExport;
    QString m_PostaExport;
    QString m_VydavkyExport;
    // One text for each of the seven prefixes. The Faktury group and the four groups after it keep
    // their SQL texts further down, beside their own Lievik texts.
    QString m_PartnerSQL;
    QString m_KontaktSQL;
    QString m_ProjektSQL;
    QString m_DokumentSQL;
    QString m_DiarSQL;
    QString m_PostaSQL;
    QString m_VydavkySQL;
    // The numeric members start at 0, and 0 can also be a stored value. The member alone therefore
    // cannot tell a NULL column from a real zero; UserSettingValue looks at the status first and
    // gives the caller's default for NULL.
    unsigned char m_StdToolBar = 0;
    unsigned char m_ProjektStatus = 0;
    // Bound as one unsigned byte each, so a value outside 0 to 255 does not fit. The same holds
    // for the other unsigned char members here.
    unsigned char m_PartnerFilter = 0;
    unsigned char m_KontaktFilter = 0;
    unsigned char m_ProjektFilter = 0;
    unsigned char m_DokumentFilter = 0;
    unsigned char m_DiarFilter = 0;
    unsigned char m_PostaFilter = 0;
    unsigned char m_VydavkyFilter = 0;
    unsigned char m_Outlook = 0;
    // Bound with bytes 0 like the SQL texts, so a long value is held whole.
    QString m_PartnerLievik;
    QString m_KontaktLievik;
    QString m_ProjektLievik;
    QString m_DokumentLievik;
    QString m_DiarLievik;
    QString m_PostaLievik;
    QString m_VydavkyLievik;
    // The spelling is the same in the column name of the table below. The member can be renamed
    // freely together with its table entry, but the string there has to match the database. This
    // text and Call, Ready, Clip, Zodvihni, Poloz and CloseDevice are bound with 51 bytes, unlike
    // the layouts and conditions, which have no such limit.
    QString m_IntitDevice;
    QString m_Call;
    QString m_Ready;
    QString m_Clip;
    // A number beside the text m_Clip: this one is bound as I2, so it has to stay a short.
    short m_Clip1 = 0;
    QString m_Zodvihni;
    QString m_Poloz;
    QString m_CloseDevice;
    QString m_Port;
    // Declared long but bound as I4, so a loaded value fits the int that UserSettingValue takes
    // and returns.
    long m_BaudRate = 0;
    unsigned char m_ByteSize = 0;
    unsigned char m_Parity = 0;
    unsigned char m_StopBits = 0;
    // I2 like m_Clip1, while the flags that follow it are single bytes.
    short m_Voice = 0;
    unsigned char m_Vytacat = 0;
    unsigned char m_Prijimat = 0;
    unsigned char m_VydavkyStatus = 0;
    unsigned char m_DiarTyp = 0;
    // Faktury has the full set of Column, Export, Status, Filter, SQL and Lievik. Fakturacia,
    // Zalohove and Trovy have only an SQL and a Lievik text each, so code that walks the groups
    // cannot expect a Filter or Column member for them.
    QString m_FakturyColumn;
    QString m_FakturyExport;
    QString m_FakturaciaSQL;
    QString m_FakturySQL;
    QString m_ZalohoveSQL;
    QString m_TrovySQL;
    unsigned char m_FakturyStatus = 0;
    unsigned char m_FakturyFilter = 0;
    QString m_FakturaciaLievik;
    QString m_FakturyLievik;
    QString m_ZalohoveLievik;
    QString m_TrovyLievik;
    // These four groups also have just an SQL and a Lievik text each, in the same order in both
    // runs.
    QString m_TrestnaSQL;
    QString m_SporovaSQL;
    QString m_NesporObchodSQL;
    QString m_NesporObcanSQL;
    QString m_TrestnaLievik;
    QString m_SporovaLievik;
    QString m_NesporObchodLievik;
    QString m_NesporObcanLievik;
    unsigned char m_DiarPohlad = 0;
    // The last column of the joined list: number 84, status index 83.
    unsigned char m_SpisySpolu = 0;
};

// The order of the entries matters, not only their content, because callers address a column by
// its status index. There are 78 entries here and 6 base columns before them, so PartnerColumn is
// column 7 with index 6, and StdToolBar, the 22nd entry, is column 28 with index 27. An entry put
// in the middle moves the index of each later one; a new column added at the end leaves the others
// where they are. The type must suit the member: UI1 with unsigned char, I2 with short, I4 with
// long.
inline constexpr CColumnDef<CUserSettingsRow> kUserSettingsOwnColumns[] = {
    {.name = "PartnerColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PartnerColumn},
    {.name = "KontaktColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_KontaktColumn},
    {.name = "ProjektColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_ProjektColumn},
    {.name = "DokumentColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DokumentColumn},
    {.name = "DiarColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DiarColumn},
    {.name = "PostaColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PostaColumn},
    {.name = "VydavkyColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_VydavkyColumn},
    {.name = "PartnerExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PartnerExport},
    {.name = "KontaktExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_KontaktExport},
    {.name = "ProjektExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_ProjektExport},
    {.name = "DokumentExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DokumentExport},
    {.name = "DiarExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DiarExport},
    {.name = "PostaExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PostaExport},
    {.name = "VydavkyExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_VydavkyExport},
    {.name = "PartnerSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PartnerSQL},
    {.name = "KontaktSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_KontaktSQL},
    {.name = "ProjektSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_ProjektSQL},
    {.name = "DokumentSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DokumentSQL},
    {.name = "DiarSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DiarSQL},
    {.name = "PostaSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PostaSQL},
    {.name = "VydavkySQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_VydavkySQL},
    {.name = "StdToolBar", .type = DbType::UI1, .member = &CUserSettingsRow::m_StdToolBar},
    {.name = "ProjektStatus", .type = DbType::UI1, .member = &CUserSettingsRow::m_ProjektStatus},
    {.name = "PartnerFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_PartnerFilter},
    {.name = "KontaktFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_KontaktFilter},
    {.name = "ProjektFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_ProjektFilter},
    {.name = "DokumentFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_DokumentFilter},
    {.name = "DiarFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_DiarFilter},
    {.name = "PostaFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_PostaFilter},
    {.name = "VydavkyFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_VydavkyFilter},
    {.name = "Outlook", .type = DbType::UI1, .member = &CUserSettingsRow::m_Outlook},
    {.name = "PartnerLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PartnerLievik},
    {.name = "KontaktLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_KontaktLievik},
    {.name = "ProjektLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_ProjektLievik},
    {.name = "DokumentLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DokumentLievik},
    {.name = "DiarLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_DiarLievik},
    {.name = "PostaLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_PostaLievik},
    {.name = "VydavkyLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_VydavkyLievik},
    {.name = "IntitDevice", .type = DbType::Text, .bytes = 51, .member = &CUserSettingsRow::m_IntitDevice},
    {.name = "Call", .type = DbType::Text, .bytes = 51, .member = &CUserSettingsRow::m_Call},
    {.name = "Ready", .type = DbType::Text, .bytes = 51, .member = &CUserSettingsRow::m_Ready},
    {.name = "Clip", .type = DbType::Text, .bytes = 51, .member = &CUserSettingsRow::m_Clip},
    {.name = "Clip1", .type = DbType::I2, .member = &CUserSettingsRow::m_Clip1},
    {.name = "Zodvihni", .type = DbType::Text, .bytes = 51, .member = &CUserSettingsRow::m_Zodvihni},
    {.name = "Poloz", .type = DbType::Text, .bytes = 51, .member = &CUserSettingsRow::m_Poloz},
    {.name = "CloseDevice", .type = DbType::Text, .bytes = 51, .member = &CUserSettingsRow::m_CloseDevice},
    // Bound whole: a longer name put in by hand is refused when the port
    // opens, never cut into another device's name.
    {.name = "Port", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_Port},
    {.name = "BaudRate", .type = DbType::I4, .member = &CUserSettingsRow::m_BaudRate},
    {.name = "ByteSize", .type = DbType::UI1, .member = &CUserSettingsRow::m_ByteSize},
    {.name = "Parity", .type = DbType::UI1, .member = &CUserSettingsRow::m_Parity},
    {.name = "StopBits", .type = DbType::UI1, .member = &CUserSettingsRow::m_StopBits},
    {.name = "Voice", .type = DbType::I2, .member = &CUserSettingsRow::m_Voice},
    {.name = "Vytacat", .type = DbType::UI1, .member = &CUserSettingsRow::m_Vytacat},
    {.name = "Prijimat", .type = DbType::UI1, .member = &CUserSettingsRow::m_Prijimat},
    {.name = "VydavkyStatus", .type = DbType::UI1, .member = &CUserSettingsRow::m_VydavkyStatus},
    {.name = "DiarTyp", .type = DbType::UI1, .member = &CUserSettingsRow::m_DiarTyp},
    {.name = "FakturyColumn", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_FakturyColumn},
    {.name = "FakturyExport", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_FakturyExport},
    {.name = "FakturaciaSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_FakturaciaSQL},
    {.name = "FakturySQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_FakturySQL},
    {.name = "ZalohoveSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_ZalohoveSQL},
    {.name = "TrovySQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_TrovySQL},
    {.name = "FakturyStatus", .type = DbType::UI1, .member = &CUserSettingsRow::m_FakturyStatus},
    {.name = "FakturyFilter", .type = DbType::UI1, .member = &CUserSettingsRow::m_FakturyFilter},
    {.name = "FakturaciaLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_FakturaciaLievik},
    {.name = "FakturyLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_FakturyLievik},
    {.name = "ZalohoveLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_ZalohoveLievik},
    {.name = "TrovyLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_TrovyLievik},
    {.name = "TrestnaSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_TrestnaSQL},
    {.name = "SporovaSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_SporovaSQL},
    {.name = "NesporObchodSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_NesporObchodSQL},
    {.name = "NesporObcanSQL", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_NesporObcanSQL},
    {.name = "TrestnaLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_TrestnaLievik},
    {.name = "SporovaLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_SporovaLievik},
    {.name = "NesporObchodLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_NesporObchodLievik},
    {.name = "NesporObcanLievik", .type = DbType::Text, .bytes = 0, .member = &CUserSettingsRow::m_NesporObcanLievik},
    {.name = "DiarPohlad", .type = DbType::UI1, .member = &CUserSettingsRow::m_DiarPohlad},
    {.name = "SpisySpolu", .type = DbType::UI1, .member = &CUserSettingsRow::m_SpisySpolu},
};
// The base columns come first, so the user columns keep the numbers they have in kUzivatelColumns,
// and a column added there shifts the index of each setting by one. The member pointers of the
// base row can be used because CUserSettingsRow derives from CUzivatelRow.
inline constexpr auto kUserSettingsColumns = ExtendColumns(kUzivatelColumns, kUserSettingsOwnColumns);
// The settings live in the same table as the user's name and group, so one row read brings both.
inline constexpr CTableDef<CUserSettingsRow> kUserSettingsTable{.name = "Uzivatel", .columns = kUserSettingsColumns};

// 84 columns, pattern B (accessor 0 = ID, accessor 1 = the other 83, each with
// a status).
class CUserSettingsRecord : public CTableAccessor<CUserSettingsRow, kUserSettingsTable, kEveryColumnB>
{
public:
    // Taken from the table definition and not typed in, so the check below compares the real
    // number of columns with the expected one.
    static constexpr int kColumns = ColumnCount();
};
// 6 base columns and 78 own ones. A column added or lost in either list stops the build here,
// before an index used elsewhere can silently point to its neighbour.
static_assert(CUserSettingsRecord::kColumns == 84);

// SELECT of the 84 columns FROM Uzivatel; the caller sets the condition.
class CUserSettingsQuery : public CDbQuery<CUserSettingsRecord>
{
public:
    // Sets only the SELECT text, without a condition. A caller that opens the query without adding
    // one asks for the rows of all users, not for the logged-in user's.
    CUserSettingsQuery();
};

// Reading and writing one column of the settings row (`column` is the
// column's status word index, its number - 1), for the folders that keep
// settings of their own in the row.
bool UserSettingIsNull(const CUserSettingsRecord& row, int column);
// Flags and numbers: the column's value, or the default when NULL.
int UserSettingValue(const CUserSettingsRecord& row, int column, int value, int def);
// With the default left out, a NULL column and a stored empty text both come back as empty text.
// Pass a default to have NULL replaced; a stored empty text is still returned as it is.
// UserSettingIsNull tells the two apart.
QString UserSettingText(const CUserSettingsRecord& row, int column, const QString& value,
                        const QString& def = QString());
// An empty text is stored as NULL.
void PutUserSettingText(CUserSettingsRecord& row, int column, QString& buffer, const QString& text);
