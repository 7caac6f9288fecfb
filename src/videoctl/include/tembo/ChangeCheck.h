// The capture control's change detector: whether a frame differs enough from the last one let through.
// Exported for the library's tests and benchmark; hosts have no use for it.
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <functional>

#include "tembo/Pellox.h"

namespace pellox {

// The bytes compared between two yields to the host's event loop.
inline constexpr std::int32_t CompareYieldBlock = 4'096;

// Compares the first min(frame, reference) bytes: a byte differs when it is more than 50 away from the
// reference's; the frame has changed once more than 100 bytes differ, and the comparison stops there.
// yield runs after every yieldEvery compared bytes (and not after the last block); the bytes must stay
// valid across it.
TEMBO_EXPORT bool FrameChanged(QByteArrayView frame, QByteArrayView reference, std::int32_t yieldEvery,
                               const std::function<void()>& yield);

}  // namespace pellox
