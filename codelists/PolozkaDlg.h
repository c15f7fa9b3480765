#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;

// A one-line input box: renames a code-list item, and serves other dialogs as
// a general one-line input (phone numbers, e-mail addresses, editor names).
// Its OK is never disabled: an empty text is accepted.
class CPolozkaDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPolozkaDlg(int nMaxLen, QWidget* parent = nullptr);

    QString m_strText;
    int m_nMaxLen;

    QLineEdit* Edit() const { return m_edit; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_edit;
};
