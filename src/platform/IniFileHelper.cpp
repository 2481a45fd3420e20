#include "platform/IniFileHelper.h"

#include "platform/AppEnv.h"
#include "platform/Codepage.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <unistd.h>

namespace {

QString resolve(const QString& path) {
    if (QDir::isRelativePath(path)) return appenv::inProgramFolder(path);
    return path;
}

// cp1250 has no character for five bytes (0x81, 0x83, 0x88, 0x90, 0x98); as in Windows they
// stand for the control characters of the same number, so a line holding one is written back
// unchanged.
bool undefinedInCp1250(char16_t u) {
    return u >= 0x80 && u <= 0x9F && codepage::fromCp1250(QByteArray(1, char(u))).at(0) == QChar(0xFFFD);
}

// UTF-8 (or UTF-16 by its mark), or, for a file an older Windows program wrote, cp1250
// (`singleByte` tells which), so that writing it back the same way keeps every other line.
void decode(const QByteArray& bytes, QString& text, bool* singleByte = nullptr) {
    bool single = false;
    codepage::decodeTextInto(bytes, text, &single);
    if (single) {
        QChar* chars = text.data();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (chars[i] == QChar(0xFFFD)) chars[i] = QChar(uchar(bytes[i]));
    }
    if (singleByte) *singleByte = single;
}

QString decode(const QByteArray& bytes, bool* singleByte = nullptr) {
    QString text;
    decode(bytes, text, singleByte);
    return text;
}

// A settings file is a few KB. Lines of a megabyte still read as any other, but a file past
// this is refused whole rather than read.
constexpr qint64 kFileCap = 16 << 20;

// The whole file into `bytes`, whose room is kept.
bool readWhole(const QString& path, QByteArray& bytes) {
    return regularfile::readWhole(path, kFileCap, bytes) == regularfile::Read::Done;
}

// False when a character has no cp1250 byte.
bool encodeCp1250(const QString& text, QByteArray& out) {
    QByteArray bytes;
    qsizetype from = 0;
    auto take = [&](qsizetype to) {
        QByteArray part;
        if (!codepage::toCp1250(text.mid(from, to - from), part)) return false;
        bytes += part;
        return true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!undefinedInCp1250(text[i].unicode())) continue;
        if (!take(i)) return false;
        bytes += char(text[i].unicode());
        from = i + 1;
    }
    if (!take(text.size())) return false;
    out = bytes;
    return true;
}

// Calls `take` with each line of the text, without its break: CR LF, LF or a lone CR; a break
// at the end makes no empty last line. `take` returns false to stop. One pass over the text,
// however long its lines or however many.
template <class Take>
void forEachLine(QStringView text, Take&& take) {
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        qsizetype to = from;
        while (to < n && text[to] != u'\r' && text[to] != u'\n') ++to;
        if (!take(text.sliced(from, to - from))) return;
        if (to + 1 < n && text[to] == u'\r' && text[to + 1] == u'\n') ++to;
        from = to + 1;
    }
}

QStringList splitLines(QStringView text) {
    QStringList lines;
    forEachLine(text, [&](QStringView line) {
        lines << line.toString();
        return true;
    });
    return lines;
}

bool readLines(const QString& file, QStringList& lines, bool* singleByte = nullptr) {
    QByteArray bytes;
    if (!readWhole(file, bytes)) return false;
    lines = splitLines(decode(bytes, singleByte));
    return true;
}

// "[Name]" with blanks allowed around the name: true, with the name.
bool sectionName(QStringView line, QStringView& name) {
    const QStringView t = line.trimmed();
    if (t.size() < 2 || t.front() != u'[') return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return false;
    name = t.sliced(1, close - 1).trimmed();
    return true;
}

// A "key=value" line: true, with the key and the value, both trimmed.
bool keyLine(QStringView line, QStringView& key, QStringView& value) {
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.front() == u';' || t.front() == u'[') return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0) return false;
    key = t.first(eq).trimmed();
    value = t.sliced(eq + 1).trimmed();
    return true;
}

bool same(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value as a reader gets it back: trimmed, and, as Windows does, without one pair of
// surrounding quotes.
QString readForm(QStringView value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// Only the value found is copied out of the text.
QString findValue(QStringView text, QStringView section, QStringView key) {
    QString found;
    bool inSection = false;
    forEachLine(text, [&](QStringView line) {
        QStringView name, value;
        if (sectionName(line, name)) {
            if (inSection) return false;  // the first section of that name holds the key
            inSection = same(name, section);
            return true;
        }
        if (!inSection || !keyLine(line, name, value) || !same(name, key)) return true;
        found = readForm(value);
        return false;
    });
    return found;
}

// Writes every byte it can; the count written (a full disk stops it short).
qint64 writeAll(QFileDevice& f, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) break;
        done += n;
    }
    return done;
}

QString shortWrite(qint64 done, qint64 size) {
    return QStringLiteral("scrierea s-a oprit dupa %1 din %2 octeti (disc plin?)").arg(done).arg(size);
}

// Replaces the file through a temporary file beside it, so a failure leaves the old file
// whole. `noTemporary` tells that the temporary file could not be made.
bool replaceWhole(const QString& path, const QByteArray& bytes, QString& why, bool* noTemporary = nullptr) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (noTemporary) *noTemporary = true;
        why = QStringLiteral("fisierul nu poate fi scris");
        return false;
    }
    const qint64 done = writeAll(f, bytes);
    if (done != bytes.size()) {
        f.cancelWriting();
        why = shortWrite(done, bytes.size());
        return false;
    }
    if (!f.commit()) {
        why = QStringLiteral("fisierul nu a putut fi inlocuit");
        return false;
    }
    return true;
}

bool flushToDisk(QFile& f) { return f.flush() && ::fsync(f.handle()) == 0; }

// Writes over the file's own bytes, for a folder where no temporary file can be made. The
// old length is cut only once every new byte is written; on a failure the old bytes go back.
bool rewriteInPlace(const QString& path, const QByteArray& bytes, QString& why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        why = QStringLiteral("fisierul nu poate fi scris");
        return false;
    }
    const QByteArray old = f.readAll();
    if (f.error() != QFile::NoError || !f.seek(0)) {
        why = QStringLiteral("fisierul nu poate fi citit");
        return false;
    }
    const qint64 done = writeAll(f, bytes);
    bool cut = false;
    if (done != bytes.size()) {
        why = shortWrite(done, bytes.size());
    } else if (bytes.size() < old.size() && !f.resize(bytes.size())) {
        why = QStringLiteral("fisierul nu a putut fi scurtat");
    } else {
        cut = bytes.size() < old.size();
        if (flushToDisk(f)) return true;
        why = QStringLiteral("fisierul nu a putut fi scris pe disc");
    }
    // Only the bytes overwritten (all of them once the file was cut) need to go back.
    const qint64 back = cut ? old.size() : std::min<qint64>(done, old.size());
    const bool restored = f.seek(0) && writeAll(f, old.left(back)) == back
                          && (f.size() == old.size() || f.resize(old.size())) && flushToDisk(f);
    if (!restored) why += QStringLiteral("; continutul vechi nu a putut fi refacut");
    return false;
}

}  // namespace

int IniFileHelper::FileStatus(const QString& path) const {
    const QFileInfo fi(resolve(path));
    if (fi.exists()) return Present;
    return QFileInfo(fi.absolutePath()).isDir() ? Absent : Unreachable;
}

QString IniFileHelper::ReadIniKey(const QString& file, const QString& section, const QString& key) const {
    if (!readWhole(resolve(file), bytes_)) return QString();
    decode(bytes_, text_);
    return findValue(text_, section, key);
}

int IniFileHelper::WriteIniKey(const QString& file, const QString& section, const QString& key,
                               const QString& value) const {
    error_.clear();
    auto fail = [this](const QString& why) {
        error_ = why;
        return 0;
    };
    const QString path = resolve(file);
    QStringList lines;
    bool singleByte = false;
    const bool exists = QFileInfo::exists(path);
    if (exists && !readLines(path, lines, &singleByte)) {
        // One past its cap is said so: the clerk sees why a file that is there is not read.
        const QFileInfo fi(path);
        if (fi.isFile() && fi.size() > kFileCap)
            return fail(QStringLiteral("fisierul are peste %1 MB si nu poate fi citit").arg(kFileCap >> 20));
        return fail(QStringLiteral("fisierul nu poate fi citit"));
    }

    const QString entry = key + QChar('=') + value;
    int sectionLine = -1;
    int lastInSection = -1;  // last non-blank line of the section
    int i = 0;
    for (; i < lines.size(); ++i) {
        QStringView name, old;
        if (sectionName(lines[i], name)) {
            if (sectionLine >= 0) break;
            if (same(name, section)) sectionLine = lastInSection = i;
            continue;
        }
        if (sectionLine < 0) continue;
        if (keyLine(lines[i], name, old) && same(name, key)) {
            lines[i] = name.toString() + QChar('=') + value;
            lastInSection = -2;
            break;
        }
        if (!lines[i].trimmed().isEmpty()) lastInSection = i;
    }
    if (sectionLine < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << QChar('[') + section + QChar(']') << entry;
    } else if (lastInSection >= 0) {
        lines.insert(lastInSection + 1, entry);
    }
    QString text = lines.join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    // A line break in the value, a "=" in the key and the like would store something else.
    if (findValue(text, section, key) != readForm(value))
        return fail(QStringLiteral("valoarea nu poate fi pastrata asa in fisier"));
    QByteArray bytes;
    // A value the code page cannot hold turns the whole file into UTF-8 rather than into "?".
    if (!singleByte || !encodeCp1250(text, bytes)) bytes = text.toUtf8();

    QString why;
    bool noTemporary = false;
    if (!replaceWhole(path, bytes, why, &noTemporary)) {
        // A write-protected program folder may still hold a writable settings file.
        if (!noTemporary || !exists || !rewriteInPlace(path, bytes, why)) return fail(why);
    }
    if (ReadIniKey(path, section, key) != readForm(value))
        return fail(QStringLiteral("valoarea citita inapoi din fisier difera de cea scrisa"));
    return 1;
}
