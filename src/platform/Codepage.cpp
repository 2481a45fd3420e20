#include "platform/Codepage.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringDecoder>

#include <array>

namespace codepage {

namespace {
// Bytes 0x80 to 0xFF; U+FFFD where the code page has no character.
constexpr char16_t kHigh[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
}  // namespace

namespace {
void fromCp1250Into(QByteArrayView bytes, QString& out) {
    // One entry for each of the 256 bytes: no branch per byte, so a file of any mix of bytes
    // converts at the same speed.
    static constexpr auto kAll = [] {
        std::array<char16_t, 256> all{};
        for (int b = 0; b < 256; ++b) all[b] = b < 0x80 ? char16_t(b) : kHigh[b - 0x80];
        return all;
    }();
    out.resize(bytes.size());
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (const char c : bytes) *p++ = kAll[static_cast<unsigned char>(c)];
}
}  // namespace

QString fromCp1250(const QByteArray& bytes) {
    QString out;
    fromCp1250Into(bytes, out);
    return out;
}

bool toCp1250(const QString& text, QByteArray& out) {
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> r;
        for (int i = 0; i < 128; ++i)
            if (kHigh[i] != 0xFFFD) r.insert(kHigh[i], char(0x80 + i));
        return r;
    }();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
            continue;
        }
        const auto it = reverse.constFind(c.unicode());
        if (it == reverse.constEnd()) return false;
        bytes.append(*it);
    }
    out = bytes;
    return true;
}

void decodeTextInto(const QByteArray& bytes, QString& out, bool* singleByte) {
    if (singleByte) *singleByte = false;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);  // the mark tells the byte order
        out = utf16(bytes);
        return;
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    // Checked before it is decoded: the check stops at the first byte that is not UTF-8,
    // where decoding a large file of other bytes would go through to its end for nothing.
    if (body.isValidUtf8()) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out.resize(utf8.requiredSpace(body.size()));
        const QChar* end = utf8.appendToBuffer(out.data(), body);
        if (!utf8.hasError()) {
            out.truncate(end - out.constData());
            return;
        }
    }
    if (singleByte) *singleByte = true;
    fromCp1250Into(bytes, out);
}

QString decodeText(const QByteArray& bytes, bool* singleByte) {
    QString out;
    decodeTextInto(bytes, out, singleByte);
    return out;
}

}  // namespace codepage
