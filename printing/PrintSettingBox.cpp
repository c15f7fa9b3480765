/*
 * Fills two combo boxes, one with print settings and one with print media, from tables on the
 * document's session. Each box creates its table in the constructor and hands it out through
 * Table(), so that a filter, such as the one OwnerFilter builds, can be set before Fill runs. Fill
 * empties the box, opens the table sorted by name and passes each row to AddRow, which also
 * restores the selection from m_nID.
 */
#include "printing/PrintSettingBox.h"

#include "core/TessaroDoc.h"
#include "printing/PrintField.h"
#include "printing/PrintTables.h"

namespace {

// Opens the box's table on the document's session; 0 or the failure's code.
template <class TTable> long OpenForBox(CTessaroDoc& doc, TTable& table, const QString& sort)
{
    if (!doc.m_session.IsOpen())
        return CAppError::kFail;
    table.m_strSort = sort;
    return table.Open(doc.m_session, doc.m_propsRowset);
}

// Adds a row as an item; the selected ID's item becomes the selection.
void AddRow(CIdComboBox& box, const QString& name, long id)
{
    // QComboBox makes the first item added to an empty box current by itself. With m_nID 7 and
    // rows 3, 7, 9, adding 3 is undone to -1, 7 is selected, and 9 leaves that alone.
    const int before = box.currentIndex();
    box.addItem(name, QVariant::fromValue<qlonglong>(id));
    if (id == box.m_nID)
        box.SetCurSel(box.count() - 1);
    else if (before < 0)
        box.setCurrentIndex(-1); // the first item is no choice of its own
}

} // namespace

CPrintSettingBox::CPrintSettingBox(CTessaroDoc& doc, QWidget* parent) : CIdComboBox(parent), m_doc(doc)
{
    m_pQuery = std::make_unique<CPrintSettingTable>();
}

CPrintSettingBox::~CPrintSettingBox() = default;

CPrintSettingTable& CPrintSettingBox::Table()
{
    // The cast relies on the constructor having put a CPrintSettingTable into m_pQuery.
    return static_cast<CPrintSettingTable&>(*m_pQuery);
}

// Inside the subquery PrintSetting means the row being filtered, which is why the inner table is
// called `own`. The filter needs a query that uses PrintSetting under its own name.
QString CPrintSettingBox::OwnerFilter(long userId, long listType)
{
    // A shared layout the user has a copy of is listed once: as the copy.
    return QStringLiteral("(ID_User = %1 OR ((ID_User = 0 OR ID_User IS NULL) AND NOT EXISTS (SELECT 1 "
                          "FROM PrintSetting own WHERE %2))) AND Type = %3")
        .arg(userId)
        .arg(StandsForSql(QStringLiteral("own"), QStringLiteral("PrintSetting"), userId))
        .arg(listType);
}

long CPrintSettingBox::Fill()
{
    clear();
    CPrintSettingTable& table = Table();
    const long hr = OpenForBox(m_doc, table, QStringLiteral("PrintSetting.Name"));
    if (Failed(hr))
        return hr;
    while (table.MoveNext() == S_OK)
        AddRow(*this, table.m_Name, table.m_ID);
    table.Close();
    return S_OK;
}

CPrintMediaBox::CPrintMediaBox(CTessaroDoc& doc, QWidget* parent) : CIdComboBox(parent), m_doc(doc)
{
    m_pQuery = std::make_unique<CPrintMediaTable>();
}

CPrintMediaBox::~CPrintMediaBox() = default;

CPrintMediaTable& CPrintMediaBox::Table()
{
    return static_cast<CPrintMediaTable&>(*m_pQuery);
}

QString CPrintMediaBox::OwnerFilter(long userId)
{
    return QStringLiteral("(ID_User = %1 OR ID_User = 0 OR ID_USer IS NULL)").arg(userId);
}

long CPrintMediaBox::Fill()
{
    clear();
    m_mapTypes.clear();
    CPrintMediaTable& table = Table();
    const long hr = OpenForBox(m_doc, table, QStringLiteral("PrintMedia.Name"));
    if (Failed(hr))
        return hr;
    // Only a hint that saves rehashing: 50 rows reserve room for 60. Without a positive count the
    // map simply grows.
    if (table.m_nRowCount > 0)
        m_mapTypes.reserve(static_cast<qsizetype>(table.m_nRowCount * 1.2));
    while (table.MoveNext() == S_OK) {
        // Stored before the item is added, because AddRow can change the selection and a handler
        // of that change may ask for the type.
        m_mapTypes.insert(table.m_ID, table.m_Type);
        AddRow(*this, table.m_Name, table.m_ID);
    }
    table.Close();
    return S_OK;
}

// Looks up m_nID rather than the current item. A result of 0 can also be the stored Type of a
// listed medium.
long CPrintMediaBox::GetSelectedType() const
{
    return m_mapTypes.value(m_nID, 0);
}
