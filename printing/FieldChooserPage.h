#pragma once
#include "platform/ui/Dialog.h"
#include "printing/PrintField.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The fields of a list on offer (left, by name) and the chosen ones in print
// order (right), with the buttons that move them and the editing of a field.
// The page owns every offered field, with its children.
class CFieldChooserPage : public CDialog
{
    Q_OBJECT
public:
    explicit CFieldChooserPage(QWidget* parent = nullptr);
    ~CFieldChooserPage() override;

    // Every offered field by its ID; filled by the owner before the page is created.
    std::map<long, std::unique_ptr<CPrintField>> m_mapFields;
    // Asked before a field is edited; true when the owner has handled it.
    std::function<bool(CPrintField&)> m_onEditField;

    // The fields on offer or the chosen ones, in the lists' order.
    std::vector<CPrintField*> GetFieldList(bool chosen) const;

    void OnChoose();
    void OnChooseAll();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    // Edits the selected row of the list (nothing without one).
    void EditSelected(QTreeWidget* list);

    QTreeWidget* OfferedList() const { return m_listOffered; }
    QTreeWidget* ChosenList() const { return m_listChosen; }
    QPushButton* Button(int id) const;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddOffered(CPrintField* field);
    void AddChosen(CPrintField* field);
    QTreeWidgetItem* NewItem(CPrintField* field) const;
    static CPrintField* FieldOf(const QTreeWidgetItem* item);
    static int SelectedRow(const QTreeWidget* list);
    static void SelectRow(QTreeWidget* list, int row);
    // Marks a field chosen, or clears its removal when it was removed since loading.
    static void MarkChosen(CPrintField& field);
    static void MarkRemoved(CPrintField& field);
    void Swap(int row, int other);
    void RenumberChosen();
    void EditField(CPrintField& field, QTreeWidgetItem* item);
    void UpdateButtons();

    QTreeWidget* m_listOffered = nullptr;
    QTreeWidget* m_listChosen = nullptr;
    QPushButton* m_btnChooseAll = nullptr;
    QPushButton* m_btnChoose = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnRemoveAll = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
};
