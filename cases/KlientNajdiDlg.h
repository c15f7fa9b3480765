#pragma once
#include "platform/ui/Dialog.h"

class CKlientFopoPage;
class CKlientObcanPage;
class CKlientPickPage;
class CKlientVztahBox;
class CPageTabCtrl;
class CTessaroDoc;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Nájdi klienta": the person to add to a case, a client subject or a
// contact person found by the beginning of the name or made on the spot,
// with the relation to the case and whether it is the case's client.
class CKlientNajdiDlg : public CDialog
{
    Q_OBJECT
public:
    // `druh`: the case's agenda, whose relations the relation box offers.
    CKlientNajdiDlg(CTessaroDoc& doc, int druh, QWidget* parent = nullptr);
    ~CKlientNajdiDlg() override;

    // The result after OK.
    int m_nTyp = 0;
    long m_nID = 0;
    int m_bKlient = 0;
    long VztahId() const;

    CKlientVztahBox* VztahBox() const { return m_boxVztah; }
    QCheckBox* KlientCheck() const { return m_checkKlient; }
    CPageTabCtrl* Tabs() const { return m_pTabs; }
    QLineEdit* SearchEdit() const { return m_editSearch; }
    QPushButton* NewButton() const { return m_btnNew; }
    QPushButton* OkButton() const { return m_btnOk; }
    CKlientPickPage* ShownPage() const;

    void OnNew();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnPageChange();

    CKlientVztahBox* m_boxVztah;
    QCheckBox* m_checkKlient;
    CPageTabCtrl* m_pTabs;
    CKlientFopoPage* m_pFopo;
    CKlientObcanPage* m_pObcan;
    QLineEdit* m_editSearch;
    QPushButton* m_btnNew;
    QPushButton* m_btnOk;
};
