#include "tests/support/SourceTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString SourceRoot()
{
    // This file lies in tests/support.
    QString file = QString::fromUtf8(__FILE__);
    if (QFileInfo(file).isRelative()) // compiled from the build folder
        file = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
    return QDir::cleanPath(QFileInfo(file).absolutePath() + QStringLiteral("/../.."));
}
