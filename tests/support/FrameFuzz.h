// The fuzz entry of the frame reader: arbitrary bytes go through the receive ring into ReadFrame, and each
// frame read also through the hold-back rules and the send ring. Shared by the libFuzzer target and the
// test that replays the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrak::test {

// Input: [0] flags (1 hold leave frames, 2 props plug-in running, 4 window minimised, 8 quick phrases
// present, 16 own nickname set), [1] own wind byte, [2] arrival size (0: all at once), then the stream.
// Returns an empty text, or which ring invariant broke.
std::string FuzzReceive(const std::uint8_t* data, std::size_t size);

}  // namespace tovrak::test
