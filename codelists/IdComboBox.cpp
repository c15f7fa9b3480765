/*
 * Keeps m_nID in step with the selected item, whose data holds the ID. The user's choice arrives
 * through OnSelEndOk, code selects through SetCurSel or SelectID, and OnDestroy takes the value a
 * last time.
 */
#include "codelists/IdComboBox.h"

#include "platform/db/Rowset.h"

#include <QFontDatabase>

CIdComboBox::CIdComboBox(QWidget* parent) : CBoundComboBox(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // activated fires only for a choice by the user, so SetCurSel has to set m_nID itself.
    connect(this, &QComboBox::activated, this, [this] { OnSelEndOk(); });
}

CIdComboBox::~CIdComboBox()
{
    DestroyWindow();
}

long CIdComboBox::Fill()
{
    clear();
    return 0;
}

long CIdComboBox::GetItemData(int index) const
{
    return index >= 0 && index < count() ? static_cast<long>(itemData(index).toLongLong()) : 0;
}

int CIdComboBox::SetCurSel(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    m_nID = GetItemData(currentIndex());
    return currentIndex();
}

void CIdComboBox::SelectID(long id)
{
    m_nID = id;
    // Without a window only the ID is stored. An item that already carries the ID stays selected,
    // even if an earlier one has the same ID.
    if (!HasWindow() || (currentIndex() >= 0 && GetItemData(currentIndex()) == id))
        return;
    if (id == 0) {
        setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < count(); ++i) {
        if (GetItemData(i) == id) {
            setCurrentIndex(i);
            return;
        }
    }
}

void CIdComboBox::OnSelEndOk()
{
    m_nID = GetItemData(currentIndex());
}

void CIdComboBox::OnDestroy()
{
    m_nID = GetItemData(currentIndex());
}
