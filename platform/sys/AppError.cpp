/*
 * Keeps an error's texts as QString, plus a std::string copy so the pointer from what() lives as
 * long as the exception.
 */
#include "platform/sys/AppError.h"

// m_what reads the member because the parameter is already moved from; m_strDescription must stay
// declared before m_what.
CAppError::CAppError(long hr, QString description, QString source)
    : m_hr(hr), m_strDescription(std::move(description)), m_strSource(std::move(source)),
      m_what(m_strDescription.toStdString())
{
}

QString CAppError::SystemMessage(long hr)
{
    switch (hr) {
    case kFail: return QStringLiteral("Nešpecifikovaná chyba");
    case kInvalidArg: return QStringLiteral("Neplatný parameter");
    case kNotFound: return QStringLiteral("Súbor sa nenašiel");
    case kAccessDenied: return QStringLiteral("Prístup bol odmietnutý");
    case kDbError: return QStringLiteral("Chyba v príkaze databázy");
    case kDbLocked: return QStringLiteral("Záznam je uzamknutý iným užívateľom");
    case kDbNoRow: return QStringLiteral("Žiadny záznam");
    default: return QString();
    }
}
