/*
 * Fills one tab of the link chooser with a four-column list and turns the selected row into IDs
 * for the sheet. A query object picked by the page's kind supplies the clauses, cell texts and
 * linked IDs, so the page reads no record fields itself. The first activation builds the columns
 * and opens the query; typed text later closes it, swaps its clauses and opens it again. Painting
 * and OK share one rowset position, tracked in m_nCurRow, which returns to -1 when the query is
 * closed or reopened.
 */
#include "frame/SuvisPage.h"

#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/ClientLinks.h"
#include "core/TessaroDoc.h"
#include "core/queries/KontaktPickQuery.h"
#include "core/queries/PartnerPickQuery.h"
#include "core/queries/SpisyListQuery.h"
#include "frame/SuvisOwnedQuery.h"
#include "frame/SuvisSheet.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace {

bool IsNull(const CAccessorRecord& r, int col)
{
    return r.GetStatus(col) == DBSTATUS_S_ISNULL;
}

// A + B + ...: the first part; each further part that is not NULL after the
// text so far without its trailing blanks and one blank. Empty when the first
// part is NULL.
QString Joined(const CAccessorRecord& r, std::initializer_list<std::pair<int, const QString*>> parts)
{
    // At least one part must be passed, since the first is read unchecked. "Novak  ", "Jan" and a
    // NULL title give "Novak Jan"; after a NULL first part the others are not looked at.
    auto it = parts.begin();
    if (IsNull(r, it->first))
        return QString();
    QString text = *it->second;
    for (++it; it != parts.end(); ++it)
        if (!IsNull(r, it->first))
            text = TrimRight(text) + QLatin1Char(' ') + *it->second;
    return text;
}

} // namespace

// The page's query, whichever class its kind selects: its clauses, its cells
// and the IDs a choice stores.
class CSuvisQuery
{
public:
    virtual ~CSuvisQuery() = default;
    virtual CRowset& Rowset() = 0;
    virtual void SetClauses(const QString& where, const QString& orderBy) = 0;
    virtual void Open(CSession& session, const CDbPropSet& props) = 0;
    virtual QStringList Cells() const = 0;
    // The chosen ID and the six result IDs in the order of the context.
    virtual long ChosenId(std::array<long, OwnerLinkIds::Count>& ids) const = 0;
    // The condition of a typed prefix (one parameter) and the condition of no text.
    virtual QString PrefixCondition() const = 0;
    virtual QString AllCondition() const { return QString(); }
    virtual QString OrderBy() const = 0;
};

namespace {

template <class Query> class TSuvisQuery : public CSuvisQuery
{
public:
    CRowset& Rowset() override { return m_q; }
    void SetClauses(const QString& where, const QString& orderBy) override
    {
        m_q.m_strWhere = where;
        m_q.m_strOrderBy = orderBy;
    }
    void Open(CSession& session, const CDbPropSet& props) override
    {
        // Kept for ChosenId of the case kind, which runs a further lookup on the same session;
        // null until the first Open.
        m_pSession = &session;
        m_q.Open(session, props);
    }

protected:
    Query m_q;
    CSession* m_pSession = nullptr;
};

class CPartnerSuvis : public TSuvisQuery<CPartnerPickQuery>
{
public:
    using A = CPartnerPickAccessor;
    QStringList Cells() const override
    {
        return {Joined(m_q, {{A::colNazov, &m_q.m_Nazov}, {A::colFormaNazov, &m_q.m_FormaNazov}}),
                Joined(m_q, {{A::colPriezvisko, &m_q.m_Priezvisko},
                             {A::colMeno, &m_q.m_Meno},
                             {A::colTitulNazov, &m_q.m_TitulNazov}}),
                m_q.m_Ulica, m_q.m_Mesto};
    }
    long ChosenId(std::array<long, OwnerLinkIds::Count>& ids) const override
    {
        ids[OwnerLinkIds::CurrentPartnerId] = m_q.m_ID;
        return m_q.m_ID;
    }
    QString PrefixCondition() const override { return QStringLiteral("Partner.Nazov LIKE ?"); }
    QString OrderBy() const override { return QStringLiteral("First(Partner.Nazov)"); }
};

class CKontaktSuvis : public TSuvisQuery<CKontaktPickQuery>
{
public:
    using A = CKontaktPickAccessor;
    QStringList Cells() const override
    {
        return {
            Joined(m_q, {{A::colPriezvisko, &m_q.m_Priezvisko},
                         {A::colMeno, &m_q.m_Meno},
                         {A::colTitulNazov, &m_q.m_TitulNazov}}),
            m_q.m_Ulica, m_q.m_Mesto,
            Joined(m_q, {{A::colPartnerNazov, &m_q.m_PartnerNazov}, {A::colFormaNazov, &m_q.m_FormaNazov}})};
    }
    long ChosenId(std::array<long, OwnerLinkIds::Count>& ids) const override
    {
        ids[OwnerLinkIds::CurrentPartnerId] = m_q.m_ID_Partner;
        ids[OwnerLinkIds::CurrentKontaktId] = m_q.m_ID;
        return m_q.m_ID;
    }
    QString PrefixCondition() const override { return QStringLiteral("Kontakt.Priezvisko LIKE ?"); }
    QString OrderBy() const override { return QStringLiteral("Kontakt.Priezvisko, Kontakt.Meno"); }
};

class CSpisSuvis : public TSuvisQuery<CSpisyListQuery>
{
public:
    QStringList Cells() const override
    {
        return {CellFormat::CaseNumber(m_q.m_Prefix, m_q.m_Cislo, m_q.m_Postfix, m_q.m_Rok), m_q.m_DruhNazov,
                m_q.m_Znacka, m_q.m_Vec};
    }
    long ChosenId(std::array<long, OwnerLinkIds::Count>& ids) const override
    {
        // The links the case runs under: its client's, a person with her
        // employer (a party row of another type leaves both at 0).
        const ClientLinks client = LinksOfClient(*m_pSession, m_q.m_Typ, m_q.m_ID_Klient);
        ids[OwnerLinkIds::CurrentPartnerId] = client.nPartner;
        ids[OwnerLinkIds::CurrentKontaktId] = client.nKontakt;
        ids[OwnerLinkIds::CurrentSpisId] = m_q.m_ID;
        return m_q.m_ID;
    }
    // The number written with the postfix after the year (unlike the shown number).
    QString PrefixCondition() const override
    {
        // Prefix A, number 12, year 2020 and postfix B are compared as "A12/2020B", so typing
        // "A12/20" finds the case. A NULL prefix or postfix is replaced by '' because joining NULL
        // with || makes the whole text NULL and the row would never match. The Klient test repeats
        // AllCondition, since ApplyFilter replaces the condition instead of adding to it.
        return QStringLiteral(
            "(IIf(Spisy.Prefix Is Null, '', Spisy.Prefix) || Spisy.Cislo || '/' || Spisy.Rok || "
            "IIf(Spisy.Postfix Is Null, '', Spisy.Postfix)) LIKE ? AND Spisy2Klient.Klient = True");
    }
    QString AllCondition() const override { return QStringLiteral("Spisy2Klient.Klient = True "); }
    QString OrderBy() const override { return QStringLiteral("Spisy.Rok, Spisy.Cislo"); }
};

// A document, planning item or communication item with its owner client:
// the table's row decides its select, its cut and its context slot.
template <const SuvisTable& kTable> class COwnedSuvis : public TSuvisQuery<TSuvisOwnedQuery<kTable>>
{
    using A = CSuvisOwnedRecord;
    using TSuvisQuery<TSuvisOwnedQuery<kTable>>::m_q;

public:
    QStringList Cells() const override
    {
        const QString client =
            Joined(m_q, {{A::colPartnerNazov, &m_q.m_PartnerNazov}, {A::colFormaNazov, &m_q.m_FormaNazov}});
        // Both branches compile for each table, so the record type has to carry the fields of
        // both. The layout must agree with the kind's row of kColumns: the client is the fourth
        // column for documents and the second for the two kinds after them.
        if (kTable.numbered)
            return {m_q.m_Nazov, m_q.m_SanonNazov, m_q.m_Cislo, client};
        return {m_q.m_Nazov, client, m_q.m_PartnerUlica, m_q.m_PartnerMesto};
    }
    long ChosenId(std::array<long, OwnerLinkIds::Count>& ids) const override
    {
        ids[OwnerLinkIds::CurrentPartnerId] = m_q.m_ID_Partner;
        ids[OwnerLinkIds::CurrentKontaktId] = m_q.m_ID_Kontakt;
        ids[OwnerLinkIds::CurrentSpisId] = m_q.m_ID_Projekt;
        // The table names the slot of its own record, which lets one body serve three kinds; slots
        // not written here keep the caller's values.
        ids[kTable.contextSlot] = m_q.m_ID;
        return m_q.m_ID;
    }
    QString PrefixCondition() const override
    {
        return QString::fromLatin1(kTable.name) + QStringLiteral(".Nazov LIKE ?");
    }
    QString OrderBy() const override { return QString::fromLatin1(kTable.name) + QStringLiteral(".Nazov"); }
};

// Kind 0 and values outside the enum both end in the default branch, in step with OnInitDialog,
// which falls back to column row 0.
std::unique_ptr<CSuvisQuery> MakeQuery(int kind)
{
    switch (kind) {
    case SuvisKindKontakt:
        return std::make_unique<CKontaktSuvis>();
    case SuvisKindSpis:
        return std::make_unique<CSpisSuvis>();
    case SuvisKindDokument:
        return std::make_unique<COwnedSuvis<kSuvisDokument>>();
    case SuvisKindDiar:
        return std::make_unique<COwnedSuvis<kSuvisDiar>>();
    case SuvisKindPosta:
        return std::make_unique<COwnedSuvis<kSuvisPosta>>();
    default:
        return std::make_unique<CPartnerSuvis>();
    }
}

// Indexed by SuvisKind, then by column in the order Cells() returns the texts. A new kind needs a
// row here, a case in MakeQuery and a wider range check in OnInitDialog.
const char* const kColumns[6][4] = {
    {"Klient/Subjekt", "1. Kontakt", "Ulica", "Mesto"}, {"Kontakt/Klient občan", "Ulica", "Mesto", "Klient"},
    {"Číslo", "Druh agendy", "Značka", "Vec"},          {"Dokument", "Šanón", "Číslo", "Klient/Subjekt"},
    {"Názov", "Klient/Subjekt", "Ulica", "Mesto"},      {"Názov", "Klient/Subjekt", "Ulica", "Mesto"},
};

} // namespace

// Builds just the empty list. The query and the columns depend on m_nKind, a public field set
// after construction, so they wait for OnInitDialog.
CSuvisPage::CSuvisPage(unsigned nIDCaption, QWidget* parent)
    : QWidget(parent), m_pDoc(CTessaroDoc::Get()), m_strCaption(LoadAppString(nIDCaption))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_wndList = new COwnerDrawListCtrl(this);
    m_wndList->setObjectName(QStringLiteral("1005"));
    m_wndList->SetSingleSelection(true);
    m_wndList->SetShowSelAlways(true);
    // 318 x 142 dialog units of the page's template.
    const QFontMetrics fm(font());
    // A horizontal dialog unit is a quarter of the average character width, a vertical one an
    // eighth of the font height: 6 and 16 pixels give 318 * 6 / 4 = 477 by 142 * 16 / 8 = 284.
    m_wndList->setMinimumSize(318 * fm.averageCharWidth() / 4, 142 * fm.height() / 8);
    layout->addWidget(m_wndList);
    connect(m_wndList, &COwnerDrawListCtrl::DblClk, this, [this](int nItem) {
        if (nItem >= 0)
            emit chooseRow();
    });
}

// Defined here, where CSuvisQuery is a complete type, because the unique_ptr member needs that to
// delete it.
CSuvisPage::~CSuvisPage()
{
    CloseQuery();
}

bool CSuvisPage::OnInitDialog()
{
    if (m_bInitDone)
        return true;
    // Set before the query is opened, so a failed open is not repeated at each later activation;
    // the page then counts as initialised with an empty list.
    m_bInitDone = true;
    // A quarter of the list's client width each; the last column fills the rest.
    const int client = m_wndList->minimumWidth() - 2 * m_wndList->frameWidth() -
                       m_wndList->verticalScrollBar()->sizeHint().width();
    const int width = client / 4;
    m_pQuery = MakeQuery(m_nKind);
    m_pQuery->SetClauses(m_pQuery->AllCondition(), m_pQuery->OrderBy());
    const int kind = m_nKind >= 0 && m_nKind < 6 ? m_nKind : 0;
    for (int c = 0; c < 4; ++c)
        m_wndList->InsertColumn(c, QString::fromUtf8(kColumns[kind][c]), LVCFMT_LEFT, width);
    // The division above drops up to 3 pixels, which the last column takes back: a client width of
    // 470 gives three columns of 117 and one of 470 - 351 = 119.
    m_wndList->SetColumnWidth(3, client - 3 * width);
    m_wndList->SetOwnerData(this);
    m_wndList->SetItemCount(Requery());
    return true;
}

bool CSuvisPage::OnSetActive()
{
    // OnOK compares this with the page's own kind to decide whether the page may store its choice.
    if (m_pSheet)
        m_pSheet->m_nActiveKind = m_nKind;
    OnInitDialog();
    return true;
}

int CSuvisPage::Requery()
{
    // Row numbers belong to the rowset being replaced; without the reset MoveToRow could take row
    // 5 of the old result for row 5 of the new one.
    m_nCurRow = -1;
    if (!m_pQuery || !m_pDoc)
        return 0;
    try {
        m_pQuery->Open(m_pDoc->m_session, m_pDoc->m_propsRowset);
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
        return 0;
    }
    m_pQuery->Rowset().Restart();
    return static_cast<int>(m_pQuery->Rowset().GetRowCount());
}

void CSuvisPage::CloseQuery()
{
    if (m_pQuery)
        m_pQuery->Rowset().Close();
    m_nCurRow = -1;
}

void CSuvisPage::ApplyFilter(const QString& strText)
{
    if (!m_pQuery)
        return;
    CloseQuery();
    m_wndList->DeleteAllItems();
    if (strText.isEmpty()) {
        m_pQuery->SetClauses(m_pQuery->AllCondition(), m_pQuery->OrderBy());
        // AllCondition has no placeholder, so a parameter left from an earlier prefix has to be
        // dropped.
        m_pQuery->Rowset().SetParameters({});
    } else {
        // The typed text is only ever compared as a value.
        m_pQuery->SetClauses(m_pQuery->PrefixCondition(), m_pQuery->OrderBy());
        // "Nov" becomes the parameter "Nov%" for the one placeholder in PrefixCondition.
        m_pQuery->Rowset().SetParameters({QVariant(strText + QLatin1Char('%'))});
    }
    m_wndList->SetItemCount(Requery());
}

// Asking for the same row again costs no fetch, because m_nCurRow remembers the row last read.
// Pass 0 or more: -1 is the marker for no row and would match it.
bool CSuvisPage::MoveToRow(int nRow)
{
    if (!m_pQuery)
        return false;
    if (nRow == m_nCurRow)
        return true;
    if (m_pQuery->Rowset().MoveToRow(nRow) != S_OK) {
        m_nCurRow = -1;
        return false;
    }
    m_nCurRow = nRow;
    return true;
}

void CSuvisPage::OnGetDispInfo(int nItem, CListDispInfo& info)
{
    if (!MoveToRow(nItem))
        return;
    info.texts.clear();
    for (const QString& text : m_pQuery->Cells())
        info.texts << TrimRight(text);
}

bool CSuvisPage::OnOK()
{
    if (!m_bInitDone)
        return true;
    const int nRow = m_wndList->GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return true;
    m_nChosenId = 0;
    // The sheet calls this on each of its pages, and a page visited earlier may still have a
    // selection. Comparing kinds lets the active page alone write results; the others end with
    // m_nChosenId at 0.
    if (!m_pSheet || m_pSheet->m_nActiveKind != m_nKind)
        return true;
    if (!MoveToRow(nRow))
        return true;
    // Zeroed so that links the kind does not supply come out as 0: client 7 yields partner 7 and
    // five zeros. The sheet is written after ChosenId has returned, so an exception leaves its IDs
    // unchanged.
    std::array<long, OwnerLinkIds::Count> ids{};
    try {
        m_nChosenId = static_cast<int>(m_pQuery->ChosenId(ids));
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
        return false;
    }
    m_pSheet->m_nPartnerId = static_cast<int>(ids[OwnerLinkIds::CurrentPartnerId]);
    m_pSheet->m_nKontaktId = static_cast<int>(ids[OwnerLinkIds::CurrentKontaktId]);
    m_pSheet->m_nSpisId = static_cast<int>(ids[OwnerLinkIds::CurrentSpisId]);
    m_pSheet->m_nDokumentId = static_cast<int>(ids[OwnerLinkIds::CurrentDokumentId]);
    m_pSheet->m_nDiarId = static_cast<int>(ids[OwnerLinkIds::CurrentDiarId]);
    m_pSheet->m_nPostaId = static_cast<int>(ids[OwnerLinkIds::CurrentPostaId]);
    return true;
}
