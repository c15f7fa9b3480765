/*
 * Lists the templates of one kind in a combo box and gives the file of the chosen one. Fill stores
 * each entry's index in m_entries as the item data, and ChosenFile finds the file by it, so the
 * rows and m_entries have to be cleared and filled together.
 */
#include "billing/FaktVzorBox.h"

#include "billing/FaktVzorQuery.h"
#include "core/ReportTemplate.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"

CFaktVzorBox::CFaktVzorBox(int nDruh, QWidget* parent) : CDbComboBox(parent), m_nDruh(nDruh)
{
}

void CFaktVzorBox::Fill()
{
    CTessaroDoc* doc = ActiveDocument();
    if (!HasWindow() || !doc)
        return;
    try {
        CFaktVzorQuery query;
        query.m_strWhere = QStringLiteral("Druh = %1").arg(m_nDruh);
        query.Open(doc->m_session, doc->m_propsRowset);
        clear();
        m_entries.clear();
        long hr = query.MoveNext();
        for (; hr == S_OK; hr = query.MoveNext()) {
            // A failed read leaves the loop with its code in hr, so the test below reports it the
            // same way as a failed move; the normal end of the rows is no failure.
            if (hr = query.GetData(1); Failed(hr))
                break;
            auto text = [&](int col, const QString& value) {
                return query.GetStatus(col) == DBSTATUS_S_ISNULL ? QString() : value;
            };
            m_entries.push_back({query.m_ID, text(CFaktVzorRecord::colNazov, query.m_Nazov),
                                 text(CFaktVzorRecord::colSubor, query.m_Subor)});
            // The entry is already in the vector, so the third template gets index 2.
            AddItem(long(m_entries.size() - 1), m_entries.back().strNazov);
        }
        if (Failed(hr))
            throw CAppError(hr, query.LastError());
    } catch (const CAppError& e) {
        // The templates read so far stay.
        ReportFillError(QStringLiteral("Faktura_vzor"), e.Description(), __FILE__, __LINE__);
    }
}

QString CFaktVzorBox::ChosenFile() const
{
    if (currentIndex() < 0 || m_nID < 0 || m_nID >= long(m_entries.size()))
        return QString();
    const QString& file = m_entries[size_t(m_nID)].strSubor;
    return IsPlainTemplateName(file) ? file : QString();
}
