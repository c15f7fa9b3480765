#pragma once
// The code lists of names (and of names with an annotation): one description
// per list drives its command, its dialog, its reading and its write-back.
#include "codelists/CodeListRecords.h"

#include <QString>
#include <vector>

class CTessaroDoc;
class QWidget;

struct PlainCodeListDef
{
    // How the list is read and written, and how its failures are worded.
    enum class Kind
    {
        Annotated, // ID, Nazov, Anotacia through its accessor; CCiselnikAnotDlg
        Accessor,  // ID, Nazov through its accessor; CCiselnikDlg
        Query,     // ID, Nazov through a query by name; NULL stored for an empty name
        Posta,     // the communication lists: a query by name; an empty name stored as such
        Expense    // Vydavky_druh: in the table's order; Platnost_do kept on update, NULL on insert
    };
    unsigned nCommand;
    Kind kind;
    const char* table;
    const char* dialogText; // the label above the input line, or the caption
    int nMaxLen;
    QString (*readSql)();  // the accessor's default select (Annotated, Accessor)
    const char* countSql;  // the reference count ('?' = ID); null = deleted unchecked
    const char* refusal;   // %s = the name
    const char* otherName; // the phone kinds' second table name in their error texts
};

// Every list of this kind, in menu order.
const std::vector<PlainCodeListDef>& PlainCodeLists();
const PlainCodeListDef* FindPlainCodeList(unsigned nCommand);

// Why a change of one of the list's built-in rows is refused: deleting it
// (pNewName null) or leaving it without a name. The saved queries name the
// phone kinds 1 to 4 by ID, so a kind deleted and added again would drop its
// numbers from every list. Empty when the change may go ahead.
QString BuiltInRefusal(const PlainCodeListDef& def, const CodeListRecord& record, const QString* pNewName);

// Reads the table into records (loaded, in the list's order); false after the error box.
bool LoadPlainCodeList(CTessaroDoc& doc, const PlainCodeListDef& def, std::vector<CodeListRecord>& records);
// Writes the records back by state, all in one transaction; false with
// nothing written (after its boxes). A refused change of a built-in row is
// shown and that row kept as stored.
bool WritePlainCodeList(CTessaroDoc& doc, const PlainCodeListDef& def, std::vector<CodeListRecord>& records,
                        QWidget* owner = nullptr);
// "položky číselníka Tituly".
QString PlainCodeListWhat(const PlainCodeListDef& def);
// The command: read, edit in the dialog, written by its OK.
void RunPlainCodeList(CTessaroDoc& doc, const PlainCodeListDef& def);
