// Signs a release of the program for the update server, or makes the key pair that does it.
//
//   signrelease --keygen PRIVATE PUBLIC   writes a new Ed25519 key pair (base64 text files;
//                                         the private one readable by its owner only)
//   signrelease PRIVATE PROGRAM VERSION   writes PROGRAM.sig, the 64-byte signature of PROGRAM
//                                         as the release whose version text is the file VERSION
//                                         (the version.txt published beside it)
//   signrelease --font PRIVATE FONT       writes FONT.sig, the 64-byte signature of the font
//                                         (MTCORSVA.TTF, published with FONT.sig beside it)
//
// The signature covers the version text with the program, so that a program is installed only
// under the version it was signed as. A font's signature covers the font under a text of its
// own, so that neither kind passes as the other. The public key ships with the program as
// data/update.pub; the private key never goes into the repository.
#include "core/Update.h"
#include "platform/AppEnv.h"

#include <QByteArray>
#include <QString>

#include <sodium.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: signrelease --keygen PRIVATE PUBLIC\n"
                 "       signrelease PRIVATE PROGRAM VERSION   (writes PROGRAM.sig)\n"
                 "       signrelease --font PRIVATE FONT       (writes FONT.sig)\n";
    return 2;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string& path, const unsigned char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    out.close();
    return bool(out);
}

std::string toBase64(const unsigned char* data, size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.find('\0'));
    return out + "\n";
}

// A key file: base64 text of exactly `size` bytes.
bool readKey(const std::string& path, unsigned char* key, size_t size) {
    std::vector<unsigned char> text;
    if (!readFile(path, text)) return false;
    size_t len = 0;
    const char* end = nullptr;
    return sodium_base642bin(key, size, reinterpret_cast<const char*>(text.data()), text.size(), " \r\n\t", &len, &end,
                             sodium_base64_VARIANT_ORIGINAL) == 0
           && len == size;
}

int keygen(const std::string& privatePath, const std::string& publicPath) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const std::string skText = toBase64(sk, sizeof sk);
    const std::string pkText = toBase64(pk, sizeof pk);
    sodium_memzero(sk, sizeof sk);
    // The private key is created readable by its owner only, before anything is written.
    const mode_t old = ::umask(077);
    const bool skOk = writeFile(privatePath, reinterpret_cast<const unsigned char*>(skText.data()), skText.size());
    ::umask(old);
    if (!skOk) {
        std::cerr << "signrelease: cannot write " << privatePath << "\n";
        return 1;
    }
    if (!writeFile(publicPath, reinterpret_cast<const unsigned char*>(pkText.data()), pkText.size())) {
        std::cerr << "signrelease: cannot write " << publicPath << "\n";
        return 1;
    }
    return 0;
}

// Writes `file`.sig, the signature of `message`.
int writeSignature(const unsigned char* sk, const std::string& file, const QByteArray& message) {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.constData()),
                         quint64(message.size()), sk);
    if (!writeFile(file + ".sig", sig, sizeof sig)) {
        std::cerr << "signrelease: cannot write " << file << ".sig\n";
        return 1;
    }
    return 0;
}

QByteArray bytes(const std::vector<unsigned char>& data) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

int sign(const std::string& privatePath, const std::string& file, const std::string& versionPath) {
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    if (!readKey(privatePath, sk, sizeof sk)) {
        std::cerr << "signrelease: " << privatePath << " is not a private key\n";
        return 1;
    }
    std::vector<unsigned char> data, versionFile;
    const bool read = readFile(file, data);
    if (!read || !readFile(versionPath, versionFile)) {
        sodium_memzero(sk, sizeof sk);
        std::cerr << "signrelease: cannot read " << (read ? versionPath : file) << "\n";
        return 1;
    }
    // The version text in the form the program compares and checks.
    const QString version = NormalizeVersionText(
        QString::fromUtf8(reinterpret_cast<const char*>(versionFile.data()), qsizetype(versionFile.size())));
    if (version.isEmpty()) {
        sodium_memzero(sk, sizeof sk);
        std::cerr << "signrelease: " << versionPath << " holds no version text\n";
        return 1;
    }
    const int rc = writeSignature(sk, file, update::ReleaseMessage(version, bytes(data)));
    sodium_memzero(sk, sizeof sk);
    if (rc == 0) std::cout << "signed " << file << " as version " << version.toStdString() << "\n";
    return rc;
}

int signFont(const std::string& privatePath, const std::string& file) {
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    if (!readKey(privatePath, sk, sizeof sk)) {
        std::cerr << "signrelease: " << privatePath << " is not a private key\n";
        return 1;
    }
    std::vector<unsigned char> data;
    if (!readFile(file, data)) {
        sodium_memzero(sk, sizeof sk);
        std::cerr << "signrelease: cannot read " << file << "\n";
        return 1;
    }
    const int rc = writeSignature(sk, file, update::FontMessage(bytes(data)));
    sodium_memzero(sk, sizeof sk);
    if (rc == 0) std::cout << "signed " << file << " as the font\n";
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    appenv::setUpProcess();
    if (sodium_init() < 0) {
        std::cerr << "signrelease: libsodium could not be initialised\n";
        return 1;
    }
    if (argc == 4 && std::string(argv[1]) == "--keygen") return keygen(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--font") return signFont(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]).rfind("--", 0) != 0) return sign(argv[1], argv[2], argv[3]);
    return usage();
}
