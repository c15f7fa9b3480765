#pragma once
#include "codelists/TemplateFileChooser.h"

class QComboBox;

// One invoice or receipt template ("Vzor"): its name, kind and file, the file
// only chosen from Sablony/. Name and file are required, the kind is not.
class CFaktVzorLinkDlg : public CTemplateVzorDlg
{
    Q_OBJECT
public:
    CFaktVzorLinkDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Edits template `nID` (0: a new one); true when it was written.
    bool Edit(long nID);
    void OnBrowse();

    int m_nDruh = -1; // index of the kind, -1 none

    QComboBox* m_cbDruh = nullptr; // 1004

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateOkButton() override;
    bool Write() override;
};
