/*
 * Shows the pop-up for a due planning reminder and writes the user's answer into the item's Diar
 * row. ShowReminderInTurn queues the reminders and passes them one at a time to ShowReminder,
 * which builds the text, runs the dialog modally and hands the choice to AcknowledgeReminder. The
 * outcome travels back the same way and decides whether the queue goes on, gives the reminder back
 * or is dropped. The queue and its flag are static and have no lock, so the calls must all come
 * from one thread.
 */
#include "planning/UpozornenieDlg.h"

#include "core/CellFormat.h"
#include "core/LockRetry.h"
#include "core/TessaroDoc.h"
#include "frame/Title.h"
#include "planning/DiaryDlg.h"
#include "planning/PlanningImages.h"
#include "planning/ReminderPass.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <deque>
#include <utility>

namespace {

// Paired by index with SnoozeMinutes: the position picked in the list is what AcknowledgeReminder
// looks up there, so index 3 shows "30 minút" and adds 30. A new interval goes into both arrays at
// the same place.
const char* const kSnoozeTexts[] = {"5 minút",  "10 minút", "20 minút", "30 minút", "45 minút", "1 hodinu",
                                    "2 hodiny", "5 hodín",  "12 hodín", "1 deň",    "2 dni",    "3 dni",
                                    "4 dni",    "5 dní",    "6 dní",    "týžden"};
// Compares the lengths only; two entries swapped in one array would still compile.
static_assert(std::size(kSnoozeTexts) == SnoozeMinutes.size());

QFrame* Line(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

CUpozornenieDlg::CUpozornenieDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Upozornenie"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("1246"));
    m_icon->setFixedSize(32, 32);
    m_icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("1148"));
    m_edit->setReadOnly(true);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setMinimumSize(300, 110);
    m_cmbSnooze = new QComboBox(this);
    m_cmbSnooze->setObjectName(QStringLiteral("1205"));
    for (const char* text : kSnoozeTexts)
        m_cmbSnooze->addItem(QString::fromUtf8(text));
    m_cmbSnooze->setEnabled(false);
    const char* const captions[] = {"Neupozorňovať", "Upozorniť o ", "Otvoriť"};
    const char* const ids[] = {"1248", "1251", "1255"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_radios[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        m_radios[static_cast<size_t>(i)]->setObjectName(QLatin1String(ids[i]));
        // The button's id is its index, which is also its ReminderChoice value, so the captions
        // must keep the order of that enum.
        group->addButton(m_radios[static_cast<size_t>(i)], i);
    }
    connect(group, &QButtonGroup::idClicked, this, [this] { OnChoiceClicked(); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addWidget(m_edit, 1);
    auto* choices = new QGridLayout;
    choices->setContentsMargins(16, 0, 0, 0);
    choices->addWidget(m_radios[0], 0, 0);
    choices->addWidget(m_radios[1], 1, 0);
    choices->addWidget(m_cmbSnooze, 1, 1);
    choices->addWidget(m_radios[2], 2, 0);
    choices->setColumnStretch(1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Line(this));
    layout->addLayout(choices);
    layout->addWidget(Line(this));
    layout->addWidget(buttons);
}

// Saving with no button checked leaves m_nChoice as it was, and an m_nChoice outside 0 to 2 checks
// none when the dialog is filled.
void CUpozornenieDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_edit, m_strText);
    DDX_CBIndex(pDX, m_cmbSnooze, m_nSnooze);
    // The radio group by hand: the checked button's index.
    if (pDX->m_bSaveAndValidate) {
        for (int i = 0; i < 3; ++i)
            if (m_radios[static_cast<size_t>(i)]->isChecked())
                m_nChoice = i;
    } else if (m_nChoice >= 0 && m_nChoice < 3) {
        m_radios[static_cast<size_t>(m_nChoice)]->setChecked(true);
    }
}

bool CUpozornenieDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Types 1 to 5 have an image; any other shows none.
    const auto images = EventTypeImages();
    // The type counts from 1 and the image list from 0: type 5 takes image 4.
    if (m_nUdalostTyp >= 1 && m_nUdalostTyp <= 5 && images)
        m_icon->setPixmap(images->Pixmap(m_nUdalostTyp - 1));
    // Checking a radio button from code does not raise idClicked, so the snooze list is matched to
    // the starting choice here.
    OnChoiceClicked();
    QApplication::beep();
    return true;
}

void CUpozornenieDlg::done(int result)
{
    // Stays false when the modal loop ends without passing through here, which ShowReminder takes
    // as no answer.
    m_bAnswered = !m_bClosedByProgram;
    CDialog::done(result);
}

void CUpozornenieDlg::closeEvent(QCloseEvent* event)
{
    // The close box comes from the window system; the program closing all its
    // windows as it ends does not.
    m_bClosedByProgram = !event->spontaneous();
    CDialog::closeEvent(event);
    // The base class's close handling rejects the dialog, which reaches done() while the flag is
    // still set. Cleared afterwards, it cannot make a later OK or Esc count as the program's
    // closing.
    m_bClosedByProgram = false;
}

void CUpozornenieDlg::OnChoiceClicked()
{
    m_cmbSnooze->setEnabled(m_radios[ReminderSnooze]->isChecked());
}

bool AcknowledgeReminder(CTessaroDoc& doc, long id, int choice, int snooze, const QDateTime& now,
                         const QString& title)
{
    const QString what = title.isEmpty() ? QStringLiteral("odpoveď na upozornenie")
                                         : QStringLiteral("odpoveď na upozornenie „%1“").arg(title);
    bool gone = false;
    // The body can run several times, so each attempt opens its own transaction, reads the row
    // afresh and sets `gone` again.
    const bool done = RETRY_LOCKED_WRITE(nullptr, what, [&] {
        CTransaction transaction(doc.m_session);
        CCommand read(doc.m_session);
        read.Prepare(
            QStringLiteral("SELECT Diar.ID, Diar.Neupozornovat, Diar.Reschedule, Diar.Upozornenie FROM Diar "
                           "WHERE ID = ?"));
        read.Bind(1, QVariant::fromValue<qlonglong>(id));
        gone = !read.Step();
        if (gone)
            return;
        const QVariant reschedule = read.Value(2);
        // A reminder already postponed counts on from its postponed time, otherwise from its
        // original one. With both NULL the base is 0, long past, so the snooze then counts from
        // `now`.
        const double base = reschedule.isNull() ? read.Value(3).toDouble() : reschedule.toDouble();
        read.Reset();
        CCommand write(doc.m_session);
        if (choice == ReminderSnooze) {
            // A list with nothing selected gives -1, which becomes index 0, five minutes.
            const int index = std::clamp(snooze, 0, static_cast<int>(SnoozeMinutes.size()) - 1);
            // OLE dates count in days of 1440 minutes: a snooze of 360 minutes would be 0.25.
            const double step = SnoozeMinutes[static_cast<size_t>(index)] / 1440.0;
            double next = base + step;
            // An old reminder snoozed would come again at once, for ever: count from the answer.
            const double nowOle = OleFromDateTime(now);
            // A reminder of 8:00 snoozed by 30 minutes at 8:10 comes at 8:30. Answered only at
            // 9:00, 8:30 has passed and it comes at 9:30.
            if (next <= nowOle)
                next = nowOle + step;
            // Upozornenie keeps the original time; only Reschedule moves.
            write.Prepare(QStringLiteral("UPDATE Diar SET Neupozornovat = 0, Reschedule = ? WHERE ID = ?"));
            write.Bind(1, next);
            write.Bind(2, QVariant::fromValue<qlonglong>(id));
        } else {
            // Every choice but the snooze ends here, opening included. Clearing Reschedule leaves
            // no postponed time behind.
            write.Prepare(
                QStringLiteral("UPDATE Diar SET Neupozornovat = -1, Reschedule = NULL WHERE ID = ?"));
            write.Bind(1, QVariant::fromValue<qlonglong>(id));
        }
        write.Execute();
        transaction.Commit();
    });
    if (done && gone) {
        ShowErrorBox(nullptr, QStringLiteral("Položka plánovania sa nenašla.  "));
        return false;
    }
    if (!done) {
        // The row stays due: its reminder is handed on again.
        Messages().Show(nullptr,
                        QStringLiteral("%1 nebola zapísaná: upozornenie sa zobrazí znova.  ")
                            .arg(what.left(1).toUpper() + what.mid(1)),
                        AppTitle(), mb::OK | mb::ICONWARNING);
    }
    return done;
}

void ShowReminderInTurn(CTessaroDoc& doc, const std::weak_ptr<void>& workerRuns, const ReminderRecord& row,
                        const std::function<void()>& giveBack)
{
    struct Waiting
    {
        CTessaroDoc* doc;
        std::weak_ptr<void> workerRuns;
        ReminderRecord row;
        std::function<void()> giveBack;
    };
    // A pop-up's modal loop keeps handling events, so this function can be entered again while one
    // is up. If B and C arrive during A, both calls only queue their row and return, and the outer
    // loop shows B, then C.
    static std::deque<Waiting> waiting;
    static bool showing = false;
    waiting.push_back({&doc, workerRuns, row, giveBack});
    if (showing)
        return; // the loop below, further up this thread's stack, takes it
    showing = true;
    while (!waiting.empty()) {
        // Copied, because pop_front destroys the queued element.
        const Waiting next = waiting.front();
        waiting.pop_front();
        // The document may have closed since the worker handed the row over.
        if (next.workerRuns.expired()) {
            waiting.clear();
            break;
        }
        // The document is reached through a plain pointer, so it is touched only after the expiry
        // check above.
        const ReminderShown shown = ShowReminder(*next.doc, next.row);
        if (shown == ReminderShown::NotWritten && next.giveBack)
            next.giveBack();
        // The remaining rows are dropped without giveBack: nothing was written for them.
        if (shown == ReminderShown::Unanswered) {
            waiting.clear();
            break;
        }
    }
    showing = false;
}

QString ReminderText(CTessaroDoc& doc, const ReminderRecord& row)
{
    QString head = row.Nazov;
    // A start of 0 means none, and its line is left out.
    if (row.Zaciatok != 0)
        head += QStringLiteral("\r\nZačiatok: ") + CellFormat::DateTime(row.Zaciatok);
    // The client, contact and case the item belongs to; an item gone meanwhile has none.
    try {
        CCommand read(doc.m_session);
        read.Prepare(QStringLiteral("SELECT ID_Partner, ID_Kontakt, ID_Projekt FROM Diar WHERE ID = ?"),
                     CCommand::kReadOnly);
        read.Bind(1, QVariant::fromValue<qlonglong>(row.ID));
        if (read.Step()) {
            // A NULL link reads as 0.
            const long partner = read.Value(0).toInt(), kontakt = read.Value(1).toInt(),
                       spis = read.Value(2).toInt();
            read.Reset();
            if (const QString links = CTitle::GetLinkLines(partner, kontakt, spis); !links.isEmpty())
                head += QStringLiteral("\r\n") + links;
        }
    } catch (const CAppError&) {
        // The pop-up still shows what the worker read.
    }
    // One arg() call with all three texts fills the places in a single pass, so a "%2" typed into
    // a title stays as typed.
    return QStringLiteral("%1\r\n\r\n%2\r\n\r\n%3").arg(head, row.Popis, row.Miesto);
}

ReminderShown ShowReminder(CTessaroDoc& doc, const ReminderRecord& row, QWidget* parent)
{
    CUpozornenieDlg dlg(parent);
    dlg.m_strText = ReminderText(doc, row);
    dlg.m_nUdalostTyp = static_cast<int>(row.ID_UdalostTyp);
    dlg.DoModal();
    // The program ends: its event loops were left, or it closed the pop-up.
    if (!dlg.Answered())
        return ReminderShown::Unanswered;
    // The time is taken after the pop-up closes, so a snooze counts from the answer and not from
    // when the reminder appeared.
    const bool written = AcknowledgeReminder(doc, row.ID, dlg.m_nChoice, dlg.m_nSnooze,
                                             QDateTime::currentDateTime(), row.Nazov);
    // An item gone meanwhile is not opened; one whose answer waits is opened
    // when its reminder, coming again, is answered.
    if (written && dlg.m_nChoice == ReminderOpen) {
        // The answer is already committed here, so the reminder stays off however the item dialog
        // ends.
        CDiaryDlg item(doc);
        item.m_bOfferTimesheet = false;
        item.RunById(row.ID);
    }
    return written ? ReminderShown::Given : ReminderShown::NotWritten;
}
