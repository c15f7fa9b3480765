#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One item of an annotated code list: a name (at most 50 characters) and an
// annotation (at most 1023). OK is enabled while the name is not blank.
class CPolozkaAnotDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPolozkaAnotDlg(QWidget* parent = nullptr);

    QString m_strAnotacia;
    QString m_strNazov;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QPlainTextEdit* AnnotationEdit() const { return m_editAnotacia; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChangeText();

    QLineEdit* m_editNazov;
    QPlainTextEdit* m_editAnotacia;
    QPushButton* m_btnOk;
};
