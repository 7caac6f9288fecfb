// The hands laid open, and the list of the wall's next tiles kept from a hand's first reveal.
#include "actions/HandReveal.h"

#include "actions/TableActions.h"
#include "client/Client.h"

namespace tovrak {

void LayHandOpen(Client& c, std::uint8_t seat, std::array<std::int16_t, 4>& words,
                 const std::array<std::uint8_t, 5>& wallTiles) {
    TableState& t = c.table;
    c.tableActions->RevealHand(c, seat, words);

    // The first reveal of a hand also tells what the wall still held, for the player to turn up by clicking.
    if (t.RevealCount == 0) {
        for (std::size_t i = 0; i < wallTiles.size(); ++i) {
            t.RevealTiles[i] = wallTiles[i];
            if (wallTiles[i] != 0) ++t.RevealCount;
        }
        // The next two tiles at the back, in the order replacements take them.
        t.RevealImages[0] = t.WallBack;
        t.RevealImages[1] = static_cast<std::int16_t>(t.WallBack % 2 != 0 ? (t.WallBack + 141) % TileCount
                                                                          : (t.WallBack + 1) % TileCount);
        for (int i = 2; i < t.RevealCount; ++i)
            t.RevealImages[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>((t.WallFront + i - 2) % TileCount);
    }
    BringBubblesToFront(c.controls);
}

}  // namespace tovrak
