// The capture control's change detector, yielding to the event loop once per block of compared bytes.
#include "tembo/ChangeCheck.h"

#include <algorithm>
#include <cstdlib>

namespace pellox {

bool FrameChanged(QByteArrayView frame, QByteArrayView reference, std::int32_t yieldEvery,
                  const std::function<void()>& yield) {
    const qsizetype length = std::min(frame.size(), reference.size());
    const auto* a = reinterpret_cast<const std::uint8_t*>(frame.data());
    const auto* b = reinterpret_cast<const std::uint8_t*>(reference.data());
    const qsizetype block = std::max<qsizetype>(yieldEvery, 1);
    int count = 0;
    for (qsizetype start = 0; start < length; start += block) {
        const qsizetype end = std::min(length, start + block);
        for (qsizetype i = start; i < end; ++i) {
            if (std::abs(int{a[i]} - int{b[i]}) > 50 && ++count > 100) return true;
        }
        if (end < length && yield) yield();
    }
    return false;
}

}  // namespace pellox
