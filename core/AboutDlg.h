#pragma once
#include "platform/ui/Dialog.h"

class QLabel;

// "Info": the program's icon and version.
class CAboutDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    QString VersionText() const;

protected:
    bool OnInitDialog() override;

private:
    QLabel* m_version;
};
