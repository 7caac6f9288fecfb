// The table snapshot decoded: TableSnapshot, one frame per seat of a hand in progress, which calls the effect
// of actions/TableSnapshot.h.
#include "server/SnapshotCommands.h"

#include "actions/TableSnapshot.h"
#include "client/Client.h"

namespace tovrak {

namespace {

// Data words 1 and 3 (their low bytes, as the record holds them): the wall's front and back counts.
constexpr int FrontCountWord = 1;
constexpr int BackCountWord = 3;
// The 24 entries follow the header: a tag byte, whose high nibble says where the tile lies, and its code.
constexpr int EntriesAt = FrameAt::Body;
constexpr int ExposedTag = 2;
constexpr int ConcealedTag = 1;

}  // namespace

void OnTableSnapshot(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    SnapshotSeat seat;
    seat.seat = c.table.SeatOfWind(record.Seat);
    record.Seat = static_cast<std::uint8_t>(seat.seat);
    seat.riverTiles = record.B;
    seat.frontCount = record.Data[FrontCountWord];
    seat.backCount = record.Data[BackCountWord];
    for (int i = 0; i < SnapshotEntryCount; ++i) {
        const int tag = f[static_cast<std::size_t>(EntriesAt + 2 * i)] >> 4;
        SnapshotEntry& e = seat.entries[static_cast<std::size_t>(i)];
        e.place = tag == ExposedTag     ? SnapshotPlace::Exposed
                  : tag == ConcealedTag ? SnapshotPlace::Concealed
                                        : SnapshotPlace::None;
        e.tile = f[static_cast<std::size_t>(EntriesAt + 2 * i + 1)];
    }
    LaySnapshotSeat(c, seat);
}

}  // namespace tovrak
