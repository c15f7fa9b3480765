#pragma once
#include "platform/sys/DesktopEntry.h"
#include "platform/ui/Dialog.h"

class QListWidget;
class QPushButton;

// "Otvoriť v programe": the user picks the program that opens a file, from
// the applications offered or any other program on the disk.
class CAppChooserDlg : public CDialog
{
    Q_OBJECT
public:
    CAppChooserDlg(const QString& path, QList<CDesktopEntry> applications, QWidget* parent = nullptr);

    // After OK: what to start (the file as one argument) and the program's name.
    const QStringList& Arguments() const { return m_arguments; }
    const QString& ProgramName() const { return m_strProgram; }

    QListWidget* m_list = nullptr;
    QPushButton* m_btnOther = nullptr;
    QPushButton* m_btnOk = nullptr;

protected:
    void OnOK() override;

private:
    void OnOther();

    QString m_strPath;
    QList<CDesktopEntry> m_applications;
    QStringList m_arguments;
    QString m_strProgram;
};
