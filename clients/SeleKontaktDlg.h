#pragma once
#include "codelists/AutorBox.h"
#include "frame/SearchDlg.h"

class QPushButton;

// The search of the contact list: the contact's own columns, attribute rows,
// older projects, documents and planning items that name it, and its
// employer (by name, focus, or chosen with "..."). Every condition names only
// Kontakt in the outer query.
class CSeleKontaktDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSeleKontaktDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSeleKontaktDlg() override;

    QStringList BuildConditions() const override;

    QString m_strPriezvisko;
    QString m_strMeno;
    int m_nOslovenie = -1;
    QString m_strMesto;
    QString m_strOkres;
    QString m_strStat;
    int m_nStyky = 0;
    int m_nFunkcia = -1;
    int m_nOdbornost = 0;
    int m_nZvlastnost = 0;
    QString m_strIne;
    CAutorBox m_wndAutor;
    QString m_strSpis;
    QString m_strDokument;
    QString m_strDiar;
    QString m_strPartner;
    int m_nZameranie = 0;
    QString m_strSuvis;
    long m_nPartnerId = 0; // the employer chosen with "..."

    // "...": the employer from the client page of the link chooser.
    void OnSuvis();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit *m_editPriezvisko, *m_editMeno, *m_editMesto, *m_editOkres, *m_editStat, *m_editIne,
        *m_editSpis, *m_editDokument, *m_editDiar, *m_editPartner, *m_editSuvis;
    QComboBox *m_cbOslovenie, *m_cbStyky, *m_cbFunkcia, *m_cbOdbornost, *m_cbZvlastnost, *m_cbZameranie;
    QPushButton* m_btnSuvis;
};
