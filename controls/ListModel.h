#pragma once
#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <QStringList>

#include <vector>

// Column formats, item states and the flags of GetNextItem, as the lists use them.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;
constexpr unsigned LVNI_ALL = 0x0000;
constexpr unsigned LVNI_FOCUSED = 0x0001;
constexpr unsigned LVNI_SELECTED = 0x0002;

// One row of an owner-data list as its owner gives it (the answer to LVN_GETDISPINFO),
// with how the row is drawn (what a custom draw would set).
struct CListDispInfo
{
    QStringList texts; // by column; a missing text is empty
    int nImage = -1;   // in the small image list; -1 none
    QColor clrText;    // invalid: the list's text colour
    bool bBold = false;
};

// The owner of an owner-data list: asked for a row when the list paints it.
class IListDispInfo
{
public:
    virtual ~IListDispInfo() = default;
    virtual void OnGetDispInfo(int nItem, CListDispInfo& info) = 0;
};

// The rows of a report list, in one of two modes. Item mode holds every row
// with its cells, item data and image (the code-list dialogs, the users list,
// the tab pages that fill themselves). Owner-data mode holds only a count and
// asks its owner for a row when a view needs it, keeping the rows it was
// given for the rows around the viewport, so painting a screen asks for each
// row once.
class CListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role
    {
        ImageRole = Qt::UserRole + 1, // int, -1 none
        ItemDataRole,                 // qintptr
        TextColorRole,                // QColor, invalid = the list's
        BoldRole,                     // bool
    };
    static constexpr int kCachedRows = 512;

    explicit CListModel(QObject* parent = nullptr);

    // Columns.
    int InsertColumn(int nCol, const QString& strCaption, int nFormat);
    bool DeleteColumn(int nCol);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int GetColumnFormat(int nCol) const;
    QString GetColumnCaption(int nCol) const;
    bool SetColumnCaption(int nCol, const QString& strCaption);

    // Owner data: null returns to item mode. Either way the list is emptied.
    void SetOwnerData(IListDispInfo* pOwner);
    bool IsOwnerData() const { return m_pOwner != nullptr; }
    // Owner data: the number of rows. Rows kept keep their selection; the
    // rows' texts are asked for again.
    void SetItemCount(int nItems);

    // Item mode (SetItemText, GetItemText and GetItemData read both modes).
    int InsertItem(int nItem, const QStringList& cells, qintptr data, int nImage);
    bool SetItemText(int nItem, int nSubItem, const QString& strText);
    bool SetItemData(int nItem, qintptr data);
    bool SetItemImage(int nItem, int nImage);
    bool DeleteItem(int nItem);
    void DeleteAllItems();

    int GetItemCount() const { return m_pOwner ? m_nItems : static_cast<int>(m_items.size()); }
    QString GetItemText(int nItem, int nSubItem) const;
    qintptr GetItemData(int nItem) const;
    int GetItemImage(int nItem) const;

    // Forgets what the owner gave for these rows and repaints them.
    void Invalidate(int nFirst, int nLast);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static Qt::Alignment AlignmentOf(int nFormat);

private:
    struct Column
    {
        QString caption;
        int format = LVCFMT_LEFT;
    };
    struct Item
    {
        QStringList texts;
        qintptr data = 0;
        int image = -1;
    };
    const CListDispInfo* RowInfo(int nItem) const;
    bool IsItem(int nItem) const { return nItem >= 0 && nItem < GetItemCount(); }

    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    IListDispInfo* m_pOwner = nullptr;
    int m_nItems = 0;
    mutable QCache<int, CListDispInfo> m_cache{kCachedRows};
};
