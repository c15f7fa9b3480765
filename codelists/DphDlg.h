#pragma once
#include "codelists/RecordListDlg.h"

// The VAT rates: name and rate, the rate shown with two decimals.
class CDphDlg : public CRecordListDlg<DphRecord>
{
    Q_OBJECT
public:
    explicit CDphDlg(QWidget* parent = nullptr);

protected:
    QStringList Cells(const DphRecord& record) const override;
    int EditRecord(DphRecord& record, bool bNew) override;
};
