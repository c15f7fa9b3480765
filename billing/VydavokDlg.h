#pragma once
#include "frame/RecordDlg.h"

#include <QString>

class CTitleTip;
class CVydavokPage;
class CVydavokPoznamkaPage;
class QMenu;
class QPushButton;
class QToolButton;

// The expense dialog ("Položky výdavku"): one expense with its six owner
// links. The links travel in the document's current-record IDs, which the
// host saves and puts back, so whatever the dialog does to them (a load,
// "&Preradiť") ends with it. A new expense is written only by OK: Cancel
// leaves nothing behind; while it is typed, its client, contact person and
// case are not deleted elsewhere, and one gone before is refused at OK with
// "&Preradiť" offered.
class CVydavokDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CVydavokDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CVydavokDlg() override;

    // False when the database refused; nothing is shown (the callers report
    // m_strLastError).
    bool DeleteRecord(long id) override;

    // The database's description of the last failed delete.
    QString m_strLastError;
    // What " Prepni" opens: 0 none, 1 client, 2 contact, 3 case file.
    int m_nPrepni = 0;

    CVydavokPage* m_pPage;
    CVydavokPoznamkaPage* m_pPoznamka;
    QPushButton* m_btnPreradit;
    QPushButton* m_btnPrepni;
    QToolButton* m_btnArrow;
    QPushButton* m_btnOk;
    QMenu* m_pMenu = nullptr;
    CTitleTip* m_pTitleTip = nullptr;

    void OnPrepni();
    void OnPrepniMenu();
    // The caption from the links, "Položky výdavku" without any.
    void UpdateCaption();
    void SetupSwitchButton();

protected:
    // Inside OK's transaction: the new expense's row, filled by the save.
    long InsertRecord() override;
    bool LoadRecord(long id) override;
    // The expense's columns with the members that hold them.
    RecordRow Row() override;
    // The rate of the "Za obdobie:" day, stored at every save.
    bool WriteRecord() override;
    // The logged-in user is the new expense's author.
    bool RunNewRecord() override;
    bool IsRecordValid() const override { return true; }
    NewRowOwners MadeUnder() const override;
    bool FileUnder(const OwnerChoice& chosen) override;
    void ReportSaveFailure(const CAppError& e) override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool event(QEvent* e) override;

private:
    bool m_bInitialized = false;
};
