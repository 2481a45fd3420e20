#include "core/Password.h"
#include "core/Seams.h"

#include "core/Settings.h"
#include "platform/Codepage.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void ensureSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
const QString kPrefix = QStringLiteral("$argon2id$");

// What a hash costs, in libsodium's limits: Argon2id's passes and its memory in bytes.
struct HashCost {
    unsigned long long ops;
    size_t mem;
};
seam::Slot<HashCost> Cost{HashCost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE}};

// The text as the older program's single-byte text boxes held it: the Romanian letters with a
// comma below became their cp1250 twins with a cedilla, any other letter cp1250 lacks a "?".
QByteArray asOlderProgramTyped(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        switch (u) {
        case 0x0218: u = 0x015E; break;  // S, s, T, t with a comma below
        case 0x0219: u = 0x015F; break;
        case 0x021A: u = 0x0162; break;
        case 0x021B: u = 0x0163; break;
        default: break;
        }
        QByteArray b;
        out += codepage::toCp1250(QString(QChar(u)), b) ? b : QByteArray("?");
    }
    return out;
}
}  // namespace

QString HashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), Cost->ops, Cost->mem) != 0)
        throw std::runtime_error("not enough memory to hash the password");
    return QString::fromLatin1(out);
}

bool IsHashedPassword(const QString& stored) { return stored.startsWith(kPrefix); }

bool PasswordMatches(const QString& typed, const QString& stored) {
    if (stored.isEmpty()) return typed.isEmpty();
    if (!IsHashedPassword(stored)) {
        if (typed == stored) return true;
        // An older installation kept it in a cp1250 file, as its text box had encoded it.
        QByteArray storedBytes;
        return codepage::toCp1250(stored, storedBytes) && storedBytes == asOlderProgramTyped(typed);
    }
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool StorePassword(const QString& password) {
    return StoreSetting("Generale", "pass", password.isEmpty() ? QString() : HashPassword(password));
}

seam::Restore core::testing::usePasswordHashCost(unsigned long long opsLimit, size_t memLimit) {
    return Cost.override(HashCost{opsLimit, memLimit});
}
