#pragma once
// The program's INI and file component: settings keys in the manner of Windows profile
// files, and file tests. Every argument is a text.
#include <QByteArray>
#include <QString>

class IniFileHelper {
public:
    enum Status { Present = 0, Absent = 1, Unreachable = 2, EndSilently = 10 };

    // 0 the file is there, 1 absent, 2 its folder cannot be reached. A relative path is
    // taken from the program folder.
    int FileStatus(const QString& path) const;
    // Sections and keys match without regard to case; other lines stay as they are; the file
    // and the section are created when missing. Returns 1 when the key reads back as written,
    // 0 otherwise (errorString() tells why); on failure the file keeps its old bytes.
    // A cp1250 file stays cp1250 unless the value needs more, then it is rewritten in UTF-8.
    // Anything but a regular file at `file` (a named pipe), or one of many megabytes, is refused
    // and left as it is.
    int WriteIniKey(const QString& file, const QString& section, const QString& key, const QString& value) const;
    // The value of the key, trimmed; "" when the file, section or key is absent, or the file is
    // not a regular file or is past its cap.
    QString ReadIniKey(const QString& file, const QString& section, const QString& key) const;

    // Why the last WriteIniKey failed, in words for the clerk; "" after a success.
    QString errorString() const { return error_; }

private:
    mutable QString error_;
    // The last file read, bytes and text, kept with their room: reading key after key of one
    // large file takes no new memory each time.
    mutable QByteArray bytes_;
    mutable QString text_;
};
