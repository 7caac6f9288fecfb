// The table snapshot, decoded.
#include "protocol/SnapshotCommands.h"

#include "protocol/FrameCodec.h"

namespace tovrak {

namespace {

// Data words 1 and 3 (their low bytes, as the header holds them): the wall's front and back counts.
constexpr int FrontCountWord = 1;
constexpr int BackCountWord = 3;
// The 24 entries follow the header: a tag byte, whose high nibble says where the tile lies, and its code.
constexpr int EntriesAt = FrameAt::Body;
constexpr int ExposedTag = 2;
constexpr int ConcealedTag = 1;

}  // namespace

SnapshotSeat DecodeTableSnapshot(const ServerFrame& f) {
    const CommandRecord r = DecodeHeader(f.data());
    SnapshotSeat seat;
    seat.wind = r.Seat;
    seat.riverTiles = r.B;
    seat.frontCount = r.Data[FrontCountWord];
    seat.backCount = r.Data[BackCountWord];
    for (int i = 0; i < SnapshotEntryCount; ++i) {
        const int tag = f[static_cast<std::size_t>(EntriesAt + 2 * i)] >> 4;
        SnapshotEntry& e = seat.entries[static_cast<std::size_t>(i)];
        e.place = tag == ExposedTag     ? SnapshotPlace::Exposed
                  : tag == ConcealedTag ? SnapshotPlace::Concealed
                                        : SnapshotPlace::None;
        e.tile = f[static_cast<std::size_t>(EntriesAt + 2 * i + 1)];
    }
    return seat;
}

}  // namespace tovrak
