// The unit of the game server connection: the 272-byte frame, the places of its fields, and the in-memory
// form of its header.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

// Every frame has this size in both directions; the stream is cut into frames by counting alone.
inline constexpr int FrameSize = 272;
using ServerFrame = std::array<std::uint8_t, FrameSize>;

// A frame header in memory, for frames the client builds and for the last frame received.
struct CommandRecord {
    std::int16_t Code = 0;
    std::uint8_t A = 0;
    std::uint8_t Seat = 0;  // a wind bit
    std::uint8_t B = 0;
    std::array<std::int16_t, 4> Data{};
};

// Well-known places in a frame.
namespace FrameAt {
inline constexpr int CodeHigh = 2;
inline constexpr int Code = 3;
inline constexpr int A = 5;
inline constexpr int Seat = 6;
inline constexpr int B = 7;
inline constexpr int Data = 8;  // four 16-bit big-endian words
inline constexpr int Body = 16;
inline constexpr int ChatText = 16;
inline constexpr int ChatTextBytes = 200;  // [16..215]
inline constexpr int PluginMarker = 236;   // 32-bit big-endian, command 19 only
inline constexpr int Session = 260;
inline constexpr int TableId = 268;
}  // namespace FrameAt

}  // namespace tovrak
