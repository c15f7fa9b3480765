/*
 * Opens the application's QSettings store; each call creates a separate object.
 */
#include "platform/sys/AppSettings.h"

std::unique_ptr<QSettings> RegistrySettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Brenmoor"), QStringLiteral("Vestoria"));
}
