#pragma once
// Inside the office layer only, and free of UNO: what the document and Excel sides share.
#include <QVariant>

namespace office::detail {

// Whether a value goes into a cell as a number; any other value goes in as its text.
inline bool isCellNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

}  // namespace office::detail
