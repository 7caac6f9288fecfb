// The table snapshot: a hand in progress rebuilt from one description per seat, its set-aside tiles, melds
// and concealed row, and after the fourth the wild tile, the remaining wall, the indicator and the rivers.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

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
    int seat = 0;                 // relative seat
    std::int16_t riverTiles = 0;  // discards lying in the seat's river
    std::int16_t frontCount = 0;  // tiles gone from the front of the wall
    std::int16_t backCount = 0;   // tiles gone from the back of the wall
    std::array<SnapshotEntry, SnapshotEntryCount> entries{};
};

// Lays one seat of a snapshot with controls taken one after the other from the front of the wall: its Red
// dragons and wild tiles set aside above the hand, its melds face up in sorted order (three equal tiles
// marked a peng, a fourth stacked on the middle one), its concealed row as standing backs, whoever's seat it
// is. NameCount counts the frames; the one that starts the count at 1 starts the wall counts afresh, the one
// that brings it to 4 finishes the table. More than 14 concealed tiles, a slot past 20 or a fifth Red dragon
// or wild tile set aside by one seat is a RuntimeError, raised before anything is laid out of range.
void LaySnapshotSeat(Client& c, const SnapshotSeat& frame);

}  // namespace tovrak
