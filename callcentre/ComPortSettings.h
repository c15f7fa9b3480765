#pragma once
#include <QString>

class CTessaroDoc;
class CUserSettingsRecord;

// The modem settings of the call centre, stored in the user's row and kept
// in the document (CTessaroDoc::Part).
struct ComPortSettings
{
    QString IntitDevice, Call, Ready, Clip;
    int Clip1 = 0;
    QString Zodvihni, Poloz, CloseDevice, Port;
    int BaudRate = 9600, ByteSize = 8, Parity = 0, StopBits = 0, Voice = 0, Vytacat = 0, Prijimat = 0;
};

// The longest port name the settings keep, in characters. A longer one is
// never cut (that could open another device): it is refused whole.
inline constexpr int kPortNameWidth = 20;
bool PortNameFits(const QString& port);
// The sentence that refuses a longer name: its limit and the way round it.
QString PortNameTooLongText(const QString& port);

// The document's modem settings.
ComPortSettings& ComPort(CTessaroDoc& doc);
// The settings' columns of the user's row: taken at the login, put back when
// the row is saved (an empty text as NULL).
void LoadComPortSettings(CTessaroDoc& doc, const CUserSettingsRecord& row);
void FillComPortSettings(CTessaroDoc& doc, CUserSettingsRecord& row);
