#pragma once
#include "platform/ui/Dialog.h"

class QRadioButton;

// Which kind of medium to create: 0 a label sheet, 1 an envelope.
class CMediumDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CMediumDlg(QWidget* parent = nullptr);

    int m_nMedium = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QRadioButton* m_radioLabels = nullptr;
    QRadioButton* m_radioEnvelope = nullptr;
};
