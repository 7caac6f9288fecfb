// The fuzz entry of the picture path: arbitrary bytes through the JPEG decoder and through Sorvel's Frame in
// both modes. Shared by the libFuzzer target (tests/fuzz/TemboFrameFuzzer.cpp) and the test that replays the
// seed corpus and runs a seeded random round.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pellox::test {

// Input: [0] mode (low two bits: 0 LoadJpegFromPtr, 1 a JPEG frame, 2 a JPEG frame with AutoResize, 3 a
// raw frame), [1] for a raw frame the format (taken modulo the fixed formats), then the bytes. Returns
// false when a result broke the rules (a picture of another size than decoded, a buffer and a size that
// disagree); faults are the sanitizers' to catch.
bool FuzzFrame(const std::uint8_t* data, std::size_t size);

}  // namespace pellox::test
