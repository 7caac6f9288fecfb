// The commands that set a hand up, decoded: PlayerName, HandStart, WildTile, DealerAndState, Deal and Draw.
// Each branch reads its frame and hands the values to one effect of actions/HandStart.h.
#include "server/HandStartCommands.h"

#include <algorithm>

#include "actions/HandStart.h"
#include "client/Client.h"
#include "platform/Arith.h"
#include "platform/Gbk.h"

namespace tovrak {

namespace {

// The hand start's dice-doubling byte.
constexpr int DiceDoublingAt = 20;

}  // namespace

int DealGroups(int tilesPerSeat) {
    const auto last = static_cast<int>(RoundHalfEven(tilesPerSeat / 4.0 - 1));
    return std::clamp(last + 1, 0, DealTileWords / 4);
}

void OnPlayerName(Client& c, CommandRecord& record) {
    StorePlayerName(c.table, record.Seat, FieldBytes(c.link.FrameBuffer.data() + FrameAt::Body, 16));
    SeatPlayersByName(c);
}

// The dealer's wind is the seat byte as it stands.
void OnHandStart(Client& c, CommandRecord& record) {
    StartHand(c, record.Seat, record.Data, c.link.FrameBuffer[DiceDoublingAt]);
}

void OnWildTile(Client& c, CommandRecord& record) {
    SetWildTile(c.table, static_cast<std::int16_t>(record.Data[2] & 255),
                static_cast<std::int16_t>(record.Data[3] & 255));
}

void OnDealerAndState(Client& c, CommandRecord& record) {
    record.Seat &= 0x0F;
    SetDealerAndState(c, record.Seat, {record.Data[0], record.Data[1]}, record.Data[2], record.Data[3]);
}

// The twelve tile words follow the header, big-endian; the record's seat and words carry each delivery.
void OnDeal(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    DealWords tiles{};
    for (int i = 0; i < DealTileWords; ++i)
        tiles[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(f[FrameAt::Body + 2 * i] << 8 | f[FrameAt::Body + 2 * i + 1]);
    DealTiles(c, record.Seat, DealGroups(record.Data[1]), tiles, record.Seat, record.Data);
}

void OnDraw(Client& c, CommandRecord& record) {
    DrawTile(c, record.Seat, record.Data);
}

}  // namespace tovrak
