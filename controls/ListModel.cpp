/*
 * Stores the columns and rows of a list and tells the attached views about changes. Structural
 * edits run between a begin and an end call whose range must fit the old counts, so positions are
 * clamped or checked first. In item mode the cells sit in m_items; in owner-data mode only
 * m_nItems is stored, and RowInfo fills m_cache by asking the owner. The getters choose by
 * m_pOwner, and the methods that change single items refuse owner-data mode.
 */
#include "controls/ListModel.h"

#include <QFont>

CListModel::CListModel(QObject* parent) : QAbstractTableModel(parent)
{
}

Qt::Alignment CListModel::AlignmentOf(int nFormat)
{
    // Only the two low bits choose the alignment: 0x0102 is centred, and the unused value 3 falls
    // back to left.
    switch (nFormat & 0x0003) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

int CListModel::InsertColumn(int nCol, const QString& strCaption, int nFormat)
{
    // With 3 columns, 10 becomes 3 (append) and -1 becomes 0; the caller gets back the position
    // really used.
    nCol = std::clamp(nCol, 0, GetColumnCount());
    beginInsertColumns(QModelIndex(), nCol, nCol);
    m_columns.insert(m_columns.begin() + nCol, Column{strCaption, nFormat});
    // Rows may hold fewer texts than there are columns. Inserting at 1 turns A, B into A, empty,
    // B; inserting at 2 leaves that row alone, since a missing text reads as empty.
    for (Item& item : m_items)
        if (nCol < item.texts.size())
            item.texts.insert(nCol, QString());
    // Cached texts are ordered by column and would now appear under the wrong ones, so the owner
    // is asked again.
    m_cache.clear();
    endInsertColumns();
    return nCol;
}

bool CListModel::DeleteColumn(int nCol)
{
    if (nCol < 0 || nCol >= GetColumnCount())
        return false;
    beginRemoveColumns(QModelIndex(), nCol, nCol);
    m_columns.erase(m_columns.begin() + nCol);
    for (Item& item : m_items)
        if (nCol < item.texts.size())
            item.texts.removeAt(nCol);
    m_cache.clear();
    endRemoveColumns();
    return true;
}

int CListModel::GetColumnFormat(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].format : LVCFMT_LEFT;
}

QString CListModel::GetColumnCaption(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].caption : QString();
}

bool CListModel::SetColumnCaption(int nCol, const QString& strCaption)
{
    if (nCol < 0 || nCol >= GetColumnCount())
        return false;
    m_columns[static_cast<size_t>(nCol)].caption = strCaption;
    emit headerDataChanged(Qt::Horizontal, nCol, nCol);
    return true;
}

// The owner is only pointed to, not owned: it must outlive its use here or be detached with null.
void CListModel::SetOwnerData(IListDispInfo* pOwner)
{
    beginResetModel();
    m_pOwner = pOwner;
    m_items.clear();
    m_nItems = 0;
    m_cache.clear();
    endResetModel();
}

void CListModel::SetItemCount(int nItems)
{
    // Item mode counts its own rows, so a count from outside is ignored.
    if (!m_pOwner)
        return;
    nItems = std::max(0, nItems);
    // Done even when the count stays the same: such a call makes the views read changed rows
    // again.
    m_cache.clear();
    if (nItems != m_nItems && (m_nItems == 0 || nItems == 0)) {
        // From or to an empty list nothing is kept: a reset costs the views
        // far less than inserting or removing 100,000 rows.
        beginResetModel();
        m_nItems = nItems;
        endResetModel();
        return;
    }
    // Going from 5 to 8 rows announces rows 5 to 7 as inserted; going back announces the same rows
    // as removed.
    if (nItems > m_nItems) {
        beginInsertRows(QModelIndex(), m_nItems, nItems - 1);
        m_nItems = nItems;
        endInsertRows();
    } else if (nItems < m_nItems) {
        beginRemoveRows(QModelIndex(), nItems, m_nItems - 1);
        m_nItems = nItems;
        endRemoveRows();
    }
    if (m_nItems > 0 && GetColumnCount() > 0)
        emit dataChanged(index(0, 0), index(m_nItems - 1, GetColumnCount() - 1));
}

int CListModel::InsertItem(int nItem, const QStringList& cells, qintptr data, int nImage)
{
    if (m_pOwner)
        return -1;
    nItem = std::clamp(nItem, 0, GetItemCount());
    beginInsertRows(QModelIndex(), nItem, nItem);
    m_items.insert(m_items.begin() + nItem, Item{cells, data, nImage});
    endInsertRows();
    return nItem;
}

bool CListModel::SetItemText(int nItem, int nSubItem, const QString& strText)
{
    if (m_pOwner || !IsItem(nItem) || nSubItem < 0 || nSubItem >= GetColumnCount())
        return false;
    QStringList& texts = m_items[static_cast<size_t>(nItem)].texts;
    // Pads a short row up to the wanted cell: with one text and nSubItem 3, cells 1 to 3 are added
    // empty first.
    while (texts.size() <= nSubItem)
        texts.append(QString());
    texts[nSubItem] = strText;
    emit dataChanged(index(nItem, nSubItem), index(nItem, nSubItem), {Qt::DisplayRole});
    return true;
}

bool CListModel::SetItemData(int nItem, qintptr data)
{
    if (m_pOwner || !IsItem(nItem))
        return false;
    m_items[static_cast<size_t>(nItem)].data = data;
    return true;
}

bool CListModel::SetItemImage(int nItem, int nImage)
{
    if (m_pOwner || !IsItem(nItem))
        return false;
    m_items[static_cast<size_t>(nItem)].image = nImage;
    // data() gives an image for column 0 only, so no other cell needs repainting.
    if (GetColumnCount() > 0)
        emit dataChanged(index(nItem, 0), index(nItem, 0), {ImageRole});
    return true;
}

bool CListModel::DeleteItem(int nItem)
{
    if (m_pOwner || !IsItem(nItem))
        return false;
    beginRemoveRows(QModelIndex(), nItem, nItem);
    m_items.erase(m_items.begin() + nItem);
    endRemoveRows();
    return true;
}

void CListModel::DeleteAllItems()
{
    // The owner stays attached; only its row count drops to 0.
    if (m_pOwner) {
        SetItemCount(0);
        return;
    }
    // An empty list would announce the range 0 to -1, which is not valid for beginRemoveRows.
    if (m_items.empty())
        return;
    beginRemoveRows(QModelIndex(), 0, GetItemCount() - 1);
    m_items.clear();
    endRemoveRows();
}

// Null only in item mode or for a row out of range; callers rule out both before using the result.
// The cache owns the returned row and may drop it on a later insert, so read it at once and don't
// keep the pointer.
const CListDispInfo* CListModel::RowInfo(int nItem) const
{
    if (!m_pOwner || !IsItem(nItem))
        return nullptr;
    if (CListDispInfo* cached = m_cache.object(nItem))
        return cached;
    auto* info = new CListDispInfo;
    m_pOwner->OnGetDispInfo(nItem, *info);
    // Each row costs 1 by default, so the cache holds up to kCachedRows rows and then discards
    // those least recently used.
    m_cache.insert(nItem, info);
    return info;
}

QString CListModel::GetItemText(int nItem, int nSubItem) const
{
    if (!IsItem(nItem) || nSubItem < 0)
        return QString();
    const QStringList& texts = m_pOwner ? RowInfo(nItem)->texts : m_items[static_cast<size_t>(nItem)].texts;
    return nSubItem < texts.size() ? texts[nSubItem] : QString();
}

// Item data exists in item mode only; an owner-data row gives 0.
qintptr CListModel::GetItemData(int nItem) const
{
    return !m_pOwner && IsItem(nItem) ? m_items[static_cast<size_t>(nItem)].data : 0;
}

int CListModel::GetItemImage(int nItem) const
{
    if (!IsItem(nItem))
        return -1;
    return m_pOwner ? RowInfo(nItem)->nImage : m_items[static_cast<size_t>(nItem)].image;
}

void CListModel::Invalidate(int nFirst, int nLast)
{
    // The range may reach past the list: with 10 rows, -5 to 100 becomes 0 to 9.
    nFirst = std::max(0, nFirst);
    nLast = std::min(nLast, GetItemCount() - 1);
    if (nFirst > nLast || GetColumnCount() == 0)
        return;
    for (int i = nFirst; i <= nLast; ++i)
        m_cache.remove(i);
    emit dataChanged(index(nFirst, 0), index(nLast, GetColumnCount() - 1));
}

int CListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so any valid parent has none.
    return parent.isValid() ? 0 : GetItemCount();
}

int CListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : GetColumnCount();
}

QVariant CListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !IsItem(index.row()))
        return QVariant();
    const int nItem = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return GetItemText(nItem, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(GetColumnFormat(index.column())) | Qt::AlignVCenter);
    case ImageRole:
        return index.column() == 0 ? GetItemImage(nItem) : -1;
    case ItemDataRole:
        return QVariant::fromValue(GetItemData(nItem));
    case TextColorRole:
        return m_pOwner ? RowInfo(nItem)->clrText : QColor();
    case BoldRole:
        return m_pOwner ? RowInfo(nItem)->bBold : false;
    default:
        return QVariant();
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= GetColumnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[static_cast<size_t>(section)].caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(GetColumnFormat(section)) | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags CListModel::flags(const QModelIndex& index) const
{
    // Without ItemIsEditable the views open no editor of their own on a cell.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
