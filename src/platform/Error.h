#pragma once
// An error the program reports to the clerk as "number description source", the way the
// office's older program showed every unexpected error. The database layer's errors and
// the money type's overflow are such errors.
#include <QString>
#include <exception>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description, const QString& source);
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    // "number description source".
    QString text() const;

private:
    int number_;
    QString description_;
    QString source_;
};

// The text of a library or system message (what(), strerror), decoded in one place: the
// locale's encoding, which is UTF-8 here.
QString errorText(const char* message);
inline QString errorText(const std::exception& e) { return errorText(e.what()); }
// What the system says about an error number (errno).
QString systemErrorText(int errnum);
