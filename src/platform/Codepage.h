#pragma once
// The single-byte code page of the office's older Windows programs (Central European,
// cp1250), in which their settings and list files were written.
#include <QByteArray>
#include <QString>

namespace codepage {

QString fromCp1250(const QByteArray& bytes);
// False (and `out` untouched) when a character has no cp1250 byte.
bool toCp1250(const QString& text, QByteArray& out);

// UTF-8 (with or without its mark) or UTF-16 by its byte-order mark, else cp1250.
// `singleByte` tells whether the text was read as cp1250.
QString decodeText(const QByteArray& bytes, bool* singleByte = nullptr);
// The same into `out`, whose room is kept: a reader of one large file after another takes no
// new memory each time.
void decodeTextInto(const QByteArray& bytes, QString& out, bool* singleByte = nullptr);

}  // namespace codepage
