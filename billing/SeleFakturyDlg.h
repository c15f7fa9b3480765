#pragma once
#include "codelists/AutorBox.h"
#include "frame/SearchDlg.h"

// The search of the invoice lists (table Faktura, all kinds): customer,
// invoice total, paid state, handler, subject and three date ranges. The
// total and the paid state read the views FakturaSuma and FakturaUhrady,
// which the invoice list joins on Faktura.ID.
class CSeleFakturyDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSeleFakturyDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSeleFakturyDlg() override;

    QStringList BuildConditions() const override;
    // The invoice total: what it asks to be paid in the home currency, as
    // its list shows it and its print states it; NULL for one lacking the
    // rate its currencies need, which counts as not paid in full.
    static const QString& TotalExpression();

    QString m_strOdberatel;
    QString m_strSumaOd;
    QString m_strSumaDo;
    int m_bUhradene = 2;
    CAutorBox m_wndVybavuje;
    QString m_strVec;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit *m_editOdberatel, *m_editSumaOd, *m_editSumaDo, *m_editVec;
    QCheckBox* m_chkUhradene;
    CDateCtrl *m_dtVystaveneOd, *m_dtVystaveneDo, *m_dtSplatnostOd, *m_dtSplatnostDo, *m_dtPlnenieOd,
        *m_dtPlnenieDo;
};
