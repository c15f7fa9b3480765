#pragma once
#include "codelists/AutorBox.h"
#include "frame/SearchDlg.h"

// The search of the client list: the client's own columns, its bank
// accounts, attribute rows, contact persons, documents and older projects.
// Every condition names only Partner in the outer query.
class CSelePartnerDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSelePartnerDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSelePartnerDlg() override;

    QStringList BuildConditions() const override;

    QString m_strNazov;
    int m_nForma = -1;
    QString m_strInterneCislo;
    QString m_strICO;
    QString m_strDIC;
    QString m_strUlica;
    QString m_strMesto;
    QString m_strPSC;
    QString m_strStat;
    QString m_strBanka;
    QString m_strKod;
    QString m_strUcet;
    CAutorBox m_wndAutor;
    int m_nVztah = 0;
    int m_nZameranie = 0;
    int m_nZvlastnost = 0;
    QString m_strIne;
    QString m_strPriezvisko;
    int m_nOdbornost = 0;
    int m_nFunkcia = -1;
    QString m_strDokument;
    QString m_strSpis;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit *m_editNazov, *m_editInterne, *m_editICO, *m_editDIC, *m_editUlica, *m_editMesto, *m_editPSC,
        *m_editStat, *m_editBanka, *m_editKod, *m_editUcet, *m_editIne, *m_editPriezvisko, *m_editDokument,
        *m_editSpis;
    QComboBox *m_cbForma, *m_cbVztah, *m_cbZameranie, *m_cbZvlastnost, *m_cbOdbornost, *m_cbFunkcia;
};
