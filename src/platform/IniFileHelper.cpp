#include "platform/IniFileHelper.h"

#include "platform/AppEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

QString resolve(const QString& path) {
    if (QDir::isRelativePath(path)) return appenv::inProgramFolder(path);
    return path;
}

// UTF-8, or, for a file an older Windows program wrote in its code page, the bytes one by one
// (`singleBytes` tells which), so that writing it back the same way keeps every other line.
QString decode(const QByteArray& bytes, bool* singleBytes = nullptr) {
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(b);
    if (singleBytes) *singleBytes = utf8.hasError();
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(b);
}

bool readLines(const QString& file, QStringList& lines, bool* singleBytes = nullptr) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString text = decode(f.readAll(), singleBytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    lines = text.split(QChar('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return true;
}

// "[Name]" with blanks allowed around the name; returns the name or a null string.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() < 2 || t.front() != QChar('[')) return QString();
    const int close = t.indexOf(QChar(']'));
    if (close < 0) return QString();
    return t.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line, or a null string for other lines.
QString keyName(const QString& line, QString* value = nullptr) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.front() == QChar(';') || t.front() == QChar('[')) return QString();
    const int eq = t.indexOf(QChar('='));
    if (eq <= 0) return QString();
    if (value) *value = t.mid(eq + 1).trimmed();
    return t.left(eq).trimmed();
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

int IniFileHelper::FileStatus(const QString& path) const {
    const QFileInfo fi(resolve(path));
    if (fi.exists()) return Present;
    return QFileInfo(fi.absolutePath()).isDir() ? Absent : Unreachable;
}

QString IniFileHelper::ReadTextFile(const QString& path) const {
    QFile f(resolve(path));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return decode(f.readAll());
}

bool IniFileHelper::WriteTextFile(const QString& path, const QString& text) const {
    QSaveFile f(resolve(path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    return f.commit();
}

QString IniFileHelper::ReadIniKey(const QString& file, const QString& section, const QString& key) const {
    QStringList lines;
    if (!readLines(resolve(file), lines)) return QString();
    bool inSection = false;
    for (const QString& line : lines) {
        const QString sec = sectionName(line);
        if (!sec.isNull()) {
            if (inSection) break;  // the first section of that name holds the key
            inSection = same(sec, section);
            continue;
        }
        if (!inSection) continue;
        QString value;
        if (same(keyName(line, &value), key)) {
            // Windows strips one pair of surrounding quotes.
            if (value.size() >= 2 && (value.front() == QChar('"') || value.front() == QChar('\''))
                && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return QString();
}

int IniFileHelper::WriteIniKey(const QString& file, const QString& section, const QString& key,
                               const QString& value) const {
    const QString path = resolve(file);
    QStringList lines;
    bool singleBytes = false;
    if (QFileInfo::exists(path) && !readLines(path, lines, &singleBytes)) return 0;

    const QString entry = key + QChar('=') + value;
    int sectionLine = -1;
    int lastInSection = -1;  // last non-blank line of the section
    int i = 0;
    for (; i < lines.size(); ++i) {
        const QString sec = sectionName(lines[i]);
        if (!sec.isNull()) {
            if (sectionLine >= 0) break;
            if (same(sec, section)) sectionLine = lastInSection = i;
            continue;
        }
        if (sectionLine < 0) continue;
        QString name = keyName(lines[i]);
        if (same(name, key)) {
            lines[i] = name + QChar('=') + value;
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

    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 0;
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    f.write(singleBytes ? text.toLatin1() : text.toUtf8());
    return f.commit() ? 1 : 0;
}
