// The watched table of an observer: its seats set up from the four profiles, the tiles its seats receive
// (all standing as backs in wall order) and discard, and the actions announced for them.
#pragma once

#include "client/ObserverServices.h"
#include "table/TableModel.h"

namespace tovrak {

class WatchedTable final : public ObserverServices {
public:
    // Records the discard, speaks it, turns the seat's last concealed tile into it, shows it enlarged at the
    // centre for a second once a table snapshot has been laid, and lays it into the seat's river. Up to the
    // spoken call a failure (a slot past 20) restores the lobby and ends; after it each step passes over its
    // own failure, so a slot without an image draws nothing while the cursor and the count still move.
    // `image` (the previous last discard) is not used.
    void ShowWatchedDiscard(Client& c, std::uint8_t seat, std::int16_t tile, std::int16_t image) override;
    // Raises the receiving seat's concealed count, takes the tiles from the front of the wall (from its back
    // for a single tile after a gang) and stands them as backs in the seat's row; the watched seat's codes
    // are stored in its slots. Sets the hand tile sizes first; anything after that which fails (a slot past
    // 20, a set-aside entry past 7) restores the lobby and ends the program.
    void ReceiveWatchedTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                             std::array<std::int16_t, 4>& tiles) override;
    // The action (an ActionCode) of the seat of wind bit `seat` with its three tile words. The meld sizes
    // (WatchedMeldSizes) are written first and stay. Another seat's action, once a table snapshot was laid,
    // is announced: its word bubble (placed for any action above 1, shown for the six), its short spoken
    // call (an empty name for any other action), two seconds of blocking sleep and the bubble hidden again.
    // Then a chi or peng takes the seat's first two concealed tiles and the last discard, which leaves its
    // river, into the meld; a gang takes three and raises the fourth (the claimed discard or the row's last
    // tile) over them, face down for another seat's concealed gang; an action 64 sets the row's last tile
    // aside as a Red dragon or wild tile above the row or raises it over the seat's peng of it; a gang sends
    // the next delivery to the back of the wall; the hand's first hu marks the winner on the score sheet's
    // names. Last the side seats' concealed rows (and after an action 64 their set-aside columns) are
    // stacked again. Anything after the sizes that fails (a slot past 20, a fifth tile in a recorded
    // set-aside column) restores the lobby and ends the program; a last discard without a seat or image
    // leaves the rivers alone, and a slot without an image draws nothing.
    void ShowWatchedAction(Client& c, std::int16_t action, std::uint8_t seat,
                           std::array<std::int16_t, 3>& tiles) override;
    // Seats the watched player at the bottom and the others by wind, marks the dealer, sets the wall
    // pointers, paints every seat and stops the keep-alive. Dice outside 1 to 6 throw a RuntimeError (the
    // dispatcher's trap); a watched player in none of the profiles leaves the seats as they were.
    void LoadWatchedTable(Client& c) override;
};

// The meld tile sizes of the watched table's actions, by relative seat, before scaling.
inline constexpr std::array<TileSize, 4> WatchedMeldSizes{{{45, 56}, {45, 35}, {34, 40}, {45, 35}}};

// The hand sizes a seat's tiles have after a watched discard: the top seat's a pixel wider than in its row.
inline constexpr std::array<TileSize, 4> DiscardReturnSizes{{{48, 78}, {35, 66}, {37, 50}, {35, 66}}};

// Stands MJ_Image(image) at the place of slot s in relative seat r's concealed row, for tiles of width w: the
// watched row runs right (a drawn tile `apart` further), the top row left, tile beside tile; the side rows
// run down (left seat) or up (right seat) half a tile and 5 design pixels to the left a slot, each later tile
// of the left row over the one before and of the right row under it. An image outside 0 to 143 is a
// RuntimeError.
void PlaceRowTile(Client& c, int r, int s, int image, float w, float apart);

// The relative seats (bit r for seat r) the profile of wind p takes, seen from the watched wind w: three
// tests on the wind bits, each assigning when it holds. A real wind matches at most one; the watched player's
// own wind none; a wind of 0 can match several.
unsigned WatchedSeatsOf(std::uint8_t w, std::uint8_t p);

// The front wall pointer for the dealer at relative seat `dealerSeat` and the two dice, 17 stacks a side.
// Dice outside 1 to 6 throw a RuntimeError.
std::int16_t WatchedWallFront(int dealerSeat, const std::array<std::int16_t, 2>& dice);

}  // namespace tovrak
