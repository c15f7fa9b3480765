#pragma once
#include "codelists/RecordListDlg.h"

// The binders of documents with their numbering.
class CSanonDlg : public CRecordListDlg<SanonRecord>
{
    Q_OBJECT
public:
    explicit CSanonDlg(QWidget* parent = nullptr);

protected:
    QStringList Cells(const SanonRecord& record) const override;
    int EditRecord(SanonRecord& record, bool bNew) override;
};
