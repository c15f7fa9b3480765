#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;
class QPushButton;

// A new editor: its name and the file extension of its documents (0 to 10
// letters or digits). OK is enabled while the name is not blank.
class CEditorEdDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CEditorEdDlg(QWidget* parent = nullptr);

    QString m_strNazov;
    QString m_strExt;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QLineEdit* ExtEdit() const { return m_editExt; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editNazov;
    QLineEdit* m_editExt;
    QPushButton* m_btnOk;
};
