/*
 * Moves filter choices between the controls and a span of integers that the bar does not own, so
 * their storage must outlive it. ShowValues carries the stored values to the controls, then binds
 * and fills the boxes; OnChange carries the user's choices back and tells the document's views.
 * The author box must be added before either runs, since both use it unchecked. JoinCondition
 * needs no bar: it builds condition text from the values alone.
 */
#include "codelists/ClientFilterBar.h"

#include "codelists/AutorBox.h"
#include "codelists/SimpleTableBox.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "platform/sys/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

namespace {

// Positions in m_values; the code-list boxes bring their own through AddCodeBox.
enum : int
{
    kKlient = 0,
    kAutor = 1
};

} // namespace

CClientFilterBar::CClientFilterBar(CTessaroDoc& doc, std::span<int> values, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_values(values)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    m_pKlient = new QCheckBox(QStringLiteral("Klient:"), this);
    m_pKlient->setObjectName(QStringLiteral("1094"));
    m_pKlient->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(m_pKlient);
    // clicked comes only from the user, not from setChecked, so ShowValues does not set off
    // OnChange.
    connect(m_pKlient, &QCheckBox::clicked, this, [this] { OnChange(); });
}

void CClientFilterBar::AddLabeled(const QString& label, QWidget* control)
{
    // The cast holds because the constructor installs a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    layout->addSpacing(8);
    auto* text = new QLabel(label, this);
    text->setBuddy(control);
    layout->addWidget(text);
    // A box is as wide as a usual name, and may narrow with the window so the
    // bar never holds the main window wider than a small screen.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(16);
    }
    control->setMinimumWidth(90);
    layout->addWidget(control);
}

void CClientFilterBar::AddAutorBox(const QString& label)
{
    m_pAutor = new CAutorBox(this);
    m_pAutor->setObjectName(QStringLiteral("1066"));
    AddLabeled(label, m_pAutor);
    // activated, too, is sent only for a user's choice, so filling the box does not requery the
    // lists.
    connect(m_pAutor, &QComboBox::activated, this, [this] { OnChange(); });
}

void CClientFilterBar::AddCodeBox(const QString& label, const char* id, CSimpleTableBox* box, int valueIndex)
{
    box->setParent(this);
    box->setObjectName(QString::fromLatin1(id));
    AddLabeled(label, box);
    m_boxes.push_back({box, valueIndex});
    connect(box, &QComboBox::activated, this, [this] { OnChange(); });
}

void CClientFilterBar::Bind()
{
    // The first binding fills a box; only a bar whose list is shown gets here,
    // so after the login.
    m_pAutor->Subclass();
    for (const BoxSlot& b : m_boxes)
        b.box->Subclass();
}

void CClientFilterBar::ShowValues()
{
    m_pKlient->setChecked(m_values[kKlient] != 0);
    m_pAutor->SelectID(m_values[kAutor]);
    for (const BoxSlot& b : m_boxes)
        b.box->m_nID = m_values[static_cast<size_t>(b.valueIndex)];
    // Binding comes first, as Refill returns at once while the author box has no window.
    Bind();
    Refill();
}

void CClientFilterBar::Refill()
{
    if (!m_pAutor->HasWindow())
        return;
    m_pAutor->Fill();
    for (const BoxSlot& b : m_boxes)
        b.box->Fill();
}

void CClientFilterBar::OnChange()
{
    const auto selected = [](const QComboBox& box) {
        // No selection gives -1 and is stored as 0, as is an item with a negative ID; an item with
        // ID 12 is stored as 12.
        const int i = box.currentIndex();
        const long id = i >= 0 ? static_cast<long>(box.itemData(i).toLongLong()) : -1;
        return static_cast<int>(id < 0 ? 0 : id);
    };
    m_values[kKlient] = m_pKlient->isChecked() ? 1 : 0;
    m_values[kAutor] = selected(*m_pAutor);
    for (const BoxSlot& b : m_boxes) {
        // The box keeps the new ID as well, so that a later Refill works from the current choice.
        b.box->m_nID = selected(*b.box);
        m_values[static_cast<size_t>(b.valueIndex)] = static_cast<int>(b.box->m_nID);
    }
    // Comes last, because the lists requery from the values stored above.
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CClientFilterBar::JoinCondition(std::span<const int> values, std::span<const ConditionPart> parts)
{
    QStringList texts;
    for (const ConditionPart& part : parts) {
        // The position is not checked, so each part must name one within `values`. With values {1,
        // 0, 7}, the parts {0, "A"}, {1, "B = %ld"} and {2, "C = %ld"} give " (A AND C = 7) ".
        const int v = values[static_cast<size_t>(part.value)];
        if (v)
            texts << FormatC(QString::fromUtf8(part.text), {v});
    }
    return texts.isEmpty()
               ? QString()
               : QStringLiteral(" (") + texts.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
}
