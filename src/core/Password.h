#pragma once
// The start-up password as stored in the settings: an Argon2id string, or, from older
// installations, the password itself in plain text.
#include <QString>

// The stored form of a password (libsodium's Argon2id string with its own random salt).
QString HashPassword(const QString& password);
// True when the stored value is the hashed form rather than an older plain-text password.
bool IsHashedPassword(const QString& stored);
// True when `typed`, exactly as typed, matches the stored value. An empty stored value
// (no password set) matches only an empty text. A plain-text value is also matched the way
// the older program compared it, in its single-byte code page.
bool PasswordMatches(const QString& typed, const QString& stored);
// Sets the password in the settings file and, once stored there, in memory (empty removes
// it). False, after telling the clerk, when it was not stored.
bool StorePassword(const QString& password);
