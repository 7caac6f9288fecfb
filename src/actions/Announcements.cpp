// The announced actions and flower replacements, handed on to the table actions or the watched table.
#include "actions/Announcements.h"

#include "actions/SeenTiles.h"
#include "client/Client.h"
#include "client/ObserverServices.h"
#include "client/TableActions.h"

namespace tovrak {

void AnnounceAction(Client& c, std::int16_t action, std::uint8_t seat, std::array<std::int16_t, 3> tiles,
                    std::int16_t extra) {
    TableState& t = c.table;
    if (c.modes.ObserverMode) {
        c.observer->ShowWatchedAction(c, action, seat, tiles);
        BringBubblesToFront(c.controls);
        return;
    }

    CountMeldTiles(t, action, tiles);
    if ((seat & 0xF) == (t.Own().Wind & 0xF) && action == ActionCode::Chi && t.Own().ConcealedCount > 5)
        BarChiTiles(t, tiles);

    c.tableActions->ShowAction(c, action, seat, tiles, extra);
    BringBubblesToFront(c.controls);
}

void AnnounceFlowerReplacement(Client& c, std::uint8_t wind, std::uint8_t flower, std::uint8_t replacement) {
    c.tableActions->OnFlowerReplacement(c, wind, flower, replacement);
    BringBubblesToFront(c.controls);
}

}  // namespace tovrak
