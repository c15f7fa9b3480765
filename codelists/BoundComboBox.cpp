/*
 * Tracks when a combo box is bound and when it ends, calling the derived hooks at both moments.
 */
#include "codelists/BoundComboBox.h"

#include <QDialog>

CBoundComboBox::CBoundComboBox(QWidget* parent) : QComboBox(parent) {}

void CBoundComboBox::Subclass()
{
    if (m_bWindow)
        return;
    // Set before PreSubclassWindow, so that a Fill called from there already finds HasWindow()
    // true.
    m_bWindow = true;
    m_bDestroyed = false;
    if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && dialog != static_cast<QWidget*>(this))
        connect(dialog, &QDialog::finished, this, [this] { OnDestroy(); });
    PreSubclassWindow();
}

void CBoundComboBox::DestroyWindow()
{
    if (!m_bWindow || m_bDestroyed)
        return;
    m_bDestroyed = true;
    OnDestroy();
}

void DDX_Control(CDataExchange*, CBoundComboBox& box)
{
    box.Subclass();
}
