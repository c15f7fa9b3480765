#include "planning/TimesheetDlg.h"

#include "controls/TimeEdit.h"
#include "core/LockRetry.h"
#include "core/Rights.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "frame/ReassignSheet.h"
#include "frame/Title.h"
#include "planning/DiarItemTable.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <array>
#include <cmath>

namespace {

constexpr const char* kSource = "TimesheetDlg";

// The links an entry takes from the document, in the order of its columns.
struct Link
{
    int context;
    const char* column;
};
constexpr Link kLinks[] = {
    {OwnerLinkIds::CurrentPartnerId, "ID_Partner"},
    {OwnerLinkIds::CurrentKontaktId, "ID_Kontakt"},
    {OwnerLinkIds::CurrentSpisId, "ID_Projekt"},
    {OwnerLinkIds::CurrentPostaId, "ID_Posta"},
};

QString TableError(const QString& description)
{
    return QStringLiteral("Problém v tabuľke \"Diar\": ") + description;
}

} // namespace

CTimesheetDlg::CTimesheetDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc), m_caller(doc)
{
    setWindowTitle(QStringLiteral("Timesheet"));
    m_nAutor = m_doc.m_nUserID.load();
    const QDateTime now = QDateTime::currentDateTime();
    m_timeOfDay = QTime(now.time().hour(), now.time().minute(), now.time().second());
    m_date = new QDateEdit(now.date(), this);
    m_date->setObjectName(QStringLiteral("1435"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_hours = new CTimeEdit(QTime(0, 0), this);
    m_hours->setObjectName(QStringLiteral("1436"));
    m_hours->setDisplayFormat(QStringLiteral("HH:mm"));
    m_client = new QLineEdit(this);
    m_client->setObjectName(QStringLiteral("1432"));
    m_client->setReadOnly(true);
    m_client->setMinimumWidth(260);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("1167"));
    choose->setFixedWidth(choose->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("1042"));
    m_name->setMaxLength(100);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Zrušiť"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialog::reject);
    connect(choose, &QPushButton::clicked, this, [this] { OnChooseLink(); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { UpdateOk(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("Dátum:"), this), 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hodiny:"), this), 1, 0);
    grid->addWidget(m_hours, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Klient:"), this), 2, 0);
    grid->addWidget(m_client, 2, 1, 1, 2);
    grid->addWidget(choose, 2, 3);
    grid->addWidget(new QLabel(QString::fromUtf8("Názov:"), this), 3, 0);
    grid->addWidget(m_name, 3, 1, 1, 3);
    grid->addWidget(buttons, 4, 0, 1, 4);
    grid->setColumnStretch(2, 1);
}

CTimesheetDlg::~CTimesheetDlg() = default;

bool CTimesheetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowClient();
    UpdateOk();
    return true;
}

void CTimesheetDlg::UpdateOk()
{
    const bool named = !m_name->text().trimmed().isEmpty();
    const int right = m_nId != 0 ? AccessRight::Edit : AccessRight::Add;
    m_ok->setEnabled(named && m_doc.HasRight(RightsArea::Diar, right));
}

void CTimesheetDlg::ShowClient()
{
    const auto& context = m_doc.m_Context;
    // Without the leading "- ".
    m_client->setText(CTitle::GetLinkText(context[OwnerLinkIds::CurrentPartnerId],
                                          context[OwnerLinkIds::CurrentKontaktId], 0)
                          .mid(2));
}

void CTimesheetDlg::OnChooseLink()
{
    const auto owners =
        ChooseOwners(this, QStringLiteral("Priradenie položky"), {SuvisKindPartner, SuvisKindKontakt});
    if (!owners)
        return;
    for (const int i : {OwnerLinkIds::CurrentPartnerId, OwnerLinkIds::CurrentKontaktId})
        m_doc.m_Context[i] = (*owners)[i];
    ShowClient();
}

long CTimesheetDlg::NewItem()
{
    m_nId = 0;
    return DoModal() == mb::IDOK ? m_nId : 0;
}

long CTimesheetDlg::EditItem(long id)
{
    if (id == 0 || !Load(id))
        return 0;
    return DoModal() == mb::IDOK ? m_nId : 0;
}

void CTimesheetDlg::OnOK()
{
    // Saved before it closes: a question about another workstation's change
    // can send the user back to the dialog.
    const long id = Save();
    if (m_bRowMissing) {
        // Said so already: nothing more is written for an entry that is gone.
        CDialog::OnCancel();
        return;
    }
    if (id == 0)
        return;
    m_nId = id;
    CDialog::OnOK();
}

RecordRow CTimesheetDlg::Row()
{
    using namespace FieldStore;
    RecordRow row{
        QStringLiteral("Diar"),
        {
            {.column = "Zaciatok",
             .member = CFieldRef([this] { return QVariant(OleFromDateTime(QDateTime(m_date->date(), m_timeOfDay))); },
                                 [this](const QVariant& v) {
                                     // No start: the dialog's day and time stay.
                                     if (v.isNull())
                                         return;
                                     const QDateTime start = DateTimeFromOle(v.toDouble());
                                     m_date->setDate(start.date());
                                     m_timeOfDay = start.time();
                                 }),
             .caption = "Dátum"},
            // The calendar day of the start: it follows the start.
            {.column = "Kluc",
             .member = CFieldRef(
                 [this] { return QVariant(std::floor(OleFromDateTime(QDateTime(m_date->date(), QTime(0, 0))))); },
                 nullptr),
             .derived = true},
            {.column = "Hodiny",
             .member = CFieldRef(
                 [this] {
                     const QTime h = m_hours->time();
                     return QVariant(OleFromDateTime(QDateTime(QDate(1899, 12, 30), QTime(h.hour(), h.minute()))));
                 },
                 [this](const QVariant& v) {
                     const QTime h = v.isNull() ? QTime(0, 0) : DateTimeFromOle(v.toDouble()).time();
                     m_hours->setTime(QTime(h.hour(), h.minute()));
                 }),
             .caption = "Hodiny"},
            {.column = "Nazov",
             .member = CFieldRef([this] { return QVariant(m_name->text().trimmed()); },
                                 [this](const QVariant& v) { m_name->setText(v.toString()); }),
             .store = EmptyAsNull,
             .caption = "Názov"},
            {.column = "ID_Autor", .member = m_nAutor, .store = ZeroAsNull, .caption = "Autor"},
        }};
    // A new entry's missing links are NULL; an edited one writes a link set to 0 as 0.
    for (const auto& link : kLinks)
        row.fields.push_back({.column = link.column,
                              .member = m_doc.m_Context[link.context],
                              .store = m_nId == 0 ? ZeroAsNull : nullptr});
    return row;
}

bool CTimesheetDlg::Load(long id)
{
    m_nId = id;
    try {
        // The row's columns go into the controls and the document's links.
        if (m_snapshot.Read(m_doc.m_session, Row(), id)) {
            m_snapshot.Apply(Row());
            return true;
        }
        // Deleted on another workstation: a notice, as the planning dialog gives.
        m_bRowMissing = true;
        Messages().Show(nullptr, QString::fromUtf8(kPlanningItemGoneText), QStringLiteral("Oznam"),
                        mb::OK | mb::ICONINFORMATION);
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, TableError(e.Description()), kSource, __LINE__);
    }
    m_nId = 0;
    return false;
}

long CTimesheetDlg::Save()
{
    long saved = 0;
    // Another workstation's long write: asked whether to try again, the
    // whole save each time; what was typed stays in the dialog.
    const QString what = QStringLiteral("úkon „%1“").arg(m_name->text().trimmed());
    using Result = CRecordSnapshot::Result;
    const RecordRow row = Row();
    // A field another workstation changed too is asked about before the write.
    const auto check = [&] {
        return m_nId == 0 || !m_snapshot.IsTaken() ? Result::Written
                                                   : m_snapshot.Check(m_doc.m_session, row, m_nId, this);
    };
    const auto write = [&] {
        try {
            CTransaction transaction(m_doc.m_session);
            long id = m_nId;
            if (id == 0) {
                // A new entry is an act; every field is written into its row.
                ExecuteSql(m_doc.m_session, QStringLiteral("INSERT INTO Diar (ID_UdalostTyp) VALUES (2)"));
                // Inside the write transaction no other entry can come in between.
                QueryScalar(DbType::I4, &id, m_doc.m_session, QStringLiteral("SELECT Max(ID) FROM Diar"));
                m_snapshot.Clear();
            }
            // An edited entry keeps its event type; only what was changed here is written.
            const Result written = m_snapshot.Write(m_doc.m_session, row, id, this);
            if (written != Result::Written)
                return written;
            transaction.Commit();
            // Saved: nothing after the commit may undo or deny it.
            saved = id;
            m_snapshot.Committed(m_doc.m_session, row, id);
        } catch (const CAppError& e) {
            if (e.IsLockConflict() && saved == 0)
                throw;
            if (saved == 0)
                ShowErrorBox(nullptr, TableError(e.Description()), kSource, __LINE__);
        }
        return Result::Written;
    };
    RETRY_LOCKED_WRITE(this, what, [&] { m_bRowMissing = AskThenWrite(check, write) == Result::Deleted; });
    return saved;
}
