/*
 * Moves the modem settings between the user's database row and the document, and limits the length
 * of port names. LoadComPortSettings and FillComPortSettings mirror each other, so a new setting
 * needs a line in both.
 */
#include "callcentre/ComPortSettings.h"

#include "core/TessaroDoc.h"
#include "core/UserSettingsQuery.h"

bool PortNameFits(const QString& port)
{
    // Counts code points, not UTF-16 units, so a character stored as a surrogate pair counts once.
    // A name of 20 characters fits, one of 21 does not.
    return port.toUcs4().size() <= kPortNameWidth;
}

QString PortNameTooLongText(const QString& port)
{
    // Both values go into a single arg call, which replaces in one pass; a "%2" inside the port
    // name stays as it is.
    return QStringLiteral("Názov portu „%1“ je dlhší ako %2 znakov, nastavenia uchovajú najviac %2. "
                          "Použite kratší názov, napríklad symbolický odkaz na port v priečinku /dev "
                          "(ln -s %1 /dev/modem) alebo v domovskom priečinku s krátkou cestou.")
        .arg(port, QString::number(kPortNameWidth));
}

ComPortSettings& ComPort(CTessaroDoc& doc)
{
    return doc.Part<ComPortSettings>();
}

void LoadComPortSettings(CTessaroDoc& doc, const CUserSettingsRecord& r)
{
    ComPortSettings& s = ComPort(doc);
    // Each number belongs to one column, and a text must use the same pair when it is put back: 44
    // goes with m_IntitDevice in both functions.
    s.IntitDevice = UserSettingText(r, 44, r.m_IntitDevice);
    s.Call = UserSettingText(r, 45, r.m_Call);
    s.Ready = UserSettingText(r, 46, r.m_Ready);
    s.Clip = UserSettingText(r, 47, r.m_Clip);
    s.Clip1 = UserSettingValue(r, 48, r.m_Clip1, 0);
    s.Zodvihni = UserSettingText(r, 49, r.m_Zodvihni);
    s.Poloz = UserSettingText(r, 50, r.m_Poloz);
    s.CloseDevice = UserSettingText(r, 51, r.m_CloseDevice);
    s.Port = UserSettingText(r, 52, r.m_Port, QStringLiteral("COM1"));
    // From here on the last argument equals the member's initial value in ComPortSettings, such as
    // 9600 and 8; change both together.
    s.BaudRate = UserSettingValue(r, 53, static_cast<int>(r.m_BaudRate), 9600);
    s.ByteSize = UserSettingValue(r, 54, r.m_ByteSize, 8);
    s.Parity = UserSettingValue(r, 55, r.m_Parity, 0);
    s.StopBits = UserSettingValue(r, 56, r.m_StopBits, 0);
    s.Voice = UserSettingValue(r, 57, r.m_Voice, 0);
    s.Vytacat = UserSettingValue(r, 58, r.m_Vytacat, 0);
    s.Prijimat = UserSettingValue(r, 59, r.m_Prijimat, 0);
}

void FillComPortSettings(CTessaroDoc& doc, CUserSettingsRecord& r)
{
    const ComPortSettings& s = ComPort(doc);
    PutUserSettingText(r, 44, r.m_IntitDevice, s.IntitDevice);
    PutUserSettingText(r, 45, r.m_Call, s.Call);
    PutUserSettingText(r, 46, r.m_Ready, s.Ready);
    PutUserSettingText(r, 47, r.m_Clip, s.Clip);
    // The columns are narrower than the int members. The dialog's validator holds typed input to
    // 32767, which fits a short.
    r.m_Clip1 = static_cast<short>(s.Clip1);
    PutUserSettingText(r, 49, r.m_Zodvihni, s.Zodvihni);
    PutUserSettingText(r, 50, r.m_Poloz, s.Poloz);
    PutUserSettingText(r, 51, r.m_CloseDevice, s.CloseDevice);
    PutUserSettingText(r, 52, r.m_Port, s.Port);
    r.m_BaudRate = s.BaudRate;
    r.m_ByteSize = static_cast<unsigned char>(s.ByteSize);
    // The dialog offers parity codes 0 to 4 and stop bit codes 0 to 2, which fit an unsigned char.
    r.m_Parity = static_cast<unsigned char>(s.Parity);
    r.m_StopBits = static_cast<unsigned char>(s.StopBits);
    r.m_Voice = static_cast<short>(s.Voice);
    // The modes are saved as they stand, so one left on is on again after the next login, when
    // OpenPortAfterLogin opens the port for it.
    r.m_Vytacat = static_cast<unsigned char>(s.Vytacat);
    r.m_Prijimat = static_cast<unsigned char>(s.Prijimat);
}
