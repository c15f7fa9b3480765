#pragma once
#include "core/RecordState.h"

#include <QString>

// One attribute row of a client or contact person held in memory by its page.
struct AttrRecord
{
    long nID = 0;      // 0 while the row is not stored
    long nOwnerID = 0; // the owner column as loaded; never written
    long nCisID = 0;   // the chosen code-list row
    int nState = RecordState::Loaded;
    QString strPopis;    // at most 1023 characters
    QString strNazov;    // Nazov of the code-list row, at most 50
    QString strAnotacia; // Anotacia of the code-list row, at most 1023
};
