#pragma once
// Operator passwords are stored as salted argon2id hashes of the upper-cased
// text, so comparison stays case-insensitive as users are used to.
#include <QString>

QString HashPassword(const QString& plain);
// True when `plain` matches the stored hash. An empty stored value matches
// only an empty password (a new operator without a password).
bool VerifyPassword(const QString& plain, const QString& stored);
bool IsPasswordHash(const QString& stored);
