#pragma once
#include "core/RecordState.h"

#include <QString>

// A phone number of a client or contact person held in memory by its page.
struct TelefonItem
{
    long nID = 0; // 0 while the row is not stored
    int nState = RecordState::Loaded;
    long nTypID = 0;  // Telefon_typ.ID
    QString strCislo; // at most 50 characters
};

// An e-mail address of a client or contact person held in memory by its page.
struct EmailItem
{
    long nID = 0; // 0 while the row is not stored
    int nState = RecordState::Loaded;
    QString strEmail; // at most 50 characters
};
