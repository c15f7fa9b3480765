/*
 * Lets the user move print fields between a list on offer and a list of chosen ones, order the
 * chosen ones and edit a field's settings. Rows carry raw pointers to fields that m_mapFields
 * owns, so a move deletes one row and makes another while the field itself stays. The map has to
 * be filled before OnInitDialog, which deals the fields out to the two lists. From then on the
 * handlers record moves and edits in the field's m_nFlags and m_nOrder, and UpdateButtons brings
 * the buttons in line with the lists.
 */
#include "printing/FieldChooserPage.h"

#include "platform/db/SlovakCollation.h"
#include "platform/ui/MessageService.h"
#include "printing/ColumnSettingsDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QTreeWidget* NewList(QWidget* parent, const char* id, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(id));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    // SelectedRow reads only the first selected item, so it depends on single selection.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(columns);
    list->setMinimumSize(170, 220);
    return list;
}

} // namespace

CFieldChooserPage::CFieldChooserPage(QWidget* parent) : CDialog(parent)
{
    m_listOffered = NewList(this, "1035", {QStringLiteral("Názov"), QStringLiteral("Rozsah")});
    m_listChosen = NewList(this, "1040", {QStringLiteral("Názov")});
    const struct
    {
        QPushButton** button;
        const char* text;
        const char* id;
        void (CFieldChooserPage::*handler)();
    } buttons[] = {
        {&m_btnChooseAll, ">>", "1045", &CFieldChooserPage::OnChooseAll},
        {&m_btnChoose, ">", "1050", &CFieldChooserPage::OnChoose},
        {&m_btnRemove, "<", "1054", &CFieldChooserPage::OnRemove},
        {&m_btnRemoveAll, "<<", "1057", &CFieldChooserPage::OnRemoveAll},
        {&m_btnUp, "", "1060", &CFieldChooserPage::OnMoveUp},
        {&m_btnDown, "", "1063", &CFieldChooserPage::OnMoveDown},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), this);
        button->setObjectName(QString::fromLatin1(b.id));
        // An auto-default button could take Enter as a click; here Enter is meant for editing a
        // field.
        button->setAutoDefault(false);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        *b.button = button;
    }
    m_btnUp->setToolTip(QStringLiteral("Vyššie"));
    m_btnDown->setToolTip(QStringLiteral("Nižšie"));

    auto* move = new QVBoxLayout;
    move->addStretch(1);
    for (QPushButton* b : {m_btnChooseAll, m_btnChoose, m_btnRemove, m_btnRemoveAll})
        move->addWidget(b);
    move->addStretch(1);
    auto* order = new QVBoxLayout;
    order->addStretch(1);
    order->addWidget(m_btnUp);
    order->addWidget(m_btnDown);
    order->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listOffered, 1);
    layout->addLayout(move);
    layout->addWidget(m_listChosen, 1);
    layout->addLayout(order);

    for (QTreeWidget* list : {m_listOffered, m_listChosen}) {
        list->installEventFilter(this);
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { EditSelected(list); });
    }
}

CFieldChooserPage::~CFieldChooserPage() = default;

QPushButton* CFieldChooserPage::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

bool CFieldChooserPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_btnDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    std::vector<CPrintField*> chosen;
    // The map is walked in ID order, so offered fields with equal names and chosen fields with
    // equal order numbers both end up by ID.
    for (auto& [id, field] : m_mapFields) {
        if (field->m_nFlags & PrintFieldFlags::ChosenWhenLoaded)
            chosen.push_back(field.get());
        else
            AddOffered(field.get());
    }
    // The sort has to be stable to keep that: orders 2, 0, 2 for IDs 10, 11, 12 give 11, 10, 12.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const CPrintField* a, const CPrintField* b) { return a->m_nOrder < b->m_nOrder; });
    for (CPrintField* field : chosen)
        AddChosen(field);
    // Both columns of the offered list in view, without a scroll bar across.
    QHeaderView* header = m_listOffered->header();
    // A stretched last section would override the width set for column 1 below.
    header->setStretchLastSection(false);
    m_listOffered->resizeColumnToContents(0);
    // At least 140 pixels: contents of 120 give 128 and are raised to 140, contents of 150 give
    // 158.
    const int nameWidth = std::max(m_listOffered->columnWidth(0) + 8, 140);
    const int rangeWidth = header->fontMetrics().horizontalAdvance(QStringLiteral("Rozsah")) + 24;
    m_listOffered->setColumnWidth(0, nameWidth);
    m_listOffered->setColumnWidth(1, rangeWidth);
    // The vertical scroll bar's width is counted in from the start, since it takes its space from
    // the columns once the list grows long.
    m_listOffered->setMinimumWidth(nameWidth + rangeWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                   2 * m_listOffered->frameWidth() + 2);
    m_listChosen->setMinimumWidth(nameWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                  2 * m_listChosen->frameWidth() + 2);
    UpdateButtons();
    return true;
}

// The row stores the field's address as an integer in column 0's user data and doesn't own it;
// FieldOf turns it back. Rows may therefore be deleted freely, but no row may be used after its
// field has left m_mapFields.
QTreeWidgetItem* CFieldChooserPage::NewItem(CPrintField* field) const
{
    auto* item = new QTreeWidgetItem({field->m_strDisplayName});
    item->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(field)));
    // A sub-list field brings in fields of its own.
    item->setIcon(0, style()->standardIcon(PrintFieldId::IsSubList(field->m_nID) ? QStyle::SP_DirIcon
                                                                                 : QStyle::SP_FileIcon));
    return item;
}

CPrintField* CFieldChooserPage::FieldOf(const QTreeWidgetItem* item)
{
    return reinterpret_cast<CPrintField*>(item->data(0, Qt::UserRole).value<quintptr>());
}

void CFieldChooserPage::AddOffered(CPrintField* field)
{
    // By name in the Slovak alphabet's order (ch after h, č after c).
    int at = m_listOffered->topLevelItemCount();
    // Goes in before the first row that sorts after it, so a name equal to existing ones lands
    // behind them. With Cena and Hala listed, Dom goes to row 1 and Chata, finding no later name,
    // to the end.
    for (int i = 0; i < m_listOffered->topLevelItemCount(); ++i) {
        if (SlovakCompare(field->m_strDisplayName, m_listOffered->topLevelItem(i)->text(0)) < 0) {
            at = i;
            break;
        }
    }
    m_listOffered->insertTopLevelItem(at, NewItem(field));
}

void CFieldChooserPage::AddChosen(CPrintField* field)
{
    m_listChosen->addTopLevelItem(NewItem(field));
}

// Returns a copy of the pointers, which stay valid after the rows they came from are deleted.
std::vector<CPrintField*> CFieldChooserPage::GetFieldList(bool chosen) const
{
    const QTreeWidget* list = chosen ? m_listChosen : m_listOffered;
    std::vector<CPrintField*> fields;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        fields.push_back(FieldOf(list->topLevelItem(i)));
    return fields;
}

int CFieldChooserPage::SelectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

// A row past the end, as after the last one was taken out, only clears the selection, because
// topLevelItem returns null for it.
void CFieldChooserPage::SelectRow(QTreeWidget* list, int row)
{
    list->clearSelection();
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}

// The two flags cancel out, so they hold the net change since loading: a field removed and then
// chosen again ends with neither, and so does one chosen and then removed. ChosenWhenLoaded stays
// untouched.
void CFieldChooserPage::MarkChosen(CPrintField& field)
{
    if (field.m_nFlags & PrintFieldFlags::RemovedSinceLoading)
        field.m_nFlags &= ~PrintFieldFlags::RemovedSinceLoading;
    else
        field.m_nFlags |= PrintFieldFlags::ChosenSinceLoading;
}

void CFieldChooserPage::MarkRemoved(CPrintField& field)
{
    if (field.m_nFlags & PrintFieldFlags::ChosenSinceLoading)
        field.m_nFlags &= ~PrintFieldFlags::ChosenSinceLoading;
    else
        field.m_nFlags |= PrintFieldFlags::RemovedSinceLoading;
    field.m_nOrder = CPrintField::kNotChosen;
}

void CFieldChooserPage::OnChoose()
{
    const int row = SelectedRow(m_listOffered);
    if (row < 0) {
        QApplication::beep();
        return;
    }
    CPrintField* field = FieldOf(m_listOffered->topLevelItem(row));
    MarkChosen(*field);
    // takeTopLevelItem hands the row to the caller, which has to delete it; the field stays in the
    // map.
    delete m_listOffered->takeTopLevelItem(row);
    // The same number now means the next row, so repeated clicks work down the list.
    SelectRow(m_listOffered, row);
    // The count before the row is added is the new row's index: with three chosen, rows 0 to 2,
    // the field gets 3.
    field->m_nOrder = static_cast<unsigned char>(m_listChosen->topLevelItemCount());
    AddChosen(field);
    m_listOffered->setFocus();
    UpdateButtons();
}

// Appends the offered fields in their name order behind those already chosen. The offered rows go
// in one sweep afterwards; clear() deletes them, not the fields.
void CFieldChooserPage::OnChooseAll()
{
    for (CPrintField* field : GetFieldList(false)) {
        MarkChosen(*field);
        field->m_nOrder = static_cast<unsigned char>(m_listChosen->topLevelItemCount());
        AddChosen(field);
    }
    m_listOffered->clear();
    UpdateButtons();
}

void CFieldChooserPage::OnRemove()
{
    const int row = SelectedRow(m_listChosen);
    if (row < 0) {
        QApplication::beep();
        return;
    }
    CPrintField* field = FieldOf(m_listChosen->topLevelItem(row));
    MarkRemoved(*field);
    delete m_listChosen->takeTopLevelItem(row);
    AddOffered(field);
    SelectRow(m_listChosen, row);
    UpdateButtons();
}

void CFieldChooserPage::OnRemoveAll()
{
    for (CPrintField* field : GetFieldList(true)) {
        MarkRemoved(*field);
        AddOffered(field);
    }
    m_listChosen->clear();
    UpdateButtons();
}

// Nothing happens on the first row, nor without a selection, where the row is -1.
void CFieldChooserPage::OnMoveUp()
{
    const int row = SelectedRow(m_listChosen);
    if (row > 0)
        Swap(row, row - 1);
}

void CFieldChooserPage::OnMoveDown()
{
    const int row = SelectedRow(m_listChosen);
    if (row >= 0 && row + 1 < m_listChosen->topLevelItemCount())
        Swap(row, row + 1);
}

// Takes one row out and puts it back at the other's index, which swaps the two only when they are
// neighbours. From A, B, C, Swap(0, 1) takes A out, leaving B, C, and inserts it at 1: B, A, C.
void CFieldChooserPage::Swap(int row, int other)
{
    FieldOf(m_listChosen->topLevelItem(row))->m_nFlags |= PrintFieldFlags::Changed;
    FieldOf(m_listChosen->topLevelItem(other))->m_nFlags |= PrintFieldFlags::Changed;
    QTreeWidgetItem* item = m_listChosen->takeTopLevelItem(row);
    m_listChosen->insertTopLevelItem(other, item);
    RenumberChosen();
    SelectRow(m_listChosen, other);
    UpdateButtons();
}

void CFieldChooserPage::RenumberChosen()
{
    const std::vector<CPrintField*> chosen = GetFieldList(true);
    for (size_t i = 0; i < chosen.size(); ++i)
        chosen[i]->m_nOrder = static_cast<unsigned char>(i);
}

void CFieldChooserPage::EditSelected(QTreeWidget* list)
{
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    QTreeWidgetItem* item = list->topLevelItem(row);
    CPrintField* field = FieldOf(item);
    // The owner's callback comes first and may be unset; when it returns true, the row is left as
    // it is.
    if (!(m_onEditField && m_onEditField(*field)))
        EditField(*field, item);
}

// Works on copies in the dialog, so the field changes only on OK. OK sets Changed even if no value
// differs.
void CFieldChooserPage::EditField(CPrintField& field, QTreeWidgetItem* item)
{
    CColumnSettingsDlg dlg(this);
    dlg.m_strDisplayName = field.m_strDisplayName;
    dlg.m_nLength = field.m_nLength;
    dlg.m_nIndent = field.m_nIndent;
    dlg.m_bNewLine = field.m_bNewLine ? 1 : 0;
    if (dlg.DoModal() != mb::IDOK)
        return;
    field.m_strDisplayName = dlg.m_strDisplayName;
    field.m_nLength = dlg.m_nLength;
    field.m_nIndent = dlg.m_nIndent;
    field.m_bNewLine = dlg.m_bNewLine != 0;
    field.m_nFlags |= PrintFieldFlags::Changed;
    item->setText(0, field.m_strDisplayName);
    if (item->treeWidget() == m_listOffered) {
        // The offered list stays sorted by name.
        delete m_listOffered->takeTopLevelItem(m_listOffered->indexOfTopLevelItem(item));
        AddOffered(&field);
        // The old item is deleted by now, and names may repeat, so the new row is found by its
        // field pointer.
        for (int i = 0; i < m_listOffered->topLevelItemCount(); ++i)
            if (FieldOf(m_listOffered->topLevelItem(i)) == &field)
                SelectRow(m_listOffered, i);
    }
}

bool CFieldChooserPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_listOffered || watched == m_listChosen)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter edits the selected field; it never closes the dialog.
            EditSelected(static_cast<QTreeWidget*>(watched));
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

// Runs on selection changes and also directly after rows are added or removed, since the row
// counts matter too.
void CFieldChooserPage::UpdateButtons()
{
    const int offered = SelectedRow(m_listOffered);
    const int chosen = SelectedRow(m_listChosen);
    const int chosenCount = m_listChosen->topLevelItemCount();
    m_btnChoose->setEnabled(offered >= 0);
    m_btnChooseAll->setEnabled(m_listOffered->topLevelItemCount() > 0);
    m_btnRemove->setEnabled(chosen >= 0);
    m_btnRemoveAll->setEnabled(chosenCount > 0);
    // With three chosen rows, row 0 can only go down, row 2 only up and row 1 both ways; a single
    // row can't move.
    m_btnUp->setEnabled(chosen >= 0 && chosenCount > 1 && chosen > 0);
    m_btnDown->setEnabled(chosen >= 0 && chosenCount > 1 && chosen < chosenCount - 1);
}
