/*
 * Runs a list page over a query that the derived class supplies. The list is told only the row
 * count; when it needs a row it calls OnGetDispInfo, which moves the query there and collects the
 * texts from CellText. The query must therefore stay open while rows are shown. OnInitDialog sets
 * up columns, data source and rows in that order, and later changes of owner go through Reload.
 */
#include "frame/ListPageDlg.h"

#include "controls/OwnerDrawListCtrl.h"
#include "core/Utilities.h"
#include "platform/db/Rowset.h"
#include "platform/sys/AppError.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QKeyEvent>
#include <QVBoxLayout>

CListPageDlg::CListPageDlg(CTessaroDoc& doc, const char* source, QWidget* parent)
    : CPageDlg(parent), m_doc(doc), m_source(source)
{
    m_pList = new COwnerDrawListCtrl(this);
    m_pList->setObjectName(QStringLiteral("1005"));
    m_pList->SetSingleSelection(true);
    m_pList->SetShowSelAlways(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    // A negative item means that the double-click hit no row.
    connect(m_pList, &COwnerDrawListCtrl::DblClk, this, [this](int item) {
        if (item >= 0)
            OnChange();
    });
    connect(m_pList, &COwnerDrawListCtrl::KeyDown, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            OnChange();
    });
}

CListPageDlg::~CListPageDlg() = default;

bool CListPageDlg::OnInitDialog()
{
    for (const ListPageColumn& c : Columns())
        m_pList->InsertColumn(m_pList->GetColumnCount(), QString::fromUtf8(c.caption));
    // Must come before LoadList, which gives the list rows whose texts it asks this object for.
    m_pList->SetOwnerData(this);
    LoadList();
    m_bInitialized = true;
    return CDialog::OnInitDialog();
}

void CListPageDlg::ShowValues()
{
    // Before OnInitDialog there are no columns yet, and it loads the rows itself, so an earlier
    // call has nothing to do.
    if (m_bInitialized)
        Reload();
}

void CListPageDlg::Reload()
{
    Query().Close();
    m_pList->DeleteAllItems();
    LoadList();
}

bool CListPageDlg::LoadList()
{
    try {
        OpenQuery();
    } catch (const CAppError&) {
        // The query may have failed halfway. Closing it and setting the count to 0 keeps the list
        // from asking for rows that cannot be read.
        Query().Close();
        ShowErrorBox(nullptr, QStringLiteral("Problém s dotazom."), m_source, __LINE__);
        m_pList->SetItemCount(0);
        m_bEmpty = true;
        return false;
    }
    const int rows = static_cast<int>(Query().GetRowCount());
    m_pList->SetItemCount(rows);
    m_bEmpty = rows == 0;
    if (!m_bEmpty)
        SelectRow(0);
    SizeColumns();
    return true;
}

int CListPageDlg::SelectedRow() const
{
    return m_pList->GetNextItem(-1, LVNI_SELECTED);
}

void CListPageDlg::SelectRow(int row)
{
    const int count = m_pList->GetItemCount();
    if (count == 0)
        return;
    // With several rows allowed, selecting adds to the selection: clear it first.
    m_pList->SetItemState(-1, 0, LVIS_SELECTED);
    // Row 7 in a list of 5 selects row 4, and -1 selects row 0.
    SelectListItem(*m_pList, std::clamp(row, 0, count - 1));
}

void CListPageDlg::AllowSeveralRows()
{
    m_pList->SetSingleSelection(false);
}

// Moves the query's current row whenever the list needs a text, so a command must position the
// query itself before it reads fields of the selected row.
void CListPageDlg::OnGetDispInfo(int nItem, CListDispInfo& info)
{
    if (Query().MoveToRow(nItem) != S_OK)
        return;
    info.texts.clear();
    for (int c = 0; c < static_cast<int>(Columns().size()); ++c)
        info.texts << CellText(c);
}

void CListPageDlg::resizeEvent(QResizeEvent* event)
{
    CPageDlg::resizeEvent(event);
    SizeColumns();
}

void CListPageDlg::showEvent(QShowEvent* event)
{
    CPageDlg::showEvent(event);
    SizeColumns();
}

// Sets widths from left to right. At a width of 400, shares of 0.25, 0.5 and 0 give 100, 200 and
// the remaining 100. A share of 0 subtracts only the columns before it, so it belongs last; it
// never gets narrower than its caption plus 16 pixels, even if the columns then exceed the list.
void CListPageDlg::SizeColumns()
{
    const int width = m_pList->viewport()->width();
    int used = 0;
    const auto columns = Columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (columns[c].share > 0) {
            const int cx = static_cast<int>(columns[c].share * width);
            m_pList->SetColumnWidth(c, cx);
            used += cx;
        } else {
            const int caption =
                m_pList->fontMetrics().horizontalAdvance(QString::fromUtf8(columns[c].caption)) + 16;
            m_pList->SetColumnWidth(c, std::max(width - used, caption));
        }
    }
}

bool CListPageDlg::ConfirmDelete()
{
    return AppMessageBox(nullptr, QStringLiteral("Určite zrušiť položku?  "), AppTitle(),
                         mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDYES;
}
