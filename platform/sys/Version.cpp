/*
 * Returns the version the build defines as a string literal.
 */
#include "platform/sys/Version.h"

#ifndef VESTORIA_VERSION
#define VESTORIA_VERSION ""
#endif

QString ProgramVersionText()
{
    return QStringLiteral(VESTORIA_VERSION);
}
