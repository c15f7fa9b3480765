#pragma once
#include "billing/PokladnaNumbering.h"
#include "billing/ReceiptRequest.h"
#include "platform/ui/Dialog.h"

#include <QFont>
#include <QString>

class CAutorBox;
class CDphBox;
class CFaktVzorBox;
class CHtmlCtrl;
class CTessaroDoc;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The cash receipt ("Príjmový doklad", template 30735) of a cash payment:
// the voucher of the document's receipt block with its number, the payer,
// the office, the amount with and without VAT, printed from a receipt
// template (kind 4) as two copies on one page. A new voucher holds the
// receipt series while the dialog is open and is issued (the counter moved)
// by OK or by its first print.
class CPPDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPPDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CPPDlg() override;

    // Runs the dialog for the receipt block `receipt`. bNew: a new number
    // from the series, returned once issued (empty when the voucher was
    // never issued or could not be numbered); otherwise the block's number,
    // shown and returned as it is.
    QString NewReceipt(const ReceiptRequest& receipt, bool bNew);

    // The amount without VAT from the rate.
    void UpdateNet();
    // The template chosen, cut at its two block markers; false: nothing to print.
    bool LoadTemplate();
    // Head, the filled block twice, tail.
    QString MergeReceipt();

    void OnPrint();     // "&Tlač"
    void OnPreview();   // "&Ukážka"
    void OnPageSetup(); // "&Stránka"

    bool IsIssued() const { return m_bIssued; }

    // The texts of the voucher.
    QString m_strCislo;
    QString m_strDatum;
    QString m_strPrijate, m_strPrijateIco, m_strPrijateDic, m_strPrijateIcdph;
    QString m_strKancelaria, m_strKancelariaIco, m_strKancelariaDic, m_strKancelariaIcdph;
    QString m_strBezDph, m_strSDph;
    QString m_strSlovom, m_strUcel;
    double m_dSadzba = 0;
    double m_dSuma = 0;
    int m_nVyhotovil = 0;
    QString m_strHead, m_strBlock, m_strTail;

    QLabel* m_lblCislo;               // 1547
    QLabel* m_lblDatum;               // 1629
    CAutorBox* m_cbVyhotovil;         // 1070
    QPlainTextEdit* m_editPrijate;    // 1187
    QLineEdit* m_editPrijateIco;      // 1556
    QLineEdit* m_editPrijateDic;      // 1557
    QLineEdit* m_editPrijateIcdph;    // 1559
    QPlainTextEdit* m_editKancelaria; // 1579
    QLineEdit* m_editKancelariaIco;   // 1583
    QLineEdit* m_editKancelariaDic;   // 1584
    QLineEdit* m_editKancelariaIcdph; // 1588
    QLabel* m_lblBezDph;              // 1630
    CDphBox* m_cbDph;                 // 1401
    QLabel* m_lblSDph;                // 1551
    QLineEdit* m_editSlovom;          // 1625
    QLineEdit* m_editUcel;            // 1626
    CFaktVzorBox* m_cbVzor;           // 1595
    QPushButton* m_btnStranka;        // 1596
    QPushButton* m_btnTlac;           // 1574
    QPushButton* m_btnUkazka;         // 1558
    CHtmlCtrl* m_html = nullptr;      // hidden, in the place of 1575

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The series row locked and read, with the retry question (its boxes
    // over `owner`); false: no number.
    bool ReserveNumber(QWidget* owner);
    // Moves the counter once for this voucher; false after the error box.
    // A refused number (the series lost meanwhile) is reserved again and
    // shown, what was typed kept: the next OK issues that one.
    bool Issue();
    // The series reserved again: shows the number it gives now, or none
    // when it stays held elsewhere (the next OK asks again).
    void Renumber();
    void OnVatPicked(int index);
    void OnVatTyped(const QString& text);

    CTessaroDoc& m_doc;
    CPokladnaNumbering m_numbering;
    bool m_bNew = false;
    bool m_bIssued = false;
    QFont m_boldFont;
};
