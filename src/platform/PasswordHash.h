#pragma once
// Operator passwords are stored as salted argon2id hashes of the upper-cased
// text, so comparison stays case-insensitive as users are used to.
#include <QString>

// The hash, or an empty text when it cannot be made (argon2id could not get
// its memory): callers must then refuse to store anything, never store ''.
QString HashPassword(const QString& plain);
// What the user is told when that happens.
extern const QString kPasswordHashFailed;
// The memory argon2id is given, in bytes; 0 restores the default. Tests make
// the hash fail with a limit below the minimum.
void SetPasswordHashMemLimit(size_t bytes);
// True when `plain` matches the stored hash. An empty stored value matches
// only an empty password (a new operator without a password).
bool VerifyPassword(const QString& plain, const QString& stored);
bool IsPasswordHash(const QString& stored);
