#include "platform/Error.h"

AppError::AppError(int number, const QString& description, const QString& source)
    : std::runtime_error((QString::number(number) + QChar(' ') + description).toStdString()),
      number_(number), description_(description), source_(source) {}

QString AppError::text() const {
    return QString::number(number_) + QChar(' ') + description_ + QChar(' ') + source_;
}
