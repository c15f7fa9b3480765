#pragma once
#include "codelists/ClientFilterBar.h"

#include <QString>
#include <span>

// The client list's filter bar (109): clients of case files, author, legal
// form, focus and relation, over the bar values the document keeps for the list.
class CPartnerBar : public CClientFilterBar
{
public:
    CPartnerBar(CTessaroDoc& doc, QWidget* parent);

    // The condition of the stored values, in the list's order and words;
    // empty when every value is 0.
    static QString Condition(std::span<const int> values);
};
