#pragma once
#include "platform/sys/DesktopEntry.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// How opening a file with a program ended.
enum class OpenResult
{
    kOpened,
    kCancelled, // the user chose no program, or would not open a program file
    kFailed,    // no program could be started
};

// Opening a file with the program associated with its type. The path is always
// passed as one argument, never through a shell. Tests install their own.
class IShellService
{
public:
    virtual ~IShellService() = default;
    // The program (desktop entry or executable) that opens this file; empty when none.
    virtual QString FindAssociatedProgram(const QString& path) = 0;
    // Starts the associated program on the file; false when none is
    // registered or nothing could be started.
    virtual bool OpenFile(const QString& path) = 0;
    // Opens an http or https address in the user's browser; false for any other
    // address or when nothing could be started. A replacement that does not
    // override it opens nothing.
    virtual bool OpenUrl(const QString& url);
    // Lets the user choose the program that opens the file ("Otvoriť v
    // programe") and starts it. A replacement that does not override it
    // opens nothing (kFailed).
    virtual OpenResult OpenAs(QWidget* owner, const QString& path);
    // Starts the associated program on the file (the chooser when there is
    // none) and returns when that program has ended. A program that ends at
    // once, having handed the file to a copy already running, leaves a box that
    // waits for the user instead. False when nothing was started. A
    // replacement that does not override it opens nothing.
    virtual bool OpenAndWait(QWidget* owner, const QString& path);
};

IShellService& Shell();
// Installs a replacement (tests); nullptr restores the desktop one. Returns the previous one.
IShellService* SetShellService(IShellService* service);

// Opens a file with its registered program ("open"), or with the one the user
// chooses when none is registered ("openas"). A file that is itself a program
// or a launcher is opened only after the user confirms.
OpenResult OpenWithRegisteredProgram(QWidget* owner, const QString& path);
// The same, returning when the program has ended (a template edited in its program).
bool EditWithRegisteredProgram(QWidget* owner, const QString& path);
// Whether the file is a program or a launcher by its name or its content:
// the desktop's opener would run it.
bool IsProgramFile(const QString& path);

// The desktop: applications from the XDG desktop entries and mimeapps lists.
class CDesktopShell : public IShellService
{
public:
    // The applications of the environment, read at each call.
    CDesktopShell() = default;
    // A fixed set of applications (tests).
    explicit CDesktopShell(CXdgApplications applications) : m_applications(std::move(applications)) {}

    QString FindAssociatedProgram(const QString& path) override;
    bool OpenFile(const QString& path) override;
    bool OpenUrl(const QString& url) override;
    OpenResult OpenAs(QWidget* owner, const QString& path) override;
    bool OpenAndWait(QWidget* owner, const QString& path) override;

    // A program that ends sooner than this was only a messenger to a running copy.
    int m_nQuickExitMs = 3000;

protected:
    // Starts a program without waiting for it.
    virtual bool StartDetached(const QStringList& arguments);
    // Starts a program and waits until it ends; false when it could not start.
    bool RunAndWait(QWidget* owner, const QStringList& arguments, const QString& program,
                    const QString& path);
    CXdgApplications Applications() const;
    // The chooser; empty arguments when cancelled.
    QStringList Choose(QWidget* owner, const QString& path, QString* program);

private:
    std::optional<CXdgApplications> m_applications;
};
