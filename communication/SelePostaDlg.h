#pragma once
#include "codelists/AutorBox.h"
#include "codelists/PostaDorucBox.h"
#include "codelists/PostaDruhBox.h"
#include "codelists/PostaRozlBox.h"
#include "frame/SearchDlg.h"

class QPushButton;

// The search of the communication lists (table Posta): description, body,
// note, people, kinds, direction (Posta_druh.Typ, so the list joins
// Posta_druh), two date ranges, postage and the relation. A reversed
// "Dátum :" range is refused.
class CSelePostaDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSelePostaDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSelePostaDlg() override;

    QStringList BuildConditions() const override;

    QString m_strNazov;
    CAutorBox m_wndAutor;
    CPostaRozlBox m_wndRozl;
    CPostaDruhBox m_wndDruh;
    int m_nTyp = -1; // index of "", "Odoslaná", "Prijatá"
    CPostaDorucBox m_wndDoruc;
    QString m_strPostovneOd;
    QString m_strPostovneDo;
    QString m_strObsah;
    QString m_strPoznamka;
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
    QLineEdit *m_editNazov, *m_editPostovneOd, *m_editPostovneDo, *m_editObsah, *m_editPoznamka, *m_editSuvis;
    QComboBox* m_cbTyp;
    CDateCtrl *m_dtDatumOd, *m_dtDatumDo, *m_dtDorucOd, *m_dtDorucDo;
    QPushButton* m_btnSuvis;
};
