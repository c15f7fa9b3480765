/*
 * Fills a combo box with the rows of the table named at construction and selects the one whose ID
 * is in m_nID.
 */
#include "codelists/TableComboBox.h"

#include "core/Queries.h"
#include "core/TessaroDoc.h"

CTableComboBox::CTableComboBox(const QString& table, QWidget* parent) : CIdComboBox(parent)
{
    auto query = std::make_unique<CSelectAllQuery>();
    query->m_strTable = table;
    m_pQuery = std::move(query);
}

CTableComboBox::~CTableComboBox() = default;

long CTableComboBox::Fill()
{
    CTessaroDoc* doc = CTessaroDoc::Get();
    if (!HasWindow() || !doc || !doc->m_session.IsOpen())
        return -1;
    // Clearing comes before opening, so a failed open leaves the box empty.
    clear();
    auto& query = static_cast<CSelectAllQuery&>(*m_pQuery);
    query.m_strSort = QStringLiteral("2");
    const long opened = query.Open(doc->m_session, doc->m_propsRowset);
    if (Failed(opened))
        return opened;
    long hr = S_OK;
    while ((hr = query.MoveNext()) == S_OK) {
        addItem(query.m_Nazov, QVariant::fromValue<qlonglong>(query.m_ID));
        if (query.m_ID == m_nID) {
            setCurrentIndex(count() - 1);
            m_nID = query.m_ID;
        }
    }
    query.Close();
    // Returns the code that ended the loop, so reading all the rows does not yield S_OK.
    return hr;
}
