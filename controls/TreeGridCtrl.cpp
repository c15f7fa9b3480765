/*
 * Lays out, measures and scrolls a grid of rows under a separate header. Captions and alignments
 * live in m_pHeaderModel and widths in the header view; the vertical scroll bar counts rows, the
 * horizontal one pixels. Changes of rows, columns, font or size end in UpdateGeometries, which
 * places the header above the viewport and sets the scroll ranges. The rectangle methods and
 * HitTest use viewport coordinates and take the current scroll values into account.
 */
#include "controls/TreeGridCtrl.h"

#include "controls/DiarGridItem.h"
#include "controls/InPlaceEdit.h"
#include "controls/TreeGridNode.h"

#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {

// The two boxes of a list with check boxes, unchecked and checked, drawn once.
std::shared_ptr<CImageList> MakeCheckImages()
{
    const int n = 16;
    QImage strip(2 * n, n, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < 2; ++i) {
        const int x = i * n;
        // Fills pixels 2 to 13; the outline below covers 1 to 14, since drawRect with 13 draws 14
        // pixels.
        p.fillRect(x + 2, 2, 12, 12, Qt::white);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(x + 1, 1, 13, 13);
        if (i == 1) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(x + 4, 7, x + 6, 10);
            p.drawLine(x + 6, 10, x + 11, 4);
        }
    }
    p.end();
    auto images = std::make_shared<CImageList>();
    images->Create(strip, QSize(n, n), qRgb(255, 0, 255));
    return images;
}

} // namespace

CTreeGridCtrl::CTreeGridCtrl(QWidget* pParent)
    : QAbstractScrollArea(pParent), m_penLines(QColor(192, 192, 192), 1), m_penBox(QColor(198, 198, 198), 1),
      m_penGlyph(Qt::black, 1), m_brushBox(Qt::white)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    // actionTriggered comes from the user's scrolling and not from setValue, so EnsureVisible does
    // not reach OnScroll through it. It is emitted before the bar's value changes.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { OnScroll(); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { OnScroll(); });

    m_pHeaderModel = new QStandardItemModel(0, 0, this);
    auto* pHeader = new QHeaderView(Qt::Horizontal, this);
    pHeader->setSectionsClickable(true);
    pHeader->setSectionsMovable(false);
    pHeader->setStretchLastSection(false);
    pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetHeaderCtrl(pHeader);
    MeasureItem();
}

CTreeGridCtrl::~CTreeGridCtrl()
{
    // An open edit would report its end into a control that is going away.
    if (m_pEdit) {
        m_pEdit->disconnect(this);
        delete m_pEdit;
    }
}

// ---- columns ----------------------------------------------------------------------------------

void CTreeGridCtrl::SetHeaderCtrl(QHeaderView* pHeader)
{
    if (!pHeader || pHeader == m_pHeader)
        return;
    QHeaderView* pOld = m_pHeader;
    // Changing the parent hides the widget, hence the show() near the end. Only the column widths
    // are taken over from the old header; other settings are the caller's to make.
    pHeader->setParent(this);
    pHeader->setModel(m_pHeaderModel);
    if (pOld) {
        for (int i = 0; i < m_pHeaderModel->columnCount(); ++i)
            pHeader->resizeSection(i, pOld->sectionSize(i));
        pOld->deleteLater();
    }
    m_pHeader = pHeader;
    connect(m_pHeader, &QHeaderView::sectionResized, this, [this] {
        UpdateGeometries();
        viewport()->update();
    });
    m_pHeader->show();
    UpdateGeometries();
}

int CTreeGridCtrl::InsertColumn(int nColumn, const QString& strCaption, Qt::Alignment alignment, int nWidth)
{
    // An index below 0 inserts at the front and one past the end appends; the column really used
    // is returned.
    nColumn = qBound(0, nColumn, GetColumnCount());
    m_pHeaderModel->insertColumn(nColumn);
    auto* pItem = new QStandardItem(strCaption);
    pItem->setData(QVariant::fromValue(alignment | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_pHeaderModel->setHorizontalHeaderItem(nColumn, pItem);
    SetColumnWidth(nColumn, nWidth);
    UpdateGeometries();
    viewport()->update();
    return nColumn;
}

bool CTreeGridCtrl::DeleteColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return false;
    m_pHeaderModel->removeColumn(nColumn);
    m_nCurColumn = qMin(m_nCurColumn, GetColumnCount() - 1);
    UpdateGeometries();
    viewport()->update();
    return true;
}

int CTreeGridCtrl::GetColumnCount() const
{
    return m_pHeaderModel->columnCount();
}

int CTreeGridCtrl::GetColumnWidth(int nColumn) const
{
    return nColumn >= 0 && nColumn < GetColumnCount() ? m_pHeader->sectionSize(nColumn) : 0;
}

void CTreeGridCtrl::SetColumnWidth(int nColumn, int nWidth)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return;
    if (nWidth == kAutoSizeUseHeader) {
        // As wide as the caption and the texts; the last column also fills the rest.
        const QFontMetrics fm(font());
        // A caption 40 wide gives 56; a cell text 70 wide then raises it to 82. Every row is
        // measured, so the cost grows with the list, and indents and images are not counted.
        nWidth = fm.horizontalAdvance(m_pHeaderModel->horizontalHeaderItem(nColumn)->text()) + 16;
        for (int i = 0; i < GetItemCount(); ++i)
            nWidth = qMax(nWidth, fm.horizontalAdvance(GetItemText(i, nColumn)) + 12);
        if (nColumn == GetColumnCount() - 1)
            nWidth = qMax(nWidth, viewport()->width() - m_pHeader->sectionPosition(nColumn));
    }
    m_pHeader->resizeSection(nColumn, qMax(0, nWidth));
}

Qt::Alignment CTreeGridCtrl::GetColumnFormat(int nColumn) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return Qt::AlignLeft;
    const QVariant v = m_pHeaderModel->horizontalHeaderItem(nColumn)->data(Qt::TextAlignmentRole);
    // InsertColumn adds AlignVCenter to what it stores; the mask takes it off again.
    return v.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
}

int CTreeGridCtrl::GetColumnPosition(int nColumn) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return -1;
    return m_pHeader->visualIndex(nColumn);
}

int CTreeGridCtrl::ColumnsWidth() const
{
    return m_pHeader->length();
}

// ---- image lists ------------------------------------------------------------------------------

void CTreeGridCtrl::SetImageList(std::shared_ptr<CImageList> images, int nKind)
{
    if (nKind == Small)
        m_pImagesSmall = std::move(images);
    else if (nKind == State)
        m_pImagesState = std::move(images);
    viewport()->update();
}

std::shared_ptr<CImageList> CTreeGridCtrl::GetImageList(int nKind) const
{
    if (nKind == Small)
        return m_pImagesSmall;
    if (nKind == State)
        return m_pImagesState;
    return nullptr;
}

// Switching on keeps a state list that is already set; switching off drops it, whoever set it, so
// a caller's own images must then be set again.
void CTreeGridCtrl::SetCheckBoxes(bool bOn)
{
    if (bOn && !m_pImagesState)
        m_pImagesState = MakeCheckImages();
    else if (!bOn)
        m_pImagesState.reset();
    CTreeGridModel::SetCheckBoxes(bOn);
    viewport()->update();
}

// ---- geometry and scrolling -------------------------------------------------------------------

void CTreeGridCtrl::MeasureItem()
{
    const QFontMetrics fm(font());
    m_nRowHeight = fm.height() + qMax(0, fm.leading()) + 4;
}

void CTreeGridCtrl::UpdateGeometries()
{
    if (!m_pHeader)
        return;
    const int nHeader = m_pHeader->isHidden() ? 0 : m_pHeader->sizeHint().height();
    // New margins resize the viewport, and resizeEvent leads back here; setting them only when
    // they differ ends that recursion.
    if (viewportMargins().top() != nHeader)
        setViewportMargins(0, nHeader, 0, 0);
    const QRect vg = viewport()->geometry();
    m_pHeader->setGeometry(vg.left(), vg.top() - nHeader, vg.width(), nHeader);

    QScrollBar* pV = verticalScrollBar();
    const int nPage = GetCountPerPage();
    pV->setPageStep(nPage);
    // With 50 rows and 20 fitting, the last possible top row is 30, so the final page is a full
    // one.
    pV->setRange(0, qMax(0, GetItemCount() - nPage));
    QScrollBar* pH = horizontalScrollBar();
    pH->setPageStep(qMax(1, vg.width()));
    pH->setSingleStep(qMax(1, m_cxImage));
    pH->setRange(0, qMax(0, ColumnsWidth() - vg.width()));
    // A smaller range may have moved the bar, so the header takes its offset again to stay above
    // its cells.
    m_pHeader->setOffset(pH->value());
}

int CTreeGridCtrl::GetTopIndex() const
{
    return verticalScrollBar()->value();
}

int CTreeGridCtrl::GetCountPerPage() const
{
    // Only whole rows count, but at least one. The lower bound on the divisor also matters because
    // the constructor comes here, through SetHeaderCtrl, before MeasureItem has run.
    return qMax(1, viewport()->height() / qMax(1, m_nRowHeight));
}

QRect CTreeGridCtrl::GetItemRect(int nRow) const
{
    // With row 10 at the top and rows 17 high, row 12 starts at 34; rows above the top get a
    // negative y. The index is not checked.
    const int y = (nRow - GetTopIndex()) * m_nRowHeight;
    return QRect(-horizontalScrollBar()->value(), y, ColumnsWidth(), m_nRowHeight);
}

QRect CTreeGridCtrl::GetIconRect(int nRow) const
{
    const QRect b = GetItemRect(nRow);
    const int ws = m_pImagesState ? m_pImagesState->Size().width() : 0;
    // Indent 2 with images 16 wide and a state image of 16 puts the icon 48 from the row's left
    // edge.
    return QRect(b.left() + GetItemIndent(nRow) * m_cxImage + ws, b.top(), m_cxImage, b.height());
}

QRect CTreeGridCtrl::GetLabelRect(int nRow) const
{
    const QRect b = GetItemRect(nRow);
    const int nLeft = GetIconRect(nRow).left() + m_cxImage;
    const int nRight = b.left() + GetColumnWidth(0);
    // When column 0 is narrower than the indent and images, the width comes out negative and the
    // QRect counts as empty.
    return QRect(nLeft, b.top(), nRight - nLeft, b.height());
}

QRect CTreeGridCtrl::GetSubItemRect(int nRow, int nColumn) const
{
    const QRect b = GetItemRect(nRow);
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return QRect();
    return QRect(b.left() + m_pHeader->sectionPosition(nColumn), b.top(), GetColumnWidth(nColumn),
                 b.height());
}

TreeGridHitInfo CTreeGridCtrl::HitTest(const QPoint& pt) const
{
    TreeGridHitInfo hit;
    hit.pt = pt;
    if (pt.y() < 0 || m_nRowHeight <= 0)
        return hit;
    const int nRow = GetTopIndex() + pt.y() / m_nRowHeight;
    const int x = pt.x() + horizontalScrollBar()->value();
    if (nRow >= GetItemCount() || x < 0 || x >= ColumnsWidth())
        return hit;
    hit.nItem = nRow;
    // logicalIndexAt adds the header's own offset, so it gets the unscrolled x, while the bounds
    // test above needs the scrolled one. This relies on the header offset following the horizontal
    // bar.
    hit.nSubItem = m_pHeader->logicalIndexAt(pt.x());
    if (hit.nSubItem < 0)
        hit.nItem = -1;
    return hit;
}

bool CTreeGridCtrl::EnsureVisible(int nRow, bool bPartialOK)
{
    (void)bPartialOK;
    if (nRow < 0 || nRow >= GetItemCount())
        return false;
    QScrollBar* pV = verticalScrollBar();
    const int nTop = GetTopIndex();
    const int nPage = GetCountPerPage();
    // With 20 rows per page and row 10 at the top, row 35 makes 16 the new top and row 4 makes it
    // 4. setValue is limited to the bar's range, so rows just added need UpdateGeometries first.
    if (nRow < nTop)
        pV->setValue(nRow);
    else if (nRow >= nTop + nPage)
        pV->setValue(nRow - nPage + 1);
    return true;
}

void CTreeGridCtrl::RedrawRow(int nRow)
{
    if (nRow == -1)
        return;
    const QRect r = GetItemRect(nRow);
    viewport()->update(0, r.top(), viewport()->width(), r.height());
}

void CTreeGridCtrl::OnRowsChanged()
{
    UpdateGeometries();
    viewport()->update();
}

void CTreeGridCtrl::OnRowChanged(int nRow)
{
    RedrawRow(nRow);
}

void CTreeGridCtrl::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    UpdateGeometries();
}

void CTreeGridCtrl::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // The row height comes first, because the page size and scroll range are computed from it.
        MeasureItem();
        UpdateGeometries();
        viewport()->update();
    }
}

void CTreeGridCtrl::scrollContentsBy(int dx, int dy)
{
    (void)dx;
    (void)dy;
    // An open edit would stay where its cell was: it ends with the scroll.
    if (m_pEdit)
        setFocus(Qt::OtherFocusReason);
    // The header lies outside the viewport and has to be shifted separately. Vertical steps are
    // rows and not pixels, so everything is repainted instead of moved.
    m_pHeader->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void CTreeGridCtrl::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void CTreeGridCtrl::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}
