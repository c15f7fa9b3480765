/*
 * Lays the tabs of a tab control out in rows and draws and hit-tests them there, leaving texts and
 * the current tab to QTabBar. Compute turns the tab sizes and a width into a layout in which each
 * row stands at height zero. Relayout stores that layout whenever tabs or width change, and
 * TabRect adds the row's height at the time of asking, so a new current tab reorders the rows
 * without a new layout. Painting, hover and mouse presses go through TabRect or TabAt and
 * therefore agree on where a tab is. The control at the end passes questions to its bar and shifts
 * the answers into its own coordinates.
 */
#include "controls/MultiPageTabCtrl.h"

#include <QEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>
#include <vector>

// A tab bar that wraps its tabs into rows filling its width. Only where the
// tabs are drawn and hit differs from QTabBar; texts, colours, the current tab
// and its signal are QTabBar's own.
class CMultiRowTabBar : public QTabBar
{
public:
    explicit CMultiRowTabBar(QWidget* parent = nullptr) : QTabBar(parent)
    {
        // Without this attribute Qt sends no hover events, and event() would have nothing to
        // track.
        setAttribute(Qt::WA_Hover);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        setExpanding(false);
        // A new current tab can move every row, so the whole bar is repainted, not just the two
        // tabs involved.
        connect(this, &QTabBar::currentChanged, this, [this] { update(); });
    }

    int RowCount() const { return m_layout.rows; }

    QRect TabRect(int nTab) const
    {
        // The check is against the stored layout, not count(), because the vectors are what gets
        // indexed. A tab outside it gives a null rectangle, which contains no point.
        if (nTab < 0 || static_cast<size_t>(nTab) >= m_layout.rect.size())
            return QRect();
        return m_layout.rect[nTab].translated(0, RowTop(m_layout.row[nTab]));
    }

    int TabAt(const QPoint& pos) const
    {
        for (int i = 0; i < static_cast<int>(m_layout.rect.size()); ++i) {
            if (TabRect(i).contains(pos))
                return i;
        }
        return -1;
    }

    QSize sizeHint() const override
    {
        // Works from the width the owner can give, not from m_layout, which was computed for the
        // bar's present width and may be out of date. Without tabs the result is zero by zero.
        const int width = AvailableWidth();
        const Layout layout = Compute(width);
        int used = 0;
        for (const QRect& r : layout.rect)
            used = std::max(used, r.right() + 1);
        return QSize(layout.rows > 1 ? width : used, std::max(1, layout.rows) * layout.rowHeight);
    }

    QSize minimumSizeHint() const override
    {
        // The bar can shrink to its widest tab, since wrapping takes care of the others. The
        // height stays that of sizeHint, so no row is cut off.
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, tabSizeHint(i).width());
        return QSize(widest, sizeHint().height());
    }

protected:
    bool event(QEvent* event) override
    {
        // Hover is tracked on the tabs as drawn here.
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            // Returning true without calling the base keeps QTabBar from tracking hover on its own
            // single-row places.
            SetHover(TabAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
            return true;
        case QEvent::HoverLeave:
            SetHover(-1);
            return true;
        default:
            return QTabBar::event(event);
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        const int current = currentIndex();
        // The current tab last, so that it overlaps its neighbours.
        for (int i = 0; i < count(); ++i) {
            if (i != current)
                PaintTab(painter, i);
        }
        if (current >= 0)
            PaintTab(painter, current);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTabBar::resizeEvent(event);
        Relayout();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Other buttons are ignored so that the event travels on to the parent. A left press
        // selects at once, and one beside the tabs is accepted but changes nothing.
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        const int tab = TabAt(event->position().toPoint());
        if (tab >= 0)
            setCurrentIndex(tab);
        event->accept();
    }
    // Tabs are not dragged; QTabBar's own handlers would work on its own tab places.
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    // The second press of a fast pair arrives as a double click, so it is treated as a press and
    // quick clicking on different tabs still selects.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int current = currentIndex();
        // Moves in tab order across row borders and stops at both ends without wrapping round. At
        // an end the key is ignored and goes to the parent.
        if (event->key() == Qt::Key_Left && current > 0)
            setCurrentIndex(current - 1);
        else if (event->key() == Qt::Key_Right && current + 1 < count())
            setCurrentIndex(current + 1);
        else
            event->ignore();
    }

    // These three hooks keep m_layout as long as the tab list. PaintTab indexes it without a check
    // and depends on that.
    void tabInserted(int) override { Relayout(); }
    void tabRemoved(int) override { Relayout(); }
    void tabLayoutChange() override { Relayout(); }

private:
    struct Layout
    {
        std::vector<int> row;    // row of each tab; row 0 holds the first tabs
        std::vector<QRect> rect; // each tab's place with its row at the top
        int rows = 0;
        int rowHeight = 0;
    };

    // The width the owning tab widget gives the bar.
    int AvailableWidth() const
    {
        // The bar's own width would be circular here, since the tab widget sizes the bar from the
        // hint computed with this value. A visible owner 404 wide gives 400.
        const QWidget* owner = parentWidget();
        if (owner && owner->isVisible())
            return std::max(1, owner->width() - 4);
        // Not laid out yet: as wide as the widest page wants.
        int width = 0;
        if (const auto* tabs = qobject_cast<const QTabWidget*>(owner)) {
            for (int i = 0; i < tabs->count(); ++i)
                width = std::max(width, tabs->widget(i)->sizeHint().width());
        }
        // Raises the width to the widest tab, so that before the first showing no tab is wider
        // than its row.
        for (int i = 0; i < count(); ++i)
            width = std::max(width, tabSizeHint(i).width());
        return std::max(1, width);
    }

    Layout Compute(int width) const
    {
        // First fills rows greedily, then widens them. With width 100 and tabs of 40, 40 and 30,
        // the third would end at 110 and opens row 1; row 0 has 20 to spare and becomes 50 and 50,
        // and the last tab grows to 100.
        Layout layout;
        const int n = count();
        if (n == 0)
            return layout;
        std::vector<QSize> sizes(n);
        for (int i = 0; i < n; ++i) {
            sizes[i] = tabSizeHint(i);
            layout.rowHeight = std::max(layout.rowHeight, sizes[i].height());
        }
        layout.row.resize(n);
        layout.rect.resize(n);
        int x = 0;
        int row = 0;
        std::vector<std::pair<int, int>> spans; // first tab and tab count of each row
        spans.emplace_back(0, 0);
        for (int i = 0; i < n; ++i) {
            // The test for x > 0 lets a tab wider than the bar stay on a row of its own instead of
            // leaving an empty row before it. Each span thus holds at least one tab, and the
            // division by cnt below is sound.
            if (x > 0 && x + sizes[i].width() > width) {
                ++row;
                x = 0;
                spans.emplace_back(i, 0);
            }
            layout.row[i] = row;
            layout.rect[i] = QRect(x, 0, sizes[i].width(), layout.rowHeight);
            x += sizes[i].width();
            ++spans.back().second;
        }
        layout.rows = row + 1;
        if (layout.rows > 1) {
            // Several rows fill the width, the spare room shared among the row's tabs.
            for (const auto& [first, cnt] : spans) {
                const int used = layout.rect[first + cnt - 1].right() + 1;
                // A single tab wider than the bar would make this negative; it then keeps its
                // size.
                const int spare = std::max(0, width - used);
                int left = 0;
                for (int k = 0; k < cnt; ++k) {
                    QRect& r = layout.rect[first + k];
                    // The remainder goes to the first tabs one pixel each, so the row ends exactly
                    // at the width: 11 spare pixels on three tabs become 4, 4 and 3.
                    const int extra = spare / cnt + (k < spare % cnt ? 1 : 0);
                    r = QRect(left, 0, r.width() + extra, r.height());
                    left = r.right() + 1;
                }
            }
        }
        return layout;
    }

    // The row of the current tab lies at the bottom, next to the page; the
    // rows after it follow upwards.
    int RowTop(int row) const
    {
        const int rows = m_layout.rows;
        if (rows <= 1)
            return 0;
        const int current = currentIndex();
        const int selectedRow =
            current >= 0 && static_cast<size_t>(current) < m_layout.row.size() ? m_layout.row[current] : 0;
        // Adding rows keeps the left side of % from going negative. With three rows of height 20
        // and the current tab in row 1, row 1 lies at 40, row 2 at 20 and row 0 at 0.
        const int fromBottom = (row - selectedRow + rows) % rows;
        return (rows - 1 - fromBottom) * m_layout.rowHeight;
    }

    void Relayout()
    {
        m_layout = Compute(width());
        // The number of rows may have changed, so the owner has to ask for the size hint again.
        updateGeometry();
        update();
    }

    void SetHover(int tab)
    {
        // Hover moves arrive for every pointer step; only a change of tab is worth a repaint.
        if (tab == m_nHover)
            return;
        m_nHover = tab;
        update();
    }

    void PaintTab(QStylePainter& painter, int i)
    {
        QStyleOptionTab opt;
        // QTabBar fills in the option for its own layout, so the place, the full text, the hover
        // state and the neighbour relations are replaced below.
        initStyleOption(&opt, i);
        opt.rect = TabRect(i);
        opt.text = tabText(i);
        opt.state &= ~QStyle::State_MouseOver;
        if (i == m_nHover && isEnabled())
            opt.state |= QStyle::State_MouseOver;
        const int row = m_layout.row[i];
        // A row is an unbroken run of tabs, so comparing with the direct neighbours is enough to
        // find its ends.
        const bool first = i == 0 || m_layout.row[i - 1] != row;
        const bool last = i + 1 == count() || m_layout.row[i + 1] != row;
        opt.position = first && last ? QStyleOptionTab::OnlyOneTab
                       : first       ? QStyleOptionTab::Beginning
                       : last        ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
        const int current = currentIndex();
        opt.selectedPosition = QStyleOptionTab::NotAdjacent;
        // The last tab of one row and the first of the next are neighbours by index but not on
        // screen, so only the same row counts.
        if (current >= 0 && m_layout.row[current] == row) {
            if (current == i + 1)
                opt.selectedPosition = QStyleOptionTab::NextIsSelected;
            else if (current == i - 1)
                opt.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        }
        painter.drawControl(QStyle::CE_TabBarTab, opt);
        if (i == current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_TabBarTabText, &opt, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    Layout m_layout;
    int m_nHover = -1;
};

// The cast holds because the bar passed to the base is the one tabBar() returns. Installing
// another bar later would leave m_pBar pointing at the wrong one.
CMultiPageTabCtrl::CMultiPageTabCtrl(QWidget* parent)
    : CPageTabCtrl(new CMultiRowTabBar, parent), m_pBar(static_cast<CMultiRowTabBar*>(tabBar()))
{
    setUsesScrollButtons(false);
}

CMultiPageTabCtrl::~CMultiPageTabCtrl() = default;

int CMultiPageTabCtrl::GetRowCount() const
{
    return m_pBar->RowCount();
}

QRect CMultiPageTabCtrl::GetTabRect(int nTab) const
{
    const QRect r = m_pBar->TabRect(nTab);
    // A null rectangle is returned unmoved, so an unknown tab does not yield the bar's position.
    return r.isNull() ? r : r.translated(m_pBar->pos());
}
