#pragma once
#include "codelists/RecordListDlg.h"

// The kinds of communication: direction, automatic source and numbering.
class CPostaDruhDlg : public CRecordListDlg<PostaDruhRecord>
{
    Q_OBJECT
public:
    explicit CPostaDruhDlg(QWidget* parent = nullptr);

protected:
    QStringList Cells(const PostaDruhRecord& record) const override;
    int EditRecord(PostaDruhRecord& record, bool bNew) override;
};
