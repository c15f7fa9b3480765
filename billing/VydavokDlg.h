#pragma once
#include "core/RecordFields.h"
#include "platform/ui/Dialog.h"

#include <QString>

#include <array>

class CPageTabCtrl;
class CTessaroDoc;
class CTitleTip;
class CVydavkyListQuery;
class CVydavokPage;
class CVydavokPoznamkaPage;
class QMenu;
class QPushButton;
class QToolButton;

// The expense dialog ("Položky výdavku"): one expense with its six owner
// links. The links travel in the document's current-record IDs: the
// constructor saves them and the destructor puts them back, so whatever the
// dialog does to them (a load, "&Preradiť") ends with it. OK writes the
// expense at once in one transaction; a failure keeps the dialog open with
// what was typed.
class CVydavokDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CVydavokDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CVydavokDlg() override;

    // A new expense for the current IDs, the logged-in user its author;
    // 1 when OK saved it.
    int NewExpense();
    // The expense of row `row` of the caller's list; 1 when OK saved it.
    int EditExpense(CVydavkyListQuery* pRows, int row);
    // Reads the expense `id` (0: the one of m_pRows' row m_nRow) into the
    // pages and the current IDs; 1 when read, 0 when missing or after the
    // reported error.
    int LoadExpense(long id);
    // Writes the pages and the current IDs: an insert for m_nID 0, else the
    // fields changed since the load, asking where another workstation
    // changed one of them too. 1, or 0 with nothing written (reported, or
    // the dialog shows the other workstation's values).
    int SaveExpense();
    // The expense's columns with the members that hold them.
    RecordRow Row();
    // 1, or 0 when the database refused (the callers report it).
    int DeleteExpense(long id);

    long m_nID = 0;
    CVydavkyListQuery* m_pRows = nullptr;
    int m_nRow = 0;
    int m_nPrepni = 0;
    // The database's description of the last failed delete.
    QString m_strLastError; // what " Prepni" opens: 0 none, 1 client, 2 contact, 3 case file

    CVydavokPage* m_pPage;
    CVydavokPoznamkaPage* m_pPoznamka;
    CPageTabCtrl* m_pTabs;
    QPushButton* m_btnPreradit;
    QPushButton* m_btnPrepni;
    QToolButton* m_btnArrow;
    QPushButton* m_btnOk;
    QMenu* m_pMenu = nullptr;
    CTitleTip* m_pTitleTip = nullptr;

    void OnPreradit();
    void OnPrepni();
    void OnPrepniMenu();
    // The caption from the links, "Položky výdavku" without any.
    void UpdateCaption();
    void SetupSwitchButton();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool event(QEvent* e) override;

private:
    CTessaroDoc& m_doc;
    bool m_bInitialized = false;
    bool m_bContextPushed = false;
    CRecordSnapshot m_snapshot;
};
