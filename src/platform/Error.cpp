/*
 * Builds AppError, whose what() holds "number description" and whose text() adds the source, and
 * decodes system messages through the locale's 8-bit encoding.
 */
#include "platform/Error.h"

#include <cstring>

// The base message leaves the source out; only text() joins all three parts.
AppError::AppError(int number, const QString& description, const QString& source)
    : std::runtime_error((QString::number(number) + QChar(' ') + description).toStdString()),
      number_(number), description_(description), source_(source) {}

QString AppError::text() const {
    return QString::number(number_) + QChar(' ') + description_ + QChar(' ') + source_;
}

QString errorText(const char* message) { return QString::fromLocal8Bit(message); }

QString systemErrorText(int errnum) { return errorText(std::strerror(errnum)); }
