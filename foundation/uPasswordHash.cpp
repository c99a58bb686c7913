/*
 * Hashes and checks passwords with libsodium's crypto_pwhash_str, after trimming blanks through
 * Normalized. The library is initialised once, on first use by Hash or IsHash. Hash uses a
 * process-wide cost that SetCost can replace, while checking relies on the parameters written in
 * the stored text.
 */
#include "foundation/uPasswordHash.h"

#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <sodium.h>

namespace PasswordHash
{

namespace
{

TCost& CurrentCost()
{
    // Starts at ProductionCost (2 passes and 32 << 20 = 33,554,432 bytes) and is shared by every
    // later Hash call.
    static TCost cost = ProductionCost();
    return cost;
}

void InitialiseSodium()
{
    // sodium_init runs once per process; a failure is remembered and raised again at every later
    // call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Exception(QCoreApplication::translate("PasswordHash", "The password library cannot be used.",
                                                    "stPASSWORDLIBRARY"));
}

} // namespace

TCost ProductionCost() { return {2, size_t(32) << 20}; }

TCost LowestCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void SetCost(TCost cost) { CurrentCost() = cost; }

QString Normalized(const QString& password) { return password.trimmed(); }

bool Acceptable(const QString& password) { return !Normalized(password).isEmpty(); }

QString Hash(const QString& password)
{
    InitialiseSodium();
    const QByteArray utf8 = Normalized(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const TCost cost = CurrentCost();
    if (crypto_pwhash_str(out, utf8.constData(), utf8.size(), cost.Passes, cost.MemoryBytes) != 0)
        throw Exception(QCoreApplication::translate("PasswordHash", "The password library cannot be used.",
                                                    "stPASSWORDLIBRARY"),
                        QStringLiteral("crypto_pwhash_str failed (out of memory?)"));
    return QString::fromLatin1(out);
}

bool IsHash(const QString& stored)
{
    // Anything without the Argon2id prefix, or as long as the output buffer or longer, is rejected
    // before libsodium is asked to parse it.
    if (!stored.startsWith(QLatin1StringView(crypto_pwhash_STRPREFIX)) || stored.size() >= int(crypto_pwhash_STRBYTES))
        return false;
    InitialiseSodium();
    const QByteArray text = stored.toLatin1();
    // -1: not a hash libsodium can read; 0 or 1: a valid hash of this or another cost.
    return crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_MIN,
                                          crypto_pwhash_MEMLIMIT_MIN) != -1;
}

bool Matches(const QString& stored, const QString& typed)
{
    // A clear-text stored value or a blank typed password fails here without running the slow
    // verification.
    if (!IsHash(stored) || !Acceptable(typed))
        return false;
    const QByteArray text = stored.toLatin1();
    const QByteArray utf8 = Normalized(typed).toUtf8();
    return crypto_pwhash_str_verify(text.constData(), utf8.constData(), utf8.size()) == 0;
}

} // namespace PasswordHash
