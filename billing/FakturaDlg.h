#pragma once
#include "billing/FakturaCustomer.h"
#include "billing/FakturaNew.h"
#include "billing/FakturaRecord.h"
#include "core/InvoiceDue.h"
#include "billing/ReceiptRequest.h"
#include "frame/RecordDlg.h"

#include <QFont>
#include <QString>

#include <array>
#include <functional>
#include <utility>

class CAutorBox;
class CDateCtrl;
class CDbComboBox;
class CFaktUdajBox;
class CFaktVecPage;
class CFaktVypocetDlg;
class CFormaUhradyBox;
class CKonstSymbolBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Invoice kinds (Faktura.ID_Druh).
enum FakturaDruh : int
{
    DruhFaktura = 1,
    DruhZalohova = 2,
    DruhTrovy = 3,
};

// The print of an invoice, set from outside: it gets the stored invoice and a
// check to run before the printer gets the text.
using InvoicePrintTask = std::function<void(CTessaroDoc& doc, long nId, int nDruh,
                                            std::function<bool()> beforePrint, QWidget* parent)>;

// The page buttons of a payment tab ("Úhrady ", "Zálohové platby "): "&Pridať..."
// always, "&Zmeniť..." and "&Vymazať" while its list has rows. A payment page
// answers IPageButtons with it.
CRecordDlg::ButtonStates PaymentTabButtons(bool hasRows);

// The invoice, advance invoice or cost statement (template 295): number,
// handling user, customer and supplier, dates, payment, the amounts with
// their conversion, and the tabs "Vec ", "Úhrady " and "Zálohové platby ".
// The host runs it; OK (and "&Tlačiť") writes the number check, the row and
// its lines in one transaction.
class CFakturaDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CFakturaDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CFakturaDlg() override;

    // What RunNew makes: an invoice of kind `druh` for the current case
    // file: its series held, its empty row inserted, its proposal shown; OK
    // issues it (row, lines and the series advance in one transaction),
    // Cancel removes it with what was attached to it unless it was issued at
    // print. RunNew is true when the invoice stays issued.
    CFakturaDlg& ForKind(int druh);
    CustomerBlock FillCustomer(long spisId) { return ReadCustomerBlock(Doc(), spisId); }
    // The check before the printer gets a new invoice: it is issued as by OK
    // (nothing more for an issued one). False after the reported refusal.
    bool IssueBeforePrint();
    // Deletes the invoice and its lines unless it has payments (the caller
    // has asked the user); true when deleted, false after a reported refusal
    // or failure with nothing deleted.
    bool DeleteRecord(long id) override;

    // The members into the row and the lines rebuilt, inside the caller's
    // transaction; false when the row is gone (reported). Raises CAppError.
    bool SaveInvoice();

    // The billing profile chosen in combo 1578 into the supplier block.
    void FillSupplier();
    // The invoice's parties into the document's receipt block.
    void FillReceiptData();
    // The day's rate and, unless an advance invoice, the fees, overheads and
    // expenses billed over the invoice's period (the whole case file without
    // one) and its ticks. The lump sum stays as the invoice holds it, so a
    // later invoice does not bill it again and a stored one keeps its own.
    void RecomputeAmounts() { RecomputeAmounts(this); }
    void RecomputeAmounts(QWidget* warningOwner);
    // "K úhrade": the amount-due dialog; its values taken back after OK.
    void OnKUhrade();
    // "&Tlačiť": saves as OK does, then prints; the dialog stays open. A new
    // invoice takes its number from the series only when the printer is
    // about to get it (IssueBeforePrint).
    void OnTlacit();

    static void SetPrintTask(InvoicePrintTask task);
    static const InvoicePrintTask& PrintTask();

    // The caption of a kind (empty for an unknown one).
    static QString KindCaption(int druh);

    // The row's values (ID_Spis comes from the current case when saving).
    FakturaRow m_row;
    // The parties of a cash receipt, filled before the payments tab runs a command.
    ReceiptRequest m_receipt;
    // Totals in the case currency: the acts' fees, overheads, expenses.
    double m_dOdmena = 0, m_dRezia = 0, m_dVydavky = 0;
    // The same by VAT rate as billed (fees in the case currency, costs in the
    // home one; the contract fee apart): what the amount due is worked out of.
    InvoiceParts m_parts;
    QString m_strRok;
    // The number as loaded ("%s%s%s%d"); empty for a new invoice.
    QString m_strLoadedNumber;
    // A new invoice not yet issued: it preselects the first billing profile,
    // its number is checked at every save, and Cancel removes it.
    bool m_bNewInvoice = false;

    CFaktVecPage* m_pVec;
    CAutorBox* m_cbVybavuje;
    CKonstSymbolBox* m_cbKS;
    CFormaUhradyBox* m_cbFormaUhrady;
    CFaktUdajBox* m_cbDodavatel;
    CDateCtrl* m_dtVystavene;
    CDateCtrl* m_dtDanPlnenie;
    CDateCtrl* m_dtSplatnost;
    QPushButton* m_btnKUhrade;
    QPushButton* m_btnTlacit;

    QLineEdit* Edit(int id) const;
    QPlainTextEdit* TextEdit(int id) const;
    QLabel* Static(int id) const;

protected:
    // A new invoice's row comes with the new-invoice numbering; none here.
    long InsertRecord() override { return 0; }
    bool LoadRecord(long id) override;
    RecordRow Row() override;
    bool RowIsNew() const override;
    bool WriteRecord() override;
    // A new invoice being issued advances its series with the save.
    bool WriteAfterPages() override;
    bool RunNewRecord() override;
    bool IsRecordValid() const override { return true; }
    // The invoicing area has only its view right.
    bool MayWriteRecord() const override { return true; }
    void OnPageCommand(int tab) override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnVystaveneChange();
    // The invoice's currencies and the rate between them, as it holds them.
    InvoiceCurrencies Currencies() const;
    static InvoiceCurrencies CurrenciesOf(const FakturaRow& row);
    // A currency's name as the rate warnings give it (its ID when it cannot be read).
    QString MenaName(long mena) const;
    // An invoice lacking the rate its currencies need takes it from the sheet
    // of its tax-point day `day` once that has one; true when it has it.
    bool TakeMissingRate(const QDate& day);
    // Before a save or a print, the rate the invoice needs, taken from the
    // sheet of the tax-point day `day` as typed; false after the box that
    // names what is missing. One currency's invoice is saved without it
    // (named as lacking it wherever its amount shows), never printed.
    bool HasItsRate(const QDate& day, bool bPrinting);
    // The amount-due computation set from the invoice: period, ticks, amounts, currencies.
    void PresetVypocet(CFaktVypocetDlg& vypocet) const;
    // The host's save with the number check; the boxes of a refusal or a
    // failure shown once the transaction is gone. False: nothing written.
    bool SaveAndReport();
    // The six display texts from the members.
    void ShowAmounts();
    // The sums a computation of "K úhrade" made, or those of the stored lines.
    void TakeSums(const CFaktVypocetDlg& vypocet);
    void TakeStoredLines(long id, const FakturaRow& row);
    // The date fields and the lookup boxes with the members they exchange.
    std::array<std::pair<CDateCtrl*, QDate FakturaRow::*>, 3> DateFields() const;
    std::array<std::pair<CDbComboBox*, long FakturaRow::*>, 4> BoxFields() const;
    // The control that shows the member of m_row at `member`; null: none.
    QWidget* ControlOf(const void* member) const;

    // The proposal, rate, amounts, handler and customer of a new invoice.
    // Raises CAppError.
    void PresetNewInvoice(long spisId);

    QFont m_boldFont;
    // The series and the row of a new invoice, held while its dialog is open.
    CNewInvoice m_new;
    // The save being made issues the new invoice (OK or print, not "&Tlačiť").
    bool m_bIssuing = false;
    // What the last save inside the transaction had to say.
    QString m_strDuplicate;
    QString m_strSaveError;
    int m_nSaveErrorLine = 0;
    bool m_bLostRow = false;
};
