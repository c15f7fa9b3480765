/*
 * Throws mail failures as CAppError under one common source name.
 */
#include "platform/automation/MailTypes.h"

void ThrowMailError(const QString& description, long code)
{
    throw CAppError(code, description, MailErrorSource());
}
