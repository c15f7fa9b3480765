#pragma once
#include "platform/ui/Dialog.h"

#include <QString>

class QCheckBox;
class QLineEdit;

// The settings of one chosen print field: caption, width and where its cell starts.
class CColumnSettingsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CColumnSettingsDlg(QWidget* parent = nullptr);

    int m_bNewLine = 0;
    short m_nLength = 0; // mm, 1 to 30000
    QString m_strDisplayName;
    short m_nIndent = 0; // mm, 0 to 30000

    QCheckBox* NewLineCheck() const { return m_checkNewLine; }
    QLineEdit* LengthEdit() const { return m_editLength; }
    QLineEdit* IndentEdit() const { return m_editIndent; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnNewLine();

    QCheckBox* m_checkNewLine = nullptr;
    QLineEdit* m_editLength = nullptr;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editIndent = nullptr;
};
