// The frames of a hand in play, decoded.
#include "protocol/TurnCommands.h"

#include <algorithm>

#include "protocol/FrameCodec.h"

namespace tovrak {

namespace {

// A discard frame whose word 0 is this comes with the announcement bubble beside its seat.
constexpr std::int16_t AnnouncedDiscard = 3;
// Byte of a claim-options frame with the seconds of the turn.
constexpr int TurnSecondsAt = 100;
// Byte of an action frame handed on to the announcement as it came.
constexpr int ActionExtraAt = 17;
// A flower replacement frame: the seat's wind bit, the tile set aside and the player's replacement tile.
constexpr int FlowerSeatAt = 8;
constexpr int FlowerAt = 13;
constexpr int ReplacementAt = 15;
// The next tiles of the wall in a reveal frame: two at the back, then up to three at the front.
constexpr int RevealTilesAt = 16;

}  // namespace

DiscardReport DecodeDiscard(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    return {static_cast<std::uint8_t>(r.Seat & 0xF), r.Data[3], r.Data[0] == AnnouncedDiscard};
}

ClaimOptionsReport DecodeClaimOptions(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    return {r.Seat, r.Data[0], frame[TurnSecondsAt]};
}

ActionResultReport DecodeActionResult(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    return {r.Data[0], r.Seat, {r.Data[1], r.Data[2], r.Data[3]}, frame[ActionExtraAt]};
}

FlowerReplacementReport DecodeFlowerReplacement(const ServerFrame& frame) {
    return {frame[FlowerSeatAt], frame[FlowerAt], frame[ReplacementAt]};
}

RevealHandReport DecodeRevealHand(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    RevealHandReport reveal{static_cast<std::uint8_t>(r.Seat & 0xF), r.Data, {}};
    std::copy_n(frame.begin() + RevealTilesAt, reveal.wallTiles.size(), reveal.wallTiles.begin());
    return reveal;
}

}  // namespace tovrak
