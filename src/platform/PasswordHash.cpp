#include "PasswordHash.h"

#include <sodium.h>

namespace {
bool ensureSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}
// Interactive limits keep login fast on office machines.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
} // namespace

QString HashPassword(const QString& plain)
{
    if (!ensureSodium())
        return QString();
    const QByteArray pw = plain.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), kOps, kMem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool VerifyPassword(const QString& plain, const QString& stored)
{
    if (stored.isEmpty())
        return plain.isEmpty();
    if (!IsPasswordHash(stored) || !ensureSodium())
        return false;
    const QByteArray pw = plain.toUpper().toUtf8();
    const QByteArray h = stored.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}
