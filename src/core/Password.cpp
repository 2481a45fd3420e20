#include "core/Password.h"

#include "core/Settings.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void ensureSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
const QString kPrefix = QStringLiteral("$argon2id$");
}  // namespace

QString HashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash the password");
    return QString::fromLatin1(out);
}

bool IsHashedPassword(const QString& stored) { return stored.startsWith(kPrefix); }

bool PasswordMatches(const QString& typed, const QString& stored) {
    if (stored.isEmpty()) return typed.isEmpty();
    if (!IsHashedPassword(stored)) return typed == stored;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool StorePassword(const QString& password) {
    return StoreSetting("Generale", "pass", password.isEmpty() ? QString() : HashPassword(password));
}
