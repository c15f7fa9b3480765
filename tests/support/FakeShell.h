#pragma once
#include "platform/sys/ShellService.h"

#include <QFile>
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

    // The chooser: recorded; it ends as `chooser` says.
    OpenResult OpenAs(QWidget*, const QString& path) override
    {
        chosen << path;
        return chooser;
    }
    bool OpenAndWait(QWidget*, const QString& path) override
    {
        waited << path;
        return succeed;
    }

    // The last file opened, read as UTF-8 (a report the program wrote and showed).
    QString LastFileText() const
    {
        if (files.isEmpty())
            return QStringLiteral("(no report)");
        QFile file(files.last());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("(unreadable)");
    }

    QStringList files;
    QStringList urls;
    QStringList chosen;
    QStringList waited;
    OpenResult chooser = OpenResult::kCancelled;
    // What the opening answers: false as when no program could be started.
    bool succeed = true;

private:
    IShellService* m_previous;
};
