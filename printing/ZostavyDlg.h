#pragma once
#include "codelists/NamedListDlg.h"

class CZostavyRegisterBox;

// The report catalogue ("Tlačové zostavy"): the reports of the register
// chosen above the list, of every register with the empty item.
class CZostavyDlg : public CNamedListDlg
{
    Q_OBJECT
public:
    explicit CZostavyDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    CZostavyRegisterBox* m_boxRegister = nullptr; // 1640

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ReadRows(const std::function<void(long id, const QString& name)>& add) override;
    std::optional<QString> EditRow(long id) override;
};

class CSubsystemRegistry;
// The catalogue's command and the template-file chooser the billing templates use.
void RegisterReportCatalogue(CSubsystemRegistry& reg);
