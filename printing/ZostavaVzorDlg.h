#pragma once
#include "codelists/TemplateFileChooser.h"

class CZostavyRegisterBox;
class QRadioButton;

// One report of the catalogue ("Vzor tlačovej zostavy"): its name, register,
// template file (only chosen from Sablony/) and whether it covers the list or
// the selected item. Name, file and register are required.
class CZostavaVzorDlg : public CTemplateVzorDlg
{
    Q_OBJECT
public:
    CZostavaVzorDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Edits report `nID` (0: a new one; preselect its register through
    // m_boxRegister first); true when it was written.
    bool Edit(long nID);
    void OnBrowse();

    int m_nDruh = 0; // ReportScope

    CZostavyRegisterBox* m_boxRegister = nullptr; // 1640
    QRadioButton* m_rbZoznam = nullptr;           // 1638
    QRadioButton* m_rbVybrana = nullptr;          // 1641

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateOkButton() override;
    bool Write() override;
};
