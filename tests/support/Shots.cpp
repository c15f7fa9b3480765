/*
 * Resolves the picture folder from the environment afresh on each call.
 */
#include "tests/support/Shots.h"

#include <QDir>

QString ShotsFolder()
{
    const QString folder = qEnvironmentVariable("VESTORIA_SHOTS");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}
