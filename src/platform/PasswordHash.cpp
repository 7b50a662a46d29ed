/*
 * Hashes and checks operator passwords in libsodium's argon2id string format. Both paths
 * upper-case the text and encode it as UTF-8 first, so a password typed in another case still
 * verifies. Both also refuse to work when libsodium cannot be initialised.
 */
#include "PasswordHash.h"

#include <sodium.h>

namespace {
bool ensureSodium()
{
    // sodium_init runs once per process, and its result is remembered, so a failed start makes
    // every later hash and verify fail too.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
// Interactive limits keep login fast on office machines.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
size_t g_memLimit = 0; // 0: kMem
} // namespace

const QString kPasswordHashFailed = QStringLiteral("口令加密失败（内存不足），口令没有保存，请关闭其他程序后重试。");

void SetPasswordHashMemLimit(size_t bytes)
{
    g_memLimit = bytes;
}

QString HashPassword(const QString& plain)
{
    if (!ensureSodium())
        return QString();
    const QByteArray pw = plain.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The memory limit set by SetPasswordHashMemLimit replaces the interactive default. A failed
    // hash returns an empty text, never a partial one.
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), kOps, g_memLimit ? g_memLimit : kMem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool VerifyPassword(const QString& plain, const QString& stored)
{
    // An empty stored value matches only an empty password. A non-empty stored value that is not
    // an argon2 string never matches.
    if (stored.isEmpty())
        return plain.isEmpty();
    if (!IsPasswordHash(stored) || !ensureSodium())
        return false;
    const QByteArray pw = plain.toUpper().toUtf8();
    const QByteArray h = stored.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}
