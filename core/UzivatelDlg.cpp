/*
 * Runs the dialog that edits one user's names, group and password. The caller fills the public
 * members before showing it; OnInitDialog loads the groups and marks the user's own. OnOK takes
 * the fields into the members, checks the password against its confirmation and the other users'
 * hashes, and stays open on a refusal. After RememberLoaded has taken a snapshot, OK writes
 * through SaveUser; without one it writes nothing itself and the caller stores the members.
 * Refused passwords are counted in the shared CPasswordThrottle, which can close the password
 * fields to users other than the administrator.
 */
#include "core/UzivatelDlg.h"

#include "core/LockRetry.h"
#include "core/PasswordHash.h"
#include "core/PasswordThrottle.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/WholeWrite.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

#include <utility>
#include <vector>

namespace {

// Every typed letter becomes lower case, as passwords are kept.
class CLowerCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Returns Acceptable for any input, so no keystroke is refused; the lower-cased text goes back
    // to the edit through the reference.
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

QLineEdit* MakeEdit(QWidget* parent, const char* id, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* MakePasswordEdit(QWidget* parent, const char* id)
{
    QLineEdit* edit = MakeEdit(parent, id, 20);
    edit->setEchoMode(QLineEdit::Password);
    // setValidator takes no ownership, so the edit is made the validator's parent and deletes it.
    edit->setValidator(new CLowerCaseValidator(edit));
    // Yellow while it takes input; a disabled field looks disabled.
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 0));
    pal.setColor(QPalette::Inactive, QPalette::Base, QColor(255, 255, 0));
    edit->setPalette(pal);
    return edit;
}

// An etched frame around a grid of labelled fields.
QFrame* EtchedFrame(QWidget* parent, QGridLayout*& grid)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    return frame;
}

} // namespace

CUzivatelDlg::CUzivatelDlg(CTessaroDoc* pDoc, QWidget* parent) : CDialog(parent), m_pDoc(pDoc)
{
    setWindowTitle(QStringLiteral("Užívateľ"));
    setObjectName(QStringLiteral("IDD_UZIVATEL"));

    QGridLayout* names = nullptr;
    QFrame* namesFrame = EtchedFrame(this, names);
    m_editMeno = MakeEdit(namesFrame, "1015", 50);
    m_editPriezvisko = MakeEdit(namesFrame, "1019", 50);
    AddLabelledRow(names, 0, QStringLiteral("Meno :"), m_editMeno);
    AddLabelledRow(names, 1, QStringLiteral("Priezvisko :"), m_editPriezvisko);

    QGridLayout* group = nullptr;
    QFrame* groupFrame = EtchedFrame(this, group);
    m_comboSkupina = new QComboBox(groupFrame);
    m_comboSkupina->setObjectName(QStringLiteral("1152"));
    AddLabelledRow(group, 0, QStringLiteral("Skupina :"), m_comboSkupina);

    QGridLayout* password = nullptr;
    QFrame* passwordFrame = EtchedFrame(this, password);
    m_editHeslo = MakePasswordEdit(passwordFrame, "1001");
    m_editPotvrdenie = MakePasswordEdit(passwordFrame, "1031");
    AddLabelledRow(password, 0, QStringLiteral("Heslo :"), m_editHeslo);
    AddLabelledRow(password, 1, QStringLiteral("Potvrdenie :"), m_editPotvrdenie);
    m_labelBlocked =
        new QLabel(QStringLiteral("Priveľa odmietnutých hesiel.\nHeslo zmeníte po novom spustení programu."),
                   passwordFrame);
    m_labelBlocked->setObjectName(QStringLiteral("HesloBlokovane"));
    m_labelBlocked->hide();
    // Row 2 lies under the two password rows and spans both columns. While the note is hidden it
    // takes no room, so BlockPasswordFields has to enlarge the dialog when it shows it.
    password->addWidget(m_labelBlocked, 2, 0, 1, 2);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* fields = new QVBoxLayout;
    fields->addWidget(namesFrame);
    fields->addWidget(groupFrame);
    fields->addWidget(passwordFrame);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(fields, 1);

    QDialogButtonBox* buttons = NewOkCancelBox(this, &m_btnOK);
    // activated comes only from a choice by the user. The setCurrentIndex in OnInitDialog does not
    // raise it, so a group missing from the list leaves m_nSkupina as loaded.
    connect(m_comboSkupina, &QComboBox::activated, this, [this] { OnSelChangeSkupina(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

bool CUzivatelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    try {
        CCommand cmd(m_pDoc->m_session);
        cmd.Prepare(QStringLiteral("SELECT ID, Nazov FROM Skupiny ORDER BY Nazov"), CCommand::kReadOnly);
        // The rows are gathered first and the combo is filled after the statement is reset: a read
        // that fails halfway leaves the combo empty instead of showing part of the groups.
        std::vector<std::pair<long, QString>> groups;
        while (cmd.Step())
            groups.emplace_back(static_cast<long>(cmd.Value(0).toLongLong()), cmd.Value(1).toString());
        cmd.Reset();
        for (const auto& [id, name] : groups)
            m_comboSkupina->addItem(name, static_cast<qlonglong>(id));
    } catch (const CAppError&) {
        ShowErrorBox(this, QStringLiteral("Problém s otvorením tabuľky \"Skupiny\"."), "UzivatelDlg",
                     __LINE__);
    }
    // findData gives -1 for a group that is not in the list, and the combo then shows no choice.
    // The value is cast to the type stored with addItem so that the two compare equal.
    m_comboSkupina->setCurrentIndex(m_comboSkupina->findData(static_cast<qlonglong>(m_nSkupina)));
    // Only the administrator moves users between groups.
    if (m_pDoc->m_nUserID != 1)
        m_comboSkupina->setEnabled(false);
    // The refusals outlive a single dialog, so fields blocked earlier in this program run are
    // blocked again on opening.
    if (!IsAdministrator() && CPasswordThrottle::Instance().PasswordChangeBlocked())
        BlockPasswordFields();
    return true;
}

void CUzivatelDlg::OnSelChangeSkupina()
{
    const int i = m_comboSkupina->currentIndex();
    if (i >= 0)
        m_nSkupina = static_cast<long>(m_comboSkupina->itemData(i).toLongLong());
}

void CUzivatelDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editMeno, m_strMeno);
    DDX_Text(pDX, m_editPriezvisko, m_strPriezvisko);
    DDX_Text(pDX, m_editHeslo, m_strHeslo);
    DDX_Text(pDX, m_editPotvrdenie, m_strPotvrdenie);
    if (pDX->m_bSaveAndValidate) {
        // The cuts keep to the edits' own limits. Lower-casing both passwords here makes the
        // comparison in OnOK and the hash work on one form: "Abc1" is checked and hashed as
        // "abc1".
        m_strMeno = m_strMeno.left(50);
        m_strPriezvisko = m_strPriezvisko.left(50);
        m_strHeslo = m_strHeslo.left(20).toLower();
        m_strPotvrdenie = m_strPotvrdenie.left(20).toLower();
    }
}

// Collects the hashes in one read and matches them only after it has ended, so a retry repeats the
// read and not the matching. The edited user's own row is left out by ID, so typing the present
// password again is not refused.
int CUzivatelDlg::PasswordTaken(const QString& password)
{
    // Hashes are salted: the new password is tried against every other user's.
    std::vector<QString> hashes;
    bool failed = false;
    // A read of the save: another workstation's long write is asked about as the save's.
    const auto read = [&] {
        // A retried read starts over; without this the hashes of the interrupted run would stay in
        // the list.
        hashes.clear();
        try {
            CCommand cmd(m_pDoc->m_session);
            cmd.Prepare(QStringLiteral("SELECT Heslo FROM Uzivatel WHERE ID <> ?"), CCommand::kReadOnly);
            cmd.Bind(1, static_cast<qlonglong>(m_nID));
            while (cmd.Step())
                hashes.push_back(cmd.Value(0).toString());
            cmd.Reset();
        } catch (const CAppError& e) {
            // A lock conflict has to leave the lambda for the retry around it to see it. Any other
            // error is reported here and kept in `failed`, as the lambda then returns like one
            // that succeeded.
            if (e.IsLockConflict())
                throw;
            ShowErrorBox(this, QStringLiteral("Problém s otvorením tabuľky \"Uzivatel\"."), "UzivatelDlg",
                         __LINE__);
            failed = true;
        }
    };
    if (!RETRY_LOCKED_WRITE(this, SavedWhat(), read) || failed)
        return -1;
    return FindPasswordMatch(password, hashes) >= 0 ? 1 : 0;
}

bool CUzivatelDlg::IsAdministrator() const
{
    return m_pDoc->m_nUserID == 1;
}

void CUzivatelDlg::BlockPasswordFields()
{
    // Empty fields keep the stored password.
    for (QLineEdit* edit : {m_editHeslo, m_editPotvrdenie}) {
        edit->clear();
        edit->setEnabled(false);
    }
    m_labelBlocked->show();
    // The note needs room, also in a dialog already sized or shown.
    layout()->activate();
    // expandedTo takes the larger value of each dimension, so the dialog never shrinks: 340x300
    // with a minimum of 360x280 becomes 360x300.
    resize(size().expandedTo(minimumSizeHint()));
}

// The checks that need only the fields come before the one that reads the database. A refusal
// returns without EndDialog, so the dialog stays open.
void CUzivatelDlg::OnOK()
{
    // Enter walks through the fields; it saves from the confirmation or the OK button.
    if (!m_editPotvrdenie->hasFocus() && !m_btnOK->hasFocus()) {
        focusNextChild();
        return;
    }
    if (!UpdateData(true))
        return;
    // A user without a stored password must give one.
    if (m_strHeslo.isEmpty() && m_strHesloPovodne.isEmpty()) {
        ShowAppMessage(QStringLiteral("Prázdne heslo nie je dovolené ..."), mb::OK, this);
        m_editHeslo->setFocus();
        return;
    }
    // Compared even when the password is empty, so a confirmation typed alone is refused and not
    // silently dropped.
    if (m_strPotvrdenie != m_strHeslo) {
        ShowAppMessage(QStringLiteral("Heslo nie je správne potvrdené ..."), mb::OK, this);
        m_editPotvrdenie->setFocus();
        return;
    }
    // Only a confirmed password is compared with the other users': the answer
    // tells whether someone has it, so a user other than the administrator
    // (who sets every password anyway) waits for it as for a failed login, and
    // after a few refusals may not try again in this program run.
    if (!m_strHeslo.isEmpty()) {
        const int taken = PasswordTaken(m_strHeslo);
        if (taken < 0)
            return;
        if (taken > 0) {
            CPasswordThrottle& throttle = CPasswordThrottle::Instance();
            if (!IsAdministrator()) {
                throttle.Refused();
                throttle.RefusedAsTaken();
            }
            ShowAppMessage(QStringLiteral("Zvoľte iné heslo, toto je už priradené ..."), mb::OK, this);
            // Tested after the refusal has been counted, so this very refusal may be the one that
            // blocks. The focus then goes to OK, since the password fields are disabled, and Enter
            // there still saves the other fields.
            if (!IsAdministrator() && throttle.PasswordChangeBlocked()) {
                BlockPasswordFields();
                m_btnOK->setFocus();
            } else {
                m_editHeslo->setFocus();
            }
            return;
        }
    }
    if (m_snapshot.IsTaken() && !SaveUser())
        return;
    EndDialog(mb::IDOK);
}

// Both RememberLoaded and SaveUser take their columns from here, so the snapshot and the later
// write cover the same fields. The password is left out; SaveUser updates it on its own.
RecordRow CUzivatelDlg::Row()
{
    // Only the administrator's combo moves a user to another group.
    return {QStringLiteral("Uzivatel"),
            {
                {.column = "Priezvisko", .member = m_strPriezvisko, .caption = "Priezvisko"},
                {.column = "Meno", .member = m_strMeno, .caption = "Meno"},
                {.column = "ID_Skupina", .member = m_nSkupina, .caption = "Skupina"},
            }};
}

// To be called after m_nID and the members are filled: what they hold now is what later changes
// are measured against.
void CUzivatelDlg::RememberLoaded()
{
    m_snapshot.Take(m_pDoc->m_session, Row(), m_nID);
}

QString CUzivatelDlg::SavedWhat() const
{
    return (m_nID == 0 ? QStringLiteral("nový užívateľ %1") : QStringLiteral("užívateľ %1")).arg(UserName());
}

// trimmed drops the blank that stays when one of the names is empty: an empty first name gives the
// surname alone.
QString CUzivatelDlg::UserName() const
{
    return QStringLiteral("%1 %2").arg(m_strPriezvisko, m_strMeno).trimmed();
}

bool CUzivatelDlg::SaveUser()
{
    const RecordRow row = Row();
    const QString name = UserName();
    auto result = CRecordSnapshot::Result::Written;
    // The password is hashed before the write: the hash takes its while.
    QString hash;
    const auto work = [&] {
        try {
            // `hash` lives outside the lambda, so a repeated run reuses it. With no new password
            // it stays empty, which skips the UPDATE of Heslo below.
            if (hash.isEmpty() && !m_strHeslo.isEmpty())
                hash = HashPassword(m_strHeslo);
            result =
                AskThenWrite([&] { return m_snapshot.Check(m_pDoc->m_session, row, m_nID, this); },
                             [&] {
                                 CTransaction transaction(m_pDoc->m_session);
                                 const auto written = m_snapshot.Write(m_pDoc->m_session, row, m_nID, this);
                                 // Leaves before the password update and the commit, so a new
                                 // password is not written when the other fields were not.
                                 if (written != CRecordSnapshot::Result::Written)
                                     return written;
                                 // A new password is this user's own: the block or group set elsewhere stays.
                                 if (!hash.isEmpty())
                                     ExecuteSql(m_pDoc->m_session,
                                                QStringLiteral("UPDATE Uzivatel SET Heslo = ? WHERE ID = ?"),
                                                {hash, IdParam(m_nID)});
                                 transaction.Commit();
                                 return written;
                             });
        } catch (const CAppError& e) {
            ReportUnlessLocked(e, [&] {
                ShowErrorBox(this, QStringLiteral("Problém so zápisom záznamu do tabuľky \"Uzivatel\"."),
                             "UzivatelDlg", __LINE__);
            });
        }
    };
    if (!WRITE_WHOLE(this, SavedWhat(), work, QStringList(QStringLiteral("\"%1\"").arg(name))))
        return false;
    // Another workstation's values were taken into the members; they are shown in the edits and
    // the false below keeps the dialog open, so the user sees them before pressing OK again.
    if (result == CRecordSnapshot::Result::TookOther)
        UpdateData(false);
    if (result != CRecordSnapshot::Result::Written)
        return false;
    // Written: a failed look at the row afterwards does not undo that.
    try {
        m_snapshot.Committed(m_pDoc->m_session, row, m_nID);
    } catch (const CAppError&) {
    }
    return true;
}
