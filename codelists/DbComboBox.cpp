/*
 * Keeps the visible selection of a combo box in step with m_nID and m_strText, each item carrying
 * its row's ID as item data. The user's choice comes in through OnSelChange, the owner's through
 * SelectID or SetCurSel. An ID set before the list is filled waits in m_nID until AddItem meets
 * it.
 */
#include "codelists/DbComboBox.h"

#include "core/TessaroDoc.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

CDbComboBox::CDbComboBox(QWidget* parent) : CBoundComboBox(parent)
{
    // The signal comes only from the user's choice, not from setCurrentIndex, so code that selects
    // must set the members itself. The lambda calls the virtual method, so an override runs too.
    connect(this, &QComboBox::activated, this, [this] { OnSelChange(); });
}

int CDbComboBox::AddItem(long id, const QString& text)
{
    const int before = currentIndex();
    addItem(text, QVariant::fromValue<qlonglong>(id));
    const int index = count() - 1;
    if (id == m_nID) {
        setCurrentIndex(index);
        m_strText = text;
    } else if (before < 0 && currentIndex() >= 0) {
        // The first item of an empty combo box is selected by itself; only
        // the owner's ID selects one here.
        setCurrentIndex(-1);
    }
    return index;
}

long CDbComboBox::GetItemData(int index) const
{
    return index >= 0 && index < count() ? static_cast<long>(itemData(index).toLongLong()) : 0;
}

void CDbComboBox::SelectID(long id)
{
    m_nID = id;
    // Without a window the ID is only kept; AddItem selects its item during the fill.
    if (!HasWindow())
        return;
    const int current = currentIndex();
    // With duplicate IDs the current item stays, even if an earlier one carries the same ID.
    if (current >= 0 && GetItemData(current) == id)
        return;
    if (id != 0) {
        for (int i = 0; i < count(); ++i) {
            if (GetItemData(i) == id) {
                setCurrentIndex(i);
                m_strText = itemText(i);
                return;
            }
        }
        // m_nID keeps the new ID, so an item added later can still match it.
        return;
    }
    setCurrentIndex(-1);
    m_strText.clear();
}

int CDbComboBox::SetCurSel(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    const int selected = currentIndex();
    if (selected < 0) {
        m_nID = 0;
        m_strText.clear();
        return -1;
    }
    m_nID = GetItemData(selected);
    m_strText = itemText(selected);
    return selected;
}

void CDbComboBox::OnSelChange()
{
    const int index = currentIndex();
    // With nothing selected the members stay, so an ID missing from the list is not lost when the
    // dialog finishes.
    if (index < 0)
        return;
    m_nID = GetItemData(index);
    m_strText = itemText(index);
}

void CDbComboBox::OnDestroy()
{
    // A selection the owner made on the control itself is the choice as well.
    OnSelChange();
}

CTessaroDoc* CDbComboBox::ActiveDocument()
{
    CTessaroDoc* doc = CTessaroDoc::Get();
    return doc && doc->m_session.IsOpen() ? doc : nullptr;
}

void CDbComboBox::ReportFillError(const QString& table, const QString& description, const char* file,
                                  int line)
{
    const QString format =
        QStringLiteral("Chyba v tabuľke \"") + table + QStringLiteral("\": %s  \n\nSúbor: (%s / %d)  ");
    Messages().Show(this, FormatC(format, {description, SourceBaseName(file), line}), AppTitle(),
                    mb::OK | mb::ICONERROR);
}
