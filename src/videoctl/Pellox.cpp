// The library's shared types and its entry points: the byte array, the error, creating a control by name
// and the count of live controls.
#include "tembo/Pellox.h"

#include <QWidget>
#include <atomic>
#include <cstring>
#include <limits>

#include "ControlSupport.h"
#include "tembo/P2PSocket.h"
#include "tembo/Sorvel.h"
#include "tembo/Tembo.h"

namespace pellox {

namespace {
// Atomic, so that counts changed from several threads are not lost.
std::atomic<int> liveControls{0};
}  // namespace

// Each call needs one RemoveLiveControl later, as in Sorvel's constructor and destructor, or the
// count drifts.
void AddLiveControl() {
    ++liveControls;
}

void RemoveLiveControl() {
    --liveControls;
}

int liveControlCount() {
    return liveControls.load();
}

ByteArray ByteArray::FromData(QByteArrayView data) {
    // The limit is one below FromElements' because a zero element is added: 2,147,483,646 bytes
    // already make 2,147,483,647 elements.
    if (data.size() >= std::numeric_limits<std::int32_t>::max())
        throw TemboError(ErrorKind::Overflow,
                         QStringLiteral("A byte array holds at most 2,147,483,646 bytes"));
    ByteArray array;
    array.null_ = false;
    array.elements_ = QByteArray(data.size() + 1, '\0');
    // Three bytes become four elements, the last one zero. Empty data may have a null pointer,
    // which memcpy must not get.
    if (!data.isEmpty()) std::memcpy(array.elements_.data(), data.data(), static_cast<size_t>(data.size()));
    return array;
}

// Nothing is added here, so Data() on the result leaves out the last of the given elements.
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
    // Drops the closing element that FromData adds; without elements there is none to drop.
    return elements_.isEmpty() ? QByteArray() : elements_.first(elements_.size() - 1);
}

TemboError::TemboError(ErrorKind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind) {}

TemboError::~TemboError() = default;

// The name must match exactly, case included. An unknown one throws, so the result is never null.
QObject* createControl(const QString& name, QWidget* parent) {
    if (name == QLatin1String("Pellox.Tembo")) return new Tembo(parent);
    if (name == QLatin1String("Pellox.Sorvel")) return new Sorvel(parent);
    if (name == QLatin1String("Pellox.P2PSocket")) return new P2PSocket(parent);
    throw TemboError(ErrorKind::UnknownControl, QStringLiteral("No control is named \"%1\"").arg(name));
}

}  // namespace pellox
