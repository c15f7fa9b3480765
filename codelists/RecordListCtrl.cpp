#include "codelists/RecordListCtrl.h"

#include <QScrollBar>

CRecordListCtrl::CRecordListCtrl(QWidget* parent) : COwnerDrawListCtrl(parent)
{
    setObjectName(QStringLiteral("1005"));
    SetSingleSelection(true);
    SetShowSelAlways(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int CRecordListCtrl::InsertColumn(int nCol, const QString& strCaption, int nWidth)
{
    return COwnerDrawListCtrl::InsertColumn(nCol, strCaption, LVCFMT_LEFT, nWidth > 0 ? nWidth : 10);
}

int CRecordListCtrl::ClientWidth() const
{
    return viewport()->width();
}

void CRecordListCtrl::SizeLastColumn()
{
    const int last = GetColumnCount() - 1;
    if (last < 0)
        return;
    int used = 0;
    for (int c = 0; c < last; ++c)
        used += GetColumnWidth(c);
    SetColumnWidth(last, std::max(ClientWidth() - used, 20));
}

void CRecordListCtrl::resizeEvent(QResizeEvent* event)
{
    COwnerDrawListCtrl::resizeEvent(event);
    SizeLastColumn();
}
