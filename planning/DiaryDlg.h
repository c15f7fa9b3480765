#pragma once
#include "frame/OwnerSwitch.h"
#include "frame/RecordDlg.h"
#include "planning/DiarHeader.h"
#include "planning/DiarItemTable.h"
#include "planning/DiaryCalendar.h"
#include "platform/automation/CalendarStore.h"

#include <QString>
#include <array>

class CDiarPodrobnostiPage;
class CDiarStavPage;
class CDiarUkonPage;

// "Plánovanie" (template 232): one planning item above the tabs "Úkon/úloha ",
// "Výdavky ", "Podrobnosti " and "Stav ". A new item is inserted before the
// dialog shows, so expenses and sub-items can hang on it, and Cancel deletes it
// with them; OK writes the row (and, after "&Preradiť", its expenses' owners)
// in one transaction.
class CDiaryDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CDiaryDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CDiaryDlg() override;

    // RunNew and RunById: m_nId holds the item's ID afterwards. Users who
    // keep their diary as a timesheet get its quick dialog instead, unless
    // the caller opens the item itself (m_bOfferTimesheet false).
    bool m_bOfferTimesheet = true;
    // A cancelled new item (DiscardPlanningItem).
    bool DeleteRecord(long id) override;

    // Set up by the caller.
    long m_nId = 0;
    long m_nIdPartner = 0, m_nIdKontakt = 0, m_nIdProjekt = 0;
    long m_nIdRodic = 0;
    long m_nAutor = 0; // a preset author; 0: the current user

    // Working members.
    long m_nIdUdalostTyp = 0;
    long m_nIdKategoria = 0;
    long m_nIdVybavuje = 0;
    // Where calendar items are kept (the settings' folders).
    CCalendarStore m_calendar;
    struct Reassign
    {
        long nPartner = 0, nKontakt = 0, nSpis = 0;
        bool bSet = false;
    } m_ReassignLinks;

    CDiarUkonPage* UkonPage() const { return m_pUkon; }
    CDiarStavPage* StavPage() const { return m_pStav; }
    CDiarPodrobnostiPage* PodrobnostiPage() const { return m_pPodrobnosti; }
    // A sub-item's dialog takes this item's owners and fee flags, and is
    // always this dialog, whatever the user's timesheet setting.
    void SetUpSubItem(CDiaryDlg& sub) const;
    QComboBox* TypeBox() const { return m_pHeader->TypeBox(); }
    QComboBox* CategoryBox() const { return m_pHeader->CategoryBox(); }
    CDateCtrl* DateCtrl(int which) const { return m_pHeader->DateCtrl(which); }
    QTimeEdit* TimeCtrl(int which) const { return m_pHeader->TimeCtrl(which); }
    using enum CDiarHeader::When;

    // "&Preradiť" with the owners already chosen (the sheet's result).
    void ApplyReassign(long partner, long kontakt, long spis);
    void OnTypeChange();
    // The item in the calendar's window for its type: 0 read back, 1 not saved,
    // negative after a reported failure.
    int EditInMailClient();
    void OnTypeCloseUp();
    void LockLinkedFields();
    QPushButton* CalendarButton() const { return m_btnKalendar; }
    QPushButton* SwitchButton() const { return m_switch.pair.button; }

protected:
    long InsertRecord() override;
    bool LoadRecord(long id) override;
    RecordRow Row() override;
    bool WriteAfterPages() override;
    bool FileUnder(const OwnerChoice& chosen) override;
    bool RunNewRecord() override;
    int RunRecord(long id) override;
    bool IsRecordValid() const override;
    QWidget* AuthorControl() const override;
    void OnRecordShown() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    // The timesheet's quick dialog on `id` (0: a new act); true when saved.
    bool RunTimesheet(long id);
    void OnDateChange(int which);
    // After any move of the start or the end: the act's fee follows its length.
    void RecomputeFee();
    // The act's length as its fee counts it.
    long LengthMinutes() const;
    void UpdateTitle();
    void RefreshWeek();
    long OwnerAfterReassign(long own, long reassigned) const { return reassigned != 0 ? reassigned : own; }
    // Client, contact person and case file as the reassignment leaves them.
    std::array<long, 3> OwnersAfterReassign() const
    {
        return {OwnerAfterReassign(m_nIdPartner, m_ReassignLinks.nPartner),
                OwnerAfterReassign(m_nIdKontakt, m_ReassignLinks.nKontakt),
                OwnerAfterReassign(m_nIdProjekt, m_ReassignLinks.nSpis)};
    }

    CDiarUkonPage* m_pUkon;
    CDiarStavPage* m_pStav;
    CDiarPodrobnostiPage* m_pPodrobnosti;
    CDiarHeader* m_pHeader;
    CDiarCalendarLink m_link;
    QPushButton* m_btnPreradit;
    QPushButton* m_btnKalendar;
    COwnerSwitchButton m_switch;
};
