#pragma once
#include <QString>

#include <vector>

// Passwords are kept in Uzivatel.Heslo as salted hashes (Argon2id through
// libsodium), never as typed. The login forces passwords to lower case, so
// every function here works on the lower-cased text.

// The hash of a password with the current work factors, a self-describing
// text of at most 127 characters. Raises CAppError when the hash cannot be
// made (out of memory).
QString HashPassword(const QString& password);

// Whether a typed password matches a stored hash. A stored value that is
// empty or no hash never matches. Hashes made with older work factors keep
// verifying: each hash names its own.
bool VerifyPassword(const QString& typed, const QString& stored);

// The index of the first hash in `stored` that the typed password matches,
// -1 for none. The checks run on worker threads (one check costs tens of
// milliseconds and the login tries every user); the lowest matching index
// wins, as a check in order would find it.
int FindPasswordMatch(const QString& typed, const std::vector<QString>& stored);

// Whether a stored hash was made with other work factors than HashPassword
// uses now, so it is made again at the user's next login.
bool NeedsRehash(const QString& stored);
