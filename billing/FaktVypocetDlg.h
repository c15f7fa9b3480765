#pragma once
#include "core/InvoiceDue.h"
#include "codelists/DphBox.h"
#include "codelists/MenaBox.h"
#include "platform/ui/Dialog.h"

#include <QDate>

class CAppError;
class CDateCtrl;
class CTessaroDoc;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "K úhrade": what the case file of the document's context owes for an
// invoice (contract fee, fees of billable acts, overheads, expenses), over the
// whole case file or a period, in the case currency, with the total converted
// into the invoice currency. Fees are taken as stored; overheads and expenses
// (home currency) are shown divided by the case currency's rate and billed,
// converted as the invoice converts them, whether or not that rate is there.
// Also used unshown: ComputeBilled presets an invoice's amounts when it is
// made and when its issue date changes.
class CFaktVypocetDlg : public CDialog
{
    Q_OBJECT
public:
    CFaktVypocetDlg(CTessaroDoc& doc, const QDate& dtDanPlnenie, double dKurz, int nDruh,
                    QWidget* parent = nullptr);
    ~CFaktVypocetDlg() override;

    // The two days of the period (either may be invalid: not set).
    void SetPeriod(const QDate& od, const QDate& doDna);
    QDate PeriodFrom() const;
    QDate PeriodTo() const;
    // The sums over the whole case file: m_dOdmena, m_dRezia, m_dVydavky and their VAT.
    void ComputeWholeCase();
    // What is billed: the sums over the period with m_nObdobie 1 (both days
    // set), else over the whole case file; what is not ticked is 0.
    void ComputeBilled();
    // "Výpočet k úhrade".
    void OnCompute();

    int m_nObdobie = 0; // 0 the whole case file, 1 the period
    bool m_bDph = false;
    bool m_bZmluvnaOdmena = true;
    bool m_bUkony = true;
    bool m_bRezia = true;
    bool m_bVydavky = true;
    double m_dZmluvnaOdmena = 0;
    double m_dOdmena = 0;
    double m_dRezia = 0;
    double m_dVydavky = 0;
    // The three by each act's and expense's own VAT rate, as summed: fees in
    // the case currency, overheads and expenses in the home currency.
    VatTable m_odmeny;
    VatTable m_rezie;
    VatTable m_vydavky;
    // The acts' fees and the costs by rate, as the invoice bills them (its
    // contract fee apart).
    InvoiceParts LineParts() const;
    double m_fSadzbaDph = 0; // per cent, kept exact (20.5 stays 20.5)
    int m_nDruh = 1;
    double m_dKurz = 0; // rate of one unit of the case currency; 0 none
    QDate m_dtDanPlnenie;
    long m_nMena = 0;     // the case currency (0 home)
    long m_nFaktMena = 0; // the invoice currency; after OK the box's choice
    double m_dKurz2 = 0;
    int m_nMnozstvo2 = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Runs the three sums in order, over the whole case file or the period; a
    // failure shows the error box, zeroes the failed sum and leaves the ones
    // after it as they were.
    void RunSums(bool period);
    // The fee, the ticks and the amounts, as the members hold them.
    void ShowValues();
    // The amounts, the total and its conversion.
    void ShowAmounts();
    void ShowConversion(const InvoiceDueShown& due, long fakt);
    // Kurz2 and its units of the foreign one of the case and the invoice
    // currency `fakt`, on the tax-point day; the invoice's own rate of that
    // currency stays when the day's sheet has none.
    void ReadRate(long fakt);
    // The case currency, the invoice currency `fakt` and the rate between them.
    InvoiceCurrencies Currencies(long fakt) const;
    // The home value of one unit of the case currency; 0 without a rate.
    double CaseRate() const;

    void SetOkEnabled(bool enabled);
    void OnObdobie(int nObdobie);
    void OnTick(QCheckBox* tick);
    void OnUkony();
    void OnMenaChange();
    void OnDphPicked(int index);
    void OnDphTyped(const QString& text);
    void ReportError(const CAppError& e, int line);
    long SelectedMena() const;

    CTessaroDoc& m_doc;
    QRadioButton *m_radioCely, *m_radioObdobie;
    CDateCtrl *m_ctlOd, *m_ctlDo;
    QCheckBox *m_checkDph, *m_checkZmluvna, *m_checkUkony, *m_checkRezia, *m_checkVydavky;
    QLineEdit* m_editZmluvna;
    QLabel *m_staticOdmena, *m_staticRezia, *m_staticVydavky, *m_staticSpolu, *m_staticKurz,
        *m_staticPrepocet;
    CDphBox m_wndDph;
    CMenaBox m_wndMena;
    QPushButton *m_btnVypocet, *m_btnOk;
    QString m_strZmluvna;
    // The currencies and the rate the invoice came with.
    InvoiceCurrencies m_given;
};
