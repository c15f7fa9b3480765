#pragma once
#include "codelists/AutorBox.h"
#include "codelists/SpisyDruhBox.h"
#include "frame/SearchDlg.h"

class QPushButton;

// The search of the case-file lists: the case's own columns, its parties and
// the agenda numbers of the criminal and civil detail rows. Its conditions
// name Spisy, Spisy2Klient (ID_Klient and the unqualified Typ), Partner,
// Kontakt, Spisy_trestne and Spisy_sporova: the FROM of CSpisyListQuery.
class CSeleProjektDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSeleProjektDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSeleProjektDlg() override;

    QStringList BuildConditions() const override;

    CSpisyDruhBox m_wndDruh;
    CAutorBox m_wndAutor;
    CAutorBox m_wndVybavuje;
    QString m_strZnacka;
    QString m_strVec;
    QString m_strPoznamka;
    QString m_strCK;
    QString m_strKlient; // the party's name, typed or chosen
    long m_nPartnerId = 0;
    long m_nKontaktId = 0;

    // "...": a client or contact person as the party.
    void OnSuvis();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDateCtrl *m_dtPrevzateOd, *m_dtPrevzateDo, *m_dtUkonceneOd, *m_dtUkonceneDo;
    QLineEdit *m_editZnacka, *m_editVec, *m_editPoznamka, *m_editCK, *m_editKlient;
    QPushButton* m_btnSuvis;
};
