#pragma once
#include "platform/sys/ShellService.h"

#include <QStringList>

// Stands in for the desktop while it lives: records the files and addresses
// the program asks to open, and opens nothing.
class CFakeShell : public IShellService
{
public:
    CFakeShell() : m_previous(SetShellService(this)) {}
    ~CFakeShell() override { SetShellService(m_previous); }
    CFakeShell(const CFakeShell&) = delete;
    CFakeShell& operator=(const CFakeShell&) = delete;

    QString FindAssociatedProgram(const QString&) override { return QString(); }
    bool OpenFile(const QString& path) override
    {
        files << path;
        return succeed;
    }
    bool OpenUrl(const QString& url) override
    {
        urls << url;
        return succeed;
    }

    QStringList files;
    QStringList urls;
    // What the opening answers: false as when no program could be started.
    bool succeed = true;

private:
    IShellService* m_previous;
};
