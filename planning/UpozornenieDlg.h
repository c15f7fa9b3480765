#pragma once
#include "platform/ui/Dialog.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class CTessaroDoc;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
struct ReminderRecord;

enum ReminderChoice : int
{
    ReminderStop = 0,
    ReminderSnooze = 1,
    ReminderOpen = 2,
};

// The intervals of the "Upozorniť o " list, in minutes, by index.
constexpr std::array<int, 16> SnoozeMinutes = {5,   10,   20,   30,   45,   60,   120,  300,
                                               720, 1440, 2880, 4320, 5760, 7200, 8640, 10080};

// The reminder pop-up: the item's title, description and place, and the
// answer: stop, postpone or stop and open. Stays above the other windows.
// Esc and the close box leave the members as constructed (stop).
class CUpozornenieDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CUpozornenieDlg(QWidget* parent = nullptr);

    QString m_strText;
    int m_nSnooze = 0;
    int m_nChoice = ReminderStop;
    int m_nUdalostTyp = 1;

    QLabel* IconLabel() const { return m_icon; }
    QComboBox* SnoozeBox() const { return m_cmbSnooze; }
    QRadioButton* ChoiceButton(int choice) const { return m_radios[static_cast<size_t>(choice)]; }
    // Whether the user answered: OK, Esc or the close box. The program
    // closing its windows as it ends (a logout, a shutdown) is no answer.
    bool Answered() const { return m_bAnswered; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnChoiceClicked();

    QLabel* m_icon;
    QPlainTextEdit* m_edit;
    QComboBox* m_cmbSnooze;
    std::array<QRadioButton*, 3> m_radios{};
    bool m_bAnswered = false;
    bool m_bClosedByProgram = false;
};

// Writes the answer to a reminder of item `id` (titled `title`) in one short
// transaction: stop (and open) switch the reminder off; a snooze postpones it
// from the reminder's time, or from `now` when that would already have
// passed. Another workstation's long write asks whether to try again. False
// with nothing written: the item is gone, or the answer could not be written
// (said so, the reminder coming again).
bool AcknowledgeReminder(CTessaroDoc& doc, long id, int choice, int snooze, const QDateTime& now,
                         const QString& title = {});

// The pop-up's text: the title, the start, the client, contact person and
// case file of the item, then its description and place.
QString ReminderText(CTessaroDoc& doc, const ReminderRecord& row);

// What became of a reminder shown.
enum class ReminderShown
{
    Given,      // answered, the answer written
    NotWritten, // answered, the answer not written: the reminder is due still
    Unanswered, // the program is ending: nothing written, the reminder is due still
};

// The pop-up for a due reminder, its answer written, and for "Otvoriť" the
// planning item dialog (whatever the user's diary kind).
ReminderShown ShowReminder(CTessaroDoc& doc, const ReminderRecord& row, QWidget* parent = nullptr);
// A reminder the worker handed over, on the application's thread: shown when
// the pop-ups before it are answered, so many due reminders come one after
// another instead of as a pile of nested modal windows. One whose answer was
// not written is given back, to come again at the worker's next round. Once
// `workerRuns` has expired (the document stopped its worker to close), or the
// program ends while a pop-up is up, nothing waiting is shown: those
// reminders stay due.
void ShowReminderInTurn(CTessaroDoc& doc, const std::weak_ptr<void>& workerRuns, const ReminderRecord& row,
                        const std::function<void()>& giveBack = {});
