#pragma once
#include "codelists/AutorBox.h"
#include "codelists/DphBox.h"
#include "codelists/MenaBox.h"
#include "codelists/VydavkyDruhBox.h"
#include "frame/RecordPage.h"
#include "platform/ui/Dialog.h"

#include <QString>

class CDateCtrl;
class CTessaroDoc;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The "Výdavok " page of the expense dialog: dates, author, description,
// amount, VAT rate, currency with the day's rate, kind and the billable flag.
// The rate always comes from the rate sheet of the "Za obdobie:" day, read
// again whenever the currency or that day changes; the VAT-inclusive amount
// and the amount in the home currency follow every edit.
class CVydavokPage : public CDialog, public CRecordPage
{
    Q_OBJECT
public:
    explicit CVydavokPage(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CVydavokPage() override;

    // The amount edit after its check failed (the last UpdateData).
    QWidget* FailedControl() const override { return CDialog::FailedControl(); }

    // The amount edit's text as a number: empty is 0; false for a text that
    // is not a whole number yet ("-", "1,2,").
    static bool ParseAmount(const QString& text, double& value);
    // The derived amounts: "%.1f0" of the VAT-inclusive amount rounded to
    // tenths (empty without VAT), "%.2f" of the amount in the home currency
    // (empty without a rate).
    static QString GrossText(double suma, double dph);
    static QString HomeText(double suma, double kurz, int mnozstvo);
    // The stored Kurz of a rate for a number of units: 0 (NULL) without either.
    static double UnitRate(double kurz, int mnozstvo);

    CDateCtrl* m_ctlZapisane;
    CDateCtrl* m_ctlUhradene;
    CAutorBox m_cbAutor;
    QString m_strNazov;
    QString m_strKurz;
    double m_dKurz = 0;
    int m_nMnozstvo = 0;
    CDphBox m_cbDph;
    CMenaBox m_cbMena;
    QString m_strSuma;
    double m_dSuma = 0;
    double m_fDph = 0; // the VAT rate in per cent (kept as a double: no float rounding)
    CVydavkyDruhBox m_cbDruh;
    int m_bFakturovat = 1;
    CTessaroDoc& m_doc;
    bool m_bInitialized = false;

    QPlainTextEdit* m_editNazov;
    QLineEdit* m_editKurz;
    QLineEdit* m_editSuma;
    QLineEdit* m_editSDph;
    QLineEdit* m_editVSk;
    QCheckBox* m_checkFakturovat;

    // The rate of the "Za obdobie:" day for the chosen currency, shown, and
    // the derived amounts again.
    void RefreshRate();
    // Both derived amounts from the members.
    void Recompute();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ReadRate();
    void ApplyCurrencyRule();
    void OnSumaChange();
    void OnDphTyped(const QString& text);
    void OnDphPicked(int index);
    void OnMenaChange();
    bool IsHome() const { return m_cbMena.m_nID == 0; }
};
