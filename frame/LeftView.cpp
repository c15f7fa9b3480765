/*
 * Builds the navigation tree from the list table, leaving out what the user's rights forbid, and
 * turns a change of the current item into a switch of the frame's view. OnInitialUpdate builds the
 * tree, registers it as the target for caller-id messages and then applies the font. The
 * document's view kind is the state shared with the views: it is written before the switch. A
 * mutex guards the pointer to the registered tree, since PostCallerId may run on another thread.
 */
#include "frame/LeftView.h"

#include "core/ListKinds.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/FrameIcons.h"
#include "frame/MainFrame.h"
#include "platform/sys/Format.h"
#include "resources/CommandIds.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>
#include <mutex>

namespace {

// Item data role that holds the view kind, by which OnSelChanged gets from an item back to its
// table row.
constexpr int kKindRole = Qt::UserRole + 1;

// Rows as high as the user's font asks for.
class CRowHeightDelegate : public QStyledItemDelegate
{
public:
    // Keeps a pointer to the height, not a copy, so the value OnInitialUpdate sets after
    // construction takes effect without a new delegate.
    CRowHeightDelegate(const int* height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(*m_height);
        return s;
    }

private:
    const int* m_height;
};

// Held while the pointer is read or written. PostCallerId also posts under it, so the destructor
// cannot get past its own lock between the null check and the post.
std::mutex g_treeMutex;
CLeftView* g_hLeftViewWnd = nullptr; // the caller-id target

} // namespace

CLeftView::CLeftView(CTessaroDoc* doc, CMainFrame* frame, QWidget* parent)
    : QTreeWidget(parent), m_pDoc(doc), m_pFrame(frame)
{
    setObjectName(QStringLiteral("LeftView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false); // no lines at the root
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setItemDelegate(new CRowHeightDelegate(&m_nItemHeight, this));
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &CLeftView::OnSelChanged);
}

CLeftView::~CLeftView()
{
    {
        std::lock_guard<std::mutex> lock(g_treeMutex);
        // Clears the target only if it is this tree; a newer one that has registered since stays
        // in place.
        if (g_hLeftViewWnd == this)
            g_hLeftViewWnd = nullptr;
    }
}

QString CLeftView::ItemText(int viewKind)
{
    if (viewKind < 0 || viewKind >= ViewKind::Count)
        return {};
    return QString::fromUtf8(ListKind(viewKind).treeText);
}

QTreeWidgetItem* CLeftView::ItemOfKind(int viewKind) const
{
    return viewKind >= 0 && viewKind < ViewKind::Count ? m_hItems[viewKind] : nullptr;
}

// Takes the widest item over the whole tree, whether expanded or not. With an indentation of 20,
// an undecorated root and a 100 pixel text at depth 1, an item needs 20 + 16 + 100 + 16 = 152,
// plus the frame on both sides.
int CLeftView::NeededWidth() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        // Branch indicator and indentation, the image, the text and the item's margins.
        const int w = indentation() * (depth + (rootIsDecorated() ? 1 : 0)) + iconSize().width() +
                      fm.horizontalAdvance(item->text(0)) + 16;
        widest = qMax(widest, w);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i), 0);
    return widest + 2 * frameWidth();
}

void CLeftView::OnInitialUpdate()
{
    BuildTree();
    {
        std::lock_guard<std::mutex> lock(g_treeMutex);
        g_hLeftViewWnd = this;
    }

    // The user's font; the row height follows the character height.
    m_font = font();
    // A negative height is a character height in pixels, so -13 sets a 13 pixel font; zero or
    // above keeps the widget's own size.
    if (m_pDoc->m_nFontHeight < 0)
        m_font.setPixelSize(-m_pDoc->m_nFontHeight);
    if (!m_pDoc->m_strFontFace.isEmpty())
        m_font.setFamily(m_pDoc->m_strFontFace.left(31));
    setFont(m_font);
    // The height is negative, so this adds it: -13 gives rows of 7 + 13 = 20 pixels.
    m_nItemHeight = 7 - m_pDoc->m_nFontHeight;
    // A narrow pane scrolls rather than cutting the item texts short.
    header()->setMinimumSectionSize(NeededWidth() - 2 * frameWidth());
    // The view cannot tell that the delegate's height has changed, so the layout is redone
    // explicitly.
    doItemsLayout();
}

void CLeftView::BuildTree()
{
    CTessaroDoc& doc = *m_pDoc;
    if (doc.m_bOutlook)
        ImportMailAtStart();

    if (m_pFrame)
        m_pFrame->setWindowTitle(
            FormatC(QStringLiteral("Vestoria  (prihlásený užívateľ: %s)"), {doc.m_strUserName}));

    {
        // Clearing and refilling would emit currentItemChanged and run OnSelChanged on a
        // half-built tree.
        const QSignalBlocker block(this);
        clear();
        // clear() has deleted the items, so the old pointers must go before the loop looks up
        // parents.
        m_hItems.fill(nullptr);
        // Goes through the table in order, so a parent must stand before its children; a child
        // whose parent has no item yet is skipped.
        for (int kind = 0; kind < ViewKind::Count; ++kind) {
            const ListKindDef& def = ListKind(kind);
            if (def.rightsArea >= 0 && !doc.HasRight(def.rightsArea, AccessRight::View))
                continue;
            QTreeWidgetItem* parentItem = def.treeParent >= 0 ? m_hItems[def.treeParent] : nullptr;
            // A branch the user may not see takes its children with it, whatever their own rights.
            if (def.treeParent >= 0 && !parentItem)
                continue;
            auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
            item->setText(0, QString::fromUtf8(def.treeText));
            item->setIcon(0, NavigationImage(def.treeImage));
            item->setData(0, kKindRole, kind);
            m_hItems[kind] = item;
        }
        m_hRoot = m_hItems[ViewKind::StartPage];
        m_hRoot->setExpanded(true);
        setCurrentItem(nullptr);
    }

    // The selection below is always handled, even of the item shown before.
    m_hLastItem = m_hRoot;
    // The first list the user may see: communication needs no right, so
    // there is always one.
    setCurrentItem(m_hRoot->childCount() > 0 ? m_hRoot->child(0) : nullptr);

    if (m_pFrame)
        m_pFrame->SetMenuItemEnabled(cmd::Settings, doc.HasRight(RightsArea::Ciselnik, AccessRight::View));
    doc.UpdateNumberingMenu();
}

void CLeftView::ImportMailAtStart()
{
    if (const auto* import = CSubsystemRegistry::Instance().MailImportAtStart())
        (*import)(*m_pDoc, this);
}

// Acts once per item: m_hLastItem stops a repeat for the list already shown. BuildTree resets it
// to the root, so its first selection always passes.
void CLeftView::OnSelChanged()
{
    QTreeWidgetItem* item = currentItem();
    if (!item || item == m_hLastItem || !m_pFrame)
        return;
    m_pFrame->QuickSearchEdit()->clear();
    m_hLastItem = item;
    const int kind = item->data(0, kKindRole).toInt();
    // Rejects an item that is not the registered one for its kind, before the kind is used to
    // index the table.
    if (kind < 0 || kind >= ViewKind::Count || m_hItems[kind] != item)
        return;
    // The view kind is set first: the new view reads it while it is built.
    m_pDoc->m_nViewKind = kind;
    m_pFrame->SwitchView(kind, ListKind(kind).forcedSwitch);
    if (kind == ViewKind::StartPage)
        m_pFrame->ShowCountPane(false);
    // Called on every switch, so leaving the diary hides the calendar again.
    ShowCalendarPane(kind == ViewKind::DiarTree);
}

void CLeftView::ShowCalendarPane(bool show)
{
    if (m_pFrame)
        m_pFrame->ShowCalendarPane(show);
}

void CLeftView::OnCallerId()
{
    if (const auto* handle = CSubsystemRegistry::Instance().CallerIdHandler())
        (*handle)(*m_pDoc);
}

// The queued call returns at once and runs OnCallerId later in the tree's own thread. Qt drops it
// if the tree is destroyed first.
void PostCallerId()
{
    std::lock_guard<std::mutex> lock(g_treeMutex);
    if (g_hLeftViewWnd)
        QMetaObject::invokeMethod(g_hLeftViewWnd, &CLeftView::OnCallerId, Qt::QueuedConnection);
}
