#pragma once
#include <QString>

class CTessaroDoc;

// The call-centre commands of the document: the settings dialog, dialling and
// receiving. The port is open while at least one mode is on.
void InstallCallCentreCommands(CTessaroDoc& doc);
// After a login: the port opens when the user's settings dial or receive,
// and the receiving mode's command is sent and its pane shown.
void OpenPortAfterLogin(CTessaroDoc& doc);
// The port did not open, or the modem was lost and the worker closed the
// port: both modes go off, so switching one on opens the port again.
void SwitchModesOffAfterPortLost();
// Whether the user dials from the phone lists, and the dial command ("%s" the number).
bool Dialling(CTessaroDoc& doc);
QString DialCommand(CTessaroDoc& doc);
