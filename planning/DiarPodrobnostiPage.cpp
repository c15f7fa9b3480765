/*
 * Shows the rows below one planning item as a tree that is read level by level, and runs the item
 * dialog and the cascading delete from it. RebuildTree puts in the root, LoadChildren fills a
 * level, and OnNew, OnChange and OnDelete act on the current node. Along the way m_read gathers
 * the rows that the tree or a nested dialog has read or added; a delete hands them to the cascade
 * as the ones already known. The row ID, image index and loaded flag live in each node's item
 * data, so no separate map of nodes is kept.
 */
#include "planning/DiarPodrobnostiPage.h"

#include "core/CellFormat.h"
#include "core/NewRows.h"
#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "planning/DiarItemTable.h"
#include "planning/DiarTQuery.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiaryDlg.h"
#include "planning/PlanningImages.h"
#include "platform/sys/AppError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace {

constexpr const char* kSource = "DiaryDlg";
// Image indexes are the event type less one, the shift NewNode applies too, so a node's kImageRole
// compares with this directly.
constexpr int kTaskImage = DiarEventTask - 1;
constexpr int kIdRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kLoadedRole = Qt::UserRole + 2;

long NodeId(const QTreeWidgetItem* node)
{
    return static_cast<long>(node->data(0, kIdRole).toLongLong());
}

} // namespace

CDiarPodrobnostiPage::CDiarPodrobnostiPage(CDiaryDlg& owner) : CPageDlg(&owner), m_owner(owner)
{
    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("1239"));
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setSortingEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTree);
    connect(m_pTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        // A level is read when first opened, whatever it holds by then: a
        // row added to it before would otherwise stand alone, the older
        // rows hidden.
        if (!node->data(0, kLoadedRole).toBool())
            LoadChildren(node, NodeId(node));
    });
    // The enabled buttons depend on the current node, see PageButtonStates.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { PostUpdatePageButtons(this); });
}

QString CDiarPodrobnostiPage::NodeText(const QString& name, double start)
{
    if (!name.isEmpty())
        return name;
    return CellFormat::DateTimeSeconds(start);
}

// The node comes back without a parent, so the caller owns it until it is added to the tree.
// kLoadedRole is left unset, which reads as false and lets the first expansion load the level.
QTreeWidgetItem* CDiarPodrobnostiPage::NewNode(long id, int type, const QString& text)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, kIdRole, QVariant::fromValue<qlonglong>(id));
    node->setData(0, kImageRole, type - 1);
    node->setIcon(0, EventTypeImages()->Icon(type - 1));
    // Every node shows a "+" until it has been opened once.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return node;
}

void CDiarPodrobnostiPage::RebuildTree(bool task)
{
    m_pTree->clear();
    // The notes go with the nodes: rows noted for an earlier item must not count as known for this
    // one.
    m_read.clear();
    if (!task)
        return;
    QTreeWidgetItem* root = NewNode(m_owner.RecordId(), DiarEventTask, m_owner.UkonPage()->CurrentName());
    m_pTree->addTopLevelItem(root);
    // Loaded before it is expanded: the loaded flag is then set, and the itemExpanded handler does
    // not read the level a second time.
    LoadChildren(root, m_owner.RecordId());
    root->setExpanded(true);
}

void CDiarPodrobnostiPage::NoteRead(long parentId)
{
    CTessaroDoc& doc = m_owner.Doc();
    try {
        m_read.merge(ShownRows(doc.m_session, &doc.m_propsRowset, PlanningItemCascade(), parentId));
    } catch (const CAppError& e) {
        // Unnoted, a node's delete names what is below it and asks.
        REPORT_COM_ERROR(e);
    }
}

void CDiarPodrobnostiPage::LoadChildren(QTreeWidgetItem* node, long parentId)
{
    // takeChildren only detaches the nodes, so they have to be deleted here.
    qDeleteAll(node->takeChildren());
    node->setData(0, kLoadedRole, true);
    // Each node read stands for its whole branch, unopened levels too. Noted
    // before the level is listed: a row filed in between is asked about.
    NoteRead(parentId);
    QList<QTreeWidgetItem*> children;
    CDiarTQuery q;
    // A sub-item still being made (named by its row from the start) is not listed.
    q.m_strFilter = QStringLiteral("Diar.ID_Rodic = %1 AND ").arg(parentId) +
                    UnmarkedRowsCondition(QStringLiteral("Diar.ID"));
    CTessaroDoc& doc = m_owner.Doc();
    const long hr = q.Open(doc.m_session, &doc.m_propsRowset);
    if (Failed(hr)) {
        ShowErrorBox(this, q.OpenError(), kSource, __LINE__);
    } else {
        long moved = q.MoveFirst();
        for (; moved == S_OK; moved = q.MoveNext())
            children << NewNode(q.m_ID, static_cast<int>(q.m_ID_UdalostTyp),
                                NodeText(q.m_Nazov, q.m_Zaciatok));
        // Rows read before the failure are still listed below, after the message.
        if (Failed(moved))
            ShowErrorBox(this, q.LastError(), kSource, __LINE__);
    }
    q.Close();
    // Sorted by the shown text, so an item without a name takes its place by its formatted start,
    // among the names.
    std::sort(children.begin(), children.end(),
              [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return a->text(0) < b->text(0); });
    node->addChildren(children);
}

void CDiarPodrobnostiPage::SetRootText(const QString& text)
{
    // Without a task there is no root, and the call does nothing.
    if (QTreeWidgetItem* root = m_pTree->topLevelItem(0))
        root->setText(0, text);
}

CRecordDlg::ButtonStates CDiarPodrobnostiPage::PageButtonStates() const
{
    const QTreeWidgetItem* node = m_pTree->currentItem();
    // The root is the item open in the owner dialog itself, so only nodes below it can be changed
    // or deleted here.
    const bool child = node && node->parent();
    // Only a task takes sub-items. With no current node the new item goes under the root, the same
    // choice OnNew makes.
    const bool task = !node || node->data(0, kImageRole).toInt() == kTaskImage;
    CRecordDlg::ButtonStates s;
    s.bNew = task && m_pTree->topLevelItemCount() > 0 &&
             m_owner.Doc().HasRight(RightsArea::Diar, AccessRight::Add);
    s.bChange = child;
    s.bDelete = child && m_owner.Doc().HasRight(RightsArea::Diar, AccessRight::Delete);
    s.changeCaption = "Zmeniť...";
    return s;
}

void CDiarPodrobnostiPage::OnNew()
{
    QTreeWidgetItem* parent = m_pTree->currentItem() ? m_pTree->currentItem() : m_pTree->topLevelItem(0);
    if (!parent)
        return;
    CDiaryDlg dlg(m_owner.Doc(), &m_owner);
    m_owner.SetUpSubItem(dlg);
    dlg.m_nIdRodic = NodeId(parent);
    const bool saved = dlg.RunNew();
    // Merged whether or not the dialog was saved, as its own tree may have read or added rows in
    // the meantime.
    m_read.merge(CascadeRows(dlg.PodrobnostiPage()->ReadRows()));
    if (saved) {
        m_read.emplace(QStringLiteral("Diar"), dlg.m_nId);
        // Opened first: a level not read yet is read now, the saved row with it.
        parent->setExpanded(true);
        // If the expansion has just read the level, the saved row is already in it; if the level
        // was read earlier, the row is missing and is appended at the end, outside the text order.
        // The search keeps it from being listed twice.
        QTreeWidgetItem* node = ChildNode(parent, dlg.m_nId);
        if (!node) {
            node = NewNode(dlg.m_nId, static_cast<int>(dlg.m_nIdUdalostTyp), dlg.UkonPage()->m_strNazov);
            parent->addChild(node);
        }
        m_pTree->scrollToItem(node);
    }
}

void CDiarPodrobnostiPage::OnChange()
{
    QTreeWidgetItem* node = m_pTree->currentItem();
    if (!node || !node->parent())
        return;
    CDiaryDlg dlg(m_owner.Doc(), &m_owner);
    m_owner.SetUpSubItem(dlg);
    const bool saved = dlg.RunById(NodeId(node));
    m_read.merge(CascadeRows(dlg.PodrobnostiPage()->ReadRows()));
    if (saved) {
        node->setText(0, dlg.UkonPage()->m_strNazov);
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

void CDiarPodrobnostiPage::OnDelete()
{
    QTreeWidgetItem* node = m_pTree->currentItem();
    if (!node || !node->parent())
        return;
    CTessaroDoc& doc = m_owner.Doc();
    // The cascade works on a copy, so m_read stays as it was whatever happens to the set there.
    CascadeRows told = m_read;
    if (RunDeleteCascade(doc.m_session, &doc.m_propsRowset, PlanningItemCascade(), NodeId(node), &told)) {
        // Deleting the item also takes it and its whole branch out of the widget.
        delete node;
        return;
    }
    // Kept (after "Nie" to rows filed since, or a refusal): the branch is
    // shown as it is now, so the rows the user was asked about are in it.
    ReadAgain(node);
}

QTreeWidgetItem* CDiarPodrobnostiPage::ChildNode(QTreeWidgetItem* parent, long id)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (NodeId(parent->child(i)) == id)
            return parent->child(i);
    return nullptr;
}

void CDiarPodrobnostiPage::ReadAgain(QTreeWidgetItem* node)
{
    // IDs are kept instead of node pointers, because LoadChildren deletes the old child nodes.
    std::set<long> open;
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->isExpanded())
            open.insert(NodeId(node->child(i)));
    LoadChildren(node, NodeId(node));
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i)
        if (open.count(NodeId(node->child(i))))
            ReadAgain(node->child(i));
}
