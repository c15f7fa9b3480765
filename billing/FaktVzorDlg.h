#pragma once
#include "codelists/NamedListDlg.h"

// Every invoice and receipt template ("Vzory"), of all kinds, in table order.
class CFaktVzorDlg : public CNamedListDlg
{
    Q_OBJECT
public:
    explicit CFaktVzorDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

protected:
    void ReadRows(const std::function<void(long id, const QString& name)>& add) override;
    std::optional<QString> EditRow(long id) override;
};
