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
};

IShellService& Shell();
// Installs a replacement (tests); nullptr restores the desktop one. Returns the previous one.
IShellService* SetShellService(IShellService* service);
