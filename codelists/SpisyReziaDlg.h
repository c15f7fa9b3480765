#pragma once
#include "platform/ui/Dialog.h"

#include <initializer_list>
#include <utility>

class CDataExchange;
class QLineEdit;

// Shared by the two fee dialogs: the rows of amounts with "OK" and "Zrušiť";
// one amount shown as a whole number or with two decimals and read back with
// a decimal comma taken as the point (anything else keeps the dialog open).
void BuildFeeDialog(CDialog* dlg, std::initializer_list<std::pair<const char*, QLineEdit*>> rows);
void DDX_Fee(CDataExchange* pDX, QLineEdit* edit, QString& text, double& amount);

// The default overhead fee of one agenda.
class CSpisyReziaDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSpisyReziaDlg(QWidget* parent = nullptr);

    QString m_strPoplatok;
    double m_dPoplatok = 0;

    QLineEdit* FeeEdit() const { return m_editPoplatok; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editPoplatok;
};
