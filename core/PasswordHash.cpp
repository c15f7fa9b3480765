#include "core/PasswordHash.h"

#include "platform/sys/AppError.h"

#include <sodium.h>

namespace {

// Work factors: one verify takes 10 to 20 ms on an office PC, slow enough
// against guessing, fast enough for a login that tries every user.
constexpr unsigned long long kOpsLimit = 3;
constexpr size_t kMemLimit = 8u * 1024u * 1024u;

void InitSodium()
{
    // Idempotent and thread-safe; -1 only when no random source exists.
    if (sodium_init() < 0)
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Knižnicu na šifrovanie hesiel sa nepodarilo spustiť."),
                        QStringLiteral("PasswordHash"));
}

} // namespace

QString HashPassword(const QString& password)
{
    InitSodium();
    const QByteArray text = password.toLower().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), static_cast<unsigned long long>(text.size()), kOpsLimit,
                          kMemLimit) != 0)
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Heslo sa nepodarilo zašifrovať (nedostatok pamäte)."),
                        QStringLiteral("PasswordHash"));
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    const QByteArray hash = stored.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    InitSodium();
    const QByteArray text = typed.toLower().toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), text.constData(),
                                    static_cast<unsigned long long>(text.size())) == 0;
}
