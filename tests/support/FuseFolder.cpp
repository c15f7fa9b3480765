/*
 * Mounts one temporary folder over another with bindfs and points TMPDIR at the mount only once
 * that has worked, so a failure leaves the environment as it was and just records the reason.
 */
#include "tests/support/FuseFolder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

CFuseFolder::CFuseFolder() : m_tmp(qgetenv("TMPDIR"))
{
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty()) {
        m_why = QStringLiteral("no bindfs here");
        return;
    }
    // The other accounts of a test pass through to the office folders below.
    QFile::setPermissions(m_source.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ExeGroup | QFile::ExeOther);
    // Any result but 0 counts as a failure, also the negative ones QProcess gives when bindfs
    // cannot start or crashes.
    if (QProcess::execute(bindfs, {m_source.path(), m_folder.path()}) != 0) {
        m_why = QStringLiteral("no FUSE mount allowed here");
        return;
    }
    m_mounted = true;
    qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
}

CFuseFolder::~CFuseFolder()
{
    if (!m_mounted)
        return;
    // Null means TMPDIR was not set at all; one set to an empty text is put back as empty.
    if (m_tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_tmp);
    // Runs before the QTemporaryDir members remove their folders; -l detaches the mount even while
    // a file on it is still open.
    QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder.path()});
}
