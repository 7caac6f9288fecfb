// The dispatcher's branches for the play of a hand: a discard (2), the claim options of a turn (6), an action
// (7), a flower replacement (8) and a hand laid open (15).
#include "server/TurnCommands.h"

#include <algorithm>
#include <array>

#include "actions/Announcements.h"
#include "actions/ClaimOffers.h"
#include "actions/DiscardDisplay.h"
#include "actions/HandReveal.h"
#include "client/Client.h"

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

void OnDiscard(Client& c, CommandRecord& record) {
    record.Seat &= 0xF;
    ReceiveDiscard(c, record.Seat, record.Data[3], record.Data[0] == AnnouncedDiscard);
}

void OnClaimOptions(Client& c, CommandRecord& record) {
    TurnOffer offer;
    offer.own = (record.Seat & 0xF) == (c.table.Own().Wind & 0xF);
    if (!offer.own) {
        offer.seat = c.table.SeatOfWind(record.Seat);
        record.Seat = static_cast<std::uint8_t>(offer.seat);
    }
    offer.options = record.Data[0];
    offer.seconds = c.link.FrameBuffer[TurnSecondsAt];
    OfferClaims(c, offer);
}

void OnActionResult(Client& c, CommandRecord& record) {
    const std::array<std::int16_t, 3> tiles{record.Data[1], record.Data[2], record.Data[3]};
    AnnounceAction(c, record.Data[0], record.Seat, tiles, c.link.FrameBuffer[ActionExtraAt]);
}

void OnFlowerReplacement(Client& c, CommandRecord&) {
    const ServerFrame& f = c.link.FrameBuffer;
    AnnounceFlowerReplacement(c, f[FlowerSeatAt], f[FlowerAt], f[ReplacementAt]);
}

void OnRevealHand(Client& c, CommandRecord& record) {
    record.Seat &= 0xF;
    std::array<std::uint8_t, 5> wallTiles{};
    std::copy_n(c.link.FrameBuffer.begin() + RevealTilesAt, wallTiles.size(), wallTiles.begin());
    LayHandOpen(c, record.Seat, record.Data, wallTiles);
}

}  // namespace tovrak
