#pragma once
#include "core/DbQuery.h"

// The logged-in user's Uzivatel row: 84 columns, pattern B (accessor 0 = ID,
// accessor 1 = the other 83, each with a status). The password hash, the
// layouts, the filter values and the search conditions are bound whole: they
// may outgrow the old column widths and must never be cut.
class CUserSettingsRecord : public CAccessorRecord
{
public:
    static constexpr int kColumns = 84;

    long m_ID = 0;
    QString m_Priezvisko;
    QString m_Meno;
    QString m_Heslo;
    short m_Blokuj = 0;
    long m_ID_Skupina = 0;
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
    QString m_PartnerSQL;
    QString m_KontaktSQL;
    QString m_ProjektSQL;
    QString m_DokumentSQL;
    QString m_DiarSQL;
    QString m_PostaSQL;
    QString m_VydavkySQL;
    unsigned char m_StdToolBar = 0;
    unsigned char m_ProjektStatus = 0;
    unsigned char m_PartnerFilter = 0;
    unsigned char m_KontaktFilter = 0;
    unsigned char m_ProjektFilter = 0;
    unsigned char m_DokumentFilter = 0;
    unsigned char m_DiarFilter = 0;
    unsigned char m_PostaFilter = 0;
    unsigned char m_VydavkyFilter = 0;
    unsigned char m_Outlook = 0;
    QString m_PartnerLievik;
    QString m_KontaktLievik;
    QString m_ProjektLievik;
    QString m_DokumentLievik;
    QString m_DiarLievik;
    QString m_PostaLievik;
    QString m_VydavkyLievik;
    QString m_IntitDevice;
    QString m_Call;
    QString m_Ready;
    QString m_Clip;
    short m_Clip1 = 0;
    QString m_Zodvihni;
    QString m_Poloz;
    QString m_CloseDevice;
    QString m_Port;
    long m_BaudRate = 0;
    unsigned char m_ByteSize = 0;
    unsigned char m_Parity = 0;
    unsigned char m_StopBits = 0;
    short m_Voice = 0;
    unsigned char m_Vytacat = 0;
    unsigned char m_Prijimat = 0;
    unsigned char m_VydavkyStatus = 0;
    unsigned char m_DiarTyp = 0;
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
    QString m_TrestnaSQL;
    QString m_SporovaSQL;
    QString m_NesporObchodSQL;
    QString m_NesporObcanSQL;
    QString m_TrestnaLievik;
    QString m_SporovaLievik;
    QString m_NesporObchodLievik;
    QString m_NesporObcanLievik;
    unsigned char m_DiarPohlad = 0;
    unsigned char m_SpisySpolu = 0;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// SELECT of the 84 columns FROM Uzivatel; the caller sets the condition.
class CUserSettingsQuery : public CDbQuery<CUserSettingsRecord>
{
public:
    CUserSettingsQuery();
};
