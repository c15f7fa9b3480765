#pragma once
#include "billing/FaktUdajeTable.h"
#include "platform/ui/Dialog.h"

class CTessaroDoc;
class QPushButton;

// One billing profile ("Fakturačné údaje"): the supplier block of an invoice
// under the name it is chosen by (Profil, required).
class CFaktUdajeInfoDlg : public CDialog
{
    Q_OBJECT
public:
    CFaktUdajeInfoDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Edits profile `nID` (0: a new one); true when it was written.
    bool Edit(long nID);

    long m_nID = 0;
    QString m_strTexts[CFaktUdajeRecord::kTexts]; // in column order
    QWidget* m_edits[CFaktUdajeRecord::kTexts] = {};
    QPushButton* m_btnOK = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void UpdateOkButton();
    bool Write();

    CTessaroDoc& m_doc;
};
