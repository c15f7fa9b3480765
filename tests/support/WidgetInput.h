#pragma once
// Driving a dialog's controls as the user does: the text set and the signal the
// user's action sends.
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

// Types `text` into `edit` (textEdited, as from the keyboard).
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

// Chooses the item `text` of `box` (activated, as from the list); fails the
// test when the box has no such item.
inline void Pick(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}
