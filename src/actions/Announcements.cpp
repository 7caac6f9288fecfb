// The announced actions and flower replacements, handed on to the table actions.
#include "actions/Announcements.h"

#include "actions/SeenTiles.h"
#include "client/Client.h"
#include "client/TableActions.h"

namespace tovrak {

void AnnounceAction(Client& c, const ActionResultReport& announced) {
    TableState& t = c.table;
    const std::int16_t action = announced.action;
    const std::uint8_t seat = announced.seat;
    // The words are copied out of the const report, so nothing the calls below do can change the
    // report itself.
    std::array<std::int16_t, 3> tiles = announced.tiles;
    std::int16_t extra = announced.extra;

    CountMeldTiles(t, action, tiles);
    // Only the low four bits of the two winds are compared, so a seat byte of 0x12 matches an own
    // wind of 2.
    if ((seat & 0xF) == (t.Own().Wind & 0xF) && action == ActionCode::Chi && t.Own().ConcealedCount > 5)
        BarChiTiles(t, tiles);

    c.tableActions->ShowAction(c, action, seat, tiles, extra);
    // This follows ShowAction so that the bubbles end above whatever it brought forward.
    BringBubblesToFront(c.controls);
}

void AnnounceFlowerReplacement(Client& c, const FlowerReplacementReport& flower) {
    c.tableActions->OnFlowerReplacement(c, flower.wind, flower.flower, flower.replacement);
    BringBubblesToFront(c.controls);
}

}  // namespace tovrak
