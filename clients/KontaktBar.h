#pragma once
#include "codelists/ClientFilterBar.h"

#include <QString>
#include <span>

// The contact list's filter bar (111): clients of case files, author, contact
// kind, specialisation and trait, over the bar values the document keeps for the list.
class CKontaktBar : public CClientFilterBar
{
public:
    CKontaktBar(CTessaroDoc& doc, QWidget* parent);

    // The condition of the stored values, in the list's order and words;
    // empty when every value is 0.
    static QString Condition(std::span<const int> values);
};
