#pragma once
// The program's INI and file component: settings keys in the manner of Windows profile
// files, file tests and whole-file reads and writes. Every argument is a text.
#include <QString>

class IniFileHelper {
public:
    enum Status { Present = 0, Absent = 1, Unreachable = 2, EndSilently = 10 };

    // 0 the file is there, 1 absent, 2 its folder cannot be reached. A relative path is
    // taken from the program folder.
    int FileStatus(const QString& path) const;
    // The whole text of the file, unchanged; "" when it cannot be read.
    QString ReadTextFile(const QString& path) const;
    // The file is created or replaced and holds exactly the text. Returns false on failure.
    bool WriteTextFile(const QString& path, const QString& text) const;
    // Sections and keys match without regard to case; other lines stay as they are; the file
    // and the section are created when missing. Returns 1 on success, 0 on failure.
    int WriteIniKey(const QString& file, const QString& section, const QString& key, const QString& value) const;
    // The value of the key, trimmed; "" when the file, section or key is absent.
    QString ReadIniKey(const QString& file, const QString& section, const QString& key) const;
};
