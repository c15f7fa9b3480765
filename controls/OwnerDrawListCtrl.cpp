/*
 * Puts a report-list interface, addressed by row and column numbers, over a Qt table view. Cell
 * contents come from the model, while selection and focus are read from and written to the
 * selection model, so no second copy of them has to be kept in step. Painting runs from the
 * delegate to DrawSubItem cell by cell, with OnCustomDraw able to change the style before anything
 * is drawn. The selection walk stores one row number, which the model's insert, remove and reset
 * signals keep right. Row height follows from font and images and is recomputed when either
 * changes.
 */
#include "controls/OwnerDrawListCtrl.h"

#include "controls/InPlaceEdit.h"
#include "controls/SortHeaderCtrl.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

// Hands the painting of every cell to the list.
class CListItemDelegate : public QStyledItemDelegate
{
public:
    // The list is also the QObject parent and so deletes the delegate; setItemDelegate itself
    // takes no ownership.
    explicit CListItemDelegate(COwnerDrawListCtrl* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        m_pList->DrawSubItem(*pPainter, option.rect, index);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return QSize(m_pList->GetColumnWidth(index.column()), m_pList->GetRowHeight());
    }

private:
    COwnerDrawListCtrl* m_pList;
};

namespace {

// The image as the list shows it on a highlighted row: half covered by the highlight.
QPixmap Blend50(const QPixmap& pm, const QColor& clr)
{
    // QPixmap shares its data until written to, so painting on this copy leaves the image list's
    // picture alone.
    QPixmap out = pm;
    QPainter p(&out);
    // Source-atop keeps the picture's own alpha, so transparent parts stay transparent. At alpha
    // 128 of 255 a channel of 0 under a highlight of 200 comes out near 100.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor half = clr;
    half.setAlpha(128);
    p.fillRect(out.rect(), half);
    return out;
}

} // namespace

COwnerDrawListCtrl::COwnerDrawListCtrl(QWidget* pParent) : QTableView(pParent), m_pModel(new CListModel(this))
{
    const QPalette pal = palette();
    // The colours for a list without focus are the active group's button colours, not the
    // palette's inactive group.
    m_clrText = pal.color(QPalette::Active, QPalette::Text);
    m_clrTextBk = pal.color(QPalette::Active, QPalette::Base);
    m_clrHighlightText = pal.color(QPalette::Active, QPalette::HighlightedText);
    m_clrHighlight = pal.color(QPalette::Active, QPalette::Highlight);
    m_clrInactiveText = pal.color(QPalette::Active, QPalette::ButtonText);
    m_clrInactiveBk = pal.color(QPalette::Active, QPalette::Button);
    m_pGridPen = QPen(QColor(224, 224, 224), 1, Qt::SolidLine);

    auto* pHeader = new CSortHeaderCtrl(this);
    setHorizontalHeader(pHeader);
    setModel(m_pModel);
    setItemDelegate(new CListItemDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    // The view's own editors stay off; EditSubItem puts its edit over the cell instead.
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pHeader->setSectionResizeMode(QHeaderView::Interactive);
    pHeader->setStretchLastSection(false);
    pHeader->setSectionsMovable(false);
    UpdateRowHeight();

    connect(pHeader, &QHeaderView::sectionClicked, this, [this](int nCol) { emit ColumnClick(nCol); });
    connect(pHeader, &QHeaderView::sectionResized, this, [this](int nCol, int, int cx) {
        // resizeSection raises the same signal as dragging, so the flag tells the two apart.
        if (!m_bSettingWidth)
            emit ColumnWidthChanged(nCol, cx);
    });
    // setModel creates the selection model, so these connections have to come after it. A click
    // that changes both selection and focus emits ItemChanged twice.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit ItemChanged(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit ItemChanged(); });
    // By the time rowsRemoved arrives the selection model has already dropped the rows and
    // renumbered the rest, which OnRowsRemoved needs for its search.
    connect(m_pModel, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int nFirst, int nLast) { OnRowsRemoved(nFirst, nLast); });
    connect(m_pModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int nFirst, int nLast) { OnRowsInserted(nFirst, nLast); });
    // After a reset no stored row number means anything, so the walk ends.
    connect(m_pModel, &QAbstractItemModel::modelReset, this, [this] { m_nNextSel = 0; });
}

COwnerDrawListCtrl::~COwnerDrawListCtrl() = default;

void COwnerDrawListCtrl::SetSingleSelection(bool bSingle)
{
    setSelectionMode(bSingle ? SingleSelection : ExtendedSelection);
}

bool COwnerDrawListCtrl::IsSingleSelection() const
{
    return selectionMode() == SingleSelection;
}

void COwnerDrawListCtrl::SetShowSelAlways(bool bShow)
{
    m_bShowSelAlways = bShow;
    viewport()->update();
}

void COwnerDrawListCtrl::SetOwnerData(IListDispInfo* pOwner)
{
    m_pModel->SetOwnerData(pOwner);
}

CSortHeaderCtrl* COwnerDrawListCtrl::GetHeaderCtrl() const
{
    // The cast relies on the header set in the constructor; a plain QHeaderView put in its place
    // would break it.
    return static_cast<CSortHeaderCtrl*>(horizontalHeader());
}

int COwnerDrawListCtrl::InsertColumn(int nCol, const QString& strCaption, int nFormat, int nWidth)
{
    const int n = m_pModel->InsertColumn(nCol, strCaption, nFormat);
    m_bSettingWidth = true;
    // The width goes to the index the model returned, not to the one asked for. Any negative width
    // takes the header's size hint.
    horizontalHeader()->resizeSection(n, nWidth >= 0 ? nWidth : horizontalHeader()->sectionSizeHint(n));
    m_bSettingWidth = false;
    return n;
}

bool COwnerDrawListCtrl::DeleteColumn(int nCol)
{
    return m_pModel->DeleteColumn(nCol);
}

int COwnerDrawListCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? horizontalHeader()->sectionSize(nCol) : 0;
}

bool COwnerDrawListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (nCol < 0 || nCol >= GetColumnCount() || cx < 0)
        return false;
    m_bSettingWidth = true;
    horizontalHeader()->resizeSection(nCol, cx);
    m_bSettingWidth = false;
    return true;
}

int COwnerDrawListCtrl::InsertItem(int nItem, const QString& strText, int nImage)
{
    return m_pModel->InsertItem(nItem, QStringList{strText}, 0, nImage);
}

int COwnerDrawListCtrl::InsertItem(int nItem, const QStringList& cells, qintptr data, int nImage)
{
    return m_pModel->InsertItem(nItem, cells, data, nImage);
}

bool COwnerDrawListCtrl::SetItemText(int nItem, int nSubItem, const QString& strText)
{
    return m_pModel->SetItemText(nItem, nSubItem, strText);
}

bool COwnerDrawListCtrl::DeleteAllItems()
{
    m_pModel->DeleteAllItems();
    return true;
}

bool COwnerDrawListCtrl::SetItemState(int nItem, unsigned nState, unsigned nMask)
{
    // nMask names the states to change and nState their new values: nState 0 with nMask
    // LVIS_SELECTED deselects and leaves the focus. For -1 the focus can only be cleared, as just
    // one row can hold it.
    if (nItem == -1) {
        // Every row at once.
        if (nMask & LVIS_SELECTED) {
            if (nState & LVIS_SELECTED)
                selectAll();
            else
                clearSelection();
        }
        if ((nMask & LVIS_FOCUSED) && !(nState & LVIS_FOCUSED))
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }
    // Without columns a row has no model index that could be selected.
    if (nItem < 0 || nItem >= GetItemCount() || GetColumnCount() == 0)
        return false;
    const QModelIndex idx = m_pModel->index(nItem, 0);
    if (nMask & LVIS_SELECTED) {
        // The selection model knows nothing of the view's selection mode, so a single-selection
        // list has to clear the other rows explicitly. The Rows flag widens the one cell to its
        // whole row.
        if (nState & LVIS_SELECTED)
            selectionModel()->select(idx, (IsSingleSelection() ? QItemSelectionModel::ClearAndSelect
                                                               : QItemSelectionModel::Select) |
                                              QItemSelectionModel::Rows);
        else
            selectionModel()->select(idx, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    if (nMask & LVIS_FOCUSED) {
        // NoUpdate moves the focus without touching the selection. Clearing it for a row that does
        // not have it leaves the real focus row alone.
        if (nState & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        else if (selectionModel()->currentIndex().row() == nItem)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return true;
}

unsigned COwnerDrawListCtrl::GetItemState(int nItem, unsigned nMask) const
{
    if (nItem < 0 || nItem >= GetItemCount() || GetColumnCount() == 0)
        return 0;
    unsigned nState = 0;
    // Column 0 stands for the row because selection works on whole rows.
    if (selectionModel()->isSelected(m_pModel->index(nItem, 0)))
        nState |= LVIS_SELECTED;
    if (selectionModel()->currentIndex().row() == nItem)
        nState |= LVIS_FOCUSED;
    return nState & nMask;
}

int COwnerDrawListCtrl::GetNextItem(int nItem, unsigned nFlags) const
{
    const int nCount = GetItemCount();
    if (nFlags & LVNI_SELECTED) {
        // From the selection's ranges: a list of 100,000 rows is never walked row by row.
        int nNext = -1;
        for (const QItemSelectionRange& r : selectionModel()->selection()) {
            // Ranges come in no fixed order, so the smallest candidate over all of them wins. With
            // rows 9 to 9 and 2 to 5 selected and nItem 3, the candidates are 9 and 4, and the
            // result is 4.
            if (r.bottom() <= nItem || r.top() >= nCount)
                continue;
            const int nCand = std::max(r.top(), nItem + 1);
            if (nNext < 0 || nCand < nNext)
                nNext = nCand;
        }
        if (nNext >= 0 && (nFlags & LVNI_FOCUSED) && selectionModel()->currentIndex().row() != nNext)
            return -1;
        return nNext;
    }
    if (nFlags & LVNI_FOCUSED) {
        const int nFocus = selectionModel()->currentIndex().row();
        // With no focus row nFocus is -1, which is never above nItem, so the answer is -1 even
        // from the start.
        return nFocus > nItem ? nFocus : -1;
    }
    return nItem + 1 < nCount ? nItem + 1 : -1;
}

int COwnerDrawListCtrl::GetSelectedCount() const
{
    // Ranges may overlap, so they are sorted and only rows beyond the last counted one are added.
    // Rows 2 to 5, 4 to 8 and 10 give 4, 3 and 1, together 8.
    std::vector<std::pair<int, int>> rows;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        rows.emplace_back(r.top(), r.bottom());
    std::sort(rows.begin(), rows.end());
    int nCount = 0, nEnd = -1;
    for (const auto& [top, bottom] : rows) {
        const int from = std::max(top, nEnd + 1);
        if (bottom >= from)
            nCount += bottom - from + 1;
        nEnd = std::max(nEnd, bottom);
    }
    return nCount;
}

bool COwnerDrawListCtrl::EnsureVisible(int nItem, bool bPartialOK)
{
    if (nItem < 0 || nItem >= GetItemCount() || GetColumnCount() == 0)
        return false;
    const QRect rc = visualRect(m_pModel->index(nItem, 0));
    // One visible pixel row is enough here: in a viewport 100 high, a row starting at 90 counts as
    // visible even if it ends at 109.
    if (bPartialOK && rc.bottom() >= 0 && rc.top() < viewport()->height())
        return true;
    // Only up and down, as the list scrolls to a row.
    const int x = horizontalScrollBar()->value();
    scrollTo(m_pModel->index(nItem, 0), QAbstractItemView::EnsureVisible);
    // scrollTo aims at the cell in column 0 and may move sideways to it, so the old horizontal
    // position is put back.
    horizontalScrollBar()->setValue(x);
    return true;
}

int COwnerDrawListCtrl::GetTopIndex() const
{
    // rowAt gives -1 when no row lies at the top, as in an empty list; callers get 0 instead.
    const int nTop = rowAt(0);
    return nTop < 0 ? 0 : nTop;
}

int COwnerDrawListCtrl::GetCountPerPage() const
{
    // Counts whole rows only: 105 pixels at a row height of 20 give 5. The result is at least 1,
    // also for a viewport lower than one row.
    return std::max(1, viewport()->height() / std::max(1, GetRowHeight()));
}

bool COwnerDrawListCtrl::RedrawItems(int nFirst, int nLast)
{
    m_pModel->Invalidate(nFirst, nLast);
    viewport()->update();
    return true;
}

bool COwnerDrawListCtrl::RedrawVisibleItems()
{
    const int nTop = GetTopIndex();
    return RedrawItems(nTop, nTop + GetCountPerPage() - 1);
}

int COwnerDrawListCtrl::GetFirstSelectedItem()
{
    // The walk looks one row ahead, so the caller may delete or deselect the returned row. With
    // rows 2, 5 and 7 selected this returns 2 and stores 6, that is row 5 plus one. The list holds
    // one walk at a time, and a new start replaces it.
    const int f = GetNextItem(-1, LVNI_SELECTED);
    m_nNextSel = f + 1;
    if (f == -1)
        return -1;
    m_nNextSel = GetNextItem(f, LVNI_SELECTED) + 1;
    return f;
}

int COwnerDrawListCtrl::GetNextSelectedItem()
{
    if (m_nNextSel == 0)
        return -1;
    // Finds the following row before handing this one out. After the last selected row GetNextItem
    // gives -1, so 0 is stored and the next call ends the walk.
    const int c = m_nNextSel - 1;
    m_nNextSel = GetNextItem(c, LVNI_SELECTED) + 1;
    return c;
}

void COwnerDrawListCtrl::OnRowsRemoved(int nFirst, int nLast)
{
    // The walk's next row moves with the rows; when it went itself, the walk
    // goes on with the next selected row after the gap.
    if (m_nNextSel == 0)
        return;
    // If row 5 is next and rows 2 to 3 go, the stored 6 becomes 4, meaning row 3. If row 5 itself
    // goes, the search starts just before the gap, so the row that moved into its place is
    // considered too.
    const int nNext = m_nNextSel - 1;
    if (nNext > nLast)
        m_nNextSel -= nLast - nFirst + 1;
    else if (nNext >= nFirst)
        m_nNextSel = GetNextItem(nFirst - 1, LVNI_SELECTED) + 1;
}

void COwnerDrawListCtrl::OnRowsInserted(int nFirst, int nLast)
{
    // Rows inserted at or above the next row push it down: with row 5 next, two rows inserted at 5
    // make it row 7, stored as 8.
    if (m_nNextSel != 0 && m_nNextSel - 1 >= nFirst)
        m_nNextSel += nLast - nFirst + 1;
}

CInPlaceEdit* COwnerDrawListCtrl::EditSubItem(int nItem, int nSubItem)
{
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 || nSubItem >= GetColumnCount())
        return nullptr;
    const QModelIndex idx = m_pModel->index(nItem, nSubItem);
    // Scrolling comes first, because visualRect gives the cell's place at the present scroll
    // position and the edit is put there.
    scrollTo(idx, QAbstractItemView::EnsureVisible);
    auto* pEdit = new CInPlaceEdit(nItem, nSubItem, GetItemText(nItem, nSubItem));
    // Connected before Create, so that an end reported during creation would still reach the list.
    connect(pEdit, &CInPlaceEdit::EditEnded, this,
            [this](int i, int s, const QString& strText, bool bCancelled) {
                emit EndLabelEdit(i, s, strText, bCancelled);
            });
    pEdit->Create(this, visualRect(idx), CListModel::AlignmentOf(GetColumnFormat(nSubItem)), kInPlaceEditId);
    return pEdit;
}

void COwnerDrawListCtrl::SetImageList(std::shared_ptr<CImageList> images, int nKind)
{
    // Other kinds are silently ignored, and GetImageList answers null for them.
    if (nKind != IImageListHost::Small)
        return;
    m_pImagesSmall = std::move(images);
    UpdateRowHeight();
    viewport()->update();
}

std::shared_ptr<CImageList> COwnerDrawListCtrl::GetImageList(int nKind) const
{
    return nKind == IImageListHost::Small ? m_pImagesSmall : nullptr;
}

int COwnerDrawListCtrl::GetRowHeight() const
{
    // All rows share the vertical header's default size, so no single row has to be asked.
    return verticalHeader()->defaultSectionSize();
}

void COwnerDrawListCtrl::UpdateRowHeight()
{
    // A font 16 high gives rows of 20; images 24 high raise that to 25.
    int h = fontMetrics().height() + 4;
    if (m_pImagesSmall)
        h = std::max(h, m_pImagesSmall->Size().height() + 1);
    // The minimum is lowered so that the header's own lower limit does not stand in the way of a
    // small row height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(h);
}

void COwnerDrawListCtrl::OnCustomDraw(int, CListRowStyle&)
{
}

void COwnerDrawListCtrl::DrawSubItem(QPainter& painter, const QRect& rcCell, const QModelIndex& index)
{
    const int nItem = index.row();
    const int nCol = index.column();
    const bool bFocus = hasFocus();
    const bool bHighlight = selectionModel()->isSelected(index) && (bFocus || m_bShowSelAlways);
    // A row without a colour yields an invalid QColor, which the text step below takes as
    // m_clrText.
    CListRowStyle style{index.data(CListModel::TextColorRole).value<QColor>(),
                        index.data(CListModel::BoldRole).toBool()};
    // Runs for every cell, so a row with five columns calls it five times. An override has to
    // answer alike each time, or the row comes out mixed.
    OnCustomDraw(nItem, style);

    painter.save();
    // Keeps an image wider than the column from spilling into the next cell.
    painter.setClipRect(rcCell);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The first column: the row's image, then the label.
    QRect rcIcon;
    int xLabel = rcCell.left();
    if (nCol == 0 && m_pImagesSmall) {
        // Room for the image is kept even if the row has none, so the labels line up. In a row 21
        // high an image 16 high starts 2 pixels down.
        const QSize sz = m_pImagesSmall->Size();
        rcIcon = QRect(QPoint(rcCell.left(), rcCell.top() + (rcCell.height() - sz.height()) / 2), sz);
        xLabel = rcIcon.right() + 1;
    }

    // The layers go from back to front: background, highlight, image, grid, text. Drawn earlier,
    // the grid lines would vanish under a selected row.
    painter.fillRect(rcCell, m_clrTextBk);
    const QColor clrHighBk = bFocus ? m_clrHighlight : m_clrInactiveBk;
    const QColor clrHighText = bFocus ? m_clrHighlightText : m_clrInactiveText;
    bool bHighText = false;
    // bHighText is set only where the highlight is really painted. Without full-row selection the
    // other columns of a selected row therefore keep their normal text colour.
    if (bHighlight && (m_bFullRowSel || nCol == 0)) {
        QRect rcHigh = rcCell;
        // Leaves the image's area out of the highlight; with full-row selection this setting has
        // no effect.
        if (!m_bFullRowSel && m_bHighlightFromLabel)
            rcHigh.setLeft(xLabel);
        painter.fillRect(rcHigh, clrHighBk);
        bHighText = true;
    }

    if (rcIcon.isValid()) {
        const int nImage = index.data(CListModel::ImageRole).toInt();
        // An index of -1 or one past the list draws nothing.
        if (nImage >= 0 && nImage < m_pImagesSmall->Count()) {
            const QPixmap pm = m_pImagesSmall->Pixmap(nImage);
            painter.drawPixmap(rcIcon.topLeft(), bHighlight ? Blend50(pm, clrHighBk) : pm);
        }
    }

    painter.setPen(m_pGridPen);
    if (m_bVertGrid)
        painter.drawLine(rcCell.right(), rcCell.top(), rcCell.right(), rcCell.bottom());
    if (m_bHorzGrid)
        painter.drawLine(rcCell.left(), rcCell.bottom(), rcCell.right(), rcCell.bottom());

    const QString strText = index.data(Qt::DisplayRole).toString();
    if (!strText.isEmpty()) {
        QFont f = font();
        if (style.bBold)
            f.setBold(true);
        painter.setFont(f);
        // Measured with the font actually used, bold included, so that the ellipsis falls in the
        // right place.
        const QFontMetrics fm(f);
        const int nOffset = 2 * fm.horizontalAdvance(QLatin1Char(' '));
        // With spaces 4 pixels wide nOffset is 8: the first column's text starts 4 pixels after
        // the image and ends 8 before the edge, while other columns keep 8 on both sides. The + 1
        // is there because QRect::right() is the last pixel inside.
        QRect rcText = nCol == 0 ? QRect(xLabel, rcCell.top(), rcCell.right() + 1 - xLabel, rcCell.height())
                                       .adjusted(nOffset / 2, 0, -nOffset, 0)
                                 : rcCell.adjusted(nOffset, 0, -nOffset, 0);
        // A column narrower than its margins has no room for text, not even for the ellipsis.
        if (rcText.width() > 0) {
            // The highlight's text colour beats the row's own colour, which might be unreadable on
            // the highlight.
            painter.setPen(bHighText ? clrHighText : (style.clrText.isValid() ? style.clrText : m_clrText));
            const Qt::Alignment align = CListModel::AlignmentOf(GetColumnFormat(nCol));
            painter.drawText(rcText, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine),
                             fm.elidedText(strText, Qt::ElideRight, rcText.width()));
        }
    }
    painter.restore();
}

void COwnerDrawListCtrl::keyPressEvent(QKeyEvent* e)
{
    // Emitted before the view handles the key, so receivers still see the selection and focus as
    // they were before it.
    emit KeyDown(e->key());
    QTableView::keyPressEvent(e);
}

void COwnerDrawListCtrl::keyboardSearch(const QString& strSearch)
{
    if (!IsOwnerData())
        QTableView::keyboardSearch(strSearch);
}

void COwnerDrawListCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base goes first so that selection and focus are up to date when DblClk is received.
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit DblClk(rowAt(e->position().toPoint().y()));
}

void COwnerDrawListCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    // Reported on release, after the view's own handling, with the global point a context menu
    // needs.
    if (e->button() == Qt::RightButton)
        emit RClick(rowAt(e->position().toPoint().y()), e->globalPosition().toPoint());
}

void COwnerDrawListCtrl::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    // The highlight colours depend on the focus, so all selected rows change their look, not just
    // the focus row.
    viewport()->update();
}

void COwnerDrawListCtrl::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    viewport()->update();
}

void COwnerDrawListCtrl::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // The row height is derived from the font and would otherwise keep its old value.
    if (e->type() == QEvent::FontChange)
        UpdateRowHeight();
}

bool SelectListItem(COwnerDrawListCtrl& list, int nItem)
{
    // SetItemState takes -1 for every row, so a negative index is turned into -2, which fails its
    // range check and gives false without touching the list.
    if (!list.SetItemState(nItem < 0 ? -2 : nItem, LVIS_SELECTED | LVIS_FOCUSED,
                           LVIS_SELECTED | LVIS_FOCUSED))
        return false;
    return list.EnsureVisible(nItem, false);
}
