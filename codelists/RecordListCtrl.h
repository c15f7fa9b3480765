#pragma once
#include "controls/OwnerDrawListCtrl.h"

// The report list of the code-list record dialogs: the owner-drawn list in
// item mode, single selection always shown, grid lines, the last column
// filling the rest of the width.
class CRecordListCtrl : public COwnerDrawListCtrl
{
    Q_OBJECT
public:
    explicit CRecordListCtrl(QWidget* parent = nullptr);

    // A left-aligned column of nWidth pixels (0: sized later).
    int InsertColumn(int nCol, const QString& strCaption, int nWidth);
    // The width the rows can use (the client area).
    int ClientWidth() const;
    // Selects and focuses a row and scrolls it into view; false outside the list.
    bool SelectItem(int nItem) { return SelectListItem(*this, nItem); }
    // Sizes the last column to the rest of the client width.
    void SizeLastColumn();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
