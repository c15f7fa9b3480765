#pragma once
#include <QString>
#include <exception>
#include <string>

// The one error that data access and automation raise: a result code
// (negative on failure, HRESULT style), a Slovak description and its source.
class CAppError : public std::exception
{
public:
    // Result codes shared by the layers.
    static constexpr long kFail = static_cast<long>(static_cast<int>(0x80004005)); // unspecified failure
    static constexpr long kInvalidArg = static_cast<long>(static_cast<int>(0x80070057));
    static constexpr long kNotFound = static_cast<long>(static_cast<int>(0x80070002)); // file not found
    static constexpr long kAccessDenied = static_cast<long>(static_cast<int>(0x80070005));
    static constexpr long kDbError = static_cast<long>(static_cast<int>(0x80040E14));    // statement failed
    static constexpr long kDbLocked = static_cast<long>(static_cast<int>(0x80040E21));   // row or table held elsewhere
    static constexpr long kDbNoRow = static_cast<long>(static_cast<int>(0x80040E0E));    // no current row / empty result

    CAppError(long hr, QString description, QString source = QString());

    long Result() const { return m_hr; }
    const QString& Description() const { return m_strDescription; }
    const QString& Source() const { return m_strSource; }
    bool IsLockConflict() const { return m_hr == kDbLocked; }

    // The system's own text for a result code (empty when unknown).
    static QString SystemMessage(long hr);

    const char* what() const noexcept override { return m_what.c_str(); }

    long m_hr;
    QString m_strDescription;
    QString m_strSource;

private:
    std::string m_what;
};
