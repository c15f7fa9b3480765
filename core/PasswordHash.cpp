#include "core/PasswordHash.h"

#include "platform/sys/AppError.h"

#include <QThread>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace {

// Work factors: the data file is readable by every office user, so a stolen
// hash must be costly to guess offline; 19 MiB with two passes is the least
// memory-hard setting in common use. One check takes some 20 to 30 ms.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;

// Checks run at once: a few, since each holds kMemLimit of memory.
constexpr int kMaxWorkers = 4;

void InitSodium()
{
    // Idempotent and thread-safe; -1 only when no random source exists.
    if (sodium_init() < 0)
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Knižnicu na šifrovanie hesiel sa nepodarilo spustiť."),
                        QStringLiteral("PasswordHash"));
}

// A stored text that can be a hash, as the C string libsodium reads; empty when it cannot.
QByteArray HashText(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    QByteArray hash = stored.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return {};
    return hash;
}

bool Verify(const QByteArray& hash, const QByteArray& text)
{
    return !hash.isEmpty() && crypto_pwhash_str_verify(hash.constData(), text.constData(),
                                                       static_cast<unsigned long long>(text.size())) == 0;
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
    const QByteArray hash = HashText(stored);
    if (hash.isEmpty())
        return false;
    InitSodium();
    return Verify(hash, typed.toLower().toUtf8());
}

int FindPasswordMatch(const QString& typed, const std::vector<QString>& stored)
{
    if (stored.empty())
        return -1;
    InitSodium();
    const QByteArray text = typed.toLower().toUtf8();
    std::vector<QByteArray> hashes;
    hashes.reserve(stored.size());
    for (const QString& s : stored)
        hashes.push_back(HashText(s));

    // Indexes are taken in rising order, so once a match is known no worker
    // starts a higher one, and every lower one is finished before the join.
    const int count = static_cast<int>(hashes.size());
    std::atomic<int> next{0};
    std::atomic<int> found{count};
    const auto work = [&] {
        for (;;) {
            const int i = next.fetch_add(1);
            if (i >= count || i > found.load())
                return;
            if (Verify(hashes[static_cast<size_t>(i)], text)) {
                int seen = found.load();
                while (i < seen && !found.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };
    const int workers = std::clamp(QThread::idealThreadCount(), 1, std::min(kMaxWorkers, count));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers - 1));
    for (int w = 1; w < workers; ++w) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer workers only take longer
        }
    }
    work();
    for (std::thread& t : threads)
        t.join();
    return found.load() < count ? found.load() : -1;
}

bool NeedsRehash(const QString& stored)
{
    const QByteArray hash = HashText(stored);
    if (hash.isEmpty())
        return false;
    InitSodium();
    return crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) != 0;
}
