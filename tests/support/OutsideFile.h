#pragma once
// A file outside the office (in a folder of its own) with its bytes, mode
// and owner known, and links to it put in the office's files' places, as an
// account of the office's group could: what the program does through such a
// link shows in what changed here.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

class COutsideFile
{
public:
    // Owned by another account (when the tests may give it one) and readable
    // by its owner only, as a file in someone's home folder is.
    explicit COutsideFile(const QByteArray& content, const QString& name = QStringLiteral("vlastny.txt"))
        : m_path(m_dir.filePath(name)), m_content(content)
    {
        QFile f(m_path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        f.close();
        const QByteArray native = QFile::encodeName(m_path);
        ::chmod(native.constData(), 0600);
        [[maybe_unused]] const int given = ::geteuid() == 0 ? ::chown(native.constData(), kOwner, kOwner) : 0;
        struct stat st
        {
        };
        ::stat(native.constData(), &st);
        m_uid = st.st_uid;
        m_gid = st.st_gid;
    }

    const QString& Path() const { return m_path; }

    // Puts a symbolic link to this file at `link` in place of what is there.
    bool LinkFrom(const QString& link) const
    {
        QFile::remove(link);
        return ::symlink(QFile::encodeName(m_path).constData(), QFile::encodeName(link).constData()) == 0;
    }

    // A path beside this file where nothing is, for a link leading nowhere yet.
    QString Beside(const QString& name) const { return m_dir.filePath(name); }

    // The files under `folder` (links not followed) that hold `text` (this
    // file's content when empty): what was read through a link and written
    // into the office.
    QStringList FoundIn(const QString& folder, QByteArray text = {}) const
    {
        if (text.isEmpty())
            text = m_content;
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
                found << QFileInfo(f.fileName()).absoluteFilePath();
        }
        return found;
    }

    // What differs from the file as it was made; empty when nothing does.
    std::string Changed() const
    {
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
            return "gone";
        std::string changed;
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != m_content)
            changed += " content";
        if ((st.st_mode & 07777) != 0600)
            changed += " mode";
        if (st.st_uid != m_uid || st.st_gid != m_gid)
            changed += " owner";
        return changed;
    }

private:
    static constexpr uid_t kOwner = 54321;
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_content;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};
