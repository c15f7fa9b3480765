#pragma once
#include "platform/ui/Dialog.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The header and footer of a printed list: each line's text, alignment and
// whether it is printed with the date and the page number.
class CPrintHeaderDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPrintHeaderDlg(QWidget* parent = nullptr);

    QString m_strHeader;
    QString m_strFooter;
    int m_nFooterAlign = 1; // 0 "do ľava", 1 "do stredu", 2 "do prava"
    int m_nHeaderAlign = 1;
    int m_bHeader = 0;
    int m_bFooter = 0;
    int m_bHeaderPage = 0;
    int m_bFooterPage = 0;
    int m_bHeaderDate = 0;
    int m_bFooterDate = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    struct Line
    {
        QCheckBox* on = nullptr;
        QLineEdit* text = nullptr;
        QComboBox* align = nullptr;
        QCheckBox* page = nullptr;
        QCheckBox* date = nullptr;
    };
    QWidget* NewGroup(const QString& title, Line& line, const char* ids[5]);
    // The line's text, alignment, page and date follow its on switch.
    static void EnableLine(const Line& line);

    Line m_header;
    Line m_footer;
};
