#pragma once
#include "frame/PageDlg.h"

class QPlainTextEdit;

// The "Iné" tab: one free note of the owner record. The owner sets the text
// and its rights word before it adds the page, and reads the text back
// (ReadControls) when it saves.
class CIneTDlg : public CPageDlg
{
    Q_OBJECT
public:
    explicit CIneTDlg(QWidget* parent = nullptr);

    // CRecordPage
    void ShowValues() override;
    bool ReadControls() override;

    QString m_strText;   // at most 1023 characters
    short m_nRights = 0; // the owner's rights word: PIne, KIne or ProjIne

    QPlainTextEdit* TextBox() const { return m_editText; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QPlainTextEdit* m_editText;
};
