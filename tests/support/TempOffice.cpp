/*
 * Builds a throwaway office and moves the whole process into it, so relative paths land there. The
 * destructor returns to the old directory first; m_dir, being a member, removes the tree only
 * afterwards.
 */
#include "tests/support/TempOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

CTempOffice::CTempOffice()
{
    EXPECT_TRUE(m_dir.isValid());
    // Resolves symbolic links, so File() builds its paths on the folder's real location.
    m_path = QDir(m_dir.path()).canonicalPath();
    QDir dir(m_path);
    for (const char* sub : {"Sablony", "vzory", "dokumenty", "tmp"})
        dir.mkdir(QString::fromLatin1(sub));
    QFile::setPermissions(File(QStringLiteral("tmp")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_path);
}

CTempOffice::~CTempOffice()
{
    QDir::setCurrent(m_previousDir);
}

QString CTempOffice::File(const QString& name) const
{
    return m_path + QLatin1Char('/') + name;
}

void CTempOffice::WriteFile(const QString& name, const QByteArray& content) const
{
    const QString path = File(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
