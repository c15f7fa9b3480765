/*
 * Edits one expense on two pages, the fields and the note, on top of the general record dialog.
 * LoadRecord copies the row into the pages and its six owner links into the document's current
 * IDs; Row describes the way back, field by field, for saving; WriteRecord then adds the exchange
 * rate. The current IDs are thus shared state: the caption, the switch button, reassigning and the
 * save all read them. The pages are created with the dialog, since a load fills them before the
 * tabs are built, and exchange with controls is held back until OnInitDialog has finished.
 */
#include "billing/VydavokDlg.h"

#include "billing/VydavkyQuery.h"
#include "billing/VydavokPage.h"
#include "billing/VydavokPoznamkaPage.h"
#include "controls/DateCtrl.h"
#include "controls/PageTabCtrl.h"
#include "controls/TitleTip.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/MenuTable.h"
#include "frame/OwnerSwitch.h"
#include "frame/SuvisPage.h"
#include "frame/Title.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names the source in error boxes together with the line.
constexpr const char* kSource = "VydavokDlg";
const char* const kCaption = "Položky výdavku";

// The button's number becomes its object name, by which it can be found. Auto-default is off, as a
// Qt dialog would otherwise let Enter press whichever such button has the focus.
QPushButton* NewButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

// NULL is shown as an empty picker, and GetDate turns an empty picker back into NULL.
void SetDate(CDateCtrl* ctrl, const DBDATE& date, bool known)
{
    if (known)
        ctrl->SetYMD(date.year, date.month, date.day);
    else
        ctrl->SetDatePart(COleDate());
}

// The picker's day; false (NULL) for an empty or impossible date.
bool GetDate(const CDateCtrl* ctrl, DBDATE& date)
{
    if (!ctrl->m_date.IsValid())
        return false;
    const QDate day = ctrl->m_date.GetDate();
    if (!day.isValid())
        return false;
    // The result is filled only from here on; after a false return the caller must not use it.
    date.year = static_cast<short>(day.year());
    date.month = static_cast<unsigned short>(day.month());
    date.day = static_cast<unsigned short>(day.day());
    return true;
}

// The pages live as long as the dialog: a load fills them before they are shown.
template <auto Member> QWidget* KeptPage(CRecordDlg& host)
{
    // Hands out the page that already exists instead of making one. The cast holds because these
    // tabs belong to kDef, which only CVydavokDlg passes to its base.
    return static_cast<CVydavokDlg&>(host).*Member;
}

// The caption texts and their order are those of the tabs; each entry points to a page made in the
// constructor.
const RecordTab kTabs[] = {
    {.caption = "Výdavok ", .nTemplate = 217, .create = &KeptPage<&CVydavokDlg::m_pPage>},
    {.caption = "Poznámka ", .nTemplate = 275, .create = &KeptPage<&CVydavokDlg::m_pPoznamka>},
};

// The links are the context itself: no slot of the expense's own.
const RecordDlgDef kDef{.nTemplate = 218,
                        .ownContext = -1,
                        .ownerContext = kEveryOwnerLink,
                        .rightsArea = RightsArea::Vydavky,
                        .tabs = kTabs,
                        .insertAtSave = true,
                        .buttonRow = RecordButtonRow::Own,
                        .plainTabs = true,
                        .reassignCaption = "Priradenie výdavku",
                        .reassignKinds = {SuvisKindPartner, SuvisKindKontakt, SuvisKindSpis, SuvisKindDokument,
                                          SuvisKindDiar, SuvisKindPosta}};

} // namespace

CVydavokDlg::CVydavokDlg(CTessaroDoc& doc, QWidget* parent) : CRecordDlg(doc, kDef, parent)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    // Both pages start without a parent. They get one when they are added to the tabs; until then
    // the destructor is responsible for them.
    m_pPage = new CVydavokPage(doc);
    m_pPoznamka = new CVydavokPoznamkaPage;
    m_btnPreradit = NewButton(1167, QStringLiteral("&Preradiť"), this);
    m_btnPrepni = NewButton(1345, QStringLiteral(" Prepni"), this);
    m_btnArrow = new QToolButton(this);
    m_btnArrow->setObjectName(QStringLiteral("1347"));
    m_btnArrow->setArrowType(Qt::DownArrow);
    m_btnOk = OkButton();
    m_btnOk->setAutoDefault(false);

    AddOwnButton(m_btnPreradit);
    // The same button is both placed in the row and named as the one that starts reassigning.
    SetReassignButton(m_btnPreradit);
    auto* pair = new QHBoxLayout;
    // No gap between the two, so the button and its arrow look like one split button.
    pair->setSpacing(0);
    pair->addWidget(m_btnPrepni);
    pair->addWidget(m_btnArrow);
    AddOwnButtons(pair);
    // Tab goes through the buttons from the left.
    QWidget::setTabOrder(m_btnArrow, m_btnOk);
    // The Cancel button is found by its object name, so the base must have created it by now.
    QWidget::setTabOrder(m_btnOk, findChild<QPushButton*>(QStringLiteral("IDCANCEL")));

    connect(m_btnPrepni, &QPushButton::clicked, this, &CVydavokDlg::OnPrepni);
    connect(m_btnArrow, &QToolButton::clicked, this, &CVydavokDlg::OnPrepniMenu);
}

CVydavokDlg::~CVydavokDlg()
{
    delete m_pTitleTip;
    // Pages never added to the tabs have no parent.
    if (!m_pPage->parent())
        delete m_pPage;
    // A parent deletes its children, so only pages without one are deleted here. That happens when
    // the dialog was never shown, as when the expense tab uses it just for DeleteRecord.
    if (!m_pPoznamka->parent())
        delete m_pPoznamka;
}

// ---- the record ----

bool CVydavokDlg::RunNewRecord()
{
    // Proposes the current user as author. It has to be set before the base runs the dialog, whose
    // pages then start with it.
    m_pPage->m_cbAutor.SelectID(Doc().m_nUserID);
    return CRecordDlg::RunNewRecord();
}

// Makes a bare row so that the save has an ID to write to; the definition's insertAtSave puts this
// off until the user saves.
long CVydavokDlg::InsertRecord()
{
    // Every field is written into the row by the same save.
    ExecuteSql(Doc().m_session, QStringLiteral("INSERT INTO Vydavky (Suma) VALUES (0)"));
    // SQLite's last_insert_rowid gives the last insert of this connection, so no other insert on
    // the session may come between the two statements.
    long id = 0;
    QueryScalar(DbType::I4, &id, Doc().m_session, QStringLiteral("SELECT last_insert_rowid()"));
    return id;
}

// Returns false quietly when no row has this ID, and after an error box when the database fails.
bool CVydavokDlg::LoadRecord(long id)
{
    CTessaroDoc& doc = Doc();
    try {
        CVydavkyQuery query;
        query.m_strWhere = QStringLiteral("ID = ?");
        query.SetParameters({IdParam(id)});
        query.Open(doc.m_session, doc.m_propsRowset);
        if (query.MoveFirst() != S_OK)
            return false;
        // Accessor 1 covers the 17 columns beside the ID; the members used below are valid only
        // after this read.
        const long hr = query.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, query.LastError());
        // Every value below is taken through this test, as the buffer of a NULL column says
        // nothing.
        auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
        using C = CVydavkyAccessor;
        CVydavokPage& page = *m_pPage;
        SetDate(page.m_ctlZapisane, query.m_Zapisane, known(C::colZapisane));
        SetDate(page.m_ctlUhradene, query.m_Uhradene, known(C::colUhradene));
        page.m_bFakturovat = known(C::colFakturovat) && query.m_Fakturovat != 0;
        page.m_strNazov = known(C::colNazov) ? query.m_Nazov : QString();
        page.m_dSuma = known(C::colSuma) ? query.m_Suma : 0;
        // The amount exists as number and as edit text; both are set together so that the page
        // shows what it will save.
        page.m_strSuma = FormatAmount(page.m_dSuma);
        page.m_fDph = known(C::colDPH) ? query.m_DPH : 0;
        page.m_cbMena.SelectID(known(C::colID_Mena) ? query.m_ID_Mena : 0);
        page.m_cbDruh.SelectID(known(C::colID_Druh) ? query.m_ID_Druh : 0);
        page.m_cbAutor.SelectID(known(C::colID_Autor) ? query.m_ID_Autor : 0);
        m_pPoznamka->m_strPoznamka = known(C::colPoznamka) ? query.m_Poznamka : QString();
        // In the order of the document's current IDs, as the loop below matches them by index.
        const std::pair<int, long> links[] = {
            {C::colID_Partner, query.m_ID_Partner}, {C::colID_Kontakt, query.m_ID_Kontakt},
            {C::colID_Projekt, query.m_ID_Projekt}, {C::colID_Dokument, query.m_ID_Dokument},
            {C::colID_Diar, query.m_ID_Diar},       {C::colID_Posta, query.m_ID_Posta},
        };
        // Overwrites all six current IDs of the document: a NULL link sets its slot to 0, so
        // nothing of the previous context stays mixed in.
        for (int i = 0; i < OwnerLinkIds::Count; ++i)
            doc.m_Context[i] = known(links[i].first) ? static_cast<int>(links[i].second) : 0;
        // The stored Kurz is not read: the page takes the rate of its day from the sheet.
        return true;
    } catch (const CAppError& e) {
        ShowErrorBox(this, FormatC(QStringLiteral("Error: %s  \r\n\r\nFile: (%s / %d)  "),
                                   {e.Description(), QString::fromLatin1(kSource), __LINE__}));
        return false;
    }
}

// Describes the expense as columns tied to page members through getter and setter pairs. They
// refer to the pages and to this dialog, so the row must not outlive them. The rate is not among
// the fields; WriteRecord stores it.
RecordRow CVydavokDlg::Row()
{
    using namespace FieldStore;
    CVydavokPage& page = *m_pPage;
    const auto date = [](CDateCtrl* ctrl) {
        return CFieldRef(
            [ctrl]() -> QVariant {
                // A date travels as an OLE day number, so 1 January 2000 is 36526; an empty picker
                // gives a null QVariant.
                DBDATE day;
                return GetDate(ctrl, day) ? QVariant(OleFromDate(QDate(day.year, day.month, day.day)))
                                          : QVariant();
            },
            [ctrl](const QVariant& v) {
                if (v.isNull())
                    ctrl->SetDatePart(COleDate());
                else
                    ctrl->SetDatePart(COleDate(v.toDouble()));
            },
            ctrl);
    };
    // Reads the chosen ID directly but writes through SelectID, so that the combo's selection
    // follows the value. The combo is captured by reference and must be a member of the page, not
    // a copy.
    const auto box = [](auto& combo) {
        return CFieldRef([&combo] { return QVariant::fromValue<qlonglong>(combo.m_nID); },
                         [&combo](const QVariant& v) { combo.SelectID(static_cast<long>(v.toLongLong())); },
                         &combo);
    };
    // The optional .store tells how an empty value is kept: no currency, kind or author is ID 0 on
    // the page and NULL in the table, which LoadRecord turns back into 0.
    RecordRow row{
        QStringLiteral("Vydavky"),
        {
            {.column = "Zapisane", .member = date(page.m_ctlZapisane), .caption = "Zapísané"},
            {.column = "Uhradene", .member = date(page.m_ctlUhradene), .caption = "Uhradené"},
            {.column = "Fakturovat",
             .member = FlagRef(page.m_bFakturovat),
             .caption = "Fakturovať",
             .control = page.m_checkFakturovat},
            {.column = "Nazov",
             .member = page.m_strNazov,
             .store = EmptyAsNull,
             .caption = "Názov",
             .control = page.m_editNazov},
            {.column = "Suma",
             .member = CFieldRef([&page] { return QVariant(page.m_dSuma); },
                                 [&page](const QVariant& v) {
                                     // Setting the number alone would leave the old text in the
                                     // edit, so both change here as in LoadRecord.
                                     page.m_dSuma = v.toDouble();
                                     page.m_strSuma = FormatAmount(page.m_dSuma);
                                 }),
             .caption = "Suma",
             .control = page.m_editSuma},
            {.column = "DPH",
             .member = page.m_fDph,
             .store = ZeroAsNull,
             .caption = "DPH",
             .control = &page.m_cbDph},
            {.column = "Poznamka",
             .member = m_pPoznamka->m_strPoznamka,
             .store = EmptyAsNull,
             .caption = "Poznámka"},
            {.column = "ID_Mena", .member = box(page.m_cbMena), .store = ZeroAsNull, .caption = "Mena"},
            {.column = "ID_Druh", .member = box(page.m_cbDruh), .store = ZeroAsNull, .caption = "Druh"},
            {.column = "ID_Autor", .member = box(page.m_cbAutor), .store = ZeroAsNull, .caption = "Autor"},
        }};
    // The six links travel in the document's current IDs.
    static const char* const links[] = {"ID_Partner",  "ID_Kontakt", "ID_Projekt",
                                        "ID_Dokument", "ID_Diar",    "ID_Posta"};
    // The index is captured by value because the functions run long after the loop has ended. They
    // read the current IDs at the time of the call, so a link changed by FileUnder is saved
    // without building the fields anew.
    for (int i = 0; i < OwnerLinkIds::Count; ++i)
        row.fields.push_back(
            {.column = links[i],
             .member = CFieldRef(
                 [this, i] { return QVariant::fromValue<qlonglong>(Doc().m_Context[i]); },
                 [this, i](const QVariant& v) { Doc().m_Context[i] = static_cast<int>(v.toLongLong()); }),
             .store = ZeroAsNull});
    return row;
}

bool CVydavokDlg::WriteRecord()
{
    // The stored rate is never loaded: the page takes the rate of its day
    // from the sheet, and every save stores it.
    const double kurz = CVydavokPage::UnitRate(m_pPage->m_dKurz, m_pPage->m_nMnozstvo);
    // A rate of 0 is stored as NULL, so the lists leave the home amount blank instead of showing
    // 0. RecordId() must already name the stored row, which for a new expense means after
    // InsertRecord.
    ExecuteSql(Doc().m_session, QStringLiteral("UPDATE Vydavky SET Kurz = ? WHERE ID = ?"),
               {kurz != 0 ? QVariant(kurz) : QVariant(), IdParam(RecordId())});
    // There is no false result; a failing statement leaves as an exception.
    return true;
}

// Touches neither pages nor controls, so it can be called on a dialog that is never run. An error
// is not shown but kept in m_strLastError for the caller to report.
bool CVydavokDlg::DeleteRecord(long id)
{
    try {
        ExecuteSql(Doc().m_session, QStringLiteral("DELETE FROM Vydavky WHERE ID = ?"), {IdParam(id)});
        return true;
    } catch (const CAppError& e) {
        m_strLastError = e.Description();
        return false;
    }
}

// ---- the dialog ----

bool CVydavokDlg::OnInitDialog()
{
    // Called while m_bInitialized is still false, so an expense without links gets the plain
    // caption.
    UpdateCaption();
    // Built now, so that the pages initialise with the loaded expense.
    BuildPages();
    m_pTitleTip = new CTitleTip;
    m_pTitleTip->Create(this);
    if (!IsNewRecord()) {
        // The switch offers the owners in the current IDs, which LoadRecord has set for a stored
        // expense.
        SetupSwitchButton();
    } else {
        // A new expense keeps the links it was opened with.
        for (QWidget* w : std::initializer_list<QWidget*>{m_btnPrepni, m_btnArrow})
            w->setEnabled(false);
    }
    CRecordDlg::OnInitDialog();
    // Set last: an exchange started during the base's initialisation returns at once in
    // DoDataExchange.
    m_bInitialized = true;
    return true;
}

// Passes the exchange on to both pages, which hold the actual fields: towards the members when
// saving, towards the controls otherwise.
void CVydavokDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!m_bInitialized)
        return;
    if (pDX->m_bSaveAndValidate) {
        // The page has said what is wrong; the host shows its tab and edit.
        if (!m_pPage->UpdateData(true)) {
            // The control at fault is named before Fail ends the exchange, as the host needs it to
            // choose the tab and the edit.
            pDX->PrepareCtrl(m_pPage->FailedControl());
            pDX->Fail();
        }
        m_pPoznamka->UpdateData(true);
    } else {
        m_pPage->UpdateData(false);
        m_pPoznamka->UpdateData(false);
    }
}

// Adds the table name to the database's own message, so the user sees which part of the save went
// wrong.
void CVydavokDlg::ReportSaveFailure(const CAppError& e)
{
    ShowErrorBox(this,
                 FormatC(QStringLiteral("Problém v tabuľke \"Vydavky\": %s  \r\n\r\nSúbor: (%s / %d)  "),
                         {e.Description(), QString::fromLatin1(kSource), __LINE__}));
}

void CVydavokDlg::UpdateCaption()
{
    const auto& c = Doc().m_Context;
    // The text is tested for emptiness before its first two characters are cut off. If there are
    // no links once the dialog is initialised, the title stays as it is.
    const QString text = CTitle::GetLinkTextEx(c[0], c[1], c[2], c[3], c[4], c[5]);
    if (!text.isEmpty())
        setWindowTitle(text.mid(2));
    else if (!m_bInitialized)
        setWindowTitle(QString::fromUtf8(kCaption));
}

// Reports just the partner, contact and case file of the six links.
NewRowOwners CVydavokDlg::MadeUnder() const
{
    const auto& c = Doc().m_Context;
    return {.partner = c[OwnerLinkIds::CurrentPartnerId],
            .kontakt = c[OwnerLinkIds::CurrentKontaktId],
            .spis = c[OwnerLinkIds::CurrentSpisId]};
}

// Replaces all six links at once, so a link absent from the choice is cleared by its 0. Nothing is
// written to the database here; the save picks the IDs up through Row. The caption and the switch
// button come after the loop because both read the new IDs.
bool CVydavokDlg::FileUnder(const OwnerChoice& chosen)
{
    for (int i = 0; i < OwnerLinkIds::Count; ++i)
        Doc().m_Context[i] = chosen[static_cast<size_t>(i)];
    UpdateCaption();
    // A new expense keeps its switch button disabled, as OnInitDialog left it.
    if (!IsNewRecord())
        SetupSwitchButton();
    return true;
}

void CVydavokDlg::SetupSwitchButton()
{
    // Sets up both buttons and the menu from the current links, and keeps the record type that
    // OnPrepni opens.
    m_nPrepni = SetupOwnerSwitch(Doc(), *m_btnPrepni, *m_btnArrow, m_pMenu, this);
}

void CVydavokDlg::OnPrepni()
{
    // 0 means there is no owner to switch to.
    if (m_nPrepni != 0)
        Doc().OpenRecordByType(m_nPrepni);
}

void CVydavokDlg::OnPrepniMenu()
{
    // The menu exists only after SetupSwitchButton has run, so it is tested before use.
    if (!m_pMenu || !m_btnArrow->isEnabled())
        return;
    // Opens at the lower left corner of the main button, not of the arrow, so it hangs under the
    // pair as a whole.
    m_pMenu->popup(m_btnPrepni->mapToGlobal(QPoint(-1, m_btnPrepni->height())));
}

bool CVydavokDlg::event(QEvent* e)
{
    // The links in full over the caption, where the title is cut.
    if (e->type() == QEvent::NonClientAreaMouseMove && m_pTitleTip) {
        const QRect frame = frameGeometry();
        // The band is the part of the frame above the client area, taken as the difference of the
        // heights: a frame 430 high around a client area of 400 gives 30.
        QRect band(frame.topLeft(), QSize(frame.width(), frame.height() - height()));
        // From screen to client coordinates: with the frame's top at 100 and the client area's at
        // 130, the band starts at -30, above the client origin.
        band.translate(-mapToGlobal(QPoint(0, 0)));
        const auto& c = Doc().m_Context;
        // Asked for at each move, so links changed by FileUnder appear without any further notice.
        const QString lines = CTitle::GetLinkLinesEx(c[0], c[1], c[2], c[3], c[4], c[5]);
        m_pTitleTip->Show(band, band.left() + 4, band.top() + 4, lines);
    }
    // The move is passed on in any case; showing the tip does not use it up.
    return CDialog::event(e);
}
