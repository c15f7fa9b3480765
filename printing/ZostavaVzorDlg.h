#pragma once
#include "platform/ui/Dialog.h"

class CTessaroDoc;
class CZostavyRegisterBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// One report of the catalogue ("Vzor tlačovej zostavy"): its name, register,
// template file (only chosen from Sablony/) and whether it covers the list or
// the selected item. Name, file and register are required.
class CZostavaVzorDlg : public CDialog
{
    Q_OBJECT
public:
    CZostavaVzorDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Edits report `nID` (0: a new one; preselect its register through
    // m_boxRegister first); true when it was written.
    bool Edit(long nID);
    void OnBrowse();

    long m_nID = 0;
    QString m_strNazov;
    QString m_strSubor;
    int m_nDruh = 0; // ReportScope

    CZostavyRegisterBox* m_boxRegister = nullptr; // 1640
    QLineEdit* m_editNazov = nullptr;             // 1042
    QLineEdit* m_editSubor = nullptr;             // 1621
    QPushButton* m_btnBrowse = nullptr;           // 1622
    QRadioButton* m_rbZoznam = nullptr;           // 1638
    QRadioButton* m_rbVybrana = nullptr;          // 1641
    QPushButton* m_btnOK = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void UpdateOkButton();
    bool Write();

    CTessaroDoc& m_doc;
};
