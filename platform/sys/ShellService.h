#pragma once
#include <QString>

// Opening a file with the program associated with its type. The path is always
// passed as one argument, never through a shell. Tests install their own.
class IShellService
{
public:
    virtual ~IShellService() = default;
    // The program (desktop entry or executable) that opens this file; empty when none.
    virtual QString FindAssociatedProgram(const QString& path) = 0;
    // Starts the associated program on the file; false when nothing could be started.
    virtual bool OpenFile(const QString& path) = 0;
    // Opens an http or https address in the user's browser; false for any other
    // address or when nothing could be started. A replacement that does not
    // override it opens nothing.
    virtual bool OpenUrl(const QString& url);
};

IShellService& Shell();
// Installs a replacement (tests); nullptr restores the desktop one. Returns the previous one.
IShellService* SetShellService(IShellService* service);
