#pragma once
#include "frame/PageDlg.h"

#include <QString>

class QPlainTextEdit;

// The subject of an invoice (tab "Vec ", template 30729): one text of up to
// 1023 characters; Enter makes a new line, Esc closes the invoice dialog.
class CFaktVecPage : public CPageDlg
{
    Q_OBJECT
public:
    static constexpr int kMaxVec = 1023;

    explicit CFaktVecPage(QWidget* parent = nullptr);

    void ShowValues() override;
    bool ReadControls() override;

    QPlainTextEdit* TextEdit() const { return m_edit; }

    QString m_strVec;

private:
    QPlainTextEdit* m_edit;
};
