#pragma once
#include "platform/ui/Dialog.h"

class QCheckBox;
class QLineEdit;

// The basic invoicing settings: VAT payer, days to the due date, and the
// minutes that make one billing unit of hourly fees.
class CHodIntervalDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CHodIntervalDlg(QWidget* parent = nullptr);

    int m_bPlatcaDph = 0;
    int m_nSplatnost = 0;
    int m_nDelenieHodiny = 60;

    QCheckBox* PlatcaDphBox() const { return m_checkDph; }
    QLineEdit* SplatnostEdit() const { return m_editSplatnost; }
    QLineEdit* DelenieHodinyEdit() const { return m_editDelenie; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QCheckBox* m_checkDph;
    QLineEdit* m_editSplatnost;
    QLineEdit* m_editDelenie;
};
