#include "billing/VydavokDlg.h"

#include "billing/VydavkyListQuery.h"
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
#include "frame/SuvisSheet.h"
#include "frame/Title.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSource = "VydavokDlg";
const char* const kCaption = "Položky výdavku";

QPushButton* NewButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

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
    date.year = static_cast<short>(day.year());
    date.month = static_cast<unsigned short>(day.month());
    date.day = static_cast<unsigned short>(day.day());
    return true;
}

} // namespace

CVydavokDlg::CVydavokDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    m_bContextPushed = m_doc.PushContext();
    m_pPage = new CVydavokPage(doc);
    m_pPoznamka = new CVydavokPoznamkaPage;
    m_pTabs = new CPageTabCtrl(this);
    m_pTabs->setObjectName(QStringLiteral("1125"));
    m_btnPreradit = NewButton(1167, QStringLiteral("&Preradiť"), this);
    m_btnPrepni = NewButton(1345, QStringLiteral(" Prepni"), this);
    m_btnArrow = new QToolButton(this);
    m_btnArrow->setObjectName(QStringLiteral("1347"));
    m_btnArrow->setArrowType(Qt::DownArrow);
    m_btnOk = NewButton(1, QStringLiteral("OK"), this);
    m_btnOk->setDefault(true);
    auto* cancel = NewButton(2, QStringLiteral("Zrušiť"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnPreradit);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(m_btnPrepni);
    pair->addWidget(m_btnArrow);
    buttons->addLayout(pair);
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    layout->addLayout(buttons);

    connect(m_btnOk, &QPushButton::clicked, this, &CVydavokDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CVydavokDlg::reject);
    connect(m_btnPreradit, &QPushButton::clicked, this, &CVydavokDlg::OnPreradit);
    connect(m_btnPrepni, &QPushButton::clicked, this, &CVydavokDlg::OnPrepni);
    connect(m_btnArrow, &QToolButton::clicked, this, &CVydavokDlg::OnPrepniMenu);
}

CVydavokDlg::~CVydavokDlg()
{
    delete m_pTitleTip;
    if (m_bContextPushed)
        m_doc.PopContext();
    // Pages never added to the tabs have no parent.
    if (!m_pPage->parent())
        delete m_pPage;
    if (!m_pPoznamka->parent())
        delete m_pPoznamka;
}

// ---- the operations ----

int CVydavokDlg::NewExpense()
{
    m_pPage->m_cbAutor.SelectID(m_doc.m_nUserID);
    return DoModal() == mb::IDOK ? 1 : 0;
}

int CVydavokDlg::EditExpense(CVydavkyListQuery* pRows, int row)
{
    if (!pRows || row < 0)
        return 0;
    m_pRows = pRows;
    m_nRow = row;
    if (!LoadExpense(0))
        return 0;
    return DoModal() == mb::IDOK ? 1 : 0;
}

int CVydavokDlg::LoadExpense(long id)
{
    if (id != 0) {
        m_nID = id;
    } else {
        if (!m_pRows || m_pRows->MoveToRow(m_nRow) != S_OK)
            return 0;
        m_nID = m_pRows->m_ID;
    }
    try {
        CVydavkyQuery query;
        query.m_strWhere = QStringLiteral("ID = ?");
        query.SetParameters({IdParam(m_nID)});
        query.Open(m_doc.m_session, m_doc.m_propsRowset);
        if (query.MoveFirst() != S_OK) {
            m_nID = 0;
            return 0;
        }
        const long hr = query.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, query.LastError());
        auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
        using C = CVydavkyAccessor;
        CVydavokPage& page = *m_pPage;
        SetDate(page.m_ctlZapisane, query.m_Zapisane, known(C::colZapisane));
        SetDate(page.m_ctlUhradene, query.m_Uhradene, known(C::colUhradene));
        page.m_bFakturovat = known(C::colFakturovat) && query.m_Fakturovat != 0;
        page.m_strNazov = known(C::colNazov) ? query.m_Nazov : QString();
        page.m_dSuma = known(C::colSuma) ? query.m_Suma : 0;
        page.m_strSuma = FormatAmount(page.m_dSuma);
        page.m_fDph = known(C::colDPH) ? query.m_DPH : 0;
        page.m_cbMena.SelectID(known(C::colID_Mena) ? query.m_ID_Mena : 0);
        page.m_cbDruh.SelectID(known(C::colID_Druh) ? query.m_ID_Druh : 0);
        page.m_cbAutor.SelectID(known(C::colID_Autor) ? query.m_ID_Autor : 0);
        m_pPoznamka->m_strPoznamka = known(C::colPoznamka) ? query.m_Poznamka : QString();
        const std::pair<int, long> links[] = {
            {C::colID_Partner, query.m_ID_Partner}, {C::colID_Kontakt, query.m_ID_Kontakt},
            {C::colID_Projekt, query.m_ID_Projekt}, {C::colID_Dokument, query.m_ID_Dokument},
            {C::colID_Diar, query.m_ID_Diar},       {C::colID_Posta, query.m_ID_Posta},
        };
        for (int i = 0; i < OwnerLinkIds::Count; ++i)
            m_doc.m_Context[i] = known(links[i].first) ? static_cast<int>(links[i].second) : 0;
        // The stored Kurz is not read: the page takes the rate of its day from the sheet.
        if (m_bInitialized) {
            m_pPage->UpdateData(false);
            m_pPoznamka->UpdateData(false);
        }
        query.Close();
        m_snapshot.Take(m_doc.m_session, Row(), m_nID);
        return 1;
    } catch (const CAppError& e) {
        ShowErrorBox(this, FormatC(QStringLiteral("Error: %s  \r\n\r\nFile: (%s / %d)  "),
                                   {e.Description(), QString::fromLatin1(kSource), __LINE__}));
        return 0;
    }
}

RecordRow CVydavokDlg::Row()
{
    using namespace FieldStore;
    CVydavokPage& page = *m_pPage;
    const auto date = [](CDateCtrl* ctrl) {
        return CFieldRef(
            [ctrl]() -> QVariant {
                DBDATE day;
                return GetDate(ctrl, day) ? QVariant(OleFromDate(QDate(day.year, day.month, day.day))) : QVariant();
            },
            [ctrl](const QVariant& v) {
                if (v.isNull())
                    ctrl->SetDatePart(COleDate());
                else
                    ctrl->SetDatePart(COleDate(v.toDouble()));
            });
    };
    const auto box = [](auto& combo) {
        return CFieldRef([&combo] { return QVariant::fromValue<qlonglong>(combo.m_nID); },
                         [&combo](const QVariant& v) { combo.SelectID(static_cast<long>(v.toLongLong())); });
    };
    RecordRow row{QStringLiteral("Vydavky"),
                  {
                      {.column = "Zapisane", .member = date(page.m_ctlZapisane), .caption = "Zapísané"},
                      {.column = "Uhradene", .member = date(page.m_ctlUhradene), .caption = "Uhradené"},
                      {.column = "Fakturovat",
                       .member = FlagRef(page.m_bFakturovat),
                       .caption = "Fakturovať"},
                      {.column = "Nazov", .member = page.m_strNazov, .store = EmptyAsNull, .caption = "Názov"},
                      {.column = "Suma",
                       .member = CFieldRef([&page] { return QVariant(page.m_dSuma); },
                                           [&page](const QVariant& v) {
                                               page.m_dSuma = v.toDouble();
                                               page.m_strSuma = FormatAmount(page.m_dSuma);
                                           }),
                       .caption = "Suma"},
                      {.column = "DPH", .member = page.m_fDph, .store = ZeroAsNull, .caption = "DPH"},
                      {.column = "Poznamka", .member = m_pPoznamka->m_strPoznamka, .store = EmptyAsNull,
                       .caption = "Poznámka"},
                      {.column = "ID_Mena", .member = box(page.m_cbMena), .store = ZeroAsNull, .caption = "Mena"},
                      {.column = "ID_Druh", .member = box(page.m_cbDruh), .store = ZeroAsNull, .caption = "Druh"},
                      {.column = "ID_Autor", .member = box(page.m_cbAutor), .store = ZeroAsNull, .caption = "Autor"},
                  }};
    // The six links travel in the document's current IDs.
    static const char* const links[] = {"ID_Partner", "ID_Kontakt", "ID_Projekt", "ID_Dokument", "ID_Diar", "ID_Posta"};
    for (int i = 0; i < OwnerLinkIds::Count; ++i)
        row.fields.push_back(
            {.column = links[i],
             .member = CFieldRef([this, i] { return QVariant::fromValue<qlonglong>(m_doc.m_Context[i]); },
                                 [this, i](const QVariant& v) { m_doc.m_Context[i] = static_cast<int>(v.toLongLong()); }),
             .store = ZeroAsNull});
    return row;
}

int CVydavokDlg::SaveExpense()
{
    const RecordRow row = Row();
    CRecordSnapshot::Result written = CRecordSnapshot::Result::Written;
    const bool inserted = m_nID == 0;
    try {
        CTransaction transaction(m_doc.m_session);
        if (inserted) {
            // A new expense: its row first, then every field into it.
            ExecuteSql(m_doc.m_session, QStringLiteral("INSERT INTO Vydavky (Suma) VALUES (0)"));
            QueryScalar(DbType::I4, &m_nID, m_doc.m_session, QStringLiteral("SELECT last_insert_rowid()"));
            m_snapshot.Clear();
        }
        written = m_snapshot.Write(m_doc.m_session, row, m_nID, this);
        if (written == CRecordSnapshot::Result::Written) {
            // The stored rate is never loaded: the page takes the rate of its day
            // from the sheet, and every save stores it.
            const double kurz = CVydavokPage::UnitRate(m_pPage->m_dKurz, m_pPage->m_nMnozstvo);
            ExecuteSql(m_doc.m_session, QStringLiteral("UPDATE Vydavky SET Kurz = ? WHERE ID = ?"),
                       {kurz != 0 ? QVariant(kurz) : QVariant(), IdParam(m_nID)});
            transaction.Commit();
        }
    } catch (const CAppError& e) {
        ShowErrorBox(this,
                     FormatC(QStringLiteral("Problém v tabuľke \"Vydavky\": %s  \r\n\r\nSúbor: (%s / %d)  "),
                             {e.Description(), QString::fromLatin1(kSource), __LINE__}));
        written = CRecordSnapshot::Result::Back;
    }
    if (written != CRecordSnapshot::Result::Written) {
        if (inserted)
            m_nID = 0; // the new row went with the rollback
        if (written == CRecordSnapshot::Result::TookOther)
            UpdateData(false);
        return 0;
    }
    try {
        m_snapshot.Committed(m_doc.m_session, row, m_nID);
    } catch (const CAppError&) {
        m_snapshot.Clear();
    }
    return 1;
}

int CVydavokDlg::DeleteExpense(long id)
{
    try {
        ExecuteSql(m_doc.m_session, QStringLiteral("DELETE FROM Vydavky WHERE ID = ?"), {IdParam(id)});
        return 1;
    } catch (const CAppError& e) {
        m_strLastError = e.Description();
        return 0;
    }
}

// ---- the dialog ----

bool CVydavokDlg::OnInitDialog()
{
    UpdateCaption();
    m_pTabs->AddPage(m_pPage, 217, QStringLiteral("Výdavok "));
    m_pTabs->AddPage(m_pPoznamka, 275, QStringLiteral("Poznámka "));
    m_pTitleTip = new CTitleTip;
    m_pTitleTip->Create(this);
    if (m_nID != 0) {
        SetupSwitchButton();
    } else {
        // A new expense keeps the links it was opened with.
        for (QWidget* w : std::initializer_list<QWidget*>{m_btnPrepni, m_btnArrow, m_btnPreradit})
            w->setEnabled(false);
    }
    m_btnOk->setEnabled(
        m_doc.HasRight(RightsArea::Vydavky, m_nID != 0 ? AccessRight::Edit : AccessRight::Add));
    CDialog::OnInitDialog();
    m_bInitialized = true;
    return true;
}

void CVydavokDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!m_bInitialized)
        return;
    if (pDX->m_bSaveAndValidate) {
        if (!m_pPage->UpdateData(true)) {
            m_pTabs->SelectTab(0);
            m_pPage->m_editSuma->setFocus(Qt::OtherFocusReason);
            m_pPage->m_editSuma->selectAll();
            throw CUserException();
        }
        m_pPoznamka->UpdateData(true);
    } else {
        m_pPage->UpdateData(false);
        m_pPoznamka->UpdateData(false);
    }
}

void CVydavokDlg::OnOK()
{
    if (!m_btnOk->isEnabled() || !UpdateData(true))
        return;
    // Written now: a failure keeps the dialog and what was typed.
    if (!SaveExpense())
        return;
    EndDialog(mb::IDOK);
}

void CVydavokDlg::UpdateCaption()
{
    const auto& c = m_doc.m_Context;
    const QString text = CTitle::GetLinkTextEx(c[0], c[1], c[2], c[3], c[4], c[5]);
    if (!text.isEmpty())
        setWindowTitle(text.mid(2));
    else if (!m_bInitialized)
        setWindowTitle(QString::fromUtf8(kCaption));
}

void CVydavokDlg::OnPreradit()
{
    if (m_nID == 0)
        return;
    CSuvisSheet sheet(QStringLiteral("Priradenie výdavku"), false, nullptr, 0);
    const std::pair<unsigned, int> pages[] = {
        {258, SuvisKindPartner},  {260, SuvisKindKontakt}, {259, SuvisKindSpis},
        {132, SuvisKindDokument}, {133, SuvisKindDiar},    {135, SuvisKindPosta},
    };
    for (const auto& [title, kind] : pages) {
        auto* page = new CSuvisPage(title);
        page->m_nKind = kind;
        sheet.AddPage(page);
    }
    // Six kinds: wide enough to show every tab without scrolling.
    if (const auto* bar = sheet.findChild<QTabBar*>())
        sheet.setMinimumWidth(bar->sizeHint().width() + 2 * bar->fontMetrics().averageCharWidth() * 4);
    if (sheet.DoModal() != mb::IDOK)
        return;
    const auto ids = sheet.ResultIds();
    for (int i = 0; i < OwnerLinkIds::Count; ++i)
        m_doc.m_Context[i] = ids[i];
    UpdateCaption();
    SetupSwitchButton();
}

void CVydavokDlg::SetupSwitchButton()
{
    m_nPrepni = SetupOwnerSwitch(m_doc, *m_btnPrepni, *m_btnArrow, m_pMenu, this);
}

void CVydavokDlg::OnPrepni()
{
    if (m_nPrepni != 0)
        m_doc.OpenRecordByType(m_nPrepni);
}

void CVydavokDlg::OnPrepniMenu()
{
    if (!m_pMenu || !m_btnArrow->isEnabled())
        return;
    m_pMenu->popup(m_btnPrepni->mapToGlobal(QPoint(-1, m_btnPrepni->height())));
}

bool CVydavokDlg::event(QEvent* e)
{
    // The links in full over the caption, where the title is cut.
    if (e->type() == QEvent::NonClientAreaMouseMove && m_pTitleTip) {
        const QRect frame = frameGeometry();
        QRect band(frame.topLeft(), QSize(frame.width(), frame.height() - height()));
        band.translate(-mapToGlobal(QPoint(0, 0)));
        const auto& c = m_doc.m_Context;
        const QString lines = CTitle::GetLinkLinesEx(c[0], c[1], c[2], c[3], c[4], c[5]);
        m_pTitleTip->Show(band, band.left() + 4, band.top() + 4, lines);
    }
    return CDialog::event(e);
}
