#include "planning/TimesheetDlg.h"

#include "controls/TimeEdit.h"
#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "frame/Title.h"
#include "platform/db/Command.h"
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

QVariant IdOrNull(long id)
{
    return id == 0 ? QVariant() : QVariant::fromValue<qlonglong>(id);
}

QString TableError(const QString& description)
{
    return QStringLiteral("Problém v tabuľke \"Diar\": ") + description;
}

} // namespace

CTimesheetDlg::CTimesheetDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    m_doc.PushContext();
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

CTimesheetDlg::~CTimesheetDlg()
{
    m_doc.PopContext();
}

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
    CSuvisSheet sheet(QStringLiteral("Priradenie položky"), false, this, 0);
    const std::pair<unsigned, int> pages[] = {{258, SuvisKindPartner}, {260, SuvisKindKontakt}};
    for (const auto& [caption, kind] : pages) {
        auto* page = new CSuvisPage(caption);
        page->m_nKind = kind;
        sheet.AddPage(page);
    }
    if (sheet.DoModal() != mb::IDOK)
        return;
    m_doc.m_Context[OwnerLinkIds::CurrentPartnerId] = sheet.m_nPartnerId;
    m_doc.m_Context[OwnerLinkIds::CurrentKontaktId] = sheet.m_nKontaktId;
    ShowClient();
}

long CTimesheetDlg::NewItem()
{
    m_nId = 0;
    if (DoModal() != mb::IDOK)
        return 0;
    return Save();
}

long CTimesheetDlg::EditItem(long id)
{
    if (id == 0 || !Load(id))
        return 0;
    if (DoModal() != mb::IDOK)
        return 0;
    return Save();
}

bool CTimesheetDlg::Load(long id)
{
    try {
        CCommand cmd(m_doc.m_session);
        cmd.Prepare(
            QStringLiteral("SELECT Zaciatok, Hodiny, Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_Posta, "
                           "ID_Autor FROM Diar WHERE ID = ?"));
        cmd.Bind(1, QVariant::fromValue<qlonglong>(id));
        if (!cmd.Step())
            return false;
        if (!cmd.Value(0).isNull()) {
            const QDateTime start = DateTimeFromOle(cmd.Value(0).toDouble());
            m_date->setDate(start.date());
            m_timeOfDay = start.time();
        }
        const QTime hours =
            cmd.Value(1).isNull() ? QTime(0, 0) : DateTimeFromOle(cmd.Value(1).toDouble()).time();
        m_hours->setTime(QTime(hours.hour(), hours.minute()));
        m_name->setText(cmd.Value(2).toString());
        for (int i = 0; i < 4; ++i)
            m_doc.m_Context[kLinks[i].context] = cmd.Value(3 + i).toInt();
        m_nAutor = cmd.Value(7).toInt();
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, TableError(e.Description()), kSource, __LINE__);
        return false;
    }
    m_nId = id;
    return true;
}

long CTimesheetDlg::Save()
{
    const QDate day = m_date->date();
    const double start = OleFromDateTime(QDateTime(day, m_timeOfDay));
    const double kluc = std::floor(OleFromDateTime(QDateTime(day, QTime(0, 0))));
    const QTime h = m_hours->time();
    const double hodiny = OleFromDateTime(QDateTime(QDate(1899, 12, 30), QTime(h.hour(), h.minute())));
    const QString name = m_name->text().trimmed();
    const auto& context = m_doc.m_Context;
    try {
        CTransaction transaction(m_doc.m_session);
        if (m_nId == 0) {
            CCommand insert(m_doc.m_session);
            insert.Prepare(QStringLiteral(
                "INSERT INTO Diar (ID_UdalostTyp, Zaciatok, Kluc, Hodiny, Nazov, ID_Partner, "
                "ID_Kontakt, ID_Projekt, ID_Posta, ID_Autor) VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            insert.Bind(1, start);
            insert.Bind(2, kluc);
            insert.Bind(3, hodiny);
            insert.Bind(4, name.isEmpty() ? QVariant() : QVariant(name));
            for (int i = 0; i < 4; ++i)
                insert.Bind(5 + i, IdOrNull(context[kLinks[i].context]));
            insert.Bind(9, IdOrNull(m_nAutor));
            insert.Execute();
            // Inside the write transaction no other entry can come in between.
            CCommand last(m_doc.m_session);
            last.Prepare(QStringLiteral("SELECT Max(ID) FROM Diar"));
            last.Step();
            const long id = last.Value(0).toInt();
            last.Reset();
            transaction.Commit();
            return id;
        }
        // An edited entry keeps its time of day and event type; a link set to 0
        // stays NULL where it was NULL.
        CCommand read(m_doc.m_session);
        read.Prepare(
            QStringLiteral("SELECT ID_Partner, ID_Kontakt, ID_Projekt, ID_Posta FROM Diar WHERE ID = ?"));
        read.Bind(1, QVariant::fromValue<qlonglong>(m_nId));
        if (!read.Step()) {
            read.Reset();
            transaction.Rollback();
            ShowErrorBox(nullptr, QStringLiteral("Položka plánovania sa nenašla.  "));
            return 0;
        }
        std::array<QVariant, 4> links;
        for (int i = 0; i < 4; ++i) {
            const long id = context[kLinks[i].context];
            links[static_cast<size_t>(i)] =
                id == 0 && read.Value(i).isNull() ? QVariant() : QVariant::fromValue<qlonglong>(id);
        }
        read.Reset();
        CCommand update(m_doc.m_session);
        update.Prepare(
            QStringLiteral("UPDATE Diar SET Zaciatok = ?, Kluc = ?, Hodiny = ?, Nazov = ?, ID_Partner = ?, "
                           "ID_Kontakt = ?, ID_Projekt = ?, ID_Posta = ?, ID_Autor = ? WHERE ID = ?"));
        update.Bind(1, start);
        update.Bind(2, kluc);
        update.Bind(3, hodiny);
        update.Bind(4, name.isEmpty() ? QVariant() : QVariant(name));
        for (int i = 0; i < 4; ++i)
            update.Bind(5 + i, links[static_cast<size_t>(i)]);
        update.Bind(9, IdOrNull(m_nAutor));
        update.Bind(10, QVariant::fromValue<qlonglong>(m_nId));
        update.Execute();
        transaction.Commit();
        return m_nId;
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, TableError(e.Description()), kSource, __LINE__);
        return 0;
    }
}
