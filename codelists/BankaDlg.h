#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;

// One bank: its name and its bank code. OK is always enabled (a bank may be
// stored without a name).
class CBankaDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CBankaDlg(QWidget* parent = nullptr);

    QString m_strNazov;
    QString m_strKod;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QLineEdit* CodeEdit() const { return m_editKod; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editNazov;
    QLineEdit* m_editKod;
};
