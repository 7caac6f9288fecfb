// The table snapshot (40), decoded: one frame per seat of a hand in progress.
#pragma once

#include <array>
#include <cstdint>

#include "state/ServerFrame.h"

namespace tovrak {

inline constexpr int SnapshotEntryCount = 24;

// Where a seat's tile lies: exposed (a meld tile, or a Red dragon or wild tile set aside), in the concealed
// hand, or nowhere (the entry is empty).
enum class SnapshotPlace : std::uint8_t { None, Exposed, Concealed };

struct SnapshotEntry {
    SnapshotPlace place = SnapshotPlace::None;
    std::int16_t tile = 0;
};

// One seat's description.
struct SnapshotSeat {
    std::uint8_t wind = 0;        // the seat's wind bit
    std::int16_t riverTiles = 0;  // discards lying in the seat's river
    std::int16_t frontCount = 0;  // tiles gone from the front of the wall
    std::int16_t backCount = 0;   // tiles gone from the back of the wall
    std::array<SnapshotEntry, SnapshotEntryCount> entries{};
};

SnapshotSeat DecodeTableSnapshot(const ServerFrame& frame);

}  // namespace tovrak
