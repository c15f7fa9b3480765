#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;

// One VAT rate: its name and the rate in per cent. A rate that is not a
// number is refused and the dialog stays open.
class CDphEdDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CDphEdDlg(QWidget* parent = nullptr);

    QString m_strNazov;
    double m_fSadzba = 0;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QLineEdit* RateEdit() const { return m_editSadzba; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editNazov;
    QLineEdit* m_editSadzba;
};
