// The library's shared types: the byte array and the error.
#include "tembo/Pellox.h"

#include <cstring>
#include <limits>

namespace pellox {

ByteArray ByteArray::FromData(QByteArrayView data) {
    if (data.size() >= std::numeric_limits<std::int32_t>::max())
        throw TemboError(ErrorKind::Overflow,
                         QStringLiteral("A byte array holds at most 2,147,483,646 bytes"));
    ByteArray array;
    array.null_ = false;
    array.elements_ = QByteArray(data.size() + 1, '\0');
    if (!data.isEmpty()) std::memcpy(array.elements_.data(), data.data(), static_cast<size_t>(data.size()));
    return array;
}

ByteArray ByteArray::FromElements(const QByteArray& elements) {
    if (elements.size() > std::numeric_limits<std::int32_t>::max())
        throw TemboError(ErrorKind::Overflow,
                         QStringLiteral("A byte array holds at most 2,147,483,647 elements"));
    ByteArray array;
    array.null_ = false;
    array.elements_ = elements;
    return array;
}

QByteArray ByteArray::Data() const {
    return elements_.isEmpty() ? QByteArray() : elements_.first(elements_.size() - 1);
}

TemboError::TemboError(ErrorKind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind) {}

TemboError::~TemboError() = default;

}  // namespace pellox
