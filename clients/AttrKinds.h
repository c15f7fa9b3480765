#pragma once
// The six attribute lists of clients and contact persons: one page design and
// one edit-dialog design, told apart only by this table.
#include "core/Rights.h"

#include <QString>

enum class AttrList : int
{
    Styky,
    Odbornost,
    ZvlKon,
    Zameranie,
    Vztah,
    ZvlPar,
};

struct AttrKind
{
    const char* table; // the attribute table
    const char* ownerColumn;
    const char* codeColumn;
    const char* codeList;        // the code-list table
    QString (*codeListSelect)(); // its accessor's select text, ordered by Nazov
    bool bKontakt;               // owned by a contact person (else by a client)
    int nRightsArea;             // the owner's rights word for the page's buttons
    const char* pageSource;      // the page's source file, named by its error boxes
    const char* title;           // the edit dialog's title, %s the owner's link text
    const char* loadMessage;
    const char* deleteMessage;
    const char* codeListMessage;
};

const AttrKind& GetAttrKind(AttrList list);
