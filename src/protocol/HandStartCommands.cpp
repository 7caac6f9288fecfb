// The frames that set a hand up, decoded.
#include "protocol/HandStartCommands.h"

#include <algorithm>

#include "platform/Arith.h"
#include "platform/Gbk.h"
#include "protocol/FrameCodec.h"

namespace tovrak {

namespace {

// Turns the frames that set up a hand into plain reports, without touching any client state. Each
// decoder reads the header through DecodeHeader, which keeps just the low byte of a data word for
// these commands; the deal, name and dice-doubling values are read from the frame body itself.
constexpr int NameBytes = 16;
// The hand start's dice-doubling byte.
constexpr int DiceDoublingAt = 20;

}  // namespace

// 13 tiles give 2.25, rounded to 2, so 3 groups. 16 would give 4 and is held to 3, the groups that
// twelve words can fill; 0 gives none.
int DealGroups(int tilesPerSeat) {
    const auto last = static_cast<int>(RoundHalfEven(tilesPerSeat / 4.0 - 1));
    return std::clamp(last + 1, 0, DealTileWords / 4);
}

PlayerNameReport DecodePlayerName(const ServerFrame& frame) {
    return {DecodeHeader(frame.data()).Seat, FieldBytes(frame.data() + FrameAt::Body, NameBytes)};
}

HandStartReport DecodeHandStart(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    return {r.Seat, r.Data, frame[DiceDoublingAt]};
}

WildTileReport DecodeWildTile(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    return {static_cast<std::int16_t>(r.Data[2] & 255), static_cast<std::int16_t>(r.Data[3] & 255)};
}

DealerAndStateReport DecodeDealerAndState(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    return {static_cast<std::uint8_t>(r.Seat & 0x0F), {r.Data[0], r.Data[1]}, r.Data[2], r.Data[3]};
}

// The twelve tile words follow the header, big-endian.
DealReport DecodeDeal(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    // The group count does not limit the copy below: all twelve words are taken.
    DealReport deal{r.Seat, DealGroups(r.Data[1]), {}};
    for (int i = 0; i < DealTileWords; ++i)
        deal.tiles[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(frame[static_cast<std::size_t>(FrameAt::Body + 2 * i)] << 8 |
                                      frame[static_cast<std::size_t>(FrameAt::Body + 2 * i + 1)]);
    return deal;
}

DrawReport DecodeDraw(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    // Each word is 0 to 255 here.
    return {r.Seat, r.Data};
}

}  // namespace tovrak
