/*
 * Lists the cases related to the current one and lets the user add, open and remove such links.
 * OpenQuery selects the links of the case held in the document's context, and CellText turns the
 * query's current row into cell texts. OnNew opens CSpisCisloDlg, whose OnOK calls back into
 * LinkCase, so the search and the write happen before the dialog closes. After each successful
 * action the list is read again from the database.
 */
#include "cases/SpisySuvisPage.h"

#include "cases/CasePages.h"
#include "cases/SpisDlg.h"
#include "codelists/CodeListUi.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/LockRetry.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/RecordDlg.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr const char* kSource = "SpisySuvisPage";

// CellText picks its value by position in this list, so the order here and the cases there have to
// agree.
constexpr ListPageColumn kColumns[] = {
    {"Číslo", 0.16},
    {"Vec", 0.34},
    {"Prevzaté", 0.25},
    {"Druh agendy", 0},
};

} // namespace

// The columns are bound by position: these eleven calls follow the SELECT list of
// CSpisySuvisQuery, and a change in one needs the same change in the other.
void CSpisySuvisAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_ID_Spis2);
    map.Column(m_Prefix, 31);
    map.Column(m_Cislo);
    map.Column(m_Postfix, 31);
    map.Column(m_Rok);
    map.Column(m_DruhNazov, 51);
    map.Column(m_Prevzate, DbType::Date);
    map.Column(m_Ukoncene, DbType::Date);
    map.Column(m_Znacka, 51);
    map.Column(m_Vec, 101);
}

CSpisySuvisQuery::CSpisySuvisQuery()
{
    // The joined case is the other side of the link, ID_Spis2. With LEFT JOIN a link is still
    // listed when its case or agenda has no row; the columns from there are then NULL, which is
    // why CellText looks at each status.
    m_strSQL = QStringLiteral(
        "SELECT Spisy_suvis.ID, Spisy_suvis.ID_Spis2, Spisy.Prefix, Spisy.Cislo, Spisy.Postfix, Spisy.Rok, "
        "Spisy_druh.Nazov, Spisy.Prevzate, Spisy.Ukoncene, Spisy.Znacka, Spisy.Vec "
        "FROM (Spisy_suvis LEFT JOIN Spisy ON Spisy_suvis.ID_Spis2 = Spisy.ID) "
        "LEFT JOIN Spisy_druh ON Spisy.ID_Druh = Spisy_druh.ID");
}

// ---- CSpisCisloDlg ----

CSpisCisloDlg::CSpisCisloDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Súvis"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const auto digits = [this](int id, int length) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setMaxLength(length);
        // Spaces pass the validator along with digits, so a field can hold nothing but blanks;
        // OnTextChange and DoDataExchange trim for that reason.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), edit));
        connect(edit, &QLineEdit::textChanged, this, [this] { OnTextChange(); });
        return edit;
    };
    // Nine digits at most, so the number also fits a 32-bit integer.
    m_editCislo = digits(1117, 9);
    m_editRok = digits(1046, 4);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QStringLiteral("IDOK"));
    m_pOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Zrušiť"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(m_pOk, &QPushButton::clicked, this, &CSpisCisloDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSpisCisloDlg::reject);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Číslo/rok spisu:"), this);
    label->setBuddy(m_editCislo);
    row->addWidget(label);
    row->addWidget(m_editCislo, 2);
    row->addWidget(new QLabel(QStringLiteral("/"), this));
    row->addWidget(m_editRok, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(DialogUnits(this, 136, 68));
}

CSpisCisloDlg::~CSpisCisloDlg() = default;

void CSpisCisloDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editCislo, m_strCislo);
    DDX_Text(pDX, m_editRok, m_strRok);
    // Trimmed after DDX_Text has filled the strings and only on the way out of the controls, so
    // m_write gets the numbers without outer blanks.
    if (pDX->m_bSaveAndValidate) {
        m_strCislo = m_strCislo.trimmed();
        m_strRok = m_strRok.trimmed();
    }
}

bool CSpisCisloDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Called by hand for the first state of OK: fields that start empty and stay empty emit no
    // textChanged.
    OnTextChange();
    return true;
}

// The dialog closes only after m_write has agreed. When it returns false, the dialog stays open
// with the typed text; with no m_write set, valid input is enough.
void CSpisCisloDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_write && !m_write(m_strCislo, m_strRok))
        return;
    done(mb::IDOK);
}

void CSpisCisloDlg::OnTextChange()
{
    m_pOk->setEnabled(!m_editCislo->text().trimmed().isEmpty() && !m_editRok->text().trimmed().isEmpty());
}

// ---- CSpisySuvisPage ----

CSpisySuvisPage::CSpisySuvisPage(CTessaroDoc& doc, QWidget* parent) : CListPageDlg(doc, kSource, parent)
{
    KeepKeys(KeepEnter);
}

CSpisySuvisPage::~CSpisySuvisPage() = default;

std::span<const ListPageColumn> CSpisySuvisPage::Columns() const
{
    return kColumns;
}

// The query object is used again for each reload, so it is closed before it gets its condition and
// parameter. The case number is read from the context at that moment, not remembered by the page.
void CSpisySuvisPage::OpenQuery()
{
    m_query.Close();
    m_query.m_strWhere = QStringLiteral("(Spisy_suvis.ID_Spis1 = ?)");
    m_query.SetParameters({IdParam(Doc().m_Context[OwnerLinkIds::CurrentSpisId])});
    OpenPageQuery(m_query, Doc(), kSource, __LINE__);
}

QString CSpisySuvisPage::CellText(int column)
{
    using A = CSpisySuvisAccessor;
    // A value counts only with status OK; otherwise the cell stays empty, whatever the member
    // still holds.
    const auto text = [this](int col, const QString& value) {
        return m_query.GetStatus(col) == DBSTATUS_S_OK ? value.trimmed() : QString();
    };
    switch (column) {
    case 0:
        // Missing parts go in as 0 or an empty string, and the finished number is trimmed as a
        // whole.
        return CSpisDlg::CaseNumber(text(A::colPrefix, m_query.m_Prefix),
                                    m_query.GetStatus(A::colCislo) == DBSTATUS_S_OK ? m_query.m_Cislo : 0,
                                    text(A::colPostfix, m_query.m_Postfix),
                                    m_query.GetStatus(A::colRok) == DBSTATUS_S_OK ? m_query.m_Rok : 0)
            .trimmed();
    case 1:
        return text(A::colVec, m_query.m_Vec);
    case 2:
        return CellFormat::DateTime(m_query.m_Prevzate, m_query.GetStatus(A::colPrevzate) != DBSTATUS_S_OK);
    default:
        return text(A::colDruhNazov, m_query.m_DruhNazov);
    }
}

// Climbs the parents to the nearest CRecordDlg and asks for the right that fits its record: Add
// while the record is new, Edit afterwards. A user with Add alone can thus link cases in a new
// record but not in a stored one. Without such a dialog above, Edit is asked.
bool CSpisySuvisPage::MayWrite() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* host = qobject_cast<CRecordDlg*>(w))
            return Doc().HasRight(RightsArea::Projekt,
                                  host->IsNewRecord() ? AccessRight::Add : AccessRight::Edit);
    return Doc().HasRight(RightsArea::Projekt, AccessRight::Edit);
}

bool CSpisySuvisPage::LinkCase(const QString& cislo, const QString& rok)
{
    CTessaroDoc& doc = Doc();
    // The same context entry that OpenQuery filters by, so a new link shows up after Reload.
    const long spis = doc.m_Context[OwnerLinkIds::CurrentSpisId];
    const QString number = cislo + QLatin1Char('/') + rok;
    bool found = false;
    // Each case lists the other: both rows or neither.
    const bool done = RETRY_LOCKED_WRITE(this, QStringLiteral("súvis so spisom ") + number, [&] {
        CTransaction transaction(doc.m_session);
        // The agenda is not asked: the first case the data file gives is linked.
        CCommand find(doc.m_session);
        find.Prepare(QStringLiteral("SELECT ID FROM Spisy WHERE Cislo = ? AND Rok = ?"), CCommand::kReadOnly);
        find.Bind(1, cislo.toLongLong());
        find.Bind(2, rok.toInt());
        // Assigned anew each time the body runs, so a repeated attempt does not see the result of
        // the one before.
        found = find.Step();
        // Leaves before any insert: nothing is written, and the message about the missing case
        // follows below.
        if (!found)
            return;
        // The ID is taken out before Reset, which ends the read before the inserts run on the same
        // session.
        const long other = static_cast<long>(find.Value(0).toLongLong());
        find.Reset();
        const QString insert = QStringLiteral("INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (?, ?)");
        // With case 12 open and 40 found, the rows are (12, 40) and (40, 12). The page of case 40
        // selects ID_Spis1 = 40 and so lists 12.
        ExecuteSql(doc.m_session, insert, {IdParam(spis), IdParam(other)});
        ExecuteSql(doc.m_session, insert, {IdParam(other), IdParam(spis)});
        transaction.Commit();
    });
    // Checked before found, because found can already be true when an insert failed.
    if (!done) {
        ShowAppMessage(QStringLiteral("Súvis so spisom %1 nebol zapísaný.  ").arg(number), mb::OK);
        return false;
    }
    if (!found) {
        ShowAppMessage(QStringLiteral("Spis %1 sa nenašiel.  ").arg(number), mb::OK);
        return false;
    }
    return true;
}

void CSpisySuvisPage::OnNew()
{
    if (!MayWrite())
        return;
    CSpisCisloDlg dlg(this);
    // Written while the dialog is open: a number not found or a link not
    // written keeps what was typed.
    dlg.m_write = [this](const QString& cislo, const QString& rok) { return LinkCase(cislo, rok); };
    // OK comes back only after LinkCase returned true, so a cancelled dialog needs no reload.
    if (dlg.DoModal() == mb::IDOK)
        Reload();
    PostUpdatePageButtons(this);
}

void CSpisySuvisPage::OnChange()
{
    const int row = SelectedRow();
    // SelectedRow is a position in the list, and the query has to be moved there before its
    // members are read.
    if (row < 0 || m_query.MoveToRow(row) != S_OK)
        return;
    const long other =
        m_query.GetStatus(CSpisySuvisAccessor::colID_Spis2) == DBSTATUS_S_OK ? m_query.m_ID_Spis2 : 0;
    // The related case's dialog gives this case's links back as it closes.
    if (!CSpisDlg(Doc(), this).RunById(other))
        return;
    Reload();
    SelectRow(row);
}

void CSpisySuvisPage::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || !MayWrite())
        return;
    if (!ConfirmDelete())
        return;
    // The query is positioned after the question and right before m_ID is read, so it does not
    // matter which row was current while the question was open.
    if (m_query.MoveToRow(row) != S_OK)
        return;
    // This is Spisy_suvis.ID, the number of the link and not of a case. It is copied before Reload
    // replaces the rows.
    const long id = m_query.m_ID;
    try {
        ExecuteSql(Doc().m_session, QStringLiteral("DELETE FROM Spisy_suvis WHERE ID = ?"), {IdParam(id)});
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        // The list stays as it was, with the row still selected, when the delete fails.
        return;
    }
    // The row after it, or the new last row.
    Reload();
    SelectRow(row);
    PostUpdatePageButtons(this);
}
