#pragma once
#include <QString>

// Passwords are kept in Uzivatel.Heslo as salted hashes (Argon2id through
// libsodium), never as typed. The login forces passwords to lower case, so
// both functions work on the lower-cased text.

// The hash of a password, a self-describing text of at most 127 characters.
// Raises CAppError when the hash cannot be made (out of memory).
QString HashPassword(const QString& password);

// Whether a typed password matches a stored hash. A stored value that is
// empty or no hash never matches. One check takes some 10 to 20 ms, so a
// login may try every user of an office.
bool VerifyPassword(const QString& typed, const QString& stored);
