#pragma once
#include "codelists/AutorBox.h"
#include "frame/SearchDlg.h"

class QPushButton;

// The search of the document lists (table Dokument): name, binder, template,
// editor, note, flags, author, date range and the relation to a client,
// contact or case file. A reversed date range is refused.
class CSeleDokumentDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSeleDokumentDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSeleDokumentDlg() override;

    QStringList BuildConditions() const override;

    QString m_strNazov;
    int m_nSanon = -1;
    int m_nVzor = -1;
    int m_nEditor = 0;
    CAutorBox m_wndAutor;
    int m_bDolezity = 2;
    int m_bTajny = 2;
    int m_bJeSubor = 2;
    QString m_strPoznamka;
    QString m_strSuvis;
    long m_nPartnerId = 0;
    long m_nKontaktId = 0;
    long m_nSpisId = 0;

    // "...": a client, contact or case file as the relation.
    void OnSuvis();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    QLineEdit *m_editNazov, *m_editPoznamka, *m_editSuvis;
    QComboBox *m_cbSanon, *m_cbVzor, *m_cbEditor;
    CDateCtrl *m_dtOd, *m_dtDo;
    QCheckBox *m_chkDolezity, *m_chkTajny, *m_chkJeSubor;
    QPushButton* m_btnSuvis;
};
