#pragma once

class CTessaroDoc;

// The call-centre commands of the document: the settings dialog, dialling and
// receiving. The port is open while at least one mode is on.
void InstallCallCentreCommands(CTessaroDoc& doc);
