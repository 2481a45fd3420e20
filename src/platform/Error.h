#pragma once
// An error the program reports to the clerk as "number description source", the way the
// office's older program showed every unexpected error. The database layer's errors and
// the money type's overflow are such errors.
#include <QString>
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
