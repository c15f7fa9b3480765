#pragma once
#include "billing/FakturaUhradaQuery.h"
#include "billing/ReceiptRequest.h"
#include "platform/ui/Dialog.h"

#include <QString>

class CDateCtrl;
class CTessaroDoc;
class QComboBox;
class QLineEdit;
class QPushButton;

// One payment of an invoice ("Úhrada", template 299), written at once on
// OK. Its button 1612 issues a cash receipt for a cash payment ("Prij.
// doklad") or, on the advances tab, takes a paid advance invoice of the case
// ("&Zál. faktúra").
class CUhradaDlg : public CDialog
{
    Q_OBJECT
public:
    CUhradaDlg(CTessaroDoc& doc, long nIdFaktura, int nTyp, QWidget* parent = nullptr);
    ~CUhradaDlg() override;

    // Payment `id` (0: a new one) in the dialog; true when OK wrote it.
    bool Edit(long id);

    // Button 1612.
    void OnDokladButton();

    UhradaRow m_row;
    // The invoice's parties for a cash receipt (button 1612).
    ReceiptRequest m_receipt;
    // The voucher, amount and method as the controls show them.
    QString m_strDoklad;
    QString m_strCiastka;
    double m_dCiastka = 0;
    int m_nSposob = 0;

    QLineEdit* m_editDoklad;  // 1592
    CDateCtrl* m_dtDatum;     // 1524
    QLineEdit* m_editCiastka; // 1593
    QComboBox* m_cbSposob;    // 1595
    QPushButton* m_btnDoklad; // 1612

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void UpdateDokladButton();
    void IssueReceipt();
    void TakeAdvance();

    CTessaroDoc& m_doc;
};
