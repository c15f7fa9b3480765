#pragma once
#include "platform/ui/Dialog.h"

class CTessaroDoc;
class QComboBox;
class QLineEdit;
class QPushButton;

// One invoice or receipt template ("Vzor"): its name, kind and file, the file
// only chosen from Sablony/. Name and file are required, the kind is not.
class CFaktVzorLinkDlg : public CDialog
{
    Q_OBJECT
public:
    CFaktVzorLinkDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Edits template `nID` (0: a new one); true when it was written.
    bool Edit(long nID);
    void OnBrowse();

    long m_nID = 0;
    QString m_strNazov;
    int m_nDruh = -1; // index of the kind, -1 none
    QString m_strSubor;

    QLineEdit* m_editNazov = nullptr;   // 1042
    QComboBox* m_cbDruh = nullptr;      // 1004
    QLineEdit* m_editSubor = nullptr;   // 1621
    QPushButton* m_btnBrowse = nullptr; // 1622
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
