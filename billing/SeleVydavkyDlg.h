#pragma once
#include "codelists/AutorBox.h"
#include "codelists/DphBox.h"
#include "codelists/MenaBox.h"
#include "frame/SearchDlg.h"

class QPushButton;

// The search of the expense lists (table Vydavky): entry and payment dates,
// amount without VAT, VAT rate, currency, author, name, note and the
// relation chosen in the link chooser. The VAT box is editable: a rate
// picked from its list is written into its edit field, and the field's text
// (picked or typed) is the criterion, compared to the cent.
class CSeleVydavkyDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSeleVydavkyDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSeleVydavkyDlg() override;

    QStringList BuildConditions() const override;

    QString m_strSumaOd;
    QString m_strSumaDo;
    QString m_strNazov;
    QString m_strPoznamka;
    QString m_strDph;  // the VAT text, taken at OK
    double m_dDph = 0; // the rate last picked from the list; 0 none
    CDphBox m_wndDph;
    CMenaBox m_wndMena;
    CAutorBox m_wndAutor;
    QString m_strSuvis;
    long m_nPartnerId = 0;
    long m_nKontaktId = 0;
    long m_nSpisId = 0;

    void OnSuvis();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CDateCtrl *m_dtZapisaneOd, *m_dtZapisaneDo, *m_dtUhradeneOd, *m_dtUhradeneDo;
    QLineEdit *m_editSumaOd, *m_editSumaDo, *m_editNazov, *m_editPoznamka, *m_editSuvis;
    QPushButton* m_btnSuvis;
};
