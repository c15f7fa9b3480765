#pragma once
// The temporary folders a test makes meanwhile (its office) on a FUSE
// pass-through, as a network folder is mounted: while a CFuseFolder lives,
// QDir::tempPath() is a bindfs mount of a folder of its own (every account
// may pass through it). Mounted() is false where bindfs is missing or no
// mount is allowed: the test then says so and skips that folder.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class CFuseFolder
{
public:
    CFuseFolder();
    ~CFuseFolder();
    CFuseFolder(const CFuseFolder&) = delete;
    CFuseFolder& operator=(const CFuseFolder&) = delete;

    bool Mounted() const { return m_mounted; }
    // Why it is not mounted.
    const QString& Why() const { return m_why; }
    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_source;
    QTemporaryDir m_folder;
    QByteArray m_tmp;
    bool m_mounted = false;
    QString m_why;
};
