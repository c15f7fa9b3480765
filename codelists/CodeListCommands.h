#pragma once
// The code-list commands of the settings menu: each reads its table into the
// list of its dialog, runs the dialog, and its OK writes the records back by
// state while the dialog is still open (the event types' dialog writes at
// once). Load* returns false after showing why the list could not be read;
// Write* writes every record or none, in one transaction, asking again while
// another workstation holds the data file, and returns false with nothing
// written (its boxes shown, the records as typed).
#include "codelists/CodeListRecords.h"

#include <functional>
#include <vector>

class CTessaroDoc;
class QWidget;

// Banks (32797).
bool LoadBanky(CTessaroDoc& doc, std::vector<BankaRecord>& records);
bool WriteBanky(CTessaroDoc& doc, std::vector<BankaRecord>& records, QWidget* owner = nullptr);
void OnCiselnikBanky(CTessaroDoc& doc);

// VAT rates (222).
bool LoadDph(CTessaroDoc& doc, std::vector<DphRecord>& records);
bool WriteDph(CTessaroDoc& doc, std::vector<DphRecord>& records, QWidget* owner = nullptr);
void OnCiselnikDph(CTessaroDoc& doc);

// Kinds of communication (32809).
bool LoadPostaDruh(CTessaroDoc& doc, std::vector<PostaDruhRecord>& records);
bool WritePostaDruh(CTessaroDoc& doc, std::vector<PostaDruhRecord>& records, QWidget* owner = nullptr);
void OnCiselnikDruhyKomunikacie(CTessaroDoc& doc);

// Binders (32794).
bool LoadSanony(CTessaroDoc& doc, std::vector<SanonRecord>& records);
bool WriteSanony(CTessaroDoc& doc, std::vector<SanonRecord>& records, QWidget* owner = nullptr);
void OnCiselnikSanony(CTessaroDoc& doc);

// Categories of planning items (32827): every failure is gathered into one
// report at the end; returns that report (empty when all went well). Runs in
// the caller's transaction; another workstation's hold raises CAppError.
QString WriteKategorie(CTessaroDoc& doc, std::vector<CodeListRecord>& records);
// The same as one transaction, asked again while another workstation holds
// the data file; the report shown after it. False with nothing written.
bool SaveKategorie(CTessaroDoc& doc, std::vector<CodeListRecord>& records, QWidget* owner = nullptr);
void OnCiselnikKategorie(CTessaroDoc& doc);

// External editors (32795).
bool LoadEditory(CTessaroDoc& doc, std::vector<EditorRecord>& records);
bool WriteEditory(CTessaroDoc& doc, std::vector<EditorRecord>& records, QWidget* owner = nullptr);
// After Cancel: the temporary blanks of the editors that were added.
void DropNewEditorBlanks(const std::vector<EditorRecord>& records);
void OnCiselnikEditory(CTessaroDoc& doc);

// Document templates (32796). Their dialog belongs to the documents, which
// register it as an extension of the registry; until then the command stays disabled.
struct VzorDialogRunner
{
    // Shows the dialog over the records, which it edits in place; its OK runs
    // `okWrite` (the dialog as owner), which writes them while the dialog is
    // still open: false keeps it open.
    std::function<int(CTessaroDoc& doc, std::vector<VzorRecord>& records,
                      const std::function<bool(QWidget* owner)>& okWrite)>
        run;
};
bool HasVzorDialog();
bool LoadVzory(CTessaroDoc& doc, std::vector<VzorRecord>& records);
bool WriteVzory(CTessaroDoc& doc, std::vector<VzorRecord>& records, QWidget* owner = nullptr);
void OnCiselnikVzory(CTessaroDoc& doc);

// Event types (32826): the dialog writes its changes itself.
void OnCiselnikTypyUdalosti(CTessaroDoc& doc);

// The default overhead fee of an agenda (1 criminal: two fees; 2 to 4: one).
void OnRezia(CTessaroDoc& doc, int nAgenda);

// Adds the handlers of every code-list command to a new document.
void InstallCodeListCommands(CTessaroDoc& doc);
