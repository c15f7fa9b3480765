#pragma once
#include "core/RecordFields.h"
#include "core/TessaroDoc.h"
#include "platform/ui/Dialog.h"

#include <QDateTime>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The quick entry of one act for users who keep their diary as a timesheet:
// a date, the hours spent, the client and a name. It works on the document's
// current IDs and gives them back as they were when it ends.
class CTimesheetDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CTimesheetDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CTimesheetDlg() override;

    // The new entry's ID, 0 when cancelled or not saved.
    long NewItem();
    // `id` when saved; 0 when it cannot be loaded, is cancelled or not saved.
    long EditItem(long id);
    // Whether the entry was found deleted elsewhere, on opening or at OK
    // (said so; its list drops it).
    bool RowWasMissing() const { return m_bRowMissing; }

    QDateEdit* DateEdit() const { return m_date; }
    QTimeEdit* HoursEdit() const { return m_hours; }
    QLineEdit* ClientEdit() const { return m_client; }
    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* OkButton() const { return m_ok; }
    // Button 1167: the client or contact person of the entry.
    void OnChooseLink();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool Load(long id);
    // The entry's ID after the save, 0 with nothing written (reported, the
    // user gave up on another workstation's long write, or the dialog shows
    // another workstation's values). Once committed, the entry counts as saved.
    long Save();
    // The entry's columns with the controls and members that hold them.
    RecordRow Row();
    void UpdateOk();
    void ShowClient();

    CTessaroDoc& m_doc;
    // The links it works on, given back as they were when it ends.
    CContextScope m_caller;
    long m_nId = 0;
    bool m_bRowMissing = false;
    long m_nAutor = 0;
    // A new entry starts at the time of day the dialog was opened; an edited one keeps its own.
    QTime m_timeOfDay;
    CRecordSnapshot m_snapshot;
    QDateEdit* m_date;
    QTimeEdit* m_hours;
    QLineEdit* m_client;
    QLineEdit* m_name;
    QPushButton* m_ok;
};
