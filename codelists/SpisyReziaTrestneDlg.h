#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;

// The default overhead fees of criminal cases: for a defence by appointment
// and for one taken over.
class CSpisyReziaTrestneDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSpisyReziaTrestneDlg(QWidget* parent = nullptr);

    QString m_strPoplatok;
    double m_dPoplatok = 0;   // "Ustanovením:"
    QString m_strPoplatok2;
    double m_dPoplatok2 = 0;  // "Prevzatím:"

    QLineEdit* FeeEdit() const { return m_editPoplatok; }
    QLineEdit* Fee2Edit() const { return m_editPoplatok2; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editPoplatok;
    QLineEdit* m_editPoplatok2;
};
