#pragma once
// A small disk of its own, to be filled: a tmpfs of `bytes` mounted over a
// temporary folder for the life of the object. Mounting needs root (the CI
// runs as root); Mounted() says whether it worked.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

class CFullDisk
{
public:
    explicit CFullDisk(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        m_mounted = m_dir.isValid() && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                               0, options.constData()) == 0;
    }
    ~CFullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    CFullDisk(const CFullDisk&) = delete;
    CFullDisk& operator=(const CFullDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    QString File(const QString& name) const { return m_dir.filePath(name); }
    // Fills the disk up to its last `room` bytes (a whole number of pages).
    void Fill(qint64 room) const
    {
        QFile filler(File(QStringLiteral("vypln")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
        filler.resize(filler.size() - room);
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
