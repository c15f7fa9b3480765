#pragma once
#include "frame/PageDlg.h"

#include <QString>

class CMenaBox;
class CTessaroDoc;
class QLabel;
class QLineEdit;

// Contract fee kinds of a case file (Spisy.Odmena_druh).
enum : int
{
    OdmenaHodinova = 1,
    OdmenaPausalna = 2,
    OdmenaPodielova = 3,
};

// The fee settings of a case file (template 30725): one contract fee (hourly,
// lump sum or share; typing one clears the others), the tariff fee of one
// act, the currency, the overhead fee of one act, the minutes hourly work is
// counted in, and the sums recorded for the case so far. The case dialog
// loads the fields and saves them; the page moves them to and from its
// controls.
class COdmena2Page : public CPageDlg
{
    Q_OBJECT
public:
    explicit COdmena2Page(CTessaroDoc& doc, QWidget* parent = nullptr);

    // CRecordPage
    void ShowValues() override;
    bool ReadControls() override;

    // The amount and basis text of a contract fee kind (1 to 3).
    double Amount(int nKind) const;
    QString Basis(int nKind) const;
    void SetContractFee(int nKind, double dAmount, const QString& strBasis);

    // The overhead fee set from elsewhere (the criminal page): the field and its edit.
    void SetOverheadFee(double dRezia);
    // The case's minutes of a billing unit of hourly fees; a case stored
    // without them (NULL, or the 0 an emptied edit was once saved as) is
    // counted in the office's.
    void SetDelenieHodiny(int nMinutes);

    void EnableBasisEdits();
    // The sums of the case's fees, overhead fees and expenses into the bold
    // totals, in the case's currency.
    void UpdateTotals();
    void OnTariff();

    int m_nOdmenaDruh = 0;
    QString m_strHodinova, m_strHodinovaPodla;
    double m_dHodinova = 0;
    QString m_strPausalna, m_strPausalnaPodla;
    double m_dPausalna = 0;
    QString m_strPodielova, m_strPodielovaPodla;
    double m_dPodielova = 0;
    QString m_strTarifna, m_strTarifPodla;
    double m_dTarifna = 0;
    long m_nMena = 0;
    QString m_strRezia;
    double m_dRezia = 0;
    int m_nDelenieHodiny = 0;

    QLineEdit* Edit(int id) const;
    CMenaBox* MenaBox() const { return m_boxMena; }
    QLabel* Total(int id) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // A contract amount typed: its kind becomes the only one.
    void OnFeeChange(int nKind);

    CTessaroDoc& m_doc;
    CMenaBox* m_boxMena;
    QString m_strDelenie;
};
