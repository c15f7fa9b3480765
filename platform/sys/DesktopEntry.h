#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An application as the desktop registers it: a desktop entry file.
struct CDesktopEntry
{
    QString strId;   // "org.example.Editor.desktop"
    QString strName; // in Slovak where the entry has it
    QString strExec; // the Exec line, string escapes already resolved
    QStringList mimeTypes;
    bool bNoDisplay = false; // opens files but is not listed among all applications
};

// The applications of the desktop and the file types they are registered
// for: desktop entries under the data folders' "applications", defaults and
// associations from the mimeapps lists, as the XDG rules order them.
class CXdgApplications
{
public:
    // The folders and desktop names of the environment (XDG_CONFIG_HOME,
    // XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CURRENT_DESKTOP).
    static CXdgApplications FromEnvironment();
    // The folders in order of precedence, most important first.
    CXdgApplications(QStringList configDirs, QStringList dataDirs, QStringList desktops = {});

    std::optional<CDesktopEntry> Find(const QString& id) const;
    // The default application of a type (a more general type's when the type
    // itself has none): the first installed of the defaults, else the first
    // registered one.
    std::optional<CDesktopEntry> DefaultFor(const QString& mimeType) const;
    // The applications registered for a type or a more general one: the
    // default first, then by name.
    QList<CDesktopEntry> RegisteredFor(const QString& mimeType) const;
    // Every application that is listed to users, by name.
    QList<CDesktopEntry> All() const;

private:
    struct Lists;
    QStringList MimeAppsLists() const;
    QStringList Lineage(const QString& mimeType) const;
    QList<CDesktopEntry> Installed() const;

    QStringList m_configDirs;
    QStringList m_dataDirs;
    QStringList m_desktops;
};

// The Exec line of a desktop entry as the arguments of a program started on
// one file, no shell between: %f, %F, %u and %U become the path as one
// argument (or its part), "%%" a percent sign, the other field codes are
// dropped; quoted arguments are taken whole and nothing inside them is
// replaced. A line without a file code gets the path as its last argument.
QStringList ExecArguments(const QString& exec, const QString& path);
