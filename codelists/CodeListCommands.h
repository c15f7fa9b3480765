#pragma once
// The code-list commands of the settings menu: each reads its table into the
// list of its dialog, runs the dialog and writes the records back by state
// after OK (the event types' dialog writes at once). Load* returns false
// after showing why the list could not be read; Write* returns false when a
// failure ended the write-back (its box shown, the records before it written).
#include "codelists/CodeListRecords.h"

#include <functional>
#include <vector>

class CTessaroDoc;

// Banks (32797).
bool LoadBanky(CTessaroDoc& doc, std::vector<BankaRecord>& records);
bool WriteBanky(CTessaroDoc& doc, std::vector<BankaRecord>& records);
void OnCiselnikBanky(CTessaroDoc& doc);

// VAT rates (222).
bool LoadDph(CTessaroDoc& doc, std::vector<DphRecord>& records);
bool WriteDph(CTessaroDoc& doc, std::vector<DphRecord>& records);
void OnCiselnikDph(CTessaroDoc& doc);

// Kinds of communication (32809).
bool LoadPostaDruh(CTessaroDoc& doc, std::vector<PostaDruhRecord>& records);
bool WritePostaDruh(CTessaroDoc& doc, std::vector<PostaDruhRecord>& records);
void OnCiselnikDruhyKomunikacie(CTessaroDoc& doc);

// Binders (32794).
bool LoadSanony(CTessaroDoc& doc, std::vector<SanonRecord>& records);
bool WriteSanony(CTessaroDoc& doc, std::vector<SanonRecord>& records);
void OnCiselnikSanony(CTessaroDoc& doc);

// Categories of planning items (32827): every failure is gathered into one
// report at the end; returns that report (empty when all went well).
QString WriteKategorie(CTessaroDoc& doc, std::vector<CodeListRecord>& records);
void OnCiselnikKategorie(CTessaroDoc& doc);

// External editors (32795).
bool LoadEditory(CTessaroDoc& doc, std::vector<EditorRecord>& records);
bool WriteEditory(CTessaroDoc& doc, std::vector<EditorRecord>& records);
// After Cancel: the temporary blanks of the editors that were added.
void DropNewEditorBlanks(const std::vector<EditorRecord>& records);
void OnCiselnikEditory(CTessaroDoc& doc);

// Document templates (32796). Their dialog belongs to the documents, which
// register it as an extension of the registry; until then the command stays disabled.
struct VzorDialogRunner
{
    std::function<int(CTessaroDoc& doc, std::vector<VzorRecord>& records)> run;
};
bool HasVzorDialog();
bool LoadVzory(CTessaroDoc& doc, std::vector<VzorRecord>& records);
bool WriteVzory(CTessaroDoc& doc, std::vector<VzorRecord>& records);
void OnCiselnikVzory(CTessaroDoc& doc);

// Event types (32826): the dialog writes its changes itself.
void OnCiselnikTypyUdalosti(CTessaroDoc& doc);

// The default overhead fee of an agenda (1 criminal: two fees; 2 to 4: one).
void OnRezia(CTessaroDoc& doc, int nAgenda);

// Adds the handlers of every code-list command to a new document.
void InstallCodeListCommands(CTessaroDoc& doc);
