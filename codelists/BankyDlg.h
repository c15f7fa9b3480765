/*
 * Declares the bank list, which supplies the generic record list with row cells and an edit step.
 */
#pragma once
#include "codelists/RecordListDlg.h"

// The banks: name and bank code.
class CBankyDlg : public CRecordListDlg<BankaRecord>
{
    Q_OBJECT
public:
    explicit CBankyDlg(QWidget* parent = nullptr);

protected:
    QStringList Cells(const BankaRecord& record) const override;
    int EditRecord(BankaRecord& record, bool bNew) override;
};
