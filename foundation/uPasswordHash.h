#pragma once

#include <QString>

// Passwords and PINs are stored as Argon2id hashes (libsodium's crypto_pwhash_str): a salted, slow
// hash in a self-describing text ("$argon2id$v=19$m=...,t=...,p=1$salt$hash", at most 127
// characters), so nobody who reads the database learns a password, and a later cost can be chosen
// without touching stored hashes. One rule holds for saving and for checking: blanks before and
// after a password do not count (Normalized), and a password that is empty by that rule is never
// stored.
namespace PasswordHash
{

// Characters EMPLOYEES.USERPASSWORD holds (a hash with room to spare).
inline constexpr int StoredLength = 128;

// The cost of a new hash: the number of passes and the memory in bytes.
struct TCost {
    unsigned long long Passes = 0;
    size_t MemoryBytes = 0;
};
// What the program uses: one check takes well under 100 ms on an office computer (bench_password).
TCost ProductionCost();
// The cheapest cost libsodium accepts; for tests that store many passwords. Checking a hash
// always uses the cost written in it.
TCost LowestCost();
// The cost Hash() uses from now on (ProductionCost() unless changed).
void SetCost(TCost cost);

// The password as it is hashed and compared: without leading and trailing blanks.
QString Normalized(const QString& password);
// False for a password that is empty once normalized (no station could accept it).
bool Acceptable(const QString& password);

// A new hash of the normalized password; raises Exception when libsodium fails (out of memory).
QString Hash(const QString& password);
// True when `stored` is a hash of the normalized `typed` password. A stored value that is not a
// hash never matches.
bool Matches(const QString& stored, const QString& typed);
// True when `stored` is an Argon2id hash text (and not a clear-text password).
bool IsHash(const QString& stored);

} // namespace PasswordHash
