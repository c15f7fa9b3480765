#pragma once
// Picks currency `mena` in a currency box as a user does: the box then tells
// its dialog. A box without that currency fails the test.
#include "codelists/DbComboBox.h"

#include <gtest/gtest.h>

inline void PickCurrency(CDbComboBox& box, long mena)
{
    for (int i = 0; i < box.count(); ++i)
        if (box.GetItemData(i) == mena) {
            box.setCurrentIndex(i);
            emit box.activated(i);
            return;
        }
    ADD_FAILURE() << "no currency " << mena;
}
