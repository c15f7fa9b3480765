#pragma once
#include "frame/DeleteCascade.h"
#include "frame/PageDlg.h"
#include "frame/RecordDlg.h"

class CDiaryDlg;
class QTreeWidget;
class QTreeWidgetItem;

// "Podrobnosti ": the sub-items of a task as a tree, the item itself the
// root. Each level is read when its node is first opened; sub-items are
// added, changed and deleted with the dialog's page buttons. A node's delete
// takes its branch as the tree read it and as its user added to it; a row
// another workstation filed there since is named and asked about first.
class CDiarPodrobnostiPage : public CPageDlg, public IPageButtons
{
    Q_OBJECT
public:
    explicit CDiarPodrobnostiPage(CDiaryDlg& owner);

    // Empties the tree; for a task puts the root and its children in.
    void RebuildTree(bool task);
    // The node's children read again from the rows below `parentId`.
    void LoadChildren(QTreeWidgetItem* node, long parentId);
    void SetRootText(const QString& text);

    QTreeWidget* Tree() const { return m_pTree; }
    // The rows below the nodes this tree read, and those its user added
    // (in it or in a sub-item's own tree).
    const CascadeRows& ReadRows() const { return m_read; }

    // IPageButtons, CRecordPage
    CRecordDlg::ButtonStates PageButtonStates() const override;
    bool IsEmpty() const override { return false; }
    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;

    // The text of a node: the name, or the start when the name is empty.
    static QString NodeText(const QString& name, double start);

private:
    QTreeWidgetItem* NewNode(long id, int type, const QString& text);
    // The child node of row `id`; null when none.
    static QTreeWidgetItem* ChildNode(QTreeWidgetItem* parent, long id);
    // The node's level read again and opened, and so every open level below it.
    void ReadAgain(QTreeWidgetItem* node);

    // Notes the branches below `parentId` as they are now.
    void NoteRead(long parentId);

    CDiaryDlg& m_owner;
    QTreeWidget* m_pTree;
    CascadeRows m_read;
};
