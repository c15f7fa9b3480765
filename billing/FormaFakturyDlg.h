#pragma once
#include "billing/InvoiceMerge.h"
#include "platform/ui/Dialog.h"

#include <functional>

class CFaktVzorBox;
class CHtmlCtrl;
class CTessaroDoc;
class QCheckBox;
class QPushButton;

// Shows the print task dialog of a saved invoice; beforePrint runs after the print dialog was
// confirmed and before the printer gets the text; false: nothing is printed.
void RunInvoicePrintTask(CTessaroDoc& doc, long nFakturaId, int nDruh, std::function<bool()> beforePrint,
                         QWidget* parent);

// The print task of one invoice ("Tlačová úloha"): a template of the
// invoice's kind, what the lines show, then print, preview or page setup.
// Every print or preview reads the template again. The chosen template's
// position is remembered per kind in the office settings.
class CFormaFakturyDlg : public CDialog
{
    Q_OBJECT
public:
    CFormaFakturyDlg(CTessaroDoc& doc, int nDruh, long nFakturaId, QWidget* parent = nullptr);

    // The chosen template cut into its sections; false: nothing to print.
    bool LoadTemplate();
    // The invoice merged into the sections just loaded; nothing on failure.
    std::optional<QString> MergeInvoice();

    void OnPrint();     // "&Tlač"
    void OnPreview();   // "&Ukážka"
    void OnPageSetup(); // "&Stránka"

    int m_nDruh;
    long m_nFakturaId;
    // Runs once the print dialog was confirmed; its false prints nothing.
    std::function<bool()> m_beforePrint;

    int m_bTlacDatum = 1;
    int m_bTlacCas = 0;
    int m_bTlacSucetCasu = 0;
    int m_bTlacPrvyRiadok = 0;

    CFaktVzorBox* m_boxVzor = nullptr;      // 1595
    QCheckBox* m_checkDatum = nullptr;      // 1571
    QCheckBox* m_checkCas = nullptr;        // 1572
    QCheckBox* m_checkSucetCasu = nullptr;  // 1573
    QCheckBox* m_checkPrvyRiadok = nullptr; // 1576
    QPushButton* m_btnStranka = nullptr;    // 1596
    QPushButton* m_btnTlac = nullptr;       // 1574
    QPushButton* m_btnUkazka = nullptr;     // 1558
    QPushButton* m_btnOK = nullptr;         // closes as Cancel
    CHtmlCtrl* m_html = nullptr;            // hidden, in the place of 1575
    QStringList m_sections;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    // The settings key of the remembered template; empty for another kind.
    QString IniKey() const;

    CTessaroDoc& m_doc;
};
