/*
 * Supplies a named-list dialog with its rows and its row editor, both naming a profile by its
 * Profil text.
 */
#pragma once
#include "codelists/NamedListDlg.h"

// The billing profiles ("Fakturačné údaje") by name.
class CFaktUdajeDlg : public CNamedListDlg
{
    Q_OBJECT
public:
    explicit CFaktUdajeDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

protected:
    void ReadRows(const std::function<void(long id, const QString& name)>& add) override;
    std::optional<QString> EditRow(long id) override;
};
