#pragma once
#include "frame/PageDlg.h"

#include <QString>

class CDataExchange;
class CDphBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
struct CaseFeeTerms;
class CTessaroDoc;

// The length of an act in whole minutes from its start to its end (OLE day
// numbers); no end (NaN) or an end before the start gives 0.
long ActDurationMinutes(double start, double end);
// The hourly fee of an act of `minutes`: whole steps of the terms' minute
// step, each priced at the hourly amount; 0 with no step.
double HourlyFee(const CaseFeeTerms& terms, long minutes);
// Whether the terms price an act of case `spisId` by the hour: only the
// terms of that very case do, never those of another case.
bool PricesByTheHour(const CaseFeeTerms& terms, long spisId);
// A VAT rate as the act page shows it: empty for 0, whole numbers without decimals.
QString FormatVatRate(double rate);

// "Úkon/úloha ": what is said about the act itself: its name, place and
// description, the two flags and the money of the act. The planning item
// dialog exchanges this page's values with its own.
class CDiarUkonPage : public CPageDlg
{
    Q_OBJECT
public:
    explicit CDiarUkonPage(QWidget* parent = nullptr);

    // The page's part of the owner's data exchange.
    void Exchange(CDataExchange* pDX);
    // Fills the name list and the VAT box, applies the case-fee defaults and
    // the visibility of the fee fields (the owner calls it once its set-up
    // members are final).
    void Setup(CTessaroDoc& doc, bool feeRight, const CaseFeeTerms* feeDefaults);
    // The fee shown is the one agreed for an act of `minutes`: the one
    // loaded, or one typed by hand at the length then shown.
    void AgreeFee(long minutes);
    // The act now lasts `minutes`. When the terms of its case `spisId` price
    // acts by the hour, the fee follows the length: the agreed fee while the
    // act lasts what it was agreed for, the terms' price at any other length.
    void RecomputeFee(const CaseFeeTerms& terms, long minutes, long spisId);

    QComboBox* NameBox() const { return m_boxNazov; }
    QLineEdit* PlaceEdit() const { return m_editMiesto; }
    QPlainTextEdit* DescriptionEdit() const { return m_editPopis; }
    QCheckBox* BillableCheck() const { return m_chkFakturovat; }
    QCheckBox* ImportantCheck() const { return m_chkDolezite; }
    QLineEdit* FeeEdit() const { return m_editOdmena; }
    QLineEdit* BasisEdit() const { return m_editPodla; }
    QLineEdit* OverheadEdit() const { return m_editRezia; }
    CDphBox* VatBox() const { return m_boxDph; }
    QString CurrentName() const;
    // What a calendar item owns is edited in the calendar: a given name,
    // the place, the description and the flag.
    void LockLinked();

    QString m_strNazov, m_strMiesto, m_strPopis, m_strPodla;
    double m_dOdmena = 0, m_dRezia = 0, m_dDph = 0;
    int m_bFakturovat = 1;
    int m_bDolezite = 0;
    bool m_bCaseOwner = false;
    bool m_bFeeDefaults = false;

    // Every change of the name.
    void (*m_pfnNameChanged)(void* owner, const QString& name) = nullptr;
    void* m_pOwner = nullptr;

    void ShowValues() override;
    // What a calendar item brought back: its name, place, description and
    // flag; a fee or an overhead typed meanwhile stays as it is.
    void ShowCalendarValues();

private:
    void ShowVat();

    QComboBox* m_boxNazov;
    QLineEdit* m_editMiesto;
    QPlainTextEdit* m_editPopis;
    QCheckBox* m_chkFakturovat;
    QCheckBox* m_chkDolezite;
    QLineEdit* m_editOdmena;
    QLineEdit* m_editPodla;
    QLineEdit* m_editRezia;
    CDphBox* m_boxDph;
    QLabel* m_labels[4];
    QString m_strOdmena, m_strRezia;
    QString m_strAgreedFee;
    long m_nAgreedMinutes = 0;
};
