#include "core/UserSettingsQuery.h"

void CUserSettingsRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_Heslo, 0);
    map.Column(m_Blokuj);
    map.Column(m_ID_Skupina);
    map.Column(m_PartnerColumn, 0);
    map.Column(m_KontaktColumn, 0);
    map.Column(m_ProjektColumn, 0);
    map.Column(m_DokumentColumn, 0);
    map.Column(m_DiarColumn, 0);
    map.Column(m_PostaColumn, 0);
    map.Column(m_VydavkyColumn, 0);
    map.Column(m_PartnerExport, 0);
    map.Column(m_KontaktExport, 0);
    map.Column(m_ProjektExport, 0);
    map.Column(m_DokumentExport, 0);
    map.Column(m_DiarExport, 0);
    map.Column(m_PostaExport, 0);
    map.Column(m_VydavkyExport, 0);
    map.Column(m_PartnerSQL, 0);
    map.Column(m_KontaktSQL, 0);
    map.Column(m_ProjektSQL, 0);
    map.Column(m_DokumentSQL, 0);
    map.Column(m_DiarSQL, 0);
    map.Column(m_PostaSQL, 0);
    map.Column(m_VydavkySQL, 0);
    map.Column(m_StdToolBar);
    map.Column(m_ProjektStatus);
    map.Column(m_PartnerFilter);
    map.Column(m_KontaktFilter);
    map.Column(m_ProjektFilter);
    map.Column(m_DokumentFilter);
    map.Column(m_DiarFilter);
    map.Column(m_PostaFilter);
    map.Column(m_VydavkyFilter);
    map.Column(m_Outlook);
    map.Column(m_PartnerLievik, 0);
    map.Column(m_KontaktLievik, 0);
    map.Column(m_ProjektLievik, 0);
    map.Column(m_DokumentLievik, 0);
    map.Column(m_DiarLievik, 0);
    map.Column(m_PostaLievik, 0);
    map.Column(m_VydavkyLievik, 0);
    map.Column(m_IntitDevice, 51);
    map.Column(m_Call, 51);
    map.Column(m_Ready, 51);
    map.Column(m_Clip, 51);
    map.Column(m_Clip1);
    map.Column(m_Zodvihni, 51);
    map.Column(m_Poloz, 51);
    map.Column(m_CloseDevice, 51);
    map.Column(m_Port, 21);
    map.Column(m_BaudRate);
    map.Column(m_ByteSize);
    map.Column(m_Parity);
    map.Column(m_StopBits);
    map.Column(m_Voice);
    map.Column(m_Vytacat);
    map.Column(m_Prijimat);
    map.Column(m_VydavkyStatus);
    map.Column(m_DiarTyp);
    map.Column(m_FakturyColumn, 0);
    map.Column(m_FakturyExport, 0);
    map.Column(m_FakturaciaSQL, 0);
    map.Column(m_FakturySQL, 0);
    map.Column(m_ZalohoveSQL, 0);
    map.Column(m_TrovySQL, 0);
    map.Column(m_FakturyStatus);
    map.Column(m_FakturyFilter);
    map.Column(m_FakturaciaLievik, 0);
    map.Column(m_FakturyLievik, 0);
    map.Column(m_ZalohoveLievik, 0);
    map.Column(m_TrovyLievik, 0);
    map.Column(m_TrestnaSQL, 0);
    map.Column(m_SporovaSQL, 0);
    map.Column(m_NesporObchodSQL, 0);
    map.Column(m_NesporObcanSQL, 0);
    map.Column(m_TrestnaLievik, 0);
    map.Column(m_SporovaLievik, 0);
    map.Column(m_NesporObchodLievik, 0);
    map.Column(m_NesporObcanLievik, 0);
    map.Column(m_DiarPohlad);
    map.Column(m_SpisySpolu);
}

CUserSettingsQuery::CUserSettingsQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina, PartnerColumn, KontaktColumn, ProjektColumn, DokumentColumn, DiarColumn, PostaColumn, VydavkyColumn, PartnerExport, KontaktExport, ProjektExport, DokumentExport, DiarExport, PostaExport, VydavkyExport, PartnerSQL, KontaktSQL, ProjektSQL, DokumentSQL, DiarSQL, PostaSQL, VydavkySQL, StdToolBar, ProjektStatus, PartnerFilter, KontaktFilter, ProjektFilter, DokumentFilter, DiarFilter, PostaFilter, VydavkyFilter, Outlook, PartnerLievik, KontaktLievik, ProjektLievik, DokumentLievik, DiarLievik, PostaLievik, VydavkyLievik, IntitDevice, Call, Ready, Clip, Clip1, Zodvihni, Poloz, CloseDevice, Port, BaudRate, ByteSize, Parity, StopBits, Voice, Vytacat, Prijimat, VydavkyStatus, DiarTyp, FakturyColumn, FakturyExport, FakturaciaSQL, FakturySQL, ZalohoveSQL, TrovySQL, FakturyStatus, FakturyFilter, FakturaciaLievik, FakturyLievik, ZalohoveLievik, TrovyLievik, TrestnaSQL, SporovaSQL, NesporObchodSQL, NesporObcanSQL, TrestnaLievik, SporovaLievik, NesporObchodLievik, NesporObcanLievik, DiarPohlad, SpisySpolu FROM Uzivatel");
}
